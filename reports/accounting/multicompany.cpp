/*
 * Builds the multi-company ledger statement and its summary with one SQL query that spans the
 * companies' databases. postingsOfMappedLedgers opens the query with the mapped postings,
 * innerStatement turns them into openings and net voucher movements, and the two build functions
 * order or sum these and stream the rows into Detail or Summary. Both classes find a new merged
 * ledger by comparing a row with the one before, so they depend on the ORDER BY. Layout comes
 * first, then a take for each row, then end, which writes the closing totals.
 */
#include "reports/accounting/multicompany.h"

#include "core/calendar/dates.h"
#include "platform/db/connection.h"
#include "reports/accounting/statementsql.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace multicompany {

using statementsql::DetailBalance;
using statementsql::DetailCr;
using statementsql::DetailDate;
using statementsql::DetailDr;
using statementsql::DetailParticulars;
using statementsql::DetailSource;
using statementsql::DetailVoucherNo;

constexpr report::ReportColumns SummaryColumns({
    { u"Particular", 4250 },
    { u"Opening", 1800, report::Right },
    { u"Debit Amount", 1800, report::Right },
    { u"Credit Amount", 1800, report::Right },
    { u"Balance", 1800, report::Right },
});
// The lookup is by heading text, so a heading renamed in SummaryColumns has to be renamed here as
// well.
constexpr int SummaryParticular = SummaryColumns[u"Particular"];
constexpr int SummaryOpening = SummaryColumns[u"Opening"];
constexpr int SummaryDebit = SummaryColumns[u"Debit Amount"];
constexpr int SummaryCredit = SummaryColumns[u"Credit Amount"];
constexpr int SummaryBalance = SummaryColumns[u"Balance"];

// The statement's columns, in order.
enum Field {
    // These are positions in the select list, not names: both halves of the union in
    // innerStatement must give their columns in exactly this order.
    FPart,
    FSource,
    FVNo,
    FVDate,
    FVMiti,
    FVTime,
    FObAmt,
    FDr,
    FCr,
    FCompany,
    FGlDesc,
    FGlShortName,
    FNarration,
    FRemarks,
};

// The posted rows of the mapped ledgers of every company whose books are on the server,
// each with its merged ledger and company, as a common table expression of the statement
// (the data of this run alone). A company ledger mapped twice to one merged ledger counts
// once. Rows after the period are never read.
report::SqlFilter postingsOfMappedLedgers(const MultiCompanyParams &p, db::Connection &company)
{
    report::SqlFilter mapping { u"WITH Mapping AS (SELECT DISTINCT GlDesc, GLStName, Initial, GLCode FROM "
                                u"LedgerMapping WHERE 1 = 1"_s,
                                {} };
    mapping += report::inListFilter(u"GlDesc"_s, p.mergedLedgers);
    mapping.sql += u"), Postings AS ("_s;

    // The bound is the later of the start day and the day after the end. For 1 to 31 July it is 1
    // August; for a start of 10 August and an end of 5 August it is 10 August, so the opening
    // still gets all that is dated before the start.
    const QDate last = statementsql::firstDayNotRead(p.dateFrom, p.dateTo);
    QStringList arms;
    for (const QString &initial : p.companies) {
        // Initials "AB" lead to the database "AB001". The name goes into the SQL text itself, as a
        // table name cannot be a bound value, so it is checked before use.
        const QString database = initial + u"001"_s;
        // Initials that name no database of the server are left out, as a company whose
        // books are not there.
        if (!db::isValidDatabaseName(database) || !company.databaseExists(database))
            continue;
        // The test on M.Initial keeps equal ledger codes apart: code 12 mapped for one company
        // must not draw in ledger 12 of another company's books.
        arms << u"SELECT M.Initial AS Initial, M.GlDesc AS MDesc, M.GLStName AS MShortName, PU.Source, "
                u"PU.VNo, "
                u"PU.VDate, PU.VMiti, PU.VTime, PU.CurrCode, PU.LocalDrAmt, PU.LocalCrAmt, PU.CurrDrAmt, "
                u"PU.CurrCrAmt, PU.Narration, PU.Remarks FROM Mapping M INNER JOIN "_s
                + company.qualified(database, u"ACTransaction"_s)
                + u" PU ON PU.GLCode = M.GLCode WHERE M.Initial = ? AND PU.VDate < ?"_s;
        mapping.params << initial << last;
    }
    // Without an arm the common table expression would have no body; the empty filter tells the
    // callers to stop before they add their SELECT.
    if (arms.isEmpty())
        return {};
    // UNION ALL keeps postings that are alike in every column; a plain UNION would fold two equal
    // entries into one and change the balance.
    mapping.sql += arms.join(u" UNION ALL "_s) + u") "_s;
    return mapping;
}

