// The posting engine against companies of growing size, each beside the floor: the least
// raw SQL that leaves the same rows, run through the same connection in the same run.
//
//   PostInvoice/<documents>     posting a 10-line sales invoice (ledger, stock, automatic
//                               adjustment) into a company of that many documents (about 5
//                               ledger rows each); floor: deleting and inserting its rows
//                               by plain VALUES statements.
//   AutoAdjust                  rebuilding the settlements of one party ledger with 100,000
//                               postings; floor: one ordered read of the ledger's rows and
//                               writing its pairs.
//   Recalculate/<documents>     recalculateAll(); floor: INSERT ... SELECT copies of the
//                               posted rows into tables with the same indexes, run in
//                               turn with it (medians and their ratio in the counters).
//
// PostgreSQL runs need VANTREL_BENCH_PG=host:port (scripts/bench). VANTREL_BENCH_PLANS=1
// prints which indexes the postings used (PostgreSQL's own counters).
#include "core/schema/databases.h"
#include "bench/benchcluster.h"
#include "bench/interleave.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"
#include "vouchers/posting/posting.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::db;
using namespace Qt::StringLiterals;

using vantrel::bench::benchCluster;

namespace {

constexpr int kParties = 1000;

// The servers and companies of the run, released before the application object goes.
struct Run
{
    std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    std::map<Engine, std::unique_ptr<Server>> servers;
    std::map<std::pair<Engine, int>, std::unique_ptr<Connection>> companies;
};
std::unique_ptr<Run> benchRun = std::make_unique<Run>();

// One server per engine for the whole run.
Server *serverFor(Engine engine)
{
    auto &server = benchRun->servers[engine];
    if (!server) {
        Location location;
        if (engine == Engine::SQLite) {
            location.folder = benchRun->folder->path();
        } else if (auto cluster = benchCluster()) {
            location = *cluster;
        } else {
            return nullptr;
        }
        server = Server::connect(location);
    }
    return server.get();
}

// The day of document i, as the engine writes a computed date.
QString dayOf(Engine engine, const QString &i)
{
    return engine == Engine::SQLite ? u"datetime('2024-01-01', '+' || ("_s + i + u" % 365) || ' days')"_s
                                    : u"(TIMESTAMP '2024-01-01' + ("_s + i + u" % 365) * INTERVAL '1 day')"_s;
}

QString counter(const QString &limit)
{
    return u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "_s + limit + u") "_s;
}

void masters(Connection &db)
{
    db.execute(u"INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
               u"('DEBTORS', 'Debtors', 'DEBTORS', 'Assets'), ('SALES', 'Sales', 'SALES', 'Income')"_s);
    db.execute(u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, DocumentAdj) VALUES "
               u"('SALES1', 'Sales 1', 'SALES1', 'Others', 'SALES', NULL), "
               u"('SALES2', 'Sales 2', 'SALES2', 'Others', 'SALES', NULL), "
               u"('SALES3', 'Sales 3', 'SALES3', 'Others', 'SALES', NULL), "
               u"('VAT', 'VAT', 'VAT', 'Others', 'SALES', NULL), "
               u"('CASH', 'Cash', 'CASH', 'Cash Book', 'DEBTORS', NULL), "
               u"('BENCHPARTY', 'Bench party', 'BENCHPARTY', 'Customer', 'DEBTORS', '0'), "
               u"('BIGPARTY', 'Big party', 'BIGPARTY', 'Customer', 'DEBTORS', '0')"_s);
    db.execute(counter(QString::number(kParties))
               + u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, DocumentAdj) "
                 u"SELECT 'C' || i, 'Customer ' || i, 'C' || i, 'Customer', 'DEBTORS', '0' FROM n"_s);
    db.execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('G1', 'G1', 'G1')"_s);
    for (int p = 1; p <= 3; ++p)
        db.execute(u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
                   u"TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
                   u"ReorderLevel, Vat, SalesGLCode) VALUES (?, ?, ?, 'I', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                   u"'N', ?)"_s,
                   { u"P%1"_s.arg(p), u"Product %1"_s.arg(p), u"P%1"_s.arg(p), u"SALES%1"_s.arg(p) });
    db.execute(u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
               u"STType, STRate, Formula, SupressZero, Profitablity) "
               u"VALUES (1, 'VAT', 'VAT', 'G', 'N', 'V', 'N', '+', 'B', 13, '', 'N', '1')"_s);
    db.execute(u"INSERT INTO SystemControl (DateFormat, CurrFormat, QtyFormat, Audit, PopUp, LedgerStName, "
               u"ProductStName, RptGridline, TenderAmt, CarryLastDate, SBCrAmtWarn, SBCrDarWarn, PBCrAmtWarn, "
               u"PBCrDarWarn, StockWarn, SBCode) VALUES ('D', '0.00', '0.000', '0', '0', '0', '0', '0', '0', '0', "
               u"'N', 'N', 'N', 'N', 'N', 'SALES1')"_s);
}

