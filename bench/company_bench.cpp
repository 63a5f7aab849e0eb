// The interactive operations of a working company, each beside the best raw SQL for the same
// answer run through the engine's own client library in the same run. Every operation is
// measured on a small company and on a large one, so that a cost which grows with the books
// shows as a difference between the two.
//
// Sizes: VANTREL_BENCH_POSTINGS (default 1,000,000) postings for the large company, 10,000
// for the small one; the other tables follow in proportion (one invoice for ten postings,
// one settlement for eleven, one ledger for twenty, as many stock movements as postings over
// ten products). PostgreSQL needs VANTREL_BENCH_PG=host:port (scripts/bench).
#include "admin/utilities/backuprestore.h"
#include "bench/benchcluster.h"
#include "bench/benchcompany.h"
#include "bench/interleave.h"
#include "core/balances/keptbalances.h"
#include "core/entry/checks.h"
#include "core/company/backup.h"
#include "core/balances/ledgertotals.h"
#include "core/numbering/numbering.h"
#include "core/pick/masterpickers.h"
#include "core/pick/outstanding.h"
#include "core/entry/progress.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"
#include "sales/documents/tradingstore.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vantrel;
using namespace vantrel::db;
using vantrel::bench::benchCluster;

namespace {

using namespace vantrel::bench::company;

const QString kParty = QStringLiteral("Party 000007");

using bench::interleaved;

// The open bills of `party` (F1 in the adjustment) while a new receipt line is entered,
// against the best plain SQL for the same list: the ledger's code looked up by its bound
// name, the ledger's settlements summed once and joined to its bills, every value read.
void openBills(benchmark::State &state, Engine engine, const QString &party)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    session().LedgerStName = false;
    Raw raw(c, engine);
    const pick::VoucherLine entered { QStringLiteral("CB"), QStringLiteral("RNEW"), QStringLiteral("1") };
    const std::string name = party.toStdString();
    interleaved(
        state,
        [&] {
            const pick::PickList list
                = pick::outstandingPickList(*c.connection, party, QStringLiteral("Dr"), entered, shownNames(session()), dateSettings(session()), 0);
            benchmark::DoNotOptimize(list.rows.size());
        },
        [&] {
            const std::string code
                = raw.value("SELECT GLCode FROM GeneralLedger WHERE GLDesc = ? ORDER BY GLCode LIMIT 1",
                            "SELECT GLCode FROM GeneralLedger WHERE GLDesc = $1 ORDER BY GLCode LIMIT 1", { name });
            benchmark::DoNotOptimize(raw.run(
                "SELECT t.Source, t.VNo, t.VDate, t.LocalDrAmt, t.LocalDrAmt - COALESCE(a.Amt, 0), t.Sno "
                "FROM ACTransaction t LEFT JOIN (SELECT DrSource, DrVNo, DrSNo, SUM(Amt) AS Amt FROM VoucherAdjust "
                "WHERE GLCode = ? AND NOT (CrSource = ? AND CrVNo = ? AND CrSNo = ?) GROUP BY DrSource, DrVNo, "
                "DrSNo) a ON a.DrSource = t.Source AND a.DrVNo = t.VNo AND CAST(a.DrSNo AS INTEGER) = t.Sno "
                "WHERE t.GLCode = ? AND t.LocalDrAmt - COALESCE(a.Amt, 0) <> 0 ORDER BY t.VDate, t.VNo, t.Sno",
                "SELECT t.Source, t.VNo, t.VDate, t.LocalDrAmt, t.LocalDrAmt - COALESCE(a.Amt, 0), t.Sno "
                "FROM ACTransaction t LEFT JOIN (SELECT DrSource, DrVNo, DrSNo, SUM(Amt) AS Amt FROM VoucherAdjust "
                "WHERE GLCode = $1 AND NOT (CrSource = $2 AND CrVNo = $3 AND CrSNo = $4) GROUP BY DrSource, DrVNo, "
                "DrSNo) a ON a.DrSource = t.Source AND a.DrVNo = t.VNo AND CAST(a.DrSNo AS INTEGER) = t.Sno "
                "WHERE t.GLCode = $5 AND t.LocalDrAmt - COALESCE(a.Amt, 0) <> 0 ORDER BY t.VDate, t.VNo, t.Sno",
                { code, "CB", "RNEW", "1", code }));
        });
}

