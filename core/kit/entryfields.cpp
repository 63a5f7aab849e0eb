/*
 * Connects the entry forms' boxes with the routines that look up products, party currencies,
 * adjustments and dates. The product, currency and adjustment functions catch database errors and
 * fall back to an answer the form can go on with; the date functions catch none themselves. Dates
 * follow the session's calendar, and the period check works on days already read from their boxes.
 */
#include "core/kit/entryfields.h"

#include "core/calendar/dates.h"
#include "core/entry/messages.h"
#include "core/pick/products.h"
#include "core/session/connections.h"
#include "core/session/session.h"

#include <QtWidgets/QLineEdit>

namespace vantrel {

void FillProductUnitsAndRate(db::Connection &company, const QString &productName, QLineEdit *altUnit,
                             QLineEdit *unit, QLineEdit *rate, const QString &module, bool byShortName)
{
    // The values are looked up together before an editor is touched, so a failed lookup cannot
    // leave the line half filled.
    pick::ProductLineDefaults defaults;
    try {
        defaults = pick::productLineDefaults(company, productName, module, byShortName, session().AmountFormat);
    } catch (const db::Error &) {
        // The line keeps what it has; the product's own check reports the failure.
        return;
    }
    if (altUnit && defaults.altUnit)
        altUnit->setText(*defaults.altUnit);
    if (unit && defaults.unit)
        unit->setText(*defaults.unit);
    if (rate && defaults.rate)
        rate->setText(*defaults.rate);
}

void FillPartyCurrency(db::Connection &company, QLineEdit *currency, const QString &partyName,
                       bool byShortName)
{
    // A disabled box is the mark of a currency already fixed, as the end of this function leaves
    // it, so a second call returns without a lookup.
    if (!currency->isEnabled())
        return;
    QString code;
    try {
        code = partyCurrency(company, partyName, byShortName);
    } catch (const db::Error &) {
        // The box stays open for the user to fill.
        return;
    }
    if (code.isEmpty())
        return;
    currency->setText(code);
    currency->setEnabled(false);
}

bool openVoucherAdjustment(db::Connection &company, VoucherAdjustmentDialog &dialog,
                           const QString &ledgerName, const QString &side, const QString &vno,
                           const QString &source, const QString &lineNo, Amount amount,
                           AdjustmentSet &adjustments, Amount &rate, bool ledgersByShortName)
{
    try {
        return OpenVoucherAdjustment(company, dialog, ledgerName, side, vno, source, lineNo, amount,
                                     adjustments, rate, ledgersByShortName);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return true;
    }
}

QString ShownEntryDate(const QDate &day)
{
    if (!day.isValid())
        return {};
    if (!Connections::instance().hasLocal())
        return FormatDateDMY(day);
    return ShownDate(localConnection(), day, session().adDates());
}

QDate EntryDateOf(const QString &text)
{
    if (session().adDates())
        return readDate(text.trimmed());
    // An AD text has already returned above, so only a Miti depends on the local file.
    if (!Connections::instance().hasLocal())
        return {};
    return MitiToDate(localConnection(), text.trimmed());
}

EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text)
{
    // The settings are asked of the session on each call; nothing is kept here between checks.
    return ValidateEntryDate(local, text, dateSettings(session()));
}

bool readEntryDate(db::Connection &local, QLineEdit *box, QDate &day)
{
    const EntryDateCheck check = ValidateEntryDate(local, box->text());
    if (!check.accepted) {
        // A refusal without a message is silent: only the focus and the selection show it.
        if (!check.message.isEmpty())
            showInformation(check.message);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    // The caller's day is written only here, so after a refusal it is as it was.
    day = check.day;
    return true;
}

bool acceptPeriod(QLineEdit *fromBox, const QDate &from, const QDate &to)
{
    // Read backwards, a period selects no movement yet keeps the balances before its start,
    // which a report would then head as its end's.
    if (from <= to)
        return true;
    // 10 June to 3 June comes here, while 3 June to 3 June has already passed.
    showInformation(QStringLiteral("Date From Cannot be Greater Than Date To."));
    fromBox->setFocus(Qt::OtherFocusReason);
    fromBox->selectAll();
    return false;
}

} // namespace vantrel
