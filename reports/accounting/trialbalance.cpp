/*
 * Turns posted rows into a trial balance grid. buildTrialBalance lays out the report, wraps the
 * sums per ledger from ledgerSums in the statement for the chosen level or in the combined one,
 * and streams the result. Both statements deliver the same seven columns in the same positions, so
 * one loop reads them by index, drops rows that are not wanted and passes the rest to Writer.
 * Writer holds back a row until the next is known, which is how it finds where a sub group or
 * group ends. It therefore relies on the statement's sort order, and on layOut coming first and
 * end last.
 */
#include "reports/accounting/trialbalance.h"

#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/accounting/ledgersums.h"
#include "reportwindow/lookahead.h"
#include "reportwindow/reportcolumns.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace trialbalance {

bool hasGroup(BalanceLevel level)
{
    return level != BalanceLevel::Ledger;
}
bool hasSubGroup(BalanceLevel level)
{
    return level == BalanceLevel::GroupSubGroup || level == BalanceLevel::GroupSubGroupLedger;
}
bool hasLedger(BalanceLevel level)
{
    return level == BalanceLevel::GroupLedger || level == BalanceLevel::GroupSubGroupLedger
        || level == BalanceLevel::Ledger;
}

// The same text is selected, grouped by and sorted on, so a change here reaches all three.
// Grouping goes by description, not by code: two groups with the same description become one row.
const QString GroupText = u"COALESCE(Grp.GrpDesc, 'No Group')"_s;
const QString SubGroupText = u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s;

// ledgerSums picks its form by whether periodFrom is valid, so the as-on request must leave the
// period empty. The last member stays empty in both requests, which leaves the ledgers
// unrestricted.
LedgerSumsRequest sumsRequest(const TrialBalanceParams &p, const QDate &asOn)
{
    if (p.kind == TrialBalanceKind::Periodically)
        return { {}, p.dateFrom, p.dateTo, {} };
    return { asOn, {}, {}, {} };
}

// The statement by level. Columns: Grp, SGrp, Gl (Null where the level has none), Op,
// Dr, Cr, and the number of ledgers counted.
report::SqlFilter levelStatement(const TrialBalanceParams &p, const QDate &asOn, const db::Connection &company)
{
    const BalanceLevel level = p.level;
    const report::SqlFilter sums = ledgerSums(company, sumsRequest(p, asOn));
    QStringList keys;
    if (hasGroup(level))
        keys << GroupText;
    if (hasSubGroup(level))
        keys << SubGroupText;
    if (hasLedger(level))
        keys << u"Gl.GlDesc"_s;
    // The rows are ordered on the grouped columns themselves, so that one sort both groups
    // and orders them; a posting whose ledger is gone has no description, and such rows
    // sort first on both engines.
    QStringList order = keys;
    // last() needs a key to exist: Ledger is the one level without a group and it adds the
    // ledger's description, so the list is never empty. The suffix goes on the copy because GROUP
    // BY takes the keys without it. The outer keys need no suffix, as their COALESCE leaves no
    // Null.
    order.last() += u" NULLS FIRST"_s;
    report::SqlFilter s;
    s.sql = u"SELECT "_s + (hasGroup(level) ? GroupText : u"NULL"_s) + u", "_s
        + (hasSubGroup(level) ? SubGroupText : u"NULL"_s) + u", "_s
        + (hasLedger(level) ? u"Gl.GlDesc"_s : u"NULL"_s) + u", "_s + company.exactSum(u"T.Op"_s) + u", "_s
        + company.exactSum(u"T.Dr"_s) + u", "_s + company.exactSum(u"T.Cr"_s) + u", COUNT(*) FROM ("_s + sums.sql;
    // A ledger without postings closes at zero, which is shown only when zero balances are
    // asked for: then every ledger is counted through a row of zeros. Otherwise the ledgers'
    // sums alone are grouped, one row for each ledger that has postings.
    if (p.includeZero)
        s.sql += u" UNION ALL SELECT GLCode, 0, 0, 0 FROM GeneralLedger"_s;
    // The outer joins keep sums whose ledger, group or sub group is not found. A sub group is
    // matched on its group's code as well as its own, so the same sub group code under another
    // group does not match.
    s.sql += u") T LEFT OUTER JOIN GeneralLedger Gl ON T.GLCode = Gl.GLCode"
             u" LEFT OUTER JOIN AccountGroup Grp ON Gl.GrpCode = Grp.GrpCode"
             u" LEFT OUTER JOIN AccountSubGroup SGrp ON Grp.GrpCode = SGrp.GrpCode AND Gl.SGrpCode = SGrp.SGrpCode"
             u" GROUP BY "_s
        + keys.join(u", "_s) + u" ORDER BY "_s + order.join(u", "_s);
    // The wrapping text adds no placeholders of its own, so the inner statement's parameters still
    // line up.
    s.params = sums.params;
    return s;
}