void OpenBills(benchmark::State &state, Engine engine)
{
    openBills(state, engine, kParty);
}

void OpenBillsOfABigParty(benchmark::State &state, Engine engine)
{
    openBills(state, engine, kBigParty);
}

// The next number of the automatic scheme, against the scheme's row read and the backward
// probe of its range, its bounds and shape bound.
void NextNumber(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    interleaved(
        state,
        [&] {
            const DocumentNumber number = GenerateDocumentNo(
                *c.connection, QStringLiteral("SB"), QStringLiteral("Sales Invoice"),
                [](const QList<NumberingScheme> &, const QString &) { return QString(); });
            benchmark::DoNotOptimize(number.number.size());
        },
        [&] {
            int rows = raw.run("SELECT * FROM Documentnumbering WHERE Module = ? ORDER BY DocDesc",
                               "SELECT * FROM Documentnumbering WHERE Module = $1 ORDER BY DocDesc", { "SB" });
            rows += raw.run("SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN ? AND ? AND VNo LIKE ? "
                            "ORDER BY VNo DESC LIMIT 1",
                            "SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN $1 AND $2 AND VNo LIKE $3 "
                            "ORDER BY VNo DESC LIMIT 1",
                            { "SI-0000001", "SI-9999999", "SI-_______" });
            benchmark::DoNotOptimize(rows);
        });
}

// The next number of the scheme with this year's suffix ("/82"), whose hundred numbers sort
// among last year's (a tenth of the postings), against the scheme's row read and the backward
// probe of the numbers of its length and ending, its bounds and shape bound.
void NextNumberWithYearSuffix(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    QString number;
    interleaved(
        state,
        [&] {
            number = GenerateDocumentNo(*c.connection, QStringLiteral("SB"), kYearScheme,
                                        [](const QList<NumberingScheme> &, const QString &) { return QString(); })
                         .number;
        },
        [&] {
            int rows = raw.run("SELECT * FROM Documentnumbering WHERE Module = ? ORDER BY DocDesc",
                               "SELECT * FROM Documentnumbering WHERE Module = $1 ORDER BY DocDesc", { "SB" });
            // The length as the length of the range's first number: the client binds text.
            rows += raw.run("SELECT VNo FROM SalesInvoiceMaster WHERE length(VNo) = length(?) AND "
                            "substr(VNo, length(VNo) - 1) = ? AND VNo BETWEEN ? AND ? AND VNo LIKE ? "
                            "ORDER BY VNo DESC LIMIT 1",
                            "SELECT VNo FROM SalesInvoiceMaster WHERE length(VNo) = length($1::text) AND "
                            "substr(VNo, length(VNo) - 1) = $2 AND VNo BETWEEN $3 AND $4 AND VNo LIKE $5 "
                            "ORDER BY VNo DESC LIMIT 1",
                            { "INV-000001/82", "82", "INV-000001/82", "INV-999999/82", "INV-______/82" });
            benchmark::DoNotOptimize(rows);
        });
    if (number != QStringLiteral("INV-000101/82"))
        state.SkipWithError("the next number is not INV-000101/82");
}

