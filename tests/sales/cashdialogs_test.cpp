/*
 * Drives the cash party dialog and the tender dialog through real key presses and clicks, and
 * checks the rule that decides whether the tender is asked for at all. The fixture opens a
 * settings file in a temporary directory, sets the session's date range and adds three ledgers,
 * which the tests then rely on. Values go into a dialog before it is shown and are read back after
 * it closes. An expected message box is announced to the message script before the key or click
 * that raises it, and verified after.
 */
#include "core/session/connections.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "sales/forms/frmcashcustomer.h"
#include "sales/documents/tradingstore.h"
#include "sales/forms/frmtenderamt.h"
#include "tests/core/companytest.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The cash party and tender dialogs on a company whose active range is one fiscal year,
// with a cash book, a bank book and a credit customer.
class CashDialogsTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // rest would run on a half built company.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        Connections::instance().setLocal(
            db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), m_data.path())));
        Session &s = session();
        // These bounds come back in the refusal text of the cheque date, so changing them means
        // changing the expected message too.
        s.ActiveDateFrom = s.ReportDateFrom = QDate(2023, 7, 17);
        s.ActiveDateTo = s.ReportDateTo = QDate(2024, 7, 15);
        addLedger({ u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s });
        addLedger({ u"BANK"_s, u"Nabil Bank"_s, u"Bank Book"_s });
        addLedger({ u"RAM"_s, u"Ram Traders"_s });
    }

    void TearDown() override
    {
        // The local connection's file lies in m_data, whose directory is removed when the fixture
        // is destroyed; letting the connection go here comes before that.
        Connections::instance().reset();
        CompanyTest::TearDown();
    }

    template<typename T = QWidget> static T *find(const QWidget &form, const char *name)
    {
        return control<T>(form, name);
    }

    QTemporaryDir m_data;
    MessageScript messages;
};

TEST_P(CashDialogsTest, CashPartyDetailsComeBackOnlyWithOk)
{
    FrmCashCustomer dialog;
    // The members carry the earlier entry in. They must be set before the dialog is shown, because
    // showing it moves them into the boxes.
    dialog.PartyDesc = u"Hari Bahadur"_s;
    dialog.VatNo = u"301234567"_s;
    dialog.ChqNo = u"CHQ-9"_s;
    dialog.ChqDate = u"01/01/2024"_s;
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), u"Cash Party Information"_s);
    // The boxes show what was typed before; the members are emptied at once.
    EXPECT_EQ(find<QLineEdit>(dialog, "TxtDesc")->text(), u"Hari Bahadur"_s);
    EXPECT_EQ(find<QLineEdit>(dialog, "TxtVatNo")->text(), u"301234567"_s);
    EXPECT_EQ(find<QLineEdit>(dialog, "TxtChqNo")->text(), u"CHQ-9"_s);
    EXPECT_EQ(find<QLineEdit>(dialog, "TxtChqDate")->text(), u"01/01/2024"_s);
    EXPECT_TRUE(dialog.PartyDesc.isEmpty() && dialog.VatNo.isEmpty() && dialog.ChqNo.isEmpty()
                && dialog.ChqDate.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), find(dialog, "TxtDesc"));

    // An apostrophe is dropped; Enter moves on to the next box instead of closing.
    find<QLineEdit>(dialog, "TxtDesc")->clear();
    // The keys go to the box with the focus, which is why the focus is checked before this.
    type(u"Shyam's Store"_s);
    EXPECT_EQ(find<QLineEdit>(dialog, "TxtDesc")->text(), u"Shyams Store"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find(dialog, "TxtVatNo"));

    // Cancel hands nothing back, once the user lets the name typed go.
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    QTest::mouseClick(find<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    messages.verify();
    // Both the flag and the members matter to a caller: the name was still in the box when Cancel
    // was clicked, yet PartyDesc stays empty.
    EXPECT_FALSE(dialog.OkBtn);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.PartyDesc.isEmpty());
}

