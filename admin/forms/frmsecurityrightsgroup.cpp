/*
 * Lets the user name a rights group and then add, edit or delete it. The record modes object
 * decides which mode applies and calls back to clear the form or show a record. For New and Edit
 * the save is left to the rights dialog opened from OK, while a deletion is done here with the
 * stamp read when the group was shown. Both paths end by telling the record modes that the work is
 * saved.
 */
#include "admin/forms/frmsecurityrightsgroup.h"

#include "admin/forms/adminfields.h"
#include "admin/forms/frmsecurityrights.h"
#include "admin/users.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "platform/db/connection.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmSecurityRightsGroup::FrmSecurityRightsGroup(db::Connection &system, QWidget *parent)
    : QWidget(parent)
    , m_system(system)
{
    setObjectName(u"FrmSecurityRightsGroup"_s);
    setWindowTitle(u"Security Rights Group Master"_s);
    setWhiteBackground(this);
    admin::RecordForm parts = admin::beginRecordForm(this);
    m_name = admin::textBox(parts.frame, u"TxtDesc"_s, 50, 4500);
    admin::addRow(parts.grid, u"Description"_s, m_name);
    admin::endRecordForm(this, parts, u"Security Rights Group"_s, u"Security Rights Group Master"_s);
    m_modes = parts.modes;
    m_modes->setFields({ m_name });
    m_modes->setFocusField(m_name);
    m_modes->setClear([this] {
        m_name->clear();
        // The stamp belongs to the group that was shown, so it goes when the name does.
        m_loadedStamp.clear();
    });
    m_modes->setLookUpBox(m_name);
    m_modes->setShow([this](const db::Rows::Row &row) {
        // The name must be in the box before showGroup() runs, because that reads the stamp by the
        // box's text.
        m_name->setText(row.text(0));
        showGroup();
    });
    m_modes->setBrowse(m_system, [] { return admin::groupBrowseQuery(); });
    parts.keys->setCheck(m_name, [this] { return checkName(); });
    connect(parts.buttons.ok, &QAbstractButton::clicked, this, &FrmSecurityRightsGroup::ok);
    m_modes->setEditMode(true, false);
    placeWhenFirstShown(this);
}

bool FrmSecurityRightsGroup::checkName()
{
    const QString name = m_name->text();
    if (!admin::checkKey(
            m_modes->mode(), name,
            { u"Security Rights Group Description Cannot Left Blank."_s,
              u"Security Rights Group Description Cannot be Duplicate."_s,
              u"Security Rights Group Does Not Exists."_s },
            [&] { return admin::groupExists(m_system, name); },
            [this] {
                if (m_modes->mayShowLookedUp())
                    showGroup();
            }))
        return false;
    // A new group's name must fit where the rights keep it.
    if (m_modes->mode() == RecordMode::New) {
        // An empty refusal means the name is acceptable. ok() repeats this test, there for Edit as
        // well as New.
        if (const QString refusal = admin::groupNameRefusal(name); !refusal.isEmpty()) {
            showInformation(refusal);
            return false;
        }
    }
    return true;
}

void FrmSecurityRightsGroup::showGroup()
{
    // The group is deleted against the stamp it carried as it was shown.
    try {
        m_loadedStamp = admin::groupStamp(m_system, m_name->text());
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    m_modes->recordShown();
}

void FrmSecurityRightsGroup::ok()
{
    const RecordMode mode = m_modes->mode();
    const QString name = m_name->text();
    // A name of spaces only is refused as blank, but any other name is passed on untrimmed.
    if (name.trimmed().isEmpty()) {
        admin::refuse(m_name, u"Security Rights Group Description Cannot Left Blank."_s);
        return;
    }
    if (mode == RecordMode::New || mode == RecordMode::Edit) {
        if (const QString refusal = admin::groupNameRefusal(name); !refusal.isEmpty()) {
            admin::refuse(m_name, refusal);
            return;
        }
        // The group is saved with its rights; a Cancel of them keeps it as typed, in its mode.
        FrmSecurityRights rights(m_system, name, mode, this);
        // The dialog has already written the group when it returns Accepted, so nothing is saved
        // here. After a Cancel the focus returns to the name if the box is enabled.
        if (runModal(rights) == QDialog::Accepted)
            m_modes->saved();
        else if (m_name->isEnabled())
            m_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Every mode other than New and Edit arrives here and deletes, so a further mode would need
    // its own branch above.
    if (!askYesNo(u"Do You Want To Delete This Record ?"_s))
        return;
    try {
        const SaveOutcome deleted = admin::deleteGroup(m_system, name, m_loadedStamp);
        // A refused deletion comes back as an outcome with a message, a database failure as an
        // exception. Both return before saved(), so the form is not told that the record is gone.
        if (!deleted.saved()) {
            admin::refuse(m_name, deleted.message);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    m_modes->saved();
}

} // namespace vantrel