// A company of `documents` documents: four in five sales invoices of three lines and a VAT
// bill term (five ledger rows, three stock rows), one in five cash receipts of two lines
// (four ledger rows), spread over a year and a thousand customers; then posted.
Connection *company(Engine engine, int documents)
{
    auto &db = benchRun->companies[{ engine, documents }];
    if (db)
        return db.get();
    Server *server = serverFor(engine);
    if (!server)
        return nullptr;
    const QString name = u"PB%1"_s.arg(documents);
    if (server->exists(name))
        server->drop(name);
    server->create(name);
    db = server->open(name);
    upgradeCompanyDatabase(*db);
    Transaction tx(*db);
    masters(*db);
    const QString invoices = QString::number(documents * 4 / 5);
    const QString receipts = QString::number(documents / 5);
    const QString party = u"'C' || (1 + i % "_s + QString::number(kParties) + u")"_s;
    db->execute(counter(invoices)
                + u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode, DueDate, CurrRate, UserCode) "
                  u"SELECT 'S' || i, "_s
                + dayOf(engine, u"i"_s) + u", NULL, "_s + dayOf(engine, u"i"_s) + u", "_s + party + u", "_s
                + dayOf(engine, u"i + 30"_s) + u", 1, 0 FROM n"_s);
    db->execute(u"INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, GodownCode, AltQty, Qty, CurrRate, LocalRate, "
                u"CurrAmt, LocalAmt) SELECT m.VNo, k.n, 'P' || k.n, 'G1', 0, 2, 50, 50, 100, 100 "
                u"FROM SalesInvoiceMaster m CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) k"_s);
    db->execute(u"INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, CurrAmt, LocalAmt) "
                u"SELECT VNo, 1, 0, '+', 39, 39 FROM SalesInvoiceMaster"_s);
    db->execute(counter(receipts)
                + u"INSERT INTO CashBankMaster (VNo, VDate, VTime, GLCode, CurrRate, UserCode) SELECT 'R' || i, "_s
                + dayOf(engine, u"i * 4 + 7"_s) + u", "_s + dayOf(engine, u"i * 4 + 7"_s) + u", 'CASH', 1, 0 FROM n"_s);
    db->execute(u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, RecCurrAmt, PayCurrAmt, RecLocalAmt, PayLocalAmt) "
                u"SELECT m.VNo, k.n, 'C' || (1 + (CAST(SUBSTR(m.VNo, 2) AS INTEGER) + k.n) % "_s
                + QString::number(kParties)
                + u"), 250, 0, 250, 0 FROM CashBankMaster m CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2) k"_s);
    // The benchmark's own invoice: ten lines for a party of its own.
    db->execute(u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode, CurrRate, UserCode) "
                u"VALUES ('BENCH', '2024-06-01 00:00:00', '2024-06-01 10:00:00', 'BENCHPARTY', 1, 0)"_s);
    for (int l = 1; l <= 10; ++l)
        db->execute(u"INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, GodownCode, AltQty, Qty, CurrRate, "
                    u"LocalRate, CurrAmt, LocalAmt) VALUES ('BENCH', ?, ?, 'G1', 0, 1, 10, 10, 10, 10)"_s,
                    { l, u"P%1"_s.arg(1 + l % 3) });
    db->execute(u"INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, CurrAmt, LocalAmt) "
                u"VALUES ('BENCH', 1, 0, '+', 13, 13)"_s);
    posting::recalculateAll(*db);
    tx.commit();
    if (engine == Engine::PostgreSQL)
        db->executeDdl(u"ANALYZE"_s);
    std::fprintf(stderr, "company of %d documents on %s: %lld ledger rows, %lld stock rows\n", documents,
                 engine == Engine::SQLite ? "SQLite" : "PostgreSQL",
                 db->scalar(u"SELECT COUNT(*) FROM ACTransaction"_s).toLongLong(),
                 db->scalar(u"SELECT COUNT(*) FROM StockTransaction"_s).toLongLong());
    return db.get();
}

