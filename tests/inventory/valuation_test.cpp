/*
 * Checks how stock leaving the books is costed, first as pure arithmetic on rows built in memory,
 * then through the database that stores the results. The in-memory tests hand a list of StockRow
 * to a Recalc function for one method and compare the returned values row by row, where an empty
 * optional means the row is left as it is. The fixture tests insert StockTransaction rows with
 * deliberately stale values, run the revaluation, and read back both the number of rows written
 * and the stored values. Row order and dates matter throughout, because they decide which
 * purchases a sale uses up.
 */
#include "inventory/valuation/stockvaluation.h"
#include "inventory/valuation/valuationwriter.h"
#include "tests/core/companytest.h"

using namespace vantrel;
using namespace vantrel::inventory;

namespace vantrel {
// Lets googletest print a failed comparison as a decimal number. It sits in namespace vantrel
// because googletest finds PrintTo through the namespace of the printed type; an optional holding
// such a value is printed through it too.
template<class Tag>
void PrintTo(const Fixed<Tag> &value, std::ostream *out)
{
    *out << value.toPlainString().toStdString();
}
} // namespace vantrel

namespace {

// The parse result is dereferenced at once, so the text must be a well-formed number. Figures are
// given as text, not as double, so that 37.0368 is not first turned into a binary fraction.
Amount amount(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

// Same precondition as amount: only well-formed literals, here for quantities such as 0.333.
Quantity quantity(const char *text)
{
    return *Quantity::parse(QString::fromLatin1(text));
}

// The day must be 1 to 31, as QDate is invalid for any other; stockRows therefore tests for day 0
// before calling it.
QDate august(int day)
{
    return QDate(2024, 8, day);
}

// One row of a case: an in row ('I') with its quantity and value, or an out row ('O') with
// its quantity and the value posting left in it; the batch (nullptr: Null) and the day of
// August 2024 (0: no date).
struct Line
{
    // Whatever is not 'I' is treated as an out row by stockRows, so a mistyped letter would turn a
    // purchase into a sale.
    char kind;
    const char *qty;
    const char *value;
    const char *batch = nullptr;
    // Cases that give no day put their rows on 1 August together, so nothing but the order of the
    // lines tells the rows apart in time.
    int day = 1;
};

// The cases are brace-initialised in field order. A case that sets the rate must therefore spell
// out decimals and valuationDay before it, as the rated ones do with 2 and 10; a new field added
// in the middle would shift those values.
struct ValuationCase
{
    const char *name;
    ValuationMethod method;
    // Has to be as long as expected, since the two are matched by index.
    std::vector<Line> lines;
    // Per row: the value written, or nullptr where the row is left alone.
    std::vector<const char *> expected;
    // Handed to the last in, first out and the rated functions as well. The weighted average
    // function takes no number of decimals.
    int decimals = 2;       // first in, first out
    // With day 10, rows dated 11 August or later are outside the valuation: they neither count in
    // the rate nor get a value.
    int valuationDay = 10;  // weighted average
    // Read for Rated cases alone; the other methods work out their rates from the in rows.
    const char *rate = "0"; // rated
};

// Turns the short case lines into the rows the valuation takes, in the same order, so that result
// i belongs to line i of the case.
std::vector<StockRow> stockRows(const std::vector<Line> &lines)
{
    std::vector<StockRow> rows;
    int line = 0;
    for (const Line &l : lines) {
        StockRow row;
        // A purchase or a sale, both of which are costed on their own: costFrom is not set here,
        // and moving stock has its own test.
        row.source = l.kind == 'I' ? QStringLiteral("PB") : QStringLiteral("SB");
        // Numbers run on across in and out rows, so no two rows of a case share a document number.
        row.vno = QString::number(++line);
        row.sno = 1;
        // Day 0 leaves vdate a null date, which is how a row without a date is expressed.
        if (l.day > 0)
            row.vdate = august(l.day);
        // A null batch and one made of blanks stay different strings here. The case with "  "
        // expects the valuation itself to treat them as the same batch.
        row.batchNo = l.batch ? QString::fromLatin1(l.batch) : QString();
        (l.kind == 'I' ? row.inQty : row.outQty) = quantity(l.qty);
        // Out rows get their old value too. Figures such as 999 are there to show that what was
        // posted earlier has no influence on the new value.
        row.stockValue = amount(l.value);
        rows.push_back(row);
    }
    return rows;
}

TEST(StockValuation, ValuesOutRowsByMethod)
{
    using enum ValuationMethod;
    // Expected values can be worked out by hand. In the first case 4 and 6 leave at 5 each and 5
    // at 6, giving 20, 30 and 30. In the last in, first out case across layers, 4 go at 5 (20);
    // then 7 take 5 at 6 and 2 at 5 (40); then 3 go at 7 (21). Where 4 are sold before any stock
    // came in, they later take 3 at 10 and 1 at 5 (35), and the final sale of 20 gets just the 7
    // left at 5 (35).
    const ValuationCase cases[] = {
        { "in rows are used up oldest first",
          Fifo,
          { { 'I', "10", "50" }, { 'I', "10", "60" }, { 'O', "4", "0" }, { 'O', "6", "0" }, { 'O', "5", "0" } },
          { nullptr, nullptr, "20", "30", "30" } },
        { "a value is rounded to the amount format",
          Fifo,
          { { 'I', "3", "37.0368" }, { 'O', "1", "0" } },
          { nullptr, "12.35" } },
        { "half a cent rounds away from zero",
          Fifo,
          { { 'I', "8", "1" }, { 'O', "1", "0" } },
          { nullptr, "0.13" } },
        { "three decimals in the amount format",
          Fifo,
          { { 'I', "3", "37.0368" }, { 'O', "1", "0" } },
          { nullptr, "12.346" },
          3 },
        { "an out row larger than its batch is valued for the part covered",
          Fifo,
          { { 'I', "10", "50" }, { 'O', "12", "999" }, { 'O', "3", "999" } },
          { nullptr, "50", "0" } },
        { "an out row never takes from another batch",
          Fifo,
          { { 'I', "10", "80", "B2", 1 },
            { 'I', "10", "50", "B1", 2 },
            { 'O', "4", "0", "B1", 3 },
            { 'O', "2", "0", "B2", 4 },
            { 'O', "1", "0", "B3", 5 } },
          { nullptr, nullptr, "20", "16", "0" } },
        { "rows without a batch are one batch of their own",
          Fifo,
          { { 'I', "5", "30", "B1" }, { 'I', "5", "10" }, { 'O', "5", "0", "  " } },
          { nullptr, nullptr, "10" } },
        { "dates only order the rows",
          Fifo,
          { { 'O', "4", "0", nullptr, 1 }, { 'I', "10", "50", nullptr, 2 } },
          { "20", nullptr } },
        { "one rate for the in rows up to the date",
          WeightedAverage,
          { { 'I', "10", "100", "B1", 1 },
            { 'I', "30", "200", "B2", 2 },
            { 'O', "4", "0", "B1", 3 },
            { 'I', "10", "900", nullptr, 11 },
            { 'O', "4", "77", nullptr, 12 } },
          { nullptr, nullptr, "30", nullptr, nullptr } },
        { "rows without a date belong to every date",
          WeightedAverage,
          { { 'I', "10", "100", nullptr, 0 }, { 'I', "10", "300", nullptr, 15 }, { 'O', "2", "5", nullptr, 0 } },
          { nullptr, nullptr, "20" } },
        { "the rate keeps eight decimals",
          WeightedAverage,
          { { 'I', "3", "100" }, { 'O', "1", "0" } },
          { nullptr, "33.33333333" } },
        { "in rows worth nothing value the out rows at 0",
          WeightedAverage,
          { { 'I', "10", "0" }, { 'O', "3", "45" } },
          { nullptr, "0" } },
        { "no in row up to the date values the out rows at 0",
          WeightedAverage,
          { { 'O', "3", "45", nullptr, 2 }, { 'I', "10", "100", nullptr, 11 } },
          { "0", nullptr } },
        // 10 at 100 and 10 at 120, 5 sold: 600, leaving 1,600 of the 2,200 bought.
        { "the latest in rows are used up first",
          Lifo,
          { { 'I', "10", "1000", nullptr, 1 }, { 'I', "10", "1200", nullptr, 2 }, { 'O', "5", "0", nullptr, 3 } },
          { nullptr, nullptr, "600" } },
        { "an out row takes what was in stock when it went, latest first, across layers",
          Lifo,
          { { 'I', "10", "50", nullptr, 1 },
            { 'O', "4", "0", nullptr, 2 },
            { 'I', "5", "30", nullptr, 3 },
            { 'O', "7", "0", nullptr, 4 },
            { 'I', "10", "70", nullptr, 5 },
            { 'O', "3", "0", nullptr, 6 } },
          { nullptr, "20", nullptr, "40", nullptr, "21" } },
        { "stock sold before it came in takes the next in rows, and only what covers it",
          Lifo,
          { { 'O', "4", "0", nullptr, 1 }, { 'I', "3", "30", nullptr, 2 }, { 'I', "10", "50", nullptr, 3 },
            { 'O', "2", "0", nullptr, 4 }, { 'O', "20", "0", nullptr, 5 } },
          { "35", nullptr, nullptr, "10", "35" } },
        { "last in, first out keeps to its batch and rounds to the amount format",
          Lifo,
          { { 'I', "3", "10", "B1", 1 }, { 'I', "5", "99", "B2", 2 }, { 'O', "1", "0", "B1", 3 } },
          { nullptr, nullptr, "3.33" } },
        { "a rated product's goods go out at its own rate, and its receipts keep what they cost",
          Rated,
          { { 'I', "10", "1000", nullptr, 1 }, { 'I', "10", "1200", nullptr, 2 }, { 'O', "5", "0", nullptr, 3 },
            { 'O', "1.5", "999", nullptr, 20 } },
          { nullptr, nullptr, "550", "165" },
          2,
          10,
          "110" },
        // Bought below the rate, 18 of 20 sold at it: 2,700 out against 2,200 in. The
        // receipts are not raised to make up the difference; the stock reports count what
        // is left at the rate (300) themselves.
        { "goods bought below the rate go out at the rate, their receipts untouched",
          Rated,
          { { 'I', "10", "1000", nullptr, 1 }, { 'I', "10", "1200", nullptr, 2 }, { 'O', "18", "0", nullptr, 3 } },
          { nullptr, nullptr, "2700" },
          2,
          10,
          "150" },
        { "a rated value is rounded to the amount format",
          Rated,
          { { 'I', "0.333", "1" }, { 'O', "0.125", "0" } },
          { nullptr, "1.25" },
          2,
          10,
          "10" },
    };
    for (const ValuationCase &c : cases) {
        // Adds the case name to a failure message, as the loop shares one set of assertions
        // between the cases.
        SCOPED_TRACE(c.name);
        const std::vector<StockRow> rows = stockRows(c.lines);
        // Stays empty if a method has no branch below, and the size check then fails instead of
        // the case passing unnoticed.
        StockValues values;
        switch (c.method) {
        case Fifo:
            values = RecalcFifoStockValue(rows, c.decimals);
            break;
        case Lifo:
            values = RecalcLifoStockValue(rows, c.decimals);
            break;
        case Rated:
            values = RecalcRatedStockValue(rows, amount(c.rate), c.decimals);
            break;
        // Takes a date instead of decimals, and the result is not cut to cents here: 100 for 3
        // gives 33.33333333 for one unit.
        case WeightedAverage:
            values = RecalcAverageStockValue(rows, august(c.valuationDay));
            break;
        }
        // Must be an ASSERT, because the loop indexes expected by the size of values and would
        // otherwise read past its end. A mismatch ends the whole test, later cases included.
        ASSERT_EQ(values.size(), c.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            // An empty optional and 0 are different answers: 0 is a value to be written over the
            // old one, while an empty optional leaves the row alone. EXPECT lets the remaining
            // rows be checked after a mismatch.
            if (c.expected[i])
                EXPECT_EQ(values[i], std::optional(amount(c.expected[i])));
            else
                EXPECT_EQ(values[i], std::nullopt);
        }
    }
}

// A row of the moving-stock cases: Source, number, in or out quantity, the value posting
// left in it, the day of August, and the out rows whose cost it carries.
StockRow moved(const char *source, const char *vno, char kind, const char *qty, const char *value, int day,
               std::optional<CostFrom> from = std::nullopt)
{
    StockRow row;
    row.source = QString::fromLatin1(source);
    row.vno = QString::fromLatin1(vno);
    row.sno = 1;
    row.vdate = august(day);
    (kind == 'I' ? row.inQty : row.outQty) = quantity(qty);
    row.stockValue = amount(value);
    // An empty optional means the row carries no other row's cost, as with purchases and sales.
    row.costFrom = std::move(from);
    return row;
}

// Moving stock neither makes nor loses value: a transfer's in row is worth what its out
// row took (not the amount typed on the transfer), returned material what it was issued at.
TEST(StockValuation, MovingStockCarriesItsCost)
{
    // Names the document and the line, so the in row finds the out row of its own transfer line.
    const CostFrom transfer { .source = QStringLiteral("GT"), .numbers = { QStringLiteral("G1") }, .sno = 1 };
    // Without a line number the reference covers the whole issue, whichever line the goods went
    // out on.
    const CostFrom issue { .source = QStringLiteral("MI"), .numbers = { QStringLiteral("M1") } };
    // With no number at all, the cost comes from the latest issue before the return.
    const CostFrom lastIssue { .source = QStringLiteral("MI") };
    // Goods a customer returns, naming invoice S1 whose line went out on challan C1 line 1
    // as well; naming S9, of another product; naming nothing.
    const CostFrom invoiceAndChallan { .source = QStringLiteral("SB"),
                                       .numbers = { QStringLiteral("S1") },
                                       .alsoLines = { { QStringLiteral("SC"), QStringLiteral("C1"), 1 } },
                                       .atHeldRate = true };
    // No case has a row for S9, so the lookup finds nothing and atHeldRate decides: the goods come
    // back at what a unit in stock is worth at that moment. The return naming issue M9 lacks the
    // flag and so keeps its own 8.
    const CostFrom otherInvoice { .source = QStringLiteral("SB"), .numbers = { QStringLiteral("S9") }, .atHeldRate = true };
    // Like a return naming an unknown invoice, but with no number to look up at all; it is never
    // matched to the latest sale, as a material return would be to the latest issue.
    const CostFrom noInvoice { .source = QStringLiteral("SB"), .atHeldRate = true };
    // The carried cost also becomes the cost of the stock that came back, which later sales show.
    // In the first case 100 leave at 3.5 and return behind the 100 bought at 4, so a sale of 150
    // takes 400 + 175 = 575. With the challan, 6 go at 5 (30) and 6 more take 4 at 5 and 2 at 7
    // (34); a return of 4 is worth 64 / 12 x 4 = 21.33, and the last sale of 9 takes 8 at 7 and 1
    // at 5.33, or 61.33.
    const struct
    {
        const char *name;
        ValuationMethod method;
        std::vector<StockRow> rows;
        std::vector<const char *> expected;
    } cases[] = {
        { "first in, first out: the transfer takes 350, its in row is worth 350, not the 400 typed",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "100", "350", 1), moved("PB", "P2", 'I', "100", "400", 2),
            moved("GT", "G1", 'O', "100", "0", 3), moved("GT", "G1", 'I', "100", "400", 3, transfer),
            moved("SB", "S1", 'O', "150", "0", 4) },
          { nullptr, nullptr, "350", "350", "575" } },
        { "first in, first out: returned material comes back at what its issue took",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("PB", "P2", 'I', "10", "70", 2),
            moved("MI", "M1", 'O', "12", "0", 3), moved("MR", "R1", 'I', "2", "0", 4, issue),
            moved("SB", "S1", 'O', "10", "0", 5) },
          { nullptr, nullptr, "64", "10.67", "66.67" } },
        { "a return naming no issue takes the latest issue before it",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("MI", "M1", 'O', "4", "0", 2),
            moved("MR", "R1", 'I', "4", "0", 3, lastIssue), moved("SB", "S1", 'O', "10", "0", 4) },
          { nullptr, "20", "20", "50" } },
        { "a return naming an issue of another product keeps its own value",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "10", "50", 1),
            moved("MR", "R1", 'I', "4", "8", 3,
                  CostFrom { .source = QStringLiteral("MI"), .numbers = { QStringLiteral("M9") } }),
            moved("SB", "S1", 'O', "12", "0", 4) },
          { nullptr, nullptr, "54" } },
        { "first in, first out: a sales return comes back at what its invoice took, on its own rows and the "
          "challan's, not at the 999 it was sold at",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("PB", "P2", 'I', "10", "70", 2),
            moved("SC", "C1", 'O', "6", "0", 3), moved("SB", "S1", 'O', "6", "0", 3),
            moved("SR", "R1", 'I', "4", "999", 4, invoiceAndChallan), moved("SB", "S2", 'O', "9", "0", 5) },
          { nullptr, nullptr, "30", "34", "21.33", "61.33" } },
        { "first in, first out: a sales return naming no invoice of the product comes back at what a unit held "
          "then is worth",
          ValuationMethod::Fifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("PB", "P2", 'I', "10", "70", 2),
            moved("SB", "S1", 'O', "12", "0", 3), moved("SR", "R1", 'I', "2", "999", 4, otherInvoice),
            moved("SB", "S2", 'O', "10", "0", 5) },
          { nullptr, nullptr, "64", "14", "70" } },
        { "first in, first out: goods returned before any stock was held come back at the first rate after",
          ValuationMethod::Fifo,
          { moved("SE", "R1", 'I', "2", "999", 1, noInvoice), moved("PB", "P1", 'I', "10", "50", 2),
            moved("SB", "S1", 'O', "4", "0", 3) },
          { "10", nullptr, "20" } },
        { "last in, first out: a sales return naming no invoice at the worth of the pile then held",
          ValuationMethod::Lifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("PB", "P2", 'I', "10", "70", 2),
            moved("SB", "S1", 'O', "12", "0", 3), moved("SR", "R1", 'I', "2", "999", 4, noInvoice) },
          { nullptr, nullptr, "80", "10" } },
        { "weighted average: a sales return naming no invoice at the rate on its own date, no part of the rate",
          ValuationMethod::WeightedAverage,
          { moved("PB", "P1", 'I', "10", "100", 1), moved("SB", "S1", 'O', "5", "0", 2),
            moved("SR", "R1", 'I', "2", "999", 3, noInvoice), moved("PB", "P2", 'I', "10", "200", 4),
            moved("SB", "S2", 'O', "5", "0", 5) },
          { nullptr, "75", "20", nullptr, "75" } },
        { "weighted average: a transfer inside the godown keeps the rate at 7.5, not 70",
          ValuationMethod::WeightedAverage,
          { moved("PB", "P1", 'I', "10", "100", 1), moved("PB", "P2", 'I', "30", "200", 2),
            moved("GT", "G1", 'O', "10", "0", 3), moved("GT", "G1", 'I', "10", "700", 3, transfer),
            moved("SB", "S1", 'O', "4", "0", 4) },
          { nullptr, nullptr, "75", "75", "30" } },
        { "weighted average: a return at the rate its issue went out at",
          ValuationMethod::WeightedAverage,
          { moved("PB", "P1", 'I', "10", "100", 1), moved("PB", "P2", 'I', "30", "200", 2),
            moved("MI", "M1", 'O', "8", "0", 3), moved("MR", "R1", 'I', "2", "0", 4, issue),
            moved("SB", "S1", 'O', "4", "0", 5) },
          { nullptr, nullptr, "60", "15", "30" } },
        { "rated: a transfer moves stock at the rate on both sides, whatever was typed; the purchase keeps "
          "its cost",
          ValuationMethod::Rated,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("GT", "G1", 'O', "4", "0", 3),
            moved("GT", "G1", 'I', "4", "999", 3, transfer), moved("SB", "S1", 'O', "5", "0", 4) },
          { nullptr, "24", "24", "30" } },
        { "rated: goods returned naming no invoice come back at the rate",
          ValuationMethod::Rated,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("SB", "S1", 'O', "4", "0", 2),
            moved("SR", "R1", 'I', "1", "999", 3, noInvoice) },
          { nullptr, "24", "6" } },
        { "last in, first out: the transfer takes the latest 80 and comes back on top at that rate",
          ValuationMethod::Lifo,
          { moved("PB", "P1", 'I', "10", "50", 1), moved("PB", "P2", 'I', "10", "70", 2),
            moved("GT", "G1", 'O', "12", "0", 3), moved("GT", "G1", 'I', "12", "999", 3, transfer),
            moved("SB", "S1", 'O', "5", "0", 4) },
          { nullptr, nullptr, "80", "80", "33.33" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One set of arguments serves the whole table: two decimals, a rate of 6 for the rated
        // cases and 10 August for the average. No row is dated after 5 August, so the average
        // leaves none out.
        const StockValues values = c.method == ValuationMethod::Fifo ? RecalcFifoStockValue(c.rows, 2)
            : c.method == ValuationMethod::Lifo                       ? RecalcLifoStockValue(c.rows, 2)
            : c.method == ValuationMethod::Rated                      ? RecalcRatedStockValue(c.rows, amount("6"), 2)
                                                                      : RecalcAverageStockValue(c.rows, august(10));
        ASSERT_EQ(values.size(), c.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1);
            if (c.expected[i])
                EXPECT_EQ(values[i], std::optional(amount(c.expected[i])));
            else
                EXPECT_EQ(values[i], std::nullopt);
        }
    }
}