// The credit check of a party while one of its invoices is edited: the ledger's limit, its
// balance and the edited document's own rows, the party by its bound name.
void CreditCheck(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    session().LedgerStName = false;
    Raw raw(c, engine);
    const EditedDocument editing { QStringLiteral("SB"), QStringLiteral("SI-0000007") };
    interleaved(
        state,
        [&] {
            benchmark::DoNotOptimize(CheckCreditLimit(*c.connection, kParty, Amount::fromInt(10),
                                                      Amount::fromInt(1), QStringLiteral("SB"), editing, session().LedgerStName));
        },
        [&] {
            benchmark::DoNotOptimize(raw.run(
                "SELECT g.CreditLimite, (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM ACTransaction t WHERE "
                "t.GLCode = g.GLCode), (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM ACTransaction t WHERE "
                "t.GLCode = g.GLCode AND t.Source = ? AND t.VNo = ?) FROM GeneralLedger g WHERE g.GLDesc = ? "
                "ORDER BY g.GLCode LIMIT 1",
                "SELECT g.CreditLimite, (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM ACTransaction t WHERE "
                "t.GLCode = g.GLCode), (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM ACTransaction t WHERE "
                "t.GLCode = g.GLCode AND t.Source = $1 AND t.VNo = $2) FROM GeneralLedger g WHERE g.GLDesc = $3 "
                "ORDER BY g.GLCode LIMIT 1",
                { "SB", "SI-0000007", kParty.toStdString() }));
        });
}

// The stock of a product, by its bound name, without batches.
void StockCheck(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    session().ProductStName = false;
    Raw raw(c, engine);
    interleaved(
        state,
        [&] {
            benchmark::DoNotOptimize(CheckStockAvailable(*c.connection, QStringLiteral("Product 3"),
                                                         Quantity::fromInt(1), {}, std::nullopt, session().ProductStName));
        },
        [&] {
            benchmark::DoNotOptimize(raw.run(
                "SELECT SUM(b.InQty) - SUM(b.OutQty) FROM StockBalance b JOIN Product p ON p.PCode = b.PCode "
                "WHERE p.PDesc = ? AND b.BatchNo = ''",
                "SELECT SUM(b.InQty) - SUM(b.OutQty) FROM StockBalance b JOIN Product p ON p.PCode = b.PCode "
                "WHERE p.PDesc = $1 AND b.BatchNo = ''",
                { "Product 3" }));
        });
}

// The balance of the cash book (100,000 postings at 1M), by its bound name.
void CashBalance(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    session().LedgerStName = false;
    Raw raw(c, engine);
    interleaved(
        state, [&] { benchmark::DoNotOptimize(ledgerTotals(*c.connection, QStringLiteral("Cash in Hand"), session().LedgerStName)); },
        [&] {
            benchmark::DoNotOptimize(raw.run(
                "SELECT g.GLDesc, g.GLShortName, (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM LedgerBalance b "
                "WHERE b.GLCode = g.GLCode) FROM GeneralLedger g WHERE g.GLDesc = ? ORDER BY g.GLCode LIMIT 1",
                "SELECT g.GLDesc, g.GLShortName, (SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM LedgerBalance b "
                "WHERE b.GLCode = g.GLCode) FROM GeneralLedger g WHERE g.GLDesc = $1 ORDER BY g.GLCode LIMIT 1",
                { "Cash in Hand" }));
        });
}

// The ledger pick list (50,000 ledgers at 1M), every name read; the floor reads the list's
// own columns.
void LedgerList(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    // With the process's CPU time beside the wall clock's: the list is the program's own work.
    bench::interleavedPrepared(
        state, [] {},
        [&] {
            const pick::PickList list = pick::masterPickList(*c.connection, pick::Master::Ledger, {});
            benchmark::DoNotOptimize(list.rows.size());
        },
        [] {},
        [&] {
            benchmark::DoNotOptimize(raw.run("SELECT GLDesc, GLShortName, Catagory FROM GeneralLedger ORDER BY GLDesc",
                                             "SELECT GLDesc, GLShortName, Catagory FROM GeneralLedger ORDER BY GLDesc",
                                             {}));
        });
}

// The day before which a statement holds 12 % of the postings: a hundred postings a day,
// the days repeating after a year.
QDate firstDayNotRead(const Company &c)
{
    const int days = std::min(365, c.postings / 100);
    return QDate(2024, 7, 16).addDays(days * 12 / 100 + 1);
}

