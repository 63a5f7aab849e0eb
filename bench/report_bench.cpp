// Filling the report window with a large ledger listing, beside reading the same rows raw
// through the engine's own client library, interleaved in one process: each iteration
// fills a window and then reads the statement raw, so both meet the same machine.
//
// What is measured for the fill: from the start of the run to the last row in the window
// (the statement read off the window's thread on a connection of its own, every row
// written with its texts and marks, handed to the window and shown by its model), with the
// window on the offscreen platform. Alongside: the longest the window's event loop went
// without turning (how far the window answers while it fills), the grid's memory against
// the text of its rows, and the growth of the process while the window holds them.
//
// Size: VANTREL_BENCH_LEDGERS ledgers (default 120,000), each a customer with an area and
// an address, and three postings (one before the company's start). PostgreSQL needs
// VANTREL_BENCH_PG=host:port (scripts/bench).
//
// The same for the detail ledger statement of one ledger of VANTREL_BENCH_LEDGER_POSTINGS
// postings (default 120,000), in a company whose other ledgers hold 10,000 postings, and
// in one of VANTREL_BENCH_POSTINGS postings in all (default 1,000,000): the statement
// costs what the ledger's own rows cost, whatever the size of the books around it.
//
// And the outstanding balances and the ageing of 1,000 customers in the same two sizes
// of company, each beside the raw read of the customers' open lines and settlements.
//
// And the accounting books in a company of 10,000 and of VANTREL_BENCH_POSTINGS postings:
// the trial balance beside the grouping of the postings by ledger read raw, the balance
// sheet and the profit and loss beside the trial balance, a day's day book and a month's
// cash book beside the raw read of their postings; the day and the month hold the same
// postings in both companies, so their books cost the same in both.
//
// And a month's sales register, summary and details, in a company of 10,000 and of
// VANTREL_BENCH_POSTINGS postings (five an invoice), beside the raw read of the rows that
// make its answer; the month holds the same invoices in both companies.
//
// And the sales VAT register of a month in a company of 10,000 and of VANTREL_BENCH_POSTINGS
// invoice lines, beside its own statement read raw: the month holds the same invoices in both.
#include "bench/benchcluster.h"
#include "bench/windowrun.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "platform/db/server.h"
#include "reports/accounting/cashbook.h"
#include "reports/accounting/daybook.h"
#include "reports/accounting/financialstatements.h"
#include "reports/accounting/ledgerlisting.h"
#include "reports/accounting/ledgerstatement.h"
#include "reports/accounting/trialbalance.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/vatregister.h"
#include "reports/stock/stockstatus.h"
#include "reports/receivables/partybalances.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportrun.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::db;
using vantrel::bench::benchCluster;

namespace {

int ledgerCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VANTREL_BENCH_LEDGERS", &ok);
    return ok && n > 0 ? n : 120000;
}

const QString &kCount = vantrel::bench::CountRows;

QString padded(Engine engine, const QString &i, int width)
{
    return vantrel::bench::paddedNumber(engine, i, width);
}

QString dayOf(Engine engine, const QString &days)
{
    return engine == Engine::SQLite
        ? QStringLiteral("date('2024-07-16', '+' || (%1) || ' days') || ' 00:00:00'").arg(days)
        : QStringLiteral("(DATE '2024-07-16' + (%1))").arg(days);
}

struct Company
{
    QTemporaryDir folder;
    std::unique_ptr<Server> server;
    std::unique_ptr<Connection> connection;
    QString database;
    QString sqliteFile;
};

// A fresh company database named `name`, filled by `fill`.
std::unique_ptr<Company> newCompany(Engine engine, const QString &name, const std::function<void(Connection &)> &fill)
{
    auto c = std::make_unique<Company>();
    c->database = name;
    bench::BenchDatabase fresh = bench::freshBenchDatabase(engine, c->folder.path(), c->database);
    c->server = std::move(fresh.server);
    c->connection = std::move(fresh.connection);
    c->sqliteFile = fresh.sqliteFile;
    fill(*c->connection);
    return c;
}

// The generated rows committed and the engine's statistics brought up to date.
void finishGenerated(Connection &db, Transaction &work, Engine engine)
{
    work.commit();
    db.executeDdl(QStringLiteral("ANALYZE"));
    if (engine == Engine::SQLite)
        db.executeDdl(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void generate(Connection &db, Engine engine, int ledgers)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                              "VALUES ('AG', 'Sundry Debtors', 'AG', 'Assets')"));
    db.execute(kCount + QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) SELECT 'A' || i, "
                                       "'Area ' || i, 'A' || i FROM n"),
               { 20 });
    const QString code = QStringLiteral("'L' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount
                   + QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                                    "AreaCode, AddressI, TelNoI, CreditLimite) SELECT ")
                   + code + QStringLiteral(", 'Customer Number ' || ") + padded(engine, QStringLiteral("i"), 6)
                   + QStringLiteral(", ") + code
                   + QStringLiteral(", 'Customer', 'AG', 'A' || (1 + i % 20), 'Ward ' || (i % 35) || ', New Road', "
                                    "'01-42' || ")
                   + padded(engine, QStringLiteral("i % 100000"), 5) + QStringLiteral(", 50000 FROM n"),
               { ledgers });
    // Three postings a ledger: an opening before the start, a sale and a receipt.
    for (int k = 0; k < 3; ++k) {
        const QString day = k == 0 ? QStringLiteral("'2024-07-01 00:00:00'") : dayOf(engine, QStringLiteral("i % 300"));
        const QString when = engine == Engine::SQLite || k != 0 ? day : QStringLiteral("TIMESTAMP '2024-07-01'");
        db.execute(kCount
                       + QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, "
                                        "LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT 'JV', 'V' || i, %1, ")
                             .arg(k + 1)
                       + when + QStringLiteral(", ") + code
                       + (k == 2 ? QStringLiteral(", 0, 40 + i % 60, 0, 0 FROM n")
                                 : QStringLiteral(", 100 + i % 900, 0, 0, 0 FROM n")),
                   { ledgers });
    }
    finishGenerated(db, work, engine);
}

std::map<int, std::unique_ptr<Company>> made;

Company &company(Engine engine)
{
    auto &slot = made[int(engine)];
    if (slot)
        return *slot;
    slot = newCompany(engine, QStringLiteral("RPT%1").arg(ledgerCount()),
                      [engine](Connection &db) { generate(db, engine, ledgerCount()); });
    return *slot;
}

reports::LedgerListingParams listingParams()
{
    reports::LedgerListingParams p;
    p.openFor = QStringLiteral("Customer");
    p.sortOn = QStringLiteral("Customer");
    p.show.opening = true;
    p.show.closing = true;
    p.show.creditInfo = true;
    p.show.address = true;
    p.show.phone = true;
    p.companyStartDate = QDate(2024, 7, 16);
    return p;
}

// `sql` with its '?' values through the engine's own client, every row stepped and every
// column taken as text (PostgreSQL in single-row mode, as the reports read). Gives the rows
// and the size of their texts.
struct RawRead
{
    qint64 rows = 0;
    qint64 bytes = 0;
};

// The statements of `sqls` in turn, each with the same values, on one connection.
RawRead readSqlRaw(Company &c, Engine engine, const QStringList &sqls, const QStringList &values)
{
    std::vector<QByteArray> texts;
    for (const QString &value : values)
        texts.push_back(value.toUtf8());
    RawRead read;
    if (engine == Engine::SQLite) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(c.sqliteFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const QString &sql : sqls) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
            for (std::size_t i = 0; i < texts.size(); ++i)
                sqlite3_bind_text(stmt, int(i + 1), texts[i].constData(), -1, SQLITE_TRANSIENT);
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++read.rows;
                for (int col = 0; col < columns; ++col) {
                    sqlite3_column_text(stmt, col);
                    read.bytes += sqlite3_column_bytes(stmt, col);
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
        return read;
    }
    const QByteArray info = vantrel::bench::benchConnectionInfo(*benchCluster())
        + QStringLiteral(" options='-c search_path=%1,public'").arg(c.database.toLower()).toUtf8();
    PGconn *pg = PQconnectdb(info.constData());
    std::vector<const char *> params;
    for (const QByteArray &value : texts)
        params.push_back(value.constData());
    for (const QString &sql : sqls) {
        QByteArray text = sql.toUtf8();
        for (int n = 1; text.contains('?'); ++n)
            text.replace(text.indexOf('?'), 1, QByteArray(QByteArray("$") + QByteArray::number(n)));
        PQsendQueryParams(pg, text.constData(), int(params.size()), nullptr, params.data(), nullptr, nullptr,
                          0);
        PQsetSingleRowMode(pg);
        while (PGresult *result = PQgetResult(pg)) {
            const int columns = PQnfields(result);
            for (int row = 0; row < PQntuples(result); ++row) {
                ++read.rows;
                for (int col = 0; col < columns; ++col) {
                    benchmark::DoNotOptimize(PQgetvalue(result, row, col));
                    read.bytes += PQgetlength(result, row, col);
                }
            }
            PQclear(result);
        }
    }
    PQfinish(pg);
    return read;
}

