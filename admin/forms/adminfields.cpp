/*
 * Builds the labelled controls and rows that entry forms are laid out from, and wraps the checks
 * and database calls those forms make. A record form calls beginRecordForm, fills the grid through
 * addRow, then calls endRecordForm, which puts the buttons below the rows and creates the
 * conventions and modes objects. validatorCheck, checkKey and pickFrom run their database work
 * through guarded, so a db::Error ends as a message and a refusal or an empty result instead of
 * leaving the event handler.
 */
#include "admin/forms/adminfields.h"

#include "core/kit/formrights.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel::admin {

QFrame *whiteFrame(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(frame);
    return frame;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength, int twips)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setFixedWidth(ui::twipsToPixelsX(twips, parent));
    return box;
}

ui::MaskedBox *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new ui::MaskedBox(parent);
    box->setObjectName(name);
    box->setEditMask(u"99/99/9999"_s);
    box->setFixedWidth(ui::twipsToPixelsX(1300, parent));
    return box;
}

QComboBox *listBox(QWidget *parent, const QString &name, const QStringList &items, int twips)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    // An empty list gets index -1, Qt's value for no selection.
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
    combo->setFixedWidth(ui::twipsToPixelsX(twips, parent));
    return combo;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    setWhiteBackground(box);
    return box;
}

void addRow(QGridLayout *grid, const QString &label, QWidget *control, QWidget *button)
{
    // An empty QGridLayout already reports one row, so the first call fills row 1 and each later
    // one goes below what is there.
    const int row = grid->rowCount();
    // A label with a buddy reads "&" as an access key; the captions mean the sign itself.
    QString shown = label;
    // The parent is null while the grid is not yet set on a widget, as in FrmActiveDate; Qt gives
    // the label its parent once the grid joins the dialog's layout. The doubling turns "R&D" into
    // "R&&D", which is drawn as "R&D".
    auto *caption = new QLabel(shown.replace(u'&', u"&&"_s), grid->parentWidget());
    caption->setBuddy(control);
    grid->addWidget(caption, row, 0);
    if (!button) {
        grid->addWidget(control, row, 1, Qt::AlignLeft);
        return;
    }
    // The "..." button stands right beside its box.
    auto *pair = new QHBoxLayout;
    pair->addWidget(control);
    pair->addWidget(button);
    pair->addStretch();
    grid->addLayout(pair, row, 1);
}

// The message comes first, so the focus is set after it has been closed. A null or disabled field
// is passed over, since a disabled widget cannot take the focus.
bool refuse(QWidget *field, const QString &message)
{
    showInformation(message);
    if (field && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
    }
    return false;
}

// Catches db::Error alone; any other exception passes through to the caller. What `work` had not
// yet assigned keeps its earlier value, so callers give their results a refusing or empty start
// value.
bool guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

FormConventions::Check validatorCheck(std::function<Validation()> validate)
{
    // The validator is moved into the returned check, which therefore stays usable after this call
    // has ended.
    return [validate = std::move(validate)] {
        Validation v;
        if (!guarded([&] { v = validate(); }))
            return false;
        // A refusal without a message still refuses, but silently.
        if (!v.accepted && !v.message.isEmpty())
            showInformation(v.message);
        return v.accepted;
    };
}

bool checkKey(RecordMode mode, const QString &text, const KeyMessages &messages,
              const std::function<bool()> &exists, const std::function<void()> &show)
{
    // Trimming serves this test alone, so a box of spaces counts as blank while `exists` works
    // with whatever text it reads itself.
    if (text.trimmed().isEmpty()) {
        showInformation(messages.blank);
        return false;
    }
    bool found = false;
    if (!guarded([&] { found = exists(); }))
        return false;
    // NEW wants the name to be free, so a record found is the refusal here, and `show` is not run.
    if (mode == RecordMode::New) {
        if (found)
            showInformation(messages.duplicate);
        return !found;
    }
    if (!found) {
        showInformation(messages.missing);
        return false;
    }
    // Runs only after `exists` gave true, so `show` may use the record that `exists` read.
    if (show)
        show();
    return true;
}

pick::Picked pickFrom(QWidget *parent, db::Connection &connection, pick::Master master,
                      const pick::MasterPick &pick)
{
    pick::Picked picked;
    // The result of guarded is not needed: after a failure `picked` is still the empty one made
    // above.
    guarded([&] {
        WindowPickerUi ui(parent);
        picked = pick::pickMaster(ui, connection, master, pick);
    });
    return picked;
}

QString pickScheme(QWidget *parent, db::Connection &company, const QString &module, int searchKey)
{
    pick::MasterPick p;
    p.searchKey = searchKey;
    p.module = module;
    return pickFrom(parent, company, pick::Master::DocumentNumbering, p).first();
}

RecordForm beginRecordForm(QWidget *form)
{
    RecordForm parts;
    parts.toolbar = new RecordToolbar(form);
    parts.frame = whiteFrame(form, u"Frame1"_s);
    // Passing the frame installs the grid on it, so the labels addRow makes belong to the frame.
    // The form itself gets its layout in endRecordForm.
    parts.grid = new QGridLayout(parts.frame);
    return parts;
}

void endRecordForm(QWidget *form, RecordForm &parts, const QString &stem, const QString &browseCaption,
                   bool applyRights)
{
    parts.buttons = makeOkCancel(parts.frame);
    // The button row takes the next free row across three columns, so fields added to the grid
    // after this call would land below OK and Cancel.
    parts.grid->addLayout(parts.buttons.row, parts.grid->rowCount(), 0, 1, 3);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(parts.toolbar);
    layout->addWidget(parts.frame);
    parts.keys = FormConventions::install(form);
    parts.keys->setCausesValidation(parts.buttons.cancel, false);
    SetToolbarTips(*form);
    // The modes object is handed the toolbar, the conventions and both buttons, so all of them
    // have to exist by now.
    parts.modes
        = new RecordModes(*form, *parts.toolbar, *parts.keys,
                          { stem, browseCaption, parts.buttons.ok, parts.buttons.cancel, applyRights });
}

void showSaveError(const db::Error &error, const QString &inUse)
{
    if (error.isIntegrityViolation())
        showInformation(inUse);
    else
        showError(error.serverText());
}

} // namespace vantrel::admin