// A statement's line as a report keeps it: typed values, not the generic values of a row.
struct StatementLine
{
    QString source;
    QString vno;
    qint64 sno = 0;
    QDate date;
    QString ledger;
    Amount debit;
    Amount credit;
};

void LargeRead(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    for (auto _ : state) {
        std::vector<StatementLine> lines;
        c.connection->stream(
            QStringLiteral("SELECT Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                           "WHERE VDate < ?"),
            { firstDayNotRead(c) }, 1000, [&lines](const Rows &batch) {
                for (const Rows::Row &row : batch)
                    lines.push_back({ row.text(0), row.text(1), row.integer(2), row.date(3), row.text(4),
                                      row.amount(5), row.amount(6) });
            });
        benchmark::DoNotOptimize(lines.size());
    }
}

// The daily backup as opening a company takes it, off the window's thread: the longest
// time the calling thread went without handling its events (a timer every 10 ms) is
// what a user sees of it as a frozen window.
void BackupWindowGap(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("backup"));
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        tick.start();
        runLongWork(QStringLiteral("Backup"), [&] {
            const std::unique_ptr<Connection> twin = c.connection->openTwin();
            writeBackupFile(*twin, file);
        });
        longest = std::max(longest, clock.elapsed() - last);
    }
    state.counters["gap_ms"] = double(longest);
}

