#include "inventory/valuation/valuationwriter.h"

#include "core/catalogue/masternames.h"
#include "core/entry/returnedout.h"
#include "inventory/valuation/stockvaluation.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <stdexcept>

namespace vantrel::inventory {

namespace {

// Rows without a date come first, as the oldest; rows of one moment keep the order of
// their documents (a transfer line's out row before its in row), so that a run gives the
// same values every time. First in, first out needs the order only; the weighted average
// reads the dates too. A material return names the issues it returns in its header, a
// sales or expiry/breakage return the invoices. The document number, the batch and the
// numbers a return names come folded as the books compare them, by the engine in the same
// read, so that the valuation takes for one document or batch exactly what the books take
// for one, at no cost of a round trip; the number is read as stored as well, for the write.
QString readColumns()
{
    return QStringLiteral("SELECT t.Source, t.VNo, t.Sno, ") + masters::comparedExpression(u"t.BatchNo")
        + QStringLiteral(", t.InQty, t.OutQty, t.StockValue, ")
        + masters::comparedExpression(u"COALESCE(r.RefInvNo, sr.RefInvNo, se.RefInvNo)")
        + QStringLiteral(", ") + masters::comparedExpression(u"t.VNo");
}
const QString readFrom = QStringLiteral(
    " FROM StockTransaction t LEFT JOIN MaterialIssueReturnMaster r ON t.Source = 'MR' AND r.VNo = t.VNo "
    "LEFT JOIN SalesReturnMaster sr ON t.Source = 'SR' AND sr.VNo = t.VNo "
    "LEFT JOIN SalesExpReturnMaster se ON t.Source = 'SE' AND se.VNo = t.VNo "
    "WHERE t.PCode = ? AND (t.InQty <> 0 OR t.OutQty <> 0) "
    "ORDER BY t.VDate NULLS FIRST, t.VTime NULLS FIRST, t.Source, t.VNo, t.Sno, t.InQty");
const QString readOrdered = readColumns() + readFrom;
const QString readOrderedWithDates = readColumns() + QStringLiteral(", t.VDate") + readFrom;
enum ReadColumn {
    ColSource,
    ColStoredNumber,
    ColSno,
    ColBatch,
    ColInQty,
    ColOutQty,
    ColValue,
    ColReturned,
    ColNumber,
    ColDate
};

// A row is found by its document line and its side: the in row and the out row of a
// godown transfer line share the line. The values go in sets of up to kValuesPerStatement
// lines, each set one statement joining the product's rows to its list of values: on
// PostgreSQL a statement per row was a round trip per row, ten times the cost of the
// same writes made as one set. The values come as text (the list's columns have no type of
// their own on PostgreSQL) and are cast where they meet the table's columns. The side is
// one CASE, not two conditions joined by OR: PostgreSQL took the OR for a filter on the
// list, expected one line of it, and read the product's rows again for every line.
// A set holds at most 100 lines. SQLite takes a list of n lines for about 2^(n/10) rows, and
// once that passes the rows of the table (in its statistics), it adds a Bloom filter on the
// product's condition that it builds by reading the whole table, in every statement: with
// 500 lines, a company of 500,000 rows was read whole for each set of every product (a
// product's 300 values took about 100 ms in one set, 2 ms in three sets of 100). At 100
// lines that happens only below 1,024 rows, where reading them all costs nothing.
constexpr int kValuesPerStatement = 100;

QString writeValuesSql(int lines)
{
    QString sql = QStringLiteral("WITH v (Source, VNo, Sno, OutRow, Value) AS (VALUES ");
    for (int i = 0; i < lines; ++i)
        sql += i == 0 ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?)");
    return sql
        + QStringLiteral(") UPDATE StockTransaction SET StockValue = CAST(v.Value AS NUMERIC) FROM v "
                         "WHERE StockTransaction.PCode = ? AND StockTransaction.Source = v.Source "
                         "AND StockTransaction.VNo = v.VNo AND StockTransaction.Sno = CAST(v.Sno AS INTEGER) "
                         "AND CASE WHEN v.OutRow = '1' THEN StockTransaction.OutQty "
                         "ELSE StockTransaction.InQty END <> 0");
}

bool isSource(const StockRow &row, QLatin1String source)
{
    return row.source.compare(source, Qt::CaseInsensitive) == 0;
}

bool isSalesReturn(const StockRow &row)
{
    return isSource(row, QLatin1String("SR")) || isSource(row, QLatin1String("SE"));
}

// The sales invoice lines of the product that went out on a challan: the challan lines
// ("SC", number, line) by the invoice's number, both numbers folded as the books compare
// them.
using ChallanLines = QHash<QString, QList<CostFrom::Line>>;

ChallanLines challanLinesOf(db::Connection &company, const QString &product)
{
    ChallanLines lines;
    const db::Rows rows = company.select(
        QStringLiteral("SELECT ") + masters::comparedExpression(u"VNo") + QStringLiteral(", ")
            + masters::comparedExpression(u"ChallanNo")
            + QStringLiteral(", ChallanSNo FROM SalesInvoiceDetails WHERE PCode = ? "
                             "AND ChallanNo IS NOT NULL AND ChallanNo <> '' AND ChallanSNo IS NOT NULL"),
        { product });
    for (const auto &row : rows)
        lines[row.text(0).trimmed()] << CostFrom::Line { QStringLiteral("SC"), row.text(1).trimmed(),
                                                         row.integer(2) };
    return lines;
}

// The in rows that only move stock already valued: a transfer's in row carries the cost
// its own line's out row took, a material return the cost of the issues it names (or,
// naming none, of the latest issue before it), goods a customer returns the cost at which
// the invoices it names took them out (on their own lines or the challans' they went out
// on), or naming none, what a unit of the stock held then is worth.
std::optional<CostFrom> costFrom(const StockRow &row, const QString &refInvNo, const ChallanLines &challans)
{
    if (!row.isIn() || row.isOut())
        return std::nullopt;
    if (isSource(row, QLatin1String("GT")) && row.sno)
        return CostFrom { .source = QStringLiteral("GT"), .numbers = { row.vno }, .sno = row.sno };
    if (isSource(row, QLatin1String("MR")))
        return CostFrom { .source = QStringLiteral("MI"), .numbers = referencedNumbers(refInvNo) };
    if (isSalesReturn(row)) {
        CostFrom from { .source = QStringLiteral("SB"), .numbers = referencedNumbers(refInvNo), .atHeldRate = true };
        for (const QString &invoice : std::as_const(from.numbers))
            from.alsoLines << challans.value(invoice);
        return from;
    }
    return std::nullopt;
}

// The product's rows, each with its document number as stored (`stored`, by position),
// which is what the write finds it by.
std::vector<StockRow> productRows(db::Connection &company, const QString &product, bool withDates,
                                  std::vector<QString> &stored)
{
    const db::Rows rows = company.select(withDates ? readOrderedWithDates : readOrdered, { product });
    // Read only for a product that came back on a sales return naming an invoice.
    std::optional<ChallanLines> challans;
    std::vector<StockRow> result;
    result.reserve(std::size_t(rows.size()));
    stored.clear();
    stored.reserve(std::size_t(rows.size()));
    for (const auto &row : rows) {
        StockRow r;
        r.source = row.text(ColSource);
        r.vno = row.text(ColNumber);
        if (!row.isNull(ColSno))
            r.sno = row.integer(ColSno);
        r.batchNo = masters::typedName(row.text(ColBatch));
        r.inQty = row.quantity(ColInQty);
        r.outQty = row.quantity(ColOutQty);
        r.stockValue = row.amount(ColValue);
        if (isSalesReturn(r) && !row.isNull(ColReturned) && !challans)
            challans = challanLinesOf(company, product);
        r.costFrom = costFrom(r, row.text(ColReturned), challans.value_or(ChallanLines()));
        if (withDates)
            r.vdate = row.date(ColDate);
        result.push_back(std::move(r));
        stored.push_back(row.text(ColStoredNumber));
    }
    return result;
}

struct LineKey
{
    QString source;
    QString vno;
    qint64 sno;
    bool in;
    bool operator==(const LineKey &) const = default;
};

size_t qHash(const LineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.source, key.vno, key.sno, key.in);
}

} // namespace

