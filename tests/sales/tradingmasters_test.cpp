// The masters of a trading document's header chosen again: the party and the currency of an
// invoice in dollars, in every way a user chooses them.
#include "core/kit/conventions.h"
#include "tests/core/forms/masterchoice.h"
#include "tests/sales/tradingformtest.h"

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The sales invoice form on a company whose own currency is the rupee, with the dollar's rate
// of 131 dated before the invoices' day (06/08/2024); PARTY2, of Kathmandu, is billed in
// dollars, and so is the Devanagari named customer RAM, who has no address.
class TradingMastersTest : public TradingFormTest
{
protected:
    void SetUp() override
    {
        TradingFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesCurrency', 'Y')"_s);
        company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
        company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                         "('NPR', 'Rupee', 'NPR', 1), ('USD', 'US Dollar', 'USD', 130)"_s);
        company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                         u"VALUES ('USD', ?, '', 131, 131)"_s,
                         { QDate(2024, 8, 1) });
        addLedger(u"RAM"_s, u"Customer"_s, u"DEBTORS"_s, u"0"_s);
        company->execute(u"UPDATE GeneralLedger SET GLDesc = 'राम ट्रेडर्स' WHERE GLCode = 'RAM'"_s);
        company->execute(u"UPDATE GeneralLedger SET GlCurrCode = 'USD' WHERE GLCode IN ('PARTY2', 'RAM')"_s);
        company->execute(
            u"UPDATE GeneralLedger SET AddressI = 'Kathmandu', PanNo = '300100200' WHERE GLCode = 'PARTY2'"_s);
        FormConventions::setAutoPopupSource([] { return false; });
    }

    void TearDown() override
    {
        FormConventions::setAutoPopupSource({});
        TradingFormTest::TearDown();
    }

    // The stored invoice's party and rate, and its postings in rupees, each "ledger Dr/Cr".
    QString stored(const QString &number)
    {
        const db::Rows header
            = company->select(u"SELECT GLCode, CurrRate FROM SalesInvoiceMaster WHERE VNo = ?"_s, { number });
        if (header.size() != 1)
            return u"(no invoice)"_s;
        QStringList parts { header.first().text(0) + u" at "_s + header.first().amount(1).toString(2) };
        const db::Rows postings = company->select(u"SELECT GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                                                  u"WHERE Source = 'SB' AND VNo = ? ORDER BY GLCode, Sno"_s,
                                                  { number });
        for (const auto &row : postings)
            parts << row.text(0) + u' ' + row.amount(1).toString(2) + u'/' + row.amount(2).toString(2);
        return parts.join(u", "_s);
    }

    // Chooses the master `name` again in the header box `box` (its list button `button`) as
    // `how` says, and gives the rate the form shows then. A rate that an earlier step lost is
    // typed back first, so that each step is judged on its own.
    QString chooseAgain(const char *box, const char *button, Choice how, const QString &name,
                        const QString &rate = {})
    {
        if (!rate.isEmpty() && this->box("TxtCurrRate")->text() != rate) {
            this->box("TxtCurrRate")->setFocus();
            typeAndEnter(rate);
        }
        chooseMaster(this->box(box), this->button(button), dialogs, name, how);
        return this->box("TxtCurrRate")->text();
    }

    // Types the address and the VAT number over what the other information page shows, as a
    // user does on that page, and comes back to the first page.
    void typeParticulars(const QString &address, const QString &vatNo)
    {
        choosePage(1);
        for (const auto &[name, text] : { std::pair { "TxtAddress", address }, { "TxtVatNo", vatNo } }) {
            box(name)->setFocus();
            ASSERT_EQ(focusedName(), QLatin1String(name));
            box(name)->selectAll();
            typeAndEnter(text);
        }
        choosePage(0);
    }
    // The address and VAT number the form shows, "address / VAT".
    QString particulars() { return box("TxtAddress")->text() + u" / "_s + box("TxtVatNo")->text(); }
};

