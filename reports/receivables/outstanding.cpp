/*
 * Builds two registers of order or challan lines that still have a quantity to deliver: one by
 * document, the other by product, in detail or as a summary. Both look up the tables for the
 * chosen kind of document, lay out the same seven columns, then run one statement whose correlated
 * subquery works out the delivered quantity and filters on it. The rows are walked once in
 * statement order, and headings and totals come from comparing neighbouring rows, so the ORDER BY
 * and the grouping code must change together. The field enums tie the select lists to the reading
 * code by position.
 */
#include "platform/db/connection.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/registersql.h"
#include "reportwindow/formatting.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace outstanding {

// The by-product summary hides the date and heads the number's column "Short Name",
// widened to 2750.
constexpr report::ReportColumns OutstandingColumns({
    { u"Date", 1250 },
    { u"Document No", 1500 },
    { u"Party Name", 4100 },
    { u"Unit", 1000 },
    { u"Total Qty", 1200, report::Right },
    { u"Adj Qty", 1200, report::Right },
    { u"Balance", 1200, report::Right },
});
// Each column is found by its heading text, so columns can be reordered above, but a reworded
// heading must be reworded here as well. The summary's "Short Name" heading is set at layout time
// and leaves these keys alone.
constexpr int ColDate = OutstandingColumns[u"Date"];
constexpr int ColNumber = OutstandingColumns[u"Document No"];
constexpr int ColParty = OutstandingColumns[u"Party Name"];
constexpr int ColUnit = OutstandingColumns[u"Unit"];
constexpr int ColTotal = OutstandingColumns[u"Total Qty"];
constexpr int ColAdjusted = OutstandingColumns[u"Adj Qty"];
constexpr int ColBalance = OutstandingColumns[u"Balance"];

// The quantity delivered against the order or challan line `line` (the alias of its
// details row): the challan and invoice lines that name an order line, or the invoice lines
// that name a challan line; NULL when none does. Read through the delivering lines' index by
// reference, so a register costs its own lines, whatever the company's other documents.
QString deliveredQty(const RegisterTables &t, const QString &line)
{
    // A variant with a challan details table is read as an order, which both challans and invoices
    // can deliver. With no such table the line is a challan's, and invoices alone count.
    const bool order = !t.challanDetail.isEmpty();
    // The markers are numbered so that the alias fills two places. For an order line aliased Det
    // this gives " WHERE OrderNo = Det.VNo AND OrderSNo = Det.SNo", which ties the subquery to the
    // outer row.
    const QString match = u" WHERE %1 = %3.VNo AND %2 = %3.SNo"_s.arg(
        order ? u"OrderNo"_s : u"ChallanNo"_s, order ? u"OrderSNo"_s : u"ChallanSNo"_s, line);
    QString delivering;
    // UNION ALL matters here: a plain UNION would merge equal quantities, so a challan of 5 and an
    // invoice of 5 would count as 5 instead of 10.
    if (order)
        delivering = u"SELECT Qty FROM "_s + t.challanDetail + match + u" UNION ALL "_s;
    delivering += u"SELECT Qty FROM "_s + t.invoiceDetail + match;
    return u"(SELECT SUM(X.Qty) FROM ("_s + delivering + u") X)"_s;
}

// Only the lines not delivered in full: none delivered, or less than the line's quantity.
QString outstandingOnly(const RegisterTables &t)
{
    // With nothing delivered the sum is NULL, and so is the comparison, which COALESCE then turns
    // into true. For a line of 10, a delivery of 4 leaves 6 and keeps the line, while deliveries
    // of 10 or 12 drop it.
    return u" AND COALESCE(Det.Qty - "_s + deliveredQty(t, u"Det"_s) + u" > 0, 1 = 1)"_s;
}

// The three quantity cells of a line or total: each shown only when not zero, the balance
// the difference of the two, worked from their unrounded figures, which the totals add.
struct QuantityCells
{
    QString total;
    QString adjusted;
    QString balance;
    Amount totalValue;
    Amount adjustedValue;
};

QuantityCells quantityCells(Amount total, Amount adjusted, const QString &format)
{
    QuantityCells cells { {}, {}, {}, total, adjusted };
    // The raw figure goes into Quantity without rescaling, so both types must agree on what a raw
    // unit is.
    const auto text = [&format](Amount value) {
        return value.isZero() ? QString() : Quantity::fromRaw(value.raw()).format(format);
    };
    cells.total = text(total);
    cells.adjusted = text(adjusted);
    // The balance bypasses the blank-when-zero helper. A total of 10 with nothing adjusted gives
    // "10", an empty cell and "10", subject to the format.
    cells.balance = Quantity::fromRaw((total - adjusted).raw()).format(format);
    return cells;
}

