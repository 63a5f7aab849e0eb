/*
 * Lets the user edit the stored date range of a company in two masked boxes. Showing the dialog
 * runs load, which fills the boxes and keeps the stamp of the stored range. OK passes each box
 * through checkDay, has the pair judged by activeRangeRefusal and saves it together with that
 * stamp; the dialog closes as accepted only after the save went through.
 */
#include "admin/forms/frmactivedate.h"

#include "admin/forms/adminfields.h"
#include "core/kit/entryfields.h"
#include "admin/settings.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmActiveDate::FrmActiveDate(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
    , m_adDates(session().adDates())
    , m_companyStart(session().CompanyStartDate)
    , m_companyEnd(session().CompanyEndDate)
{
    setObjectName(u"FrmActiveDate"_s);
    setWindowTitle(u"Active Date Range"_s);
    setWhiteBackground(this);
    auto *keys = FormConventions::install(this);
    m_from = admin::dateBox(this, u"TxtDateFrom"_s);
    m_to = admin::dateBox(this, u"TxtDateTo"_s);
    auto *grid = new QGridLayout;
    admin::addRow(grid, u"Active Date From"_s, m_from);
    admin::addRow(grid, u"Active Date To"_s, m_to);

    const OkCancel buttons = makeOkCancel(this);
    keys->setCancelButton(buttons.cancel);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmActiveDate::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.row);
    // Wide enough for its caption.
    setMinimumWidth(ui::twipsToPixelsX(4200, this));
}

void FrmActiveDate::showEvent(QShowEvent *event)
{
    TypedDialog::showEvent(event);
    // Loading belongs to showing, so a dialog opened again reads the range and its stamp afresh.
    load();
    placeOnMainWindow(this);
    m_from->setFocus(Qt::OtherFocusReason);
}

void FrmActiveDate::load()
{
    m_from->setEditMask(u"99/99/9999"_s);
    m_to->setEditMask(u"99/99/9999"_s);
    try {
        // The stamp is read before the days. A change stored between the two reads leaves the
        // stamp older than the days shown, not newer than them.
        m_loadedStamp = admin::settingsStamp(m_company, admin::SettingsTable::ActiveDateRange);
        // Without a stored range no day is put in the boxes, and the user types both.
        if (const std::optional<admin::DateRange> range = admin::readActiveDateRange(m_company)) {
            m_from->setText(ShownEntryDate(range->from));
            m_to->setText(ShownEntryDate(range->to));
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    // Comes after the boxes are filled, so that the loaded days do not count as typed work when
    // the dialog is cancelled.
    typedWork().take();
}

// Checks one box against the calendar and company period taken when the dialog was made. `day` is
// written only on acceptance; a refusal shows its message and leaves the focus in the box with its
// text selected.
bool FrmActiveDate::checkDay(ui::MaskedBox *box, QDate &day)
{
    const EntryDateCheck check
        = ValidateEntryDate(localConnection(), box->text(), m_companyStart, m_companyEnd, m_adDates);
    if (check.accepted) {
        day = check.day;
        return true;
    }
    showInformation(check.message);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

void FrmActiveDate::ok()
{
    admin::DateRange range;
    // The second check is not run when the first refuses, so one message appears at a time and the
    // focus stays in the first refused box.
    if (!checkDay(m_from, range.from) || !checkDay(m_to, range.to))
        return;
    // Both days are valid by themselves here; this judges them as a pair, and a refusal sends the
    // user to the first box.
    if (const QString refusal = admin::activeRangeRefusal(range); !refusal.isEmpty()) {
        showInformation(refusal);
        m_from->setFocus(Qt::OtherFocusReason);
        m_from->selectAll();
        return;
    }
    try {
        // The stamp from load goes along, so the save can tell which state of the range the user
        // was looking at.
        const SaveOutcome saved = admin::saveActiveDateRange(m_company, range, m_loadedStamp);
        if (!saved.saved()) {
            // The dialog stays with the days as typed.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    accept();
}

} // namespace vantrel
