#include "reports/stock/stockledger.h"

#include "core/catalogue/catalogue.h"
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/stock/revalue.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace stockledgerdetail {

enum class Level { Godown, Group, SubGroup, Product, Batch };

// Opening, receipts and issues of one level, each added as its cell shows it.
struct LevelSums
{
    Amount obQty, inQty, outQty;
    Amount obVal, inVal, outVal;

    Amount qtyBalance() const { return obQty + inQty - outQty; }
    Amount valBalance() const { return obVal + inVal - outVal; }
};

struct LevelState
{
    Level level;
    QString key;
    LevelSums sums;
};

// The columns of the two layouts.
struct Columns
{
    int inQty, inVal, outQty, outVal, balance, balanceVal;
};

Columns columnsOf(bool values)
{
    return values ? Columns { 4, 5, 6, 7, 8, 9 } : Columns { 4, -1, 5, -1, 6, -1 };
}

void layOutDetail(ReportWriter &out, const StockLedgerParams &p)
{
    startStockReport(out, p.openFor + (p.values ? u" Details With Value ("_s : u" Details ("_s) + p.sortOn
                              + u" Wise)"_s,
                     periodHeader(p));
    out.setPeriod(p.dateFrom, p.dateTo);
    if (p.values)
        layOutColumns(out,
                      { { u"Date"_s, 1000 },
                        { u"Source"_s, 800 },
                        { u"Document No"_s, 950 },
                        { u"Particulars"_s, 2100 },
                        { u"In Qty"_s, 1050, true },
                        { u"Value"_s, 1150, true },
                        { u"Out Qty"_s, 1050, true },
                        { u"Value"_s, 1150, true },
                        { u"Balance"_s, 1050, true },
                        { u"Value"_s, 1150, true } },
                      p.screenTwips);
    else
        layOutColumns(out,
                      { { u"Date"_s, 1250 },
                        { u"Source"_s, 1000 },
                        { u"Document No"_s, 1300 },
                        { u"Particulars"_s, 4000 },
                        { u"In Qty"_s, 1300, true },
                        { u"Out Qty"_s, 1300, true },
                        { u"Balance"_s, 1300, true } },
                      p.screenTwips);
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
    {
        for (Level level : levelsOf(p, shape))
            m_levels.append({ level, {}, {} });
    }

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
    enum Field { Source, VNo, VDate, VMiti, InQty, OutQty, Val, GlDesc, Narration, Remarks, FieldCount };

    void writeRowEnd(qsizetype row, const LevelSums &figures);

    // A figure as its cell shows it, and the number the totals add: the figure rounded to
    // the places shown, which is what its text reads back as.
    ShownAmount qty(Amount value) const { return { qtyText(value), value.rounded(m_qtyDecimals) }; }
    ShownAmount val(Amount value) const { return { valText(value), value.rounded(m_valDecimals) }; }
    QString qtyText(Amount value) const { return value.toString(m_qtyDecimals); }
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

    void heading(const LevelState &state);
    void total(const LevelState &state);
    // A total row: its label, the level's quantities (or "N/A"), with values its values.
    void totalRow(const QString &label, const LevelSums &sums, bool quantities);
    // The sums of the levels that keep the running balance: the batch's, else the product's.
    const LevelSums &balanceSums() const;
    void addToSums(const LevelSums &figures);

    const StockLedgerParams &m_p;
    ReportWriter &m_out;
    FrameRows m_frame;
    Columns m_cols;
    int m_qtyDecimals;
    int m_valDecimals;
    QList<LevelState> m_levels;
    LevelSums m_report;
    bool m_any = false;
    const db::Rows *m_fieldsOf = nullptr;
    std::array<qsizetype, FieldCount> m_at {};
    QVariant m_lastDay;
    QString m_lastDayText;
    QString m_lastSource;
    QString m_lastParticulars;
};

void DetailWriter::heading(const LevelState &state)
{
    switch (state.level) {
    case Level::Godown:
        m_frame.groupHeading(2, 3, u"Godown"_s, state.key, true);
        break;
    case Level::Group:
        m_frame.groupHeading(2, 3, u"Pro Group"_s, state.key, true);
        break;
    case Level::SubGroup:
        m_frame.groupHeading(2, 3, u"Pro Sub Grp"_s, state.key, true);
        break;
    case Level::Product:
    case Level::Batch: {
        const qsizetype row = m_frame.newRow(true);
        m_out.setText(row, 3, state.level == Level::Batch ? u"  "_s + state.key : state.key);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
        break;
    }
    }
}

void DetailWriter::total(const LevelState &state)
{
    QString label;
    bool quantities = true;
    switch (state.level) {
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
    totalRow(label, state.sums, quantities);
}

void DetailWriter::totalRow(const QString &label, const LevelSums &s, bool quantities)
{
    const qsizetype row = m_frame.newRow(false);
    m_out.setText(row, 3, label);
    if (quantities) {
        m_out.setText(row, m_cols.inQty, qtyText(s.inQty));
        m_out.setText(row, m_cols.outQty, qtyText(s.outQty));
        m_out.setText(row, m_cols.balance, qtyText(s.qtyBalance()));
    } else {
        for (int col : { m_cols.inQty, m_cols.outQty, m_cols.balance })
            m_out.setText(row, col, u"N/A"_s);
    }
    if (m_p.values) {
        m_out.setText(row, m_cols.inVal, valText(s.inVal));
        m_out.setText(row, m_cols.outVal, valText(s.outVal));
        m_out.setText(row, m_cols.balanceVal, valText(s.valBalance()));
    }
    m_out.formatRow(row, true, false, false, u"RIGHT"_s);
}

const LevelSums &DetailWriter::balanceSums() const
{
    const Level inner = m_p.batch ? Level::Batch : Level::Product;
    for (const LevelState &state : m_levels)
        if (state.level == inner)
            return state.sums;
    return m_report;
}

void DetailWriter::addToSums(const LevelSums &f)
{
    const auto add = [&f, this](LevelSums &s) {
        s.obQty += f.obQty;
        s.inQty += f.inQty;
        s.outQty += f.outQty;
        if (m_p.values) {
            s.obVal += f.obVal;
            s.inVal += f.inVal;
            s.outVal += f.outVal;
        }
    };
    for (LevelState &state : m_levels)
        add(state.sums);
    add(m_report);
}

void DetailWriter::startLine(const db::Rows::Row &line)
{
    // The keys of the line's groups; a change at one level starts every level inside it anew.
    QStringList keys;
    for (const LevelState &state : std::as_const(m_levels)) {
        switch (state.level) {
        case Level::Godown:
            keys << line.text(u"GodownDesc");
            break;
        case Level::Group:
            keys << line.text(u"GrpDesc");
            break;
        case Level::SubGroup:
            keys << line.text(u"SGrpDesc");
            break;
        case Level::Product:
            keys << line.text(u"PDesc");
            break;
        case Level::Batch: {
            const QString label = pick::GetBatchInfoText(line);
            keys << (label.isEmpty() ? u"No Batch"_s : label);
            break;
        }
        }
    }
    qsizetype changed = 0;
    if (m_any)
        while (changed < m_levels.size() && m_levels[changed].key == keys[changed])
            ++changed;
    if (m_any)
        for (qsizetype i = m_levels.size() - 1; i >= changed; --i) {
            total(m_levels[i]);
            m_levels[i].sums = {};
        }
    for (qsizetype i = changed; i < m_levels.size(); ++i) {
        m_levels[i].key = keys[i];
        heading(m_levels[i]);
    }
    m_any = true;
    if (line.integer(u"Before") == 0)
        return;

    // The opening row shows the line's own opening: in the Product/Godown variant a
    // godown's opening is its own, though the product's balance runs on through its godowns
    // in the movements after it.
    LevelSums figures;
    const qsizetype row = m_frame.newRow(true);
    m_out.setText(row, 3, u"Opening Balance..."_s);
    const ShownAmount openingQty = qty(line.amount(u"ObQty"));
    figures.obQty = openingQty.value;
    m_out.setText(row, m_cols.balance, openingQty.text);
    if (m_p.values) {
        const ShownAmount openingVal = val(line.amount(u"ObVal"));
        figures.obVal = openingVal.value;
        m_out.setText(row, m_cols.balanceVal, openingVal.text);
    }
    addToSums(figures);
}

void DetailWriter::readFrom(const db::Rows &rows)
{
    if (m_fieldsOf == &rows)
        return;
    static const std::array<QStringView, FieldCount> names { u"Source", u"VNo",    u"VDate",  u"VMiti",
                                                             u"InQty",  u"OutQty", u"Val",    u"GlDesc",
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
    m_out.setText(row, 0, dateText(r));
    m_out.setText(row, 1, source);
    m_out.setText(row, 2, text(VNo));
    m_out.setText(row, 3, r.isNull(m_at[GlDesc]) ? partyLessParticularsOf(source) : u"   "_s + text(GlDesc));
    // One side of the movement: its quantity and, with values, its value, when it moved.
    const auto side = [&](Field qtyField, int qtyCol, int valCol, Amount &qtySum, Amount &valSum) {
        const Amount moved = r.amount(m_at[qtyField]);
        if (moved.isZero())
            return;
        const ShownAmount q = qty(moved);
        m_out.setText(row, qtyCol, q.text);
        qtySum = q.value;
        if (m_p.values) {
            const ShownAmount v = val(r.amount(m_at[Val]));
            m_out.setText(row, valCol, v.text);
            valSum = v.value;
        }
    };
    side(InQty, m_cols.inQty, m_cols.inVal, figures.inQty, figures.inVal);
    side(OutQty, m_cols.outQty, m_cols.outVal, figures.outQty, figures.outVal);
    writeRowEnd(row, figures);

    if (m_p.remarks) {
        if (const QString narration = text(Narration); !narration.isEmpty())
            m_frame.noteRows(narration, 50, u"   Narr ->>"_s, 1, 3);
        if (const QString remarks = text(Remarks); !remarks.isEmpty())
            m_frame.noteRows(remarks, 50, u"   Rem ->>"_s, 1, 3);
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

// The row's figures go into the sums; its balance is the running one of its batch, else
// of its product.
void DetailWriter::writeRowEnd(qsizetype row, const LevelSums &figures)
{
    addToSums(figures);
    const LevelSums &balance = balanceSums();
    m_out.setText(row, m_cols.balance, qtyText(balance.qtyBalance()));
    if (m_p.values)
        m_out.setText(row, m_cols.balanceVal, valText(balance.valBalance()));
}

void DetailWriter::finish()
{
    if (!m_any)
        return;
    for (qsizetype i = m_levels.size() - 1; i >= 0; --i)
        total(m_levels[i]);
    if (m_p.values)
        totalRow(u"Grand Total  "_s, m_report, false);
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
