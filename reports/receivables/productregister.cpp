/*
 * Lists document lines under product headings, and under product groups and sub groups when the
 * sort asks for them, with quantities, amounts and totals. One function composes the SQL, whose
 * ordering brings the lines of a heading together; ProductRegister turns the streamed rows into
 * lines and holds each back until its successor is known, because that decides which totals follow
 * it. The select list and the reader must agree on column positions and on when batch columns are
 * present. Laying out comes first, then the rows, then the closing call that writes the line still
 * held back.
 */
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/receivables/documentregister.h"
#include "reportwindow/lookahead.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace productregister {

constexpr report::ReportColumns ProductColumns({
    { u"Date", 1125 },
    { u"Document No", 1400 },
    { u"Product", 2900 },
    { u"Alt Qty", 1000, report::Right },
    { u"Qty", 1000, report::Right },
    { u"Basic Amt", 1000, report::Right },
    { u"Pro Term", 1000, report::Right },
    { u"Bill Term", 1000, report::Right },
    { u"Net Amt", 1000, report::Right },
});
// The indexes are looked up by column title, so a reordered table moves them along; a changed
// title must be changed here too.
constexpr int ColDate = ProductColumns[u"Date"];
constexpr int ColNumber = ProductColumns[u"Document No"];
constexpr int ColProduct = ProductColumns[u"Product"];
constexpr int ColAltQty = ProductColumns[u"Alt Qty"];
constexpr int ColQty = ProductColumns[u"Qty"];
constexpr int ColBasic = ProductColumns[u"Basic Amt"];
constexpr int ColLineTerms = ProductColumns[u"Pro Term"];
constexpr int ColBillTerms = ProductColumns[u"Bill Term"];
constexpr int ColNet = ProductColumns[u"Net Amt"];
// The quantities and the three amounts are written side by side.
static_assert(ColQty == ColAltQty + 1 && ColLineTerms == ColBasic + 1 && ColBillTerms == ColBasic + 2);

// The quantities and the basic amount, line terms and bill terms, unrounded, by product,
// group and sub group; the quantities are totalled for a product alone.
using Totals = report::GroupTotals<5>;
// SumBasic (2) heads three slots: line terms are at SumBasic + 1 and bill terms at SumBasic + 2,
// in the order of the report columns and of the statement.
enum SumOf { SumAltQty, SumQty, SumBasic };
enum TotalLevel { ProductLevel, GroupLevel, SubGroupLevel };

// The statement's columns; the batch columns follow by name when asked for.
enum Field {
    // Read by position, so the order must match the select list of productRegisterStatement.
    // read() also reaches the two term amounts as BasicAmt + 1 and BasicAmt + 2.
    VNo,
    VDate,
    VMiti,
    GlDesc,
    PDesc,
    GrpDesc,
    SGrpDesc,
    AltQty,
    Qty,
    BasicAmt,
    ProTrmAmt,
    BillTrmAmt
};

// Holds its own values rather than the database row, since a line waits for its successor, which
// may arrive in a later batch.
struct Line
{
    QString number;
    QDate date;
    QString miti;
    QString party;
    QString product;
    QString group;
    QString subGroup;
    ShownAmount altQty;
    ShownAmount qty;
    std::array<ShownAmount, 3> amounts;
    QString batch;
};