// Each merged ledger's (company-wise: each company's) balance before the period, then
// every voucher of the period with its net movement on the merged ledger.
report::SqlFilter innerStatement(const MultiCompanyParams &p)
{
    // A null side must count as zero: 100 less null is null, and SUM would then pass over the
    // whole posting and lose the 100.
    const QString dr = p.foreignCurrency ? u"COALESCE(CurrDrAmt, 0)"_s : u"COALESCE(LocalDrAmt, 0)"_s;
    const QString cr = p.foreignCurrency ? u"COALESCE(CurrCrAmt, 0)"_s : u"COALESCE(LocalCrAmt, 0)"_s;
    const QString currency = p.foreignCurrency ? u" AND CurrCode = ?"_s : QString();
    const QString companyColumn = p.companyWise ? u"Initial"_s : u"NULL"_s;
    const QString companyGroup = p.companyWise ? u", Initial"_s : QString();
    report::SqlFilter inner;
    // Debits and credits are netted within each group: 500 debit and 200 credit give Dr 300 and Cr
    // 0, and equal sides give 0 in both. Narration and remarks belong to the group, so a voucher
    // whose postings differ in them comes out as several rows. A ledger with nothing dated before
    // the start has no opening row.
    inner.sql
        = u"SELECT 0 AS Part, NULL AS Source, NULL AS VNo, NULL AS VDate, NULL AS VMiti, NULL AS VTime, SUM("_s
        + dr + u" - "_s + cr + u") AS ObAmt, 0 AS Dr, 0 AS Cr, "_s + companyColumn
        + u" AS CompInitial, MDesc AS GlDesc, MShortName AS GlShortName, NULL AS Narration, NULL AS Remarks "
          u"FROM Postings WHERE VDate < ?"_s
        + currency + u" GROUP BY MDesc, MShortName"_s + companyGroup
        + u" UNION ALL SELECT 1, Source, VNo, VDate, VMiti, VTime, 0, CASE WHEN SUM("_s + dr + u" - "_s + cr
        + u") > 0 THEN SUM("_s + dr + u" - "_s + cr + u") ELSE 0 END, CASE WHEN SUM("_s + cr + u" - "_s + dr
        + u") > 0 THEN SUM("_s + cr + u" - "_s + dr + u") ELSE 0 END, "_s + companyColumn
        + u", MDesc, MShortName, Narration, Remarks FROM Postings WHERE VDate >= ? AND VDate < ?"_s + currency
        + u" GROUP BY Source, VNo, VDate, VMiti, VTime, MDesc, MShortName"_s + companyGroup
        + u", Narration, Remarks"_s;
    // Values are bound in the order of the question marks, so the start day and the currency each
    // go in twice. The upper bound is exclusive, which lets a date with a time of day on the last
    // day still count.
    inner.params << p.dateFrom;
    if (p.foreignCurrency)
        inner.params << p.currencyCode;
    inner.params << p.dateFrom << statementsql::dayAfter(p.dateTo);
    if (p.foreignCurrency)
        inner.params << p.currencyCode;
    return inner;
}

using statementsql::balanceOf;
using statementsql::SumCredit;
using statementsql::SumDebit;
using statementsql::SumOpening;
using statementsql::Sums;

// What both reports share. It keeps references to the parameters and the writer, so these must
// outlive it.
class Statement
{
public:
    Statement(const MultiCompanyParams &params, ReportWriter &out)
        : m_p(params)
        , m_out(out)
    { }

