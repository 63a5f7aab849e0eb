/*
 * Produces the monthly reports and the analyses of sales and purchases from stock movements, by
 * party or by product. analysisStatement() lets the database sum and sort, buildSalesAnalysis()
 * reads the sums into Items and collects the months found, and only then can AnalysisGrid be made,
 * since the months decide its columns. layOut() runs before write(), which finds groups, items and
 * lines by comparing neighbours and therefore needs the statement's order. The select list follows
 * the Field enum, and column names link analysisColumns() to the grid's constructor.
 */
#include "reports/receivables/salesanalysis.h"

#include "platform/db/connection.h"
#include "reportwindow/reportcolumns.h"

#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace salesanalysis {

// The statement's columns: the levels of a row, then its figures (the returns' three
// only in the analysis).
enum Field { GrpDesc, SGrpDesc, OuterShort, OuterDesc, AltUnit, Unit, InnerShort, InnerDesc, Month, FirstFigure };

// Alternate quantity, quantity and value: the three columns of one column group.
struct Figures
{
    Quantity alt;
    Quantity qty;
    Amount value;

    Figures &operator+=(const Figures &other)
    {
        alt += other.alt;
        qty += other.qty;
        value += other.value;
        return *this;
    }
    Figures operator-(const Figures &other) const
    {
        return { alt - other.alt, qty - other.qty, value - other.value };
    }
};

// One row of the statement.
struct Item
{
    QString group;
    QString subGroup;
    // The outer item is the party in the party-wise variants and the product in the others. The
    // inner item is the opposite one, empty unless the report includes it.
    QString outerShort;
    QString outerDesc;
    QString altUnit;
    QString unit;
    QString innerShort;
    QString innerDesc;
    // 0 in the analysis, which has no months. With the year leading, numeric order is also date
    // order.
    int month = 0; // year * 100 + month
    Figures moved; // invoiced (the monthly report: the month's)
    Figures returned;
};

bool oneOf(const QString &text, std::initializer_list<QStringView> items)
{
    for (QStringView item : items)
        if (text == item)
            return true;
    return false;
}

QString monthHeading(int month)
{
    // Splits the number again: 208104 gives 4 and 2081, written as "04/2081".
    return u"%1/%2"_s.arg(month % 100, 2, 10, QChar(u'0')).arg(month / 100);
}

// The three columns of one column group.
struct GroupColumns
{
    int alt;
    int qty;
    int value;
};

// The headings of the column groups: a month's "MM/YYYY" per month found and "Total"
// (the monthly report), or the invoiced, returned and net figures (the analysis).
QStringList groupHeadings(const AnalysisVariant &v, const QList<int> &months)
{
    // The positions count: add() writes the invoiced, returned and net figures to groups 0, 1 and
    // 2, and the monthly report relies on "Total" being the last group.
    if (!v.monthly) {
        const QString cycle = v.sales ? u"Sales"_s : u"Purchase"_s;
        return { cycle, cycle + u" Return"_s, u"Net "_s + cycle };
    }
    QStringList headings;
    for (int month : months)
        headings.append(monthHeading(month));
    headings.append(u"Total"_s);
    return headings;
}

// The columns of either report, made as it runs: the item's, then the three of each column
// group, named by the group's heading ("04/2081 Qty", "Sales Return Value").
report::ReportColumns<> analysisColumns(const AnalysisParams &p, const AnalysisVariant &v, const QStringList &groups)
{
    const bool party = v.partyWise;
    const QString side = v.sales ? u"Customer"_s : u"Vendor"_s;
    // A column that is not wanted keeps its place with a width of 0, because the grid still looks
    // it up by name and writes to it.
    const int unitWidth = party ? 0 : 700;
    report::ReportColumns<> columns;
    // The item's columns are headed in the second heading row, with the outer item's
    // heading over the inner one's when the report includes them.
    columns.append({}, 1400, report::Left, u"Short Name"_s);
    columns.append(p.include ? (party ? side + u" Description"_s : u"Product Description"_s) : QString(),
                   v.monthly ? 2500 : 2550, report::Left, u"Description"_s);
    columns.append({}, p.altQty ? unitWidth : 0, report::Left, u"Alt Unit"_s);
    columns.append({}, p.qty ? unitWidth : 0, report::Left, u"Unit"_s);
    // The months keep their width on any screen.
    const int figureWidth = v.monthly ? 1200 : 1250;
    for (const QString &heading : groups) {
        // The constructor of AnalysisGrid rebuilds these names from the same headings, so a change
        // of suffix has to be made in both places.
        columns.append(heading, p.altQty ? figureWidth : 0, report::Right, heading + u" Alt Qty"_s, !v.monthly);
        columns.append(heading, p.qty ? figureWidth : 0, report::Right, heading + u" Qty"_s, !v.monthly);
        columns.append(heading, figureWidth, report::Right, heading + u" Value"_s, !v.monthly);
    }
    return columns;
}

