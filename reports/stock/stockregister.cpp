/*
 * Holds what the stock register layouts share, namely the document kinds, their sort items and the
 * filter, and chooses the layout to build. It also builds the summary, which sums quantities per
 * product. There a single grouped statement is streamed row by row into a lookahead, which hands
 * each record on together with the one after it. That is how a row knows that its group ends and a
 * total is due. The last record is written when the stream has ended, followed by the grand total.
 */
#include "reports/stock/stockregister.h"

#include "core/catalogue/kinds.h"
#include "platform/db/connection.h"
#include "reports/stock/stockrows.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

// The list is built on the first call and kept for the rest of the run. Pointers returned by
// stockRegisterKind lead into it, so it must stay unchanged.
const QList<StockRegisterKind> &stockRegisterKinds()
{
    using enum StockRegisterShape;
    // The tables are the kind's row of the catalogue; the menu names each register as the
    // documents list names its kind, but for the return of finished goods.
    const auto of = [](QStringView source, StockRegisterShape shape, const QString &openFor = {}) {
        // The code must be one the catalogue has, since the result is dereferenced at once.
        const DocumentKind &kind = *findDocumentKind(source);
        return StockRegisterKind { openFor.isEmpty() ? kind.listName() : openFor, shape, QString(kind.table),
                                   QString(kind.lines) };
    };
    // The menu texts must differ from each other, because a kind is found by its text and the
    // first match wins.
    static const QList<StockRegisterKind> kinds {
        of(u"MI", MaterialIssue),
        of(u"MR", CostCentre),
        of(u"FI", CostCentre),
        of(u"FR", CostCentre, u"Finished Goods Receive Return"_s),
        of(u"SA", Adjustment),
        of(u"GT", Transfer),
    };
    return kinds;
}

// The text must match exactly, including case. The pointer belongs to the static list and must not
// be deleted.
const StockRegisterKind *stockRegisterKind(const QString &openFor)
{
    for (const StockRegisterKind &kind : stockRegisterKinds())
        if (kind.openFor == openFor)
            return &kind;
    return nullptr;
}

QStringList stockRegisterSortItems(const StockRegisterKind &kind)
{
    // These texts are also the values that sortOn is compared with, so a changed wording has to be
    // changed in those comparisons too.
    QStringList items { u"Date"_s, u"Invoice No"_s };
    // Kinds with a cost centre offer six sorts, the others five.
    if (kind.hasCostCentre())
        items.append(u"Cost Center"_s);
    items += { u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s };
    return items;
}

report::SqlFilter stockRegisterCondition(const StockRegisterParams &params, const FilterColumns &columns)
{
    // Each part begins with " AND", so the statement must already have a WHERE. It must also call
    // the document table PU and, for the cost centre sort, join the cost centres as MSCC.
    report::SqlFilter condition;
    // The sorts by date and by invoice number add no picks and are limited by the period alone.
    if (params.sortOn == u"Cost Center"_s)
        condition += report::inListFilter(u"MSCC.CCDesc"_s, params.costCentres, NoCostCenter);
    else if (isProductSort(params.sortOn))
        condition += productFilterClause(params, columns);
    // Both dates belong to the period. They are bound in the order of the question marks.
    condition += { u" AND PU.VDate BETWEEN ? AND ?"_s, { params.dateFrom, params.dateTo } };
    return condition;
}

using report::ReportWriter;

namespace stockregister {

constexpr report::ReportColumns RegisterSummaryColumns({
    { u"Product Short Name", 2700 },
    { u"Product", 5525 },
    { u"Alt Qty", 1650, report::Right },
    { u"Qty", 1650, report::Right },
});
constexpr int ColShortName = RegisterSummaryColumns[u"Product Short Name"];
constexpr int ColProduct = RegisterSummaryColumns[u"Product"];
constexpr int ColAltQty = RegisterSummaryColumns[u"Alt Qty"];
constexpr int ColQty = RegisterSummaryColumns[u"Qty"];
// Positions in the select list of Summary::statement, whose order must stay the same as here.
enum Field { PDesc, PShortName, GrpDesc, SGrpDesc, AltQty, Qty };

// The register summary: one grouped statement, the group and grand totals added here from
// the unrounded quantities.
class Summary
{
public:
    // The sort "Product" gives no break level and no group sum, "Product Group" one of each, and
    // "Product Sub Group" two break levels but still one sum, as just the innermost group is
    // totalled. The two flags must stay declared before the members sized from them.
    Summary(const StockRegisterParams &params, ReportWriter &out)
        : m_p(params)
        , m_rows(out, params.quantityFormat)
        , m_groups(params.sortOn != u"Product"_s)
        , m_subGroups(params.sortOn == u"Product Sub Group"_s)
        , m_breaks(int(m_groups) + int(m_subGroups))
        , m_totals(m_groups ? 1 : 0)
    { }

    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = stockRegisterTitle(m_p, u" Register Summary"_s);
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        RegisterSummaryColumns.layOut(out, m_p.screenTwips);
    }