RawRead readSqlRaw(Company &c, Engine engine, const QString &sql, const QStringList &values)
{
    return readSqlRaw(c, engine, QStringList { sql }, values);
}

// The ledger listing's statement read raw (see readSqlRaw): the rows and the size of their texts.
std::pair<qint64, qint64> readRaw(Company &c, Engine engine)
{
    const report::SqlFilter statement = reports::ledgerListingStatement(listingParams());
    QStringList values;
    for (const QVariant &value : statement.params)
        values.append(value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
                                                         : value.toString());
    const RawRead read = readSqlRaw(c, engine, statement.sql, values);
    return { read.rows, read.bytes };
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void FillWindow(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = company(engine);
    session().CompanyName = QStringLiteral("Bench Traders");
    double fillSeconds = 0;
    double rawSeconds = 0;
    qint64 longestGapMs = 0;
    qint64 tableBytes = 0;
    qint64 textBytes = 0;
    qint64 rawBytes = 0;
    qint64 grown = 0;
    qint64 gridRows = 0;
    for (auto _ : state) {
        const qint64 before = residentBytes();
        QElapsedTimer fill;
        fill.start();
        ReportRun *run = ReportRun::start(nullptr, reports::ledgerListing(listingParams()), *c.connection);
        // The event loop's turns while the rows come in.
        QElapsedTimer gap;
        gap.start();
        qint64 longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.restart());
        });
        tick.start(5);
        while (run->isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        tick.stop();
        const double filled = fill.nsecsElapsed() / 1e9;
        QPointer<FrmReportDisplay> window = run->window();
        state.SetIterationTime(filled);
        fillSeconds += filled;
        longestGapMs = std::max(longestGapMs, longest);
        if (window) {
            gridRows = window->table().rowCount();
            tableBytes = window->table().memoryBytes();
            textBytes = window->table().textBytes();
            grown = residentBytes() - before;
            window->close();
            while (window)
                QCoreApplication::processEvents();
        }
        QElapsedTimer raw;
        raw.start();
        const auto [rows, bytes] = readRaw(c, engine);
        rawSeconds += raw.nsecsElapsed() / 1e9;
        rawBytes = bytes;
        benchmark::DoNotOptimize(rows);
    }
    const double n = double(state.iterations());
    state.counters["fill_ms"] = fillSeconds / n * 1000;
    state.counters["raw_ms"] = rawSeconds / n * 1000;
    state.counters["ratio"] = fillSeconds / std::max(rawSeconds, 1e-9);
    state.counters["longest_gap_ms"] = double(longestGapMs);
    state.counters["grid_rows"] = double(gridRows);
    state.counters["grid_MB"] = double(tableBytes) / 1e6;
    state.counters["text_MB"] = double(textBytes) / 1e6;
    state.counters["raw_text_MB"] = double(rawBytes) / 1e6;
    state.counters["rss_growth_MB"] = double(grown) / 1e6;
}

// ---- The detail ledger statement of one large ledger ----

int ledgerPostings()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VANTREL_BENCH_LEDGER_POSTINGS", &ok);
    return ok && n > 0 ? n : 120000;
}

int companyPostings()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VANTREL_BENCH_POSTINGS", &ok);
    return ok && n > ledgerPostings() ? n : 1000000;
}

// The postings of the other ledgers: 10,000 in the small company, the rest of the large
// one's in the large.
int otherPostings(int size)
{
    return size == 0 ? 10000 : companyPostings() - ledgerPostings();
}

const QDate kYearStart(2024, 7, 16);

// A year of books: the statement's ledger "Big Customer" takes `ledgerRows` postings (a
// sale, a receipt through the cash book with a narration, or a journal line, in turn),
// and `others` postings are spread over a ledger for every twenty of them; every tenth
// of the big ledger's postings falls before the period asked for.
void generateStatementBooks(Connection &db, Engine engine, int ledgerRows, int others)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                              "VALUES ('AG', 'Sundry Debtors', 'AG', 'Assets')"));
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) VALUES "
                              "('BIG', 'Big Customer', 'BIG', 'Customer', 'AG'), "
                              "('CASH', 'Cash in Hand', 'CASH', 'Cash Book', 'AG')"));
    const int ledgers = std::max(20, others / 20);
    const QString code = QStringLiteral("'L' || ") + padded(engine, QStringLiteral("i"), 7);
    db.execute(kCount + QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                                       "SELECT ")
                   + code + QStringLiteral(", 'Party ' || ") + padded(engine, QStringLiteral("i"), 7)
                   + QStringLiteral(", ") + code + QStringLiteral(", 'Customer', 'AG' FROM n"),
               { ledgers });
    const QString vno = QStringLiteral("'V' || ") + padded(engine, QStringLiteral("i"), 8);
    // Days from the year's start, some of them before it.
    const QString offset = QStringLiteral("(i * 365) / %1 - 36").arg(ledgerRows + 1);
    const QString day = engine == Engine::SQLite
        ? QStringLiteral("date('2024-07-16', (%1) || ' days') || ' 00:00:00'").arg(offset)
        : QStringLiteral("(DATE '2024-07-16' + (%1))").arg(offset);
    db.execute(kCount + QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, CBCode, "
                                       "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt, Narration) SELECT "
                                       "CASE i % 3 WHEN 0 THEN 'SB' WHEN 1 THEN 'CB' ELSE 'JV' END, ")
                   + vno + QStringLiteral(", 1, ") + day
                   + QStringLiteral(", '01/04/2081', 'BIG', CASE WHEN i % 3 = 1 THEN 'CASH' END, "
                                    "CASE WHEN i % 3 = 1 THEN 0 ELSE 100 + i % 900 END, "
                                    "CASE WHEN i % 3 = 1 THEN 50 + i % 500 ELSE 0 END, 0, 0, "
                                    "CASE WHEN i % 3 = 1 THEN 'Received in cash at the counter' END FROM n"),
               { ledgerRows });
    const QString otherLedger = QStringLiteral("'L' || ") + padded(engine, QStringLiteral("1 + i % ") +
                                                                       QString::number(ledgers), 7);
    db.execute(kCount + QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, "
                                       "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT 'SB', 'W' || ")
                   + padded(engine, QStringLiteral("i"), 8) + QStringLiteral(", 1, ")
                   + dayOf(engine, QStringLiteral("(i * 365) / ") + QString::number(others + 1))
                   + QStringLiteral(", '01/04/2081', ") + otherLedger + QStringLiteral(", 100 + i % 900, 0, 0, 0 FROM n"),
               { others });
    finishGenerated(db, work, engine);
}

std::map<std::pair<int, int>, std::unique_ptr<Company>> statementBooks;

Company &statementCompany(Engine engine, int size)
{
    auto &slot = statementBooks[{ int(engine), size }];
    if (slot)
        return *slot;
    slot = newCompany(engine, QStringLiteral("STM%1").arg(size), [engine, size](Connection &db) {
        generateStatementBooks(db, engine, ledgerPostings(), otherPostings(size));
    });
    return *slot;
}

reports::LedgerStatementParams statementParams()
{
    reports::LedgerStatementParams p;
    p.openFor = QStringLiteral("Customer Ledger");
    p.sortOn = QStringLiteral("Customer");
    p.lists.ledgers = { { QStringLiteral("Big Customer") } };
    p.dateFrom = kYearStart;
    p.dateTo = kYearStart.addDays(364);
    p.header = QStringLiteral("Date From 16/07/2024 To 15/07/2025");
    return p;
}

// The ledger's rows of the period through the engine's own client, in the statement's
// order, every column of a line taken as text.
qint64 readLedgerRaw(Company &c, Engine engine)
{
    const QString sql = QStringLiteral(
        "SELECT Source, VNo, Sno, VDate, VMiti, VTime, CurrCode, CurrRate, CurrDrAmt, CurrCrAmt, "
        "LocalDrAmt, LocalCrAmt, CBCode, SLCode, Narration, Remarks FROM ACTransaction "
        "WHERE GLCode = 'BIG' AND VDate >= ? AND VDate < ? ORDER BY VDate, VNo, VTime, Sno");
    const QString from = kYearStart.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString to = kYearStart.addDays(365).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    return readSqlRaw(c, engine, sql, { from, to }).rows;
}

