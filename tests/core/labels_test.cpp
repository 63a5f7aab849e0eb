/*
 * Checks the functions that turn a ledger's balance or a product's stock into a line of text, and
 * the conversion of an alternate quantity into the main unit. The fixture fills a company with
 * ledgers, postings, products and stock movements, and the tests read them through those functions
 * together with the session's flags and formats. These are taken from the session at each call, so
 * a test that changes the session does it after its default cases. Unknown names and a database
 * without the tables must give an empty text or a zero quantity, not an exception.
 */
#include "core/entry/checks.h"
#include "core/entry/labels.h"
#include "tests/core/companytest.h"

using namespace vantrel;

namespace {

class LabelsTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function; without this check the
        // lines below would go on with a company that may not be there.
        if (HasFatalFailure())
            return;
        // Two of the balances lie 0.004 to either side of zero, to test the side shown for a
        // balance that rounds to 0.00. A negative dr marks a ledger that gets no postings.
        const struct
        {
            const char *code;
            const char *desc;
            double dr, cr;
        } ledgers[] = {
            { "CR", "Credit Side", 1000, 1500 },
            { "EVEN", "Even Side", 700, 700 },
            { "NEARLY", "Nearly Even", 700, 700.004 },
            { "NEARDR", "Nearly Even Dr", 700.004, 700 },
            { "DR", "Debit Side", 1234.565, 0 },
            { "NEW", "New Ledger", -1, -1 },
        };
        for (const auto &l : ledgers) {
            const QString code = QString::fromLatin1(l.code);
            addLedger({ code, QString::fromLatin1(l.desc) });
            if (l.dr >= 0) {
                // Debit and credit go in as two postings under different numbers, so the label has
                // to sum them: CR gives 1000 - 1500 = -500, shown as 500.00 Cr.
                post(QStringLiteral("JV"), QStringLiteral("1"), code, l.dr, 0);
                post(QStringLiteral("JV"), QStringLiteral("2"), code, 0, l.cr);
            }
        }
        // Its relation line reads 1 Box = 12 Pcs.
        addProduct(QStringLiteral("SOAP"), QStringLiteral("Lux Soap"), 1, 12);
        // The 0 leaves this product without a usable relation between its units, the case in which
        // ToAltQuantity gives zero.
        addProduct(QStringLiteral("OIL"), QStringLiteral("Mustard Oil"), 5, 0);
        // The two movements give the stock expected below: 10 - 2.5 = 7.5 in one unit and 120 - 30
        // = 90 in the other. Only the second carries B1, so the stock has to be summed across that
        // value.
        move(QStringLiteral("PB"), QStringLiteral("P-1"), QStringLiteral("SOAP"), 10, 0, {}, 120, 0);
        move(QStringLiteral("SB"), QStringLiteral("S-1"), QStringLiteral("SOAP"), 0, 2.5,
             QStringLiteral("B1"), 0, 30);
        setSettings(QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("NPR"));
    }
};

TEST_P(LabelsTest, LedgerBalanceWithItsSide)
{
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        { QStringLiteral("Credit Side"), QStringLiteral("Bal Amt : 500.00 Cr") },
        // A posted ledger whose balance shows as zero is on the credit side; only a ledger
        // without postings shows no side.
        { QStringLiteral("Even Side"), QStringLiteral("Bal Amt : 0.00 Cr") },
        { QStringLiteral("Nearly Even"), QStringLiteral("Bal Amt : 0.00 Cr") },
        { QStringLiteral("Nearly Even Dr"), QStringLiteral("Bal Amt : 0.00 Cr") },
        { QStringLiteral("Debit Side"), QStringLiteral("Bal Amt : 1234.57 Dr") },
        { QStringLiteral("New Ledger"), QStringLiteral("Bal Amt : 0.00") },
        { QStringLiteral("Nobody"), QString() },
        { QString(), QString() },
    };
    // A half is rounded away from zero, so 1234.565 shows as 1234.57. A name that is not found
    // gives an empty text, unlike a ledger without postings, which still shows 0.00.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ShowLedgerBalanceShort(*company, c.name, shownNames(session()), figureFormats(session())), c.expected);
    }
    // With this flag a ledger is looked up by its code and no longer by its description, so CR is
    // found and Credit Side is not. The format 0 drops the decimals.
    session().LedgerStName = true;
    session().AmountFormat = QStringLiteral("0");
    EXPECT_EQ(ShowLedgerBalanceShort(*company, QStringLiteral("CR"), shownNames(session()), figureFormats(session())), QStringLiteral("Bal Amt : 500 Cr"));
    EXPECT_EQ(ShowLedgerBalanceShort(*company, QStringLiteral("Credit Side"), shownNames(session()), figureFormats(session())), QString());
}

// A year of a large company's postings: a balance beyond what one figure holds is shown
// exactly, and the checks that weigh it compare it exactly.
TEST_P(LabelsTest, ABalanceBeyondOneFigureIsExact)
{
    addLedger({ QStringLiteral("BIG"), QStringLiteral("Big Sales"), QStringLiteral("Cash Book") });
    // Twenty debits of 9999999999.99 make 199999999999.80, and the credit of 0.01 after the loop
    // brings this to 199999999999.79. A sum that lost its last digits to rounding would miss that
    // final step.
    for (int i = 0; i < 20; ++i)
        post(QStringLiteral("JV"), QString::number(100 + i), QStringLiteral("BIG"), 9999999999.99, 0);
    post(QStringLiteral("JV"), QStringLiteral("200"), QStringLiteral("BIG"), 0, 0.01);
    EXPECT_EQ(ShowLedgerBalanceShort(*company, QStringLiteral("Big Sales"), shownNames(session()), figureFormats(session())),
              QStringLiteral("Bal Amt : 199999999999.79 Dr"));
    session().NegativeCashBalance = 2;
    // The amount of 5 is far below the debit balance, so the check must let the entry go on.
    EXPECT_EQ(CheckCashBalance(*company, QStringLiteral("Big Sales"), Amount::fromInt(5), session().NegativeCashBalance, session().LedgerStName).action,
              CheckAnswer::Action::GoOn);
}

