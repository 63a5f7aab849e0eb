// The renumbering of many documents that others name: every bill of material of a company
// moved to a new prefix ("BOM-000001" to "BM-000001"), each named by one material issue
// (MaterialIssueMaster.MemoNo, a column no index holds), as Utilites > ReNumbering does it in
// one unit of work. Beside it the best raw SQL for the same numbers through the engine's own
// client, in the same run: the two tables moved by one statement each, in one transaction.
//
// Each run of the renumbering moves the numbers to "BM-", each run of the floor back to "BOM-".
#include "admin/renumbering.h"
#include "bench/benchcompany.h"
#include "bench/interleave.h"

using namespace vantrel;
using namespace vantrel::db;

namespace {

using namespace vantrel::bench::company;
using bench::interleaved;

Company &recipeCompany(Engine engine, int recipes)
{
    return madeCompany(engine, -1000000 - recipes, QStringLiteral("BNCHRECIPES%1").arg(recipes), [&](Connection &db) {
        db.execute(QStringLiteral("INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                                  "VALUES ('BN', 'Bench Traders', ?, ?, ?)"),
                   { QDate(2024, 7, 16), QDate(2025, 7, 16), SchemaVersion });
        db.execute(QStringLiteral("INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, "
                                  "Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, "
                                  "MinBonusQty, MaxStock, ReorderLevel, Vat) VALUES ('SOAP', 'Soap', 'SOAP', 'I', "
                                  "'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1')"));
        const QString recipe = QStringLiteral("'BOM-' || ") + bench::paddedNumber(engine, QStringLiteral("i"), 6);
        db.execute(kCount
                       + QStringLiteral("INSERT INTO BillOfMaterial (VNo, BomDesc, PCode, AltQty, Qty, Factor) SELECT ")
                       + recipe + QStringLiteral(", 'Recipe ' || i, 'SOAP', 0, 1, 1 FROM n"),
                   { recipes });
        db.execute(kCount
                       + QStringLiteral("INSERT INTO MaterialIssueMaster (VNo, VDate, VTime, MemoNo, Factor) SELECT "
                                        "'MI-' || ")
                       + bench::paddedNumber(engine, QStringLiteral("i"), 6) + QStringLiteral(", ")
                       + dayOf(engine, QStringLiteral("i / 100")) + QStringLiteral(", ")
                       + dayOf(engine, QStringLiteral("i / 100")) + QStringLiteral(", ") + recipe
                       + QStringLiteral(", 1 FROM n"),
                   { recipes });
    });
}

// Utilites > ReNumbering of Bill Of Material, every "BOM-" number to "BM-" from 1.
void RenumberRecipesNamedByIssues(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    const int recipes = int(state.range(0));
    Company &c = recipeCompany(engine, recipes);
    Raw raw(c, engine, true);
    admin::RenumberRequest request;
    request.module = QStringLiteral("BOM");
    request.prefix = QStringLiteral("BOM-");
    request.length = 10;
    request.newPrefix = QStringLiteral("BM-");
    request.newLength = 6;
    request.startNumber = 1;
    admin::RenumberResult result;
    interleaved(
        state,
        [&] { result = admin::renumberDocuments(*c.connection, request); },
        [&] {
            raw.run("BEGIN IMMEDIATE", "BEGIN", {});
            raw.run("UPDATE BillOfMaterial SET VNo = 'BOM-' || substr(VNo, 4) WHERE VNo LIKE 'BM-%'",
                    "UPDATE BillOfMaterial SET VNo = 'BOM-' || substr(VNo, 4) WHERE VNo LIKE 'BM-%'", {});
            raw.run("UPDATE MaterialIssueMaster SET MemoNo = 'BOM-' || substr(MemoNo, 4) WHERE MemoNo LIKE 'BM-%'",
                    "UPDATE MaterialIssueMaster SET MemoNo = 'BOM-' || substr(MemoNo, 4) WHERE MemoNo LIKE 'BM-%'",
                    {});
            raw.run("COMMIT", "COMMIT", {});
        });
    // Every run began where the floor before it left the numbers.
    const bool back = c.connection
                          ->scalar(QStringLiteral("SELECT COUNT(*) FROM MaterialIssueMaster WHERE MemoNo LIKE 'BOM-%'"))
                          .toInt()
        == recipes;
    if (result.renumbered != recipes || !back)
        state.SkipWithError(("not every recipe was renumbered and moved back: " + result.refusal.toStdString()).c_str());
}

BENCHMARK_CAPTURE(RenumberRecipesNamedByIssues, SQLite, Engine::SQLite)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenumberRecipesNamedByIssues, PostgreSQL, Engine::PostgreSQL)
    ->Arg(2000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