// The CPU time the process has spent so far, all its threads together, in seconds.
double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The statement into a report window as the menu runs it, then the raw read, in turn.
void LedgerStatement(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = statementCompany(engine, int(state.range(0)));
    session().CompanyName = QStringLiteral("Bench Traders");
    double fillSeconds = 0;
    double rawSeconds = 0;
    double fillCpu = 0;
    double rawCpu = 0;
    qint64 gridRows = 0;
    qint64 rawRows = 0;
    for (auto _ : state) {
        QElapsedTimer fill;
        const double cpuBefore = processCpuSeconds();
        fill.start();
        ReportRun *run = ReportRun::start(nullptr, reports::ledgerStatement(statementParams()), *c.connection);
        // The window's thread waits in its event loop as the program's does (the overload
        // with a time limit never waits, it turns the loop without a pause).
        while (run->isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double filled = fill.nsecsElapsed() / 1e9;
        fillCpu += processCpuSeconds() - cpuBefore;
        state.SetIterationTime(filled);
        fillSeconds += filled;
        if (QPointer<FrmReportDisplay> window = run->window()) {
            gridRows = window->table().rowCount();
            window->close();
            while (window)
                QCoreApplication::processEvents();
        }
        QElapsedTimer raw;
        const double rawCpuBefore = processCpuSeconds();
        raw.start();
        rawRows = readLedgerRaw(c, engine);
        rawSeconds += raw.nsecsElapsed() / 1e9;
        rawCpu += processCpuSeconds() - rawCpuBefore;
    }
    const double n = double(state.iterations());
    state.counters["fill_ms"] = fillSeconds / n * 1000;
    state.counters["raw_ms"] = rawSeconds / n * 1000;
    state.counters["ratio"] = fillSeconds / std::max(rawSeconds, 1e-9);
    // The process's own CPU time: the fill's (every thread of the statement and the
    // window) and the raw read's, which the machine's load disturbs less than the clock.
    state.counters["fill_cpu_ms"] = fillCpu / n * 1000;
    state.counters["raw_cpu_ms"] = rawCpu / n * 1000;
    state.counters["grid_rows"] = double(gridRows);
    state.counters["raw_rows"] = double(rawRows);
    state.counters["company_postings"] = double(ledgerPostings() + otherPostings(int(state.range(0))));
}

BENCHMARK_CAPTURE(LedgerStatement, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LedgerStatement, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// ---- The accounting books ----

// The day book's day and the cash book's month: August 2024 holds 2,000 cash receipts in
// both companies; the rest of the postings fall from September on.
const QDate kBookDay(2024, 8, 15);
const QDate kMonthFrom(2024, 8, 1);
const QDate kMonthTo(2024, 8, 31);
const QDate kYearEnd(2025, 7, 15);
constexpr int kMonthReceipts = 2000;
constexpr int kParties = 2000;

int booksPostings(int size)
{
    return size == 0 ? 10000 : companyPostings();
}

QString dayFrom(Engine engine, const QDate &start, const QString &days)
{
    const QString first = start.toString(QStringLiteral("yyyy-MM-dd"));
    return engine == Engine::SQLite ? QStringLiteral("date('%1', '+' || (%2) || ' days') || ' 00:00:00'").arg(first, days)
                                    : QStringLiteral("(DATE '%1' + (%2))").arg(first, days);
}

// The 2,000 customers P000001 ... of the group SD.
void insertCustomers(Connection &db, Engine engine)
{
    const QString party = QStringLiteral("'P' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount + QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                                       "SELECT ")
                   + party + QStringLiteral(", 'Customer ' || ") + padded(engine, QStringLiteral("i"), 6)
                   + QStringLiteral(", ") + party + QStringLiteral(", 'Customer', 'SD' FROM n"),
               { kParties });
}

// A year of trading: sales to 2,000 customers, expenses paid from the bank and receipts
// in cash, each voucher two postings; the cash receipts of August, then the rest.
void generateBooks(Connection &db, Engine engine, int postings)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
                              "('SAL', 'Sales Accounts', 'SAL', 'Income'), "
                              "('EXP', 'Indirect Expenses', 'EXP', 'Expenditure'), "
                              "('CA', 'Current Assets', 'CA', 'Assets'), "
                              "('SD', 'Sundry Debtors', 'SD', 'Assets'), "
                              "('CAP', 'Capital Account', 'CAP', 'Liabilities')"));
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) VALUES "
                              "('CASH', 'Cash in Hand', 'CASH', 'Cash Book', 'CA'), "
                              "('BANK', 'Nabil Bank', 'BANK', 'Bank Book', 'CA'), "
                              "('SALES', 'Sales', 'SALES', 'Others', 'SAL'), "
                              "('CAPITAL', 'Capital', 'CAPITAL', 'Others', 'CAP'), "
                              "('PL', 'Profit & Loss A/c', 'PL', 'Others', 'CAP')"));
    insertCustomers(db, engine);
    const QString expense = QStringLiteral("'E' || ") + padded(engine, QStringLiteral("i"), 3);
    db.execute(kCount + QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                                       "SELECT ")
                   + expense + QStringLiteral(", 'Expense ' || ") + padded(engine, QStringLiteral("i"), 3)
                   + QStringLiteral(", ") + expense + QStringLiteral(", 'Others', 'EXP' FROM n"),
               { 50 });
    const QString insert = QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, CBCode, "
                                          "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt, Narration) SELECT ");
    const QString partyOf = QStringLiteral("'P' || ") + padded(engine, QStringLiteral("1 + i % %1").arg(kParties), 6);
    const QString amount = QStringLiteral("(100 + i % 900)");
    // The cash receipts of August: the customer's line and the cash line of each.
    const QString august = dayFrom(engine, kMonthFrom, QStringLiteral("i % 31"));
    const QString receipt = QStringLiteral("'R' || ") + padded(engine, QStringLiteral("i"), 8);
    db.execute(kCount + insert + QStringLiteral("'CB', ") + receipt + QStringLiteral(", 1, ") + august
                   + QStringLiteral(", '01/05/2081', ") + partyOf + QStringLiteral(", 'CASH', 0, ") + amount
                   + QStringLiteral(", 0, 0, 'Received at the counter' FROM n"),
               { kMonthReceipts });
    db.execute(kCount + insert + QStringLiteral("'CB', ") + receipt + QStringLiteral(", 2, ") + august
                   + QStringLiteral(", '01/05/2081', 'CASH', 'CASH', ") + amount + QStringLiteral(", 0, 0, 0, NULL FROM n"),
               { kMonthReceipts });
    // The rest, from September on: a sale, an expense paid from the bank, a cash receipt.
    const int vouchers = std::max(0, postings - 2 * kMonthReceipts) / 2;
    const QString later = dayFrom(engine, QDate(2024, 9, 1), QStringLiteral("i % 300"));
    const QString vno = QStringLiteral("'V' || ") + padded(engine, QStringLiteral("i"), 8);
    const QString source = QStringLiteral("CASE i % 3 WHEN 0 THEN 'SB' WHEN 1 THEN 'JV' ELSE 'CB' END");
    const QString expenseOf = QStringLiteral("'E' || ") + padded(engine, QStringLiteral("1 + i % 50"), 3);
    db.execute(kCount + insert + source + QStringLiteral(", ") + vno + QStringLiteral(", 1, ") + later
                   + QStringLiteral(", '01/06/2081', CASE i % 3 WHEN 1 THEN ") + expenseOf + QStringLiteral(" ELSE ")
                   + partyOf + QStringLiteral(" END, CASE i % 3 WHEN 2 THEN 'CASH' END, CASE i % 3 WHEN 2 THEN 0 ELSE ")
                   + amount + QStringLiteral(" END, CASE i % 3 WHEN 2 THEN ") + amount
                   + QStringLiteral(" ELSE 0 END, 0, 0, NULL FROM n"),
               { vouchers });
    db.execute(kCount + insert + source + QStringLiteral(", ") + vno + QStringLiteral(", 2, ") + later
                   + QStringLiteral(", '01/06/2081', CASE i % 3 WHEN 0 THEN 'SALES' WHEN 1 THEN 'BANK' ELSE 'CASH' END, "
                                    "CASE i % 3 WHEN 2 THEN 'CASH' END, CASE i % 3 WHEN 2 THEN ")
                   + amount + QStringLiteral(" ELSE 0 END, CASE i % 3 WHEN 2 THEN 0 ELSE ") + amount
                   + QStringLiteral(" END, 0, 0, NULL FROM n"),
               { vouchers });
    finishGenerated(db, work, engine);
}

std::map<std::pair<int, int>, std::unique_ptr<Company>> books;

using CompanyCache = std::map<std::pair<int, int>, std::unique_ptr<Company>>;

// The company of an engine and size, made by `fill` the first time it is asked for.
Company &cachedCompany(CompanyCache &cache, Engine engine, int size, const QString &name,
                       const std::function<void(Connection &)> &fill)
{
    auto &slot = cache[{ int(engine), size }];
    if (!slot)
        slot = newCompany(engine, name, fill);
    return *slot;
}

Company &booksCompany(Engine engine, int size)
{
    return cachedCompany(books, engine, size, QStringLiteral("BKS%1").arg(size),
                         [engine, size](Connection &db) { generateBooks(db, engine, booksPostings(size)); });
}


QString sqlDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// A report into a window as the menu runs it, to its last row: the seconds and the rows.
std::pair<double, qint64> runToWindow(Company &c, report::ReportBuilder builder)
{
    return bench::runToWindow(*c.connection, std::move(builder));
}

