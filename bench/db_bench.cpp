// Inserting 100,000 ledger-like rows in one transaction and summing them by ledger, through
// the database layer and through each engine's own client library in turn, so that the
// layer's overhead shows as a ratio. PostgreSQL runs need VANTREL_BENCH_PG=host:port (scripts/bench).
#include "bench/benchcluster.h"
#include "bench/interleave.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"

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

// With 250 ledgers over 100,000 rows each ledger gets 400 postings, so the grouped sum returns 250
// rows.
constexpr int kRows = 100000;
constexpr int kLedgers = 250;

// One definition for both sides of the comparison: the layer and the raw clients create their
// tables from it, so their columns cannot drift apart. Id is an identity column, which is why the
// inserts leave it out.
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

// Used by the layer on both engines and by the raw SQLite run. RawPostgresRun::prepare() holds the
// same insert with $1 to $5, so a change of columns or their order has to be made in both texts.
const char *kInsert
    = "INSERT INTO Posting (GLCode, VDate, LocalDr, LocalCr, Narration) VALUES (?, ?, ?, ?, ?)";
const char *kSum = "SELECT GLCode, SUM(LocalDr), SUM(LocalCr) FROM Posting GROUP BY GLCode";

// Pads the number to six digits: 7 and 257 both give L000007, as the ledgers repeat every 250
// rows.
QString ledger(int i)
{
    return QStringLiteral("L%1").arg(i % kLedgers, 6, 10, QLatin1Char('0'));
}

// Row 0 falls on 16 July 2024 and row 364 on 15 July 2025; row 365 starts the year again.
QDate day(int i)
{
    return QDate(2024, 7, 16).addDays(i % 365);
}

// The rows written and summed through the database layer, on a fresh table each run.
class LayerRun
{
public:
    explicit LayerRun(const Location &location)
        : m_server(Server::connect(location))
    { }

    void prepare()
    {
        // Lets go of the previous run's connection before BENCH is dropped beneath it. On the
        // first run there is none and the reset does nothing.
        m_db.reset();
        if (m_server->exists(QStringLiteral("BENCH")))
            m_server->drop(QStringLiteral("BENCH"));
        m_server->create(QStringLiteral("BENCH"));
        m_db = m_server->open(QStringLiteral("BENCH"));
        for (const QString &sql : s::createTable(m_db->engine(), postingTable()))
            m_db->executeDdl(sql);
    }

    // Needs prepare() first, as m_db is null until then. The inserts, the commit and the sum all
    // count towards the measured time.
    void run()
    {
        const QString insert = QString::fromLatin1(kInsert);
        Transaction tx(*m_db);
        // Row 1234, for example, is ledger L000234 on 2 December 2024 with a debit of 234.25 and a
        // credit of 2. The raw runs compute the same values, so a change here belongs there too.
        for (int i = 0; i < kRows; ++i)
            m_db->execute(
                insert,
                { ledger(i), day(i), double(i % 1000) + 0.25, double(i % 7), QStringLiteral("Sales") });
        tx.commit();
        for (const auto &row : m_db->select(QString::fromLatin1(kSum)))
            m_total += row.number(1) - row.number(2);
        // Makes the total count as used, so that the compiler cannot discard the reading of the
        // sums.
        benchmark::DoNotOptimize(m_total);
    }

private:
    std::unique_ptr<Server> m_server;
    std::unique_ptr<Connection> m_db;
    double m_total = 0;
};

// The same through sqlite3 itself, on a file set up as the layer sets up its own.
class RawSqliteRun
{
public:
    explicit RawSqliteRun(const QString &folder)
        : m_path((folder + QStringLiteral("/raw.db")).toUtf8())
    { }
    ~RawSqliteRun() { close(); }

    void prepare()
    {
        // Closing the last connection also lets SQLite fold in and remove the write-ahead log, so
        // the new file does not start beside an old one.
        close();
        QFile::remove(QString::fromUtf8(m_path));
        sqlite3_open(m_path.constData(), &m_db);
        // foreign_keys and synchronous belong to the connection and not to the file, so they are
        // set again after every open.
        sqlite3_exec(m_db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL",
                     nullptr, nullptr, nullptr);
        for (const QString &sql : s::createTable(Engine::SQLite, postingTable()))
            sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    void run()
    {
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, kInsert, -1, &stmt, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = ledger(i).toUtf8();
            const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
            // SQLITE_TRANSIENT has SQLite copy the text, since a binding outlives the reset while
            // these byte arrays end with the iteration. The literal "Sales" lives as long as the
            // program and is bound without a copy.
            sqlite3_bind_text(stmt, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 3, double(i % 1000) + 0.25);
            sqlite3_bind_double(stmt, 4, double(i % 7));
            sqlite3_bind_text(stmt, 5, "Sales", 5, SQLITE_STATIC);
            sqlite3_step(stmt);
            // A statement that has been stepped must be reset before it takes new bindings.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, kSum, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            m_total += sqlite3_column_double(stmt, 1) - sqlite3_column_double(stmt, 2);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(m_total);
    }

private:
    // Runs from both prepare() and the destructor, hence the null check and the null left behind.
    // sqlite3_close refuses while statements are open, so run() finalizes both of its own.
    void close()
    {
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }

    QByteArray m_path;
    sqlite3 *m_db = nullptr;
    double m_total = 0;
};

// The same through libpq itself, one prepared statement, in a schema of its own.
class RawPostgresRun
{
public:
    // The connection is borrowed: the caller finishes it, and it must outlive this object.
    explicit RawPostgresRun(PGconn *conn)
        : m_conn(conn)
    { }

