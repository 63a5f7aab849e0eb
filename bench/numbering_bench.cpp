// The next number of an automatic scheme when every number of the kind is stored with a blank
// after it, as an earlier release or an import left them: proposed after New, and taken at Ok
// inside the save's unit of work together with the save's look-up of the number taken. Each
// beside the best raw SQL for the same answer through the engine's own client, in the same run.
//
// The company holds kPadded sales invoices "SI-000001 " ... on the scheme "SI-" of nine
// characters, and as many "INV-000001/82 " ... on the scheme "INV-" ... "/82" of thirteen.
#include "bench/benchcompany.h"
#include "bench/interleave.h"
#include "core/numbering/numbering.h"

using namespace vantrel;
using namespace vantrel::db;

namespace {

using namespace vantrel::bench::company;
using bench::interleaved;

constexpr int kPadded = 10000;

struct Scheme
{
    QString name;
    QString next;
    // The range's first and last number with as many blanks after it as the column holds, and
    // the shape, for the floor.
    std::string low;
    std::string high;
    std::string shape;
};

const Scheme kSchemes[] = {
    { QStringLiteral("Sales Invoice"), QStringLiteral("SI-010001"), "SI-000001", "SI-999999      ", "si-______" },
    { QStringLiteral("Sales Invoice 82"), QStringLiteral("INV-010001/82"), "INV-000001/82", "INV-999999/82  ",
      "inv-______/82" },
};

Company &paddedCompany(Engine engine)
{
    // Kept with the program's other companies, which are closed before it ends, under a size of
    // its own.
    return madeCompany(engine, -kPadded, QStringLiteral("BNCHPADDED"), [engine](Connection &db) {
        db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                                  "VALUES ('AG', 'Debtors', 'AG', 'Assets')"));
        db.execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                                  "DocumentAdj) VALUES ('CUST', 'Customer', 'CUST', 'Customer', 'AG', '1')"));
        for (const QString &shape : { QStringLiteral("'SI-' || %1 || ' '"), QStringLiteral("'INV-' || %1 || '/82 '") })
            db.execute(kCount + QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) SELECT ")
                           + shape.arg(bench::paddedNumber(engine, QStringLiteral("i"), 6))
                           + QStringLiteral(", ") + dayOf(engine, QStringLiteral("i / 100")) + QStringLiteral(", ")
                           + dayOf(engine, QStringLiteral("i / 100")) + QStringLiteral(", 'CUST' FROM n"),
                       { kPadded });
        db.execute(QStringLiteral(
                       "INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                       "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                       "CurrentNum, Enabled) VALUES (1, ?, 'SB', ?, '01/04/2081', ?, '32/03/2082', "
                       "'A', 'SI-', '', 9, '1', 1, 999999, 0, '0'), (2, ?, 'SB', ?, '01/04/2082', ?, '31/03/2083', "
                       "'A', 'INV-', '/82', 13, '1', 1, 999999, 0, '0')"),
                   { kSchemes[0].name, QDate(2024, 7, 16), QDate(2025, 7, 16), kSchemes[1].name, QDate(2024, 7, 16),
                     QDate(2025, 7, 16) });
    });
}

// The floor: the scheme's row, then the highest number of its shape in any spelling, one
// backward probe of the number's key between the range's first number and its last with the
// column's blanks after it, the number tested without its blanks and in small letters.
int floorReads(Raw &raw, const Scheme &scheme)
{
    int rows = raw.run("SELECT * FROM Documentnumbering WHERE Module = ? ORDER BY DocDesc",
                       "SELECT * FROM Documentnumbering WHERE Module = $1 ORDER BY DocDesc", { "SB" });
    // The test as one CASE, which keeps PostgreSQL's plan for any values the backward probe.
    rows += raw.run("SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN ? AND ? AND CASE WHEN lower(rtrim(VNo)) "
                    "LIKE ? THEN 1 ELSE 0 END = 1 ORDER BY VNo DESC LIMIT 1",
                    "SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN $1 AND $2 AND CASE WHEN lower(rtrim(VNo)) "
                    "LIKE $3 THEN 1 ELSE 0 END = 1 ORDER BY VNo DESC LIMIT 1",
                    { scheme.low, scheme.high, scheme.shape });
    return rows;
}

// New: the number proposed.
void NextNumberAmongPadded(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = paddedCompany(engine);
    const Scheme &scheme = kSchemes[state.range(0)];
    Raw raw(c, engine);
    QString number;
    interleaved(
        state,
        [&] {
            number = GenerateDocumentNo(*c.connection, QStringLiteral("SB"), scheme.name,
                                        [](const QList<NumberingScheme> &, const QString &) { return QString(); })
                         .number;
        },
        [&] { benchmark::DoNotOptimize(floorReads(raw, scheme)); });
    if (number != scheme.next)
        state.SkipWithError("the next number is not the one after the highest");
}

// Ok: the number taken inside a unit of work that holds the write lock, and the save's look-up
// of it as a stored number (a new document's number must be free in any spelling); the unit
// is rolled back. The floor takes the same lock and makes the same reads, and looks the number
// up in any spelling between it and it with the column's blanks after it.
void TakeNumberAmongPadded(benchmark::State &state, Engine engine)
{
    if (!ready(state, engine))
        return;
    Company &c = paddedCompany(engine);
    const Scheme &scheme = kSchemes[state.range(0)];
    Raw raw(c, engine, true);
    QString number;
    bool free = false;
    interleaved(
        state,
        [&] {
            Transaction save(*c.connection, Transaction::Write);
            number = TakeDocumentNo(*c.connection, QStringLiteral("SB"), scheme.name, {}, true).number;
            free = !storedNumber(*c.connection, u"SalesInvoiceMaster", number);
        },
        [&] {
            raw.run("BEGIN IMMEDIATE", "BEGIN", {});
            int rows = raw.run("SELECT DocCode FROM Documentnumbering WHERE Module = ? AND DocDesc = ?",
                               "SELECT DocCode FROM Documentnumbering WHERE Module = $1 AND DocDesc = $2 FOR UPDATE",
                               { "SB", scheme.name.toStdString() });
            rows += floorReads(raw, scheme);
            const std::string next = scheme.next.toStdString();
            rows += raw.run("SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN ? AND ? AND lower(rtrim(VNo)) = ?",
                            "SELECT VNo FROM SalesInvoiceMaster WHERE VNo BETWEEN $1 AND $2 AND lower(rtrim(VNo)) = $3",
                            { next, next + std::string(15 - next.size(), ' '), scheme.next.toLower().toStdString() });
            raw.run("ROLLBACK", "ROLLBACK", {});
            benchmark::DoNotOptimize(rows);
        });
    if (number != scheme.next || !free)
        state.SkipWithError("the number taken is not the one after the highest");
}

// Arg 0: the scheme without a suffix; 1: the one with this year's suffix.
#define PADDED(fn)                                                                                            \
    BENCHMARK_CAPTURE(fn, SQLite, Engine::SQLite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(fn, PostgreSQL, Engine::PostgreSQL)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)

PADDED(NextNumberAmongPadded);
PADDED(TakeNumberAmongPadded);

} // namespace