template<typename Read>
double timed(Read read)
{
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(read());
    return timer.nsecsElapsed() / 1e9;
}

reports::TrialBalanceParams trialBalanceParams()
{
    reports::TrialBalanceParams p;
    p.dateFrom = kYearStart;
    p.dateTo = kYearEnd;
    p.companyStartDate = kYearStart;
    p.fromText = QStringLiteral("16/07/2024");
    p.toText = QStringLiteral("15/07/2025");
    return p;
}

reports::StatementParams financialParams(reports::StatementKind kind)
{
    reports::StatementParams p;
    p.kind = kind;
    p.dateFrom = kYearStart;
    p.dateTo = kYearEnd;
    p.fromText = QStringLiteral("16/07/2024");
    p.toText = QStringLiteral("15/07/2025");
    p.toMiti = QStringLiteral("31/03/2082");
    return p;
}

// The trial balance as on the year's end, the balance sheet and the profit and loss, each
// in turn with the floor: the postings grouped by ledger over the covering index, read raw.
void Statements(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = booksCompany(engine, int(state.range(0)));
    session().CompanyName = QStringLiteral("Bench Traders");
    const QString grouped = QStringLiteral("SELECT GLCode, SUM(LocalDrAmt), SUM(LocalCrAmt) FROM ACTransaction "
                                           "WHERE VDate IS NULL OR VDate <= ? GROUP BY GLCode");
    double tb = 0, raw = 0, bs = 0, pl = 0;
    qint64 tbRows = 0, rawRows = 0;
    for (auto _ : state) {
        raw += timed([&] { return rawRows = readSqlRaw(c, engine, grouped, { sqlDay(kYearEnd) }).rows; });
        const auto [seconds, rows] = runToWindow(c, reports::trialBalance(trialBalanceParams()));
        tb += seconds;
        tbRows = rows;
        state.SetIterationTime(seconds);
        bs += runToWindow(c, reports::statement(financialParams(reports::StatementKind::BalanceSheet))).first;
        pl += runToWindow(c, reports::statement(financialParams(reports::StatementKind::ProfitAndLoss))).first;
    }
    const double n = double(state.iterations());
    state.counters["tb_ms"] = tb / n * 1000;
    state.counters["raw_group_ms"] = raw / n * 1000;
    state.counters["tb_ratio"] = tb / std::max(raw, 1e-9);
    state.counters["bs_ms"] = bs / n * 1000;
    state.counters["pl_ms"] = pl / n * 1000;
    state.counters["bs_to_tb"] = bs / std::max(tb, 1e-9);
    state.counters["pl_to_tb"] = pl / std::max(tb, 1e-9);
    state.counters["tb_rows"] = double(tbRows);
    state.counters["raw_rows"] = double(rawRows);
    state.counters["company_postings"] = double(booksPostings(int(state.range(0))));
}

// The day book of one day and the cash book of August, each in turn with the raw read of
// the postings it lists.
void Books(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = booksCompany(engine, int(state.range(0)));
    session().CompanyName = QStringLiteral("Bench Traders");
    reports::DayBookParams day;
    day.dateFrom = kBookDay;
    day.dateTo = kBookDay;
    day.fromText = day.toText = QStringLiteral("15/08/2024");
    reports::CashBookParams cash;
    cash.ledger = QStringLiteral("Cash in Hand");
    cash.dateFrom = kMonthFrom;
    cash.dateTo = kMonthTo;
    cash.fromText = QStringLiteral("01/08/2024");
    cash.toText = QStringLiteral("31/08/2024");
    const QString dayRows = QStringLiteral("SELECT Source, VNo, VDate, VMiti, GLCode, LocalDrAmt, LocalCrAmt, Narration "
                                           "FROM ACTransaction WHERE VDate BETWEEN ? AND ? ORDER BY VDate, Source, VNo");
    // The cash ledger's own postings but those of its cash vouchers, and the counter lines
    // of its cash vouchers; the balance brought forward over the covering index.
    const QString cashRows
        = QStringLiteral("SELECT Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt, Narration FROM ACTransaction "
                         "WHERE GLCode = 'CASH' AND Source <> 'CB' AND VDate BETWEEN ? AND ? UNION ALL "
                         "SELECT Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt, Narration FROM ACTransaction "
                         "WHERE Source = 'CB' AND GLCode <> 'CASH' AND CBCode = 'CASH' AND VDate BETWEEN ? AND ? "
                         "ORDER BY 4, 2, 3");
    const QString broughtForward = QStringLiteral("SELECT SUM(LocalDrAmt - LocalCrAmt) FROM ACTransaction "
                                                  "WHERE GLCode = 'CASH' AND VDate < ?");
    double dayBook = 0, dayRaw = 0, cashBook = 0, cashRaw = 0;
    qint64 dayGrid = 0, dayRead = 0, cashGrid = 0, cashRead = 0;
    for (auto _ : state) {
        dayRaw += timed([&] { return dayRead = readSqlRaw(c, engine, dayRows, { sqlDay(kBookDay), sqlDay(kBookDay) }).rows; });
        const auto [daySeconds, dayRowsShown] = runToWindow(c, reports::dayBook(day));
        dayBook += daySeconds;
        dayGrid = dayRowsShown;
        state.SetIterationTime(daySeconds);
        cashRaw += timed([&] {
            const QString from = sqlDay(kMonthFrom), to = sqlDay(kMonthTo);
            return (cashRead = readSqlRaw(c, engine, cashRows, { from, to, from, to }).rows)
                + readSqlRaw(c, engine, broughtForward, { from }).rows;
        });
        const auto [cashSeconds, cashRowsShown] = runToWindow(c, reports::cashBook(cash));
        cashBook += cashSeconds;
        cashGrid = cashRowsShown;
    }
    const double n = double(state.iterations());
    state.counters["daybook_ms"] = dayBook / n * 1000;
    state.counters["day_raw_ms"] = dayRaw / n * 1000;
    state.counters["cashbook_ms"] = cashBook / n * 1000;
    state.counters["cash_raw_ms"] = cashRaw / n * 1000;
    state.counters["day_grid_rows"] = double(dayGrid);
    state.counters["day_raw_rows"] = double(dayRead);
    state.counters["cash_grid_rows"] = double(cashGrid);
    state.counters["cash_raw_rows"] = double(cashRead);
    state.counters["company_postings"] = double(booksPostings(int(state.range(0))));
}

// ---- The stock status of every product ----

int stockRows()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VANTREL_BENCH_STOCK_ROWS", &ok);
    return ok && n > 0 ? n : 1000000;
}

constexpr int kStockProducts = 1000;

// A year of stock rows spread over 1,000 products in 20 groups and 5 godowns: purchases in
// (with the alternate unit), sales out, every fifth row without a godown.
void generateStock(Connection &db, Engine engine, int rows)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral("INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'Pcs'), "
                              "('BOX', 'Boxes', 'Box')"));
    db.execute(kCount + QStringLiteral("INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName) "
                                       "SELECT 'G' || i, 'Group ' || i, 'G' || i FROM n"),
               { 20 });
    db.execute(kCount + QStringLiteral("INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) "
                                       "SELECT 'W' || i, 'Godown ' || i, 'W' || i FROM n"),
               { 5 });
    const QString code = QStringLiteral("'P' || ") + padded(engine, QStringLiteral("i"), 5);
    db.execute(kCount
                   + QStringLiteral("INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, GrpCode, "
                                    "UnitCode, AltUnitCode, AltQty, Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, "
                                    "MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, ReorderLevel, Vat) SELECT ")
                   + code + QStringLiteral(", 'Product ' || ") + padded(engine, QStringLiteral("i"), 5)
                   + QStringLiteral(", ") + code
                   + QStringLiteral(", 'I', 'F', 'G' || (1 + i % 20), 'PCS', 'BOX', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                    "'N' FROM n"),
               { kStockProducts });
    const QString product = QStringLiteral("'P' || ") + padded(engine, QStringLiteral("1 + i % %1").arg(kStockProducts), 5);
    db.execute(kCount
                   + QStringLiteral("INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, GodownCode, InAltQty, "
                                    "InQty, OutAltQty, OutQty, StockValue) SELECT CASE WHEN i % 2 = 0 THEN 'SB' ELSE "
                                    "'PB' END, 'S' || i, 1, ")
                   + dayOf(engine, QStringLiteral("i % 365")) + QStringLiteral(", ") + product
                   + QStringLiteral(", CASE WHEN i % 5 = 0 THEN NULL ELSE 'W' || (1 + i % 5) END, "
                                    "CASE WHEN i % 2 = 0 THEN 0 ELSE 1 END, CASE WHEN i % 2 = 0 THEN 0 ELSE 12 END, "
                                    "0, CASE WHEN i % 2 = 0 THEN 5 ELSE 0 END, 0 FROM n"),
               { rows });
    finishGenerated(db, work, engine);
}

std::map<int, std::unique_ptr<Company>> stockCompanies;

