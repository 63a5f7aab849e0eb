/*
 * Builds the detailed stock register, listing each document of the period with its lines beneath
 * it. The documents are read first, in the order of the sort; then one more statement reads the
 * lines of them all, and these are kept in a hash by document number. Writing then goes through
 * the documents and takes each one's lines from the hash, so no query for lines is needed per
 * document. Both statements use the same condition, which keeps the lines in step with the
 * documents. The kind's shape decides the joins, the headings and what the third and fourth
 * columns hold.
 */
#include "platform/db/connection.h"
#include "reports/stock/stockrows.h"
#include "reportwindow/reportcolumns.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockregisterdetail {

// The third and fourth columns are headed by the kind's shape: the cost centre and the
// memo (a material issue), the cost centre and the line's godown or cost centre, the
// product and its godown (an adjustment, as listed); a transfer has the product and its two
// godowns.
constexpr report::ReportColumns DetailColumns({
    { u"Date", 1250 },
    { u"Document No", 1500 },
    { u"Product", 3100, report::Left, u"Third" },
    { u"Godown", 2000, report::Left, u"Fourth" },
    { u"Alt Unit", 800 },
    { u"Alt Qty", 1000, report::Right },
    { u"Unit", 800 },
    { u"Qty", 1000, report::Right },
});
constexpr report::ReportColumns TransferDetailColumns({
    { u"Date", 1250 },
    { u"Document No", 1500 },
    { u"Product", 2500, report::Left, u"Third" },
    { u"Godown From", 1300, report::Left, u"Fourth" },
    { u"Godown To", 1300 },
    { u"Alt Unit", 800 },
    { u"Alt Qty", 1000, report::Right },
    { u"Unit", 800 },
    { u"Qty", 1000, report::Right },
});
constexpr int ColDate = DetailColumns[u"Date"];
constexpr int ColNumber = DetailColumns[u"Document No"];
constexpr int ColThird = DetailColumns[u"Third"];
constexpr int ColFourth = DetailColumns[u"Fourth"];
// The four constants are taken from one layout and used to write both, so the layouts must agree
// on these positions.
static_assert(TransferDetailColumns[u"Date"] == ColDate && TransferDetailColumns[u"Document No"] == ColNumber
              && TransferDetailColumns[u"Third"] == ColThird && TransferDetailColumns[u"Fourth"] == ColFourth);
// The units and quantities are written side by side from the alternate unit on.
static_assert(DetailColumns[u"Qty"] == DetailColumns[u"Alt Unit"] + 3
              && TransferDetailColumns[u"Qty"] == TransferDetailColumns[u"Alt Unit"] + 3);

// Positions in the select list of Detail::run. Columns a kind does not have are selected as empty
// texts so that the others keep their place.
enum DocField { VNo, VDate, VMiti, Class1, Class2, Class3, Class4, CCDesc, BomDesc };
// Positions in the select list of readLines. Each of its three branches must supply godown, cost
// centre and to godown, in this order.
enum LineField { LineVNo, PDesc, AltUnit, Unit, AltQty, Qty, Narration, Godown, LineCostCentre, ToGodown };

// A document line as read, held until its document is written. The units come from the product and
// not from the line, and the quantities stay unformatted until then.
struct Line
{
    QString product;
    QString altUnit;
    QString unit;
    Quantity altQty;
    Quantity qty;
    QString narration;
    QString godown; // the godown, or the from godown of a transfer
    QString costCentre; // the line's own cost centre
    QString toGodown;
};

// Each document of the period on a row of its own, its lines under it, then (as asked)
// their narrations and the document's classes. The lines of every document listed are
// read at once, each with the number of the document it joined as the engine compares
// numbers, and matched by that number as stored.
class Detail
{
public:
    // Rows are grouped by cost centre only if the kind has one, whatever the sort says. The
    // alternate unit stands one column further right in a transfer, which has a second godown
    // column before it.
    Detail(const StockRegisterParams &params, const StockRegisterKind &kind, db::Connection &company,
           ReportWriter &out)
        : m_p(params)
        , m_kind(kind)
        , m_company(company)
        , m_rows(out, params.quantityFormat)
        , m_byCostCentre(params.sortOn == u"Cost Center"_s && kind.hasCostCentre())
        , m_transfer(kind.shape == StockRegisterShape::Transfer)
        , m_colAltUnit(m_transfer ? TransferDetailColumns[u"Alt Unit"] : DetailColumns[u"Alt Unit"])
    { }