// The grid of either report: its columns, the row kinds and their sums.
class AnalysisGrid
{
public:
    AnalysisGrid(const AnalysisParams &params, const AnalysisVariant &variant, ReportWriter &out,
                 const QList<int> &months)
        : m_p(params)
        , m_v(variant)
        , m_out(out)
        , m_months(months)
        , m_grouping(oneOf(params.sortOn,
                           { u"Area", u"Agent", u"Document Agent", u"Product Group", u"Product Sub Group" }))
        , m_subGrouping(params.sortOn == u"Product Sub Group"_s)
        , m_indent(params.sortOn == u"Product Group"_s       ? 3
                       : params.sortOn == u"Product Sub Group"_s ? 6
                                                                 : 0,
                   u' ')
        , m_columns(analysisColumns(params, variant, groupHeadings(variant, months)))
        , m_short(m_columns.at(u"Short Name"))
        , m_desc(m_columns.at(u"Description"))
        , m_altUnit(m_columns.at(u"Alt Unit"))
        , m_unit(m_columns.at(u"Unit"))
    {
        // Finds the three columns of each heading in heading order, so an index into m_groups also
        // serves for the sums, which are sized from it below, and in the monthly report for
        // m_months.
        for (const QString &heading : groupHeadings(variant, months))
            m_groups.push_back({ m_columns.at(report::columnName(heading + u" Alt Qty"_s)),
                                 m_columns.at(report::columnName(heading + u" Qty"_s)),
                                 m_columns.at(report::columnName(heading + u" Value"_s)) });
        for (auto *sums : { &m_outerSums, &m_subGroupSums, &m_groupSums, &m_grandSums })
            sums->resize(m_groups.size());
    }

    void layOut()
    {
        m_columns.layOut(m_out, m_p.screenTwips);
        report::ReportTable &grid = m_out.layout();
        grid.setHeadingRows(2);
        const QString side = m_v.sales ? u"Customer"_s : u"Vendor"_s;
        const QString outer = m_v.partyWise ? side + u" Description"_s : u"Product Description"_s;
        const QString inner = m_v.partyWise ? u"Product Description"_s : side + u" Description"_s;
        grid.setHeading(1, m_short, u"Short Name"_s);
        // With the inner items included, this second heading row names the inner item under the
        // outer one's heading; otherwise the first row leaves the column unnamed and the outer
        // item is named here.
        grid.setHeading(1, m_desc, m_p.include ? inner : outer);
        grid.setHeading(1, m_altUnit, u"Alt Unit"_s);
        grid.setHeading(1, m_unit, u"Unit"_s);
        for (const GroupColumns &group : m_groups) {
            grid.setHeading(1, group.alt, u"Alt Qty"_s);
            grid.setHeading(1, group.qty, u"Qty"_s);
            grid.setHeading(1, group.value, u"Value"_s);
        }
    }

