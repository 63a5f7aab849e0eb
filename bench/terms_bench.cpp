// The billing terms of a 200-line document with 5 line terms and 4 bill terms, recomputed
// through the engine: the whole document (every line, then the bill) and what one line
// edit costs (that line, then the bill). The engine reads the term master afresh on every
// call, so that a changed master takes effect; the floor is that same reading done with
// each engine's own client library (one prepared statement, run once per call), measured
// in the same run. PostgreSQL runs need VANTREL_BENCH_PG=host:port (scripts/bench).
#include "core/schema/databases.h"
#include "masters/terms/billingterms.h"
#include "bench/benchcluster.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace vantrel;
using namespace vantrel::db;

namespace {

// Lines are numbered 1 to 200, because sno 0 stands for the bill in the calls below. The document
// floors run kLines + 1 = 201 reads, one per line and one for the bill.
constexpr int kLines = 200;
// Both floors read column 0 (code) and column 2 (rate) by position, so the order of the select
// list matters. The single ? is SQLite's form, and runRawPostgres turns it into $1.
const char *kMasterQuery = "SELECT STCode AS TermCode, STDesc AS TermDesc, STRate AS TermRate, Catagory, Rounded, "
                           "Basis, UnitType, Sign, Formula FROM SalesBillingTerm WHERE STType = ? ORDER BY STCode";

// A company database with five line terms (discount, excise, freight per unit, VAT on
// a formula, rounding) and four bill terms (discount, VAT, insurance, rounding).
struct Company
{
    // Members are destroyed in reverse order: the connection goes first, then the server, and last
    // the folder holding the SQLite file. Keep the folder declared first.
    QTemporaryDir folder;
    std::unique_ptr<Server> server;
    std::unique_ptr<Connection> db;
};

// Returns null only for PostgreSQL with no cluster set; for SQLite there is always a company, in
// its own temporary folder.
std::unique_ptr<Company> makeCompany(Engine engine)
{
    auto company = std::make_unique<Company>();
    Location location;
    if (engine == Engine::SQLite) {
        location.folder = company->folder.path();
    } else if (auto cluster = vantrel::bench::benchCluster()) {
        location = *cluster;
    } else {
        return nullptr;
    }
    company->server = Server::connect(location);
    const QString name = QStringLiteral("TB001");
    // The benchmark library may call a benchmark function several times, and each call builds its
    // company anew. On a PostgreSQL cluster the database of the call before is still there and has
    // to go first.
    if (company->server->exists(name))
        company->server->drop(name);
    company->server->create(name);
    company->db = company->server->open(name);
    Connection &c = *company->db;
    upgradeCompanyDatabase(c);
    // Group, then ledger, then terms, so that each row names a code already present: the ledger
    // names 'EXP', and every term names 'TERMS'.
    c.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                             "VALUES ('EXP', 'Expenses', 'EXP', 'Expenditure')"));
    c.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                             "VALUES ('TERMS', 'Terms', 'TERMS', 'Others', 'EXP')"));
    struct Term
    {
        int code;
        const char *desc, *type, *category, *rounded, *basis, *sign, *rate, *formula;
    };
    // Type "P" marks the five line terms and "B" the four bill terms; the floors bind the same two
    // letters to kMasterQuery.
    const Term terms[] = {
        { 10, "Line Discount", "P", "G", "N", "V", "-", "5", "" },
        { 20, "Excise", "P", "G", "N", "V", "+", "2.5", "" },
        { 30, "Freight", "P", "G", "N", "Q", "+", "1.25", "" },
        { 40, "Line VAT", "P", "G", "N", "V", "+", "13", "B,10,20" },
        { 50, "Line Rounding", "P", "R", "N", "V", "+", "0", "" },
        { 60, "Discount", "B", "G", "N", "V", "-", "2", "" },
        { 70, "VAT", "B", "G", "N", "V", "+", "13", "" },
        { 80, "Insurance", "B", "G", "N", "V", "+", "0.5", "" },
        { 90, "Rounding Off", "B", "R", "N", "V", "+", "0", "" },
    };
    for (const Term &t : terms) {
        // The bound values follow the column list, not the order of Term's fields: type comes
        // after sign. The rate goes from text straight to an Amount, without passing through a
        // double.
        c.execute(QStringLiteral("INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, "
                                 "UnitType, Sign, STType, STRate, Formula, SupressZero, Profitablity) "
                                 "VALUES (?, ?, 'TERMS', ?, ?, ?, 'U', ?, ?, ?, ?, '0', '0')"),
                  { t.code, QString::fromLatin1(t.desc), QString::fromLatin1(t.category),
                    QString::fromLatin1(t.rounded), QString::fromLatin1(t.basis), QString::fromLatin1(t.sign),
                    QString::fromLatin1(t.type), Amount::parse(QString::fromLatin1(t.rate))->toVariant(),
                    QString::fromLatin1(t.formula) });
    }
    return company;
}

Amount lineAmount(int line)
{
    return Amount::fromRaw((1000 + 37 * line) * decimal::Scale + (line % 100) * (decimal::Scale / 100));
}

Quantity lineQty(int line)
{
    return Quantity::fromInt(1 + line % 9);
}

