/*
 * Tests the checks made before an entry goes through: stock on hand, a party's credit limit and
 * the balance of a cash or bank book. Each test writes products, ledgers and postings to a company
 * database, picks a mode, calls a check and compares the whole answer, the action together with
 * its message. The stock and credit modes come from the settings row in the database, while the
 * cash mode and the short-name flags are read from the session and passed as arguments. Settings
 * and session values stay as last set within a test, so the order of its steps matters.
 */
#include "core/balances/keptbalances.h"
#include "core/entry/checks.h"
#include "tests/core/companytest.h"

using namespace vantrel;
using Action = CheckAnswer::Action;

namespace vantrel {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of CheckAnswer. With it, a failed comparison shows the action and the message in words.
void PrintTo(const CheckAnswer &answer, std::ostream *out)
{
    // Indexed by the number of the action, so the words must stand in the order of the
    // enumerators. A further action needs a word here too, or the index would run past the array.
    const char *const actions[] = { "go on", "ask", "stop" };
    *out << actions[int(answer.action)] << " \"" << answer.message.toStdString() << '"';
}
} // namespace vantrel

namespace {

// Messages are compared character for character, so odd capitals and spacing count. The Ask form
// is the refusal followed by a question.
const QString noStock = QStringLiteral("Stock Is Not Available.");
const QString stockQuestion = QStringLiteral("Stock Is Not Available. Do You Want to Continue ?");
const QString overLimit = QStringLiteral("Credit Balance is Over Than Credit Limit.");
const QString limitQuestion
    = QStringLiteral("Credit Balance is Over Than Credit Limit. Do You Want to Continue ?");

// Every test starts with two products that have not moved and with all three guards set to refuse,
// and adds the ledgers and movements it needs.
class ChecksTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it is asked for
        // here before the company is used.
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addProduct(QStringLiteral("SOAP"), QStringLiteral("Lux Soap"));
        addProduct(QStringLiteral("OIL"), QStringLiteral("Mustard Oil"));
        // The three modes are, in order, those of stock, of credit on the sales side and of credit
        // on the purchase side. B stops, W asks, and N lets everything pass.
        setSettings(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"));
    }

    // The short-name flag is read from the session at each call, so a test can switch it between
    // two calls. Without a batch or an edited document, the defaults check a new line that has no
    // batch.
    CheckAnswer stock(const QString &product, double quantity, const QString &batch = {},
                      const std::optional<EditedDocument> &editing = std::nullopt)
    {
        return CheckStockAvailable(*company, product, Quantity::fromDouble(quantity), batch, editing, session().ProductStName);
    }

    static void expectAnswer(const CheckAnswer &answer, Action action, const QString &message = {})
    {
        // Comparing the whole answer also catches a GoOn that carries a message. The expectation
        // is not fatal, so the remaining rows of a table still run.
        EXPECT_EQ(answer, (CheckAnswer { action, message }));
    }
};