void writeQuantities(ReportWriter &out, qsizetype row, const QuantityCells &cells)
{
    out.setText(row, ColTotal, cells.total);
    out.setText(row, ColAdjusted, cells.adjusted);
    out.setText(row, ColBalance, cells.balance);
}

void layOutOutstanding(ReportWriter &out, const RegisterParams &p, const QString &title, bool productSummary)
{
    out.titles().title = title;
    out.titles().caption = title;
    out.titles().header = periodHeader(p);
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    // A width of 0 hides the date but keeps its place, so the same column constants serve the
    // detailed and the summary layouts.
    OutstandingColumns.layOut(out, p.screenTwips, [productSummary](int column, int listed) {
        if (productSummary && column == ColDate)
            return 0;
        return productSummary && column == ColNumber ? 2750 : listed;
    });
    if (productSummary)
        out.layout().setHeading(0, ColNumber, u"Short Name"_s);
}

QString sortTitle(const RegisterParams &p)
{
    // This changes the wording of the title alone; the grouping code goes on testing for "Agent"
    // in sortOn.
    return p.sortOn == u"Agent"_s && p.docAgent ? u"Doc Agent"_s : p.sortOn;
}

// The statement's columns of the by-document register.
enum DocField {
    // The order must match the select list in buildOutstandingRegister, because cells are read by
    // position. GroupDesc is whatever the sort's group column yields, and AdjQty is the delivered
    // subquery, NULL when nothing was delivered.
    VNo,
    VDate,
    VMiti,
    Remarks,
    Class1,
    Class2,
    Class3,
    Class4,
    GlDesc,
    GroupDesc,
    PShortName,
    PDesc,
    Unit,
    Qty,
    AdjQty,
    Narration
};

} // namespace outstanding

void buildOutstandingRegister(const RegisterParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace outstanding;
    // An unknown kind of document returns before the layout, so the writer is left untouched.
    const RegisterVariant *variant = registerVariant(p.openFor);
    if (!variant)
        return;
    const RegisterTables &t = variant->tables;
    layOutOutstanding(out, p, p.openFor + u" Details ("_s + sortTitle(p) + u" Wise)"_s, false);
    const RegisterSql sql(p, t, {});
    report::SqlFilter s {
        u"SELECT PU.VNo, PU.VDate, PU.VMiti, PU.Remarks, COALESCE(Cls1.ClassShortName, ''), "
        u"COALESCE(Cls2.ClassShortName, ''), COALESCE(Cls3.ClassShortName, ''), "
        u"COALESCE(Cls4.ClassShortName, ''), GeneralLedger.GlDesc, "_s
            + sql.groupColumn() + u", Product.PShortName, Product.PDesc, Unit.UnitShortName, Det.Qty, "_s
            + deliveredQty(t, u"Det"_s) + u", Det.Narration FROM "_s + t.master + u" PU INNER JOIN "_s
            + t.detail + u" Det ON PU.VNo = Det.VNo"_s
            + u" LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"
              u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"_s
            + sql.partyJoins(),
        {}
    };
    // Each pass fills the same number into all four places, joining the Class table once per class
    // code. The outer joins keep documents that lack some of the codes.
    for (int n = 1; n <= 4; ++n)
        s.sql += u" LEFT OUTER JOIN Class Cls%1 ON PU.ClassCode%1 = Cls%1.ClassCode"_s.arg(n);
    // The document filter has to bring the WHERE, since the outstanding condition appended next
    // begins with AND. That condition binds no values, so the parameters stay in step with their
    // placeholders.
    s += sql.documentFilter(false);
    s.sql += outstandingOnly(t) + sql.orderBy() + u", Det.SNo"_s;
    // The rows are held together rather than streamed because the loop below looks ahead to find
    // the end of a document.
    const db::Rows rows = company.select(s.sql, s.params);

    FrameRows frame(out, p.amountFormat);
    const QString &sort = p.sortOn;
    const bool flat = sort == u"Date"_s || sort == u"Invoice No"_s;
    const bool grouped = sort == u"Agent"_s || sort == u"Area"_s;
    // Marks that a row has been handled. Without it, a first row with an empty party or group
    // would equal the initial empty strings and get no heading.
    bool seen = false;
    QString party;
    QString group;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        out.throwIfCancelled();
        const db::Rows::Row d = rows[i];
        if (grouped && (!seen || d.text(GroupDesc) != group))
            frame.groupHeading(ColNumber, ColParty, sort, d.text(GroupDesc), true);
        if (!flat && (!seen || d.text(GlDesc) != party)) {
            const qsizetype heading = frame.newRow(sort == u"Party"_s);
            out.setText(heading, ColParty, d.text(GlDesc));
            out.formatRow(heading, true, false, false, u"LEFT"_s);
        }
        seen = true;
        party = d.text(GlDesc);
        group = d.text(GroupDesc);
        const qsizetype docRow = frame.newRow(flat);
        out.setText(docRow, ColDate, dateCell(p, d.date(VDate), d.text(VMiti)));
        out.setText(docRow, ColNumber, d.text(VNo));
        if (flat)
            out.setText(docRow, ColParty, party);
        // The document's outstanding lines follow it in the statement.
        qsizetype last = i;
        // Takes the run of rows that share this document number. If rows 0 to 2 are one document,
        // last becomes 2, and setting i to it lets the outer loop resume at row 3.
        for (qsizetype j = i; j < rows.size() && rows[j].text(VNo) == d.text(VNo); ++j) {
            last = j;
            const db::Rows::Row line = rows[j];
            const qsizetype row = frame.newRow(false);
            out.setText(row, ColNumber, line.text(PShortName));
            out.setText(row, ColParty, u"  "_s + line.text(PDesc));
            if (!line.text(Unit).isEmpty())
                out.setText(row, ColUnit, u"   "_s + line.text(Unit));
            writeQuantities(out, row, quantityCells(line.amount(Qty), line.amount(AdjQty), p.quantityFormat));
            if (p.itemDesc && !line.text(Narration).isEmpty())
                frame.noteRows(line.text(Narration), 75, u"   Pro Details ->>"_s, ColNumber, ColUnit);
        }
        // Classes and remarks belong to the document but are repeated on each of its rows, so they
        // are written once from its first row, after the lines.
        if (p.byClass)
            frame.classRow(company, { d.text(Class1), d.text(Class2), d.text(Class3), d.text(Class4) },
                           ColNumber);
        if (p.remarks && !d.text(Remarks).isEmpty())
            frame.noteRows(d.text(Remarks), 75, u"    Rem ->>"_s, ColNumber, ColUnit);
        i = last;
    }
}