TEST_P(CashDialogsTest, TheChequeDateIsEmptyOrWithinTheActiveRange)
{
    FrmCashCustomer dialog;
    ASSERT_TRUE(showActive(dialog));
    auto *date = find<QLineEdit>(dialog, "TxtChqDate");
    type(u"Hari"_s);
    // Three Returns walk from the name box past the VAT and cheque numbers to the cheque date.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), date);

    // A day outside the year is refused and the focus stays in the box.
    type(u"01012025"_s);
    messages.information(u"Date Must Be Between 17/07/2023 and 15/07/2024"_s);
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(QApplication::focusWidget(), date);

    // An empty date passes; OK takes the four boxes back.
    date->clear();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), find(dialog, "Cmdok"));
    QTest::mouseClick(find<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    EXPECT_TRUE(dialog.OkBtn);
    EXPECT_EQ(dialog.PartyDesc, u"Hari"_s);
    EXPECT_EQ(dialog.ChqDate, QString());

    // A day inside the year comes back as typed.
    ASSERT_TRUE(showActive(dialog));
    date->setFocus();
    date->selectAll();
    type(u"15012024"_s);
    // OK is clicked without a Return in the date box first, so the date has to be taken over on
    // this path as well.
    QTest::mouseClick(find<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    EXPECT_TRUE(dialog.OkBtn);
    EXPECT_EQ(dialog.ChqDate, u"15/01/2024"_s);
}

TEST_P(CashDialogsTest, TheChangeIsTheTenderLessTheBill)
{
    // With a bill of 1000, a tender of 1500 gives 500.00 back and an exact 1000 gives 0.00.
    // 999.995 is short by 0.005 and is refused, although its box then reads 1000.00.
    const struct
    {
        const char *typed;
        const char *shown; // the tender box after it was left
        const char *change; // nullptr: refused
    } cases[] = {
        { "1500", "1500.00", "500.00" },
        { "1000", "1000.00", "0.00" },
        { "", "0.00", nullptr },
        { "999.995", "1000.00", nullptr }, // shown rounded, compared exact
        { "1a2.5.6", "12.56", nullptr }, // letters and a second point are never typed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case keeps text and focus from carrying over.
        FrmTenderAmt dialog;
        dialog.setBillAmount(Amount::fromInt(1000));
        ASSERT_TRUE(showActive(dialog));
        EXPECT_EQ(dialog.windowTitle(), u"Tender Amunt"_s);
        EXPECT_EQ(find<QLineEdit>(dialog, "TxtBillAmt")->text(), u"1000.00"_s);
        ASSERT_EQ(QApplication::focusWidget(), find(dialog, "TxtTenderAmt"));
        type(QString::fromLatin1(c.typed));
        if (!c.change)
            messages.information(u"Tender Amount Cannot Less Than Bill Amount"_s);
        press(Qt::Key_Return);
        messages.verify();
        EXPECT_EQ(find<QLineEdit>(dialog, "TxtTenderAmt")->text(), QString::fromLatin1(c.shown));
        if (c.change) {
            EXPECT_EQ(find<QLineEdit>(dialog, "TxtRetAmt")->text(), QString::fromLatin1(c.change));
            EXPECT_EQ(QApplication::focusWidget(), find(dialog, "Cmdok"));
        } else {
            // After a refusal the focus stays on the tender, ready to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), find(dialog, "TxtTenderAmt"));
        }
    }
}

// The one decision the invoice's save takes on the tender dialog.
TEST_P(CashDialogsTest, TheTenderIsAskedAfterANewCashBookInvoiceOnly)
{
    using trading::SaveMode;
    // The first row meets every condition. The second names the same ledger by its short name, and
    // each later row changes one thing from the first: the ledger, the mode, the setting or the
    // document kind.
    const struct
    {
        const char *source;
        SaveMode mode;
        bool setting;
        const char *party;
        bool byShortName;
        bool offered;
    } cases[] = {
        { "SB", SaveMode::New, true, "Cash In Hand", false, true },
        { "SB", SaveMode::New, true, "CASH", true, true },
        { "SB", SaveMode::New, true, "Nabil Bank", false, false },
        { "SB", SaveMode::New, true, "Ram Traders", false, false },
        { "SB", SaveMode::Edit, true, "Cash In Hand", false, false },
        { "SB", SaveMode::Delete, true, "Cash In Hand", false, false },
        { "SB", SaveMode::New, false, "Cash In Hand", false, false },
        { "SC", SaveMode::New, true, "Cash In Hand", false, false },
        { "SR", SaveMode::New, true, "Cash In Hand", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(int(c.mode)) + " " + c.party);
        EntrySettings settings;
        settings.tenderAmount = c.setting;
        settings.names.ledgersByShortName = c.byShortName;
        // The decision needs no dialog, just the company's ledgers, the document kind, the mode,
        // the party and the settings.
        EXPECT_EQ(trading::tenderOffered(*company, trading::tradingKind(QString::fromLatin1(c.source)),
                                         c.mode, QString::fromLatin1(c.party), settings),
                  c.offered);
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(CashDialogsTest);

} // namespace vantrel::test
