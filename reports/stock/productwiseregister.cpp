/*
 * Builds a stock register that lists a period's document lines under their products, optionally
 * inside groups and sub groups. buildProductWiseStockRegister lays the report out, streams the
 * rows of one SQL statement into ProductWise and then ends it. Each row becomes a StockLine that
 * is written once the line after it is known, because only the next line tells which totals are
 * due. Headings and totals come from comparing neighbouring lines, so the statement's ORDER BY
 * must keep to the same levels as the keys.
 */
#include "platform/db/connection.h"
#include "reports/stock/stockrows.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace productwiseregister {

// A line's place is its godown, or the document's cost centre (so headed); a transfer
// has two.
constexpr report::ReportColumns PlaceColumns({
    { u"Date", 1225 },
    { u"Document No", 1500 },
    { u"Product", 3500 },
    { u"Godown", 2200, report::Left, u"Place" },
    { u"Alt Qty", 1500, report::Right },
    { u"Qty", 1500, report::Right },
});
constexpr report::ReportColumns TransferColumns({
    { u"Date", 1225 },
    { u"Document No", 1500 },
    { u"Product", 3000 },
    { u"From Godown", 1350, report::Left, u"Place" },
    { u"To Godown", 1350 },
    { u"Alt Qty", 1500, report::Right },
    { u"Qty", 1500, report::Right },
});
// The columns both layouts have where they have them.
constexpr int ColDate = PlaceColumns[u"Date"];
constexpr int ColNumber = PlaceColumns[u"Document No"];
constexpr int ColProduct = PlaceColumns[u"Product"];
constexpr int ColPlace = PlaceColumns[u"Place"];
// write() places the cells of both layouts by these four constants, so a column moved in one
// layout alone must fail to compile rather than fill the wrong column.
static_assert(TransferColumns[u"Date"] == ColDate && TransferColumns[u"Document No"] == ColNumber
              && TransferColumns[u"Product"] == ColProduct && TransferColumns[u"Place"] == ColPlace);
// Only the Alt Qty column is kept in m_colAltQty; write() puts the quantity one column to its
// right, so the two must stay adjacent.
static_assert(PlaceColumns[u"Qty"] == PlaceColumns[u"Alt Qty"] + 1
              && TransferColumns[u"Qty"] == TransferColumns[u"Alt Qty"] + 1);
// These are positions in the select list of statement(), which selects '' for a group, sub group
// or second place it does not need, so that the later columns keep their positions.
enum Field { VNo, VDate, VMiti, PDesc, GrpDesc, SGrpDesc, Place, ToPlace, AltQty, Qty };

