/*
 * Writes the stock on hand up to a date, with headings and subtotals, in three variants.
 * buildStockStatus lays out the columns, streams the statement's rows into a StockStatus and then
 * ends it. Each row becomes a Record that is written together with its successor, so write opens
 * headings by looking back at the members and closes totals by looking at the next record. This
 * works only while the statement's ORDER BY nests as the headings do and its SELECT list matches
 * Field.
 */
#include "reports/stock/stockstatus.h"

#include "platform/db/connection.h"
#include "reports/stock/stockrows.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockstatus {

constexpr report::ReportColumns StatusColumns({
    { u"Short Name", 1450 },
    { u"Product Description", 4000 },
    { u"Alt Qty", 1500, report::Right },
    { u"Alt Unit", 1500 },
    { u"Qty", 1500, report::Right },
    { u"Unit", 1500 },
});
// Looked up by title at compile time, so a column moved within the list takes its index along; a
// retitled one needs its new title here too.
constexpr int ColShortName = StatusColumns[u"Short Name"];
constexpr int ColProduct = StatusColumns[u"Product Description"];
constexpr int ColAltQty = StatusColumns[u"Alt Qty"];
constexpr int ColAltUnit = StatusColumns[u"Alt Unit"];
constexpr int ColQty = StatusColumns[u"Qty"];
constexpr int ColUnit = StatusColumns[u"Unit"];

// The alternate and main quantities, unrounded, by the product (of the product and godown
// variant) or the godown (of the godown variant), the group and the sub group.
using Totals = report::GroupTotals<2>;
// Indexes the levels of m_totals. Product and godown totals can share a level because openFor
// picks one variant, so a report writes only one of the two.
enum TotalLevel { ProductOrGodownLevel, GroupLevel, SubGroupLevel };
// Positions in the SELECT list of stockStatusStatement, counted from 0: AltUnit is 6 and InQty 7.
// A column added there needs its entry at the same place here.
enum Field {
    PDesc,
    PShortName,
    GrpDesc,
    SGrpDesc,
    GodownDesc,
    Unit,
    AltUnit,
    InQty,
    OutQty,
    InAltQty,
    OutAltQty
};

const QString ProductWise = u"Stock Status"_s;
const QString GodownWise = u"Godown Wise Stock Status"_s;
const QString ProductGodownWise = u"Product/Godown Wise Stock Status"_s;

struct Record
{
    QString product;
    QString shortName;
    QString group;
    QString subGroup;
    QString godown;
    QString unit;
    QString altUnit;
    ShownAmount altQty;
    ShownAmount qty;
};

// The stock of a product less what went out; nothing when neither side has a figure.
ShownAmount balance(const db::Rows::Row &row, int in, int out, const QString &quantityFormat)
{
    if (row.isNull(in) && row.isNull(out))
        return {};
    // Subtracts before formatting, so display rounding touches the text alone: 12.5 in and 4.25
    // out add 8.25 to the totals whatever the format shows.
    const Quantity balance = row.quantity(in) - row.quantity(out);
    return { balance.format(quantityFormat), Amount::fromRaw(balance.raw()) };
}