// The engine's own copy of the same data into `file`: SQLite's VACUUM INTO, and `pg_dump -Fc`
// of the company's schema (VANTREL_BENCH_PG_BIN, the server's programs). False when pg_dump
// failed.
bool backupFloor(Company &c, Engine engine, const QString &file)
{
    if (engine == Engine::SQLite) {
        QFile::remove(file);
        sqlite3 *db = nullptr;
        // Opened for writing, as the program's own connection is: SQLite's copy from a
        // connection opened read-only is several times slower.
        sqlite3_open_v2(c.sqliteFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, QStringLiteral("VACUUM INTO '%1'").arg(file).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
        sqlite3_close_v2(db);
        return true;
    }
    const Location l = *benchCluster();
    const QString bin = qEnvironmentVariable("VANTREL_BENCH_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    QProcess dump;
    dump.start(bin + QStringLiteral("/pg_dump"),
               { QStringLiteral("-h"), l.host, QStringLiteral("-p"), QString::number(l.port), QStringLiteral("-U"),
                 QStringLiteral("vantrel"), QStringLiteral("-d"), QStringLiteral("vantrel_bench"),
                 QStringLiteral("-n"), c.database.toLower(), QStringLiteral("-Fc"), QStringLiteral("-f"), file });
    return dump.waitForFinished(-1) && dump.exitCode() == 0;
}

// The daily backup's file of the company (an SQLite company database on either engine), in
// turn with the engine's own copy.
void Backup(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("backup"));
    const QString floorFile = folder.filePath(QStringLiteral("floor"));
    bool floorRan = true;
    interleaved(
        state, [&] { writeBackupFile(*c.connection, file); },
        [&] { floorRan = backupFloor(c, engine, floorFile) && floorRan; });
    if (!floorRan)
        state.SkipWithError("pg_dump failed");
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
    state.counters["floor_MB"] = double(QFileInfo(floorFile).size()) / 1e6;
}

// The engine's own restore of the same books, the floor of a restore. On SQLite the backup
// file's integrity check and a copy of it, flushed to disk, renamed into place; on PostgreSQL
// `pg_restore` of the company's `pg_dump -Fc` (made once, before the timing) into a new
// database, made from the template (which holds what every company schema needs from public)
// before each run, outside the timing.
class RestoreFloor
{
public:
    // `backup`: the program's backup file of the company, which the SQLite floor restores too.
    RestoreFloor(Company &c, Engine engine, const QString &folder, const QString &backup)
        : m_engine(engine)
        , m_folder(folder)
        , m_file(engine == Engine::SQLite ? backup : QDir(folder).filePath(QStringLiteral("floor-dump")))
    {
        if (engine == Engine::SQLite) {
            m_ready = true;
            return;
        }
        const Location l = *benchCluster();
        m_bin = qEnvironmentVariable("VANTREL_BENCH_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
        m_login = { QStringLiteral("-h"), l.host, QStringLiteral("-p"), QString::number(l.port), QStringLiteral("-U"),
                    QStringLiteral("vantrel") };
        m_admin = PQconnectdb(vantrel::bench::benchConnectionInfo(l).constData());
        // The server's notices (a database not there to drop) are not the benchmark's output.
        PQsetNoticeProcessor(m_admin, [](void *, const char *) {}, nullptr);
        QProcess dump;
        dump.start(m_bin + QStringLiteral("/pg_dump"),
                   m_login + QStringList { QStringLiteral("-d"), QStringLiteral("vantrel_bench"), QStringLiteral("-n"),
                                           c.database.toLower(), QStringLiteral("-Fc"), QStringLiteral("-f"), m_file });
        m_ready = dump.waitForFinished(-1) && dump.exitCode() == 0;
    }
    ~RestoreFloor()
    {
        if (m_admin) {
            PQclear(PQexec(m_admin, "DROP DATABASE IF EXISTS vantrel_bench_floor"));
            PQfinish(m_admin);
        }
    }

    bool ready() const { return m_ready; }
    QString file() const { return m_file; }

    // Untimed: the new database the restore goes into.
    void prepare()
    {
        if (m_engine == Engine::SQLite)
            return;
        PQclear(PQexec(m_admin, "DROP DATABASE IF EXISTS vantrel_bench_floor"));
        PQclear(PQexec(m_admin, "CREATE DATABASE vantrel_bench_floor TEMPLATE vantrel_template"));
    }

    // False when the engine's tool failed or found the file damaged.
    bool run()
    {
        if (m_engine == Engine::SQLite) {
            const QString copy = QDir(m_folder).filePath(QStringLiteral("floor-copy"));
            const QString target = QDir(m_folder).filePath(QStringLiteral("floor-restored.db"));
            sqlite3 *db = nullptr;
            sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt *check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            const bool intact = sqlite3_step(check) == SQLITE_ROW
                && std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok") == 0;
            sqlite3_finalize(check);
            sqlite3_close_v2(db);
            QFile::remove(copy);
            // The restored books on disk before they take the place of the old ones, as the
            // program's are.
            bool copied = QFile::copy(m_file, copy);
            const int fd = ::open(copy.toUtf8().constData(), O_RDONLY);
            copied = copied && fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
            return intact && copied && std::rename(copy.toUtf8().constData(), target.toUtf8().constData()) == 0;
        }
        QProcess restore;
        restore.start(m_bin + QStringLiteral("/pg_restore"),
                      m_login + QStringList { QStringLiteral("-d"), QStringLiteral("vantrel_bench_floor"), m_file });
        return restore.waitForFinished(-1) && restore.exitCode() == 0;
    }

private:
    Engine m_engine;
    QString m_folder;
    QString m_file;
    QString m_bin;
    QStringList m_login;
    PGconn *m_admin = nullptr;
    bool m_ready = false;
};

// Utilites > Restore's own part: the backup file checked (VerifyBackupFile), made a complete
// database beside the company's and put in its place, in turn with the engine's own restore
// (RestoreFloor). The copy of the books it replaces, which the command also writes, is a
// backup (above). A company of its own is restored each time, so that the bench company stays
// open for the others.
void Restore(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("backup"));
    writeBackupFile(*c.connection, file);
    const QString target = c.database + QStringLiteral("R");
    if (!c.server->exists(target)) {
        c.server->create(target);
        upgradeCompanyDatabase(*c.server->open(target));
    }
    RestoreFloor floor(c, engine, folder.path(), file);
    if (!floor.ready()) {
        state.SkipWithError("pg_dump failed");
        return;
    }
    bool sound = true;
    bool floorRan = true;
    bench::interleavedPrepared(
        state, [] {},
        [&] {
            const BackupCheck check = VerifyBackupFile(file);
            if (!check.sound) {
                sound = false;
                return;
            }
            const QString staged = utilities::stageRestore(*c.server, target, file, check,
                                                           { QStringLiteral("BN"), QStringLiteral("Bench Traders") });
            utilities::putRestoreInPlace(*c.server, target, staged);
        },
        [&] { floor.prepare(); },
        [&] { floorRan = floor.run() && floorRan; });
    if (!sound)
        state.SkipWithError("the backup file is not sound");
    else if (!floorRan)
        state.SkipWithError("the floor's restore failed");
    state.counters["MB"] = double(QFileInfo(file).size()) / 1e6;
    state.counters["floor_MB"] = double(QFileInfo(floor.file()).size()) / 1e6;
    // A company of that size takes room the other benchmarks need.
    c.server->drop(target);
}

// A statement of 12 % of the postings read into memory, as a report reads it.
void LargeReadRaw(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    const std::string day
        = firstDayNotRead(c).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run("SELECT Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt "
                                         "FROM ACTransaction WHERE VDate < ?",
                                         "SELECT Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt "
                                         "FROM ACTransaction WHERE VDate < $1",
                                         { day }));
}

