#include "core/kit/filedialog.h"

#include "core/kit/modal.h"

#include "core/entry/messages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QIcon>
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

} // namespace

std::optional<QString> chooseFile(QWidget *parent, const FileChoice &choice)
{
    FileKindsByName kinds;
    QFileDialog dialog(parent, choice.title, choice.start);
    dialog.setIconProvider(&kinds);
    dialog.setObjectName(choice.objectName);
    // The same dialog on every desk, and one that tests can work.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (choice.kind) {
    case FileChoice::Kind::OpenFile:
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
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    if (choice.kind != FileChoice::Kind::SaveFile)
        return dialog.selectedFiles().constFirst();
    const QString typed = typedFileName(dialog);
    // The dialog asked about another name than the one typed (it took the quoted part):
    // a file of the typed name is confirmed here.
    if (typed != dialog.selectedFiles().constFirst() && QFileInfo::exists(typed)
        && !askYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(typed)))
        return std::nullopt;
    return typed;
}

QString typedFileName(const QFileDialog &dialog)
{
    const auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!box || box->text().isEmpty())
        return dialog.selectedFiles().value(0);
    QString name = box->text();
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        name = QDir::homePath() + name.mid(1);
    QString path = QDir::isAbsolutePath(name) ? name : dialog.directory().filePath(name);
    if (!dialog.defaultSuffix().isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + dialog.defaultSuffix();
    return QDir::cleanPath(path);
}

} // namespace vantrel
