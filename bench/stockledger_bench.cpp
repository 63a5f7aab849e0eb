// The stock ledger of one product with 50,000 movements, in a company of 100,000 stock rows
// and in one of VANTREL_BENCH_STOCK_ROWS rows (default 1,000,000), beside its floor: the
// same product's rows of the period read raw through the engine's own client library
// (every column of a row as text, PostgreSQL in single-row mode) with the running balance
// of quantity added up as they come. Each iteration builds the ledger (its rows gathered
// as a window would receive them) and then reads the floor, so both meet the same machine.
// PostgreSQL needs VANTREL_BENCH_PG=host:port (scripts/bench).
#include "bench/benchcluster.h"
#include "core/schema/databases.h"
#include "platform/db/connection.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "platform/db/schema.h"
#include "reports/stock/stockledger.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace vantrel;
using namespace vantrel::db;
using vantrel::bench::benchCluster;

namespace {

constexpr int kProductRows = 50000;
constexpr int kOtherProducts = 999;
constexpr int kDays = 365;
const QDate kFirstDay(2024, 7, 16);

int companyRows(int size)
{
    if (size == 0)
        return 100000;
    const int rows = qEnvironmentVariableIntValue("VANTREL_BENCH_STOCK_ROWS");
    return rows > kProductRows ? rows : 1000000;
}

struct Company
{
    QTemporaryDir folder;
    QString database;
    QString sqliteFile;
    std::unique_ptr<Server> server;
    std::unique_ptr<Connection> connection;
};

// The product "Big Item" (code BIG) with its movements spread over the year: two in five
// purchases, the rest sales, each with its party; the other rows go to 999 other products.
void generate(Connection &db, Engine engine, int rows)
{
    upgradeCompanyDatabase(db);
    namespace s = vantrel::db::schema;
    const s::Table days { QStringLiteral("BenchDay"),
                          { { QStringLiteral("N"), s::integer(), true, {} },
                            { QStringLiteral("D"), s::dateTime(), true, {} } },
                          { QStringLiteral("N") },
                          {},
                          {} };
    for (const QString &sql : s::createTable(engine, days))
        db.executeDdl(sql);
    Transaction work(db);
    for (int i = 0; i < kDays; ++i)
        db.execute(QStringLiteral("INSERT INTO BenchDay (N, D) VALUES (?, ?)"), { i, kFirstDay.addDays(i) });
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                              "VALUES ('AG', 'Sundry Creditors', 'AG', 'Liabilities')"));
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode) "
                              "VALUES ('V1', 'Hari Suppliers', 'V1', 'Vendor', 'AG')"));
    const QString product = QStringLiteral(
        "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
        "TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
        "ReorderLevel, Vat) ");
    const QString zeros = QStringLiteral("'I', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N'");
    db.execute(product + QStringLiteral("VALUES ('BIG', 'Big Item', 'BIG', ") + zeros + QStringLiteral(")"));
    const QString code = QStringLiteral("'P' || ") + bench::paddedNumber(engine, QStringLiteral("i"), 4);
    db.execute(bench::CountRows + product + QStringLiteral("SELECT ") + code + QStringLiteral(", ") + code
                   + QStringLiteral(", ") + code + QStringLiteral(", ") + zeros + QStringLiteral(" FROM n"),
               { kOtherProducts });
    const auto movements = [&](const QString &productCode, int count) {
        db.execute(bench::CountRows
                       + QStringLiteral(
                           "INSERT INTO StockTransaction (Source, VNo, Sno, VDate, VMiti, VTime, PCode, GLCode, "
                           "InQty, OutQty, StockValue) "
                           "SELECT CASE WHEN i % 5 < 2 THEN 'PB' ELSE 'SB' END, 'D' || ")
                       + bench::paddedNumber(engine, QStringLiteral("i"), 8)
                       + QStringLiteral(", 1, d.D, '01/04/2081', d.D, ") + productCode
                       + QStringLiteral(", 'V1', CASE WHEN i % 5 < 2 THEN 10 ELSE 0 END, "
                                        "CASE WHEN i % 5 < 2 THEN 0 ELSE 6 END, 60 "
                                        "FROM n JOIN BenchDay d ON d.N = (i - 1) * ? / ?"),
                   { count, kDays, count });
    };
    movements(QStringLiteral("'BIG'"), kProductRows);
    movements(QStringLiteral("'P' || ") + bench::paddedNumber(engine, QStringLiteral("i % 999 + 1"), 4),
              rows - kProductRows);
    work.commit();
    // A company in use is vacuumed by the server as its rows come (autovacuum), which lets
    // the server read a product's movements from an index alone; a company just filled is not.
    db.executeDdl(engine == Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    if (engine == Engine::SQLite)
        db.executeDdl(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

std::map<std::pair<int, int>, std::unique_ptr<Company>> companies;

Company &company(Engine engine, int size)
{
    std::unique_ptr<Company> &slot = companies[{ int(engine), size }];
    if (slot)
        return *slot;
    slot = std::make_unique<Company>();
    slot->database = QStringLiteral("STK%1").arg(size);
    bench::BenchDatabase fresh = bench::freshBenchDatabase(engine, slot->folder.path(), slot->database);
    slot->server = std::move(fresh.server);
    slot->connection = std::move(fresh.connection);
    slot->sqliteFile = fresh.sqliteFile;
    generate(*slot->connection, engine, companyRows(size));
    return *slot;
}

reports::StockLedgerParams ledgerParams()
{
    reports::StockLedgerParams p;
    p.openFor = reports::ProductStockLedger;
    p.sortOn = QStringLiteral("Product");
    p.products.products.values = { QStringLiteral("Big Item") };
    // The period starts a month in, so the product has its opening too.
    p.dateFrom = kFirstDay.addMonths(1);
    p.dateTo = kFirstDay.addDays(kDays - 1);
    p.fromText = p.dateFrom.toString(QStringLiteral("dd/MM/yyyy"));
    p.toText = p.dateTo.toString(QStringLiteral("dd/MM/yyyy"));
    return p;
}

// The floor: the product's rows of the period in the ledger's order through the engine's
// client, every column taken as text, the running balance added up from the quantities.
struct Floor
{
    qint64 rows = 0;
    double balance = 0;
};

Floor readFloor(Company &c, Engine engine)
{
    const QByteArray sql
        = "SELECT t.VDate, t.VMiti, t.Source, t.VNo, g.GlDesc, t.InQty, t.OutQty FROM StockTransaction t "
          "LEFT JOIN GeneralLedger g ON t.GLCode = g.GLCode WHERE t.PCode = 'BIG' AND t.VDate >= $1 "
          "AND t.VDate <= $2 ORDER BY t.VDate, t.VTime";
    const QByteArray from = ledgerParams().dateFrom.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    const QByteArray to = ledgerParams().dateTo.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    Floor floor;
    const auto row = [&floor](const char *in, const char *out) {
        ++floor.rows;
        floor.balance += std::strtod(in, nullptr) - std::strtod(out, nullptr);
    };
    if (engine == Engine::SQLite) {
        QByteArray text = sql;
        text.replace("$1", "?").replace("$2", "?");
        sqlite3 *db = nullptr;
        sqlite3_open_v2(c.sqliteFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, from.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, to.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int col = 0; col < 5; ++col)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, col));
            row(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 5)),
                reinterpret_cast<const char *>(sqlite3_column_text(stmt, 6)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        return floor;
    }
    const QByteArray info = bench::benchConnectionInfo(*benchCluster())
        + QStringLiteral(" options='-c search_path=%1,public'").arg(c.database.toLower()).toUtf8();
    PGconn *pg = PQconnectdb(info.constData());
    const char *values[] { from.constData(), to.constData() };
    PQsendQueryParams(pg, sql.constData(), 2, nullptr, values, nullptr, nullptr, 0);
    PQsetSingleRowMode(pg);
    while (PGresult *result = PQgetResult(pg)) {
        for (int r = 0; r < PQntuples(result); ++r) {
            for (int col = 0; col < 5; ++col)
                benchmark::DoNotOptimize(PQgetvalue(result, r, col));
            row(PQgetvalue(result, r, 5), PQgetvalue(result, r, 6));
        }
        PQclear(result);
    }
    PQfinish(pg);
    return floor;
}