// Line `line` computed again, then the bill on the lines' net amounts.
Amount recomputeLine(Connection &db, terms::TermSet &set, int line, Amount &netSum)
{
    const Amount basic = lineAmount(line);
    // The line's old net has to be taken from the set before the next call works its terms out
    // again. This needs a set that already holds the line's rows, and a netSum that includes them.
    const Amount before = basic + terms::termTotal(set.rows(line), basic, 2);
    const Amount term = terms::CalculateBillingTerms(
        db, set, { .documentKind = QStringLiteral("SB"), .basicAmount = basic, .qty = lineQty(line), .sno = line });
    // Only the difference is added, so the other 199 lines are not summed again: if a line's terms
    // went from 50 to 60, netSum would rise by 10.
    netSum += basic + term - before;
    // The result is the bill terms alone, whereas recomputeDocument returns them with the net sum
    // added.
    return terms::CalculateBillingTerms(db, set,
                                        { .documentKind = QStringLiteral("SB"), .basicAmount = netSum, .sno = 0 });
}

Amount recomputeDocument(Connection &db, terms::TermSet &set)
{
    Amount netSum;
    for (int line = 1; line <= kLines; ++line) {
        const Amount basic = lineAmount(line);
        netSum += basic
            + terms::CalculateBillingTerms(
                      db, set,
                      { .documentKind = QStringLiteral("SB"), .basicAmount = basic, .qty = lineQty(line), .sno = line });
    }
    // The bill comes last because its basic amount is the net of all the lines.
    return netSum
        + terms::CalculateBillingTerms(db, set, { .documentKind = QStringLiteral("SB"), .basicAmount = netSum, .sno = 0 });
}

void runDocument(benchmark::State &state, Engine engine)
{
    const auto company = makeCompany(engine);
    if (!company) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    // One set serves all iterations, so from the second one on the document is recomputed over the
    // rows of the one before.
    terms::TermSet set;
    Amount total;
    for (auto _ : state)
        total = recomputeDocument(*company->db, set);
    benchmark::DoNotOptimize(total);
    state.counters["rows"] = double(set.allRows().size());
}

void runLineEdit(benchmark::State &state, Engine engine)
{
    const auto company = makeCompany(engine);
    if (!company) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    terms::TermSet set;
    // Untimed: fills the set with every line's rows, which recomputeLine needs for its old net.
    const Amount documentTotal = recomputeDocument(*company->db, set);
    // The net sum is added up again from the set's rows, as documentTotal has the bill terms in it
    // too.
    Amount netSum;
    for (int line = 1; line <= kLines; ++line)
        netSum += lineAmount(line) + terms::termTotal(set.rows(line), lineAmount(line), 2);
    benchmark::DoNotOptimize(documentTotal);
    int line = 0;
    Amount total;
    for (auto _ : state) {
        // Goes round the lines without ever reaching 0, the bill: 0 gives 1, 199 gives 200, 200
        // gives 1.
        line = line % kLines + 1;
        total = recomputeLine(*company->db, set, line, netSum);
    }
    benchmark::DoNotOptimize(total);
}

// The floor: the master read once per call, as the engine reads it, straight through
// SQLite's own interface (201 calls for the document, 2 for a line edit).
void runRawSqlite(benchmark::State &state, int calls)
{
    const auto company = makeCompany(Engine::SQLite);
    // The file name repeats the database name used in makeCompany; the two must change together.
    const QByteArray path = (company->folder.path() + QStringLiteral("/TB001.db")).toUtf8();
    // Closes the engine's connection, so the raw one reads alone. The company itself must live on,
    // since its folder holds the file.
    company->db.reset();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, kMasterQuery, -1, &stmt, nullptr);
    double sum = 0;
    for (auto _ : state) {
        for (int call = 0; call < calls; ++call) {
            // The last call reads the bill terms and those before it the line terms: 200 and 1 for
            // the document, 1 and 1 for a line edit.
            sqlite3_bind_text(stmt, 1, call + 1 == calls ? "B" : "P", 1, SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                sum += sqlite3_column_double(stmt, 2) + double(sqlite3_column_int(stmt, 0));
            // SQLite refuses a new binding on a stepped statement until it is reset.
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
}

void runRawPostgres(benchmark::State &state, int calls)
{
    const auto company = makeCompany(Engine::PostgreSQL);
    const auto cluster = vantrel::bench::benchCluster();
    if (!company || !cluster) {
        state.SkipWithError("VANTREL_BENCH_PG is not set");
        return;
    }
    const QByteArray info = vantrel::bench::benchConnectionInfo(*cluster);
    PGconn *conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is handed over before PQfinish frees it.
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    // The company's tables are in the schema tb001. The path must be set before PQprepare, which
    // looks up the unqualified table name.
    PQclear(PQexec(conn, "SET search_path = tb001, public"));
    QByteArray query = QByteArray(kMasterQuery).replace("?", "$1");
    PQclear(PQprepare(conn, "terms", query.constData(), 1, nullptr));
    double sum = 0;
    for (auto _ : state) {
        for (int call = 0; call < calls; ++call) {
            const char *type = call + 1 == calls ? "B" : "P";
            // With one parameter, the address of type serves as the array of values. The final 0
            // asks for results as text, hence atof below.
            PGresult *result = PQexecPrepared(conn, "terms", 1, &type, nullptr, nullptr, 0);
            for (int r = 0; r < PQntuples(result); ++r)
                sum += std::atof(PQgetvalue(result, r, 2)) + std::atof(PQgetvalue(result, r, 0));
            PQclear(result);
        }
    }
    PQfinish(conn);
    benchmark::DoNotOptimize(sum);
}

} // namespace

// Each engine run is followed by its floor in the same unit, so that the two can be compared
// directly.
BENCHMARK_CAPTURE(runDocument, SQLite, Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runRawSqlite, document, kLines + 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLineEdit, SQLite, Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runRawSqlite, lineEdit, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runDocument, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runRawPostgres, document, kLines + 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLineEdit, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runRawPostgres, lineEdit, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    // Outlives every company, as each one is local to its benchmark function and closes its
    // connection on return.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
