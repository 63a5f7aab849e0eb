#include "reports/stock/stockledger.h"

#include "core/catalogue/catalogue.h"
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/revalue.h"
#include "reportwindow/reportcolumns.h"

#include <array>
#include <cstddef>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockledgerdetail {

enum class Level { Godown, Group, SubGroup, Product, Batch };

// Opening, receipts and issues of each level, each added as its cell shows it.
using Totals = report::GroupTotals<6>;
enum Sum { ObQty, InQty, OutQty, ObVal, InVal, OutVal };
using LevelSums = Totals::Amounts;

Amount qtyBalance(const LevelSums &s)
{
    return s[ObQty] + s[InQty] - s[OutQty];
}
Amount valBalance(const LevelSums &s)
{
    return s[ObVal] + s[InVal] - s[OutVal];
}

// The columns with values: each quantity followed by its value.
constexpr report::ReportColumns ValueColumns({
    { u"Date", 1000, report::Left },
    { u"Source", 800, report::Left },
    { u"Document No", 950, report::Left },
    { u"Particulars", 2100, report::Left },
    { u"In Qty", 1050, report::Right },
    { u"Value", 1150, report::Right, u"In Value" },
    { u"Out Qty", 1050, report::Right },
    { u"Value", 1150, report::Right, u"Out Value" },
    { u"Balance", 1050, report::Right },
    { u"Value", 1150, report::Right, u"Balance Value" },
});

// The columns of quantities alone.
constexpr report::ReportColumns QtyColumns({
    { u"Date", 1250, report::Left },
    { u"Source", 1000, report::Left },
    { u"Document No", 1300, report::Left },
    { u"Particulars", 4000, report::Left },
    { u"In Qty", 1300, report::Right },
    { u"Out Qty", 1300, report::Right },
    { u"Balance", 1300, report::Right },
});

// The columns of the layout the ledger shows, found once; the values' are -1 without values.
struct Columns
{
    template<std::size_t N>
    explicit Columns(const report::ReportColumns<N> &list)
        : date(list.at(u"Date"))
        , source(list.at(u"Source"))
        , number(list.at(u"Document No"))
        , particulars(list.at(u"Particulars"))
        , inQty(list.at(u"In Qty"))
        , inVal(list.find(u"In Value"))
        , outQty(list.at(u"Out Qty"))
        , outVal(list.find(u"Out Value"))
        , balance(list.at(u"Balance"))
        , balanceVal(list.find(u"Balance Value"))
    { }

    int date, source, number, particulars, inQty, inVal, outQty, outVal, balance, balanceVal;
};

Columns columnsOf(bool values)
{
    return values ? Columns(ValueColumns) : Columns(QtyColumns);
}

void layOutDetail(ReportWriter &out, const StockLedgerParams &p)
{
    startStockReport(
        out, p.openFor + (p.values ? u" Details With Value ("_s : u" Details ("_s) + p.sortOn + u" Wise)"_s,
        periodHeader(p));
    out.setPeriod(p.dateFrom, p.dateTo);
    if (p.values)
        ValueColumns.layOut(out, p.screenTwips);
    else
        QtyColumns.layOut(out, p.screenTwips);
}

// The particulars of a movement without a party, by its kind: the stock and production
// documents that move goods are named, the opening stock (a balance, unnumbered) and the
// others are not.
QString partyLessParticulars(const QString &source)
{
    const QString code = source.trimmed();
    for (const DocumentKind &kind : documentKinds()) {
        const bool named
            = kind.family == DocumentFamily::Stock && kind.numbered && kind.stock != StockMovement::None;
        if (named && code.compare(kind.source, Qt::CaseInsensitive) == 0)
            return u"   "_s + kind.nameIn(KindPlace::StockLedger);
    }
    return {};
}

// The levels of a variant, outermost first.
QList<Level> levelsOf(const StockLedgerParams &p, const stockledger::Shape &shape)
{
    QList<Level> levels;
    if (p.openFor == GodownStockLedger)
        levels << Level::Godown;
    if (shape.groups && p.sortOn != u"Product"_s)
        levels << Level::Group;
    if (shape.subGroups && p.sortOn == u"Product Sub Group"_s)
        levels << Level::SubGroup;
    levels << Level::Product;
    if (p.batch)
        levels << Level::Batch;
    if (p.openFor == ProductGodownStockLedger)
        levels << Level::Godown;
    return levels;
}

