/*
 * Creates, changes and deletes users through the record toolbar's modes. RecordModes drives the
 * form by the callbacks set in build(): it clears the boxes, shows a browsed user and reports a
 * change of mode, while the field checks run as the user moves between boxes. showUser() keeps the
 * stamp of the user it shows, clearFields() drops it, and ok() sends it back with the save, so the
 * stamp must always belong to what the boxes show. ok() tests the required fields again itself
 * before it writes.
 */
#include "admin/forms/frmusermaster.h"

#include "admin/forms/adminfields.h"
#include "core/kit/entryfields.h"
#include "admin/users.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/ui/maskedbox.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

// The company's period is copied here, so the dates proposed for a new user stay the same for as
// long as the form is open.
FrmUserMaster::FrmUserMaster(db::Connection &system, QWidget *parent)
    : QWidget(parent)
    , m_system(system)
    , m_companyStart(session().CompanyStartDate)
    , m_companyEnd(session().CompanyEndDate)
{
    setObjectName(u"FrmUserMaster"_s);
    setWindowTitle(u"User Master"_s);
    setWhiteBackground(this);
    build();
    placeWhenFirstShown(this);
}

void FrmUserMaster::build()
{
    admin::RecordForm parts = admin::beginRecordForm(this);
    QFrame *frame = parts.frame;
    m_name = admin::textBox(frame, u"txtUserName"_s, admin::GroupNameLength, 3000);
    auto *dump = makeButton(frame, u"DumpDesc"_s, u"..."_s);
    dump->setFocusPolicy(Qt::NoFocus);
    m_desc = admin::textBox(frame, u"TxtUserDesc"_s, 50, 4500);
    // The list starts empty and is filled at the end of build(), once the rest of the form is in
    // place.
    m_group = admin::listBox(frame, u"TxtUserGrp"_s, {}, 3000);
    m_from = admin::dateBox(frame, u"TxtDateFrom"_s);
    m_to = admin::dateBox(frame, u"TxtDateTo"_s);
    m_password = admin::textBox(frame, u"TxtPws"_s, 50, 3000);
    showPasswordAsStars(m_password);
    admin::addRow(parts.grid, u"User Name"_s, m_name, dump);
    admin::addRow(parts.grid, u"Desctiprion"_s, m_desc);
    admin::addRow(parts.grid, u"User Group"_s, m_group);
    admin::addRow(parts.grid, u"Active Date  From"_s, m_from);
    admin::addRow(parts.grid, u"Date To"_s, m_to);
    admin::addRow(parts.grid, u"Password"_s, m_password);
    admin::endRecordForm(this, parts, u"User Master"_s, u"User Master"_s);
    FormConventions *keys = parts.keys;
    m_modes = parts.modes;
    m_modes->setFields({ m_name, dump, m_desc, m_group, m_from, m_to, m_password });
    m_modes->setFocusField(m_name);
    m_modes->setLookUpBox(m_name);
    // Deleting needs only the name, so the remaining fields are left out of this set.
    m_modes->setDeleteFields({ m_name, dump });
    m_modes->setClear([this] { clearFields(); });
    // The first column of the browse query must be the user name, since showUser() reads the full
    // record by it.
    m_modes->setShow([this](const db::Rows::Row &row) { showUser(row.text(0)); });
    m_modes->setBrowse(m_system, [] { return admin::userBrowseQuery(); });
    // Only NEW proposes dates. In the other modes they come from the user shown, or are reset by
    // clearFields().
    connect(m_modes, &RecordModes::modeChanged, this, [this](RecordMode mode) {
        if (mode != RecordMode::New)
            return;
        m_from->setText(ShownEntryDate(m_companyStart));
        m_to->setText(ShownEntryDate(m_companyEnd));
    });
    // The user name has no list: its button and F1 only keep the focus in the box.
    keys->setListField(
        m_name, [this](int) { m_name->setFocus(Qt::OtherFocusReason); }, dump);
    // There is no list to pop up, so typing in the name must not try to open one.
    keys->setPopUpTyping(m_name, [] { return false; });
    keys->setCheck(m_name, [this] { return checkName(); });
    keys->setCheck(m_desc, [this] { return checkDescription(); });
    keys->setCheck(m_from, [this] {
        return checkDate(m_from, u"Invalid Active Start Date, Please Enter Valide Date."_s);
    });
    keys->setCheck(
        m_to, [this] { return checkDate(m_to, u"Invalid Active End Date, Please Enter Valide Date."_s); });
    connect(parts.buttons.ok, &QAbstractButton::clicked, this, &FrmUserMaster::ok);

    // If the groups cannot be read, the form still opens, but with no group to choose ok() refuses
    // to save a new user.
    try {
        m_group->addItems(admin::userGroupChoices(m_system));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    m_modes->setEditMode(true, false);
    // Comes last because it asks m_modes for the mode and selects the first of the groups just
    // loaded.
    clearFields();
}

// Empties the form between records. The stamp goes too, so that a later save cannot hand back the
// stamp of a user no longer shown.
void FrmUserMaster::clearFields()
{
    m_name->clear();
    m_desc->clear();
    m_password->clear();
    m_loadedStamp.clear();
    // Selects the first group, or nothing when the list is empty.
    m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
    // In NEW the dates are left alone, so that the proposed period is not lost when the boxes are
    // cleared.
    if (m_modes->mode() != RecordMode::New) {
        m_from->setEditMask(u"99/99/9999"_s);
        m_to->setEditMask(u"99/99/9999"_s);
    }
}

// Reads the user afresh by name. On a database error or an unknown name it returns before touching
// any box, and recordShown() is not called.
void FrmUserMaster::showUser(const QString &name)
{
    std::optional<admin::UserRecord> user;
    try {
        user = admin::readUser(m_system, name);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    if (!user)
        return;
    // Kept from the same read that fills the boxes, so stamp and contents belong together.
    m_loadedStamp = user->stamp;
    m_name->setText(user->name);
    m_desc->setText(user->description);
    // A group no longer offered is shown all the same, so that a save keeps it.
    if (m_group->findText(user->group) < 0)
        m_group->addItem(user->group);
    m_group->setCurrentIndex(m_group->findText(user->group));
    m_from->setText(ShownEntryDate(user->start));
    m_to->setText(ShownEntryDate(user->end));
    // The password is never shown; a blank box keeps it.
    m_password->clear();
    m_modes->recordShown();
}

// Hands checkKey() the mode, the messages for a blank, a duplicate and an unknown name, a test for
// whether the name exists, and the action that shows the user found.
bool FrmUserMaster::checkName()
{
    return admin::checkKey(
        m_modes->mode(), m_name->text(),
        { u"User Name Cannot Left Blank."_s, u"User Name Cannot be Duplicate."_s,
          u"User Name Does Not Exists."_s },
        [this] { return admin::readUser(m_system, m_name->text()).has_value(); },
        [this] {
            // Asks first whether a looked-up record may be shown, because showUser() overwrites
            // every box.
            if (m_modes->mayShowLookedUp())
                showUser(m_name->text());
        });
}

// Refuses a blank or duplicate description. A database error also counts as a failed check, since
// it leaves the question unanswered.
bool FrmUserMaster::checkDescription()
{
    if (m_desc->text().trimmed().isEmpty()) {
        showInformation(u"User Description Cannot Left Blank."_s);
        return false;
    }
    try {
        if (admin::userDescriptionTaken(m_system, m_desc->text(), m_name->text())) {
            showInformation(u"User Description Cannot be Duplicate."_s);
            return false;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
    return true;
}

// Shared by both date boxes, which differ only in the message; EntryDateOf() gives an invalid date
// for text it cannot read as one.
bool FrmUserMaster::checkDate(ui::MaskedBox *box, const QString &message)
{
    if (EntryDateOf(box->text()).isValid())
        return true;
    showInformation(message);
    return false;
}

// Tests the boxes one at a time and stops at the first refusal, naming the box concerned. Every
// failure returns before saved(), so the form moves on only after a successful write.
void FrmUserMaster::ok()
{
    if (!m_modes->mayWriteShown())
        return;
    const RecordMode mode = m_modes->mode();
    // The two dates start out null and are filled in only for NEW and EDIT; a delete sends them
    // empty.
    admin::UserRecord user { m_name->text(), m_desc->text(), m_group->currentText(), {}, {}, m_loadedStamp };
    if (mode == RecordMode::Delete) {
        if (user.name.trimmed().isEmpty()) {
            admin::refuse(m_name, u"User Name Cannot Left Blank."_s);
            return;
        }
        if (!askYesNo(u"Do You Want To Delete This Record ?"_s))
            return;
    } else {
        if (user.name.trimmed().isEmpty()) {
            admin::refuse(m_name, u"User Name Cannot Left Blank."_s);
            return;
        }
        if (user.description.trimmed().isEmpty()) {
            admin::refuse(m_desc, u"User Description Cannot Left Blank."_s);
            return;
        }
        if (user.group.trimmed().isEmpty()) {
            admin::refuse(m_group, u"User Group Cannot Left Blank."_s);
            return;
        }
        user.start = EntryDateOf(m_from->text());
        if (!user.start.isValid()) {
            admin::refuse(m_from, u"Invalid Start Date, Please Enter Valide Date."_s);
            return;
        }
        user.end = EntryDateOf(m_to->text());
        if (!user.end.isValid()) {
            admin::refuse(m_to, u"Invalid End Date, Please Enter Valide Date."_s);
            return;
        }
    }
    try {
        // The password travels beside the record, not in it, so a blank box can be told apart from
        // the user's other values.
        const SaveOutcome saved = admin::saveUser(m_system, mode, user, m_password->text());
        if (!saved.saved()) {
            // The boxes keep what was typed.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        admin::showSaveError(error, u"User Name Already In Used."_s);
        return;
    } catch (const std::exception &error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    m_modes->saved();
}

} // namespace vantrel