Company &stockCompany(Engine engine)
{
    auto &slot = stockCompanies[int(engine)];
    if (!slot)
        slot = newCompany(engine, QStringLiteral("STK%1").arg(stockRows()),
                          [engine](Connection &db) { generateStock(db, engine, stockRows()); });
    return *slot;
}

// The stock status of every product as on the year's end, per product and per godown, each
// in turn with the floor: the stock rows grouped by product over the covering product index.
void StockStatus(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = stockCompany(engine);
    const QString grouped = QStringLiteral("SELECT PCode, SUM(InQty), SUM(OutQty) FROM StockTransaction "
                                           "WHERE VDate <= ? GROUP BY PCode");
    reports::StockStatusParams p;
    p.openFor = QStringLiteral("Stock Status");
    p.sortOn = QStringLiteral("Product");
    p.dateTo = kYearEnd;
    p.toText = QStringLiteral("15/07/2025");
    reports::StockStatusParams byGodown = p;
    byGodown.openFor = QStringLiteral("Godown Wise Stock Status");
    const auto builder = [](const reports::StockStatusParams &params) -> report::ReportBuilder {
        return [params](Connection &connection, report::ReportWriter &out) {
            reports::buildStockStatus(params, connection, out);
        };
    };
    double status = 0, raw = 0, godowns = 0;
    qint64 statusRows = 0, rawRows = 0;
    for (auto _ : state) {
        raw += timed([&] { return rawRows = readSqlRaw(c, engine, grouped, { sqlDay(kYearEnd) }).rows; });
        const auto [seconds, rows] = runToWindow(c, builder(p));
        status += seconds;
        statusRows = rows;
        state.SetIterationTime(seconds);
        godowns += runToWindow(c, builder(byGodown)).first;
    }
    const double n = double(state.iterations());
    state.counters["status_ms"] = status / n * 1000;
    state.counters["raw_group_ms"] = raw / n * 1000;
    state.counters["status_ratio"] = status / std::max(raw, 1e-9);
    state.counters["godown_ms"] = godowns / n * 1000;
    state.counters["godown_ratio"] = godowns / std::max(raw, 1e-9);
    state.counters["status_rows"] = double(statusRows);
    state.counters["raw_rows"] = double(rawRows);
    state.counters["stock_rows"] = double(stockRows());
}

BENCHMARK_CAPTURE(Statements, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Statements, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Books, SQLite, Engine::SQLite)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Books, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// ---- Outstanding balances and ageing of all customers ----

// 1,000 customers hold 100,000 postings: two invoices (with their due dates) for every
// receipt, each receipt set against its invoice, in full for every third one and half
// otherwise; the invoices' sales lines and the receipts' cash lines stand beside them,
// and so do VANTREL_BENCH_POSTINGS postings in all (default 1,000,000) in the large
// company, 10,000 more in the small: the reports cost what the customers' rows cost.
constexpr int kAgeingCustomers = 1000;
constexpr int kCustomerInvoices = 66667;
constexpr int kCustomerReceipts = 33333;
const QDate kAgeingAsOn(2025, 6, 30);

int receivablesPostings(int size)
{
    return size == 0 ? 2 * (kCustomerInvoices + kCustomerReceipts) + 10000 : companyPostings();
}

void generateReceivables(Connection &db, Engine engine, int postings)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral(
        "INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
        "('SD', 'Sundry Debtors', 'SD', 'Assets'), ('CA', 'Current Assets', 'CA', 'Assets'), "
        "('SAL', 'Sales Accounts', 'SAL', 'Income'), ('EXP', 'Expenses', 'EXP', 'Expenditure')"));
    db.execute(
        QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) VALUES "
                       "('CASH', 'Cash in Hand', 'CASH', 'Cash Book', 'CA'), "
                       "('SALES', 'Sales', 'SALES', 'Others', 'SAL'), "
                       "('RENT', 'Rent', 'RENT', 'Others', 'EXP')"));
    const QString customer = QStringLiteral("'C' || ") + padded(engine, QStringLiteral("i"), 4);
    db.execute(kCount
                   + QStringLiteral(
                       "INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) SELECT ")
                   + customer + QStringLiteral(", 'Customer ' || ") + padded(engine, QStringLiteral("i"), 4)
                   + QStringLiteral(", ") + customer + QStringLiteral(", 'Customer', 'SD' FROM n"),
               { kAgeingCustomers });
    const QString customerOf
        = QStringLiteral("'C' || ") + padded(engine, QStringLiteral("1 + i % %1").arg(kAgeingCustomers), 4);
    const QString invoice = QStringLiteral("'S' || ") + padded(engine, QStringLiteral("i"), 8);
    const QString receipt = QStringLiteral("'R' || ") + padded(engine, QStringLiteral("i"), 8);
    const QString amount = QStringLiteral("(100 + i % 900)");
    const QString settled
        = QStringLiteral("CASE WHEN i % 3 = 0 THEN (100 + i % 900) ELSE (100 + i % 900) / 2 END");
    const QString insert
        = QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, DueDate, GLCode, "
                         "LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT ");
    const QString invoiceDay = dayFrom(engine, kYearStart, QStringLiteral("i % 365"));
    const QString dueDay = dayFrom(engine, kYearStart, QStringLiteral("i % 365 + 30"));
    db.execute(kCount + insert + QStringLiteral("'SB', ") + invoice + QStringLiteral(", 0, ") + invoiceDay
                   + QStringLiteral(", '01/04/2081', ") + dueDay + QStringLiteral(", ") + customerOf
                   + QStringLiteral(", ") + amount + QStringLiteral(", 0, 0, 0 FROM n"),
               { kCustomerInvoices });
    db.execute(kCount + insert + QStringLiteral("'SB', ") + invoice + QStringLiteral(", 1, ") + invoiceDay
                   + QStringLiteral(", '01/04/2081', NULL, 'SALES', 0, ") + amount
                   + QStringLiteral(", 0, 0 FROM n"),
               { kCustomerInvoices });
    // A receipt comes 0 to 59 days after its invoice, some of them after the as-on date.
    const QString receiptDay = dayFrom(engine, kYearStart, QStringLiteral("i % 365 + i % 60"));
    db.execute(kCount + insert + QStringLiteral("'CB', ") + receipt + QStringLiteral(", 1, ") + receiptDay
                   + QStringLiteral(", '01/04/2081', NULL, ") + customerOf + QStringLiteral(", 0, ") + settled
                   + QStringLiteral(", 0, 0 FROM n"),
               { kCustomerReceipts });
    db.execute(kCount + insert + QStringLiteral("'CB', ") + receipt + QStringLiteral(", 2, ") + receiptDay
                   + QStringLiteral(", '01/04/2081', NULL, 'CASH', ") + settled
                   + QStringLiteral(", 0, 0, 0 FROM n"),
               { kCustomerReceipts });
    db.execute(kCount
                   + QStringLiteral(
                       "INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, "
                       "CrSNo, Amt) SELECT 1, ")
                   + customerOf + QStringLiteral(", 'SB', ") + invoice + QStringLiteral(", '0', 'CB', ")
                   + receipt + QStringLiteral(", '1', ") + settled + QStringLiteral(" FROM n"),
               { kCustomerReceipts });
    // The rest of the books: rent paid in cash, in journals of two lines.
    const int others = std::max(0, postings - 2 * (kCustomerInvoices + kCustomerReceipts));
    db.execute(kCount + insert + QStringLiteral("'JV', 'J' || ") + padded(engine, QStringLiteral("i / 2"), 8)
                   + QStringLiteral(", 1 + i % 2, ") + dayFrom(engine, kYearStart, QStringLiteral("i % 365"))
                   + QStringLiteral(
                       ", '01/04/2081', NULL, CASE i % 2 WHEN 0 THEN 'RENT' ELSE 'CASH' END, "
                       "CASE i % 2 WHEN 0 THEN 500 ELSE 0 END, CASE i % 2 WHEN 0 THEN 0 ELSE 500 END, 0, 0 "
                       "FROM n"),
               { others });
    finishGenerated(db, work, engine);
}

std::map<std::pair<int, int>, std::unique_ptr<Company>> receivables;

Company &receivablesCompany(Engine engine, int size)
{
    auto &slot = receivables[{ int(engine), size }];
    if (slot)
        return *slot;
    slot = newCompany(engine, QStringLiteral("RCV%1").arg(size), [engine, size](Connection &db) {
        generateReceivables(db, engine, receivablesPostings(size));
    });
    return *slot;
}

template<typename Params> Params asOnParams()
{
    Params p;
    p.openFor = QStringLiteral("Customer");
    p.sortOn = QStringLiteral("Customer");
    p.dateFrom = kYearStart;
    p.dateTo = kAgeingAsOn;
    p.fromText = QStringLiteral("16/07/2024");
    p.toText = p.asOnText = QStringLiteral("30/06/2025");
    p.asOn = kAgeingAsOn;
    return p;
}