class ProductRegister
{
public:
    ProductRegister(const RegisterParams &params, const RegisterTables &tables, ReportWriter &out)
        : m_p(params)
        , m_batches(params.batch && tables.batches)
        , m_rows(out, params.amountFormat)
        , m_sort(params.sortOn)
    { }

    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = m_p.openFor + u" Register Summary ("_s + m_sort + u" Wise)"_s;
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        ProductColumns.layOut(out, m_p.screenTwips);
    }

    Line read(const db::Rows::Row &row) const
    {
        Line l;
        l.number = row.text(VNo);
        l.date = row.date(VDate);
        l.miti = row.text(VMiti);
        l.party = row.text(GlDesc);
        l.product = row.text(PDesc);
        l.group = row.text(GrpDesc);
        l.subGroup = row.text(SGrpDesc);
        // Quantities in the quantity format, added unrounded.
        const auto quantity = [this](const QVariant &value) {
            // The raw figure goes into an Amount so that quantities and money fit the same Totals.
            // total() later formats that sum with the quantity format, which relies on both types
            // having the same scale.
            const Quantity q = Quantity::fromVariant(value);
            return ShownAmount { q.format(m_p.quantityFormat), Amount::fromRaw(q.raw()) };
        };
        l.altQty = quantity(row.value(AltQty));
        l.qty = quantity(row.value(Qty));
        for (int i = 0; i < 3; ++i)
            l.amounts[size_t(i)] = shown(row.amount(BasicAmt + i), m_p.amountFormat);
        // The batch columns are in the statement under the same condition as m_batches, so they
        // are read only when they were selected.
        if (m_batches)
            l.batch = pick::GetBatchInfoText(row);
        return l;
    }

    void take(Line &&line)
    {
        m_records.take(std::move(line),
                       [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // Writes the last held line with a null successor, which closes its open totals before the
        // grand total. A false result means there is no grand total to write.
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        total(u"Grand Total  "_s, m_totals.grand(), false);
    }

private:
    // A total row: quantities only for a product, "N/A" elsewhere.
    void total(const QString &label, const Totals::Amounts &sums, bool quantities)
    {
        ReportWriter &out = m_rows.out();
        const Amount basic = sums[SumBasic];
        const Amount lineTerms = sums[SumBasic + 1];
        const Amount billTerms = sums[SumBasic + 2];
        // The net total is the sum of the three totals, not a sum kept of its own: 1000 basic, 80
        // line terms and -20 bill terms give 1060.
        const qsizetype row = m_rows.totalRow(
            { ColProduct }, label, ColBasic,
            { basic, lineTerms, billTerms, basic + lineTerms + billTerms });
        for (int i = 0; i < 2; ++i)
            out.setText(row, ColAltQty + i,
                        quantities ? sums[size_t(SumAltQty + i)].format(m_p.quantityFormat) : u"N/A"_s);
    }

    // Writes the headings the line opens, then the line, then the totals it closes. Headings
    // compare it with the previous line's names kept in the members, totals compare it with
    // `next`, so both depend on the statement's ordering.
    void write(const Line &l, const Line *next)
    {
        ReportWriter &out = m_rows.out();
        const bool groups = m_sort != u"Product"_s;
        const bool subGroups = m_sort == u"Product Sub Group"_s;
        // m_seen forces the headings on the first line, whose name could be empty and so equal to
        // the initial empty member.
        if (groups && (!m_seen || l.group != m_group))
            m_rows.groupHeading(ColNumber, ColProduct, u"Group"_s, l.group, true);
        // The group is compared as well because two groups can have sub groups of the same name,
        // such as "No Sub Group" in both.
        if (subGroups && (!m_seen || l.subGroup != m_subGroup || l.group != m_group))
            m_rows.groupHeading(ColNumber, ColProduct, u"Sub Group"_s, l.subGroup, false);
        if (!m_seen || l.product != m_product) {
            const qsizetype heading = m_rows.newRow(!groups);
            out.setText(heading, ColProduct, l.product);
            out.formatRow(heading, true, false, false, u"LEFT"_s);
        }
        m_seen = true;
        m_group = l.group;
        m_subGroup = l.subGroup;
        m_product = l.product;

        const qsizetype row = m_rows.newRow(false);
        out.setText(row, ColDate, dateCell(m_p, l.date, l.miti));
        out.setText(row, ColNumber, l.number);
        // The product stands in the heading above, so its column shows the party on the document
        // rows.
        out.setText(row, ColProduct, l.party);
        out.setText(row, ColAltQty, l.altQty.text);
        out.setText(row, ColQty, l.qty.text);
        Totals::Amounts values { l.altQty.value, l.qty.value };
        Amount net;
        for (int i = 0; i < 3; ++i) {
            out.setText(row, ColBasic + i, l.amounts[size_t(i)].text);
            values[size_t(SumBasic + i)] = l.amounts[size_t(i)].value;
            net += l.amounts[size_t(i)].value;
        }
        out.setText(row, ColNet, shown(net, m_p.amountFormat).text);
        // Added before the totals below are taken, so a line counts in the totals it closes.
        m_totals.add(values);
        if (!l.batch.isEmpty())
            out.setText(m_rows.newRow(false), ColProduct, l.batch);

        if (!next || next->product != l.product)
            total(u"Product Total  "_s, m_totals.take(ProductLevel), true);
        if (m_sort == u"Product Group"_s && (!next || next->group != l.group))
            total(u"Group Total Total  "_s, m_totals.take(GroupLevel), false);
        // A change of group also ends the sub group, even when the next one has the same name.
        // This sort writes no group totals.
        if (subGroups && (!next || next->subGroup != l.subGroup || next->group != l.group))
            total(u"Sub Group Total  "_s, m_totals.take(SubGroupLevel), false);
    }

    // Kept by reference, so the parameters must outlive the register.
    const RegisterParams &m_p;
    const bool m_batches;
    FrameRows m_rows;
    const QString m_sort;
    report::Lookahead<Line> m_records;
    bool m_seen = false;
    QString m_group;
    QString m_subGroup;
    QString m_product;
    // Three levels, one for each value of TotalLevel.
    Totals m_totals { 3 };
};

} // namespace productregister