class DetailWriter
{
public:
    DetailWriter(const StockLedgerParams &p, const stockledger::Shape &shape, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_frame(out, p.amountFormat)
        , m_cols(columnsOf(p.values))
        , m_qtyDecimals(decimal::decimalsOfFormat(p.quantityFormat))
        , m_valDecimals(decimal::decimalsOfFormat(p.amountFormat))
        , m_levels(levelsOf(p, shape))
        , m_breaks(int(m_levels.size()))
        , m_totals(int(m_levels.size()))
    { }

    // A line (a product, its batch, its godown) begins: the headings of the groups that
    // change, then its opening when it has rows before the period.
    void startLine(const db::Rows::Row &line);
    // The movements come in parts of rows; each part's columns are found once.
    void readFrom(const db::Rows &rows);
    // A movement of the line begun last, with its running balance.
    void movement(const db::Rows::Row &row);
    void finish();

private:
    // The columns of a movement, found once per part of the rows read.
    enum Field {
        Source,
        VNo,
        VDate,
        VMiti,
        InQtyField,
        OutQtyField,
        Val,
        GlDesc,
        Narration,
        Remarks,
        FieldCount
    };

    void writeRowEnd(qsizetype row, const LevelSums &figures);

    QString qtyText(Amount value) const { return value.toString(m_qtyDecimals); }
    // A figure written into a movement's cell, rounded there only: the running balances
    // and the totals add the exact figures, so that a balance of values each stored with
    // more places than shown ends where the valuation of the stock ends.
    Amount figure(qsizetype row, int col, Amount value, int decimals)
    {
        m_out.setFigure(row, col, value, decimals);
        return value;
    }
    QString valText(Amount value) const { return value.toString(m_valDecimals); }
    // The date cell of a movement; the movements of one day share one text.
    QString dateText(const db::Rows::Row &row);
    // The particulars of a movement without a party; the movements of one kind in a row
    // share one text.
    const QString &partyLessParticularsOf(const QString &source)
    {
        if (source != m_lastSource || m_lastSource.isNull()) {
            m_lastSource = source.isNull() ? u""_s : source;
            m_lastParticulars = partyLessParticulars(source);
        }
        return m_lastParticulars;
    }
    // The particulars of a movement with a party; the movements of one party in a row share
    // one text.
    const QString &partyParticularsOf(const QString &party)
    {
        if (party != m_lastParty || m_partyParticulars.isNull()) {
            m_lastParty = party;
            m_partyParticulars = u"   "_s + party;
        }
        return m_partyParticulars;
    }

    void heading(Level level, const QString &key);
    void total(Level level, const LevelSums &sums);
    // A total row: its label, the level's quantities (or "N/A"), with values its values.
    void totalRow(const QString &label, const LevelSums &sums, bool quantities);
    // The sums of the level that keeps the running balance: the innermost, the one whose
    // lines the movements are of (a godown of the product, a batch, a product).
    const LevelSums &balanceSums() const;
    void addToSums(const LevelSums &figures);

    const StockLedgerParams &m_p;
    ReportWriter &m_out;
    FrameRows m_frame;
    Columns m_cols;
    int m_qtyDecimals;
    int m_valDecimals;
    const QList<Level> m_levels;
    report::GroupBreaks m_breaks;
    Totals m_totals;
    bool m_any = false;
    const db::Rows *m_fieldsOf = nullptr;
    std::array<qsizetype, FieldCount> m_at {};
    QVariant m_lastDay;
    QString m_lastDayText;
    QString m_lastSource;
    QString m_lastParticulars;
    QString m_lastParty;
    QString m_partyParticulars;
};

void DetailWriter::heading(Level level, const QString &key)
{
    switch (level) {
    case Level::Godown:
        m_frame.groupHeading(m_cols.number, m_cols.particulars, u"Godown"_s, key, true);
        break;
    case Level::Group:
        m_frame.groupHeading(m_cols.number, m_cols.particulars, u"Pro Group"_s, key, true);
        break;
    case Level::SubGroup:
        m_frame.groupHeading(m_cols.number, m_cols.particulars, u"Pro Sub Grp"_s, key, true);
        break;
    case Level::Product:
    case Level::Batch: {
        const qsizetype row = m_frame.newRow(true);
        m_out.setText(row, m_cols.particulars, level == Level::Batch ? u"  "_s + key : key);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
        break;
    }
    }
}

void DetailWriter::total(Level level, const LevelSums &sums)
{
    QString label;
    bool quantities = true;
    switch (level) {
    case Level::Godown:
        label = u"Godown Total  "_s;
        quantities = false;
        break;
    case Level::Group:
        label = u"Pro Group Total  "_s;
        quantities = false;
        break;
    case Level::SubGroup:
        label = u"Pro Sub Group Total  "_s;
        break;
    case Level::Product:
        label = u"Product Total  "_s;
        break;
    case Level::Batch:
        label = u"Batch Total  "_s;
        break;
    }
    if (!quantities && !m_p.values)
        return;
    totalRow(label, sums, quantities);
}

void DetailWriter::totalRow(const QString &label, const LevelSums &s, bool quantities)
{
    const qsizetype row = m_frame.newRow(false);
    m_out.setText(row, m_cols.particulars, label);
    if (quantities) {
        m_out.setText(row, m_cols.inQty, qtyText(s[InQty]));
        m_out.setText(row, m_cols.outQty, qtyText(s[OutQty]));
        m_out.setText(row, m_cols.balance, qtyText(qtyBalance(s)));
    } else {
        for (int col : { m_cols.inQty, m_cols.outQty, m_cols.balance })
            m_out.setText(row, col, u"N/A"_s);
    }
    if (m_p.values) {
        m_out.setText(row, m_cols.inVal, valText(s[InVal]));
        m_out.setText(row, m_cols.outVal, valText(s[OutVal]));
        m_out.setText(row, m_cols.balanceVal, valText(valBalance(s)));
    }
    m_out.formatRow(row, true, false, false, u"RIGHT"_s);
}

const LevelSums &DetailWriter::balanceSums() const
{
    return m_totals.level(int(m_levels.size()) - 1);
}

// Without values the values' sums stay 0: a row's figures hold no values then.
void DetailWriter::addToSums(const LevelSums &f)
{
    m_totals.add(f);
}

void DetailWriter::startLine(const db::Rows::Row &line)
{
    // The keys of the line's groups; a change at one level starts every level inside it anew.
    std::vector<QString> keys;
    for (Level level : m_levels) {
        switch (level) {
        case Level::Godown:
            keys.push_back(line.text(u"GodownDesc"));
            break;
        case Level::Group:
            keys.push_back(line.text(u"GrpDesc"));
            break;
        case Level::SubGroup:
            keys.push_back(line.text(u"SGrpDesc"));
            break;
        case Level::Product:
            keys.push_back(line.text(u"PDesc"));
            break;
        case Level::Batch: {
            const QString label = pick::GetBatchInfoText(line);
            keys.push_back((label.isEmpty() ? u"No Batch"_s : label));
            break;
        }
        }
    }
    const int opened = m_breaks.opens(keys);
    if (m_any)
        for (int i = int(m_levels.size()) - 1; i >= opened; --i)
            total(m_levels[i], m_totals.take(i));
    for (int i = opened; i < int(m_levels.size()); ++i)
        heading(m_levels[i], keys[std::size_t(i)]);
    m_any = true;
    if (line.integer(u"Before") == 0)
        return;

    // The opening row shows the line's own opening, and the line's running balance goes on
    // from it: in the Product/Godown variant a godown's balance is its own.
    LevelSums figures;
    const qsizetype row = m_frame.newRow(true);
    m_out.setText(row, m_cols.particulars, u"Opening Balance..."_s);
    figures[ObQty] = figure(row, m_cols.balance, line.amount(u"ObQty"), m_qtyDecimals);
    if (m_p.values)
        figures[ObVal] = figure(row, m_cols.balanceVal, line.amount(u"ObVal"), m_valDecimals);
    addToSums(figures);
}

void DetailWriter::readFrom(const db::Rows &rows)
{
    if (m_fieldsOf == &rows)
        return;
    static const std::array<QStringView, FieldCount> names { u"Source",    u"VNo",    u"VDate", u"VMiti",
                                                             u"InQty",     u"OutQty", u"Val",   u"GlDesc",
                                                             u"Narration", u"Remarks" };
    for (std::size_t i = 0; i < names.size(); ++i)
        m_at[i] = rows.requireColumn(names[i]);
    m_fieldsOf = &rows;
}

void DetailWriter::movement(const db::Rows::Row &r)
{
    const auto text = [&r, this](Field f) { return r.text(m_at[f]); };
    LevelSums figures;
    const qsizetype row = m_frame.newRow(true);
    const QString source = text(Source);
    m_out.setText(row, m_cols.date, dateText(r));
    m_out.setText(row, m_cols.source, source);
    m_out.setText(row, m_cols.number, text(VNo));
    m_out.setText(row, m_cols.particulars,
                  r.isNull(m_at[GlDesc]) ? partyLessParticularsOf(source) : partyParticularsOf(text(GlDesc)));
    // One side of the movement: its quantity and, with values, its value, when it moved.
    const auto side = [&](Field qtyField, int qtyCol, int valCol, Amount &qtySum, Amount &valSum) {
        const Amount moved = r.amount(m_at[qtyField]);
        if (moved.isZero())
            return;
        qtySum = figure(row, qtyCol, moved, m_qtyDecimals);
        if (m_p.values)
            valSum = figure(row, valCol, r.amount(m_at[Val]), m_valDecimals);
    };
    side(InQtyField, m_cols.inQty, m_cols.inVal, figures[InQty], figures[InVal]);
    side(OutQtyField, m_cols.outQty, m_cols.outVal, figures[OutQty], figures[OutVal]);
    writeRowEnd(row, figures);

    if (m_p.remarks) {
        if (const QString narration = text(Narration); !narration.isEmpty())
            m_frame.noteRows(narration, 50, u"   Narr ->>"_s, m_cols.source, m_cols.particulars);
        if (const QString remarks = text(Remarks); !remarks.isEmpty())
            m_frame.noteRows(remarks, 50, u"   Rem ->>"_s, m_cols.source, m_cols.particulars);
    }
}

QString DetailWriter::dateText(const db::Rows::Row &r)
{
    const QVariant &day = r.value(m_at[VDate]);
    const QVariant &miti = r.value(m_at[VMiti]);
    const QVariant &shown = miti.isNull() ? day : miti;
    if (shown.isNull() || shown != m_lastDay) {
        m_lastDay = shown;
        m_lastDayText = dateCell(m_p, r.date(m_at[VDate]), r.text(m_at[VMiti]));
    }
    return m_lastDayText;
}

// The row's figures go into the sums; its balance is the running one of its line.
void DetailWriter::writeRowEnd(qsizetype row, const LevelSums &figures)
{
    addToSums(figures);
    const LevelSums &balance = balanceSums();
    m_out.setFigure(row, m_cols.balance, qtyBalance(balance), m_qtyDecimals);
    if (m_p.values)
        m_out.setFigure(row, m_cols.balanceVal, valBalance(balance), m_valDecimals);
}

void DetailWriter::finish()
{
    if (!m_any)
        return;
    for (int i = int(m_levels.size()) - 1; i >= 0; --i)
        total(m_levels[i], m_totals.level(i));
    if (m_p.values)
        totalRow(u"Grand Total  "_s, m_totals.grand(), false);
}

// The texts that tell one line from another.
QString lineKey(const db::Rows::Row &row, const QList<qsizetype> &columns)
{
    QString key;
    for (qsizetype column : columns)
        key += row.text(column) + QChar(0x1f);
    return key;
}

// Whether the row's values in `columns` are `values` (none yet: no line).
bool sameValues(const db::Rows::Row &row, const QList<qsizetype> &columns, const QVariantList &values)
{
    if (values.size() != columns.size())
        return false;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (row.value(columns.at(i)) != values.at(i))
            return false;
    return true;
}

QList<qsizetype> columnsOf(const db::Rows &rows, const QStringList &names)
{
    QList<qsizetype> columns;
    for (const QString &name : names)
        columns.append(rows.requireColumn(name));
    return columns;
}

// The code of the product every line is of (one product, or its batches or godowns); none
// when the lines hold several products.
QVariant onlyProductOf(const db::Rows &lines)
{
    const qsizetype code = lines.requireColumn(u"PCode");
    const QVariant first = lines.first().value(code);
    for (const db::Rows::Row line : lines)
        if (line.value(code) != first)
            return {};
    return first;
}

} // namespace stockledgerdetail

