// The line a user is still typing when he leaves the voucher with the mouse: what the
// editors show is what the books get, whichever kind of voucher and whichever way out.
#include "tests/vouchers/voucherformtest.h"

#include "core/kit/messagebox.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/messagescript.h"
#include "vouchers/forms/frmcashbank.h"
#include "vouchers/forms/frmjournalvoucher.h"
#include "vouchers/forms/frmnote.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <functional>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

class OpenLineTest : public VoucherFormTest<VoucherForm>
{
public:
    using VoucherFormTest::open;

protected:
    // A voucher kind as the user enters it: the form, its header typed after New, and
    // where its two lines' amounts go.
    struct Kind
    {
        const char *name;
        std::function<void(OpenLineTest &)> open;
        // Types the header after New has put the focus in the number box.
        std::function<void(OpenLineTest &)> header;
        const char *firstAmount; // the editor the first line's amount is typed into
        const char *secondAmount; // the editor the open line's amount is typed into
        QString source; // the postings' source; empty: the budget, which posts nothing
    };

    static std::vector<Kind> kinds()
    {
        const auto numberAndDate = [](const QString &number, const QString &date) {
            return [number, date](OpenLineTest &) {
                retype(number);
                press(Qt::Key_Return);
                retype(date);
                press(Qt::Key_Return);
            };
        };
        const auto note = [numberAndDate](const QString &number) {
            return [numberAndDate, number](OpenLineTest &t) {
                numberAndDate(number, u"05082024"_s)(t);
                EXPECT_EQ(focused(), t.control("TxtParty"));
                type(u"PARTY"_s);
                press(Qt::Key_Return);
            };
        };
        return {
            { "journal", [](OpenLineTest &t) { t.open<FrmJournalVoucher>(); }, numberAndDate(u"J1"_s, u"05082024"_s),
              "TxtGrdDrAmt", "txtGrdCrAmt", u"JV"_s },
            { "opening balance",
              [](OpenLineTest &t) {
                  session().CompanyStartDate = QDate(2024, 8, 6);
                  t.open<FrmOpeningBalance>();
              },
              numberAndDate(u"OB1"_s, u"05082024"_s), "TxtGrdDrAmt", "txtGrdCrAmt", u"OB"_s },
            { "cash receipt", [](OpenLineTest &t) { t.open<FrmCashBank>(); },
              [numberAndDate](OpenLineTest &t) {
                  numberAndDate(u"CB1"_s, u"05082024"_s)(t);
                  t.control<QComboBox>("CmbVoucherType")->setCurrentText(u"Receipt"_s);
              },
              "TxtGrdRecAmt", "TxtGrdRecAmt", u"CB"_s },
            { "debit note", [](OpenLineTest &t) { t.open<FrmDebitNote>(); }, note(u"D1"_s), "TxtGrdAmt", "TxtGrdAmt",
              u"DN"_s },
            { "credit note", [](OpenLineTest &t) { t.open<FrmCreditNote>(); }, note(u"C1"_s), "TxtGrdAmt",
              "TxtGrdAmt", u"CN"_s },
            { "budget",
              [](OpenLineTest &t) {
                  session().CompanyStartDate = QDate(2024, 8, 6);
                  t.open<FrmBudget>();
              },
              numberAndDate(u"B1"_s, u"15062031"_s), "txtGrdCrAmt", "txtGrdCrAmt", QString() },
        };
    }