    QString amount(Amount value) const { return report::amountText(value, m_p.amountFormat); }
    QString balance(Amount value) const { return report::balanceText(value, m_p.amountFormat); }
    QString companyName(const QString &initial) const { return m_p.companyNames.value(initial.toUpper()); }

    void setUp(const QString &title, const QString &subHeader)
    {
        m_out.titles() = { title, title, m_p.header, subHeader };
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Record not Found."_s);
    }


    void boldRow(qsizetype row, const QString &alignment)
    {
        m_out.formatRow(row, true, false, false, alignment);
    }

protected:
    const MultiCompanyParams &m_p;
    ReportWriter &m_out;
    statementsql::Totals m_totals { 1 }; // level 0: the merged ledger
};

// The detail: a heading per merged ledger, its opening and its vouchers with the running
// balance; company-wise the companies within each merged ledger, and its total.
class Detail : public Statement
{
public:
    using Statement::Statement;

    void layOut()
    {
        setUp(m_p.companyWise ? u"Multipal Company General Ledger"_s
                              : u"Multipal Company General Ledger (Consolidated)"_s,
              m_p.foreignCurrency ? m_p.subHeader : QString());
        statementsql::DetailColumns.layOut(m_out, m_p.screenTwips);
    }

    // Expects rows sorted by merged ledger, then company if company-wise, then part. The order of
    // steps matters: the old ledger's total is written from sums that are cleared further down,
    // and only then is the new row added.
    void take(const db::Rows::Row &row)
    {
        const QString merged = row.text(m_p.companyWise ? FGlShortName : FGlDesc);
        const QString initial = row.text(FCompany);
        const bool newLedger = !m_ledger || *m_ledger != merged;
        // The previous merged ledger ends where the next begins.
        if (newLedger && m_ledger && m_p.companyWise)
            ledgerTotal();
        if (newLedger) {
            const qsizetype row0 = m_out.addRow();
            if (m_p.companyWise)
                m_out.setText(row0, DetailVoucherNo, row.text(FGlShortName));
            m_out.setText(row0, DetailParticulars, row.text(FGlDesc));
            boldRow(row0, u"LEFT"_s);
            m_ledger = merged;
            m_totals.take(0); // the ledger's sums start afresh
        }
        // A new ledger repeats the company heading even when the company is the same as in the row
        // before. The sums are not cleared here, so the running balance goes on from one company
        // to the next within a merged ledger.
        if (m_p.companyWise && (newLedger || !m_company || *m_company != initial)) {
            const qsizetype line = m_out.addRow();
            m_out.setText(line, DetailDate, u"Company ->> "_s);
            m_out.setText(line, DetailVoucherNo, initial);
            m_out.setText(line, DetailParticulars, companyName(initial));
            boldRow(line, u"LEFT"_s);
            m_company = initial;
        }

        const qsizetype line = m_out.addRow();
        // An opening sorts before its vouchers, so it is already in the sums when the first
        // voucher's balance is worked out.
        if (row.integer(FPart) == 0) {
            const Amount ob = row.amount(FObAmt);
            m_out.setText(line, DetailParticulars, u"Opening Balance..."_s);
            m_out.setText(line, DetailBalance, balance(ob));
            m_totals.add({ ob, Amount(), Amount() });
        } else {
            const QString source = row.text(FSource);
            m_out.setText(line, DetailDate,
                          ShownDate(row.date(FVDate), row.text(FVMiti), m_p.adDates, m_p.otherCalendar));
            m_out.setText(line, DetailSource, source);
            m_out.setText(line, DetailVoucherNo, row.text(FVNo));
            m_out.setText(line, DetailParticulars, report::GetModuleName(source));
            const Amount dr = row.amount(FDr);
            const Amount cr = row.amount(FCr);
            if (!dr.isZero())
                m_out.setText(line, DetailDr, amount(dr));
            if (!cr.isZero())
                m_out.setText(line, DetailCr, amount(cr));
            // A voucher whose sides cancel out, such as 500 against 500, arrives with two zeros;
            // the zero in the credit column keeps the line from having no amount at all.
            if (dr.isZero() && cr.isZero())
                m_out.setText(line, DetailCr, amount(Amount()));
            // The balance and the totals run on the unrounded amounts.
            m_totals.add({ Amount(), dr, cr });
            m_out.setText(line, DetailBalance, balance(balanceOf(m_totals.level(0))));
            if (m_p.remarks) {
                noteRows(u"   Narr ->>"_s, row.text(FNarration));
                noteRows(u"   Rem ->>"_s, row.text(FRemarks));
            }
        }
    }

