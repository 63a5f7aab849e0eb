#include "core/balances/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

namespace {

// The tables the recalculation writes every row of.
const char *const kRewrittenTables[] = { "ACTransaction", "StockTransaction", "VoucherAdjust" };

// What the rewrite of whole tables sets aside while their rows are written, put back
// afterwards, inside the recalculation's unit of work, so that a failure or a kill at any
// step leaves the tables with all of it. The references are then checked once over all the
// rows, as a server's own restore does, where a check queued for every row written costs
// more than writing the rows; the indexes the layout made are made again in one sorted pass
// each, where kept up row by row the scattered writes into several indexes at once cost
// more than the rows themselves. The connection knows which its engine gains by. The
// tables stay locked against other desks until the recalculation ends, as their rows would
// be.
class SetAside
{
public:
    explicit SetAside(db::Connection &company, QStringList restores)
        : m_company(company)
        , m_restores(std::move(restores))
    { }

    void restore()
    {
        for (const QString &statement : std::as_const(m_restores))
            m_company.executeDdl(statement);
        m_restores.clear();
    }

private:
    db::Connection &m_company;
    QStringList m_restores;
};

// Deletes the rows of every Source in `sources` from `table` in one statement, instead of
// a pass over the table for each Source. When the table holds no row of another Source
// the statement names none.
void deleteSources(db::Connection &company, const QString &table, const QStringList &sources)
{
    const QString listed = u"Source IN ('"_s + sources.join(u"', '"_s) + u"')"_s;
    const bool othersKept
        = company.scalar(u"SELECT 1 FROM "_s + table + u" WHERE Source IS NULL OR NOT ("_s + listed + u") LIMIT 1"_s)
              .isValid();
    company.execute(u"DELETE FROM "_s + table + (othersKept ? u" WHERE "_s + listed : QString()));
}

} // namespace

void recalculateAll(db::Connection &company, const RecalculationObserver &beforeStep)
{
    detail::Unit unit(company);
    // First, so that no desk holds the tables when the recalculation has already changed
    // other rows.
    QStringList rewritten;
    for (const char *table : kRewrittenTables)
        rewritten.append(QString::fromLatin1(table));
    SetAside references(company, company.setAsideReferences(rewritten));
    // An invoice line whose challan is gone moves its own stock again.
    clearDanglingDocLinks(company);
    const QStringList &ledger = ledgerSources();
    const QStringList &stock = stockSources();
    SetAside ledgerIndexes(company, company.setAsideIndexes(u"ACTransaction"_s));
    SetAside stockIndexes(company, company.setAsideIndexes(u"StockTransaction"_s));
    // No posting of one Source reads the rows of another, so every Source's rows can go
    // first.
    deleteSources(company, u"ACTransaction"_s, ledger);
    deleteSources(company, u"StockTransaction"_s, stock);
    RecalculationStep step;
    step.steps = int(ledger.size() + stock.size());
    const auto next = [&](const QString &source, bool ledgerRows) {
        ++step.number;
        step.source = source;
        step.ledger = ledgerRows;
        if (beforeStep)
            beforeStep(step);
    };
    // Every Source's rows first; then, with the indexes back, what reads them again.
    for (const QString &source : ledger) {
        next(source, true);
        detail::insertLedgerRows(company, source, QString());
    }
    ledgerIndexes.restore();
    for (const QString &source : ledger)
        detail::completeLedgerRows(company, source, QString());
    // Every automatic ledger's settlements, once, after the last ledger Source.
    adjustAutomaticLedgers(company, ledger.constLast(), QString());
    for (const QString &source : stock) {
        next(source, false);
        detail::insertStockRows(company, source, QString());
    }
    stockIndexes.restore();
    for (const QString &source : stock)
        detail::completeStockRows(company, source, QString());
    references.restore();
    rebuildKeptBalances(company);
    unit.done();
}

} // namespace vantrel::posting