    void SetUp() override
    {
        VoucherFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"UPDATE SystemControl SET CbCode = 'CASH'"_s);
    }

    // New, the header, a first line finished with Enter, and a second line typed into the
    // editors and left open: its ledger taken with Enter, its amount typed over the cell.
    void enterTwoLinesLeavingTheLastOpen(const Kind &kind, const QString &firstLedger, const QString &first,
                                         const QString &secondLedger, const QString &second)
    {
        click("TrbNew");
        kind.header(*this);
        openLine(1);
        ASSERT_EQ(focused(), control("TxtGrdGeneralLedger"));
        type(firstLedger);
        press(Qt::Key_Return);
        QLineEdit *amount = control(kind.firstAmount);
        while (focused() != amount && focused() && focused()->parentWidget() == form->grid()->viewport())
            press(Qt::Key_Return);
        ASSERT_EQ(focused(), amount);
        retype(first);
        // Enter finishes the line, or first moves on to the other amount (the opening balance).
        for (int presses = 0; presses < 3 && cell(1, 1).isEmpty(); ++presses)
            press(Qt::Key_Return);
        ASSERT_EQ(cell(1, 1), firstLedger);
        ASSERT_EQ(focused(), control("TxtGrdGeneralLedger")) << "the next line opens";
        type(secondLedger);
        press(Qt::Key_Return);
        amount = control(kind.secondAmount);
        // Past the amounts that are not this line's, as the user presses Enter past Dr.
        while (focused() != amount && focused() && focused()->parentWidget() == form->grid()->viewport())
            press(Qt::Key_Return);
        ASSERT_EQ(focused(), amount);
        retype(second);
    }

    // Every posted row of `source`, or the budget's lines, as "ledger amount".
    QStringList saved(const QString &source) const
    {
        QStringList rows;
        if (source.isEmpty()) {
            for (const auto &row : company->select(u"SELECT GLCode, CurrAmt FROM BudgetDetails ORDER BY SNo"_s))
                rows << row.text(0) + u" "_s + row.amount(1).format(u"0.00"_s);
            return rows;
        }
        for (const auto &row : company->select(u"SELECT GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                                               u"WHERE Source = ? ORDER BY Sno, GLCode"_s,
                                               { source })) {
            rows << row.text(0) + u" "_s + row.amount(1).format(u"0.00"_s) + u"/"_s
                    + row.amount(2).format(u"0.00"_s);
        }
        return rows;
    }

    QAbstractButton *ok() const { return control<QAbstractButton>("Cmdok"); }
};

// Rent debited 700 with Enter, then cash with 700 typed into the credit and a click on OK:
// the voucher is saved balanced, the typed line with it. The same for every voucher kind.
TEST_P(OpenLineTest, AClickOnOkSavesTheLineLeftOpen)
{
    const std::map<QString, QStringList> expected {
        { u"journal"_s, { u"EXP 700.00/0.00"_s, u"CASH 0.00/700.00"_s } },
        { u"opening balance"_s, { u"CASH 700.00/0.00"_s, u"VAT 0.00/700.00"_s } },
        { u"cash receipt"_s,
          { u"CASH 1000.00/0.00"_s, u"SALES 0.00/1000.00"_s, u"CASH 200.00/0.00"_s, u"INC1 0.00/200.00"_s } },
        { u"debit note"_s,
          { u"FREIGHT 0.00/100.00"_s, u"PARTY 100.00/0.00"_s, u"EXP 0.00/50.00"_s, u"PARTY 50.00/0.00"_s } },
        { u"credit note"_s,
          { u"FREIGHT 100.00/0.00"_s, u"PARTY 0.00/100.00"_s, u"EXP 50.00/0.00"_s, u"PARTY 0.00/50.00"_s } },
        { u"budget"_s, { u"SALES 500.00"_s, u"EXP 120.00"_s } },
    };
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.open(*this);
        ASSERT_FALSE(HasFatalFailure());
        const QString name = QLatin1String(kind.name);
        if (name == u"journal"_s)
            enterTwoLinesLeavingTheLastOpen(kind, u"EXP"_s, u"700"_s, u"CASH"_s, u"700"_s);
        else if (name == u"opening balance"_s)
            enterTwoLinesLeavingTheLastOpen(kind, u"CASH"_s, u"700"_s, u"VAT"_s, u"700"_s);
        else if (name == u"cash receipt"_s)
            enterTwoLinesLeavingTheLastOpen(kind, u"SALES"_s, u"1000"_s, u"INC1"_s, u"200"_s);
        else if (name == u"budget"_s)
            enterTwoLinesLeavingTheLastOpen(kind, u"SALES"_s, u"500"_s, u"EXP"_s, u"120"_s);
        else
            enterTwoLinesLeavingTheLastOpen(kind, u"FREIGHT"_s, u"100"_s, u"EXP"_s, u"50"_s);
        ASSERT_FALSE(HasFatalFailure());

        ASSERT_TRUE(ok()->isEnabled()) << "OK answers while a line is typed";
        QTest::mouseClick(ok(), Qt::LeftButton);
        messages.verify();
        EXPECT_TRUE(cell(1, 1).isEmpty()) << "cleared after the save";
        EXPECT_EQ(saved(kind.source), expected.at(name));
    }
}