// Customers and vendors folded into the debtors and creditors control ledgers of the
// settings: the other ledgers by description, then one row for each control ledger,
// sorted among the others by its description. An unset control ledger leaves every other
// ledger in its place (it is compared without NOT IN, which a Null would empty).
report::SqlFilter combinedStatement(const TrialBalanceParams &p, const QDate &asOn, const db::Connection &company)
{
    // Op is not carried on from these sums and is selected as Null below, so this statement suits
    // the as-on form, where ledgerSums leaves the opening Null as well.
    const report::SqlFilter sums = ledgerSums(company, sumsRequest(p, asOn));
    // Ends in FROM L, so that each of the three parts can append its own WHERE.
    const QString amounts = company.exactSum(u"L.Dr"_s) + u" AS Dr, "_s + company.exactSum(u"L.Cr"_s)
        + u" AS Cr, COUNT(*) AS N FROM L"_s;
    // Without a GROUP BY the sums give one row even when no ledger matches. N is then 0, and
    // buildTrialBalance uses that to leave the row out.
    const auto control = [&](const QString &column) -> QString {
        return u"SELECT NULL AS Grp, NULL AS SGrp, (SELECT GlDesc FROM GeneralLedger WHERE GLCode IN "
               u"(SELECT "_s
            + column + u" FROM SystemControl)) AS GlDesc, NULL AS Op, "_s + amounts;
    };
    report::SqlFilter s;
    // L is read by three parts, and MATERIALIZED has it worked out once. It starts from
    // GeneralLedger, so ledgers without postings are present too and can be shown when zero
    // balances are asked for. A ledger marked Customer/Vendor goes to the debtors row, not the
    // creditors row.
    s.sql = u"WITH L AS MATERIALIZED (SELECT Gl.GLCode, Gl.GlDesc, Gl.Catagory, S.Dr, S.Cr FROM GeneralLedger Gl "
            u"LEFT OUTER JOIN ("_s
        + sums.sql
        + u") S ON S.GLCode = Gl.GLCode) SELECT * FROM ("
          u"SELECT NULL AS Grp, NULL AS SGrp, L.GlDesc AS GlDesc, NULL AS Op, "_s
        + amounts
        + u" WHERE COALESCE(L.Catagory, '') NOT IN ('Customer', 'Vendor', 'Customer/Vendor') AND NOT EXISTS "
          u"(SELECT 1 FROM SystemControl Sc WHERE Sc.DebtorsCode = L.GLCode OR Sc.CreditorsCode = L.GLCode) "
          u"GROUP BY L.GlDesc UNION ALL "_s
        + control(u"DebtorsCode"_s)
        + u" WHERE L.Catagory IN ('Customer', 'Customer/Vendor') OR L.GLCode IN (SELECT DebtorsCode FROM SystemControl)"
          u" UNION ALL "_s
        + control(u"CreditorsCode"_s)
        + u" WHERE L.Catagory = 'Vendor' OR L.GLCode IN (SELECT CreditorsCode FROM SystemControl)"
          u") U ORDER BY CASE WHEN U.GlDesc IS NULL THEN 0 ELSE 1 END, U.GlDesc"_s;
    s.params = sums.params;
    return s;
}

// One row of the result as the grid writes it.
struct Balance
{
    QString group;
    QString subGroup;
    QString ledger;
    Amount opening;
    Amount dr;
    Amount cr;
};

// The sums of a sub group inside its group's, each as its cells show them.
using Totals = report::GroupTotals<3>;
// Indexes into the totals' amounts. The order must match the braced list in amounts(), which fills
// them by position.
enum Sum { Opening, Debit, Credit };
// Levels run from the outermost inwards, and m_totals is created with as many levels as are named
// here.
constexpr int GroupLevel = 0;
constexpr int SubGroupLevel = 1;

