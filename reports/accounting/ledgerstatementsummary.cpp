/*
 * Turns one grouped and sorted query into the rows of the summary statement. The summing per row
 * is done in SQL by summaryStatement; Summary adds up the totals and finds where headings and
 * totals fall by comparing neighbouring records. It holds each record back until the next one is
 * known, since a total is due only when the next record belongs elsewhere. This relies on the
 * ORDER BY: records of one heading arriving apart would repeat the heading and split its total.
 * The calls go layOut, then take for each record, then end.
 */
#include "reports/accounting/ledgerstatement.h"

#include "platform/db/connection.h"
#include "reports/accounting/statementsql.h"
#include "reportwindow/reportcolumns.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace ledgerstatementsummary {

using namespace statementsql;

// Positions in the SELECT list of summaryStatement, so both must change together. FKeys is the
// first of the heading keys, which come last because their number depends on the arrangement.
enum Field { FObAmt, FDr, FCr, FGlDesc, FSlDesc, FKeys };

constexpr report::ReportColumns SummaryColumns({
    { u"Particulars", 5050 },
    { u"Opening", 1600, report::Right },
    { u"Debit Amount", 1600, report::Right },
    { u"Credit Amount", 1600, report::Right },
    { u"Balance", 1600, report::Right },
});
// Looked up by heading text, so a column can be moved in the table above without touching the code
// that fills it; a changed heading must be changed here too.
constexpr int ColParticulars = SummaryColumns[u"Particulars"];
constexpr int ColOpening = SummaryColumns[u"Opening"];
constexpr int ColDebit = SummaryColumns[u"Debit Amount"];
constexpr int ColCredit = SummaryColumns[u"Credit Amount"];
constexpr int ColBalance = SummaryColumns[u"Balance"];

// One row per ledger (or sub ledger, or ledger and sub ledger) within its headings: its
// balance before the period and its debits and credits of the period, each summed on
// its own. Postings without a sub ledger stand under "No SubLedger". Ordered, so that
// the rows of one heading come together.
report::SqlFilter summaryStatement(const LedgerStatementParams &p)
{
    const Arrangement arrangement = arrangementOf(p.sortOn);
    const bool subLedgers = isSubLedgerArrangement(arrangement);
    // A null on one side would make the whole difference of debit and credit null, and SUM would
    // then skip that posting in the opening balance.
    const QString dr = u"COALESCE("_s + debitColumn(p) + u", 0)"_s;
    const QString cr = u"COALESCE("_s + creditColumn(p) + u", 0)"_s;
    const report::SqlFilter shared = sharedConditions(p);

    QString keySelect;
    QString keyGroup;
    QString keyOrder;
    // The select list gets each key with a leading comma, the other two lists with a trailing one.
    // GROUP BY and ORDER BY therefore need at least one ledger or sub ledger column after the
    // keys.
    for (const KeyColumn &key : outerKeys(p)) {
        keySelect += u", "_s + key.select + u" AS "_s + key.name;
        keyGroup += key.groupBy + u", "_s;
        keyOrder += key.name + u", "_s;
    }
    const bool byLedger = arrangement != Arrangement::SubLedger;
    // The question marks are filled by position, so their order here fixes the order of the
    // parameters below. For a period of 1 to 31 March, a posting of 28 February counts in ObAmt,
    // and one of 31 March in Dr or Cr. The name column an arrangement doesn't use is selected as
    // NULL, which keeps the positions of Field valid.
    QString sql = u"SELECT SUM(CASE WHEN PU.VDate < ? THEN "_s + dr + u" - "_s + cr
        + u" ELSE 0 END) AS ObAmt, SUM(CASE WHEN PU.VDate >= ? AND PU.VDate < ? THEN "_s + dr
        + u" ELSE 0 END) AS Dr, SUM(CASE WHEN PU.VDate >= ? AND PU.VDate < ? THEN "_s + cr
        + u" ELSE 0 END) AS Cr, "_s + (byLedger ? u"GeneralLedger.GlDesc"_s : u"NULL"_s) + u" AS GlDesc, "_s
        + (subLedgers ? SubLedgerKey : u"NULL"_s) + u" AS SlDesc"_s + keySelect + fromClause(p, subLedgers)
        + u" WHERE PU.VDate < ?"_s + shared.sql + u" GROUP BY "_s + keyGroup;
    QStringList grouped;
    if (byLedger)
        grouped << u"GeneralLedger.GlDesc"_s;
    if (subLedgers)
        grouped << u"SubLedger.SlDesc"_s;
    sql += grouped.join(u", "_s);
    QStringList ordered;
    if (byLedger)
        ordered << u"GlDesc"_s;
    if (subLedgers)
        ordered << u"SlDesc"_s;
    sql += u" ORDER BY "_s + keyOrder + ordered.join(u", "_s);

    // The upper bound is exclusive, so a posting that carries a time on the last day still falls
    // in the period.
    const QDate after = dayAfter(p.dateTo);
    report::SqlFilter statement {
        sql, { p.dateFrom, p.dateFrom, after, p.dateFrom, after, firstDayNotRead(p.dateFrom, p.dateTo) }
    };
    // Appended last because the shared conditions follow the six date marks in the text.
    statement.params += shared.params;
    return statement;
}