TEST_P(LabelsTest, LedgerInfoWithTheOtherNameAndCurrency)
{
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("Credit Side"), false, shownNames(session()), figureFormats(session())),
              QStringLiteral("Balance Amount : NPR 500.00 Cr"));
    // The third argument asks for the ledger's other name in front: its code while ledgers go by
    // description, its description once LedgerStName makes them go by code.
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("Credit Side"), true, shownNames(session()), figureFormats(session())),
              QStringLiteral("Short Name : CR   Balance Amount : NPR 500.00 Cr"));
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("Even Side"), false, shownNames(session()), figureFormats(session())),
              QStringLiteral("Balance Amount : NPR 0.00 Cr"));
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("New Ledger"), false, shownNames(session()), figureFormats(session())),
              QStringLiteral("Balance Amount : NPR 0.00"));
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("Nobody"), true, shownNames(session()), figureFormats(session())), QString());
    session().LedgerStName = true;
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("DR"), true, shownNames(session()), figureFormats(session())),
              QStringLiteral("Description : Debit Side   Balance Amount : NPR 1234.57 Dr"));
    // Without a settings row there is no currency code.
    company->execute(QStringLiteral("DELETE FROM SystemControl"));
    // The space after the missing currency code stays, hence two spaces before 0.00. The ledger is
    // given by its code because LedgerStName is still set.
    EXPECT_EQ(ShowLedgerInfo(*company, QStringLiteral("NEW"), false, shownNames(session()), figureFormats(session())),
              QStringLiteral("Balance Amount :  0.00"));
}

TEST_P(LabelsTest, ProductStockInBothUnits)
{
    EXPECT_EQ(ShowProductStockInfo(*company, QStringLiteral("Lux Soap"), shownNames(session()), figureFormats(session())),
              QStringLiteral("Short Name : SOAP   Alt Stock Qty : 90.000   Stock Qty : 7.500"));
    EXPECT_EQ(ShowProductStockInfo(*company, QStringLiteral("Mustard Oil"), shownNames(session()), figureFormats(session())),
              QStringLiteral("Short Name : OIL   Alt Stock Qty : 0.000   Stock Qty : 0.000"));
    EXPECT_EQ(ShowProductStockInfo(*company, QStringLiteral("Nothing"), shownNames(session()), figureFormats(session())), QString());
    // The flag turns the names round for products: SOAP is now what the caller passes and the
    // description is what the text shows. The quantity format applies to both units.
    session().ProductStName = true;
    session().QuantityFormat = QStringLiteral("0.0");
    EXPECT_EQ(ShowProductStockInfo(*company, QStringLiteral("SOAP"), shownNames(session()), figureFormats(session())),
              QStringLiteral("Description : Lux Soap   Alt Stock Qty : 90.0   Stock Qty : 7.5"));
}

// The conversion agrees with the product's relation line: 1 Box = 12 Pcs makes 2 Box 24 Pcs.
TEST_P(LabelsTest, AlternateQuantityInTheMainUnit)
{
    // The quantity is multiplied by the relation, fractions included: 2 x 12 = 24 and 2.5 x 12 =
    // 30. A product without a relation and an unknown product both give zero, so a caller can't
    // tell them apart by the result.
    EXPECT_EQ(ToAltQuantity(*company, QStringLiteral("Lux Soap"), Quantity::fromInt(2), shownNames(session())), Quantity::fromInt(24));
    EXPECT_EQ(ToAltQuantity(*company, QStringLiteral("Lux Soap"), Quantity::fromDouble(2.5), shownNames(session())), Quantity::fromInt(30));
    EXPECT_TRUE(ToAltQuantity(*company, QStringLiteral("Mustard Oil"), Quantity::fromDouble(2.5), shownNames(session())).isZero());
    EXPECT_TRUE(ToAltQuantity(*company, QStringLiteral("Nothing"), Quantity::fromDouble(2.5), shownNames(session())).isZero());
    session().ProductStName = true;
    EXPECT_EQ(ToAltQuantity(*company, QStringLiteral("SOAP"), Quantity::fromInt(1), shownNames(session())), Quantity::fromInt(12));
}

TEST_P(LabelsTest, ADatabaseFailureLeavesTheLabelEmpty)
{
    // No tables are created in this database, so the lookups behind the labels fail. The functions
    // keep that error to themselves and answer with an empty text or zero.
    db::Connection &empty = database(QStringLiteral("EMPTY"));
    EXPECT_EQ(ShowLedgerBalanceShort(empty, QStringLiteral("CR"), shownNames(session()), figureFormats(session())), QString());
    EXPECT_EQ(ShowLedgerInfo(empty, QStringLiteral("CR"), true, shownNames(session()), figureFormats(session())), QString());
    EXPECT_EQ(ShowProductStockInfo(empty, QStringLiteral("SOAP"), shownNames(session()), figureFormats(session())), QString());
    EXPECT_TRUE(ToAltQuantity(empty, QStringLiteral("SOAP"), Quantity::fromInt(1), shownNames(session())).isZero());
}

} // namespace

// TEST_P tests run only when their suite is instantiated; without this line none of the tests
// above would run.
VANTREL_ON_BOTH_ENGINES(LabelsTest);
