#pragma once

// The company of the interactive benchmarks (bench/company_bench.cpp and
// bench/companyreports_bench.cpp, one program): made once per engine and size through the
// project's own schema and connection, and the engines' own clients for the floors.
//
// Sizes: VANTREL_BENCH_POSTINGS (default 1,000,000) postings for the large company, 10,000
// for the small one; the other tables follow in proportion (one invoice for ten postings,
// one settlement for eleven, one ledger for twenty, as many stock movements as postings over
// ten products). PostgreSQL needs VANTREL_BENCH_PG=host:port (scripts/bench).
#include "bench/benchcluster.h"
#include "core/balances/keptbalances.h"
#include "core/schema/databases.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::bench::company {

using namespace vantrel::db;

inline constexpr int kProducts = 10;
inline constexpr int kSmall = 10000;
// A party with kBigPartyBills bills of its own, every third settled.
inline const QString kBigParty = QStringLiteral("Big Customer");
inline const QString kYearScheme = QStringLiteral("Sales Invoice 82");
inline constexpr int kBigPartyBills = 10000;

inline int largeSize()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VANTREL_BENCH_POSTINGS", &ok);
    return ok && n >= kSmall ? n : 1000000;
}

// A company of `postings` ledger postings, made through the project's own schema and
// connection. Posting i goes to the cash book when i is a multiple of ten, else to ledger
// i modulo the number of ledgers; every posting of a party is a bill of its own.
struct Company
{
    QTemporaryDir folder;
    std::unique_ptr<Server> server;
    std::unique_ptr<Connection> connection;
    QString database;
    int postings = 0;
    int ledgers = 0;
    QString sqliteFile;
};

// `WITH RECURSIVE n(i)` counting from 1 to the first bound value.
inline const QString &kCount = CountRows;

inline QString dayOf(Engine engine, const QString &i)
{
    return engine == Engine::SQLite
        ? QStringLiteral("date('2024-07-16', '+' || ((%1) % 365) || ' days') || ' 00:00:00'").arg(i)
        : QStringLiteral("(DATE '2024-07-16' + ((%1) % 365))").arg(i);
}

inline QString padded(Engine engine, const QString &i, int width)
{
    return paddedNumber(engine, i, width);
}