// The customers' ledgers, read first, and "IN (?, ...)" for them: the floors name them by
// value, as the reports do.
QStringList customerLedgers(Company &c)
{
    QStringList codes;
    for (const Rows::Row row : c.connection->select(
             QStringLiteral("SELECT GLCode FROM GeneralLedger WHERE Catagory IN ('Customer', 'Customer/Vendor')"),
             {}))
        codes.append(row.text(0));
    return codes;
}

QString inCodes(const QStringList &codes)
{
    QStringList marks;
    for (qsizetype i = 0; i < codes.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// What the adjustments settled of each customer line by the as-on date, by the line: the
// customers' pairs whose other line stands by then, that line found by its document (the
// offset keeps PostgreSQL from joining every posting instead). The floors' one pass over
// the settlements.
QString rawSettled(const char *own, const char *other, const QStringList &codes)
{
    return QStringLiteral(
               "(SELECT a.%1Source AS Source, a.%1VNo AS VNo, CAST(a.%1SNo AS INTEGER) AS Sno, "
               "SUM(a.Amt) AS Amt FROM VoucherAdjust a WHERE a.GLCode%3 AND EXISTS (SELECT 1 FROM "
               "ACTransaction c WHERE c.VNo = a.%2VNo AND c.Source = a.%2Source AND c.Sno = CAST(a.%2SNo AS "
               "INTEGER) AND c.VDate <= ? LIMIT 1 OFFSET 0) GROUP BY a.%1Source, a.%1VNo, CAST(a.%1SNo AS INTEGER))")
        .arg(QLatin1String(own), QLatin1String(other), inCodes(codes));
}

// The customers' lines open on the as-on date with their amounts and settled parts, in
// the report's order: the outstanding balances' answer, read raw.
qint64 readOutstandingRaw(Company &c, Engine engine)
{
    const QStringList codes = customerLedgers(c);
    const QString sql
        = QStringLiteral("SELECT t.GLCode, g.GLDesc, t.Source, t.VNo, t.VDate, t.VMiti, t.LocalDrAmt, "
                         "t.LocalCrAmt, CASE WHEN t.VDate <= ? THEN COALESCE(d.Amt, 0) ELSE 0 END, "
                         "CASE WHEN t.VDate <= ? THEN COALESCE(k.Amt, 0) ELSE 0 END "
                         "FROM ACTransaction t JOIN GeneralLedger g ON g.GLCode = t.GLCode LEFT JOIN ")
        + rawSettled("Dr", "Cr", codes)
        + QStringLiteral(" d ON d.VNo = t.VNo AND d.Source = t.Source AND d.Sno = t.Sno LEFT JOIN ")
        + rawSettled("Cr", "Dr", codes)
        + QStringLiteral(" k ON k.VNo = t.VNo AND k.Source = t.Source AND k.Sno = t.Sno WHERE t.GLCode")
        + inCodes(codes)
        + QStringLiteral(
              " AND t.VDate <= ? AND (ROUND(t.LocalDrAmt - CASE WHEN t.VDate <= ? THEN "
              "COALESCE(d.Amt, 0) ELSE 0 END, 6) <> 0 OR "
              "ROUND(t.LocalCrAmt - CASE WHEN t.VDate <= ? THEN COALESCE(k.Amt, 0) ELSE 0 END, 6) <> 0) "
              "ORDER BY g.GLDesc, t.GLCode, t.VDate, t.VTime, t.VNo, t.Sno");
    const QString day = sqlDay(kAgeingAsOn);
    return readSqlRaw(c, engine, sql, QStringList { day, day } + codes + QStringList { day } + codes + QStringList { day } + codes + QStringList { day, day, day }).rows;
}

// The ageing summary's answer, a row per customer with its four slabs of 30 days (each
// line's date against the slabs' first days), summed by the engine from the open
// invoices, read raw.
qint64 readAgeingRaw(Company &c, Engine engine)
{
    const QStringList codes = customerLedgers(c);
    const QString sql
        = QStringLiteral(
              "SELECT o.GLCode, g.GLDesc, SUM(o.Amt), SUM(CASE WHEN o.VDate >= ? THEN o.Amt ELSE 0 END), "
              "SUM(CASE WHEN o.VDate < ? AND o.VDate >= ? THEN o.Amt ELSE 0 END), "
              "SUM(CASE WHEN o.VDate < ? AND o.VDate >= ? THEN o.Amt ELSE 0 END), "
              "SUM(CASE WHEN o.VDate < ? THEN o.Amt ELSE 0 END) FROM (SELECT t.GLCode, t.VDate, "
              "t.LocalDrAmt - CASE WHEN t.VDate <= ? THEN COALESCE(d.Amt, 0) ELSE 0 END AS Amt "
              "FROM ACTransaction t LEFT JOIN ")
        + rawSettled("Dr", "Cr", codes)
        + QStringLiteral(" d ON d.VNo = t.VNo AND d.Source = t.Source AND d.Sno = t.Sno WHERE t.GLCode")
        + inCodes(codes)
        + QStringLiteral(" AND t.VDate <= ? AND t.LocalDrAmt > 0) o "
                         "JOIN GeneralLedger g ON g.GLCode = o.GLCode WHERE ROUND(o.Amt, 6) > 0 "
                         "GROUP BY o.GLCode, g.GLDesc ORDER BY g.GLDesc");
    const QString day = sqlDay(kAgeingAsOn);
    const QString d30 = sqlDay(kAgeingAsOn.addDays(-30));
    const QString d60 = sqlDay(kAgeingAsOn.addDays(-60));
    const QString d90 = sqlDay(kAgeingAsOn.addDays(-90));
    return readSqlRaw(c, engine, sql, QStringList { d30, d30, d60, d60, d90, d90, day } + codes + QStringList { day }
                                          + codes + QStringList { day })
        .rows;
}

// The outstanding balances and the ageing summary of every customer into report windows
// as the menu runs them, each in turn with its floor.
void Receivables(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = receivablesCompany(engine, int(state.range(0)));
    session().CompanyName = QStringLiteral("Bench Traders");
    double outstanding = 0, outstandingRaw = 0, collected = 0, ageing = 0, ageingRaw = 0;
    qint64 outstandingRows = 0, outstandingRawRows = 0, ageingRows = 0, ageingRawRows = 0;
    for (auto _ : state) {
        outstandingRaw += timed([&] { return outstandingRawRows = readOutstandingRaw(c, engine); });
        const auto [seconds, rows]
            = runToWindow(c, reports::outstandingBalanceBuilder(asOnParams<reports::PartyBalanceParams>()));
        outstanding += seconds;
        outstandingRows = rows;
        state.SetIterationTime(seconds);
        // The builder alone, on the bench's connection, without the run and the window.
        collected += timed([&] {
            return report::collectReport(reports::outstandingBalanceBuilder(asOnParams<reports::PartyBalanceParams>()),
                                         *c.connection)
                .report.has_value();
        });
        ageingRaw += timed([&] { return ageingRawRows = readAgeingRaw(c, engine); });
        const auto [ageingSeconds, ageingShown]
            = runToWindow(c, reports::ageingBuilder(asOnParams<reports::AgeingParams>()));
        ageing += ageingSeconds;
        ageingRows = ageingShown;
    }
    const double n = double(state.iterations());
    state.counters["outstanding_ms"] = outstanding / n * 1000;
    state.counters["outstanding_raw_ms"] = outstandingRaw / n * 1000;
    state.counters["outstanding_ratio"] = outstanding / std::max(outstandingRaw, 1e-9);
    state.counters["outstanding_builder_ms"] = collected / n * 1000;
    state.counters["ageing_ms"] = ageing / n * 1000;
    state.counters["ageing_raw_ms"] = ageingRaw / n * 1000;
    state.counters["ageing_ratio"] = ageing / std::max(ageingRaw, 1e-9);
    // The same answer: the open lines and a total per customer and for the report, and a
    // row per customer and the grand total.
    state.counters["outstanding_grid_rows"] = double(outstandingRows);
    state.counters["outstanding_raw_rows"] = double(outstandingRawRows);
    state.counters["ageing_grid_rows"] = double(ageingRows);
    state.counters["ageing_raw_rows"] = double(ageingRawRows);
    state.counters["company_postings"] = double(receivablesPostings(int(state.range(0))));
}

BENCHMARK_CAPTURE(Receivables, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Receivables, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(StockStatus, SQLite, Engine::SQLite)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StockStatus, PostgreSQL, Engine::PostgreSQL)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// ---- The VAT register ----

// August 2024 holds 1,000 invoices in both companies; the rest fall from September on.
// Each invoice has two lines: the first with a discount and the VAT, the second tax free;
// the bill's own VAT row (line 0) as well.
constexpr int kVatMonthInvoices = 1000;

int vatLines(int size)
{
    return size == 0 ? 10000 : companyPostings();
}

void generateInvoices(Connection &db, Engine engine, int lines)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
                              "('SD', 'Sundry Debtors', 'SD', 'Assets'), ('DT', 'Duties and Taxes', 'DT', 'Liabilities')"));
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) VALUES "
                              "('VAT', 'VAT Payable', 'VAT', 'Others', 'DT')"));
    insertCustomers(db, engine);
    db.execute(QStringLiteral("INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, "
                              "Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, "
                              "MinBonusQty, MaxStock, ReorderLevel, Vat) "
                              "VALUES ('P1', 'Noodles', 'P1', 'I', 'F', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1')"));
    db.execute(QStringLiteral("INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, "
                              "UnitType, Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES "
                              "(1, 'Discount', 'VAT', 'G', '0', 'V', 'A', '-', 'P', 10, '', '0', '0'), "
                              "(2, 'VAT', 'VAT', 'G', '0', 'V', 'A', '+', 'B', 13, '', '0', '0')"));
    const int invoices = std::max(lines / 2, kVatMonthInvoices);
    const QString vno = QStringLiteral("'SB' || ") + padded(engine, QStringLiteral("i"), 8);
    const QString day = QStringLiteral("CASE WHEN i <= %1 THEN %2 ELSE %3 END")
                            .arg(kVatMonthInvoices)
                            .arg(dayFrom(engine, kMonthFrom, QStringLiteral("i % 31")),
                                 dayFrom(engine, QDate(2024, 9, 1), QStringLiteral("i % 300")));
    db.execute(kCount + QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode, VatNo) SELECT ")
                   + vno + QStringLiteral(", ") + day + QStringLiteral(", '01/05/2081', ") + day
                   + QStringLiteral(", 'P' || ") + padded(engine, QStringLiteral("1 + i % %1").arg(kParties), 6)
                   + QStringLiteral(", '30' || ") + padded(engine, QStringLiteral("i % 10000000"), 7)
                   + QStringLiteral(" FROM n"),
               { invoices });
    for (int line = 1; line <= 2; ++line)
        db.execute(kCount + QStringLiteral("INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, "
                                           "LocalRate, CurrAmt, LocalAmt) SELECT ")
                       + vno + QStringLiteral(", %1, 'P1', 0, 1, 100 + i % 900, 100 + i % 900, 100 + i % 900, "
                                              "100 + i % 900 FROM n")
                                   .arg(line),
                   { invoices });
    const QString insertTerm = QStringLiteral("INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, LocalAmt, CurrAmt) SELECT ");
    db.execute(kCount + insertTerm + vno + QStringLiteral(", 1, 1, '-', 10 + i % 90, 10 + i % 90 FROM n"), { invoices });
    for (int sno = 0; sno <= 1; ++sno)
        db.execute(kCount + insertTerm + vno
                       + QStringLiteral(", 2, %1, '+', 13 + i % 100, 13 + i % 100 FROM n").arg(sno),
                   { invoices });
    finishGenerated(db, work, engine);
}