struct Record
{
    Amount ob;
    Amount dr;
    Amount cr;
    QString ledger;
    QString subLedger;
    QStringList keys;
};

// The outer heading (group, agent or area) and the inner one (the sub group, or the
// ledger in "Ledger Wise").
enum TotalLevel { OuterLevel, InnerLevel };

// The span points into the record's own list: it is valid only while the record lives and its keys
// stay unchanged.
std::span<const QString> keysOf(const Record &record)
{
    return { record.keys.constData(), std::size_t(record.keys.size()) };
}

class Summary
{
public:
    Summary(const LedgerStatementParams &params, ReportWriter &out)
        : m_p(params)
        , m_out(out)
        , m_arrangement(arrangementOf(params.sortOn))
        , m_levels(int(outerKeys(params).size()))
        , m_decimals(decimal::decimalsOfFormat(params.amountFormat))
        , m_breaks(m_levels)
        , m_totals(2)
    { }

    void layOut()
    {
        const QString title = ledgerStatementTitle(m_p);
        m_out.titles() = { title, title, m_p.header, m_p.foreignCurrency ? m_p.subHeader : QString() };
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Record not Found."_s);
        SummaryColumns.layOut(m_out, m_p.screenTwips);
    }

    Record read(const db::Rows::Row &row) const
    {
        Record r { row.amount(FObAmt), row.amount(FDr),   row.amount(FCr),
                   row.text(FGlDesc),  row.text(FSlDesc), {} };
        // With two levels the keys are read from columns 5 and 6, the outer one first.
        for (int level = 0; level < m_levels; ++level)
            r.keys.append(row.text(FKeys + level));
        return r;
    }

    // Writes the record before this one, now that its successor is known, and keeps this one. The
    // first call writes nothing.
    void take(Record &&record)
    {
        if (m_last)
            write(*m_last, &record);
        m_last = std::move(record);
    }

    // Writes the record still held, with no successor, so that its groups are closed. Without any
    // record it adds no row, not even a grand total.
    void end()
    {
        if (!m_last)
            return;
        write(*m_last, nullptr);
        m_last.reset();
        // Read only after the last record is written, since write is what adds a record to the
        // totals.
        const Sums &grand = m_totals.grand();
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColParticulars, u"Grand Total  "_s);
        m_out.setText(row, ColOpening,
                      grand[SumOpening].isZero() ? amount(Amount())
                                                 : report::balanceText(grand[SumOpening], m_p.amountFormat));
        m_out.setText(row, ColDebit, amount(grand[SumDebit].abs()));
        m_out.setText(row, ColCredit, amount(grand[SumCredit].abs()));
        m_out.setText(row, ColBalance, balance(balanceOf(grand)));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

private:
    // Used only to test whether an amount would show as zero; the sums themselves are never
    // rounded.
    Amount shown(Amount value) const { return value.rounded(m_decimals); }
    QString amount(Amount value) const { return report::amountText(value, m_p.amountFormat); }
    QString balance(Amount value) const { return report::balanceText(value, m_p.amountFormat); }

