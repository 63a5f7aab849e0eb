#pragma once

#include <QtCore/QString>

class QWidget;

namespace vantrel {

// The print dialog of saved vouchers and documents as the entry forms meet it. Document
// printing installs it at start-up; without it the forms' Print buttons stay off and a save
// opens nothing.
class DocumentPrinting
{
public:
    virtual ~DocumentPrinting();
    // Whether documents of the Source code `openFor` ("SB") print at all.
    virtual bool prints(const QString &openFor) const = 0;
    // The Print button of an entry form: the print dialog of `openFor`, its numbers the form's
    // current number when the kind prints after each save, else empty.
    virtual void printButton(QWidget *form, const QString &openFor, const QString &currentNumber) = 0;
    // After a save has committed (not a delete): the print dialog with the saved number, only
    // when the kind prints after each save.
    virtual void afterSave(QWidget *form, const QString &openFor, const QString &savedNumber) = 0;
};

// The installed printing, or nullptr.
DocumentPrinting *documentPrinting();
// Installs `printing` (not owned) and gives back the one it replaces.
DocumentPrinting *setDocumentPrinting(DocumentPrinting *printing);

// Whether an entry form's Print button can work for `openFor`.
bool documentPrints(const QString &openFor);

} // namespace vantrel