    report::SqlFilter statement(const StockRegisterKind &kind) const
    {
        report::SqlFilter s;
        // An unused group or sub group is selected as an empty text, which keeps the later columns
        // at the positions the Field enum gives them.
        s.sql = u"SELECT Product.PDesc, Product.PShortName, "_s
            + (m_groups ? u"COALESCE(Grp.GrpDesc, 'No Group')"_s : u"''"_s) + u", "_s
            + (m_subGroups ? u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s : u"''"_s) + u", "_s
            + u"SUM(Det.AltQty), SUM(Det.Qty) FROM "_s + kind.master + u" PU INNER JOIN "_s + kind.detail
            + u" Det ON PU.VNo = Det.VNo LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"_s;
        if (m_groups)
            s.sql += u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"_s;
        if (m_subGroups)
            s.sql += u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"_s;
        // Gives the shared condition a WHERE to add its " AND" parts to.
        s.sql += u" WHERE PU.VNo IS NOT NULL"_s;
        s += stockRegisterCondition(m_p, productColumns());
        // The order uses the same replacement texts as the select list, so products without a
        // group stand together under "No Group" and get one heading.
        if (m_subGroups)
            s.sql += u" GROUP BY Grp.GrpDesc, SGrp.SGrpDesc, Product.PDesc, Product.PShortName"
                     u" ORDER BY COALESCE(Grp.GrpDesc, 'No Group'), COALESCE(SGrp.SGrpDesc, 'No Sub Group'),"
                     u" Product.PDesc, Product.PShortName"_s;
        else if (m_groups)
            s.sql += u" GROUP BY Grp.GrpDesc, Product.PDesc, Product.PShortName"
                     u" ORDER BY COALESCE(Grp.GrpDesc, 'No Group'), Product.PDesc, Product.PShortName"_s;
        else
            s.sql
                += u" GROUP BY Product.PDesc, Product.PShortName ORDER BY Product.PDesc, Product.PShortName"_s;
        return s;
    }

    void take(const db::Rows::Row &row)
    {
        StockLine line;
        line.product = row.text(PDesc);
        line.shortName = row.text(PShortName);
        line.group = row.text(GrpDesc);
        line.subGroup = row.text(SGrpDesc);
        // Carries both the text for the cell and the value for the sums, which write uses
        // separately.
        line.altQty = shownQuantity(row.value(AltQty), m_p.quantityFormat);
        line.qty = shownQuantity(row.value(Qty), m_p.quantityFormat);
        // The record is handed to write along with its successor, so the row just read may still
        // be waiting when this returns.
        m_records.take(std::move(line),
                       [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // Writes the record still held, with no successor, which closes the last group. The grand
        // total follows if there was a record at all.
        if (m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    // The quantities (alternate and main) by the innermost group (level 0) and for the report.
    using Totals = report::GroupTotals<2>;

    void heading(const QString &label, const QString &description)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow();
        out.setText(row, ColShortName, label);
        out.setText(row, ColProduct, description);
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    void total(const QString &label, const Totals::Amounts &sums)
    {
        m_rows.totalRow({ ColProduct }, label, ColAltQty, { sums[0], sums[1] });
    }

    void write(const StockLine &l, const StockLine *next)
    {
        // A sub group of another group is another sub group, whatever its name.
        const std::vector<QString> keys = productSortKeys(m_p, l);
        const int levels = int(keys.size());
        // Writes headings from the first changed level inwards. After group A with sub group X,
        // the keys A and Y open just the sub group, while B and X open both.
        for (int level = m_breaks.opens(keys); level < levels; ++level)
            heading(level == 0 ? u"Group ->> "_s : u"Sub Group ->> "_s, keys[std::size_t(level)]);

        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow();
        out.setText(row, ColShortName, l.shortName);
        out.setText(row, ColProduct, l.product);
        out.setText(row, ColAltQty, l.altQty.text);
        out.setText(row, ColQty, l.qty.text);
        // Added before the check below, so that the last product of a group is part of the group's
        // total.
        m_totals.add({ l.altQty.value, l.qty.value });

        // The innermost group closes with its total: the sub group's, else the group's.
        if (levels > 0
            && (!next || report::GroupBreaks::firstDifference(keys, productSortKeys(m_p, *next)) < levels))
            total(m_subGroups ? u"Sub Group Total  "_s : u"Group Total Total  "_s, m_totals.take(0));
    }

    const StockRegisterParams &m_p;
    FrameRows m_rows;
    const bool m_groups;
    const bool m_subGroups;
    Lookahead<StockLine> m_records;
    report::GroupBreaks m_breaks;
    Totals m_totals;
};

} // namespace stockregister

void buildStockRegisterSummary(const StockRegisterParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace stockregister;
    const StockRegisterKind *kind = stockRegisterKind(params.openFor);
    if (!kind)
        return;
    Summary summary(params, out);
    summary.layOut();
    streamRows(company, summary.statement(*kind), out,
               [&summary](const db::Rows::Row &row) { summary.take(row); });
    // Has to follow the streaming, as the last record is written here.
    summary.end();
}

std::optional<report::ReportBuilder> stockRegisterBuilder(const StockRegisterParams &params)
{
    const StockRegisterKind *kind = stockRegisterKind(params.openFor);
    if (!kind)
        return std::nullopt;
    // The detail layout serves the sorts by date, number and cost centre, where the summary option
    // has no effect. A product sort gives the summary if it is asked for and the kind has one,
    // else the lines product by product.
    void (*build)(const StockRegisterParams &, db::Connection &, ReportWriter &) = buildStockRegisterDetail;
    if (isProductSort(params.sortOn))
        build = params.summary && kind->hasSummary() ? buildStockRegisterSummary
                                                     : buildProductWiseStockRegister;
    // Captures the parameters by value, so the builder can run after the caller's own copy is
    // gone.
    return [params, build](db::Connection &company, ReportWriter &out) { build(params, company, out); };
}

} // namespace vantrel::reports
