#pragma once

#include "reports/receivables/reportframe.h"

#include "platform/db/rows.h"

#include <functional>
#include <optional>

// What customers and vendors still owe bill by bill as on a date: the outstanding balances
// (every unsettled line, invoices and receipts alike) and the ageing of the unsettled
// invoices over four slabs of days. Both read the party's posted lines with what the bill
// adjustments had settled of each on the as-on date.
namespace vantrel::reports {

struct PartyBalanceParams : FrameParams
{
    // Adjustments count up to this day, and ages are measured to it.
    QDate asOn;
    QString asOnText; // as typed, for the heading
    // "Exclude" under "Opening": only the lines of the period, not those before it.
    bool excludeOpening = false;
};

struct AgeingParams : PartyBalanceParams
{
    int slab = 30; // days; see slabAccepted
    bool details = false;
    // In the details, lines age from their due date (their date when they have none).
    bool dueDateWise = false;
};

// The widest slab: three slabs in days still fit the 16 bits the figure was kept in.
inline constexpr int MaximumAgeingSlab = 10922;
// Whether a slab width may be used; the form refuses any other with this message.
bool slabAccepted(int slab);
inline const QString AgeingSlabMessage = QStringLiteral("Ageing Slab Cannot Be Less Than One.");

// The ageing slab (0 to 3) of a line `days` old: up to one slab, two, three, or over.
int ageingSlab(qint64 days, int slab);

// The codes of the ledgers of the report's parties (customers or vendors, "Customer/Vendor"
// with both), which the statements below take as `ledgers`.
QStringList partyLedgers(db::Connection &company, const PartyBalanceParams &params);

// The statement of the party's lines still open on the as-on date, each with the part of
// it settled by then, ordered by the sort's group (agent, area or document agent), then
// by party. A settlement counts when both its lines are dated on or before the as-on
// date. `ownSideOnly`: the invoices (customers' debits, vendors' credits) still owed,
// without the unsettled receipts and payments. Columns: see PartyLineField.
enum PartyLineField {
    PlGlCode,
    PlGlDesc,
    PlGroup,
    PlSource,
    PlVNo,
    PlVDate,
    PlVMiti,
    PlDueDate,
    PlDueMiti,
    PlDrAmt,
    PlCrAmt,
    PlDrAdjusted,
    PlCrAdjusted
};
report::SqlFilter openPartyLinesStatement(const PartyBalanceParams &params, const QStringList &ledgers,
                                          bool ownSideOnly);

// The ageing summary's statement: a row per party (and group) with what it owes on its
// open invoices in all and in each slab, aged from their dates, in the same order.
enum AgeingSummaryField { AsGlCode, AsGlDesc, AsGroup, AsAmount, AsSlab1 };
report::SqlFilter ageingSummaryStatement(const AgeingParams &params, const QStringList &ledgers);

// What both reports share as they write their rows.
namespace partylines {

// Where a group or a party ends, as the ordered lines come in.
class Breaks
{
public:
    explicit Breaks(bool grouped)
        : m_grouped(grouped)
    { }

    struct Step
    {
        bool newGroup = false; // the line heads a new group (grouped sorts only)
        bool newParty = false; // the line starts a party (within its group)
        bool closes = false; // a party (and with newGroup a group) ended before it
    };
    Step next(const db::Rows::Row &line);
    bool grouped() const { return m_grouped; }
    bool seen() const { return m_seen; }

private:
    bool m_grouped;
    bool m_seen = false;
    QString m_party;
    QString m_group;
};

// The title (also the caption), the period and the message of a report without a row.
void setTitles(report::ReportWriter &out, const FrameParams &params, const QString &title,
               const QString &noRowsMessage);

// Streams the rows of `statement` into `take`, a row at a time.
void streamRows(const report::SqlFilter &statement, db::Connection &company, report::ReportWriter &out,
                const std::function<void(const db::Rows::Row &)> &take);

} // namespace partylines

// BuildOutstandingBalance: every unsettled line with its amount, the part settled and the
// balance, totals per party, group and report; "Record not Found." without one.
void buildOutstandingBalance(const PartyBalanceParams &params, db::Connection &company,
                             report::ReportWriter &out);
// BuildAgeingSummary (a row per party and group) and BuildAgeingDetail (a row per
// unsettled invoice, totals per party); "No Record Found." without one.
void buildAgeingSummary(const AgeingParams &params, db::Connection &company, report::ReportWriter &out);
void buildAgeingDetail(const AgeingParams &params, db::Connection &company, report::ReportWriter &out);

report::ReportBuilder outstandingBalanceBuilder(const PartyBalanceParams &params);
report::ReportBuilder ageingBuilder(const AgeingParams &params);

} // namespace vantrel::reports