constexpr report::ReportColumns PeriodicColumns({
    { u"Particular", 5475 },
    { u"Opening", 1500, report::Right },
    { u"Debit Amount", 1500, report::Right },
    { u"Credit Amount", 1500, report::Right },
    { u"Balance", 1500, report::Right },
});
// Debit Amount is the second column here but the third in the periodic layout, so a position must
// be looked up in the layout being written. The widths of both layouts add up to 11475; widening
// one column means narrowing another to keep them equal.
constexpr report::ReportColumns AsOnColumns({
    { u"Particular", 7775 },
    { u"Debit Amount", 1850, report::Right },
    { u"Credit Amount", 1850, report::Right },
});
// The particulars lead both layouts.
constexpr int Particular = AsOnColumns[u"Particular"];
// Headings and labels are written through Particular without asking which layout is in use, so
// compilation stops if the two positions ever differ.
static_assert(PeriodicColumns[u"Particular"] == Particular);

class Writer
{
public:
    // The parameters and the report writer are kept by reference and must outlive this object.
    Writer(const TrialBalanceParams &p, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_periodic(p.kind == TrialBalanceKind::Periodically)
    { }

    void layOut()
    {
        const QString level = balanceLevelText(m_p.level);
        const QString ending = m_p.combine ? u" Wise Combine Customer/Vendor )"_s : u" Wise )"_s;
        // The opening trial balance is the balances at the company's start: its heading says
        // so and names that day, not the greyed-out To box, so that a printout of it never
        // reads as the trial balance of a later date.
        const bool opening = m_p.kind == TrialBalanceKind::Opening;
        // Built from the inside out: an opening balance by ledger becomes "Trial Balance ( Ledger
        // Wise )" and then "Opening Trial Balance ( Ledger Wise )".
        QString title = u"Trial Balance ( "_s + level + ending;
        if (m_periodic)
            title.prepend(u"Periodically "_s);
        else if (opening)
            title.prepend(u"Opening "_s);
        // Both arms are converted to QString because with QStringBuilder the two concatenations
        // would have different types, which the conditional operator cannot join.
        const QString header = m_periodic
            ? QString(u"Date From "_s + m_p.fromText + u" To "_s + m_p.toText)
            : QString(u"Date as on "_s + (opening ? m_p.startText : m_p.toText));
        m_out.titles() = { title, title, header, QString() };
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Data not found."_s);
        if (m_periodic)
            PeriodicColumns.layOut(m_out, m_p.screenTwips);
        else
            AsOnColumns.layOut(m_out, m_p.screenTwips);
    }

    // Writing lags one row behind: a record is written when its successor arrives, or in end()
    // when there is none.
    void take(Balance &&b)
    {
        m_records.take(std::move(b), [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // Flushes the last held record, which closes its sub group and group before the grand
        // total. A false result ends the report here, without totals.
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        const Totals::Amounts &grand = m_totals.grand();
        totalRow(u"Total "_s, grand);
        // The difference goes on the smaller side, where it would make the columns agree: debits
        // of 1000 against credits of 900 put 100 under Credit Amount. The periodic layout has no
        // such row.
        if (!m_periodic && grand[Debit] != grand[Credit]) {
            const bool creditsSmaller = grand[Credit] < grand[Debit];
            const qsizetype row = m_out.addRow();
            m_out.setText(row, Particular, u"Difference Amount"_s);
            m_out.setText(row, creditsSmaller ? AsOnColumns[u"Credit Amount"] : AsOnColumns[u"Debit Amount"], text((grand[Debit] - grand[Credit]).abs()));
            m_out.formatRow(row, true, false, false, u"RIGHT"_s);
        }
    }

private:
    QString text(Amount value) const { return report::amountText(value, m_p.amountFormat); }

    void heading(const QString &label)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, Particular, label);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
    }

    // The amounts of a detail row, added unrounded to the sub group, group and grand totals.
    void amounts(qsizetype row, const Balance &b)
    {
        // Starts at zero, so a column that the row leaves blank adds nothing to its total.
        Totals::Amounts exactTotals {};
        if (m_periodic) {
            const ShownAmount opening = shown(b.opening, m_p.amountFormat);
            const ShownAmount dr = shown(b.dr, m_p.amountFormat);
            const ShownAmount cr = shown(b.cr.abs(), m_p.amountFormat);
            m_out.setText(row, PeriodicColumns[u"Opening"], opening.text);
            m_out.setText(row, PeriodicColumns[u"Debit Amount"], dr.text);
            m_out.setText(row, PeriodicColumns[u"Credit Amount"], cr.text);
            m_out.setText(row, PeriodicColumns[u"Balance"],
                          report::balanceText(opening.value + dr.value - cr.value, m_p.amountFormat,
                                              report::BalanceStyle::SpacedDrCrZeroPlain));
            exactTotals = { opening.value, dr.value, cr.value };
        } else {
            // Debits and credits are netted into one side: debits 500 and credits 800 give -300,
            // shown as 300 under Credit Amount. A zero balance also lands in the credit column.
            const Amount balance = b.dr - b.cr;
            const ShownAmount a = shown(balance.abs(), m_p.amountFormat);
            if (balance.sign() > 0) {
                m_out.setText(row, AsOnColumns[u"Debit Amount"], a.text);
                exactTotals[Debit] = a.value;
            } else {
                m_out.setText(row, AsOnColumns[u"Credit Amount"], a.text);
                exactTotals[Credit] = a.value;
            }
        }
        m_totals.add(exactTotals);
    }

    // As-on totals add the debit and credit balances separately: ledgers at 300 debit and 100
    // credit total 300 and 100, not 200. The periodic balance is worked from the summed columns,
    // so 100 opening, 50 debit and 30 credit give 120.
    void totalRow(const QString &label, const Totals::Amounts &t)
    {
        if (m_periodic)
            writeTotalRow(m_out, { { Particular, label },
                                   { PeriodicColumns[u"Opening"], text(t[Opening]) },
                                   { PeriodicColumns[u"Debit Amount"], text(t[Debit]) },
                                   { PeriodicColumns[u"Credit Amount"], text(t[Credit]) },
                                   { PeriodicColumns[u"Balance"], text(t[Opening] + t[Debit] - t[Credit]) } });
        else
            writeTotalRow(m_out, { { Particular, label },
                                   { AsOnColumns[u"Debit Amount"], text(t[Debit]) },
                                   { AsOnColumns[u"Credit Amount"], text(t[Credit]) } });
    }

    // Writes any headings the record opens, then its row, then any totals it closes. Group and
    // Ledger reports are flat lists with neither headings nor group totals.
    void write(const Balance &b, const Balance *next)
    {
        const BalanceLevel level = m_p.level;
        // m_group starts empty, so without the flag a first group with an empty description would
        // look like a continuation and get no heading.
        const bool newGroup = !m_seenGroup || b.group != m_group;
        if (level != BalanceLevel::Group && level != BalanceLevel::Ledger && newGroup)
            heading(b.group);
        // A new group also restarts the sub group: "No Sub Group" ending one group and opening the
        // next gets a second heading.
        if (level == BalanceLevel::GroupSubGroupLedger && (newGroup || b.subGroup != m_subGroup))
            heading(u"  Sub Group : "_s + b.subGroup);
        m_seenGroup = true;
        m_group = b.group;
        m_subGroup = b.subGroup;

        const qsizetype row = m_out.addRow();
        switch (level) {
        case BalanceLevel::Group:
            m_out.setText(row, Particular, b.group);
            break;
        case BalanceLevel::GroupSubGroup:
            m_out.setText(row, Particular, u"   Sub Group : "_s + b.subGroup);
            break;
        case BalanceLevel::GroupLedger:
            m_out.setText(row, Particular, u"   Gl : "_s + b.ledger);
            break;
        case BalanceLevel::GroupSubGroupLedger:
            m_out.setText(row, Particular, u"      Gl : "_s + b.ledger);
            break;
        case BalanceLevel::Ledger:
            m_out.setText(row, Particular, b.ledger);
            break;
        }
        // Must come before the totals below, or the last row of a sub group or group would be
        // missing from its own total.
        amounts(row, b);

        // True as well when no record follows, so the sub group test below reads next only when
        // there is one.
        const bool groupEnds = !next || next->group != b.group;
        if (level == BalanceLevel::GroupSubGroupLedger && (groupEnds || next->subGroup != b.subGroup))
            totalRow(b.subGroup + u" Total "_s, m_totals.take(SubGroupLevel));
        // Written after the sub group's total, so the inner level closes before the outer one.
        if (level != BalanceLevel::Group && level != BalanceLevel::Ledger && groupEnds)
            totalRow(b.group + u" Total "_s, m_totals.take(GroupLevel));
    }

    const TrialBalanceParams &m_p;
    ReportWriter &m_out;
    const bool m_periodic;
    report::Lookahead<Balance> m_records;
    bool m_seenGroup = false;
    QString m_group;
    QString m_subGroup;
    Totals m_totals { 2 };
};

} // namespace trialbalance

