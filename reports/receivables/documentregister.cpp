/*
 * Writes the one-row-per-document summary of a register and picks the builder that suits a
 * variant. buildRegisterSummary lays out the report, streams the statement's rows and turns them
 * into Document values. A lookahead holds a document back until its successor is known, so that a
 * subtotal can follow the last document of a party, day or group. Breaks are found by comparing
 * neighbours, so the statement's ORDER BY has to agree with the sort item. registerBuilder hands
 * back a closure to be run later with a connection and a writer.
 */
#include "reports/receivables/documentregister.h"

#include "platform/db/connection.h"
#include "reports/receivables/registersql.h"
#include "reportwindow/lookahead.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace documentregister {

// The summary's grid columns; the notes' summary has the notes' columns, its one amount
// where the documents' basic amount stands.
constexpr report::ReportColumns SummaryColumns({
    { u"Date", 1250 },
    { u"Document No", 1200 },
    { u"Party Name", 4600 },
    { u"Basic Amt", 1200, report::Right },
    { u"Pro Term", 1200, report::Right },
    { u"Bill Term", 1200, report::Right },
    { u"Net Amt", 1200, report::Right },
});
// Looked up by title at compile time, so the writing code follows the table above when a column is
// moved.
constexpr int ColDate = SummaryColumns[u"Date"];
constexpr int ColNumber = SummaryColumns[u"Document No"];
constexpr int ColParty = SummaryColumns[u"Party Name"];
constexpr int ColBasic = SummaryColumns[u"Basic Amt"];
constexpr int ColLineTerms = SummaryColumns[u"Pro Term"];
constexpr int ColBillTerms = SummaryColumns[u"Bill Term"];
constexpr int ColNet = SummaryColumns[u"Net Amt"];
// Notes are laid out with NoteRegisterColumns but written with the indexes above, so the four
// shared columns must stand at the same positions in both tables.
static_assert(NoteRegisterColumns[u"Date"] == ColDate && NoteRegisterColumns[u"Document No"] == ColNumber
              && NoteRegisterColumns[u"Party Name"] == ColParty && NoteRegisterColumns[u"Amount"] == ColBasic);
// The amounts are written side by side from the basic amount on.
static_assert(ColLineTerms == ColBasic + 1 && ColBillTerms == ColBasic + 2);

// The statement's columns, in order; the amounts follow (three for documents, one for notes).
enum Field { VNo, VDate, VMiti, PartyName, GlDesc, GroupDesc, FirstAmount };

// One document as the summary writes it.
struct Document
{
    QString number;
    QDate date;
    QString miti;
    QString partyName;
    QString party;
    QString group;
    QList<ShownAmount> amounts; // basic, line terms, bill terms; or a note's amount
};