TEST_P(ChecksTest, StockIsEnoughWhenItCoversTheQuantity)
{
    // 12 in and 2 out leave 10 on hand, the figure the table below tests at 10 and just above it
    // at 10.001.
    move(QStringLiteral("PB"), QStringLiteral("P-1"), QStringLiteral("SOAP"), 12, 0);
    move(QStringLiteral("SB"), QStringLiteral("S-1"), QStringLiteral("SOAP"), 0, 2);
    const struct
    {
        const char *mode;
        double quantity;
        Action action;
        QString message;
    } cases[] = {
        { "B", 10, Action::GoOn, {} },     { "B", 10.001, Action::Stop, noStock },
        { "W", 10, Action::GoOn, {} },     { "W", 10.001, Action::Ask, stockQuestion },
        { "N", 10.001, Action::GoOn, {} }, { "", 10.001, Action::GoOn, {} },
        { "B", 0, Action::GoOn, {} },      { "B", -5, Action::GoOn, {} },
    };
    // The last row leaves the stock mode at B, and the refusals expected after the loop depend on
    // that.
    for (const auto &c : cases) {
        // A failure is reported from inside expectAnswer, the same place for each row, so the
        // trace tells which row it was.
        SCOPED_TRACE(testing::Message() << c.mode << ' ' << c.quantity);
        setSettings(QString::fromLatin1(c.mode), QStringLiteral("N"), QStringLiteral("N"));
        expectAnswer(stock(QStringLiteral("Lux Soap"), c.quantity), c.action, c.message);
    }
    // A product that never moved has nothing; a blank name is not checked.
    expectAnswer(stock(QStringLiteral("Mustard Oil"), 0.001), Action::Stop, noStock);
    expectAnswer(stock(QString(), 1000), Action::GoOn);
    // Products go by short name when the setting says so.
    session().ProductStName = true;
    expectAnswer(stock(QStringLiteral("SOAP"), 10), Action::GoOn);
    // With short names on, the full name finds no stock, so even 1 is refused although 10 pieces
    // are on hand.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 1), Action::Stop, noStock);
    // Sums of fractions drift in their last bits: 0.3 - 0.1 - 0.1 still covers 0.1.
    session().ProductStName = false;
    move(QStringLiteral("PB"), QStringLiteral("P-2"), QStringLiteral("OIL"), 0.3, 0);
    move(QStringLiteral("SB"), QStringLiteral("S-2"), QStringLiteral("OIL"), 0, 0.1);
    move(QStringLiteral("SB"), QStringLiteral("S-3"), QStringLiteral("OIL"), 0, 0.1);
    expectAnswer(stock(QStringLiteral("Mustard Oil"), 0.1), Action::GoOn);
    // Only 0.0001 above what is left, and still refused: whatever absorbs the drift of fractions
    // has to be smaller than that.
    expectAnswer(stock(QStringLiteral("Mustard Oil"), 0.1001), Action::Stop, noStock);
    // A side left Null counts as 0, without wiping out the other side.
    addProduct(QStringLiteral("SALT"), QStringLiteral("Iodised Salt"));
    company->execute(QStringLiteral("INSERT INTO StockTransaction (Source, VNo, Sno, PCode, InQty) "
                                    "VALUES ('OS', '1', 1, 'SALT', 5)"));
    // The row above was inserted by plain SQL with no outgoing quantity, so the kept balances are
    // rebuilt before the check asks for its 5.
    rebuildKeptBalances(*company);
    expectAnswer(stock(QStringLiteral("Iodised Salt"), 5), Action::GoOn);
}

TEST_P(ChecksTest, ABatchLineCountsOnlyItsBatch)
{
    // The product has 11 in all: 5 in B1, 3 in B2, and 2 + 1 without a batch. The refusals below
    // ask for less than 11, so a check that summed all batches would fail them.
    move(QStringLiteral("PB"), QStringLiteral("P-1"), QStringLiteral("SOAP"), 5, 0, QStringLiteral("B1"));
    move(QStringLiteral("PB"), QStringLiteral("P-2"), QStringLiteral("SOAP"), 3, 0, QStringLiteral("B2"));
    move(QStringLiteral("PB"), QStringLiteral("P-3"), QStringLiteral("SOAP"), 2, 0);
    move(QStringLiteral("OS"), QStringLiteral("O-1"), QStringLiteral("SOAP"), 1, 0, QStringLiteral(""));
    expectAnswer(stock(QStringLiteral("Lux Soap"), 5, QStringLiteral("B1")), Action::GoOn);
    expectAnswer(stock(QStringLiteral("Lux Soap"), 5.5, QStringLiteral("B1")), Action::Stop, noStock);
    expectAnswer(stock(QStringLiteral("Lux Soap"), 3, QStringLiteral("B2")), Action::GoOn);
    // Without a batch only the movements without one count (empty or null alike).
    expectAnswer(stock(QStringLiteral("Lux Soap"), 3), Action::GoOn);
    expectAnswer(stock(QStringLiteral("Lux Soap"), 4), Action::Stop, noStock);
    // A batch that never moved has nothing; it does not fall back on the 3 pieces without a batch.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 1, QStringLiteral("B9")), Action::Stop, noStock);
}