// Gives one row for each GLCode found in the selected postings, as GLCode, Op, Dr and Cr. Both
// forms use these names, which the wrapping statements rely on.
report::SqlFilter ledgerSums(const db::Connection &company, const LedgerSumsRequest &request)
{
    using namespace trialbalance;
    report::SqlFilter s;
    if (request.periodFrom.isValid()) {
        const QDate &from = request.periodFrom;
        // A posting before the period with debit 200 and credit 50 adds 150 to Op and nothing to
        // Dr or Cr. If the period ends before it starts, BETWEEN matches nothing and only openings
        // remain. The brackets around the OR keep the group condition added below applying to both
        // halves.
        s.sql = u"SELECT GLCode, "_s + company.exactSum(u"CASE WHEN VDate < ? THEN LocalDrAmt - LocalCrAmt END"_s)
            + u" AS Op, "_s + company.exactSum(u"CASE WHEN VDate >= ? THEN LocalDrAmt END"_s) + u" AS Dr, "_s
            + company.exactSum(u"CASE WHEN VDate >= ? THEN LocalCrAmt END"_s)
            + u" AS Cr FROM ACTransaction WHERE (VDate < ? OR VDate BETWEEN ? AND ?)"_s;
        // One value for each placeholder in the order of the text: three in the sums, then three
        // in the WHERE.
        s.params = { from, from, from, from, from, request.periodTo };
    } else {
        // A typed Null: summed further, the opening must read as an amount on PostgreSQL.
        s.sql = u"SELECT GLCode, CAST(NULL AS NUMERIC) AS Op, "_s + company.exactSum(u"LocalDrAmt"_s) + u" AS Dr, "_s
            + company.exactSum(u"LocalCrAmt"_s) + u" AS Cr FROM ACTransaction WHERE (VDate IS NULL OR VDate <= ?)"_s;
        s.params = { request.asOn };
    }
    // An empty list means no restriction; it must skip this block, since IN () is not valid SQL on
    // PostgreSQL. The groups are bound after the dates because their placeholders come later in
    // the text.
    if (!request.primaryGroups.isEmpty()) {
        QStringList marks;
        for (const QString &group : request.primaryGroups) {
            marks.append(u"?"_s);
            s.params.append(group);
        }
        s.sql += u" AND GLCode IN (SELECT Gl.GLCode FROM GeneralLedger Gl JOIN AccountGroup Grp "
                 u"ON Grp.GrpCode = Gl.GrpCode WHERE Grp.PrimaryGrp IN ("_s
            + marks.join(u", "_s) + u"))"_s;
    }
    s.sql += u" GROUP BY GLCode"_s;
    return s;
}