// Every line of the period under its product, with product, sub group, group and grand
// totals of the quantities, worked from the unrounded quantities.
class ProductWise
{
public:
    // Any sort other than "Product" has groups, so "Product Sub Group" sets both flags and gives
    // three levels. levelCount() reads the flags while m_breaks and m_totals are initialised, so
    // the flags must stay declared before them.
    ProductWise(const StockRegisterParams &params, const StockRegisterKind &kind, ReportWriter &out)
        : m_p(params)
        , m_kind(kind)
        , m_rows(out, params.quantityFormat)
        , m_groups(params.sortOn != u"Product"_s)
        , m_subGroups(params.sortOn == u"Product Sub Group"_s)
        , m_transfer(kind.shape == StockRegisterShape::Transfer)
        , m_colAltQty(m_transfer ? TransferColumns[u"Alt Qty"] : PlaceColumns[u"Alt Qty"])
        , m_breaks(levelCount())
        , m_totals(levelCount())
    { }

    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = stockRegisterTitle(m_p, u" Register Summary"_s);
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        if (m_transfer) {
            TransferColumns.layOut(out, m_p.screenTwips);
        } else {
            PlaceColumns.layOut(out, m_p.screenTwips);
            // A transfer never gets this heading, since the transfer layout is chosen first, just
            // as statement() tests for the transfer before the cost centre.
            if (m_kind.hasCostCentre())
                out.layout().setHeading(0, ColPlace, u"Cost Center"_s);
        }
    }

    report::SqlFilter statement() const
    {
        report::SqlFilter s;
        s.sql = u"SELECT PU.VNo, PU.VDate, PU.VMiti, Product.PDesc, "_s
            + (m_groups ? u"COALESCE(Grp.GrpDesc, 'No Group')"_s : u"''"_s) + u", "_s
            + (m_subGroups ? u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s : u"''"_s) + u", "_s;
        QString joins;
        if (m_transfer) {
            s.sql += u"COALESCE(FromGdn.GodownDesc, 'No Godown'), COALESCE(ToGdn.GodownDesc, 'No Godown')"_s;
            joins = u" LEFT OUTER JOIN Godown FromGdn ON Det.OutGodownCode = FromGdn.GodownCode"
                    u" LEFT OUTER JOIN Godown ToGdn ON Det.InGodownCode = ToGdn.GodownCode"_s;
        } else if (m_kind.hasCostCentre()) {
            // The document's cost centre.
            s.sql += u"COALESCE(CostCenter.CCDesc, 'No Cost Center'), ''"_s;
            joins = u" LEFT OUTER JOIN CostCenter ON PU.CCCode = CostCenter.CCCode"_s;
        } else {
            // The line's godown.
            s.sql += u"COALESCE(Godown.GodownDesc, 'No Godown'), ''"_s;
            joins = u" LEFT OUTER JOIN Godown ON Det.GodownCode = Godown.GodownCode"_s;
        }
        s.sql += u", Det.AltQty, Det.Qty FROM "_s + m_kind.master + u" PU INNER JOIN "_s + m_kind.detail
            + u" Det ON PU.VNo = Det.VNo LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"_s + joins;
        if (m_groups)
            s.sql += u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"_s;
        if (m_subGroups)
            s.sql += u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"_s;
        // The inner join has already dropped null numbers, so this test removes no row; it opens
        // the WHERE clause that the register's condition is appended to.
        s.sql += u" WHERE PU.VNo IS NOT NULL"_s;
        s += stockRegisterCondition(m_p, productColumns());
        s.sql += u" ORDER BY "_s;
        // The sort repeats the COALESCE of the select list, so lines without a group sort as 'No
        // Group' and stay together under one heading.
        if (m_groups)
            s.sql += u"COALESCE(Grp.GrpDesc, 'No Group'), "_s;
        if (m_subGroups)
            s.sql += u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), "_s;
        s.sql += u"Product.PDesc, PU.VDate, PU.VNo, Det.SNo"_s;
        return s;
    }

    void take(const db::Rows::Row &row)
    {
        StockLine line;
        line.number = row.text(VNo);
        line.date = row.date(VDate);
        line.miti = row.text(VMiti);
        line.product = row.text(PDesc);
        line.group = row.text(GrpDesc);
        line.subGroup = row.text(SGrpDesc);
        line.place = row.text(Place);
        line.toPlace = row.text(ToPlace);
        line.altQty = shownQuantity(row.value(AltQty), m_p.quantityFormat);
        line.qty = shownQuantity(row.value(Qty), m_p.quantityFormat);
        m_records.take(std::move(line),
                       [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // Ending the records writes the last line with no next one, which closes every open level.
        // That has to happen before the grand total is read, or the last line's quantities would
        // be missing from it.
        if (m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    // The quantities (alternate and main) by group, sub group and product, as the sort has
    // them (the product innermost), and for the report.
    using Totals = report::GroupTotals<2>;

    int levelCount() const { return int(m_groups) + int(m_subGroups) + 1; }

    // The line's groups as the sort has them, and its product.
    std::vector<QString> keysOf(const StockLine &l) const
    {
        std::vector<QString> keys = productSortKeys(m_p, l);
        keys.push_back(l.product);
        return keys;
    }

    void total(const QString &label, const Totals::Amounts &sums)
    {
        m_rows.totalRow({ ColProduct }, label, m_colAltQty, { sums[0], sums[1] });
    }

    // The heading a level's group opens with, and the total it closes with.
    void heading(int level, const QString &key)
    {
        // The product is tested for first because without groups its level is 0, which would
        // otherwise be taken for the group's.
        if (level == productLevel()) {
            const qsizetype row = m_rows.newRow(!m_groups);
            m_rows.out().setText(row, ColProduct, key);
            m_rows.out().formatRow(row, true, false, false, u"LEFT"_s);
        } else if (level == 0) {
            m_rows.groupHeading(ColNumber, ColProduct, u"Group"_s, key, true);
        } else {
            m_rows.groupHeading(ColNumber, ColProduct, u"Sub Group"_s, key, false);
        }
    }
    void close(int level)
    {
        const QString label = level == productLevel() ? u"Product Total  "_s
            : level == 0                              ? u"Group Total Total  "_s
                                                      : u"Sub Group Total  "_s;
        total(label, m_totals.take(level));
    }
    int productLevel() const { return levelCount() - 1; }

    // Opens the levels that changed, writes the line, adds it to the totals and then closes the
    // levels the next line leaves. With keys {A, X, Soap} followed by {A, Y, Soap} the first
    // difference is 1, so the product and sub group totals are written and group A stays open.
    void write(const StockLine &l, const StockLine *next)
    {
        // A sub group of another group is another sub group, whatever its name.
        const std::vector<QString> keys = keysOf(l);
        const int levels = int(keys.size());
        for (int level = m_breaks.opens(keys); level < levels; ++level)
            heading(level, keys[std::size_t(level)]);

        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow(false);
        out.setText(row, ColDate, dateCell(m_p, l.date, l.miti));
        out.setText(row, ColNumber, l.number);
        out.setText(row, ColPlace, l.place);
        if (m_transfer)
            out.setText(row, TransferColumns[u"To Godown"], l.toPlace);
        out.setText(row, m_colAltQty, l.altQty.text);
        out.setText(row, m_colAltQty + 1, l.qty.text);
        // The line is added before any level closes, so that a total includes the last line of its
        // group.
        m_totals.add({ l.altQty.value, l.qty.value });

        // The levels the next line leaves close, the innermost first.
        const int closed = next ? report::GroupBreaks::firstDifference(keys, keysOf(*next)) : 0;
        for (int level = levels - 1; level >= closed; --level)
            close(level);
    }

    // Both are held by reference, so the caller's parameters and kind must outlive the writer.
    const StockRegisterParams &m_p;
    const StockRegisterKind &m_kind;
    FrameRows m_rows;
    const bool m_groups;
    const bool m_subGroups;
    const bool m_transfer;
    const int m_colAltQty;
    Lookahead<StockLine> m_records;
    report::GroupBreaks m_breaks;
    Totals m_totals;
};

} // namespace productwiseregister

void buildProductWiseStockRegister(const StockRegisterParams &params, db::Connection &company,
                                   ReportWriter &out)
{
    using namespace productwiseregister;
    const StockRegisterKind *kind = stockRegisterKind(params.openFor);
    // An openFor without a register kind ends here, before layOut(), so the report gets neither
    // titles nor columns.
    if (!kind)
        return;
    ProductWise register_(params, *kind, out);
    register_.layOut();
    streamRows(company, register_.statement(), out,
               [&register_](const db::Rows::Row &row) { register_.take(row); });
    // The last line is still waiting for a next one when the stream ends; without this call it and
    // the closing totals would be lost.
    register_.end();
}

} // namespace vantrel::reports