    void run()
    {
        layOut();
        report::SqlFilter documents {
            u"SELECT PU.VNo, PU.VDate, PU.VMiti, COALESCE(Cls1.ClassShortName, ''), "
            u"COALESCE(Cls2.ClassShortName, ''), COALESCE(Cls3.ClassShortName, ''), "
            u"COALESCE(Cls4.ClassShortName, ''), "_s
                + (m_kind.hasCostCentre() ? u"COALESCE(MSCC.CCDesc, 'No Cost Center')"_s : u"''"_s) + u", "_s
                + (m_kind.shape == StockRegisterShape::MaterialIssue
                       ? u"COALESCE(BillOfMaterial.BomDesc, 'No BOM')"_s
                       : u"''"_s)
                + u" FROM "_s + m_kind.master + u" PU"_s,
            {}
        };
        // The marker is replaced wherever it occurs, so the first pass joins Class as Cls1 on
        // PU.ClassCode1, and the fourth as Cls4 on PU.ClassCode4.
        for (int n = 1; n <= 4; ++n)
            documents.sql += u" LEFT OUTER JOIN Class Cls%1 ON PU.ClassCode%1 = Cls%1.ClassCode"_s.arg(n);
        // Provides the MSCC alias that the select list, the cost centre order and the shared
        // condition refer to.
        documents.sql += costCentreJoin();
        if (m_kind.shape == StockRegisterShape::MaterialIssue)
            documents.sql += u" LEFT OUTER JOIN BillOfMaterial ON PU.MemoNo = BillOfMaterial.VNo"_s;
        // The shared condition begins with " AND" and needs this WHERE in front of it.
        documents.sql += u" WHERE PU.VNo IS NOT NULL"_s;
        documents += stockRegisterCondition(m_p, productColumns());
        // Documents of one day (or one cost centre) come by number.
        if (m_byCostCentre)
            documents.sql += u" ORDER BY COALESCE(MSCC.CCDesc, 'No Cost Center'), PU.VNo"_s;
        else if (m_p.sortOn == u"Date"_s)
            documents.sql += u" ORDER BY PU.VDate, PU.VNo"_s;
        else
            documents.sql += u" ORDER BY PU.VNo"_s;
        const db::Rows docs = m_company.select(documents.sql, documents.params);
        // With no documents the lines are not read and no row is written. The layout and its
        // "Record not Found." message are already set by then.
        if (docs.isEmpty())
            return;
        // Must come before the loop, since write finds a document's lines in the hash filled here.
        readLines();
        for (const db::Rows::Row d : docs) {
            m_rows.out().throwIfCancelled();
            write(d);
        }
    }

private:
    // Used by both statements, because the shared condition may name MSCC in either. It is empty
    // for kinds without a cost centre, whose tables are not asked for one.
    QString costCentreJoin() const
    {
        return m_kind.hasCostCentre() ? u" LEFT OUTER JOIN CostCenter MSCC ON PU.CCCode = MSCC.CCCode"_s
                                      : QString();
    }