    // Expects at least one item, as the grand total is written regardless. Each item is compared
    // with the one before it to open headings and lines, and with the one after it to close them.
    void write(const std::vector<Item> &items)
    {
        for (size_t i = 0; i < items.size(); ++i) {
            m_out.throwIfCancelled();
            const Item &r = items[i];
            const Item *next = i + 1 < items.size() ? &items[i + 1] : nullptr;
            const bool first = i == 0;
            const bool newGroup = m_grouping && (first || r.group != items[i - 1].group);
            // A new group also opens a new sub group, so sub groups of the same name under two
            // groups each get their own heading.
            const bool newSubGroup = m_subGrouping && (newGroup || r.subGroup != items[i - 1].subGroup);
            if (newGroup)
                heading(u"Group"_s, r.group);
            if (newSubGroup)
                heading(u"Sub Group"_s, u"   "_s + r.subGroup);
            const bool newOuter = first || newGroup || newSubGroup || r.outerShort != items[i - 1].outerShort
                || r.outerDesc != items[i - 1].outerDesc;
            // An inner party or product keeps one line across the months, as an outer one does.
            const bool newInner = newOuter || r.innerShort != items[i - 1].innerShort
                || r.innerDesc != items[i - 1].innerDesc;
            // Without inner items the outer item's own row takes the figures, and its further
            // months go on to the same row. With them the outer row is only a bold heading, and
            // the figures stand on the inner lines below it.
            if (!m_p.include) {
                if (newOuter) {
                    m_line = itemRow(r);
                    m_lineTotal = {};
                }
                add(m_line, r, false);
            } else {
                if (newOuter) {
                    const qsizetype row = itemRow(r);
                    m_out.formatRow(row, true, false, false, u"LEFT"_s);
                }
                if (newInner) {
                    m_line = m_out.addRow();
                    m_lineTotal = {};
                    m_out.setText(m_line, m_short, r.innerShort);
                    m_out.setText(m_line, m_desc, r.innerDesc);
                }
                add(m_line, r, true);
            }

            // On the last item next is null, and the order of these tests keeps it from being
            // read: sub grouping implies grouping, so groupEnds is already true for subGroupEnds,
            // and outerEnds is already true for innerEnds.
            const bool groupEnds = m_grouping && (!next || next->group != r.group);
            const bool subGroupEnds = m_subGrouping && (groupEnds || next->subGroup != r.subGroup);
            const bool outerEnds = !next || groupEnds || subGroupEnds || next->outerShort != r.outerShort
                || next->outerDesc != r.outerDesc;
            const bool innerEnds = m_p.include
                && (outerEnds || next->innerShort != r.innerShort || next->innerDesc != r.innerDesc);
            // A monthly line gets its total once its last month has been added. With values of 300
            // in 208104 and 200 in 208106 it shows those under their months and 500 under "Total";
            // a month in which the item has no statement row stays blank.
            if (m_v.monthly && (innerEnds || (outerEnds && !m_p.include)))
                writeFigures(m_line, groupCount() - 1, m_lineTotal);
            // Totals close from the inside out. total() clears the sums it has written, so the
            // next item, sub group or group starts from zero.
            if (outerEnds && m_p.include)
                total(m_v.partyWise ? (m_v.sales ? u"Customer Total"_s : u"Vendor Total"_s) : u"Product Total"_s,
                      m_outerSums);
            if (subGroupEnds)
                total(u"Sub Group Total"_s, m_subGroupSums);
            if (groupEnds)
                total(m_v.partyWise ? (m_p.sortOn == u"Area"_s ? u"Area"_s : u"Agent"_s) : u"Group Total"_s,
                      m_groupSums);
        }
        total(u"Grand Total"_s, m_grandSums);
    }

private:
    int groupCount() const { return int(m_groups.size()); }