// PostgreSQL's count of scans per index of the posted and document tables.
// and of whole-table reads of the tables with more than a few rows.
std::map<QString, qint64> indexScans(Connection &db)
{
    // The counters reach the statistics a second after a transaction ends at the latest.
    db.execute(u"SELECT pg_sleep(1.1)"_s);
    db.execute(u"SELECT pg_stat_clear_snapshot()"_s);
    std::map<QString, qint64> scans;
    for (const auto &row : db.select(u"SELECT indexrelname, idx_scan FROM pg_stat_user_indexes "
                                     u"WHERE schemaname = current_schema()"_s))
        scans[row.text(0)] = row.integer(1);
    for (const auto &row : db.select(u"SELECT relname, seq_scan FROM pg_stat_user_tables "
                                     u"WHERE schemaname = current_schema() AND n_live_tup > 1000"_s))
        scans[u"whole table "_s + row.text(0)] = row.integer(1);
    return scans;
}

void reportIndexes(Connection &db, const char *what, const std::function<void()> &work)
{
    if (db.engine() != Engine::PostgreSQL || qEnvironmentVariableIntValue("VANTREL_BENCH_PLANS") == 0) {
        work();
        return;
    }
    static std::set<std::string> reported;
    if (!reported.insert(what).second) {
        work();
        return;
    }
    const auto before = indexScans(db);
    work();
    const auto after = indexScans(db);
    QStringList used;
    for (const auto &[name, count] : after) {
        const auto it = before.find(name);
        const qint64 delta = count - (it == before.end() ? 0 : it->second);
        if (delta > 0)
            used << u"%1 x%2"_s.arg(name).arg(delta);
    }
    std::fprintf(stderr, "%s used: %s\n", what, qPrintable(used.join(u", ")));
}

void postInvoice(benchmark::State &state, Engine engine)
{
    Connection *db = company(engine, int(state.range(0)));
    if (!db) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const auto post = [db] {
        Transaction tx(*db);
        posting::postAcTransaction(*db, u"SB"_s, u"BENCH"_s, true);
        posting::postStockTransaction(*db, u"SB"_s, u"BENCH"_s);
        tx.commit();
    };
    reportIndexes(*db, "posting one invoice", post);
    for (auto _ : state)
        post();
}

// The same rows written by hand: the invoice's ledger and stock rows deleted and inserted
// again as plain values.
void postInvoiceFloor(benchmark::State &state, Engine engine)
{
    Connection *db = company(engine, int(state.range(0)));
    if (!db) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const Rows ledger = db->select(u"SELECT Source, VNo, Sno, VDate, VTime, GLCode, CurrDrAmt, CurrCrAmt, "
                                   u"LocalDrAmt, LocalCrAmt, CurrRate, UserCode FROM ACTransaction "
                                   u"WHERE VNo = 'BENCH' AND Source = 'SB'"_s);
    const Rows stock = db->select(u"SELECT Source, VNo, Sno, VDate, VTime, PCode, GLCode, GodownCode, OutAltQty, "
                                  u"OutQty, LocalAmt, SalesValue FROM StockTransaction "
                                  u"WHERE VNo = 'BENCH' AND Source = 'SB'"_s);
    const auto values = [](const Rows::Row &row, int count) {
        QVariantList list;
        for (int c = 0; c < count; ++c)
            list << row.value(c);
        return list;
    };
    for (auto _ : state) {
        Transaction tx(*db);
        db->execute(u"DELETE FROM ACTransaction WHERE VNo = 'BENCH' AND Source = 'SB'"_s);
        for (const auto &row : ledger)
            db->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, CurrDrAmt, CurrCrAmt, "
                        u"LocalDrAmt, LocalCrAmt, CurrRate, UserCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                        values(row, 12));
        db->execute(u"DELETE FROM StockTransaction WHERE VNo = 'BENCH' AND Source = 'SB'"_s);
        for (const auto &row : stock)
            db->execute(u"INSERT INTO StockTransaction (Source, VNo, Sno, VDate, VTime, PCode, GLCode, GodownCode, "
                        u"OutAltQty, OutQty, LocalAmt, SalesValue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                        values(row, 12));
        tx.commit();
    }
}

// A party ledger of 100,000 postings: 50,000 bills and 50,000 receipts.
Connection *bigLedger(Engine engine)
{
    static std::map<Engine, Connection *> ready;
    if (ready.count(engine))
        return ready[engine];
    Connection *db = company(engine, 1000);
    if (!db)
        return nullptr;
    Transaction tx(*db);
    db->execute(counter(u"100000"_s)
                + u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VTime, GLCode, LocalDrAmt, LocalCrAmt) "
                  u"SELECT CASE WHEN i % 2 = 0 THEN 'SB' ELSE 'CB' END, 'A' || i, 0, "_s
                + dayOf(engine, u"i / 300"_s) + u", "_s + dayOf(engine, u"i / 300"_s)
                + u", 'BIGPARTY', CASE WHEN i % 2 = 0 THEN 100 + i % 7 ELSE 0 END, "
                  u"CASE WHEN i % 2 = 1 THEN 95 + i % 11 ELSE 0 END FROM n"_s);
    tx.commit();
    ready[engine] = db;
    return db;
}