// A lower-case letter is accepted, as "r" shows, and an unknown code gives an empty optional, so
// the caller has to choose what to do instead of silently getting some method.
TEST(StockValuation, MethodsByProductCode)
{
    EXPECT_EQ(valuationMethod(QStringLiteral("F")), ValuationMethod::Fifo);
    EXPECT_EQ(valuationMethod(QStringLiteral("W")), ValuationMethod::WeightedAverage);
    EXPECT_EQ(valuationMethod(QStringLiteral("L")), ValuationMethod::Lifo);
    EXPECT_EQ(valuationMethod(QStringLiteral("r")), ValuationMethod::Rated);
    EXPECT_EQ(valuationMethod(QStringLiteral("X")), std::nullopt);
}

// Runs the revaluation against a company database, once per engine. Tests put rows in with post,
// run fifo or average for one product, and read results with stored; going around the normal
// posting of documents lets them plant wrong values that the revaluation has to replace or leave.
class ValuationWriterTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, not from this one.
        // Without the check, products would be added to a company that may not have been set up.
        if (HasFatalFailure())
            return;
        // The code doubles as the name. Several products are needed so that a test can revalue one
        // and show that the rows of another stay as they were.
        for (const char *code : { "SOAP", "OIL", "SALT" })
            addProduct(QString::fromLatin1(code), QString::fromLatin1(code));
    }

    // Brace-initialised by position in the calls below: source, number, product, in, out, value,
    // date. Swapping two of the doubles would compile and change the meaning of the test.
    struct Posted
    {
        const char *source;
        const char *vno;
        const char *product;
        double in;
        double out;
        double value;
        // A QVariant and not a QDate, so that an empty one can be bound as NULL for a row without
        // a date.
        QVariant date;
        int sno = 1;
    };
    // Inserts the row as given, with the date used for both VDate and VTime and no batch. The
    // number is read as UTF-8, unlike source and product, because some tests use letters outside
    // ASCII.
    void post(const Posted &p)
    {
        company->execute(
            QStringLiteral("INSERT INTO StockTransaction (Source, VNo, Sno, VDate, VTime, PCode, InQty, "
                           "OutQty, StockValue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { QString::fromLatin1(p.source), QString::fromUtf8(p.vno), p.sno, p.date, p.date,
              QString::fromLatin1(p.product), p.in, p.out, p.value });
    }

    // The stored value of a document's in or out row.
    Amount stored(const char *source, const char *vno, bool outRow = true)
    {
        // The query does not name the product, so it suits documents with a single row in the
        // asked direction. Where two products share a document, the test selects the rows itself.
        return Amount::fromVariant(company->scalar(
            outRow ? QStringLiteral("SELECT StockValue FROM StockTransaction WHERE Source = ? AND VNo = ? "
                                    "AND OutQty <> 0")
                   : QStringLiteral("SELECT StockValue FROM StockTransaction WHERE Source = ? AND VNo = ? "
                                    "AND InQty <> 0"),
            { QString::fromLatin1(source), QString::fromUtf8(vno) }));
    }

    // Returns the number of rows written, not the number valued. First in, first out has no
    // valuation date, hence the empty one; the format "0.00" sets the two decimals that values are
    // rounded to.
    int fifo(const char *product)
    {
        return RevalueProductStock(*company, QString::fromLatin1(product), ValuationMethod::Fifo, {},
                                   QStringLiteral("0.00"));
    }
    // Same as fifo with the weighted average; date is the last day whose rows are counted and
    // valued.
    int average(const char *product, const QDate &date)
    {
        return RevalueProductStock(*company, QString::fromLatin1(product), ValuationMethod::WeightedAverage,
                                   date, QStringLiteral("0.00"));
    }
};