    qsizetype boldRow(const QString &text)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColParticulars, text);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
        return row;
    }

    void totalRow(const QString &label, const Sums &sums)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColParticulars, label);
        m_out.setText(row, ColOpening, amount(sums[SumOpening]));
        m_out.setText(row, ColDebit, amount(sums[SumDebit]));
        m_out.setText(row, ColCredit, amount(sums[SumCredit]));
        m_out.setText(row, ColBalance, balance(balanceOf(sums)));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    QString headingLabel(int level) const
    {
        if (isGroupArrangement(m_arrangement))
            return level == 0 ? u"A/C Group ->> "_s : u"A/C Sub Group ->> "_s;
        return m_arrangement == Arrangement::Agent ? u"Agent ->> "_s : u"Area ->> "_s;
    }

    // Writes the headings that open, the record's own row and the totals that close after it. The
    // successor is null for the last record.
    void write(const Record &r, const Record *next)
    {
        // A change at one level starts every level inside it afresh: a ledger under two
        // agents (by the agent of each posting) has a row under each.
        const int opened = m_breaks.opens(keysOf(r));
        for (int level = opened; level < m_levels; ++level)
            boldRow(headingLabel(level) + r.keys.at(level));
        // Set when a heading or ledger row has just been written, which forces the rows below it
        // even if their names equal the previous record's.
        bool restart = opened < m_levels;
        qsizetype row = -1;
        // In "Ledger Wise" the ledger gets a bold row without amounts. The sub ledger row below
        // then replaces the row number, so the amounts land there; otherwise they stand on the
        // ledger's row itself.
        if (m_arrangement != Arrangement::SubLedger && (restart || !m_ledger || *m_ledger != r.ledger)) {
            row = m_arrangement == Arrangement::LedgerWise ? boldRow(r.ledger) : m_out.addRow();
            m_out.setText(row, ColParticulars, r.ledger);
            m_ledger = r.ledger;
            restart = true;
        }
        if (isSubLedgerArrangement(m_arrangement)
            && (restart || !m_subLedger || *m_subLedger != r.subLedger)) {
            row = m_out.addRow();
            m_out.setText(row, ColParticulars,
                          m_arrangement == Arrangement::LedgerWise ? u"   "_s + r.subLedger : r.subLedger);
            m_subLedger = r.subLedger;
        }
        if (row < 0) // a record of the row already written (never with the statement's grouping)
            row = m_out.addRow();

        // The balance and the totals run on the unrounded amounts; an opening that shows as
        // nothing is given no side.
        m_out.setText(row, ColDebit, amount(r.dr));
        m_out.setText(row, ColCredit, amount(r.cr));
        // Debits count as positive: an opening of 100 with debits of 50 and credits of 30 gives
        // 120, and a negative result is a credit balance.
        m_out.setText(row, ColBalance, balance(r.ob + r.dr - r.cr));
        // With two decimals an opening of 0.004 rounds to zero and is written as a plain amount,
        // while 0.006 is written as a balance.
        m_out.setText(row, ColOpening,
                      shown(r.ob).isZero() ? amount(r.ob) : report::balanceText(r.ob, m_p.amountFormat));
        m_totals.add({ r.ob, r.dr, r.cr });
        close(r, next);
    }

    // Runs after the record was added, so the totals include it. Inner totals are written before
    // the outer one, which puts a sub group's total above that of its group.
    void close(const Record &r, const Record *next)
    {
        const std::vector<bool> levelEnds = levelsEnding(r.keys, next ? &next->keys : nullptr);
        if (m_arrangement == Arrangement::LedgerWise && (!next || next->ledger != r.ledger)) {
            totalRow(u"Ledger Total  "_s, m_totals.take(InnerLevel));
            m_ledger.reset();
            m_subLedger.reset();
        }
        if (m_arrangement == Arrangement::AccountSubGroup && levelEnds[1]) {
            totalRow(u"Sub Group Total  "_s, m_totals.take(InnerLevel));
            m_breaks.reset(1);
        }
        if (m_levels > 0 && levelEnds[0]) {
            totalRow(outerTotalLabel(m_arrangement), m_totals.take(OuterLevel));
            m_breaks.reset(0);
        }
        // The next heading may begin with the same ledger name, which must get a row of its own
        // there. The level count is tested first because an arrangement without headings has no
        // last level to look at.
        if (m_levels > 0 && levelEnds.back())
            m_ledger.reset();
    }

    const LedgerStatementParams &m_p;
    ReportWriter &m_out;
    const Arrangement m_arrangement;
    // Must stay declared above m_breaks, which is constructed from it: members are initialised in
    // the order of declaration.
    const int m_levels;
    const int m_decimals;
    // The record read but not yet written; empty before the first record and after end.
    std::optional<Record> m_last;
    report::GroupBreaks m_breaks;
    // The ledger whose row was written last, empty when the next record must write one regardless
    // of its name.
    std::optional<QString> m_ledger;
    std::optional<QString> m_subLedger;
    Totals m_totals;
};

} // namespace ledgerstatementsummary

void buildLedgerStatementSummary(const LedgerStatementParams &params, db::Connection &company,
                                 ReportWriter &out)
{
    using namespace ledgerstatementsummary;
    Summary summary(params, out);
    summary.layOut();
    const report::SqlFilter statement = summaryStatement(params);
    // Rows arrive in batches of 512. The summary lives outside the callback, so a group that runs
    // across two batches is not broken up.
    company.stream(statement.sql, statement.params, 512, [&summary](const db::Rows &batch) {
        for (const db::Rows::Row row : batch)
            summary.take(summary.read(row));
    });
    summary.end();
}

} // namespace vantrel::reports
