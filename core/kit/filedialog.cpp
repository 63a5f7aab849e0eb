#include "core/kit/filedialog.h"

#include "core/kit/modal.h"

#include "core/company/ownfiles.h"
#include "core/entry/messages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QFileSystemModel>
#include <QtGui/QIcon>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QLineEdit>

namespace vantrel {

namespace {

// Tells a listed file's kind and icon by its name alone. Qt's own provider reads the first
// bytes of each file a folder lists, through a descriptor of its own, whose closing drops
// every lock this process holds on the file: listing the data folder let another process
// leaving the books remove their log, with every later commit (platform/db/openfiles.h).
class FileKindsByName final : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        return QIcon::fromTheme(kindOf(info).iconName(), QFileIconProvider::icon(QFileIconProvider::File));
    }
    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = kindOf(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    static QMimeType kindOf(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

// Whether `path` goes up a folder on its way ("..").
bool goesUp(const QString &path)
{
    return path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// `path` cleaned as the system reads it. Qt takes "sub/.." away as text; the system goes up
// from the folder "sub" leads to, which is elsewhere where "sub" is a link: such a name is given
// in the folder the system reaches. Where that folder is not reached the name is cleaned as
// text, and the judge says why it cannot be written.
QString systemName(const QString &path)
{
    if (!goesUp(path))
        return QDir::cleanPath(path);
    const QFileInfo named(path);
    const QString name = named.fileName();
    const QString folder = QFileInfo(name == QLatin1String("..") ? path : named.path()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(path);
    return name == QLatin1String("..") ? folder : QDir(folder).filePath(name);
}

// `typed` as a path: "~" is the home folder, and a name without a folder is in the dialog's
// folder.
QString typedPath(const QFileDialog &dialog, const QString &typed)
{
    QString name = typed;
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        name = QDir::homePath() + name.mid(1);
    return QDir::isAbsolutePath(name) ? name : dialog.directory().filePath(name);
}

// The text of the dialog's name box; empty where it has none.
QString nameBoxText(const QFileDialog &dialog)
{
    const auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return box ? box->text() : QString();
}

// The folder the name box names, as the system reaches it; empty where it names none. Judged
// by the name as typed, in the dialog's folder: Qt's own reading adds the default suffix first
// to a name it does not find a folder in the program's working folder ("inner" became
// "inner.Bak").
QString typedFolder(const QFileDialog &dialog)
{
    const QString typed = nameBoxText(dialog);
    if (typed.isEmpty())
        return {};
    const QString path = systemName(typedPath(dialog, typed));
    return QFileInfo(path).isDir() ? path : QString();
}

// The program's file dialog, which refuses one of the program's own files as a file to write
// or as a picture before it closes.
class FileChooser final : public QFileDialog
{
public:
    FileChooser(QWidget *parent, const FileChoice &choice)
        : QFileDialog(parent, choice.title, choice.start)
        , m_choice(choice)
    { }

    // The file the dialog gives for what the user typed or picked.
    QString chosen() const
    {
        const QString typed = m_choice.kind == FileChoice::Kind::SaveFile || m_choice.kind == FileChoice::Kind::Picture
            ? typedFileName(*this)
            : selectedFiles().value(0);
        return m_choice.naming ? m_choice.naming(typed, selectedNameFilter()) : typed;
    }

    // Why `file` is refused for what the dialog chooses; the empty text when it is not. A file
    // to write is one the writer can write: the words are the writers' own when they fail.
    QString refusal(const QString &file) const
    {
        switch (m_choice.kind) {
        case FileChoice::Kind::SaveFile:
            return writableOutputAt(file, m_choice.purpose).refusal;
        case FileChoice::Kind::Picture:
            return ownFilePictureRefusal(file);
        case FileChoice::Kind::OpenFile:
        case FileChoice::Kind::Folder:
            break;
        }
        return {};
    }

    void accept() override
    {
        auto *box = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A name with wildcards ("*", "*.db") lists the files it matches, the types offered
        // staying as they are: Qt's dialog took it for the name of a file to write.
        const QString pattern = box ? QFileInfo(box->text().trimmed()).fileName() : QString();
        if (m_choice.kind != FileChoice::Kind::Folder
            && (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?')))) {
            setDirectory(QFileInfo(typedFileName(*this)).path());
            if (auto *listing = findChild<QFileSystemModel *>())
                listing->setNameFilters({ pattern });
            box->setText(pattern);
            box->selectAll();
            return;
        }
        // A folder typed is opened, whatever the dialog would add to a file's name; a name
        // typed as a folder ("new/") that is none is not taken for a file.
        if (box && m_choice.kind != FileChoice::Kind::Folder) {
            if (const QString folder = typedFolder(*this); !folder.isEmpty()) {
                setDirectory(folder);
                emptyForTheNextName(box);
                return;
            }
            if (box->text().endsWith(QLatin1Char('/'))) {
                showError(QStringLiteral("The folder %1 does not exist.")
                              .arg(systemName(typedPath(*this, box->text()))));
                selectName(box);
                return;
            }
        }
        // A name that goes up ("sub/../x") is put in the box as the system reaches it, once,
        // before the dialog or the judge reads it: Qt's own reading takes "sub/.." away as text,
        // and would open or give another file than the one written.
        if (box && (m_choice.kind == FileChoice::Kind::SaveFile || m_choice.kind == FileChoice::Kind::Picture)
            && goesUp(box->text()))
            box->setText(typedFileName(*this));
        // Before the dialog's own question over a file that exists: a refused file is not
        // offered for replacing.
        const QString file = chosen();
        if (const QString refused = refusal(file); !refused.isEmpty()) {
            showError(refused);
            selectName(box);
            return;
        }
        // Qt's question is about the name it took from the box (of a name with quotes, the
        // quoted part), and none is asked where the writer names the file: the file written is
        // confirmed here instead. No returns to the dialog with the name selected for another.
        if (asksItself(file) && QFileInfo::exists(file)) {
            if (!askYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(file),
                          YesLoses::Work)) {
                selectName(box);
                return;
            }
            // Answered: the dialog does not ask about another name after it.
            const bool confirms = !testOption(DontConfirmOverwrite);
            setOption(DontConfirmOverwrite);
            QFileDialog::accept();
            setOption(DontConfirmOverwrite, !confirms);
            return;
        }
        // Qt's own question over the file, answered No, leaves the dialog open with the cursor
        // after the name: the name is selected for another, as after the question above.
        const bool qtAsks = m_choice.kind == FileChoice::Kind::SaveFile && !testOption(DontConfirmOverwrite)
            && QFileInfo::exists(selectedFiles().value(0));
        acceptKeepingTheNameBoxReady(box);
        if (qtAsks && result() != QDialog::Accepted)
            selectName(box);
    }

private:
    // The dialog's own accept. Where it opens a folder typed in the name box instead of closing,
    // the box is emptied: Qt leaves the folder's name there, and the name typed next would be
    // added to it ("inner" then "tb" gave "innertb" in the folder opened).
    void acceptKeepingTheNameBoxReady(QLineEdit *box)
    {
        const bool folderTyped = QFileInfo(selectedFiles().value(0)).isDir();
        QFileDialog::accept();
        if (box && folderTyped && isVisible() && result() != QDialog::Accepted)
            emptyForTheNextName(box);
    }

    // The name box emptied in a folder just opened. The list of names it offered while the
    // folder's name was typed is closed: Return reached the dialog, not the list, which stayed
    // open, empty, over the types below the box.
    static void emptyForTheNextName(QLineEdit *box)
    {
        box->clear();
        if (const QCompleter *names = box->completer(); names && names->popup())
            names->popup()->hide();
    }

    // Whether the file written is confirmed by this dialog rather than by Qt's own question.
    bool asksItself(const QString &file) const
    {
        return m_choice.kind == FileChoice::Kind::SaveFile
            && (m_choice.naming || file != selectedFiles().value(0));
    }

    static void selectName(QLineEdit *box)
    {
        if (!box)
            return;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }

    const FileChoice &m_choice;
};

} // namespace

std::optional<QString> chooseFile(QWidget *parent, const FileChoice &choice)
{
    const std::optional<ChosenFile> chosen = chooseFileAndFilter(parent, choice);
    return chosen ? std::optional(chosen->path) : std::nullopt;
}

std::optional<ChosenFile> chooseFileAndFilter(QWidget *parent, const FileChoice &choice)
{
    FileKindsByName kinds;
    FileChooser dialog(parent, choice);
    dialog.setIconProvider(&kinds);
    dialog.setObjectName(choice.objectName);
    // The same dialog on every desk, and one that tests can work.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (choice.kind) {
    case FileChoice::Kind::OpenFile:
    case FileChoice::Kind::Picture:
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case FileChoice::Kind::SaveFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileChoice::Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!choice.filters.isEmpty())
        dialog.setNameFilters(choice.filters);
    if (!choice.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(choice.defaultSuffix);
    // A writer that names the file otherwise: the dialog would ask about the name typed, the
    // question here asks about the file written.
    if (choice.naming)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString filter = dialog.selectedNameFilter();
    if (choice.kind != FileChoice::Kind::SaveFile && choice.kind != FileChoice::Kind::Picture)
        return ChosenFile { dialog.selectedFiles().constFirst(), filter };
    const QString file = dialog.chosen();
    // Judged again as it is given, whichever way the dialog was closed.
    if (const QString refused = dialog.refusal(file); !refused.isEmpty()) {
        showError(refused);
        return std::nullopt;
    }
    return ChosenFile { file, filter };
}

QString typedFileName(const QFileDialog &dialog)
{
    const QString typed = nameBoxText(dialog);
    if (typed.isEmpty())
        return dialog.selectedFiles().value(0);
    QString path = typedPath(dialog, typed);
    if (!dialog.defaultSuffix().isEmpty() && QFileInfo(path).suffix().isEmpty()
        && typedFolder(dialog).isEmpty())
        path += QLatin1Char('.') + dialog.defaultSuffix();
    return systemName(path);
}

} // namespace vantrel