// A master chosen again in the header of an invoice in dollars keeps the rate, the address and
// the VAT number typed over the party's own, however it is chosen (typed, with the automatic
// lists, F1, the "..." button, passed through with Tab) and under another spelling of its name
// (other letters, a blank after it), in NEW and in EDIT; the box then shows the name as stored.
// OK saves the rate and particulars typed, and the posting of the invoice saved at it stays as
// it was. Another party brings its own particulars and the rate of the invoice's day.
TEST_P(TradingMastersTest, AMasterChosenAgainKeepsTheInvoicesRate)
{
    using enum Choice;
    const struct
    {
        const char *name;
        const char *party; // typed first
        const char *currency; // typed into the currency box when the party has none
        const char *box;
        const char *button;
        QList<std::pair<Choice, QString>> again; // the list button first: the box never had the focus
        QString stored; // the master's name as stored, which the box shows once it is chosen
    } cases[] = {
        { "the party",
          "PARTY2",
          nullptr,
          "TxtParty",
          "DumpParty",
          { { ListButton, u"PARTY2"_s },
            { Typed, u"PARTY2"_s },
            { Typed, u"party2"_s },
            { Typed, u"Party2 "_s },
            { Passed, u"PARTY2"_s },
            { AutomaticList, u"PARTY2"_s },
            { F1, u"PARTY2"_s } },
          u"PARTY2"_s },
        { "the Devanagari named party",
          "राम ट्रेडर्स",
          nullptr,
          "TxtParty",
          "DumpParty",
          { { ListButton, u"राम ट्रेडर्स"_s },
            { Typed, u"राम ट्रेडर्स"_s },
            { Typed, u"राम ट्रेडर्स "_s },
            { Passed, u"राम ट्रेडर्स"_s },
            { AutomaticList, u"राम ट्रेडर्स"_s } },
          u"राम ट्रेडर्स"_s },
        { "the currency",
          "PARTY",
          "USD",
          "TxtCurrency",
          "DumpCurrency",
          { { ListButton, u"USD"_s },
            { Typed, u"usd"_s },
            { Typed, u"Usd "_s },
            { Passed, u"USD"_s },
            { AutomaticList, u"USD"_s },
            { F1, u"USD"_s } },
          u"USD"_s },
    };
    const QString typedParticulars = u"Lalitpur / 609876543"_s;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = u"SB%1"_s.arg(++n);
        open("SB");
        newHeader(number, QString::fromUtf8(c.party));
        if (c.currency) {
            box("TxtCurrency")->setFocus();
            typeAndEnter(QLatin1String(c.currency));
        }
        ASSERT_EQ(box("TxtCurrRate")->text(), u"131.00"_s);
        box("TxtCurrRate")->setFocus();
        typeAndEnter(u"140"_s);
        typeParticulars(u"Lalitpur"_s, u"609876543"_s);
        ASSERT_EQ(particulars(), typedParticulars);
        for (const auto &[how, name] : c.again) {
            SCOPED_TRACE("NEW, " + choiceName(how) + " as " + name.toStdString());
            EXPECT_EQ(chooseAgain(c.box, c.button, how, name, u"140.00"_s), u"140.00"_s);
            EXPECT_EQ(box(c.box)->text(), c.stored);
            EXPECT_EQ(box("TxtCurrency")->text(), u"USD"_s);
            EXPECT_EQ(particulars(), typedParticulars);
        }
        form->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"1"_s, u"10"_s);
        press(Qt::Key_Return);
        click("Cmdok");
        messages.verify();
        const QString saved = stored(number);
        EXPECT_TRUE(saved.contains(u" at 140.00, "_s) && saved.contains(u" 1400.00/0.00"_s)) << saved.toStdString();
        EXPECT_EQ(company
                      ->scalar(u"SELECT COUNT(*) FROM SalesInvoiceOtherDetails WHERE VNo = ? AND "
                               u"Address = 'Lalitpur' AND Vat = '609876543'"_s,
                               { number })
                      .toInt(),
                  1);

        // A form of its own: the party box has never had the focus when the list button opens.
        open("SB");
        editNumber(number);
        ASSERT_EQ(form->tag(), u"EDIT"_s);
        ASSERT_EQ(particulars(), typedParticulars);
        for (const auto &[how, name] : c.again) {
            SCOPED_TRACE("EDIT, " + choiceName(how) + " as " + name.toStdString());
            EXPECT_EQ(chooseAgain(c.box, c.button, how, name, u"140.00"_s), u"140.00"_s);
            EXPECT_EQ(box(c.box)->text(), c.stored);
            EXPECT_EQ(particulars(), typedParticulars);
        }
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(stored(number), saved);
    }

    // Another party in dollars is another master: its own particulars and its currency's rate
    // of the day replace those typed for the previous one.
    open("SB");
    newHeader(u"SB9"_s, u"PARTY2"_s);
    box("TxtCurrRate")->setFocus();
    typeAndEnter(u"140"_s);
    const QString ownParticulars[] = { u" / "_s, u"Kathmandu / 300100200"_s }; // RAM's, PARTY2's
    for (const auto &[how, other] : { std::pair { Typed, u"राम ट्रेडर्स"_s }, { AutomaticList, u"PARTY2"_s },
                                      { F1, u"राम ट्रेडर्स"_s }, { ListButton, u"PARTY2"_s } }) {
        SCOPED_TRACE(choiceName(how));
        typeParticulars(u"Lalitpur"_s, u"609876543"_s);
        EXPECT_EQ(chooseAgain("TxtParty", "DumpParty", how, other), u"131.00"_s);
        EXPECT_EQ(box("TxtParty")->text(), other);
        EXPECT_EQ(particulars(), ownParticulars[other == u"PARTY2"_s]);
        box("TxtCurrRate")->setFocus();
        typeAndEnter(u"140"_s);
    }
}

VANTREL_ON_BOTH_ENGINES(TradingMastersTest);

} // namespace
} // namespace vantrel::test
