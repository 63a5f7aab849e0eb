// Inserting 100,000 ledger-like rows in one transaction and summing them by ledger, through
// the database layer and through each engine's own client library, so that the layer's
// overhead shows as a ratio. PostgreSQL runs need VANTREL_BENCH_PG=host:port (scripts/bench).
#include "bench/benchcluster.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/db/localzone.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace vantrel::db;
namespace s = vantrel::db::schema;

using vantrel::bench::benchCluster;

namespace {

constexpr int kRows = 100000;
constexpr int kLedgers = 250;

s::Table postingTable()
{
    return { QStringLiteral("Posting"),
             { { QStringLiteral("Id"), s::identity(), true, {} },
               { QStringLiteral("GLCode"), s::varChar(15), true, {} },
               { QStringLiteral("VDate"), s::dateTime(), true, {} },
               { QStringLiteral("LocalDr"), s::decimal(18, 2), false, s::Default::of(0) },
               { QStringLiteral("LocalCr"), s::decimal(18, 2), false, s::Default::of(0) },
               { QStringLiteral("Narration"), s::varChar(100), false, {} } },
             { QStringLiteral("Id") },
             {},
             {} };
}

const char *kInsert
    = "INSERT INTO Posting (GLCode, VDate, LocalDr, LocalCr, Narration) VALUES (?, ?, ?, ?, ?)";
const char *kSum = "SELECT GLCode, SUM(LocalDr), SUM(LocalCr) FROM Posting GROUP BY GLCode";

QString ledger(int i)
{
    return QStringLiteral("L%1").arg(i % kLedgers, 6, 10, QLatin1Char('0'));
}

QDate day(int i)
{
    return QDate(2024, 7, 16).addDays(i % 365);
}

void runLayer(benchmark::State &state, Engine engine)
{
    QTemporaryDir folder;
    Location location;
    if (engine == Engine::SQLite) {
        location.folder = folder.path();
    } else if (auto cluster = vantrel::bench::benchCluster()) {
        location = *cluster;
    } else {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Server server(location);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (server.exists(QStringLiteral("BENCH")))
            server.drop(QStringLiteral("BENCH"));
        server.create(QStringLiteral("BENCH"));
        auto db = server.open(QStringLiteral("BENCH"));
        for (const QString &sql : s::createTable(engine, postingTable()))
            db->executeDdl(sql);
        const QString insert = QString::fromLatin1(kInsert);
        state.ResumeTiming();

        Transaction tx(*db);
        for (int i = 0; i < kRows; ++i)
            db->execute(
                insert,
                { ledger(i), day(i), double(i % 1000) + 0.25, double(i % 7), QStringLiteral("Sales") });
        tx.commit();
        for (const auto &row : db->select(QString::fromLatin1(kSum)))
            total += row.number(1) - row.number(2);
    }
    benchmark::DoNotOptimize(total);
}

void runRawSqlite(benchmark::State &state)
{
    QTemporaryDir folder;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = (folder.path() + QStringLiteral("/raw.db")).toUtf8();
        QFile::remove(QString::fromUtf8(path));
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON",
                     nullptr, nullptr, nullptr);
        for (const QString &sql : s::createTable(Engine::SQLite, postingTable()))
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = ledger(i).toUtf8();
            const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
            sqlite3_bind_text(stmt, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 3, double(i % 1000) + 0.25);
            sqlite3_bind_double(stmt, 4, double(i % 7));
            sqlite3_bind_text(stmt, 5, "Sales", 5, SQLITE_STATIC);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, kSum, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            total += sqlite3_column_double(stmt, 1) - sqlite3_column_double(stmt, 2);
        sqlite3_finalize(stmt);

        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(total);
}

void runRawPostgres(benchmark::State &state)
{
    const auto cluster = vantrel::bench::benchCluster();
    if (!cluster) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const QByteArray info = vantrel::bench::benchConnectionInfo(*cluster);
    PGconn *conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    auto run = [conn](const QByteArray &sql) { PQclear(PQexec(conn, sql.constData())); };
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run("DROP SCHEMA IF EXISTS rawbench CASCADE");
        run("CREATE SCHEMA rawbench");
        run("SET search_path = rawbench, public");
        for (const QString &sql : s::createTable(Engine::PostgreSQL, postingTable()))
            run(sql.toUtf8());
        PQclear(PQprepare(
            conn, "ins",
            "INSERT INTO Posting (GLCode, VDate, LocalDr, LocalCr, Narration) VALUES ($1, $2, $3, $4, $5)", 5,
            nullptr));
        state.ResumeTiming();

        run("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = ledger(i).toUtf8();
            const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
            const QByteArray dr = QByteArray::number(double(i % 1000) + 0.25);
            const QByteArray cr = QByteArray::number(double(i % 7));
            const char *values[]
                = { code.constData(), date.constData(), dr.constData(), cr.constData(), "Sales" };
            PQclear(PQexecPrepared(conn, "ins", 5, values, nullptr, nullptr, 0));
        }
        run("COMMIT");
        PGresult *result = PQexec(conn, kSum);
        for (int r = 0; r < PQntuples(result); ++r)
            total += std::atof(PQgetvalue(result, r, 1)) - std::atof(PQgetvalue(result, r, 2));
        PQclear(result);

        state.PauseTiming();
        run("DEALLOCATE ins");
        state.ResumeTiming();
    }
    PQfinish(conn);
    benchmark::DoNotOptimize(total);
}

} // namespace

BENCHMARK_CAPTURE(runLayer, SQLite, Engine::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(runRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(runLayer, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(runRawPostgres)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
