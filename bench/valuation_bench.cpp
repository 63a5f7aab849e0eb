// Valuing every product of a company, 1,000 products with 250, 500 and 1,000 stock rows
// each, against the floor: one ordered read of all the rows through the engine's own
// client library plus the same writes (every out row's value), in one transaction; on
// PostgreSQL the writes go as one COPY and one UPDATE ... FROM. Every
// run starts with the out rows' values at 0, so that both write every out row. Beside them the
// stock valuation report of every product, which revalues them all before it reads.
// PostgreSQL runs need VANTREL_BENCH_PG=host:port (scripts/bench).
#include "bench/benchcluster.h"
#include "core/schema/databases.h"
#include "inventory/valuation/valuationwriter.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "reports/stock/stockvaluationreport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace vantrel;
using namespace vantrel::db;
namespace s = vantrel::db::schema;

namespace {

constexpr int kProducts = 1000;
constexpr int kDays = 365;
const QDate kFirstDay(2024, 7, 16);
const QString kCompany = QStringLiteral("AB001");

const char *kOrderedRead = "SELECT PCode, Source, VNo, Sno, OutQty FROM StockTransaction "
                           "WHERE InQty <> 0 OR OutQty <> 0 "
                           "ORDER BY PCode, VDate NULLS FIRST, VTime NULLS FIRST, Source, VNo, Sno";

// The company of one engine, with `rowsPerProduct` rows for each product: two in rows in
// five (documents "PB"), three out rows (documents "SB") of five lines each, spread over
// a year; odd products in three batches, even ones without; first in, first out and
// weighted average products alternate. The company is kept from one benchmark to the next
// while the size stays the same.
struct Company
{
    Engine engine;
    int rowsPerProduct = 0;
    QTemporaryDir folder;
    std::unique_ptr<Server> server;
    std::unique_ptr<Connection> db;
};

s::Table counterTable(const QString &name, bool withDay)
{
    s::Table t { name, { { QStringLiteral("N"), s::integer(), true, {} } }, { QStringLiteral("N") }, {}, {} };
    if (withDay)
        t.columns.append({ QStringLiteral("D"), s::dateTime(), true, {} });
    return t;
}

void fill(Connection &db, int rowsPerProduct)
{
    for (const auto &table : { counterTable(QStringLiteral("BenchSeq"), false),
                               counterTable(QStringLiteral("BenchDay"), true),
                               counterTable(QStringLiteral("BenchProduct"), false) })
        for (const QString &sql : s::createTable(db.engine(), table))
            db.executeDdl(sql);
    Transaction tx(db);
    for (int i = 0; i < rowsPerProduct; ++i)
        db.execute(QStringLiteral("INSERT INTO BenchSeq (N) VALUES (?)"), { i });
    for (int i = 0; i < kDays; ++i)
        db.execute(QStringLiteral("INSERT INTO BenchDay (N, D) VALUES (?, ?)"), { i, kFirstDay.addDays(i) });
    for (int k = 0; k < kProducts; ++k) {
        const QString code = QStringLiteral("P%1").arg(k, 4, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO BenchProduct (N) VALUES (?)"), { k });
        db.execute(
            QStringLiteral(
                "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, "
                "MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, "
                "MaxStock, ReorderLevel, Vat) VALUES (?, ?, ?, 'I', ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 'N')"),
            { code, code, code, k % 2 == 0 ? QStringLiteral("F") : QStringLiteral("W") });
    }
    db.execute(
        QStringLiteral(
            "INSERT INTO StockTransaction (Source, VNo, Sno, VDate, VTime, PCode, BatchNo, InQty, OutQty, "
            "StockValue) "
            "SELECT CASE WHEN s.N % 5 < 2 THEN 'PB' ELSE 'SB' END, "
            "'D' || CAST((s.N * ? + p.N) / 5 AS VARCHAR(15)), p.N % 5 + 1, d.D, d.D, "
            "'P' || SUBSTR(CAST(10000 + p.N AS VARCHAR(15)), 2), "
            "CASE WHEN p.N % 2 = 1 THEN 'B' || CAST(s.N % 3 AS VARCHAR(15)) END, "
            "CASE WHEN s.N % 5 < 2 THEN 10 + s.N % 7 ELSE 0 END, "
            "CASE WHEN s.N % 5 < 2 THEN 0 ELSE 3 + s.N % 4 END, "
            "CASE WHEN s.N % 5 < 2 THEN (10 + s.N % 7) * (5 + p.N % 10) ELSE 0 END "
            "FROM BenchProduct p CROSS JOIN BenchSeq s JOIN BenchDay d ON d.N = s.N * ? / ?"),
        { kProducts, kDays, rowsPerProduct });
    tx.commit();
    db.executeDdl(QStringLiteral("ANALYZE"));
}

// Closed before the application object goes, as every connection must be.
std::unique_ptr<Company> kept;

Company *company(benchmark::State &state, Engine engine)
{
    const int rowsPerProduct = int(state.range(0));
    if (kept && kept->engine == engine && kept->rowsPerProduct == rowsPerProduct)
        return kept.get();
    kept.reset();
    auto c = std::make_unique<Company>();
    c->engine = engine;
    Location location;
    if (engine == Engine::SQLite) {
        location.folder = c->folder.path();
    } else if (auto cluster = vantrel::bench::benchCluster()) {
        location = *cluster;
    } else {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return nullptr;
    }
    // Filling a company of a million rows takes longer than a desk's bound.
    location.statementTimeoutSeconds = 0;
    c->server = Server::connect(location);
    if (c->server->exists(kCompany))
        c->server->drop(kCompany);
    c->server->create(kCompany);
    c->db = c->server->open(kCompany);
    upgradeCompanyDatabase(*c->db);
    fill(*c->db, rowsPerProduct);
    c->rowsPerProduct = rowsPerProduct;
    kept = std::move(c);
    return kept.get();
}

// Untimed: every out row's value back to 0, so that the run writes every out row again.
void startIteration(benchmark::State &state, Company &c, qint64 &written)
{
    state.PauseTiming();
    c.db->execute(QStringLiteral("UPDATE StockTransaction SET StockValue = 0 WHERE OutQty <> 0"));
    written = 0;
    state.ResumeTiming();
}

void report(benchmark::State &state, qint64 written)
{
    state.counters["rows"] = double(state.range(0)) * kProducts;
    state.counters["written"] = double(written);
}

void valueEveryProduct(benchmark::State &state, Engine engine)
{
    Company *c = company(state, engine);
    if (!c)
        return;
    const QDate lastDay = kFirstDay.addDays(kDays - 1);
    qint64 written = 0;
    for (auto _ : state) {
        startIteration(state, *c, written);
        const Rows products
            = c->db->select(QStringLiteral("SELECT PCode, ValuationMethod FROM Product ORDER BY PCode"));
        for (const auto &product : products) {
            if (const auto method = inventory::valuationMethod(product.text(1)))
                written += inventory::RevalueProductStock(*c->db, product.text(0), *method, lastDay,
                                                          QStringLiteral("0.00"));
        }
    }
    report(state, written);
}

// The stock valuation report as the menu runs it for every product as on the last day:
// the revaluation of all of them in one unit of work, then the report's rows read.
void valuationReport(benchmark::State &state, Engine engine)
{
    Company *c = company(state, engine);
    if (!c)
        return;
    reports::StockValuationParams p;
    p.sortOn = QStringLiteral("Product");
    p.dateTo = kFirstDay.addDays(kDays - 1);
    p.toText = p.dateTo.toString(QStringLiteral("dd/MM/yyyy"));
    const report::ReportBuilder builder = [p](Connection &db, report::ReportWriter &out) {
        reports::buildStockValuation(p, db, out);
    };
    qint64 written = 0;
    QString total;
    for (auto _ : state) {
        startIteration(state, *c, written);
        const report::ReportResult result = report::collectReport(builder, *c->db);
        if (result.report)
            total = result.report->table.text(result.report->table.rowCount() - 1, 6);
    }
    report(state, written);
    state.counters["stock_value"] = total.toDouble();
}

struct Write
{
    QByteArray value, pcode, source, vno, sno;
};

const char *kWrite = "UPDATE StockTransaction SET StockValue = ? "
                     "WHERE PCode = ? AND Source = ? AND VNo = ? AND Sno = ? AND OutQty <> 0";

void floorSqlite(benchmark::State &state)
{
    Company *c = company(state, Engine::SQLite);
    if (!c)
        return;
    const QByteArray path = c->server->sqliteFile(kCompany).toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open(path.constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    qint64 written = 0;
    for (auto _ : state) {
        startIteration(state, *c, written);

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<Write> writes;
        sqlite3_stmt *read = nullptr;
        sqlite3_prepare_v2(db, kOrderedRead, -1, &read, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            const double out = sqlite3_column_double(read, 4);
            if (out == 0)
                continue;
            auto text = [read](int column) {
                return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(read, column)),
                                  sqlite3_column_bytes(read, column));
            };
            writes.push_back({ QByteArray::number(out * 5), text(0), text(1), text(2), text(3) });
        }
        sqlite3_finalize(read);
        sqlite3_stmt *update = nullptr;
        sqlite3_prepare_v2(db, kWrite, -1, &update, nullptr);
        for (const Write &w : writes) {
            sqlite3_bind_double(update, 1, w.value.toDouble());
            sqlite3_bind_text(update, 2, w.pcode.constData(), int(w.pcode.size()), SQLITE_STATIC);
            sqlite3_bind_text(update, 3, w.source.constData(), int(w.source.size()), SQLITE_STATIC);
            sqlite3_bind_text(update, 4, w.vno.constData(), int(w.vno.size()), SQLITE_STATIC);
            sqlite3_bind_int64(update, 5, w.sno.toLongLong());
            sqlite3_step(update);
            written += sqlite3_changes(db);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    report(state, written);
}

// On PostgreSQL the best plain way to write many rows: the values sent in one COPY into a
// work table and written by one UPDATE ... FROM, not a round trip per row.
void floorPostgres(benchmark::State &state)
{
    Company *c = company(state, Engine::PostgreSQL);
    if (!c)
        return;
    const Location &l = c->server->location();
    const QByteArray info
        = QStringLiteral("host=%1 port=%2 user=vantrel dbname=%3").arg(l.host).arg(l.port).arg(l.pgDatabase).toUtf8();
    PGconn *conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    auto run = [conn](const char *sql) { PQclear(PQexec(conn, sql)); };
    run("SET search_path = ab001, public");
    run("CREATE TEMP TABLE ValueWork (PCode text, Source text, VNo text, Sno integer, Value numeric) "
        "ON COMMIT DELETE ROWS");
    qint64 written = 0;
    for (auto _ : state) {
        startIteration(state, *c, written);

        run("BEGIN");
        QByteArray lines;
        PGresult *rows = PQexec(conn, kOrderedRead);
        for (int r = 0; r < PQntuples(rows); ++r) {
            const double out = std::atof(PQgetvalue(rows, r, 4));
            if (out == 0)
                continue;
            lines += PQgetvalue(rows, r, 0) + QByteArray("\t") + PQgetvalue(rows, r, 1) + '\t'
                + PQgetvalue(rows, r, 2) + '\t' + PQgetvalue(rows, r, 3) + '\t' + QByteArray::number(out * 5)
                + '\n';
        }
        PQclear(rows);
        PQclear(PQexec(conn, "COPY ValueWork (PCode, Source, VNo, Sno, Value) FROM STDIN"));
        PQputCopyData(conn, lines.constData(), int(lines.size()));
        PQputCopyEnd(conn, nullptr);
        while (PGresult *done = PQgetResult(conn))
            PQclear(done);
        PGresult *result = PQexec(conn, "UPDATE StockTransaction t SET StockValue = w.Value FROM ValueWork w "
                                        "WHERE t.PCode = w.PCode AND t.Source = w.Source AND t.VNo = w.VNo "
                                        "AND t.Sno = w.Sno AND t.OutQty <> 0");
        written += std::atoll(PQcmdTuples(result));
        PQclear(result);
        run("COMMIT");
    }
    PQfinish(conn);
    report(state, written);
}

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each size's run and its floor in turn, three times (A, B, A, B, A, B), so that one
    // company serves both and a busy machine weighs on the two alike.
    for (const Engine engine : { Engine::SQLite, Engine::PostgreSQL }) {
        const char *name = engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
        for (const int rowsPerProduct : { 250, 500, 1000 }) {
          for (int round = 0; round < 3; ++round) {
            benchmark::RegisterBenchmark((std::string("ValueEveryProduct/") + name).c_str(), valueEveryProduct,
                                         engine)
                ->Arg(rowsPerProduct)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark((std::string("ValuationReport/") + name).c_str(), valuationReport, engine)
                ->Arg(rowsPerProduct)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark((std::string("Floor/") + name).c_str(),
                                         engine == Engine::SQLite ? floorSqlite : floorPostgres)
                ->Arg(rowsPerProduct)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
          }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kept.reset();
    return 0;
}