class StockStatus
{
public:
    // Keeps a reference to params, which must outlive this object. Sorting by sub group sets
    // m_groups as well, so a sub group always sits inside a group.
    StockStatus(const StockStatusParams &params, ReportWriter &out)
        : m_p(params)
        , m_rows(out, params.quantityFormat)
        , m_groups(params.sortOn != u"Product"_s)
        , m_subGroups(params.sortOn == u"Product Sub Group"_s)
        , m_byGodown(params.openFor == GodownWise)
        , m_productGodown(params.openFor == ProductGodownWise)
    { }

    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = m_p.openFor + u" ("_s + m_p.sortOn + u" Wise)"_s;
        out.titles().caption = out.titles().title;
        out.titles().header = u"As On "_s + m_p.toText;
        out.setNoRowsMessage(u"Record not Found."_s);
        StatusColumns.layOut(out, m_p.screenTwips);
    }

    void take(const db::Rows::Row &row)
    {
        // Filled by position, in the order of Record's members: the alternate quantity comes first
        // here, though the statement lists the main one first.
        Record r { row.text(PDesc),
                   row.text(PShortName),
                   row.text(GrpDesc),
                   row.text(SGrpDesc),
                   row.text(GodownDesc),
                   row.text(Unit),
                   row.text(AltUnit),
                   balance(row, InAltQty, OutAltQty, m_p.quantityFormat),
                   balance(row, InQty, OutQty, m_p.quantityFormat) };
        m_records.take(std::move(r), [this](const auto &record, const auto *next) { write(record, next); });
    }

    void end()
    {
        // The last record is written here without a successor, which closes the levels still open;
        // the grand total follows only when this call returns true.
        if (m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            total(u"Grand Total  "_s, m_totals.grand());
    }

private:
    void heading(const QString &label, const QString &description)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow();
        out.setText(row, ColShortName, label);
        out.setText(row, ColProduct, description);
        out.formatRow(row, true, false, false, u"LEFT"_s);
        out.formatRow(row, true, false, false, u"RIGHT"_s, ColAltQty, ColAltQty);
    }

    void quantities(qsizetype row, const Record &r)
    {
        ReportWriter &out = m_rows.out();
        out.setText(row, ColAltQty, r.altQty.text);
        out.setText(row, ColAltUnit, r.altUnit);
        out.setText(row, ColQty, r.qty.text);
        out.setText(row, ColUnit, r.unit);
        // The totals are fed here, as the line is written, so a record is already counted when
        // write closes its levels.
        m_totals.add({ r.altQty.value, r.qty.value });
    }

    void total(const QString &label, TotalLevel level) { total(label, m_totals.take(level)); }

    void total(const QString &label, const Totals::Amounts &sums)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow(false);
        out.setText(row, ColProduct, label);
        out.setText(row, ColAltQty, report::amountText(sums[0], m_p.quantityFormat));
        out.setText(row, ColQty, report::amountText(sums[1], m_p.quantityFormat));
        out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    void write(const Record &r, const Record *next)
    {
        ReportWriter &out = m_rows.out();
        // m_seen covers the first record: m_godown starts empty, and a godown with an empty name
        // would otherwise get no heading.
        if (m_byGodown && (!m_seen || r.godown != m_godown)) {
            heading(u"Godown ->> "_s, r.godown);
            m_godown = r.godown;
            // A group that continues under the next godown gets its heading again there.
            m_group.reset();
            m_subGroup.reset();
        }
        if (m_groups && r.group != m_group) {
            heading(u"Pro Group ->> "_s, r.group);
            m_group = r.group;
        }
        // Needs no test of the group: m_subGroup is reset whenever a group closes, so a sub group
        // of the same name in the next group still gets its heading.
        if (m_subGroups && r.subGroup != m_subGroup) {
            heading(u"Pro Sub Grp ->> "_s, r.subGroup);
            m_subGroup = r.subGroup;
        }
        if (m_productGodown) {
            if (!m_seen || r.product != m_product) {
                const qsizetype row = m_rows.newRow();
                out.setText(row, ColShortName, r.shortName);
                out.setText(row, ColProduct, r.product);
                out.formatRow(row, true, false, false, u"LEFT"_s);
            }
            const qsizetype row = m_rows.newRow();
            out.setText(row, ColShortName, u"Godown ->> "_s);
            out.setText(row, ColProduct, r.godown);
            quantities(row, r);
        } else {
            const qsizetype row = m_rows.newRow();
            out.setText(row, ColShortName, r.shortName);
            out.setText(row, ColProduct, r.product);
            quantities(row, r);
        }
        m_seen = true;
        m_product = r.product;

        const bool godownEnds = m_byGodown && (!next || next->godown != r.godown);
        // The end of a godown ends the group too, even if the next godown starts with the same
        // group. Also true without a next record, which is why the sub group test below may read
        // next.
        const bool groupEnds = !next || next->group != r.group || godownEnds;
        // Totals close from the inside out. The last line of a godown, sorted by sub group, writes
        // the sub group, group and godown totals in that order.
        if (m_productGodown && (!next || next->product != r.product))
            total(u"Product Total  "_s, ProductOrGodownLevel);
        if (m_subGroups && (groupEnds || next->subGroup != r.subGroup))
            total(u"Pro Sub Group Total  "_s, SubGroupLevel);
        if (m_groups && groupEnds) {
            total(u"Pro Group Total  "_s, GroupLevel);
            m_subGroup.reset();
        }
        if (godownEnds)
            total(u"Godown Total  "_s, ProductOrGodownLevel);
    }

    const StockStatusParams &m_p;
    FrameRows m_rows;
    const bool m_groups;
    const bool m_subGroups;
    const bool m_byGodown;
    const bool m_productGodown;
    Lookahead<Record> m_records;
    bool m_seen = false;
    QString m_product;
    QString m_godown;
    // Unset differs from every text, even an empty one, so the first record and the first after a
    // reset get their heading.
    std::optional<QString> m_group;
    std::optional<QString> m_subGroup;
    Totals m_totals { 3 };
};

} // namespace stockstatus