TEST_P(ValuationWriterTest, FifoWritesTheProductsOutRowsAndTheRowsCarryingTheirCost)
{
    post({ "PB", "P-1", "SOAP", 10, 0, 50, august(1) });
    post({ "PB", "P-2", "SOAP", 10, 0, 60, august(2) });
    post({ "SB", "S-1", "SOAP", 0, 4, 999, august(3) });
    // A godown transfer line: an out row and an in row of one document line.
    post({ "GT", "G-1", "SOAP", 0, 6, 0, august(4) });
    // The 66 is what was typed on the transfer; the out row takes 6 at 5, so this row has to
    // become 30.
    post({ "GT", "G-1", "SOAP", 6, 0, 66, august(4) });
    post({ "SB", "S-2", "SOAP", 0, 5, 0, august(5) });
    post({ "SB", "S-3", "OIL", 0, 5, 7, august(5) });
    // Rows without a date are the oldest, on both engines.
    post({ "PB", "P-3", "SALT", 5, 0, 50, august(1) });
    // Inserted after P-3 and without a date, yet it has to be used up first: the sale of 5 then
    // costs 20 and not 50.
    post({ "OB", "O-1", "SALT", 5, 0, 20, QVariant() });
    post({ "SB", "S-4", "SALT", 0, 5, 0, august(2) });

    // Four rows change: S-1, both rows of G-1 and S-2. S-1 takes 4 at 5 and the transfer the other
    // 6 at 5; the goods come back behind the 10 bought at 6, so S-2 takes 5 at 6.
    EXPECT_EQ(fifo("SOAP"), 4);
    EXPECT_EQ(stored("SB", "S-1"), amount("20"));
    EXPECT_EQ(stored("GT", "G-1"), amount("30"));
    // The transfer's in row is worth what its out row took, not the 66 posted.
    EXPECT_EQ(stored("GT", "G-1", false), amount("30"));
    EXPECT_EQ(stored("SB", "S-2"), amount("30"));
    EXPECT_EQ(stored("PB", "P-1", false), amount("50"));
    // OIL was not asked for, so its sale keeps the posted 7 although no purchase stands behind it.
    EXPECT_EQ(stored("SB", "S-3"), amount("7"));
    // Once more on unchanged rows: nothing to write.
    EXPECT_EQ(fifo("SOAP"), 0);
    EXPECT_EQ(stored("SB", "S-2"), amount("30"));

    // Just the sale changes here; the two receipts keep their values and do not count as written.
    EXPECT_EQ(fifo("SALT"), 1);
    EXPECT_EQ(stored("SB", "S-4"), amount("20"));
}