// Composes the select for one kind of document. An empty currency code reads the local amounts of
// all documents; otherwise the amounts are those in the document's currency. Text and bound values
// are appended together, so the values stay in the order of their question marks.
report::SqlFilter productRegisterStatement(const RegisterParams &params, const RegisterTables &tables,
                                           const QString &currencyCode)
{
    const QString amount = currencyCode.isEmpty() ? u"LocalAmt"_s : u"CurrAmt"_s;
    const bool groups = params.sortOn != u"Product"_s;
    const bool subGroups = params.sortOn == u"Product Sub Group"_s;
    // The line's own terms ('P'), and its share of the bill terms ('B' spread as 'PB').
    const auto terms = [&](const QString &type, const QString &spread) {
        // A correlated sum over the terms of one document line: '+' terms add and others subtract,
        // so a '+' term of 130 and a '-' term of 50 give 80. All eight markers are filled in one
        // call, so a percent sign inside an inserted text is not taken for a marker.
        return u"(SELECT SUM(CASE WHEN Trm.%1 = '+' THEN Trm.%2 ELSE -Trm.%2 END) FROM %3 Trm, %4 Mast "
               u"WHERE Trm.VNo = Det.VNo AND Trm.SNo = Det.SNo AND Trm.%5 = Mast.%5 AND Mast.%6 = '%7' AND %8)"_s
                   .arg(tables.termSign, amount, tables.term, tables.billingTerm, tables.termCode,
                        tables.termType, type, spread);
    };
    report::SqlFilter s;
    // Group names not asked for are selected as empty strings, which keeps the later columns at
    // the positions Field expects.
    s.sql = u"SELECT PU.VNo, PU.VDate, PU.VMiti, Gl.GlDesc, Product.PDesc, "_s
        + (groups ? u"COALESCE(Grp.GrpDesc, 'No Group')"_s : u"''"_s) + u", "_s
        + (subGroups ? u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s : u"''"_s)
        + u", Det.AltQty, Det.Qty, Det.%1, "_s.arg(amount) + terms(u"P"_s, u"Trm.TrmType IS NULL"_s) + u", "_s
        + terms(u"B"_s, u"Trm.TrmType = 'PB'"_s);
    if (params.batch && tables.batches)
        s.sql += u", Det.BatchNo AS BatchNo, Det.ExpDate AS ExpDate, Det.MfgDate AS MfgDate, "
                 u"Det.Fld1 AS Fld1, Det.Fld2 AS Fld2, Det.Fld3 AS Fld3, Det.Fld4 AS Fld4, Det.Fld5 AS Fld5, "
                 u"Product.Batch AS Batch, Product.PExpDate AS PExpDate, Product.PMfgDate AS PMfgDate, "
                 u"Product.PCol1 AS PCol1, Product.PCol2 AS PCol2, Product.PCol3 AS PCol3, "
                 u"Product.PCol4 AS PCol4, Product.PCol5 AS PCol5"_s;
    // Outer joins keep a document line whose product, group or ledger row is not found, so its
    // amounts still count.
    s.sql += u" FROM "_s + tables.master + u" PU INNER JOIN "_s + tables.detail
        + u" Det ON PU.VNo = Det.VNo LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"_s;
    if (groups)
        s.sql += u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"_s;
    if (subGroups)
        s.sql += u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"_s;
    // The first condition gives the filters a WHERE to continue, each beginning with AND.
    s.sql += u" LEFT OUTER JOIN GeneralLedger Gl ON PU.GLCode = Gl.GLCode WHERE PU.VNo IS NOT NULL"_s;
    // Keeps to documents in the one currency, since amounts of different currencies could not be
    // totalled together.
    if (!currencyCode.isEmpty())
        s += { u" AND PU.CurrCode = ?"_s, { currencyCode } };
    s += { u" AND PU.VDate BETWEEN ? AND ?"_s, { params.dateFrom, params.dateTo } };
    s += documentNumberFilter(u"PU.VNo"_s, params.numberFilter);
    FilterColumns columns;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"Grp.GrpDesc"_s;
    columns.productSubGroup = u"SGrp.SGrpDesc"_s;
    s += productFilterClause(params, columns);
    for (const report::SqlFilter &filter : params.classFilters)
        s += filter;
    // The same COALESCE as in the select list keeps the lines without a group together under "No
    // Group". Within a product the lines run by date, document and line number.
    if (params.sortOn == u"Product Group"_s)
        s.sql += u" ORDER BY COALESCE(Grp.GrpDesc, 'No Group'), Product.PDesc, PU.VDate, PU.VNo, Det.SNo"_s;
    else if (subGroups)
        s.sql += u" ORDER BY COALESCE(Grp.GrpDesc, 'No Group'), COALESCE(SGrp.SGrpDesc, 'No Sub Group'), "
                 u"Product.PDesc, PU.VDate, PU.VNo, Det.SNo"_s;
    else
        s.sql += u" ORDER BY Product.PDesc, PU.VDate, PU.VNo, Det.SNo"_s;
    return s;
}

void buildProductWiseRegister(const RegisterParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace productregister;
    // An unknown kind of document ends here, before titles or rows are written.
    const RegisterVariant *variant = registerVariant(params.openFor);
    if (!variant)
        return;
    ProductRegister productRegister(params, variant->tables, out);
    // Laid out before the query runs, so the titles and the no-rows message are set even when no
    // row comes.
    productRegister.layOut();
    const report::SqlFilter statement
        = productRegisterStatement(params, variant->tables, currencyCodeOf(company, params.currency));
    // Rows come in batches of up to 256, and cancelling is checked once per batch rather than per
    // row.
    company.stream(statement.sql, statement.params, 256, [&productRegister, &out](const db::Rows &batch) {
        out.throwIfCancelled();
        for (const db::Rows::Row row : batch)
            productRegister.take(productRegister.read(row));
    });
    // Needed after the stream: without it the last line, its totals and the grand total would not
    // be written.
    productRegister.end();
}

} // namespace vantrel::reports