    // Without any row there is no ledger, and no total is written either. Otherwise the last
    // merged ledger still needs its total when company-wise, since no following row triggers it.
    void end()
    {
        if (!m_ledger)
            return;
        if (m_p.companyWise)
            ledgerTotal();
        total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    // Writes a text over as many rows as it has pieces, with the label on the first alone; a text
    // that gives no pieces adds no row, not even the label.
    void noteRows(const QString &label, const QString &text)
    {
        const QStringList pieces = report::SplitTextToRows(text, 50);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const qsizetype row = m_out.addRow();
            m_out.formatRow(row, false, false, false, u"LEFT"_s, DetailDate, 0, 7);
            if (i == 0)
                m_out.setText(row, DetailDate, label);
            m_out.setMergeRow(row, true);
            for (int col : { DetailSource, DetailVoucherNo, DetailParticulars })
                m_out.setText(row, col, pieces.at(i));
        }
    }

    void ledgerTotal() { total(u"Merge Ledger Total  "_s, m_totals.level(0)); }

    // The opening has no column of its own here but is part of the balance: opening 100, debits 50
    // and credits 30 give 120 beside the 50 and 30.
    void total(const QString &label, const Sums &sums)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, DetailParticulars, label);
        m_out.setText(row, DetailDr, amount(sums[SumDebit]));
        m_out.setText(row, DetailCr, amount(sums[SumCredit]));
        m_out.setText(row, DetailBalance, balance(balanceOf(sums)));
        boldRow(row, u"RIGHT"_s);
    }

    std::optional<QString> m_ledger;
    std::optional<QString> m_company;
};

// The summary: each merged ledger (company-wise: each company within it) with its
// opening, debits, credits and balance as signed amounts.
class Summary : public Statement
{
public:
    using Statement::Statement;

    enum SummaryField { SGlDesc, SCompany, SObAmt, SDr, SCr };

    void layOut()
    {
        setUp(m_p.companyWise ? u"Multipal Company General Ledger Summary"_s
                              : u"Multipal Company General Ledger Summary (Consolidated)"_s,
              QString());
        SummaryColumns.layOut(m_out, m_p.screenTwips);
    }

    // Each row is already summed and becomes one line. The previous ledger's total has to come
    // before the new heading and before the sums are cleared.
    void take(const db::Rows::Row &row)
    {
        const QString merged = row.text(SGlDesc);
        const QString initial = row.text(SCompany);
        const bool newLedger = !m_ledger || *m_ledger != merged;
        if (newLedger && m_ledger && m_p.companyWise)
            ledgerTotal();
        qsizetype line;
        if (!m_p.companyWise) {
            line = m_out.addRow();
            m_out.setText(line, SummaryParticular, merged);
        } else {
            if (newLedger) {
                const qsizetype heading = m_out.addRow();
                m_out.setText(heading, SummaryParticular, merged);
                boldRow(heading, u"LEFT"_s);
            }
            line = m_out.addRow();
            const QString name = companyName(initial);
            m_out.setText(line, SummaryParticular, name.isEmpty() ? u"Company ->> "_s : u"Company ->> "_s + u' ' + name);
        }
        if (newLedger) {
            m_ledger = merged;
            m_totals.take(0); // the ledger's sums start afresh
        }
        const Amount ob = row.amount(SObAmt);
        const Amount dr = row.amount(SDr);
        const Amount cr = row.amount(SCr);
        m_out.setText(line, SummaryOpening, amount(ob));
        m_out.setText(line, SummaryDebit, amount(dr));
        m_out.setText(line, SummaryCredit, amount(cr));
        // Opening 100, debits 50 and credits 80 give 70; a balance on the credit side is a
        // negative value.
        m_out.setText(line, SummaryBalance, amount(ob + dr - cr));
        m_totals.add({ ob, dr, cr });
    }

