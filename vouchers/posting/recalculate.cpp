#include "core/balances/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

namespace {

// The tables the recalculation writes every row of.
const char *const kRewrittenTables[] = { "ACTransaction", "StockTransaction", "VoucherAdjust" };

// On PostgreSQL the references of the rewritten tables are taken off while their rows are
// written and put back afterwards, each checked once over all the rows by the server (as
// its own restore does), rather than by a check queued for every row written: those checks
// cost more than writing the rows. The tables stay locked against other desks until the
// recalculation ends, as their rows would be. A failure rolls the whole unit back, the
// references with it.
class SuspendedReferences
{
public:
    explicit SuspendedReferences(db::Connection &company)
        : m_company(company)
    {
        if (company.engine() != db::Engine::PostgreSQL)
            return;
        QVariantList tables;
        QString places;
        for (const char *table : kRewrittenTables) {
            tables.append(QString::fromLatin1(table));
            places += places.isEmpty() ? u"to_regclass(?)"_s : u", to_regclass(?)"_s;
        }
        const db::Rows references = company.select(
            u"SELECT CAST(conrelid AS regclass)::text, quote_ident(conname), pg_get_constraintdef(oid) "
            u"FROM pg_constraint WHERE contype = 'f' AND conrelid IN ("_s
                + places + u") ORDER BY 1, 2"_s,
            tables);
        for (const auto &row : references)
            m_references.push_back({ row.text(0), row.text(1), row.text(2) });
        alter([](const Reference &r) -> QString { return u"DROP CONSTRAINT "_s + r.name; });
    }

    void restore()
    {
        alter([](const Reference &r) -> QString { return u"ADD CONSTRAINT "_s + r.name + u" "_s + r.definition; });
        m_references.clear();
    }

private:
    struct Reference
    {
        QString table, name, definition;
    };

    // One statement per table, naming all of its references.
    template<typename Clause> void alter(Clause clause)
    {
        QString table;
        QString sql;
        for (const Reference &r : m_references) {
            if (r.table != table) {
                if (!sql.isEmpty())
                    m_company.executeDdl(sql);
                table = r.table;
                sql = u"ALTER TABLE "_s + table + u" "_s;
            } else {
                sql += u", "_s;
            }
            sql += clause(r);
        }
        if (!sql.isEmpty())
            m_company.executeDdl(sql);
    }

    db::Connection &m_company;
    std::vector<Reference> m_references;
};

// On SQLite the indexes of a rewritten table are taken off while all of its rows are
// deleted and written again, and made again from the new rows in one sorted pass each:
// kept up row by row, the scattered writes into several indexes at once overflowed the page
// cache and cost more than the rows themselves. Like the rows, the definitions go and come
// back inside the recalculation's transaction, so that a failure or a kill at any step
// leaves the table with all its indexes. Only the indexes the company's layout made are
// taken off, not those that back a key. PostgreSQL keeps its indexes up: made again there,
// they cost more than they saved (10.1 s against 8.7 s at 20,000 documents).
class SuspendedIndexes
{
public:
    SuspendedIndexes(db::Connection &company, const QString &table)
        : m_company(company)
    {
        if (company.engine() != db::Engine::SQLite)
            return;
        const db::Rows indexes = company.select(u"SELECT quote(name), sql FROM sqlite_master WHERE type = 'index' "
                                                u"AND tbl_name = ? AND sql IS NOT NULL ORDER BY name"_s,
                                                { table });
        for (const auto &index : indexes) {
            m_definitions.append(index.text(1));
            company.executeDdl(u"DROP INDEX "_s + index.text(0));
        }
    }

    void restore()
    {
        for (const QString &definition : std::as_const(m_definitions))
            m_company.executeDdl(definition);
        m_definitions.clear();
    }

private:
    db::Connection &m_company;
    QStringList m_definitions;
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
    SuspendedReferences references(company);
    // An invoice line whose challan is gone moves its own stock again.
    clearDanglingDocLinks(company);
    const QStringList &ledger = ledgerSources();
    const QStringList &stock = stockSources();
    SuspendedIndexes ledgerIndexes(company, u"ACTransaction"_s);
    SuspendedIndexes stockIndexes(company, u"StockTransaction"_s);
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