// The one-row-per-document summary of the document and note registers: three amounts and
// their net for documents, one amount for notes.
class Summary
{
public:
    // A flat sort lists documents without party headings; Agent and Area add a group level above
    // the party. `params` is kept by reference and must outlive the summary.
    Summary(const RegisterParams &params, ReportWriter &out, bool notes)
        : m_p(params)
        , m_rows(out, params.amountFormat)
        , m_sort(params.sortOn)
        , m_flat(m_sort == u"Date"_s || m_sort == u"Invoice No"_s)
        , m_grouped(m_sort == u"Agent"_s || m_sort == u"Area"_s)
        , m_notes(notes)
        , m_amountCount(notes ? 1 : 3)
    { }

    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = registerSummaryTitle(m_p);
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.titles().subHeader = isLocalCurrency(m_p.currency) ? QString() : u"In "_s + m_p.currency;
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        if (m_notes)
            NoteRegisterColumns.layOut(out, m_p.screenTwips);
        else
            SummaryColumns.layOut(out, m_p.screenTwips);
    }

    Document read(const db::Rows::Row &row) const
    {
        Document d;
        d.number = row.text(VNo);
        d.date = row.date(VDate);
        d.miti = row.text(VMiti);
        d.partyName = row.text(PartyName);
        d.party = row.text(GlDesc);
        d.group = row.text(GroupDesc);
        // Amounts are found by their offset from FirstAmount, so that enumerator stays last and
        // the statements put their amounts at the end of the select list.
        for (int i = 0; i < m_amountCount; ++i)
            d.amounts.append(shown(row.amount(FirstAmount + i), m_p.amountFormat));
        return d;
    }

    // Each document is written once the next is known: its subtotals depend on it.
    void take(Document &&document)
    {
        // The document passed in is not necessarily the one written: write() gets the held one,
        // with the newcomer as its `next`.
        m_records.take(std::move(document),
                       [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // Writes the document still held, with no successor, which closes its open subtotals. A
        // false result leaves the report without a grand total row.
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        total(m_flat ? u"Total  "_s : u"Grand Total  "_s, m_totals.grand());
    }

private:
    // The basic amount and the line and bill terms, by group (level 0) and by party (or
    // day) within it.
    using Totals = report::GroupTotals<3>;
    // From the outer level to the inner; TotalLevels is the count with which m_totals is built.
    enum TotalLevel { GroupLevel, PartyLevel, TotalLevels };

    // Documents pass four figures, which fill the cells from the basic amount to the net. Sums of
    // 1000, -50 and 130 give a net of 1080.
    void total(const QString &label, const Totals::Amounts &sums)
    {
        if (m_notes)
            m_rows.totalRow({ ColParty }, label, ColBasic, { sums[0] });
        else
            m_rows.totalRow({ ColParty }, label, ColBasic,
                            { sums[0], sums[1], sums[2], sums[0] + sums[1] + sums[2] });
    }

    // Headings come first, then the document's row, then the totals it closes. The remembered day,
    // party and group still belong to the previous document until the row is filled.
    void write(const Document &d, const Document *next)
    {
        ReportWriter &out = m_rows.out();
        qsizetype row = 0;
        if (m_flat) {
            row = m_rows.newRow();
        } else {
            // m_seen is tested too, because a first document with an empty group would equal the
            // still empty m_group and get no heading.
            if (m_grouped && (!m_seen || d.group != m_group))
                m_rows.groupHeading(ColNumber, ColParty, m_sort, d.group, true);
            // A party's name stands in bold on its first row; its further documents leave the cell
            // blank.
            if (!m_seen || d.party != m_party) {
                row = m_rows.newRow(m_sort == u"Party"_s);
                out.setText(row, ColParty, d.party);
                out.formatRow(row, true, false, false, u"LEFT"_s, ColParty, ColParty);
            } else {
                row = m_rows.newRow(false);
            }
        }
        // In the Date sort a day's date is written on its first document alone; the other sorts
        // repeat it on each row.
        const bool newDay = !m_seen || d.date != m_day;
        if (m_sort != u"Date"_s || newDay)
            out.setText(row, ColDate, dateCell(m_p, d.date, d.miti));
        out.setText(row, ColNumber, d.number);
        if (m_flat)
            out.setText(row, ColParty,
                        d.partyName.isEmpty() || m_notes ? d.party : d.party + u"  ["_s + d.partyName + u']');
        // Starts at zero, so the two places a note does not fill add nothing to the totals.
        Totals::Amounts values {};
        Amount net;
        for (int i = 0; i < m_amountCount; ++i) {
            out.setText(row, ColBasic + i, d.amounts.at(i).text);
            values[size_t(i)] = d.amounts.at(i).value;
            net += values[size_t(i)];
        }
        if (!m_notes)
            out.setText(row, ColNet, shown(net, m_p.amountFormat).text);
        // Added before the break tests below, so that a subtotal closed by this document includes
        // it.
        m_totals.add(values);
        m_seen = true;
        m_day = d.date;
        m_party = d.party;
        m_group = d.group;

        // The inner level closes on a change of day in the Date sort and on a change of party in
        // the others, or after the last document. Invoice No has no subtotal.
        if (m_sort != u"Invoice No"_s
            && (!next || (m_sort == u"Date"_s ? next->date != d.date : next->party != d.party)))
            total(u"Party Total  "_s, m_totals.take(PartyLevel));
        // Comes after the inner total, so that a party's total stands above the total of its
        // group.
        if (m_grouped && (!next || next->group != d.group))
            total(m_sort + u" Total  "_s, m_totals.take(GroupLevel));
    }

    const RegisterParams &m_p;
    FrameRows m_rows;
    // m_flat and m_grouped are initialised from this member, so it must stay declared before them.
    const QString m_sort;
    const bool m_flat;
    const bool m_grouped;
    const bool m_notes;
    const int m_amountCount;
    report::Lookahead<Document> m_records;
    bool m_seen = false;
    QDate m_day;
    QString m_party;
    QString m_group;
    Totals m_totals { TotalLevels };
};

QString sortSuffix(const RegisterParams &p)
{
    // Agent sorting can go by the document's own agent, and the title tells the two apart.
    if (p.sortOn == u"Agent"_s && p.docAgent)
        return u"(Doc Agent Wise)"_s;
    return u'(' + p.sortOn + u" Wise)"_s;
}

} // namespace documentregister

bool isProductSort(const QString &sortOn)
{
    return sortOn == u"Product"_s || sortOn == u"Product Group"_s || sortOn == u"Product Sub Group"_s;
}

QString registerSummaryTitle(const RegisterParams &params)
{
    using namespace documentregister;
    return params.openFor + u" Register Summary "_s + sortSuffix(params);
}

QString registerDetailTitle(const RegisterParams &params)
{
    using namespace documentregister;
    return params.openFor + u" Register Details "_s + sortSuffix(params);
}