    void end()
    {
        if (!m_ledger)
            return;
        if (m_p.companyWise)
            ledgerTotal();
        total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    void ledgerTotal() { total(u"A/C Ledger Total  "_s, m_totals.level(0)); }

    void total(const QString &label, const Sums &sums)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, SummaryParticular, label);
        m_out.setText(row, SummaryOpening, amount(sums[SumOpening]));
        m_out.setText(row, SummaryDebit, amount(sums[SumDebit]));
        m_out.setText(row, SummaryCredit, amount(sums[SumCredit]));
        m_out.setText(row, SummaryBalance, balance(balanceOf(sums)));
        boldRow(row, u"RIGHT"_s);
    }

    std::optional<QString> m_ledger;
};

} // namespace multicompany

// Trimming can make two values that DISTINCT kept apart equal, hence the second pass for
// duplicates, which keeps the sorted order. An initial left in twice would get two arms in
// postingsOfMappedLedgers and count its postings twice.
QStringList mappedCompanies(db::Connection &company, const report::ValueList &mergedLedgers)
{
    using namespace multicompany;
    report::SqlFilter statement { u"SELECT DISTINCT Initial FROM LedgerMapping WHERE Initial IS NOT NULL"_s,
                                  {} };
    statement += report::inListFilter(u"GlDesc"_s, mergedLedgers);
    statement.sql += u" ORDER BY Initial"_s;
    QStringList initials;
    for (const db::Rows::Row row : company.select(statement.sql, statement.params))
        initials << row.text(0).trimmed();
    initials.removeAll(QString());
    initials.removeDuplicates();
    return initials;
}

// Rows arrive in batches of up to 512, and `detail` lives across them, so a ledger split between
// two batches carries on without a new heading.
void buildMultiCompanyStatement(const MultiCompanyParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace multicompany;
    Detail detail(params, out);
    detail.layOut();
    report::SqlFilter statement = postingsOfMappedLedgers(params, company);
    if (statement.isEmpty())
        return;
    statement += innerStatement(params);
    // Part follows directly on the ledger and company, which puts each opening before its
    // vouchers.
    statement.sql += params.companyWise ? u" ORDER BY GlDesc, CompInitial, Part, VDate, VTime, VNo, Source"_s
                                        : u" ORDER BY GlDesc, Part, VDate, VTime, VNo, Source"_s;
    company.stream(statement.sql, statement.params, 512, [&detail](const db::Rows &batch) {
        for (const db::Rows::Row row : batch)
            detail.take(row);
    });
    detail.end();
}

void buildMultiCompanyStatementSummary(const MultiCompanyParams &params, db::Connection &company,
                                       ReportWriter &out)
{
    using namespace multicompany;
    Summary summary(params, out);
    summary.layOut();
    report::SqlFilter statement = postingsOfMappedLedgers(params, company);
    if (statement.isEmpty())
        return;
    const report::SqlFilter inner = innerStatement(params);
    const QString companyColumn = params.companyWise ? u", CompInitial"_s : QString();
    // Sums the netted voucher rows, not the raw postings, so the figures agree with the detail: a
    // voucher with 500 debit and 200 credit on the ledger adds 300 to the debits and nothing to
    // the credits. The NULL in place of the company keeps the sums at the same positions in both
    // modes.
    statement.sql += u"SELECT GlDesc"_s + (params.companyWise ? u", CompInitial"_s : u", NULL"_s)
        + u", SUM(ObAmt), SUM(Dr), SUM(Cr) FROM ("_s + inner.sql + u") Tmp1 GROUP BY GlDesc"_s + companyColumn
        + u" ORDER BY GlDesc"_s + companyColumn;
    // Only the text of the inner select was wrapped above, so its values are added here, after
    // those of the postings part that stands first in the statement.
    statement.params += inner.params;
    company.stream(statement.sql, statement.params, 512, [&summary](const db::Rows &batch) {
        for (const db::Rows::Row row : batch)
            summary.take(row);
    });
    summary.end();
}

} // namespace vantrel::reports