    void prepare()
    {
        // Keeps the notices of the cascading drop off the error output.
        exec("SET client_min_messages = warning");
        // Prepared statements last as long as the session, so "ins" from the previous run would
        // make the next PQprepare fail.
        exec("DEALLOCATE ALL");
        exec("DROP SCHEMA IF EXISTS rawbench CASCADE");
        exec("CREATE SCHEMA rawbench");
        // Lets the unqualified Posting in the shared statements resolve to this schema.
        exec("SET search_path = rawbench, public");
        for (const QString &sql : s::createTable(Engine::PostgreSQL, postingTable()))
            exec(sql.toUtf8());
        PQclear(PQprepare(
            m_conn, "ins",
            "INSERT INTO Posting (GLCode, VDate, LocalDr, LocalCr, Narration) VALUES ($1, $2, $3, $4, $5)", 5,
            nullptr));
    }

    void run()
    {
        exec("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = ledger(i).toUtf8();
            const QByteArray date = day(i).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
            // Values travel as text. The default six significant digits are enough, as the largest
            // debit is 999.25.
            const QByteArray dr = QByteArray::number(double(i % 1000) + 0.25);
            const QByteArray cr = QByteArray::number(double(i % 7));
            const char *values[]
                = { code.constData(), date.constData(), dr.constData(), cr.constData(), "Sales" };
            PQclear(PQexecPrepared(m_conn, "ins", 5, values, nullptr, nullptr, 0));
        }
        exec("COMMIT");
        PGresult *result = PQexec(m_conn, kSum);
        for (int r = 0; r < PQntuples(result); ++r)
            m_total += std::atof(PQgetvalue(result, r, 1)) - std::atof(PQgetvalue(result, r, 2));
        PQclear(result);
        benchmark::DoNotOptimize(m_total);
    }

private:
    void exec(const QByteArray &sql) { PQclear(PQexec(m_conn, sql.constData())); }

    PGconn *m_conn;
    double m_total = 0;
};

// The layer and the engine's own client in turn (A, B, A, B) in one process, each on a
// fresh table: wall clock and CPU time, medians and ratios as counters.
void LayerAgainstClient(benchmark::State &state, Engine engine)
{
    // Declared before the runs, so it is destroyed after them and the folder is removed only once
    // their databases are closed.
    QTemporaryDir folder;
    Location location;
    if (engine == Engine::SQLite) {
        location.folder = folder.path();
        LayerRun layer(location);
        RawSqliteRun raw(folder.path());
        vantrel::bench::interleavedPrepared(
            state, [&] { layer.prepare(); }, [&] { layer.run(); }, [&] { raw.prepare(); }, [&] { raw.run(); });
        return;
    }
    const auto cluster = benchCluster();
    if (!cluster) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const QByteArray info = vantrel::bench::benchConnectionInfo(*cluster);
    // PQconnectdb hands back an object even when connecting fails; the error message is read from
    // it and PQfinish must still free it.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(info.constData()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        return state.SkipWithError(PQerrorMessage(conn.get()));
    LayerRun layer(*cluster);
    RawPostgresRun raw(conn.get());
    vantrel::bench::interleavedPrepared(
        state, [&] { layer.prepare(); }, [&] { layer.run(); }, [&] { raw.prepare(); }, [&] { raw.run(); });
}

} // namespace

// The time reported is the layer's alone, set by hand; the client's appears in the counters. With
// five iterations the median is the third of the sorted times.
BENCHMARK_CAPTURE(LayerAgainstClient, SQLite, Engine::SQLite)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(LayerAgainstClient, PostgreSQL, Engine::PostgreSQL)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    QCoreApplication app(argc, argv);
    // Takes the library's own flags, such as --benchmark_filter, from the command line, so it has
    // to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
