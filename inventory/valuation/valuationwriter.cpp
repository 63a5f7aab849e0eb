#include "inventory/valuation/valuationwriter.h"

#include "inventory/valuation/stockvaluation.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <stdexcept>

namespace vantrel::inventory {

namespace {

// Rows without a date come first, as the oldest; rows of one moment keep the order of
// their documents, so that a run gives the same values every time. First in, first out
// needs the order only; the weighted average reads the dates too.
const QString readColumns = QStringLiteral("SELECT Source, VNo, Sno, BatchNo, InQty, OutQty, StockValue");
const QString readFrom = QStringLiteral(
    " FROM StockTransaction WHERE PCode = ? AND (InQty <> 0 OR OutQty <> 0) "
    "ORDER BY VDate NULLS FIRST, VTime NULLS FIRST, Source, VNo, Sno");
const QString readOrdered = readColumns + readFrom;
const QString readOrderedWithDates = readColumns + QStringLiteral(", VDate") + readFrom;

// A row is found by its document line. The in row of a godown transfer line shares that
// line, so the condition on OutQty keeps it out.
const QString writeValue = QStringLiteral(
    "UPDATE StockTransaction SET StockValue = ? "
    "WHERE PCode = ? AND Source = ? AND VNo = ? AND Sno = ? AND OutQty <> 0");

std::vector<StockRow> productRows(db::Connection &company, const QString &product, bool withDates)
{
    const db::Rows rows = company.select(withDates ? readOrderedWithDates : readOrdered, { product });
    std::vector<StockRow> result;
    result.reserve(std::size_t(rows.size()));
    for (const auto &row : rows) {
        StockRow r;
        r.source = row.text(0);
        r.vno = row.text(1);
        if (!row.isNull(2))
            r.sno = row.integer(2);
        r.batchNo = row.text(3);
        r.inQty = row.quantity(4);
        r.outQty = row.quantity(5);
        r.stockValue = row.amount(6);
        if (withDates)
            r.vdate = row.date(7);
        result.push_back(std::move(r));
    }
    return result;
}

struct LineKey
{
    QString source;
    QString vno;
    qint64 sno;
    bool operator==(const LineKey &) const = default;
};

size_t qHash(const LineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.source, key.vno, key.sno);
}

} // namespace

std::optional<ValuationMethod> valuationMethod(const QString &code)
{
    if (code.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::Fifo;
    if (code.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0)
        return ValuationMethod::WeightedAverage;
    return std::nullopt;
}

int RevalueProductStock(db::Connection &company, const QString &product, ValuationMethod method,
                        const QDate &valuationDate, const QString &amountFormat)
{
    if (method == ValuationMethod::WeightedAverage && !valuationDate.isValid())
        throw std::invalid_argument("the weighted average needs a valuation date");

    db::Transaction transaction(company);
    const std::vector<StockRow> rows = productRows(company, product, method == ValuationMethod::WeightedAverage);
    const StockValues values = method == ValuationMethod::Fifo
        ? RecalcFifoStockValue(rows, decimal::decimalsOfFormat(amountFormat))
        : RecalcAverageStockValue(rows, valuationDate);

    // The update reaches every out row of a document line, as the database compares keys
    // (without regard to case). Should a line hold two out rows of the product, the later
    // one's value is the one that stays, and the line is written if either row changes.
    struct Write
    {
        const StockRow *row;
        Amount value;
        bool changed = false;
    };
    std::vector<Write> writes;
    QHash<LineKey, std::size_t> byLine;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StockRow &row = rows[i];
        if (!values[i] || !row.sno)
            continue;
        const LineKey key { row.source.toCaseFolded(), row.vno.toCaseFolded(), *row.sno };
        auto found = byLine.constFind(key);
        if (found == byLine.cend()) {
            found = byLine.insert(key, writes.size());
            writes.push_back({ &row, {}, false });
        }
        Write &write = writes[*found];
        write.value = *values[i];
        write.changed = write.changed || row.stockValue != *values[i];
    }

    int written = 0;
    for (const Write &write : writes) {
        if (!write.changed)
            continue;
        written += company.execute(
            writeValue, { write.value.toVariant(), product, write.row->source, write.row->vno, *write.row->sno });
    }
    transaction.commit();
    return written;
}

} // namespace vantrel::inventory
