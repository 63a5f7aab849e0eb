#include "core/kit/filedialog.h"

#include "core/kit/modal.h"

#include <QtWidgets/QFileDialog>

namespace vantrel {

std::optional<QString> chooseFile(QWidget *parent, const FileChoice &choice)
{
    QFileDialog dialog(parent, choice.title, choice.start);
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
    return dialog.selectedFiles().constFirst();
}

} // namespace vantrel