QStringList stockStatusVariants()
{
    using namespace stockstatus;
    return { ProductWise, GodownWise, ProductGodownWise };
}

QStringList stockStatusSortItems()
{
    return { u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s };
}

report::SqlFilter stockStatusStatement(const StockStatusParams &params)
{
    using namespace stockstatus;
    const bool groups = params.sortOn != u"Product"_s;
    const bool subGroups = params.sortOn == u"Product Sub Group"_s;
    const bool godowns = params.openFor == GodownWise || params.openFor == ProductGodownWise;
    // A group, sub group or godown that is not used is selected as a constant, so the positions in
    // Field hold for every variant and sort.
    const QString group = groups ? u"COALESCE(Grp.GrpDesc, 'No Group')"_s : u"''"_s;
    const QString subGroup = subGroups ? u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s : u"''"_s;
    const QString godown = godowns ? u"COALESCE(Godown.GodownDesc, 'No Godown')"_s : u"''"_s;
    // The stock rows are summed per product (and godown) first, over the product index;
    // the names are joined to the sums, one row each.
    report::SqlFilter s;
    s.sql = u"SELECT Product.PDesc, Product.PShortName, "_s + group + u", "_s + subGroup + u", "_s + godown
        + u", Unit.UnitDesc, AltUnit.UnitDesc, St.InQty, St.OutQty, St.InAltQty, St.OutAltQty"
          u" FROM (SELECT PCode, "_s
        + (godowns ? u"GodownCode, "_s : QString())
        + u"SUM(InQty) AS InQty, SUM(OutQty) AS OutQty, SUM(InAltQty) AS InAltQty, SUM(OutAltQty) AS "
          u"OutAltQty"
          u" FROM StockTransaction WHERE VDate <= ? GROUP BY PCode"_s
        + (godowns ? u", GodownCode"_s : QString())
        + u") St LEFT OUTER JOIN Product ON St.PCode = Product.PCode"
          u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"
          u" LEFT OUTER JOIN Unit AltUnit ON Product.AltUnitCode = AltUnit.UnitCode"_s;
    // Values are bound in the order of their question marks; the date's stands in the inner
    // SELECT, ahead of any the filters add.
    s.params.append(params.dateTo);
    if (groups)
        s.sql += u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"_s;
    if (subGroups)
        s.sql += u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"_s;
    if (godowns)
        s.sql += u" LEFT OUTER JOIN Godown ON St.GodownCode = Godown.GodownCode"_s;
    // Stock rows without a product code are summed as a group of their own, which this drops.
    s.sql += u" WHERE St.PCode IS NOT NULL"_s;
    FilterColumns columns;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"Grp.GrpDesc"_s;
    columns.productSubGroup = u"SGrp.SGrpDesc"_s;
    s += productFilterClause(params, columns);
    if (godowns)
        s += report::inListFilter(u"Godown.GodownDesc"_s, params.godowns, NoGodown);
    // Must nest as write does, or a heading and its total would repeat for each broken run. Godown
    // wise by sub group gives godown, group, sub group, product; the product/godown variant puts
    // the godown last, keeping a product's lines together.
    QStringList order;
    if (params.openFor == GodownWise)
        order.append(godown);
    if (groups)
        order.append(group);
    if (subGroups)
        order.append(subGroup);
    order += { u"Product.PDesc"_s, u"Product.PCode"_s };
    if (params.openFor == ProductGodownWise)
        order.append(godown);
    s.sql += u" ORDER BY "_s + order.join(u", "_s);
    return s;
}

void buildStockStatus(const StockStatusParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace stockstatus;
    StockStatus status(params, out);
    status.layOut();
    streamRows(company, stockStatusStatement(params), out,
               [&status](const db::Rows::Row &row) { status.take(row); });
    status.end();
}

} // namespace vantrel::reports