void autoAdjust(benchmark::State &state, Engine engine)
{
    Connection *db = bigLedger(engine);
    if (!db) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    for (auto _ : state) {
        Transaction tx(*db);
        posting::adjustAutomaticLedgers(*db, u"SB"_s, u"A2"_s);
        tx.commit();
    }
    state.counters["pairs"] = double(db->scalar(u"SELECT COUNT(*) FROM VoucherAdjust WHERE GLCode = 'BIGPARTY'"_s).toLongLong());
}

// One ordered read of the ledger's rows, and its pairs (known beforehand) deleted and
// written again.
void autoAdjustFloor(benchmark::State &state, Engine engine)
{
    Connection *db = bigLedger(engine);
    if (!db) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    {
        Transaction tx(*db);
        posting::adjustAutomaticLedgers(*db, u"SB"_s, u"A2"_s);
        tx.commit();
    }
    const Rows pairs = db->select(u"SELECT SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt "
                                  u"FROM VoucherAdjust WHERE GLCode = 'BIGPARTY'"_s);
    double total = 0;
    for (auto _ : state) {
        Transaction tx(*db);
        const Rows rows = db->select(u"SELECT Source, VNo, Sno, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                                     u"WHERE GLCode = 'BIGPARTY' ORDER BY VDate, VTime, VNo, Sno"_s);
        total += double(rows.size());
        db->execute(u"DELETE FROM VoucherAdjust WHERE GLCode = 'BIGPARTY'"_s);
        // A hundred rows per statement.
        for (qsizetype first = 0; first < pairs.size(); first += 100) {
            const qsizetype last = std::min(pairs.size(), first + 100);
            QString sql = u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
                          u"Amt) VALUES "_s;
            QVariantList values;
            for (qsizetype r = first; r < last; ++r) {
                sql += (r == first ? u""_s : u", "_s) + u"(?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
                for (int c = 0; c < 9; ++c)
                    values << pairs[r].value(c);
            }
            db->execute(sql, values);
        }
        tx.commit();
    }
    benchmark::DoNotOptimize(total);
}

// The recalculation's steps one by one, for finding where its time goes: the time from
// one step's start to the next's (the last ledger step includes the automatic adjustment,
// the last stock step the references put back and the kept balances made again).
void profileRecalculation(Connection &db)
{
    Transaction tx(db);
    QElapsedTimer timer;
    QString current = u"before the first step"_s;
    timer.start();
    posting::recalculateAll(db, [&](const posting::RecalculationStep &step) {
        std::fprintf(stderr, "  %-28s %8lld ms\n", qPrintable(current), timer.restart());
        current = (step.ledger ? u"ledger "_s : u"stock "_s) + step.source;
    });
    std::fprintf(stderr, "  %-28s %8lld ms\n", qPrintable(current), timer.elapsed());
    tx.commit();
}

// The CREATE INDEX statements of `table` as the company's layout made them, made over to
// `twin`: the same columns, the same order, the same included columns. Indexes that back a
// key are left out, as are SQLite's own.
QStringList twinIndexes(Connection &db, const QString &table, const QString &twin)
{
    QStringList statements;
    if (db.engine() == Engine::SQLite) {
        for (const auto &row : db.select(u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                         u"AND sql IS NOT NULL ORDER BY name"_s,
                                         { table }))
            statements << row.text(1)
                              .replace(row.text(0), row.text(0).replace(table, twin))
                              .replace(u"ON \""_s + table + u"\""_s, u"ON "_s + twin);
        return statements;
    }
    for (const auto &row : db.select(u"SELECT CAST(i.indexrelid AS regclass)::text, pg_get_indexdef(i.indexrelid) "
                                     u"FROM pg_index i WHERE i.indrelid = to_regclass(?) AND NOT EXISTS "
                                     u"(SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid) ORDER BY 1"_s,
                                     { table.toLower() })) {
        const QString name = row.text(0);
        QString sql = row.text(1);
        const qsizetype on = sql.indexOf(u" ON "_s);
        const qsizetype using_ = sql.indexOf(u" USING "_s, on);
        sql = u"CREATE INDEX "_s + QString(name).replace(table.toLower(), twin) + u" ON "_s + twin + sql.mid(using_);
        statements << sql;
    }
    return statements;
}

// The posted rows copied by INSERT ... SELECT into twins of the posted tables that carry
// the same indexes (every index of ACTransaction and of StockTransaction, read from the
// company's own layout so that the twins follow it) and no references.
void copyPostedRows(Connection &db)
{
    if (!db.tableExists(u"AcCopy"_s)) {
        db.executeDdl(u"CREATE TABLE AcCopy AS SELECT * FROM ACTransaction WHERE 1 = 0"_s);
        db.executeDdl(u"CREATE TABLE StCopy AS SELECT * FROM StockTransaction WHERE 1 = 0"_s);
        QStringList indexes = twinIndexes(db, u"ACTransaction"_s, u"AcCopy"_s);
        indexes += twinIndexes(db, u"StockTransaction"_s, u"StCopy"_s);
        for (const QString &sql : indexes) {
            if (qEnvironmentVariableIntValue("VANTREL_BENCH_PLANS") != 0)
                std::fprintf(stderr, "floor: %s\n", qPrintable(sql));
            db.executeDdl(sql);
        }
    }
    Transaction tx(db);
    db.execute(u"DELETE FROM AcCopy"_s);
    db.execute(u"DELETE FROM StCopy"_s);
    db.execute(u"INSERT INTO AcCopy SELECT * FROM ACTransaction"_s);
    db.execute(u"INSERT INTO StCopy SELECT * FROM StockTransaction"_s);
    tx.commit();
}

// recalculateAll() and its floor, the copy, in turn (A, B, A, B) on the same company, each
// timed by the wall clock and by the process's CPU time; the counters give the medians of
// both and their ratios, so that a busy machine weighs on the two alike.
void recalculate(benchmark::State &state, Engine engine)
{
    Connection *db = company(engine, int(state.range(0)));
    if (!db) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const auto run = [db] {
        Transaction tx(*db);
        posting::recalculateAll(*db);
        tx.commit();
    };
    if (qEnvironmentVariableIntValue("VANTREL_BENCH_PLANS") != 0)
        profileRecalculation(*db);
    reportIndexes(*db, "recalculation", run);
    copyPostedRows(*db);
    // On SQLite each run starts from an empty write-ahead log: the log is copied into the
    // file by the commit that takes it past SQLite's bound, and in turn that was always the
    // recalculation's commit, copying the floor's pages along with its own.
    const auto emptyLog = [db] {
        if (db->engine() == Engine::SQLite)
            db->select(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    };
    bench::interleavedPrepared(state, emptyLog, run, emptyLog, [db] { copyPostedRows(*db); });
}

QList<int> sizes()
{
    // Documents; about five ledger rows each. VANTREL_BENCH_DOCS sets the largest.
    const int largest = qEnvironmentVariableIsSet("VANTREL_BENCH_DOCS") ? qEnvironmentVariableIntValue("VANTREL_BENCH_DOCS")
                                                                       : 200000;
    return { 2000, largest };
}

void registerAll()
{
    for (Engine engine : { Engine::SQLite, Engine::PostgreSQL }) {
        const std::string suffix = engine == Engine::SQLite ? "/SQLite" : "/PostgreSQL";
        for (int size : sizes()) {
            benchmark::RegisterBenchmark(("PostInvoice" + suffix).c_str(), postInvoice, engine)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
            benchmark::RegisterBenchmark(("PostInvoiceFloor" + suffix).c_str(), postInvoiceFloor, engine)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
        }
        benchmark::RegisterBenchmark(("AutoAdjust" + suffix).c_str(), autoAdjust, engine)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("AutoAdjustFloor" + suffix).c_str(), autoAdjustFloor, engine)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        for (int size : sizes()) {
            benchmark::RegisterBenchmark(("Recalculate" + suffix).c_str(), recalculate, engine)
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchRun.reset();
    return 0;
}