// A material return names the issues it returns in its header; it comes back at what they
// took, by either method, and is written with them.
TEST_P(ValuationWriterTest, AMaterialReturnComesBackAtWhatItsIssuesTook)
{
    post({ "PB", "P-1", "SOAP", 10, 0, 50, august(1) });
    post({ "PB", "P-2", "SOAP", 10, 0, 70, august(2) });
    post({ "MI", "M-1", "SOAP", 0, 12, 0, august(3) });
    // RefInvNo holds several issue numbers separated by commas. M-0 has no stock row, which must
    // not keep M-1 from being found.
    company->execute(QStringLiteral("INSERT INTO MaterialIssueReturnMaster (VNo, VDate, VTime, RefInvNo) "
                                    "VALUES ('R-1', ?, ?, 'M-0,M-1')"),
                     { august(4), august(4) });
    post({ "MR", "R-1", "SOAP", 2, 0, 0, august(4) });

    // The issue and the return are both written. The issue takes 10 at 5 and 2 at 7, which is 64,
    // and 2 of those 12 come back at 64 / 12 x 2 = 10.67.
    EXPECT_EQ(fifo("SOAP"), 2);
    EXPECT_EQ(stored("MI", "M-1"), amount("64"));
    EXPECT_EQ(stored("MR", "R-1", false), amount("10.67"));
    // (50 + 70) / 20 = 6 a unit, out and back.
    EXPECT_EQ(average("SOAP", august(10)), 2);
    // The average replaces what the first run stored: 12 x 6 going out and 2 x 6 coming back. The
    // return has no share in forming the rate.
    EXPECT_EQ(stored("MI", "M-1"), amount("72"));
    EXPECT_EQ(stored("MR", "R-1", false), amount("12"));
}