report::SqlFilter registerSummaryStatement(const RegisterParams &params, const RegisterTables &tables,
                                           const QString &currencyCode)
{
    const RegisterSql sql(params, tables, currencyCode);
    const QString amount = currencyCode.isEmpty() ? u"LocalAmt"_s : u"CurrAmt"_s;
    // The signed sum of the document's line ('P') or bill ('B') terms; the bill terms
    // spread over the lines ('PB') are left out, so each bill term counts once.
    const auto terms = [&](const QString &type) {
        // A plus term of 130 and a minus term of 50 come to 80. Lines and terms are summed in
        // separate subqueries per document, since joining them in one query would repeat each line
        // for each term.
        return u"(SELECT SUM(CASE WHEN Det.%1 = '+' THEN Det.%2 ELSE -Det.%2 END) FROM %3 Det, %4 Mast "
               u"WHERE Det.VNo = PU.VNo AND Det.%5 = Mast.%5 AND Mast.%6 = '%7' AND Det.TrmType IS NULL)"_s
                   .arg(tables.termSign, amount, tables.term, tables.billingTerm, tables.termCode,
                        tables.termType, type);
    };
    report::SqlFilter s;
    // The select list is read by position and must keep the order of the Field enum.
    s.sql = u"SELECT PU.VNo, PU.VDate, PU.VMiti, PU.PartyName, GeneralLedger.GlDesc, "_s + sql.groupColumn()
        + u" AS GroupDesc, (SELECT SUM(Det.%1) FROM %2 Det WHERE Det.VNo = PU.VNo), "_s.arg(amount,
                                                                                            tables.detail)
        + terms(u"P"_s) + u", "_s + terms(u"B"_s) + u" FROM "_s + tables.master + u" PU"_s + sql.partyJoins();
    s += sql.documentFilter(true);
    // Must be last, after the filter's conditions. Summary relies on this order to keep a party's,
    // day's or group's documents together.
    s.sql += sql.orderBy();
    return s;
}

report::SqlFilter noteSummaryStatement(const RegisterParams &params, const RegisterTables &tables,
                                       const QString &currencyCode)
{
    const RegisterSql sql(params, tables, currencyCode);
    report::SqlFilter s;
    // The empty string holds the place of PartyName, so that notes are read through the same Field
    // positions as documents.
    s.sql = u"SELECT PU.VNo, PU.VDate, PU.VMiti, '', GeneralLedger.GlDesc, "_s + sql.groupColumn()
        + u", (SELECT SUM(Det.%1) FROM %2 Det WHERE Det.VNo = PU.VNo) FROM "_s.arg(
            currencyCode.isEmpty() ? u"LocalAmt"_s : u"CurrAmt"_s, tables.detail)
        + tables.master + u" PU"_s + sql.partyJoins();
    s += sql.documentFilter(false);
    s.sql += sql.orderBy();
    return s;
}

void buildRegisterSummary(const RegisterParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace documentregister;
    const RegisterVariant *variant = registerVariant(params.openFor);
    if (!variant)
        return;
    const bool notes = variant->group == RegisterGroup::Notes;
    Summary summary(params, out, notes);
    // Done before the query, so that titles and the no-rows message are set even when no document
    // is found.
    summary.layOut();
    const QString currencyCode = currencyCodeOf(company, params.currency);
    const report::SqlFilter statement = notes
        ? noteSummaryStatement(params, variant->tables, currencyCode)
        : registerSummaryStatement(params, variant->tables, currencyCode);
    // Rows arrive in batches of up to 256, with a cancel check before each batch. A Document owns
    // its values, so the one held back can outlast the batch it was read from.
    company.stream(statement.sql, statement.params, 256, [&summary, &out](const db::Rows &batch) {
        out.throwIfCancelled();
        for (const db::Rows::Row row : batch)
            summary.take(summary.read(row));
    });
    // Without this call the last document and the grand total would be missing.
    summary.end();
}

// The closures capture `params` by value, because they run after this call has returned and the
// builders take it by reference.
std::optional<report::ReportBuilder> registerBuilder(const RegisterParams &params)
{
    const RegisterVariant *variant = registerVariant(params.openFor);
    if (!variant)
        return std::nullopt;
    if (variant->group == RegisterGroup::Outstanding) {
        if (isProductSort(params.sortOn))
            return [params](db::Connection &company, ReportWriter &out) {
                buildOutstandingProductRegister(params, company, out);
            };
        return [params](db::Connection &company, ReportWriter &out) {
            buildOutstandingRegister(params, company, out);
        };
    }
    if (variant->group == RegisterGroup::Notes) {
        if (params.summary)
            return [params](db::Connection &company, ReportWriter &out) {
                buildRegisterSummary(params, company, out);
            };
        return [params](db::Connection &company, ReportWriter &out) {
            buildNoteRegisterDetail(params, company, out);
        };
    }
    if (variant->group == RegisterGroup::ReceiptsPayments)
        return [params](db::Connection &company, ReportWriter &out) {
            buildReceiptPaymentRegister(params, company, out);
        };
    // Tested before `summary`, so a product sort gets the product-wise builder even when a summary
    // is asked for.
    if (isProductSort(params.sortOn))
        return [params](db::Connection &company, ReportWriter &out) {
            buildProductWiseRegister(params, company, out);
        };
    if (params.summary)
        return [params](db::Connection &company, ReportWriter &out) {
            buildRegisterSummary(params, company, out);
        };
    return
        [params](db::Connection &company, ReportWriter &out) { buildRegisterDetail(params, company, out); };
}

} // namespace vantrel::reports