CompanyCache invoiceBooks;

Company &invoiceCompany(Engine engine, int size)
{
    return cachedCompany(invoiceBooks, engine, size, QStringLiteral("VAT%1").arg(size),
                         [engine, size](Connection &db) { generateInvoices(db, engine, vatLines(size)); });
}

// The register of August into its window, in turn with the floor: the register's own
// statement (the lines, terms and totals of the month's invoices, summed on the server)
// read raw, every value of it read.
void VatRegister(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = invoiceCompany(engine, int(state.range(0)));
    reports::VatRegisterParams p;
    p.openFor = QStringLiteral("Sales Vat Register");
    p.sortOn = QStringLiteral("Date");
    p.vatTerm = QStringLiteral("VAT");
    p.dateFrom = kMonthFrom;
    p.dateTo = kMonthTo;
    p.fromText = QStringLiteral("01/08/2024");
    p.toText = QStringLiteral("31/08/2024");
    const report::SqlFilter statement = reports::vatRegisterStatement(p, *reports::vatVariant(p.openFor));
    QStringList values;
    for (const QVariant &value : statement.params)
        values.append(value.typeId() == QMetaType::QDate ? sqlDay(value.toDate()) : value.toString());
    // The first window of the process loads what every later one finds ready (fonts, the
    // platform's plugins): one run before the rounds.
    runToWindow(c, *reports::vatRegisterBuilder(p));
    double shown = 0, raw = 0, built = 0;
    qint64 grid = 0, read = 0;
    for (auto _ : state) {
        raw += timed([&] { return read = readSqlRaw(c, engine, statement.sql, values).rows; });
        // The builder alone, into a report in memory: where the window's part begins.
        built += timed([&] { return report::collectReport(*reports::vatRegisterBuilder(p), *c.connection).report.has_value(); });
        const auto [seconds, rows] = runToWindow(c, *reports::vatRegisterBuilder(p));
        shown += seconds;
        grid = rows;
        state.SetIterationTime(seconds);
    }
    // The same answer: a row per invoice of the month, and the total row.
    if (grid != read + 1 || read != kVatMonthInvoices)
        state.SkipWithError("the register and its raw read disagree");
    const double n = double(state.iterations());
    state.counters["register_ms"] = shown / n * 1000;
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["built_ms"] = built / n * 1000;
    state.counters["ratio"] = shown / std::max(raw, 1e-9);
    state.counters["grid_rows"] = double(grid);
    state.counters["raw_rows"] = double(read);
    state.counters["company_lines"] = double(vatLines(int(state.range(0))));
}

BENCHMARK_CAPTURE(VatRegister, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VatRegister, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// ---- The sales registers ----

// A month's sales register: August 2024 holds the same invoices in both companies, the rest
// fall from September on. Each invoice has two lines, a discount on its first line and a
// VAT on the bill, and five postings (the party, the two lines' sales, the discount and the
// VAT), so a company of 1,000,000 postings holds 200,000 invoices.
constexpr int kMonthInvoices = 1500;
constexpr int kPostingsPerInvoice = 5;

void generateRegisterBooks(Connection &db, Engine engine, int postings)
{
    upgradeCompanyDatabase(db);
    Transaction work(db);
    db.execute(QStringLiteral(
        "INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
        "('SD', 'Sundry Debtors', 'SD', 'Assets'), ('SAL', 'Sales Accounts', 'SAL', 'Income'), "
        "('TAX', 'Duties and Taxes', 'TAX', 'Liabilities')"));
    db.execute(QStringLiteral(
        "INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) VALUES "
        "('SALES', 'Sales', 'SALES', 'Others', 'SAL'), ('VAT', 'VAT Payable', 'VAT', 'Others', "
        "'TAX'), ('DISC', 'Discount Allowed', 'DISC', 'Others', 'SAL')"));
    const QString party = QStringLiteral("'P' || ") + padded(engine, QStringLiteral("i"), 6);
    db.execute(kCount
                   + QStringLiteral(
                       "INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) SELECT ")
                   + party + QStringLiteral(", 'Customer ' || ") + padded(engine, QStringLiteral("i"), 6)
                   + QStringLiteral(", ") + party + QStringLiteral(", 'Customer', 'SD' FROM n"),
               { kParties });
    db.execute(QStringLiteral(
        "INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'Pcs')"));
    const QString product = QStringLiteral("'G' || ") + padded(engine, QStringLiteral("i"), 3);
    db.execute(kCount
                   + QStringLiteral(
                       "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, "
                       "Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, "
                       "MinBonusQty, MaxStock, ReorderLevel, Vat, UnitCode) SELECT ")
                   + product + QStringLiteral(", 'Goods Number ' || i, ") + product
                   + QStringLiteral(", 'I', 'F', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Y', 'PCS' FROM n"),
               { 50 });
    db.execute(QStringLiteral("INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, "
                              "Basis, UnitType, Sign, STType, STRate, "
                              "Formula, SupressZero, Profitablity) VALUES "
                              "(1, 'Discount', 'DISC', 'R', 'N', 'V', 'N', '-', 'P', 5, 'B', '0', 'Y'), "
                              "(2, 'VAT', 'VAT', 'R', 'N', 'V', 'N', '+', 'B', 13, 'B', '0', 'Y')"));
    // The month's invoices, numbered and dated in turn, then the rest from September on.
    const int invoices = std::max(kMonthInvoices, postings / kPostingsPerInvoice);
    const QString vno = QStringLiteral("'SB' || ") + padded(engine, QStringLiteral("i"), 7);
    const QString day = QStringLiteral("CASE WHEN i <= %1 THEN %2 ELSE %3 END")
                            .arg(QString::number(kMonthInvoices),
                                 dayFrom(engine, kMonthFrom, QStringLiteral("(i - 1) % 31")),
                                 dayFrom(engine, QDate(2024, 9, 1), QStringLiteral("i % 300")));
    db.execute(
        kCount + QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode) SELECT ")
            + vno + QStringLiteral(", ") + day + QStringLiteral(", '01/05/2081', ") + day
            + QStringLiteral(", ") + QStringLiteral("'P' || ")
            + padded(engine, QStringLiteral("1 + i % %1").arg(kParties), 6) + QStringLiteral(" FROM n"),
        { invoices });
    for (int line = 1; line <= 2; ++line)
        db.execute(
            kCount
                + QStringLiteral("INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, "
                                 "LocalRate, CurrAmt, LocalAmt) SELECT ")
                + vno + QStringLiteral(", %1, 'G' || ").arg(line)
                + padded(engine, QStringLiteral("1 + (i + %1) % 50").arg(line), 3)
                + QStringLiteral(", 0, 1 + i % 9, 100, 100, 100 * (1 + i % 9), 100 * (1 + i % 9) FROM n"),
            { invoices });
    db.execute(
        kCount
            + QStringLiteral(
                "INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, LocalRate, LocalAmt, CurrRate, "
                "CurrAmt) SELECT ")
            + vno + QStringLiteral(", 1, 1, '-', 5, 5 * (1 + i % 9), 5, 5 * (1 + i % 9) FROM n"),
        { invoices });
    db.execute(
        kCount
            + QStringLiteral(
                "INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, LocalRate, LocalAmt, CurrRate, "
                "CurrAmt) SELECT ")
            + vno + QStringLiteral(", 2, 0, '+', 13, 26 * (1 + i % 9), 13, 26 * (1 + i % 9) FROM n"),
        { invoices });
    for (int sno = 1; sno <= kPostingsPerInvoice; ++sno) {
        const QString ledger = sno == 1
            ? QStringLiteral("'P' || ") + padded(engine, QStringLiteral("1 + i % %1").arg(kParties), 6)
            : sno == 4 ? QStringLiteral("'DISC'")
            : sno == 5 ? QStringLiteral("'VAT'")
                       : QStringLiteral("'SALES'");
        db.execute(kCount
                       + QStringLiteral(
                           "INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, LocalDrAmt, "
                           "LocalCrAmt, CurrDrAmt, CurrCrAmt) SELECT 'SB', ")
                       + vno + QStringLiteral(", %1, ").arg(sno) + day + QStringLiteral(", '01/05/2081', ")
                       + ledger
                       + (sno == 1 || sno == 4 ? QStringLiteral(", 100, 0, 0, 0 FROM n")
                                               : QStringLiteral(", 0, 100, 0, 0 FROM n")),
                   { invoices });
    }
    finishGenerated(db, work, engine);
}