    void heading(const QString &label, const QString &description)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, m_short, label);
        m_out.setText(row, m_desc, description);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
    }

    // A line, or an outer heading: the item's short name, its indented description, units.
    qsizetype itemRow(const Item &r)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, m_short, r.outerShort);
        m_out.setText(row, m_desc, m_indent + r.outerDesc);
        m_out.setText(row, m_altUnit, r.altUnit);
        m_out.setText(row, m_unit, r.unit);
        return row;
    }

    // Writes the figures of column group `g`, each rounded as shown; the sums add them
    // unrounded.
    Figures writeFigures(qsizetype row, int g, const Figures &f)
    {
        const GroupColumns &columns = m_groups[size_t(g)];
        m_out.setText(row, columns.alt, f.alt.format(m_p.quantityFormat));
        m_out.setText(row, columns.qty, f.qty.format(m_p.quantityFormat));
        m_out.setText(row, columns.value, report::amountText(f.value, m_p.amountFormat));
        return f;
    }

    // A statement row into its column groups; `inner` lines feed the outer item's sums.
    void add(qsizetype row, const Item &r, bool inner)
    {
        const auto sum = [&](int g, const Figures &f) {
            // Only inner lines feed the outer sums, since without them the item's own row already
            // is its total. The group sums are fed under every sort, but write() prints them only
            // where the sort has groups.
            if (inner)
                m_outerSums[size_t(g)] += f;
            m_subGroupSums[size_t(g)] += f;
            m_groupSums[size_t(g)] += f;
            m_grandSums[size_t(g)] += f;
        };
        if (m_v.monthly) {
            // The list of months was gathered from these same items, so the search succeeds. A
            // month absent from it would give -1 and an index outside the sums.
            const int g = int(m_months.indexOf(r.month));
            const Figures f = writeFigures(row, g, r.moved);
            sum(g, f);
            // The line's total is kept apart from the sums, whose last entry stays zero in the
            // monthly report; total() works that column out itself.
            m_lineTotal += f;
            return;
        }
        const Figures moved = writeFigures(row, 0, r.moved);
        const Figures returned = writeFigures(row, 1, r.returned);
        // The net is taken line by line and summed in its own entry: 120 invoiced and 20 returned
        // add 100 there.
        const Figures net = writeFigures(row, 2, moved - returned);
        sum(0, moved);
        sum(1, returned);
        sum(2, net);
    }

    // A total row: the sums of each column group (the monthly report adds its months into
    // the period's totals), zeros included; the sums start again.
    void total(const QString &label, std::vector<Figures> &sums)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, m_desc, label);
        Figures period;
        // The monthly report skips the last entry, which add() does not feed, and fills that
        // column with the sum of the months: 300 and 200 give 500. The analysis has its net
        // figures summed already and writes its three groups as they are.
        const int written = m_v.monthly ? groupCount() - 1 : groupCount();
        for (int g = 0; g < written; ++g)
            period += writeFigures(row, g, sums[size_t(g)]);
        if (m_v.monthly)
            writeFigures(row, groupCount() - 1, period);
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
        std::fill(sums.begin(), sums.end(), Figures {});
    }

    // Held by reference, so the parameters and the variant must live as long as the grid does.
    const AnalysisParams &m_p;
    const AnalysisVariant &m_v;
    ReportWriter &m_out;
    const QList<int> m_months;
    const bool m_grouping;
    const bool m_subGrouping;
    // Three blanks set the items below a group heading, six below a sub group heading, whose own
    // text is indented by three.
    const QString m_indent;
    // Declared before the indices below, because members are initialised in the order of their
    // declaration and the indices are looked up in it.
    const report::ReportColumns<> m_columns;
    const int m_short;
    const int m_desc;
    const int m_altUnit;
    const int m_unit;
    std::vector<GroupColumns> m_groups;
    // The row being filled and its running total outlast one pass of the loop, as the months of a
    // line arrive as separate items.
    qsizetype m_line = 0;
    Figures m_lineTotal;
    // Each set of sums has one entry per column group.
    std::vector<Figures> m_outerSums;
    std::vector<Figures> m_subGroupSums;
    std::vector<Figures> m_groupSums;
    std::vector<Figures> m_grandSums;
};

Item readItem(const db::Rows::Row &row, bool analysis)
{
    // Filled by position, so the order here has to follow the members of Item.
    Item item { row.text(GrpDesc),   row.text(SGrpDesc),  row.text(OuterShort),
                row.text(OuterDesc), row.text(AltUnit),   row.text(Unit),
                row.text(InnerShort), row.text(InnerDesc), int(row.integer(Month)),
                {},                  {} };
    item.moved = { row.quantity(FirstFigure), row.quantity(FirstFigure + 1), row.amount(FirstFigure + 2) };
    // The monthly statement ends after three figures, so the returns can be read only in the
    // analysis.
    if (analysis)
        item.returned
            = { row.quantity(FirstFigure + 3), row.quantity(FirstFigure + 4), row.amount(FirstFigure + 5) };
    return item;
}

} // namespace salesanalysis

const QList<AnalysisVariant> &analysisVariants()
{
    // The three flags are monthly, sales and partyWise, in that order. The list is static, so the
    // pointers that analysisVariant() hands out stay valid.
    static const QList<AnalysisVariant> variants {
        { u"Customer Wise Monthly Sales"_s, true, true, true },
        { u"Product Wise Monthly Sales"_s, true, true, false },
        { u"Vendor Wise Monthly Purchase"_s, true, false, true },
        { u"Product Wise Monthly Purchase"_s, true, false, false },
        { u"Customer Wise Sales Analysis"_s, false, true, true },
        { u"Product Wise Sales Analysis"_s, false, true, false },
        { u"Vendor Wise Purchase Analysis"_s, false, false, true },
        { u"Product Wise Purchase Analysis"_s, false, false, false },
    };
    return variants;
}

const AnalysisVariant *analysisVariant(const QString &openFor)
{
    for (const AnalysisVariant &v : analysisVariants())
        if (v.openFor == openFor)
            return &v;
    return nullptr;
}