// ---- A 200-line sales invoice: saved again (edited) and loaded --------------------------

constexpr int kInvoiceLines = 200;
const QString kInvoice = QStringLiteral("TRADE-0001");

trading::TradingDocument invoiceDocument()
{
    trading::TradingDocument doc;
    doc.header.number = kInvoice;
    doc.header.date = QDate(2024, 8, 1);
    doc.header.party = kParty;
    for (int i = 1; i <= kInvoiceLines; ++i) {
        trading::TradingLine line;
        line.product = QStringLiteral("Product %1").arg(1 + i % kProducts);
        line.qty = Quantity::fromInt(1 + i % 7);
        line.rate = Amount::fromInt(100 + i);
        line.basicAmt = trading::lineAmount(line.qty, line.rate, 2);
        doc.lines << line;
    }
    return doc;
}

// The company's sales ledger and settings, and the invoice saved once.
void prepareInvoice(Company &c)
{
    static std::map<Company *, bool> prepared;
    if (prepared[&c])
        return;
    prepared[&c] = true;
    Connection &db = *c.connection;
    db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                              "DocumentAdj) VALUES ('SALES', 'Sales', 'SALES', 'Others', 'AG', '0')"));
    // The tax authority's queue holds a record of every invoice, as a company's does.
    db.execute(kCount
                   + QStringLiteral(
                       "INSERT INTO IRD (Source, fiscal_year, buyer_name, invoice_number, invoice_date, "
                       "total_sales, taxable_sales_vat, vat, tax_exempted_sales, UserCode, VoucherDate) "
                       "SELECT 'SB', '2081.082', 'Party', ")
                   + QStringLiteral("'SI-' || ") + padded(db.engine(), QStringLiteral("i"), 7)
                   + QStringLiteral(", '2081.04.01', 100, 100, 13, 0, 0, ")
                   + dayOf(db.engine(), QStringLiteral("i / 10")) + QStringLiteral(" FROM n"),
               { c.postings / 10 });
    db.execute(QStringLiteral("DELETE FROM SystemControl"));
    db.execute(QStringLiteral("INSERT INTO SystemControl (DateFormat, CurrFormat, QtyFormat, Audit, PopUp, "
                              "LedgerStName, ProductStName, RptGridline, TenderAmt, CarryLastDate, SBCrAmtWarn, "
                              "SBCrDarWarn, PBCrAmtWarn, PBCrDarWarn, StockWarn, SBCode) VALUES ('D', '0.00', "
                              "'0.000', '0', '0', '0', '0', '0', '0', '0', 'N', 'N', 'N', 'N', 'N', 'SALES')"));
    session().ActiveDateFrom = QDate(2024, 7, 16);
    session().ActiveDateTo = QDate(2025, 7, 16);
    session().LedgerStName = false;
    session().ProductStName = false;
    trading::TradingDocument doc = invoiceDocument();
    trading::SaveSeams seams;
    const trading::SaveResult saved = trading::saveTradingDocument(
        db, trading::tradingKind(u"SB"), doc, trading::SaveMode::New, entrySettings(session()), seams);
    if (!saved.saved())
        qFatal("the benchmark's invoice was not saved: %s", qPrintable(saved.message));
}