// The ledger built to its last row, then the floor, in turn.
void StockLedgerDetail(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = company(engine, int(state.range(0)));
    const report::ReportBuilder builder = reports::stockLedgerBuilder(ledgerParams());
    double ledgerSeconds = 0;
    double floorSeconds = 0;
    qint64 gridRows = 0;
    Floor floor;
    QString closing;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const report::ReportResult result = report::collectReport(builder, *c.connection);
        const double built = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(built);
        ledgerSeconds += built;
        if (result.report) {
            const report::ReportTable &table = result.report->table;
            gridRows = table.rowCount();
            closing = table.text(table.rowCount() - 1, 6);
        }
        timer.restart();
        floor = readFloor(c, engine);
        floorSeconds += timer.nsecsElapsed() / 1e9;
    }
    const double n = double(state.iterations());
    state.counters["ledger_ms"] = ledgerSeconds / n * 1000;
    state.counters["floor_ms"] = floorSeconds / n * 1000;
    state.counters["ratio"] = ledgerSeconds / std::max(floorSeconds, 1e-9);
    state.counters["grid_rows"] = double(gridRows);
    state.counters["floor_rows"] = double(floor.rows);
    state.counters["company_rows"] = double(companyRows(int(state.range(0))));
    // The same answer: the product's closing balance (the floor's from the period alone,
    // the ledger's with its opening).
    state.counters["closing"] = closing.toDouble();
}

BENCHMARK_CAPTURE(StockLedgerDetail, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StockLedgerDetail, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    companies.clear();
    return 0;
}