TEST_P(ChecksTest, OnlyTheEditedDocumentsOwnRowsAreLeftOut)
{
    move(QStringLiteral("PB"), QStringLiteral("0001"), QStringLiteral("SOAP"), 10, 0);
    // The invoice being edited took 4; a challan that happens to bear the same number 3.
    move(QStringLiteral("SB"), QStringLiteral("0001"), QStringLiteral("SOAP"), 0, 4);
    // With the same number under another Source, this row shows that an edited document is matched
    // by both. Matching by number alone would leave 10 on hand, and the 7.5 below would pass.
    move(QStringLiteral("SC"), QStringLiteral("0001"), QStringLiteral("SOAP"), 0, 3);
    const EditedDocument invoice { QStringLiteral("SB"), QStringLiteral("0001") };
    // Editing: 10 - 3 on hand besides the invoice's own rows.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 7, {}, invoice), Action::GoOn);
    expectAnswer(stock(QStringLiteral("Lux Soap"), 7.5, {}, invoice), Action::Stop, noStock);
    // A new document whose box holds the same number counts every row.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 3), Action::GoOn);
    // All rows count here: 10 - 4 - 3 leaves 3, so 3.5 is too much.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 3.5), Action::Stop, noStock);
}

TEST_P(ChecksTest, CreditLimitOfTheParty)
{
    addLedger({ QStringLiteral("CUST"), QStringLiteral("Bhandari Stores"), QStringLiteral("Customer"),
                QStringLiteral("DEBTORS"), 1000 });
    addLedger({ QStringLiteral("ZERO"), QStringLiteral("Cash Party"), QStringLiteral("Customer"),
                QStringLiteral("DEBTORS"), 0 });
    // No limit is given here, which differs from the limit of 0 above: this party is never
    // refused, while the other is stopped at 0.01.
    addLedger({ QStringLiteral("FREE"), QStringLiteral("Open Account") });
    addLedger({ QStringLiteral("VEND"), QStringLiteral("Gorkha Suppliers"), QStringLiteral("Vendor"),
                QStringLiteral("DEBTORS"), 500 });
    // The customer owes 600 - 200 = 400 of a limit of 1000. The vendor is owed 450 of a limit of
    // 500.
    post(QStringLiteral("SB"), QStringLiteral("0001"), QStringLiteral("CUST"), 600, 0);
    post(QStringLiteral("CB"), QStringLiteral("R-1"), QStringLiteral("CUST"), 0, 200);
    post(QStringLiteral("PB"), QStringLiteral("0009"), QStringLiteral("VEND"), 0, 450);
    // The check adds amount times rate to the balance and refuses only above the limit. 100 at 6.5
    // makes 650, and 400 + 650 = 1050 is over 1000; 1000 at 0.5 makes 500, and 900 is within it.
    // With a rate of 0 taken as 1, 601 gives 1001 and is refused.
    const struct
    {
        const char *what;
        QString party;
        double amount;
        double rate;
        QString module;
        QString mode; // of the side's setting
        Action action;
        QString message;
    } cases[] = {
        { "owes 400, 600 more reaches the limit",
          QStringLiteral("Bhandari Stores"),
          600,
          1,
          QStringLiteral("SB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        { "a little more passes it", QStringLiteral("Bhandari Stores"), 600.01, 1, QStringLiteral("SB"),
          QStringLiteral("B"), Action::Stop, overLimit },
        { "warn asks", QStringLiteral("Bhandari Stores"), 700, 1, QStringLiteral("SB"), QStringLiteral("W"),
          Action::Ask, limitQuestion },
        { "no check",
          QStringLiteral("Bhandari Stores"),
          700,
          1,
          QStringLiteral("SB"),
          QStringLiteral("N"),
          Action::GoOn,
          {} },
        // A foreign amount is converted with its rate, a rate below 1 included.
        { "100 at 6.5", QStringLiteral("Bhandari Stores"), 100, 6.5, QStringLiteral("SB"),
          QStringLiteral("B"), Action::Stop, overLimit },
        { "1000 at 0.5",
          QStringLiteral("Bhandari Stores"),
          1000,
          0.5,
          QStringLiteral("SB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        { "1300 at 0.5", QStringLiteral("Bhandari Stores"), 1300, 0.5, QStringLiteral("SB"),
          QStringLiteral("B"), Action::Stop, overLimit },
        { "a rate of 0 counts as 1", QStringLiteral("Bhandari Stores"), 601, 0, QStringLiteral("SB"),
          QStringLiteral("B"), Action::Stop, overLimit },
        { "a limit of 0 catches any positive exposure", QStringLiteral("Cash Party"), 0.01, 1,
          QStringLiteral("SB"), QStringLiteral("B"), Action::Stop, overLimit },
        { "a party without a limit is not checked",
          QStringLiteral("Open Account"),
          1e9,
          1,
          QStringLiteral("SB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        { "an unknown party is not checked",
          QStringLiteral("Nobody"),
          1e9,
          1,
          QStringLiteral("SB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        { "a blank party is not checked",
          QString(),
          1e9,
          1,
          QStringLiteral("SB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        // The purchase side counts what the company owes.
        { "owed 450, 50 more",
          QStringLiteral("Gorkha Suppliers"),
          50,
          1,
          QStringLiteral("PB"),
          QStringLiteral("B"),
          Action::GoOn,
          {} },
        { "owed 450, 51 more", QStringLiteral("Gorkha Suppliers"), 51, 1, QStringLiteral("PB"),
          QStringLiteral("W"), Action::Ask, limitQuestion },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool sales = c.module == QLatin1String("SB");
        // The mode goes only to the side the row's module belongs to, and the other side gets N. A
        // check that read the wrong side's setting would let the Stop and Ask rows pass.
        setSettings(QStringLiteral("N"), sales ? c.mode : QStringLiteral("N"),
                    sales ? QStringLiteral("N") : c.mode);
        expectAnswer(CheckCreditLimit(*company, c.party, Amount::fromDouble(c.amount), Amount::fromDouble(c.rate), c.module, std::nullopt, session().LedgerStName), c.action,
                     c.message);
    }
    // Ledgers go by short name when the setting says so.
    session().LedgerStName = true;
    expectAnswer(
        CheckCreditLimit(*company, QStringLiteral("CUST"), Amount::fromInt(700), Amount::fromInt(1), QStringLiteral("SB"), std::nullopt, session().LedgerStName),
        Action::GoOn);
}

TEST_P(ChecksTest, CreditLimitLeavesOutOnlyTheEditedInvoice)
{
    addLedger({ QStringLiteral("CUST"), QStringLiteral("Bhandari Stores"), QStringLiteral("Customer"),
                QStringLiteral("DEBTORS"), 1000 });
    post(QStringLiteral("SB"), QStringLiteral("0001"), QStringLiteral("CUST"), 800, 0);
    // A note with the invoice's number under another Source. It has to keep counting while the
    // invoice is edited: 850 + 150 is exactly the limit of 1000, and 851 passes it.
    post(QStringLiteral("DN"), QStringLiteral("0001"), QStringLiteral("CUST"), 150, 0);
    setSettings(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("N"));
    const EditedDocument invoice { QStringLiteral("SB"), QStringLiteral("0001") };
    // Editing the invoice to 850: its old 800 does not count, the note's 150 does.
    expectAnswer(
        CheckCreditLimit(*company, QStringLiteral("Bhandari Stores"), Amount::fromInt(850), Amount::fromInt(1), QStringLiteral("SB"), invoice, session().LedgerStName),
        Action::GoOn);
    expectAnswer(
        CheckCreditLimit(*company, QStringLiteral("Bhandari Stores"), Amount::fromInt(851), Amount::fromInt(1), QStringLiteral("SB"), invoice, session().LedgerStName),
        Action::Stop, overLimit);
    // A new invoice counts both.
    expectAnswer(CheckCreditLimit(*company, QStringLiteral("Bhandari Stores"), Amount::fromInt(51), Amount::fromInt(1), QStringLiteral("SB"),
                                  std::nullopt, session().LedgerStName),
                 Action::Stop, overLimit);
}

TEST_P(ChecksTest, SettingsOfEachGuardAreTheirOwn)
{
    // With a limit of 0 any sale would be over it, so the GoOn below can only come from the sales
    // mode being N.
    addLedger({ QStringLiteral("CUST"), QStringLiteral("Bhandari Stores"), QStringLiteral("Customer"),
                QStringLiteral("DEBTORS"), 0 });
    setSettings(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("B"));
    expectAnswer(stock(QStringLiteral("Lux Soap"), 1), Action::Stop, noStock);
    expectAnswer(CheckCreditLimit(*company, QStringLiteral("Bhandari Stores"), Amount::fromInt(100), Amount::fromInt(1), QStringLiteral("SB"),
                                  std::nullopt, session().LedgerStName),
                 Action::GoOn);
    // Without a settings row nothing is refused.
    company->execute(QStringLiteral("DELETE FROM SystemControl"));
    // The same call was refused above with the mode at B, so only the missing settings row makes
    // the difference.
    expectAnswer(stock(QStringLiteral("Lux Soap"), 1), Action::GoOn);
}

TEST_P(ChecksTest, CashBalanceMayEndAtZero)
{
    addLedger({ QStringLiteral("CASH"), QStringLiteral("Cash in Hand"), QStringLiteral("Cash Book") });
    // 700 in and 200 out leave 500, so paying 500 empties the book and 500.01 takes it below zero.
    post(QStringLiteral("OB"), QStringLiteral("1"), QStringLiteral("CASH"), 700, 0);
    post(QStringLiteral("CB"), QStringLiteral("P-1"), QStringLiteral("CASH"), 0, 200);
    const QString question = QStringLiteral(
        "Cash/Bank Book Cash in Hand (CASH) is going to Negative Balance, Do you want to be continue?");
    const QString refusal = QStringLiteral("Cash/Bank Book Cash in Hand (CASH) be Negative Balance.");
    // Mode 1 asks and mode 2 refuses; 0 and 3 let even 1e9 pass.
    const struct
    {
        int mode;
        double amount;
        Action action;
        QString message;
    } cases[] = {
        { 1, 500, Action::GoOn, {} }, { 1, 500.01, Action::Ask, question },
        { 2, 500, Action::GoOn, {} }, { 2, 500.01, Action::Stop, refusal },
        { 0, 1e9, Action::GoOn, {} }, { 3, 1e9, Action::GoOn, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ' ' << c.amount);
        session().NegativeCashBalance = c.mode;
        expectAnswer(CheckCashBalance(*company, QStringLiteral("Cash in Hand"), Amount::fromDouble(c.amount), session().NegativeCashBalance, session().LedgerStName), c.action,
                     c.message);
    }
    // The loop ends in mode 3, which checks nothing, so the refusing mode is set again. An unknown
    // book then passes because it is unknown and not because of the mode.
    session().NegativeCashBalance = 2;
    expectAnswer(CheckCashBalance(*company, QStringLiteral("Nowhere"), Amount::fromInt(1), session().NegativeCashBalance, session().LedgerStName), Action::GoOn);
    session().LedgerStName = true;
    // The book is found by its short name, yet the message still gives both its name and its code.
    expectAnswer(CheckCashBalance(*company, QStringLiteral("CASH"), Amount::fromInt(600), session().NegativeCashBalance, session().LedgerStName), Action::Stop, refusal);
}

TEST_P(ChecksTest, DatabaseFailureIsThrown)
{
    db::Connection &empty = database(QStringLiteral("EMPTY"));
    // A mode that does check is needed here, since in mode 0 the cash check lets every amount
    // pass.
    session().NegativeCashBalance = 1;
    // A query that fails must not turn into an answer: a GoOn would let the entry through
    // unchecked, and a Stop would blame the stock. A missing settings row, by contrast, is an
    // ordinary case and gives GoOn.
    EXPECT_THROW(CheckStockAvailable(empty, QStringLiteral("Lux Soap"), Quantity::fromInt(1), {}, std::nullopt, session().ProductStName), db::Error);
    EXPECT_THROW(CheckCreditLimit(empty, QStringLiteral("X"), Amount::fromInt(1), Amount::fromInt(1), QStringLiteral("SB"), std::nullopt, session().LedgerStName),
                 db::Error);
    EXPECT_THROW(CheckCashBalance(empty, QStringLiteral("X"), Amount::fromInt(1), session().NegativeCashBalance, session().LedgerStName), db::Error);
}

} // namespace

// TEST_P bodies run only once their suite is instantiated, so the tests above depend on this line.
VANTREL_ON_BOTH_ENGINES(ChecksTest);