std::optional<ValuationMethod> valuationMethod(const QString &code)
{
    if (code.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::Fifo;
    if (code.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::WeightedAverage;
    if (code.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::Lifo;
    if (code.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::Rated;
    return std::nullopt;
}

int RevalueProductStock(db::Connection &company, const QString &product, ValuationMethod method,
                        const QDate &valuationDate, const QString &amountFormat)
{
    db::Transaction transaction(company);
    const int written = RevalueProductStockWithin(company, product, method, valuationDate, amountFormat);
    transaction.commit();
    return written;
}

int RevalueProductStockWithin(db::Connection &company, const QString &product, ValuationMethod method,
                              const QDate &valuationDate, const QString &amountFormat)
{
    Amount rate;
    if (method == ValuationMethod::Rated) {
        rate = Amount::fromVariant(
            company.scalar(QStringLiteral("SELECT BuyRate FROM Product WHERE PCode = ?"), { product }));
        if (rate <= Amount())
            method = ValuationMethod::WeightedAverage;
    }
    if (method == ValuationMethod::WeightedAverage && !valuationDate.isValid())
        throw std::invalid_argument("the weighted average needs a valuation date");

    std::vector<QString> storedNumbers;
    const std::vector<StockRow> rows
        = productRows(company, product, method == ValuationMethod::WeightedAverage, storedNumbers);
    const int decimals = decimal::decimalsOfFormat(amountFormat);
    StockValues values;
    switch (method) {
    case ValuationMethod::Fifo:
        values = RecalcFifoStockValue(rows, decimals);
        break;
    case ValuationMethod::Lifo:
        values = RecalcLifoStockValue(rows, decimals);
        break;
    case ValuationMethod::Rated:
        values = RecalcRatedStockValue(rows, rate, decimals);
        break;
    case ValuationMethod::WeightedAverage:
        values = RecalcAverageStockValue(rows, valuationDate);
        break;
    }

    // The update reaches every out row of a document line, as the database compares keys:
    // the rows' numbers come folded as it compares them, and a Source is one of the
    // program's ASCII codes. Should a line hold two out rows of
    // the product, the later one's value is the one that stays, and the line is written if
    // either row changes.
    struct Write
    {
        std::size_t row;
        Amount value;
        bool changed = false;
    };
    std::vector<Write> writes;
    QHash<LineKey, std::size_t> byLine;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StockRow &row = rows[i];
        if (!values[i] || !row.sno)
            continue;
        const LineKey key { row.source.toCaseFolded(), row.vno, *row.sno, !row.isOut() };
        auto found = byLine.constFind(key);
        if (found == byLine.cend()) {
            found = byLine.insert(key, writes.size());
            writes.push_back({ i, {}, false });
        }
        Write &write = writes[*found];
        write.value = *values[i];
        write.changed = write.changed || row.stockValue != *values[i];
    }

    int written = 0;
    QVariantList params;
    int lines = 0;
    const auto flush = [&] {
        if (lines == 0)
            return;
        params.append(product);
        written += company.execute(writeValuesSql(lines), params);
        params.clear();
        lines = 0;
    };
    for (const Write &write : writes) {
        if (!write.changed)
            continue;
        const StockRow &row = rows[write.row];
        params << row.source << storedNumbers[write.row] << QString::number(*row.sno)
               << QString(row.isOut() ? QStringLiteral("1") : QStringLiteral("0"))
               << decimal::toPlainString(write.value.raw());
        if (++lines == kValuesPerStatement)
            flush();
    }
    flush();
    return written;
}

int RevalueStockAsOn(db::Connection &company, const QDate &asOn, const QString &amountFormat)
{
    const db::Rows products
        = company.select(QStringLiteral("SELECT DISTINCT t.PCode, p.ValuationMethod FROM StockTransaction t "
                                        "JOIN Product p ON p.PCode = t.PCode WHERE t.VDate <= ?"),
                         { asOn });
    int written = 0;
    for (const db::Rows::Row product : products)
        if (const std::optional<ValuationMethod> method = valuationMethod(product.text(1)))
            written += RevalueProductStockWithin(company, product.text(0), *method, asOn, amountFormat);
    return written;
}

} // namespace vantrel::inventory
