#pragma once

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/pick/masterpickers.h"
#include "core/entry/recordmode.h"
#include "core/entry/validators.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace vantrel {
namespace db {
class Connection;
class Error;
} // namespace db
namespace ui {
class MaskedBox;
}
class RecordModes;
class RecordToolbar;
} // namespace vantrel

// The pieces the administration forms are laid out from, each named as the forms know
// their controls, with the white background of the settings forms.
namespace vantrel::admin {

QFrame *whiteFrame(QWidget *parent, const QString &name);
// A text box taking at most `maxLength` characters, `twips` wide.
QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength, int twips);
// A date box of the entry forms ("99/99/9999").
ui::MaskedBox *dateBox(QWidget *parent, const QString &name);
// A drop-down list of fixed items, the first chosen.
QComboBox *listBox(QWidget *parent, const QString &name, const QStringList &items, int twips);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption);
// Adds a row "label  control  [button]" to `grid`; the label is the control's buddy.
void addRow(QGridLayout *grid, const QString &label, QWidget *control, QWidget *button = nullptr);

// A refusal at OK: the information message, then the focus in `field` with its text
// selected. Gives false.
bool refuse(QWidget *field, const QString &message);

// Runs `work`; a database failure is shown with the server's text. Gives whether it ran
// through.
bool guarded(const std::function<void()> &work);

// A field's check made of a validator (core/entry/validators.h): its message is shown when it
// refuses; a database failure is shown and refuses.
FormConventions::Check validatorCheck(std::function<Validation()> validate);

// The messages of the check of the box a record is found by.
struct KeyMessages
{
    QString blank; // the box is empty
    QString duplicate; // NEW, and a record has the name
    QString missing; // another mode, and no record has it
};
// That check: an empty box is refused; NEW refuses a name a record has; the other modes
// refuse one no record has and `show` the record found. `exists` reads the record; a
// database failure is shown and refuses.
bool checkKey(RecordMode mode, const QString &text, const KeyMessages &messages,
              const std::function<bool()> &exists, const std::function<void()> &show = {});

// The pick list of a master over `parent`; a database failure is shown and nothing is
// picked.
pick::Picked pickFrom(QWidget *parent, db::Connection &connection, pick::Master master,
                      const pick::MasterPick &pick);
// The schemes of the numbering kind `module` (F1 in a scheme's description): the picked
// description, or the empty text.
QString pickScheme(QWidget *parent, db::Connection &company, const QString &module, int searchKey);

// The layout of the forms with a record toolbar: the toolbar above a frame whose grid
// takes the fields, OK and Cancel below them.
struct RecordForm
{
    RecordToolbar *toolbar = nullptr;
    QFrame *frame = nullptr;
    QGridLayout *grid = nullptr;
    OkCancel buttons {};
    FormConventions *keys = nullptr;
    RecordModes *modes = nullptr;
};
// Starts the layout of `form`: toolbar and frame.
RecordForm beginRecordForm(QWidget *form);
// Ends it once the fields are in the grid: OK and Cancel (which leaves a field whatever its
// check says), the form's conventions and tool tips, and its record modes captioned by
// `stem` and `browseCaption`.
void endRecordForm(QWidget *form, RecordForm &parts, const QString &stem, const QString &browseCaption,
                   bool applyRights = false);

// The message of a refused save: a key or reference violation is `inUse` (information),
// anything else the server's own text (error).
void showSaveError(const db::Error &error, const QString &inUse);

} // namespace vantrel::admin