inline void generate(Company &c, Engine engine)
{
    Connection &db = *c.connection;
    upgradeCompanyDatabase(db);
    const int n = c.postings;
    c.ledgers = std::max(20, n / 20);
    Transaction work(db);
    // The company's own row, stamped, as the daily backup checks its file for.
    db.execute(QStringLiteral("INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                              "VALUES ('BN', 'Bench Traders', ?, ?, ?)"),
               { QDate(2024, 7, 16), QDate(2025, 7, 16), SchemaVersion });
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                              "VALUES ('AG', 'Debtors', 'AG', 'Assets')"));
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                              "DocumentAdj, CreditLimite) VALUES ('CASH', 'Cash in Hand', 'CASH', 'Cash Book', "
                              "'AG', '0', NULL)"));
    const QString code = QStringLiteral("'L' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount + QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                                       "DocumentAdj, CreditLimite) SELECT ")
                   + code + QStringLiteral(", 'Party ' || ") + padded(engine, QStringLiteral("i"), 6)
                   + QStringLiteral(", ") + code + QStringLiteral(", 'Customer', 'AG', '1', 100000000 FROM n"),
               { c.ledgers });
    // A party with bills of its own, every third settled in full.
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                              "DocumentAdj, CreditLimite) VALUES ('LBIG', ?, 'LBIG', 'Customer', 'AG', '1', NULL)"),
               { kBigParty });
    const QString bigVno = QStringLiteral("'SB-B' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount + QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, "
                                       "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT 'SB', ")
                   + bigVno + QStringLiteral(", 1, ") + dayOf(engine, QStringLiteral("i / 30"))
                   + QStringLiteral(", '01/04/2081', 'LBIG', 100 + i % 900, 0, 0, 0 FROM n"),
               { kBigPartyBills });
    db.execute(kCount + QStringLiteral("INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, "
                                       "CrVNo, CrSNo, Amt) SELECT 1, 'LBIG', 'SB', ")
                   + bigVno + QStringLiteral(", '1', 'CB', 'RB', '1', 100 + i % 900 FROM n WHERE i % 3 = 0"),
               { kBigPartyBills });
    // Postings: invoices to parties, and a receipt into the cash book every tenth row.
    const QString vno = QStringLiteral("'SI-' || ") + padded(engine, QStringLiteral("i"), 7);
    const QString ledger = QStringLiteral("CASE WHEN i % 10 = 0 THEN 'CASH' ELSE 'L' || ")
        + padded(engine, QStringLiteral("i % ") + QString::number(c.ledgers), 6) + QStringLiteral(" END");
    db.execute(kCount + QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, "
                                       "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT 'SB', ")
                   + vno + QStringLiteral(", 1, ") + dayOf(engine, QStringLiteral("i / 100"))
                   + QStringLiteral(", '01/04/2081', ") + ledger
                   + QStringLiteral(", CASE WHEN i % 10 = 0 THEN 0 ELSE 100 + i % 900 END, "
                                    "CASE WHEN i % 10 = 0 THEN 50 ELSE 0 END, 0, 0 FROM n"),
               { n });
    // One invoice for ten postings, numbered in the automatic scheme's shape.
    db.execute(kCount + QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) SELECT ") + vno
                   + QStringLiteral(", ") + dayOf(engine, QStringLiteral("i / 10")) + QStringLiteral(", ")
                   + dayOf(engine, QStringLiteral("i / 10")) + QStringLiteral(", 'L' || ")
                   + padded(engine, QStringLiteral("1 + i % ") + QString::number(c.ledgers - 1), 6)
                   + QStringLiteral(" FROM n"),
               { n / 10 });
    db.execute(QStringLiteral(
                   "INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                   "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                   "CurrentNum, Enabled) VALUES (1, 'Sales Invoice', 'SB', ?, '01/04/2081', ?, '32/03/2082', "
                   "'A', 'SI-', '', 10, '1', 1, 9999999, 0, '0')"),
               { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    // Last year's invoices numbered with the year's suffix ("INV-000042/81"), as many as this
    // year's above, and the first hundred of this year's ("/82") on a scheme of its own.
    const QString yearVno = QStringLiteral("'INV-' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount + QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) SELECT ")
                   + yearVno + QStringLiteral(" || CASE WHEN i <= 100 THEN '/82' ELSE '/81' END, ")
                   + dayOf(engine, QStringLiteral("i / 10")) + QStringLiteral(", ")
                   + dayOf(engine, QStringLiteral("i / 10")) + QStringLiteral(", 'L000001' FROM n"),
               { n / 10 + 100 });
    db.execute(QStringLiteral(
                   "INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                   "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                   "CurrentNum, Enabled) VALUES (2, ?, 'SB', ?, '01/04/2082', ?, '31/03/2083', "
                   "'A', 'INV-', '/82', 13, '1', 1, 999999, 0, '0')"),
               { kYearScheme, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    // Settlements of every eleventh bill, in full.
    db.execute(kCount + QStringLiteral("INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, "
                                       "CrVNo, CrSNo, Amt) SELECT 1, ")
                   + ledger + QStringLiteral(", 'SB', ") + vno
                   + QStringLiteral(", '1', 'CB', 'R', '1', 100 + i % 900 FROM n WHERE i % 11 = 0 AND i % 10 <> 0"),
               { n });
    db.execute(kCount + QStringLiteral("INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, "
                                       "AltQty, Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, "
                                       "MinBonusOn, MinBonusQty, MaxStock, ReorderLevel, Vat) SELECT 'P' || i, "
                                       "'Product ' || i, 'P' || i, 'I', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1' "
                                       "FROM n"),
               { kProducts });
    db.execute(kCount + QStringLiteral("INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, InQty, OutQty, "
                                       "StockValue) SELECT CASE WHEN i % 2 = 0 THEN 'SB' ELSE 'PB' END, ")
                   + vno + QStringLiteral(", 1, ") + dayOf(engine, QStringLiteral("i / 100"))
                   + QStringLiteral(", 'P' || (1 + i % 10), CASE WHEN i % 2 = 0 THEN 0 ELSE 3 END, "
                                    "CASE WHEN i % 2 = 0 THEN 2 ELSE 0 END, 0 FROM n"),
               { n });
    // The balances the posting engine keeps beside the postings, as the recalculation makes them.
    rebuildKeptBalances(db);
    work.commit();
    db.executeDdl(QStringLiteral("ANALYZE"));
    // A desk's books are read with the log folded back into the file, not straight after
    // one transaction of a million rows.
    if (engine == Engine::SQLite)
        db.executeDdl(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The companies made so far, by engine and size; closed before the program ends.
inline std::map<std::pair<int, int>, std::unique_ptr<Company>> made;

inline Company &company(Engine engine, int postings)
{
    auto &slot = made[{ int(engine), postings }];
    if (slot)
        return *slot;
    auto c = std::make_unique<Company>();
    c->postings = postings;
    c->database = QStringLiteral("BNCH%1").arg(postings);
    c->folder.setAutoRemove(qEnvironmentVariableIsEmpty("VANTREL_BENCH_KEEP"));
    // VANTREL_BENCH_REUSE names a folder in which the SQLite companies are kept between
    // runs; a company found there (or, on PostgreSQL, on the cluster) whole is read again
    // instead of made anew, since a million postings take minutes to make. Only the
    // benchmarks that do not change the company should be run on a reused one.
    const QString reuse = qEnvironmentVariable("VANTREL_BENCH_REUSE");
    if (!reuse.isEmpty()) {
        Location location;
        if (engine == Engine::SQLite)
            location.folder = reuse;
        else
            location = *benchCluster();
        location.statementTimeoutSeconds = 0;
        auto server = Server::connect(location);
        if (server->exists(c->database)) {
            auto connection = server->open(c->database);
            // The company's row is written in the transaction that makes every other row.
            if (connection->scalar(QStringLiteral("SELECT COUNT(*) FROM CompanyMaster")).toInt() == 1) {
                c->ledgers = std::max(20, postings / 20);
                c->server = std::move(server);
                c->connection = std::move(connection);
                if (engine == Engine::SQLite)
                    c->sqliteFile = c->server->sqliteFile(c->database);
                slot = std::move(c);
                return *slot;
            }
        }
    }
    bench::BenchDatabase fresh
        = freshBenchDatabase(engine, reuse.isEmpty() || engine != Engine::SQLite ? c->folder.path() : reuse,
                             c->database);
    c->server = std::move(fresh.server);
    c->connection = std::move(fresh.connection);
    c->sqliteFile = fresh.sqliteFile;
    generate(*c, engine);
    slot = std::move(c);
    return *slot;
}

// A company of one benchmark's own, kept with the others under `key` (a size of its own): a
// fresh database `database` with the program's layout, filled by `fill` (given the connection)
// in one unit of work, then analysed.
template <typename Fill>
Company &madeCompany(Engine engine, int key, const QString &database, Fill fill)
{
    auto &slot = made[{ int(engine), key }];
    if (slot)
        return *slot;
    auto c = std::make_unique<Company>();
    c->database = database;
    bench::BenchDatabase fresh = bench::freshBenchDatabase(engine, c->folder.path(), c->database);
    c->server = std::move(fresh.server);
    c->connection = std::move(fresh.connection);
    c->sqliteFile = fresh.sqliteFile;
    Connection &db = *c->connection;
    upgradeCompanyDatabase(db);
    Transaction work(db);
    fill(db);
    work.commit();
    db.executeDdl(QStringLiteral("ANALYZE"));
    if (engine == Engine::SQLite)
        db.executeDdl(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    slot = std::move(c);
    return *slot;
}

// The same statement through the engine's own client, prepared once and read to the end.
class Raw
{
public:
    Raw(Company &c, Engine engine, bool writable = false)
        : m_engine(engine)
    {
        if (engine == Engine::SQLite) {
            sqlite3_open_v2(c.sqliteFile.toUtf8().constData(), &m_sqlite,
                            writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
            if (writable)
                sqlite3_busy_timeout(m_sqlite, 5000);
        } else {
            const Location l = *benchCluster();
            const QByteArray info = benchConnectionInfo(l)
                + QStringLiteral(" options='-c search_path=%1,public'").arg(c.database.toLower()).toUtf8();
            m_pg = PQconnectdb(info.constData());
        }
    }
    ~Raw()
    {
        if (m_sqlite)
            sqlite3_close_v2(m_sqlite);
        if (m_pg)
            PQfinish(m_pg);
    }

    // Runs `sql` (with ? for SQLite, $n for PostgreSQL) with text parameters and reads every
    // value of every row as text, as a caller that uses the answer must; the rows read.
    int run(const char *sqliteSql, const char *pgSql, const std::vector<std::string> &params)
    {
        int rows = 0;
        std::size_t bytes = 0;
        if (m_sqlite) {
            sqlite3_stmt *stmt = sqliteBound(sqliteSql, params);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++rows;
                for (int column = 0, n = sqlite3_column_count(stmt); column < n; ++column) {
                    sqlite3_column_text(stmt, column);
                    bytes += std::size_t(sqlite3_column_bytes(stmt, column));
                }
            }
            benchmark::DoNotOptimize(bytes);
            return rows;
        }
        PGresult *result = pgRun(pgSql, params);
        rows = PQntuples(result);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0, n = PQnfields(result); column < n; ++column)
                bytes += std::strlen(PQgetvalue(result, row, column));
        }
        benchmark::DoNotOptimize(bytes);
        PQclear(result);
        return rows;
    }

    // The first value of the first row of `sql`, as text; empty when there is none.
    std::string value(const char *sqliteSql, const char *pgSql, const std::vector<std::string> &params)
    {
        if (m_sqlite) {
            sqlite3_stmt *stmt = sqliteBound(sqliteSql, params);
            if (sqlite3_step(stmt) != SQLITE_ROW)
                return {};
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            return text ? std::string(text) : std::string();
        }
        PGresult *result = pgRun(pgSql, params);
        std::string text = PQntuples(result) > 0 ? std::string(PQgetvalue(result, 0, 0)) : std::string();
        PQclear(result);
        return text;
    }

private:
    // The statement, prepared once, reset and given `params`.
    sqlite3_stmt *sqliteBound(const char *sql, const std::vector<std::string> &params)
    {
        sqlite3_stmt *&stmt = m_sqliteStatements[sql];
        if (!stmt)
            sqlite3_prepare_v2(m_sqlite, sql, -1, &stmt, nullptr);
        sqlite3_reset(stmt);
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        return stmt;
    }

    // The result of the statement, prepared once, run with `params`; the caller clears it.
    PGresult *pgRun(const char *sql, const std::vector<std::string> &params)
    {
        std::string &name = m_pgStatements[sql];
        if (name.empty()) {
            name = "s" + std::to_string(m_pgStatements.size());
            PQclear(PQprepare(m_pg, name.c_str(), sql, 0, nullptr));
        }
        std::vector<const char *> values;
        for (const auto &p : params)
            values.push_back(p.c_str());
        return PQexecPrepared(m_pg, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    }

    Engine m_engine;
    sqlite3 *m_sqlite = nullptr;
    PGconn *m_pg = nullptr;
    std::map<std::string, sqlite3_stmt *> m_sqliteStatements;
    std::map<std::string, std::string> m_pgStatements;
};

inline bool ready(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return false;
    }
    return true;
}

inline int sizeOf(benchmark::State &state)
{
    return state.range(0) == 0 ? kSmall : largeSize();
}

} // namespace vantrel::bench::company