void SaveInvoice(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    prepareInvoice(c);
    trading::TradingDocument doc = invoiceDocument();
    trading::SaveSeams seams;
    const EntrySettings settings = entrySettings(session());
    for (auto _ : state) {
        // Untimed: the stamp the invoice carries, as its load reads it.
        state.PauseTiming();
        doc.stamp = stamps::readStamp(*c.connection,
                                      trading::storedTradingDocument(trading::tradingKind(u"SB"), kInvoice));
        state.ResumeTiming();
        const trading::SaveResult saved = trading::saveTradingDocument(
            *c.connection, trading::tradingKind(u"SB"), doc, trading::SaveMode::Edit, settings, seams);
        if (!saved.saved())
            state.SkipWithError(qPrintable(saved.message));
    }
}

// The floor: the same rows deleted and written again in one transaction, without
// look-ups, checks or the posting engine's statements.
void SaveInvoiceRaw(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    prepareInvoice(c);
    Raw raw(c, engine, true);
    const std::string vno = kInvoice.toStdString();
    for (auto _ : state) {
        raw.run("BEGIN", "BEGIN", {});
        for (const char *table : { "SalesInvoiceTerm", "SalesInvoiceOtherDetails", "SalesInvoiceDetails",
                                   "SalesInvoiceMaster" }) {
            const std::string sqlite = std::string("DELETE FROM ") + table + " WHERE VNo = ?";
            const std::string pg = std::string("DELETE FROM ") + table + " WHERE VNo = $1";
            raw.run(sqlite.c_str(), pg.c_str(), { vno });
        }
        raw.run("DELETE FROM ACTransaction WHERE Source = 'SB' AND VNo = ?",
                "DELETE FROM ACTransaction WHERE Source = 'SB' AND VNo = $1", { vno });
        raw.run("DELETE FROM StockTransaction WHERE Source = 'SB' AND VNo = ?",
                "DELETE FROM StockTransaction WHERE Source = 'SB' AND VNo = $1", { vno });
        raw.run("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, '2024-08-01', "
                "'2024-08-01 10:00:00', 'L000007')",
                "INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES ($1, '2024-08-01', "
                "'2024-08-01 10:00:00', 'L000007')",
                { vno });
        for (int i = 1; i <= kInvoiceLines; ++i) {
            const std::string sno = std::to_string(i);
            const std::string product = "P" + std::to_string(1 + i % kProducts);
            const std::string amount = std::to_string((1 + i % 7) * (100 + i));
            raw.run("INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, CurrAmt, "
                    "LocalAmt) VALUES (?, ?, ?, 0, 1, 1, 1, ?, ?)",
                    "INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, CurrAmt, "
                    "LocalAmt) VALUES ($1, $2, $3, 0, 1, 1, 1, $4, $5)",
                    { vno, sno, product, amount, amount });
            raw.run("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) VALUES "
                    "('SB', ?, ?, '2024-08-01', 'SALES', 0, ?)",
                    "INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) VALUES "
                    "('SB', $1, $2, '2024-08-01', 'SALES', 0, $3)",
                    { vno, sno, amount });
            raw.run("INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, InQty, OutQty) VALUES "
                    "('SB', ?, ?, '2024-08-01', ?, 0, 1)",
                    "INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, InQty, OutQty) VALUES "
                    "('SB', $1, $2, '2024-08-01', $3, 0, 1)",
                    { vno, sno, product });
        }
        raw.run("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) VALUES "
                "('SB', ?, 0, '2024-08-01', 'L000007', 1, 0)",
                "INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) VALUES "
                "('SB', $1, 0, '2024-08-01', 'L000007', 1, 0)",
                { vno });
        raw.run("INSERT INTO SalesInvoiceOtherDetails (VNo) VALUES (?)",
                "INSERT INTO SalesInvoiceOtherDetails (VNo) VALUES ($1)", { vno });
        raw.run("COMMIT", "COMMIT", {});
    }
}