QStringList analysisSortItems(const AnalysisVariant &v)
{
    // analysisStatement() and AnalysisGrid compare these texts letter for letter. The first entry
    // of either list is the sort without group headings.
    if (!v.partyWise)
        return { u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s };
    return { v.sales ? u"Customer"_s : u"Vendor"_s, u"Area"_s, u"Agent"_s, u"Document Agent"_s };
}

QString includeCaption(const AnalysisVariant &v)
{
    if (v.partyWise)
        return u"Include Product"_s;
    return v.sales ? u"Include Customer"_s : u"Include Vendor"_s;
}

report::SqlFilter analysisStatement(const AnalysisParams &p, const AnalysisVariant &v, const db::Connection &company)
{
    using namespace salesanalysis;
    const QString &sort = p.sortOn;
    // A constant fills a level that does not apply, so the columns stay where Field expects them.
    const QString none = u"''"_s;
    QString group = none;
    QString subGroup = none;
    if (v.partyWise && sort == u"Area"_s)
        group = u"COALESCE(Area.AreaDesc, 'No Area')"_s;
    else if (v.partyWise && oneOf(sort, { u"Agent", u"Document Agent" }))
        group = u"COALESCE(Agent.AgentDesc, 'No Agent')"_s;
    else if (!v.partyWise) {
        // Product reports select both levels even under the plain Product sort, where the grid
        // shows no headings for them.
        group = u"COALESCE(Grp.GrpDesc, 'No Group')"_s;
        subGroup = u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s;
    }
    const QStringList party { u"Gl.GlShortName"_s, u"Gl.GlDesc"_s };
    const QStringList product { u"Product.PShortName"_s, u"Product.PDesc"_s };
    const QStringList outer = v.partyWise ? party : product;
    const QStringList inner = !p.include ? QStringList { none, none } : v.partyWise ? product : party;
    // Units belong to a product, so a party's figures summed over its products have none.
    // Selecting them would also split the party into a row per pair of units.
    const QStringList units = v.partyWise && !p.include
        ? QStringList { none, none }
        : QStringList { u"COALESCE(AltUnit.UnitShortName, '')"_s, u"COALESCE(Unit.UnitShortName, '')"_s };
    const QString month = v.monthly ? company.yearMonth(u"Stk.VDate"_s) : u"0"_s;
    // The order is that of the Field enum, with the figures behind it from FirstFigure on.
    const QStringList levels = QStringList { group, subGroup } + outer + units + inner + QStringList { month };

    // A sale goes out and a sales return comes in; purchases the other way round. A row's
    // value counts on the side on which its quantity is above zero.
    const QString out = v.sales ? u"Out"_s : u"In"_s;
    const QString back = v.sales ? u"In"_s : u"Out"_s;
    QString figures;
    // The monthly report does not ask for the return sources, so its value needs no split. In the
    // sales analysis a row with an InQty of 5, an OutQty of 0 and a value of 50 adds 50 to the
    // returned value and 0 to the invoiced one.
    if (v.monthly)
        figures = u"SUM(Stk.%1AltQty), SUM(Stk.%1Qty), SUM(Stk.SalesValue)"_s.arg(out);
    else
        figures = u"SUM(Stk.%1AltQty), SUM(Stk.%1Qty), "
                  u"SUM(CASE WHEN Stk.%1Qty > 0 THEN Stk.SalesValue ELSE 0 END), "
                  u"SUM(Stk.%2AltQty), SUM(Stk.%2Qty), "
                  u"SUM(CASE WHEN Stk.%2Qty > 0 THEN Stk.SalesValue ELSE 0 END)"_s.arg(out, back);

    report::SqlFilter s;
    // Outer joins keep a movement whose party, product or group is missing, so its figures can
    // still count. Agent, area and groups are joined under every sort, which lets the filters
    // below name them.
    s.sql = u"SELECT "_s + levels.join(u", "_s) + u", "_s + figures
        + u" FROM StockTransaction Stk"
          u" LEFT OUTER JOIN GeneralLedger Gl ON Stk.GLCode = Gl.GLCode"
          u" LEFT OUTER JOIN Agent ON Gl.AgentCode = Agent.AgentCode"
          u" LEFT OUTER JOIN Area ON Gl.AreaCode = Area.AreaCode"
          u" LEFT OUTER JOIN Product ON Stk.PCode = Product.PCode"
          u" LEFT OUTER JOIN ProductGroup Grp ON Product.GrpCode = Grp.GrpCode"
          u" LEFT OUTER JOIN ProductSubGroup SGrp ON Product.SGrpCode = SGrp.SGrpCode"
          u" LEFT OUTER JOIN Unit AltUnit ON Product.AltUnitCode = AltUnit.UnitCode"
          u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"_s;
    // The invoices of the cycle, the challan rows an invoice has valued, and (in the
    // analysis) the returns.
    const QString invoice = v.sales ? u"SB"_s : u"PB"_s;
    const QString sources = v.monthly ? u"'%1'"_s.arg(invoice)
                                      : u"'%1', '%2'"_s.arg(invoice, v.sales ? u"SR"_s : u"PR"_s);
    // The parentheses make the period apply to both sides of the OR. Its two dates are the first
    // placeholders, so their values go in before those of the filters.
    s.sql += u" WHERE (Stk.Source IN (%1) OR Stk.AltSource = '%2') AND Stk.VDate BETWEEN ? AND ?"_s.arg(sources,
                                                                                                          invoice);
    s.params << p.dateFrom << p.dateTo;
    FilterColumns columns;
    // The ledger goes by the alias Gl in this statement, which the default column names do not
    // know.
    columns.ledger = u"Gl.GlDesc"_s;
    columns.ledgerShortName = u"Gl.GlShortName"_s;
    columns.agent = u"Agent.AgentDesc"_s;
    columns.area = u"Area.AreaDesc"_s;
    columns.product = u"Product.PDesc"_s;
    columns.productGroup = u"Grp.GrpDesc"_s;
    columns.productSubGroup = u"SGrp.SGrpDesc"_s;
    s += ledgerFilterClause(p, columns);
    s += productFilterClause(p, columns);

    // Constants are left out: they do not divide the rows, and some databases take a bare number
    // in GROUP BY as a column position. The outer item's two columns remain in every variant, so
    // the list is never empty.
    QStringList grouped;
    for (const QString &level : levels)
        if (level != none && level != u"0"_s)
            grouped.append(level);
    s.sql += u" GROUP BY "_s + grouped.join(u", "_s);
    // The order serves AnalysisGrid::write(), which sees only neighbours. Group levels come first
    // where the sort shows them, and both texts of an item are sorted by, since both are compared
    // there.
    QStringList order;
    if (group != none && oneOf(sort, { u"Area", u"Agent", u"Document Agent", u"Product Group", u"Product Sub Group" }))
        order.append(group);
    if (sort == u"Product Sub Group"_s)
        order.append(subGroup);
    order += { outer.at(1), outer.at(0) };
    // An inner item's months follow each other, for its one line across them.
    if (p.include)
        order += { inner.at(1), inner.at(0) };
    // Last, so that the months of one line stand together and run from the earliest to the latest.
    if (v.monthly)
        order.append(month);
    s.sql += u" ORDER BY "_s + order.join(u", "_s);
    return s;
}