    void layOut()
    {
        using enum StockRegisterShape;
        ReportWriter &out = m_rows.out();
        out.titles().title = stockRegisterTitle(m_p, u" Register Details"_s);
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        // Replaces the headings the layout has just set, so it has to be called after layOut. The
        // adjustment and the transfer keep the headings as declared.
        const auto headThirdAndFourth = [&out](const QString &third, const QString &fourth) {
            out.layout().setHeading(0, ColThird, third);
            out.layout().setHeading(0, ColFourth, fourth);
        };
        switch (m_kind.shape) {
        case MaterialIssue:
            DetailColumns.layOut(out, m_p.screenTwips);
            headThirdAndFourth(u"Cost Center"_s, u"Memo"_s);
            break;
        case CostCentre:
            DetailColumns.layOut(out, m_p.screenTwips);
            headThirdAndFourth(u"Cost Center"_s, u"Gdn/Cost Center"_s);
            break;
        case Adjustment:
            DetailColumns.layOut(out, m_p.screenTwips);
            break;
        case Transfer:
            TransferDetailColumns.layOut(out, m_p.screenTwips);
            break;
        }
    }

    // The lines of the documents listed: the same condition, in line order.
    void readLines()
    {
        report::SqlFilter s {
            u"SELECT PU.VNo, Product.PDesc, AltUnit.UnitShortName, Unit.UnitShortName, Det.AltQty, Det.Qty, "
            u"Det.Narration, "_s,
            {}
        };
        // Collected apart from the select list, because the joins can be added only after the FROM
        // while each branch settles both together.
        QString joins;
        if (m_transfer) {
            s.sql += u"FromGdn.GodownDesc, '', ToGdn.GodownDesc"_s;
            joins = u" LEFT OUTER JOIN Godown FromGdn ON Det.OutGodownCode = FromGdn.GodownCode"
                    u" LEFT OUTER JOIN Godown ToGdn ON Det.InGodownCode = ToGdn.GodownCode"_s;
        } else if (m_kind.hasCostCentre()) {
            // The line's own cost centre is joined as CostCenter and the document's as MSCC, so
            // the two can differ and stand in one statement.
            s.sql += u"Godown.GodownDesc, COALESCE(CostCenter.CCDesc, 'No Cost Center'), ''"_s;
            joins = u" LEFT OUTER JOIN Godown ON Det.GodownCode = Godown.GodownCode"
                    u" LEFT OUTER JOIN CostCenter ON Det.CCCode = CostCenter.CCCode"_s;
        } else {
            s.sql += u"Godown.GodownDesc, '', ''"_s;
            joins = u" LEFT OUTER JOIN Godown ON Det.GodownCode = Godown.GodownCode"_s;
        }
        s.sql += u" FROM "_s + m_kind.master + u" PU INNER JOIN "_s + m_kind.detail
            + u" Det ON PU.VNo = Det.VNo LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"
              u" LEFT OUTER JOIN Unit AltUnit ON Product.AltUnitCode = AltUnit.UnitCode"
              u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"_s
            + joins + costCentreJoin() + u" WHERE PU.VNo IS NOT NULL"_s;
        // The same condition as for the documents, so the lines read belong to the documents
        // listed.
        s += stockRegisterCondition(m_p, productColumns());
        // The lines are appended as they come, so this order is also the order in which they are
        // listed under their document.
        s.sql += u" ORDER BY PU.VNo, Det.SNo"_s;
        const db::Rows rows = m_company.select(s.sql, s.params);
        for (const db::Rows::Row row : rows) {
            Line line;
            line.product = row.text(PDesc);
            line.altUnit = row.text(AltUnit);
            line.unit = row.text(Unit);
            line.altQty = row.quantity(AltQty);
            line.qty = row.quantity(Qty);
            line.narration = row.text(Narration);
            line.godown = row.text(Godown);
            line.costCentre = row.text(LineCostCentre);
            line.toGodown = row.text(ToGodown);
            // The first line of a document creates its list. The key is the number read from PU,
            // the same column write looks it up by, as the hash needs an exact match.
            m_lines[row.text(LineVNo)].append(std::move(line));
        }
    }