std::map<std::pair<int, int>, std::unique_ptr<Company>> registerBooks;

Company &registerCompany(Engine engine, int size)
{
    auto &slot = registerBooks[{ int(engine), size }];
    if (slot)
        return *slot;
    slot = newCompany(engine, QStringLiteral("REG%1").arg(size), [engine, size](Connection &db) {
        generateRegisterBooks(db, engine, booksPostings(size));
    });
    return *slot;
}

reports::RegisterParams salesRegisterParams(bool summary)
{
    reports::RegisterParams p;
    p.openFor = QStringLiteral("Sales Invoice");
    p.sortOn = QStringLiteral("Date");
    p.summary = summary;
    p.dateFrom = kMonthFrom;
    p.dateTo = kMonthTo;
    p.fromText = QStringLiteral("01/08/2024");
    p.toText = QStringLiteral("31/08/2024");
    return p;
}

// The floors: the summary's answer, each invoice of the month with the sums of its lines,
// of its line terms and of its bill terms, in one plain statement; the details' rows, the
// month's invoices with their parties, their lines with product and unit, and their terms
// with the term's description.
const QString kMonthSummary = QStringLiteral(
    "SELECT PU.VNo, PU.VDate, PU.VMiti, PU.PartyName, GL.GlDesc, "
    "(SELECT SUM(D.LocalAmt) FROM SalesInvoiceDetails D WHERE D.VNo = PU.VNo), "
    "(SELECT SUM(CASE WHEN T.STSign = '+' THEN T.LocalAmt ELSE -T.LocalAmt END) FROM SalesInvoiceTerm T "
    "JOIN SalesBillingTerm B ON B.STCode = T.STCode WHERE T.VNo = PU.VNo AND B.STType = 'P' AND T.TrmType IS "
    "NULL), "
    "(SELECT SUM(CASE WHEN T.STSign = '+' THEN T.LocalAmt ELSE -T.LocalAmt END) FROM SalesInvoiceTerm T "
    "JOIN SalesBillingTerm B ON B.STCode = T.STCode WHERE T.VNo = PU.VNo AND B.STType = 'B' AND T.TrmType IS "
    "NULL) "
    "FROM SalesInvoiceMaster PU JOIN GeneralLedger GL ON GL.GLCode = PU.GLCode "
    "WHERE PU.VDate BETWEEN ? AND ? ORDER BY PU.VDate, PU.VNo");
const QString kMonthDocuments = QStringLiteral(
    "SELECT PU.VNo, PU.VDate, PU.VMiti, PU.PartyName, PU.Remarks, GL.GlDesc FROM SalesInvoiceMaster PU "
    "JOIN GeneralLedger GL ON GL.GLCode = PU.GLCode WHERE PU.VDate BETWEEN ? AND ? ORDER BY PU.VDate, "
    "PU.VNo");
const QString kMonthLines = QStringLiteral(
    "SELECT D.VNo, D.SNo, D.AltQty, D.Qty, D.LocalRate, D.LocalAmt, D.Narration, P.PDesc, U.UnitShortName "
    "FROM SalesInvoiceMaster PU JOIN SalesInvoiceDetails D ON D.VNo = PU.VNo JOIN Product P ON P.PCode = "
    "D.PCode "
    "LEFT JOIN Unit U ON U.UnitCode = P.UnitCode WHERE PU.VDate BETWEEN ? AND ? ORDER BY D.VNo, D.SNo");
const QString kMonthTerms = QStringLiteral(
    "SELECT T.VNo, T.SNo, T.STSign, T.LocalRate, T.LocalAmt, B.STDesc, B.STType FROM SalesInvoiceMaster PU "
    "JOIN SalesInvoiceTerm T ON T.VNo = PU.VNo JOIN SalesBillingTerm B ON B.STCode = T.STCode "
    "WHERE PU.VDate BETWEEN ? AND ? AND T.TrmType IS NULL ORDER BY T.VNo, T.SNo, T.STCode");

// The month's sales register summary and details into a window, each in turn with its floor.
void SalesRegister(benchmark::State &state, Engine engine)
{
    if (engine == Engine::PostgreSQL && !benchCluster()) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    Company &c = registerCompany(engine, int(state.range(0)));
    session().CompanyName = QStringLiteral("Bench Traders");
    const QStringList month { sqlDay(kMonthFrom), sqlDay(kMonthTo) };
    std::vector<double> summary, summaryRaw, details, detailsRaw;
    qint64 summaryRows = 0, summaryRead = 0, detailRows = 0, detailRead = 0;
    for (auto _ : state) {
        summaryRaw.push_back(
            timed([&] { return summaryRead = readSqlRaw(c, engine, kMonthSummary, month).rows; }));
        const auto [summarySeconds, summaryShown]
            = runToWindow(c, *reports::registerBuilder(salesRegisterParams(true)));
        summary.push_back(summarySeconds);
        summaryRows = summaryShown;
        state.SetIterationTime(summarySeconds);
        detailsRaw.push_back(timed([&] {
            return detailRead
                = readSqlRaw(c, engine, { kMonthDocuments, kMonthLines, kMonthTerms }, month).rows;
        }));
        const auto [detailSeconds, detailShown]
            = runToWindow(c, *reports::registerBuilder(salesRegisterParams(false)));
        details.push_back(detailSeconds);
        detailRows = detailShown;
    }
    // Medians: the first run of a window pays for the fonts and the widgets' first show.
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0.0 : times[times.size() / 2];
    };
    state.counters["summary_ms"] = median(summary) * 1000;
    state.counters["summary_raw_ms"] = median(summaryRaw) * 1000;
    state.counters["summary_ratio"] = median(summary) / std::max(median(summaryRaw), 1e-9);
    state.counters["details_ms"] = median(details) * 1000;
    state.counters["details_raw_ms"] = median(detailsRaw) * 1000;
    state.counters["details_ratio"] = median(details) / std::max(median(detailsRaw), 1e-9);
    state.counters["summary_grid_rows"] = double(summaryRows);
    state.counters["summary_raw_rows"] = double(summaryRead);
    state.counters["details_grid_rows"] = double(detailRows);
    state.counters["details_raw_rows"] = double(detailRead);
    state.counters["company_postings"] = double(booksPostings(int(state.range(0))));
}

BENCHMARK_CAPTURE(SalesRegister, SQLite, Engine::SQLite)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SalesRegister, PostgreSQL, Engine::PostgreSQL)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(FillWindow, SQLite, Engine::SQLite)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillWindow, PostgreSQL, Engine::PostgreSQL)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.clear();
    statementBooks.clear();
    books.clear();
    receivables.clear();
    stockCompanies.clear();
    invoiceBooks.clear();
    registerBooks.clear();
    return 0;
}
