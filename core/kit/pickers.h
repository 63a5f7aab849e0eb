#pragma once

#include "core/pick/batches.h"
#include "core/pick/picklist.h"
#include "core/entry/validators.h"

#include <QtCore/QPointer>

class QLineEdit;
class QWidget;

namespace vantrel {

// The pickers as the user meets them: the pick list form `FrmPickList` shown modally
// over `parent`, and the information box of the message service for an empty list.
class WindowPickerUi : public pick::PickerUi
{
public:
    explicit WindowPickerUi(QWidget *parent = nullptr)
        : m_parent(parent)
    { }
    void information(const QString &text) override;
    pick::Picked showList(const pick::PickList &list) override;

private:
    QPointer<QWidget> m_parent;
};

// Puts what a picker gave into the list field that opened it: a cancelled pick leaves
// the field as it was.
void takePick(QLineEdit *field, const QString &picked);

// A field a check accepted shows the name the check took (the record's name as the books
// store it), so that what the form reads of it afterwards is that one text. Gives whether it
// was accepted.
bool takeChecked(QLineEdit *field, const Validation &check);

// The class field of a voucher or document: true when every part of its text names a
// class of its segment, otherwise false after "Invalid Class Selected." for each part
// that does not.
bool validateClassField(db::Connection &company, const QLineEdit *field);
// Lets the user pick the classes segment by segment into the class field.
void pickClassField(db::Connection &company, QLineEdit *field);

// The input box's copy modes list the documents of their kind: the voucher lists for the
// cash/bank, journal and note copies, the document list of the Source code for the
// others. Installed once at start-up; the lists read the open company.
void installDocumentCopyLists();

} // namespace vantrel