void buildSalesAnalysis(const AnalysisParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace salesanalysis;
    const AnalysisVariant *v = analysisVariant(p.openFor);
    if (!v)
        return;
    out.titles().title = p.openFor;
    out.titles().caption = p.openFor;
    out.titles().header = periodHeader(p);
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"No Record Found."_s);

    // The rows are already summed by item (and month): a few per party or product. The
    // months found among them are the report's column groups.
    const report::SqlFilter statement = analysisStatement(p, *v, company);
    std::vector<Item> items;
    std::set<int> months;
    // Each batch is turned into Items as it arrives, and cancelling is checked once per batch. The
    // set keeps the months distinct and ascending, 208012 before 208101, whatever order the rows
    // come in.
    company.stream(statement.sql, statement.params, 256, [&](const db::Rows &batch) {
        out.throwIfCancelled();
        for (const db::Rows::Row row : batch) {
            items.push_back(readItem(row, !v->monthly));
            months.insert(items.back().month);
        }
    });
    // Leaving here keeps write() from putting out a grand total with no lines above it.
    if (items.empty())
        return;
    // In the analysis the set holds only the month 0, so an empty list is passed instead.
    AnalysisGrid grid(p, *v, out, v->monthly ? QList<int>(months.begin(), months.end()) : QList<int>());
    grid.layOut();
    grid.write(items);
}

std::optional<report::ReportBuilder> salesAnalysisBuilder(const AnalysisParams &params)
{
    // An unknown text is refused before any report runs. The lambda holds its own copy of params,
    // since it can run after this call has returned.
    if (!analysisVariant(params.openFor))
        return std::nullopt;
    return [params](db::Connection &company, ReportWriter &out) { buildSalesAnalysis(params, company, out); };
}

} // namespace vantrel::reports