// A line the checks refuse is not saved over: the click on OK is refused with the message
// Enter gives, the focus stays in the cell with the typed figure, and nothing is written.
TEST_P(OpenLineTest, AClickOnOkWithARefusedLineKeepsItOpen)
{
    const Kind journal = kinds().front();
    journal.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    click("TrbNew");
    journal.header(*this);
    openLine(1);
    type(u"CASH"_s);
    press(Qt::Key_Return);
    type(u"700"_s);
    press(Qt::Key_Return);
    ASSERT_EQ(cell(1, 1), u"CASH"_s);
    // A second cash or bank book debited.
    type(u"BANK"_s);
    press(Qt::Key_Return);
    QLineEdit *debit = control("TxtGrdDrAmt");
    ASSERT_EQ(focused(), debit);
    type(u"20"_s);
    messages.information(u"Multipal Cash or Bank Book with Debit Amount not allowed."_s);
    QTest::mouseClick(ok(), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(focused(), debit);
    EXPECT_EQ(debit->text(), u"20.00"_s) << "the figure typed, as its box shows figures";
    EXPECT_TRUE(debit->isVisible()) << "the line stays open";
    EXPECT_EQ(cell(2, 1), QString()) << "nothing of it was written";
    EXPECT_EQ(form->windowTitle(), u"Journal Voucher [NEW]"_s);
    EXPECT_TRUE(saved(u"JV"_s).isEmpty());
}

// A payment that takes the cash book below nothing asks first, in a real box; Yes saves
// every line, the one left open with them.
TEST_P(OpenLineTest, YesToTheNegativeBalanceSavesEveryLine)
{
    session().NegativeCashBalance = 1;
    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    const Kind payment { "cash payment", [](OpenLineTest &t) { t.open<FrmCashBank>(); },
                         [](OpenLineTest &) {
                             retype(u"CB2"_s);
                             press(Qt::Key_Return);
                             retype(u"05082024"_s);
                             press(Qt::Key_Return);
                         },
                         "txtGrdPayAmt", "txtGrdPayAmt", u"CB"_s };
    payment.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    enterTwoLinesLeavingTheLastOpen(payment, u"EXP"_s, u"100"_s, u"PURCH"_s, u"50"_s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(control<QComboBox>("CmbVoucherType")->currentText(), u"Payment"_s);

    QString asked;
    answerTheBoxWhenItShows(form.get(), asked, [](QMessageBox &box) {
        QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_TRUE(asked.endsWith(u" is going to Negative Balance, Do you want to be continue?"_s))
        << asked.toStdString();
    EXPECT_TRUE(cell(1, 1).isEmpty()) << "cleared after the save";
    EXPECT_EQ(saved(u"CB"_s), (QStringList { u"CASH 0.00/100.00"_s, u"EXP 100.00/0.00"_s, u"CASH 0.00/50.00"_s,
                                              u"PURCH 50.00/0.00"_s }));
}

// In the main window's area of child windows a press on a form's X takes the focus to the
// child window before the question comes; answered No, the line typed is still there and OK
// saves it with the others.
TEST_P(OpenLineTest, TheXAnsweredNoKeepsTheOpenLineForOk)
{
    QMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    window.resize(1200, 700);
    form = std::make_unique<FrmJournalVoucher>(*company, *local);
    QMdiSubWindow *sub = area->addSubWindow(form.get());
    // The area owns its child windows; the fixture's form is taken back out before it goes.
    const auto takeBack = qScopeGuard([&] {
        if (form)
            area->removeSubWindow(form.get());
    });
    ASSERT_TRUE(showActive(window));
    sub->show();
    area->setActiveSubWindow(sub);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const Kind journal = kinds().front();
    enterTwoLinesLeavingTheLastOpen(journal, u"EXP"_s, u"700"_s, u"CASH"_s, u"700"_s);
    ASSERT_FALSE(HasFatalFailure());

    const QPoint x = closeButtonOf(*sub);
    ASSERT_FALSE(x.isNull());
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    QTest::mouseClick(sub, Qt::LeftButton, {}, x);
    messages.verify();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(control("txtGrdCrAmt")->text(), u"700"_s) << "the typed line is still on the screen";

    QTest::mouseClick(ok(), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(saved(u"JV"_s), (QStringList { u"EXP 700.00/0.00"_s, u"CASH 0.00/700.00"_s }));
}

VANTREL_ON_BOTH_ENGINES(OpenLineTest);

} // namespace