void buildStockLedgerDetail(const StockLedgerParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace stockledgerdetail;
    const stockledger::Shape shape = stockledger::shapeOf(p);
    if (p.values)
        RevalueListedProducts(company, stockledger::ledgerProducts(p, shape), p.dateTo, p.amountFormat);
    const report::SqlFilter linesStatement
        = stockledger::ledgerLines(p, shape, stockledger::LineSums::Opening, company);
    const db::Rows lines = company.select(linesStatement.sql, linesStatement.params);
    if (lines.isEmpty())
        return;

    layOutDetail(out, p);
    DetailWriter writer(p, shape, out);
    const QStringList keyNames = stockledger::lineKeyColumns(shape);
    const QList<qsizetype> lineColumns = columnsOf(lines, keyNames);
    qsizetype next = 0;
    QString current;
    QVariantList currentValues;
    // Both statements give the lines in one order: each movement's line, and the lines
    // before it that have no movement, begin as the movement comes. A line's movements
    // follow one another: its key text is made again only when the key values change.
    const report::SqlFilter movements = stockledger::ledgerMovements(p, shape, onlyProductOf(lines));
    company.stream(movements.sql, movements.params, 2048, [&](const db::Rows &batch) {
        const QList<qsizetype> movementColumns = columnsOf(batch, keyNames);
        writer.readFrom(batch);
        for (const db::Rows::Row row : batch) {
            out.throwIfCancelled();
            if (!sameValues(row, movementColumns, currentValues)) {
                currentValues.clear();
                for (qsizetype column : movementColumns)
                    currentValues.append(row.value(column));
                const QString key = lineKey(row, movementColumns);
                if (key != current) {
                    while (next < lines.size()) {
                        const db::Rows::Row line = lines[next++];
                        writer.startLine(line);
                        if (lineKey(line, lineColumns) == key)
                            break;
                    }
                    current = key;
                }
            }
            writer.movement(row);
        }
    });
    while (next < lines.size())
        writer.startLine(lines[next++]);
    writer.finish();
}

} // namespace vantrel::reports