TEST_P(ValuationWriterTest, TheWeightedAverageValuesUpToTheDateItIsGiven)
{
    post({ "PB", "P-1", "SOAP", 10, 0, 100, august(1) });
    post({ "PB", "P-2", "SOAP", 30, 0, 200, august(2) });
    post({ "SB", "S-1", "SOAP", 0, 4, 1, august(3) });
    post({ "PB", "P-3", "SOAP", 60, 0, 900, august(15) });
    post({ "SB", "S-2", "SOAP", 0, 4, 5, august(20) });

    // Up to 10 August the rate is 300 / 40 = 7.5, so S-1 becomes 30. S-2, dated the 20th, keeps
    // its 5 and is not counted.
    EXPECT_EQ(average("SOAP", august(10)), 1);
    EXPECT_EQ(stored("SB", "S-1"), amount("30"));
    EXPECT_EQ(stored("SB", "S-2"), amount("5"));
    // A later report's date takes in the later rows: (100 + 200 + 900) / 100.
    EXPECT_EQ(average("SOAP", august(31)), 2);
    // The rate is now 12, and it is applied to the earlier sale as well: one rate holds for the
    // whole period, not one per sale.
    EXPECT_EQ(stored("SB", "S-1"), amount("48"));
    EXPECT_EQ(stored("SB", "S-2"), amount("48"));
    // An earlier date again leaves the later row as the last run wrote it.
    EXPECT_EQ(average("SOAP", august(10)), 1);
    EXPECT_EQ(stored("SB", "S-1"), amount("30"));
    EXPECT_EQ(stored("SB", "S-2"), amount("48"));
    // Purchases form the rate but are not rewritten by any of the three runs.
    EXPECT_EQ(stored("PB", "P-3", false), amount("900"));
}

