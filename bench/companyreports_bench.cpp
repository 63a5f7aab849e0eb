// The reports of a whole year or a busy month on the interactive benchmarks' company (10,000
// postings and VANTREL_BENCH_POSTINGS), each built to its last row into a report in memory
// and run in turn with its floor: the best plain SQL for the same answer through the
// engine's own client, every value of every row read as text. The trial balance also as
// the menu runs it, to its last row in a report window.
#include "bench/benchcompany.h"
#include "bench/interleave.h"
#include "bench/windowrun.h"
#include "reports/accounting/daybook.h"
#include "reports/accounting/trialbalance.h"
#include "reports/receivables/vatregister.h"
#include "reports/stock/stockledger.h"
#include "reportwindow/report.h"

#include <functional>

using namespace vantrel;
using namespace vantrel::db;

namespace {

using namespace vantrel::bench::company;
using bench::interleaved;

const QDate kYearStart(2024, 7, 16);
const QDate kYearEnd(2025, 7, 15);
// Every day holds as many postings; August is a month of 31 of them.
const QDate kMonthFrom(2024, 8, 1);
const QDate kMonthTo(2024, 8, 31);
// The stock ledger starts a month in, so that its product has an opening.
const QDate kLedgerFrom(2024, 8, 16);
const QString kProduct = QStringLiteral("Product 1");

// A day as each engine's client binds it.
std::string boundDay(Engine engine, const QDate &day)
{
    return day.toString(engine == Engine::SQLite ? QStringLiteral("yyyy-MM-dd 00:00:00") : QStringLiteral("yyyy-MM-dd"))
        .toStdString();
}

// The rows of the report and the text of its last cell in `column`, kept so that a run
// that shows nothing is seen.
struct Shown
{
    qsizetype rows = 0;
    QString last;
};

Shown build(const report::ReportBuilder &builder, Connection &company, int column)
{
    const report::ReportResult result = report::collectReport(builder, company);
    if (!result.report)
        return {};
    const report::ReportTable &table = result.report->table;
    return { table.rowCount(), table.text(table.rowCount() - 1, column) };
}

// A statement of the layer (its ? marks) as PostgreSQL's client numbers them.
std::string numbered(const QString &sql)
{
    QString out;
    int n = 0;
    for (const QChar c : sql)
        out += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
    return out.toStdString();
}

// `sql` (with ? marks) run raw on either engine, every value read; the rows read.
int floorRun(Raw &raw, const QString &sql, const std::vector<std::string> &params)
{
    const std::string sqlite = sql.toStdString();
    const std::string pg = numbered(sql);
    return raw.run(sqlite.c_str(), pg.c_str(), params);
}

// The period of a report's parameters, with its date boxes' texts.
template<typename Params> Params periodOf(const QDate &from, const QDate &to)
{
    Params p;
    p.dateFrom = from;
    p.dateTo = to;
    p.fromText = from.toString(QStringLiteral("dd/MM/yyyy"));
    p.toText = to.toString(QStringLiteral("dd/MM/yyyy"));
    return p;
}

// The report built by `builder` on the company of the benchmark's size, and its floor, in
// turn; the counters give the rows of both and the last row's cell in `column`.
void reportAgainstFloor(benchmark::State &state, Engine engine, const report::ReportBuilder &builder, int column,
                        const std::function<int(Raw &, Engine)> &floor)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    Shown shown;
    int floorRows = 0;
    interleaved(
        state, [&] { shown = build(builder, *c.connection, column); },
        [&] { floorRows = floor(raw, engine); });
    state.counters["grid_rows"] = double(shown.rows);
    state.counters["floor_rows"] = double(floorRows);
    state.counters["last_figure"] = shown.last.toDouble();
}

// The trial balance as on the year's end, by ledger.
report::ReportBuilder trialBalanceAsOnTheYearsEnd()
{
    auto p = periodOf<reports::TrialBalanceParams>(kYearStart, kYearEnd);
    p.companyStartDate = kYearStart;
    return reports::trialBalance(p);
}

// Its floor: the postings summed per ledger over the covering index, joined to the
// ledgers, in the order of their names.
int trialBalanceFloor(Raw &raw, Engine engine)
{
    return floorRun(raw,
                    QStringLiteral("SELECT g.GLDesc, s.Dr, s.Cr FROM (SELECT GLCode, SUM(LocalDrAmt) AS Dr, "
                                   "SUM(LocalCrAmt) AS Cr FROM ACTransaction WHERE VDate IS NULL OR VDate <= ? "
                                   "GROUP BY GLCode) s JOIN GeneralLedger g ON g.GLCode = s.GLCode ORDER BY g.GLDesc"),
                    { boundDay(engine, kYearEnd) });
}

void TrialBalance(benchmark::State &state, Engine engine)
{
    reportAgainstFloor(state, engine, trialBalanceAsOnTheYearsEnd(), 1, trialBalanceFloor);
}