void LoadInvoice(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    prepareInvoice(c);
    const EntrySettings settings = entrySettings(session());
    for (auto _ : state) {
        trading::TradingDocument doc;
        trading::loadTradingDocument(*c.connection, trading::tradingKind(u"SB"), kInvoice, doc, settings);
        benchmark::DoNotOptimize(doc.lines.size());
    }
}

void LoadInvoiceRaw(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    prepareInvoice(c);
    Raw raw(c, engine);
    const std::string vno = kInvoice.toStdString();
    for (auto _ : state) {
        int rows = raw.run("SELECT m.*, g.GLDesc FROM SalesInvoiceMaster m JOIN GeneralLedger g ON g.GLCode = "
                           "m.GLCode WHERE m.VNo = ?",
                           "SELECT m.*, g.GLDesc FROM SalesInvoiceMaster m JOIN GeneralLedger g ON g.GLCode = "
                           "m.GLCode WHERE m.VNo = $1",
                           { vno });
        rows += raw.run("SELECT d.*, p.PDesc FROM SalesInvoiceDetails d JOIN Product p ON p.PCode = d.PCode "
                        "WHERE d.VNo = ? ORDER BY d.SNo",
                        "SELECT d.*, p.PDesc FROM SalesInvoiceDetails d JOIN Product p ON p.PCode = d.PCode "
                        "WHERE d.VNo = $1 ORDER BY d.SNo",
                        { vno });
        rows += raw.run("SELECT * FROM SalesInvoiceTerm WHERE VNo = ?", "SELECT * FROM SalesInvoiceTerm WHERE VNo = $1",
                        { vno });
        rows += raw.run("SELECT * FROM SalesInvoiceOtherDetails WHERE VNo = ?",
                        "SELECT * FROM SalesInvoiceOtherDetails WHERE VNo = $1", { vno });
        benchmark::DoNotOptimize(rows);
    }
}

#define BOTH(fn)                                                                                              \
    BENCHMARK_CAPTURE(fn, SQLite, Engine::SQLite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);              \
    BENCHMARK_CAPTURE(fn, PostgreSQL, Engine::PostgreSQL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

// The operation and its floor in turn, timed apart.
#define BOTH_INTERLEAVED(fn)                                                                                  \
    BENCHMARK_CAPTURE(fn, SQLite, Engine::SQLite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(fn, PostgreSQL, Engine::PostgreSQL)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)

BOTH_INTERLEAVED(OpenBills);
BOTH_INTERLEAVED(OpenBillsOfABigParty);
BOTH_INTERLEAVED(NextNumber);
BOTH_INTERLEAVED(NextNumberWithYearSuffix);
BOTH_INTERLEAVED(CreditCheck);
BOTH_INTERLEAVED(StockCheck);
BOTH_INTERLEAVED(CashBalance);
BOTH_INTERLEAVED(LedgerList);
BOTH(LargeRead);
BOTH(LargeReadRaw);
BOTH_INTERLEAVED(Backup);
BOTH(BackupWindowGap);
BOTH_INTERLEAVED(Restore);
BOTH(SaveInvoice);
BOTH(SaveInvoiceRaw);
BOTH(LoadInvoice);
BOTH(LoadInvoiceRaw);

} // namespace

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    // The trial balance is also measured into a report window, on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.clear();
    return 0;
}