// A product of many out rows is written in several statements; each row gets its own
// value, and another product's rows on the same document lines keep theirs.
// Each method values the sale of 5 out of 10 bought at 100 and 10 at 120, and a product
// whose method is changed is valued by its new method at the next valuation.
TEST_P(ValuationWriterTest, EveryMethodCostsTheSaleAndAChangedMethodRevaluesIt)
{
    post({ "PB", "P-1", "SOAP", 10, 0, 1000, august(1) });
    post({ "PB", "P-2", "SOAP", 10, 0, 1200, august(2) });
    post({ "SB", "S-1", "SOAP", 0, 5, 0, august(3) });
    // The cases run one after another on the same rows, and no two neighbours expect the same
    // cost, so a value left over from the previous method would fail. The 550 is 5 at the average
    // of 2,200 / 20 = 110; with no rate of its own, the rated product falls back to that figure.
    const struct
    {
        const char *method;
        double buyRate;
        const char *cost;
    } cases[] = {
        { "W", 0, "550" },
        { "L", 0, "600" },
        { "F", 0, "500" },
        // A rated product without a rate is never costed at nothing.
        { "R", 0, "550" },
        { "R", 130, "650" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " at " << c.buyRate);
        // Changes nothing but the product's own settings. The stock rows keep the last method's
        // values until the revaluation below.
        company->execute(QStringLiteral("UPDATE Product SET ValuationMethod = ?, BuyRate = ? WHERE PCode = 'SOAP'"),
                         { QString::fromLatin1(c.method), c.buyRate });
        // The caller opens and commits the transaction around RevalueStockAsOn, whereas the
        // fixture's fifo and average are mostly called with none open.
        db::Transaction valuing(*company);
        // Gets neither a product nor a method, so it has to read the method and the rate from
        // Product. That is what makes the UPDATE above take effect.
        RevalueStockAsOn(*company, august(31), QStringLiteral("0.00"));
        valuing.commit();
        EXPECT_EQ(stored("SB", "S-1"), amount(c.cost));
    }
    // A rated product's purchases keep what they cost: its stock counts at the rate in
    // the figures the reports read, not in the receipts.
    EXPECT_EQ(stored("PB", "P-1", false), amount("1000"));
    EXPECT_EQ(stored("PB", "P-2", false), amount("1200"));
}