// The same trial balance as the menu runs it: read off the window's thread on a connection
// of its own and shown in a report window (offscreen) to its last row, in turn with the
// same floor.
void TrialBalanceInTheWindow(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = company(engine, sizeOf(state));
    Raw raw(c, engine);
    qint64 gridRows = 0;
    int floorRows = 0;
    interleaved(
        state, [&] { gridRows = bench::runToWindow(*c.connection, trialBalanceAsOnTheYearsEnd()).second; },
        [&] { floorRows = trialBalanceFloor(raw, engine); });
    state.counters["grid_rows"] = double(gridRows);
    state.counters["floor_rows"] = double(floorRows);
}

// The day book of August. Floor: the month's postings with their ledgers' names, read in
// the order of the vouchers (the netting of a voucher's lines is left to the reader).
void DayBookOfAMonth(benchmark::State &state, Engine engine)
{
    const auto p = periodOf<reports::DayBookParams>(kMonthFrom, kMonthTo);
    reportAgainstFloor(state, engine, reports::dayBook(p), 4, [](Raw &raw, Engine e) {
        return floorRun(raw,
                        QStringLiteral("SELECT t.Source, t.VNo, t.VDate, t.VMiti, g.GLDesc, t.Narration, t.Remarks, "
                                       "t.LocalDrAmt, t.LocalCrAmt FROM ACTransaction t LEFT JOIN GeneralLedger g "
                                       "ON g.GLCode = t.GLCode WHERE t.VDate BETWEEN ? AND ? "
                                       "ORDER BY t.VDate, t.Source, t.VNo"),
                        { boundDay(e, kMonthFrom), boundDay(e, kMonthTo) });
    });
}

// The detail stock ledger of one product (a tenth of the movements) from a month in to the
// year's end. Floor: the product's opening summed over its index and its movements of the
// period in the ledger's order, with their parties' names.
void StockLedgerOfAProduct(benchmark::State &state, Engine engine)
{
    auto p = periodOf<reports::StockLedgerParams>(kLedgerFrom, kYearEnd);
    p.openFor = reports::ProductStockLedger;
    p.sortOn = QStringLiteral("Product");
    p.products.products.values = { kProduct };
    reportAgainstFloor(state, engine, reports::stockLedgerBuilder(p), 6, [](Raw &raw, Engine e) {
        const std::string from = boundDay(e, kLedgerFrom);
        const std::string code = raw.value("SELECT PCode FROM Product WHERE PDesc = ?",
                                           "SELECT PCode FROM Product WHERE PDesc = $1", { kProduct.toStdString() });
        floorRun(raw,
                 QStringLiteral("SELECT SUM(InQty - OutQty) FROM StockTransaction WHERE PCode = ? AND VDate < ?"),
                 { code, from });
        return floorRun(raw,
                        QStringLiteral("SELECT t.VDate, t.VMiti, t.Source, t.VNo, g.GLDesc, t.InQty, t.OutQty "
                                       "FROM StockTransaction t LEFT JOIN GeneralLedger g ON g.GLCode = t.GLCode "
                                       "WHERE t.PCode = ? AND t.VDate BETWEEN ? AND ? "
                                       "ORDER BY t.VDate, t.VTime, t.Source, t.VNo, t.Sno"),
                        { code, from, boundDay(e, kYearEnd) });
    });
}

// The sales VAT register of the year (every invoice of the company). Floor: the register's
// own statement, which sums each invoice's lines and terms on the server.
void VatRegisterOfAYear(benchmark::State &state, Engine engine)
{
    auto p = periodOf<reports::VatRegisterParams>(kYearStart, kYearEnd);
    p.openFor = QStringLiteral("Sales Vat Register");
    p.sortOn = QStringLiteral("Date");
    p.vatTerm = QStringLiteral("VAT");
    const report::SqlFilter statement = reports::vatRegisterStatement(p, *reports::vatVariant(p.openFor));
    reportAgainstFloor(state, engine, *reports::vatRegisterBuilder(p), 7, [&](Raw &raw, Engine e) {
        std::vector<std::string> values;
        for (const QVariant &value : statement.params)
            values.push_back(value.typeId() == QMetaType::QDate ? boundDay(e, value.toDate())
                                                                 : value.toString().toStdString());
        return floorRun(raw, statement.sql, values);
    });
}

// Five pairs each: the medians of five runs of the report and of its floor.
#define REPORT_AND_FLOOR(fn)                                                                                   \
    BENCHMARK_CAPTURE(fn, SQLite, Engine::SQLite)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(fn, PostgreSQL, Engine::PostgreSQL)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond)

REPORT_AND_FLOOR(TrialBalance);
REPORT_AND_FLOOR(TrialBalanceInTheWindow);
REPORT_AND_FLOOR(DayBookOfAMonth);
REPORT_AND_FLOOR(StockLedgerOfAProduct);
REPORT_AND_FLOOR(VatRegisterOfAYear);

} // namespace