QString balanceLevelText(BalanceLevel level)
{
    using namespace trialbalance;
    switch (level) {
    case BalanceLevel::Group:
        return u"Account Group"_s;
    case BalanceLevel::GroupSubGroup:
        return u"Account Group/Sub Group"_s;
    case BalanceLevel::GroupLedger:
        return u"Account Group/Ledger"_s;
    case BalanceLevel::GroupSubGroupLedger:
        return u"Account Group/Sub Group/Ledger"_s;
    case BalanceLevel::Ledger:
        return u"Ledger"_s;
    }
    // Reached only by a value outside the five levels.
    return {};
}

void buildTrialBalance(const TrialBalanceParams &params, db::Connection &company, report::ReportWriter &out)
{
    using namespace trialbalance;
    Writer writer(params, out);
    writer.layOut();
    const bool periodic = params.kind == TrialBalanceKind::Periodically;
    const QDate asOn = params.kind == TrialBalanceKind::Opening ? params.companyStartDate : params.dateTo;
    // The combine option holds for the as-on statements by ledger only.
    const bool combine = params.combine && !periodic && params.level == BalanceLevel::Ledger;
    const report::SqlFilter statement
        = combine ? combinedStatement(params, asOn, company) : levelStatement(params, asOn, company);
    // Batches may split a group anywhere, as the state that spans rows lives in writer and not in
    // this callback.
    company.stream(statement.sql, statement.params, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            // A part of the combined statement that matched no ledger adds no row.
            if (r.integer(6) == 0)
                continue;
            // Positions follow the select lists of levelStatement and combinedStatement; a column
            // added or moved there must be matched here.
            Balance b { r.text(0), r.text(1), r.text(2), r.amount(3), r.amount(4), r.amount(5) };
            // The test is on the closing balance: no opening with debits 200 and credits 200
            // closes at zero and is dropped despite its postings. Dropping it before the writer
            // sees it means that a group with no rows left gets no heading or total.
            const Amount closing = b.opening + b.dr - b.cr;
            if (!params.includeZero && closing.isZero())
                continue;
            writer.take(std::move(b));
        }
    });
    writer.end();
}

} // namespace vantrel::reports