// Sells 250 times from one purchase at 2 a unit, with an OIL row beside each sale. The quantities
// add up to 500 of the 1,000 bought, so no sale runs short and each expected value is simply twice
// its quantity.
TEST_P(ValuationWriterTest, ManyOutRowsAreAllWrittenAndNoOtherProductsRows)
{
    constexpr int kSales = 250;
    // Puts the 501 inserts into one transaction, which is committed before the revaluation starts.
    db::Transaction filling(*company);
    post({ "PB", "P-1", "SOAP", 1000, 0, 2000, august(1) });
    for (int i = 1; i <= kSales; ++i) {
        // Kept in a named variable because Posted holds a bare pointer; the text must live until
        // both posts are done.
        const QByteArray vno = "S-" + QByteArray::number(i);
        // Quantities run 2, 3, 1 and so on, so neighbouring sales have different values, and one
        // written to the next row would show up.
        post({ "SB", vno.constData(), "SOAP", 0, double(i % 3 + 1), 0, august(2) });
        // Another product on the same document line.
        post({ "SB", vno.constData(), "OIL", 0, 1, 7, august(2) });
    }
    filling.commit();

    // Exactly the SOAP sales: a higher count would mean that the purchase or OIL rows were
    // touched.
    EXPECT_EQ(fifo("SOAP"), kSales);
    const db::Rows rows = company->select(QStringLiteral(
        "SELECT PCode, OutQty, StockValue FROM StockTransaction WHERE Source = 'SB' ORDER BY VNo, Sno"));
    // Also guards the loop below, which would pass without checking anything if the query returned
    // no rows.
    ASSERT_EQ(rows.size(), 2 * kSales);
    for (const auto &row : rows) {
        // The numbers are column positions in the SELECT above: 0 is the product, 1 the quantity,
        // 2 the value.
        const Amount expected = row.text(0) == QLatin1String("OIL") ? amount("7") : amount("2") * row.quantity(1);
        EXPECT_EQ(row.amount(2), expected) << row.text(0).toStdString();
    }
    EXPECT_EQ(fifo("SOAP"), 0);
}

