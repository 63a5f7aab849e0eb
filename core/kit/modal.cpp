#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

ModalDriver &installedDriver()
{
    static ModalDriver driver;
    return driver;
}

} // namespace

QWidget *windowBelow(const QWidget &dialog)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != &dialog)
        return active;
    // Nothing is active before the first window has been given the focus.
    return dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
}

int runModal(QDialog &dialog)
{
    const ModalDriver driver = installedDriver();
    const QPointer<QWidget> previous = windowBelow(dialog);
    if (!driver) {
        const int result = dialog.exec();
        // The window below takes the keys again, also on a desk without a window manager,
        // where nothing else gives it the focus back.
        if (previous && previous->isVisible())
            previous->activateWindow();
        return result;
    }

    // As exec() would, the window that was active gets the focus back afterwards.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    driver(dialog);
    if (dialog.isVisible())
        dialog.reject();
    if (previous && previous->isVisible()) {
        previous->activateWindow();
        QCoreApplication::processEvents();
    }
    return dialog.result();
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(installedDriver());
    installedDriver() = std::move(driver);
    return previous;
}

std::optional<QString> chooseFile(QWidget *parent, const QString &objectName, const QString &title,
                                  FileChoice choice, const QStringList &filters, const QString &start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(objectName);
    // Our own dialog, so that it is run as every modal dialog is.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (choice) {
    case FileChoice::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileChoice::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // A name typed without an extension takes the first filter's ("Backup (*.Bak)").
        const qsizetype star = filters.constFirst().indexOf(u"*."_s);
        if (choice == FileChoice::Save && star >= 0) {
            const QString rest = filters.constFirst().mid(star + 2);
            qsizetype end = 0;
            while (end < rest.size() && rest.at(end).isLetterOrNumber())
                ++end;
            dialog.setDefaultSuffix(rest.left(end));
        }
    }
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace vantrel