namespace outstanding {

enum ProductField {
    // The order must match the select list in buildOutstandingProductRegister, as cells are read
    // by position.
    PrDesc,
    PrShortName,
    PrUnit,
    PrGrpDesc,
    PrGrpShortName,
    PrSGrpDesc,
    PrSGrpShortName,
    PrVNo,
    PrVDate,
    PrVMiti,
    PrGlDesc,
    PrQty,
    PrAdjQty
};

// The ordered and the delivered quantities summed by product group, sub group and product.
using QuantityTotals = report::GroupTotals<2>;
// Levels run from the outermost inwards; the last enumerator is their count, which sizes the
// totals.
enum QuantityLevel { GroupLevel, SubGroupLevel, ProductLevel, QuantityLevels };

} // namespace outstanding

void buildOutstandingProductRegister(const RegisterParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace outstanding;
    const RegisterVariant *variant = registerVariant(p.openFor);
    if (!variant)
        return;
    const RegisterTables &t = variant->tables;
    const bool summary = p.summary;
    const QString &sort = p.sortOn;
    // Sorting by sub group also turns groups on, so sub groups are shown nested inside their
    // group.
    const bool groups = sort != u"Product"_s;
    const bool subGroups = sort == u"Product Sub Group"_s;
    layOutOutstanding(out, p, p.openFor + (summary ? u" Summary ("_s : u" Details ("_s) + sort + u" Wise)"_s,
                      summary);
    report::SqlFilter s {
        u"SELECT Product.PDesc, Product.PShortName, Unit.UnitShortName, "
        u"COALESCE(Grp.GrpDesc, 'No Group'), COALESCE(Grp.GrpShortName, 'No Group'), "
        u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), COALESCE(SGrp.SGrpShortName, 'No Sub Group'), "
        u"PU.VNo, PU.VDate, PU.VMiti, GeneralLedger.GlDesc, Det.Qty, "_s
            + deliveredQty(t, u"Det"_s) + u" FROM "_s + t.master + u" PU INNER JOIN "_s + t.detail
            + u" Det ON PU.VNo = Det.VNo"_s
            + u" LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"
              u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"
              u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"
              u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"
              u" LEFT OUTER JOIN GeneralLedger ON PU.GLCode = GeneralLedger.GLCode"
              u" WHERE PU.VNo IS NOT NULL"_s,
        {}
    };
    // The period, the number filter and the picked products, as the by-document register.
    s += { u" AND PU.VDate BETWEEN ? AND ?"_s, { p.dateFrom, p.dateTo } };
    // Clauses and their values are appended together, which keeps the values in placeholder order:
    // period, numbers, then products.
    s += documentNumberFilter(u"PU.VNo"_s, p.numberFilter);
    FilterColumns columns;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"Grp.GrpDesc"_s;
    columns.productSubGroup = u"SGrp.SGrpDesc"_s;
    s += productFilterClause(p, columns);
    s.sql += outstandingOnly(t) + u" ORDER BY "_s;
    // Sorting uses the same COALESCE expressions as the select list, so rows without a group stay
    // together under "No Group" instead of wherever the engine places NULL.
    if (groups)
        s.sql += u"COALESCE(Grp.GrpDesc, 'No Group'), "_s;
    if (subGroups)
        s.sql += u"COALESCE(SGrp.SGrpDesc, 'No Sub Group'), "_s;
    s.sql += u"Product.PDesc, PU.VNo, Det.SNo"_s;
    const db::Rows rows = company.select(s.sql, s.params);

    FrameRows frame(out, p.amountFormat);
    QuantityTotals totals(QuantityLevels);
    const auto totalRow = [&](const QString &label, const QuantityTotals::Amounts &sums) {
        const qsizetype row = frame.newRow(false);
        out.setText(row, ColParty, label);
        writeQuantities(out, row, quantityCells(sums[0], sums[1], p.quantityFormat));
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    };
    const QString indent = sort == u"Product Group"_s ? u"  "_s : subGroups ? u"    "_s : QString();
    qsizetype productRow = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        out.throwIfCancelled();
        const db::Rows::Row r = rows[i];
        // A change at an outer level forces one at each inner level, so a product with the same
        // description in the next group still starts a new row.
        const bool firstOfGroup = i == 0 || rows[i - 1].text(PrGrpDesc) != r.text(PrGrpDesc);
        const bool firstOfSubGroup = firstOfGroup || rows[i - 1].text(PrSGrpDesc) != r.text(PrSGrpDesc);
        const bool firstOfProduct = firstOfSubGroup || rows[i - 1].text(PrDesc) != r.text(PrDesc);
        if (groups && firstOfGroup) {
            const qsizetype row = frame.newRow(true);
            out.setText(row, ColNumber, r.text(PrGrpShortName));
            out.setText(row, ColParty, r.text(PrGrpDesc));
            out.formatRow(row, true, false, false, u"LEFT"_s);
        }
        if (subGroups && firstOfSubGroup) {
            const qsizetype row = frame.newRow(false);
            out.setText(row, ColNumber, r.text(PrSGrpShortName));
            out.setText(row, ColParty, u"  "_s + r.text(PrSGrpDesc));
            out.formatRow(row, true, false, false, u"LEFT"_s);
        }
        if (firstOfProduct) {
            // The row is remembered because the summary can fill in its quantities only after the
            // product's last line has been added.
            productRow = frame.newRow(!groups);
            out.setText(productRow, ColNumber, r.text(PrShortName));
            out.setText(productRow, ColParty, indent + r.text(PrDesc));
            out.setText(productRow, ColUnit, r.text(PrUnit));
            if (!summary)
                out.formatRow(productRow, true, false, false, u"LEFT"_s);
        }
        const QuantityCells cells = quantityCells(r.amount(PrQty), r.amount(PrAdjQty), p.quantityFormat);
        totals.add({ cells.totalValue, cells.adjustedValue });
        if (!summary) {
            const qsizetype row = frame.newRow(false);
            out.setText(row, ColDate, dateCell(p, r.date(PrVDate), r.text(PrVMiti)));
            out.setText(row, ColNumber, r.text(PrVNo));
            out.setText(row, ColParty, u"    "_s + r.text(PrGlDesc));
            writeQuantities(out, row, cells);
        }
        const bool last = i + 1 == rows.size();
        // The final row counts as a change in every field, which closes the open levels; testing
        // last first also keeps the look-ahead inside the result.
        const auto changes = [&](int field) { return last || rows[i + 1].text(field) != r.text(field); };
        const bool groupEnds = changes(PrGrpDesc);
        const bool subGroupEnds = groupEnds || changes(PrSGrpDesc);
        // Totals close from the inside out. On the last row of a group sorted by sub group, the
        // product's total comes first, then the sub group's, then the group's.
        if (subGroupEnds || changes(PrDesc)) {
            // The summary shows a product's sums on its own row, then its total.
            const QuantityTotals::Amounts product = totals.take(ProductLevel);
            if (summary)
                writeQuantities(out, productRow, quantityCells(product[0], product[1], p.quantityFormat));
            totalRow(u"Total"_s, product);
        }
        if (subGroups && subGroupEnds)
            totalRow(u"Sub Group Total"_s, totals.take(SubGroupLevel));
        if (groups && groupEnds)
            totalRow(u"Group Total"_s, totals.take(GroupLevel));
    }
    // An empty result gets no grand total, leaving the register without rows.
    if (!rows.isEmpty())
        totalRow(u"Grand Total"_s, totals.grand());
}

} // namespace vantrel::reports