    void write(const db::Rows::Row &d)
    {
        ReportWriter &out = m_rows.out();
        const QString costCentre = d.text(CCDesc);
        // The documents come ordered by cost centre here, so a changed text marks a new one. The
        // m_seen flag covers the first document: m_costCentre starts empty, and an empty
        // description would otherwise pass for unchanged and get no heading.
        if (m_byCostCentre && (!m_seen || costCentre != m_costCentre)) {
            const qsizetype heading = m_rows.newRow();
            out.setText(heading, ColThird, costCentre);
            out.formatRow(heading, true, false, false, u"LEFT"_s);
        }
        m_seen = true;
        m_costCentre = costCentre;

        const qsizetype row = m_rows.newRow();
        out.setText(row, ColDate, dateCell(m_p, d.date(VDate), d.text(VMiti)));
        out.setText(row, ColNumber, d.text(VNo));
        // When sorted by cost centre the heading above already names it, so the document's row
        // leaves the column empty.
        if (m_kind.hasCostCentre() && !m_byCostCentre)
            out.setText(row, ColThird, costCentre);
        if (m_kind.shape == StockRegisterShape::MaterialIssue)
            out.setText(row, ColFourth, d.text(BomDesc));

        // A document without lines yields an empty list, and its own row still stands.
        for (const Line &line : m_lines.value(d.text(VNo)))
            writeLine(line);
        if (m_p.byClass)
            m_rows.classRow(m_company, { d.text(Class1), d.text(Class2), d.text(Class3), d.text(Class4) },
                            ColNumber);
    }

    void writeLine(const Line &line)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow();
        // The product shares the third column with the document's cost centre. The indent sets it
        // off as a line of the document above.
        out.setText(row, ColThird, u"   "_s + line.product);
        if (m_transfer) {
            out.setText(row, ColFourth, line.godown);
            out.setText(row, TransferDetailColumns[u"Godown To"], line.toGodown);
        } else if (m_kind.hasCostCentre()) {
            // The line's godown, or its cost centre when it has none.
            const QString godown = line.godown.trimmed();
            // A line whose godown is blank or "No Godown" and whose cost centre is "Assembly"
            // reads "  CC : Assembly". With the godown "Main" it reads "  Gdn : Main". The test
            // uses the trimmed text, the cell the text as read.
            out.setText(row, ColFourth,
                        !godown.isEmpty() && godown != u"No Godown"_s ? u"  Gdn : "_s + line.godown
                                                                      : u"  CC : "_s + line.costCentre);
        } else {
            out.setText(row, ColFourth, u"  Gdn : "_s + line.godown);
        }
        // A zero quantity is left blank instead of being printed as a zero.
        const auto quantity
            = [this](Quantity q) { return q.isZero() ? QString() : q.format(m_p.quantityFormat); };
        // The four cells follow each other from here in both layouts, as the static_assert on
        // "Qty" and "Alt Unit" ensures. Inserting a column between them would break these offsets.
        out.setText(row, m_colAltUnit, line.altUnit);
        out.setText(row, m_colAltUnit + 1, quantity(line.altQty));
        out.setText(row, m_colAltUnit + 2, line.unit);
        out.setText(row, m_colAltUnit + 3, quantity(line.qty));
        // Narrations are written if asked for and not empty, as rows under the line they belong
        // to.
        if (m_p.itemDesc && !line.narration.isEmpty())
            m_rows.noteRows(line.narration, 100, u"   Pro Details ->>"_s, ColNumber, m_colAltUnit + 3);
    }

    const StockRegisterParams &m_p;
    // Refers to an entry of the static list of kinds, which lasts for the whole run.
    const StockRegisterKind &m_kind;
    db::Connection &m_company;
    FrameRows m_rows;
    const bool m_byCostCentre;
    const bool m_transfer;
    const int m_colAltUnit;
    // The lines of each document by its number, filled once by readLines and then just read.
    QHash<QString, QList<Line>> m_lines;
    bool m_seen = false;
    // The cost centre of the document written last, compared with the next one to decide on a
    // heading.
    QString m_costCentre;
};

} // namespace stockregisterdetail

void buildStockRegisterDetail(const StockRegisterParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace stockregisterdetail;
    // An unknown menu text ends here, before any title or layout is set.
    const StockRegisterKind *kind = stockRegisterKind(params.openFor);
    if (!kind)
        return;
    Detail(params, *kind, company, out).run();
}

} // namespace vantrel::reports