// The correct values would be 20 and 25. The first sale could be written and the second cannot, so
// finding 999 still there proves that the write is undone as a whole.
TEST_P(ValuationWriterTest, AFailedWriteLeavesEveryOldValue)
{
    post({ "PB", "P-1", "SOAP", 10, 0, 50, august(1) });
    post({ "SB", "S-1", "SOAP", 0, 4, 999, august(2) });
    post({ "SB", "S-2", "SOAP", 0, 5, 888, august(3) });
    // The database refuses to change the second out row.
    if (engine() == db::Engine::SQLite) {
        // RAISE(ABORT) in SQLite undoes the failing statement but leaves an open transaction open,
        // so undoing earlier writes is up to the code under test.
        company->executeDdl(QStringLiteral(
            "CREATE TRIGGER RefuseS2 BEFORE UPDATE OF StockValue ON StockTransaction "
            "WHEN NEW.VNo = 'S-2' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        // PostgreSQL needs the trigger's function to exist first. It returns nothing because it
        // always raises.
        company->executeDdl(QStringLiteral(
            "CREATE FUNCTION RefuseS2() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        company->executeDdl(QStringLiteral(
            "CREATE TRIGGER RefuseS2 BEFORE UPDATE ON StockTransaction FOR EACH ROW "
            "WHEN (NEW.VNo = 'S-2') EXECUTE FUNCTION RefuseS2()"));
    }

    EXPECT_THROW(fifo("SOAP"), db::Error);
    EXPECT_EQ(stored("SB", "S-1"), amount("999"));
    EXPECT_EQ(stored("SB", "S-2"), amount("888"));
    // No transaction was open when fifo was called, so the one it used must be ended on failure as
    // well; a leftover one would draw the caller's next statements into it.
    EXPECT_FALSE(company->inTransaction());
}

// Sales whose numbers the books keep apart are costed and written each on its own, and a
// return comes back at what the invoice it names took, on its own rows and on the challans
// its lines went out on: numbers are one exactly when the engine compares them as one. It
// refuses "AB1" beside "ab1", so those are one invoice however a reference spells it; it
// keeps the micro sign and the Greek mu apart on either engine, "É1" and "é1" on SQLite.
TEST_P(ValuationWriterTest, DocumentNumbersAreOneExactlyWhenTheBooksCompareThemAsOne)
{
    // The invoices and the sales return below are entered on this ledger account.
    addLedger({ QStringLiteral("CASH"), QStringLiteral("Cash") });
    // Writes just the invoice header. It throws when the engine already holds the number, which
    // the first loop depends on.
    const auto invoice = [this](const QString &number) {
        company->execute(QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) "
                                        "VALUES (?, ?, ?, 'CASH')"),
                         { number, august(3), august(3) });
    };
    // The micro sign U+00B5 and the Greek mu U+03BC look alike in most fonts, so both are written
    // as escapes to keep them apart in the source.
    const QString micro = QStringLiteral("\u00B51");
    const QString mu = QStringLiteral("\u03BC1");
    const QString capital = QStringLiteral("\u00C91");
    const QString small = QStringLiteral("\u00E91");
    const bool sqlite = engine() == db::Engine::SQLite;

    // What the engine takes for one document number.
    const struct
    {
        QString first;
        QString second;
        bool one;
        // Set where the expected answer holds for SQLite, which folds the case of ASCII letters
        // alone; the pair is skipped on the other engine.
        bool sqliteOnly = false;
    } numbers[] = {
        { QStringLiteral("ab1"), QStringLiteral("AB1"), true },
        { micro, mu, false },
        { capital, small, false, true },
    };
    for (const auto &n : numbers) {
        if (n.sqliteOnly && !sqlite)
            continue;
        SCOPED_TRACE(QString(n.first + u'/' + n.second).toStdString());
        invoice(n.first);
        // First settles what the engine itself takes for one number, so that the costing cases
        // below rest on observed behaviour and not on an assumption.
        if (n.one)
            EXPECT_THROW(invoice(n.second), db::Error);
        else
            EXPECT_NO_THROW(invoice(n.second));
        // Empties the table so that the next pair is compared with nothing but itself.
        company->execute(QStringLiteral("DELETE FROM SalesInvoiceMaster"));
    }

    // 10 bought at 5 and 10 at 10: the first sale takes 4 at 5, the second 6 at 5 and 2 at 10;
    // the return of 2 comes back at the rate of the sale it names.
    const struct
    {
        const char *name;
        QString first;
        QString second;
        QString reference;
        // When set, the second sale's stock row is posted on challan C-1 and not on the invoice;
        // the invoice line then points to it.
        bool secondOnChallan;
        QStringList expected; // the first sale, the second, the return
        bool sqliteOnly = false;
    } cases[] = {
        { "the micro sign's sale and the mu's are written each with its own cost",
          micro,
          mu,
          mu,
          false,
          { QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("12.5") } },
        { "the capital's sale and the small letter's are two where the engine folds ASCII alone",
          capital,
          small,
          capital,
          false,
          { QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("10") },
          true },
        { "a reference in other letters' case names the invoice the engine takes it for",
          QStringLiteral("S-1"),
          QStringLiteral("AB1"),
          QStringLiteral("ab1"),
          false,
          { QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("12.5") } },
        { "the challan of the mu's invoice is no part of the micro sign's",
          micro,
          mu,
          micro,
          true,
          { QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("10") } },
    };
    for (const auto &c : cases) {
        if (c.sqliteOnly && !sqlite)
            continue;
        SCOPED_TRACE(c.name);
        // The cases reuse the same document numbers, so the rows of the last one have to go first.
        // Invoice details are deleted before the invoices they belong to.
        for (const char *table :
             { "StockTransaction", "SalesReturnMaster", "SalesInvoiceDetails", "SalesInvoiceMaster" })
            company->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        post({ "PB", "P-1", "SOAP", 10, 0, 50, august(1) });
        post({ "PB", "P-2", "SOAP", 10, 0, 100, august(2) });
        invoice(c.first);
        invoice(c.second);
        // Both byte arrays must outlive the calls to post and stored, which take bare pointers
        // into them.
        const QByteArray first = c.first.toUtf8();
        const QByteArray second = c.second.toUtf8();
        post({ "SB", first.constData(), "SOAP", 0, 4, 0, august(3) });
        if (c.secondOnChallan) {
            post({ "SC", "C-1", "SOAP", 0, 8, 0, august(4) });
            company->execute(
                QStringLiteral(
                    "INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, "
                    "CurrAmt, LocalAmt, ChallanNo, ChallanSNo) "
                    "VALUES (?, 1, 'SOAP', 0, 8, 1, 1, 8, 8, 'C-1', 1)"),
                { c.second });
        } else {
            post({ "SB", second.constData(), "SOAP", 0, 8, 0, august(4) });
        }
        company->execute(QStringLiteral("INSERT INTO SalesReturnMaster (VNo, VDate, VTime, GLCode, RefInvNo) "
                                        "VALUES ('R-1', ?, ?, 'CASH', ?)"),
                         { august(5), august(5), c.reference });
        // The 999 stands for the selling price and has to be replaced by the cost.
        post({ "SR", "R-1", "SOAP", 2, 0, 999, august(5) });

        // The sales cost 20 for 4 and 50 for 8, so 2 returned are worth 10 or 12.5 depending on
        // the invoice named. Were the two numbers taken for one, the return would come to 70 / 12
        // x 2 = 11.67, which matches neither.
        fifo("SOAP");
        // Compared as plain text, where 12.5 carries no trailing zero, so that a failure shows the
        // three values side by side.
        const QStringList values {
            stored("SB", first.constData()).toPlainString(),
            c.secondOnChallan ? stored("SC", "C-1").toPlainString()
                              : stored("SB", second.constData()).toPlainString(),
            stored("SR", "R-1", false).toPlainString(),
        };
        EXPECT_EQ(values, c.expected);
    }
}

// Tests written with TEST_P run only once they are instantiated; this does so for both engines,
// and a fixture without it would have its tests left out.
VANTREL_ON_BOTH_ENGINES(ValuationWriterTest);

} // namespace
