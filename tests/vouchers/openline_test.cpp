// The line a user is still typing when he leaves the voucher with the mouse: what the
// editors show is what the books get, whichever kind of voucher and whichever way out.
#include "tests/vouchers/voucherformtest.h"

#include "core/kit/messagebox.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "vouchers/entry/voucherentry.h"
#include "vouchers/forms/frmcashbank.h"
#include "vouchers/forms/frmjournalvoucher.h"
#include "vouchers/forms/frmnote.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <functional>
#include <string_view>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A main window whose area of child windows shows `form`, as the program shows its forms.
// The area owns its child windows: the form is taken back out before the window goes, for
// its owner to delete.
class InMainWindow
{
public:
    explicit InMainWindow(QWidget *form)
        : area(new QMdiArea)
        , m_form(form)
    {
        window.setCentralWidget(area);
        window.resize(1400, 800);
        sub = area->addSubWindow(form);
    }
    ~InMainWindow()
    {
        if (m_form)
            area->removeSubWindow(m_form);
    }
    InMainWindow(const InMainWindow &) = delete;
    InMainWindow &operator=(const InMainWindow &) = delete;

    QMainWindow window;
    QMdiArea *area;
    QMdiSubWindow *sub = nullptr;

private:
    QPointer<QWidget> m_form;
};

class OpenLineTest : public VoucherFormTest<VoucherForm>
{
public:
    using VoucherFormTest::control;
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

    // The two lines of `kind` as the tests type them: the first ended with Enter, the
    // second left open with its amount typed.
    struct TwoLines
    {
        QString firstLedger, first, secondLedger, second;
    };
    static TwoLines twoLinesOf(const QString &name)
    {
        if (name == u"journal"_s)
            return { u"EXP"_s, u"700"_s, u"CASH"_s, u"700"_s };
        if (name == u"opening balance"_s)
            return { u"CASH"_s, u"700"_s, u"VAT"_s, u"700"_s };
        if (name == u"cash receipt"_s)
            return { u"SALES"_s, u"1000"_s, u"INC1"_s, u"200"_s };
        if (name == u"budget"_s)
            return { u"SALES"_s, u"500"_s, u"EXP"_s, u"120"_s };
        return { u"FREIGHT"_s, u"100"_s, u"EXP"_s, u"50"_s };
    }

    // The postings OK gives for both lines of each kind.
    static std::map<QString, QStringList> bothLinesSaved()
    {
        return {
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
    }

    // A press and release on `target` as the window system makes them: the press reaches
    // the form's window before the focus moves.
    static void clickThroughWindow(QWidget *target, QPoint at = {})
    {
        QWidget *top = target->window();
        if (at.isNull())
            at = target->rect().center();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
    }
    // Types `text` key by key to whatever holds the focus as each key comes, as on a desk:
    // the first key typed on the grid opens a cell, the next ones go to its editor.
    static void typeKeys(const QString &text)
    {
        for (const QChar c : text)
            type(QString(c));
    }
    // A click on a cell of the grid.
    void clickCell(int row, int col)
    {
        ui::Grid *grid = form->grid();
        clickThroughWindow(grid->viewport(), grid->cellRect(row, col).center());
    }
};

// Rent debited 700 with Enter, then cash with 700 typed into the credit and a click on OK:
// the voucher is saved balanced, the typed line with it. The same for every voucher kind.
TEST_P(OpenLineTest, AClickOnOkSavesTheLineLeftOpen)
{
    const std::map<QString, QStringList> expected = bothLinesSaved();
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.open(*this);
        ASSERT_FALSE(HasFatalFailure());
        const QString name = QLatin1String(kind.name);
        const TwoLines lines = twoLinesOf(name);
        enterTwoLinesLeavingTheLastOpen(kind, lines.firstLedger, lines.first, lines.secondLedger, lines.second);
        ASSERT_FALSE(HasFatalFailure());

        ASSERT_TRUE(ok()->isEnabled()) << "OK answers while a line is typed";
        QTest::mouseClick(ok(), Qt::LeftButton);
        messages.verify();
        EXPECT_TRUE(cell(1, 1).isEmpty()) << "cleared after the save";
        EXPECT_EQ(saved(kind.source), expected.at(name));
    }
}

// The open second line left for anything else of the form before OK: it is taken in as
// Enter takes it in, and the books get what the screen showed. A click into the remarks,
// a click on the first line and its amount typed again, Up and the first amount typed
// again, Down, Tab, a click on the toolbar (closed while a voucher is typed), and Delete
// on the first line's number, which removes that line and keeps the open one.
TEST_P(OpenLineTest, AnOpenLineLeftForAnythingElseIsTakenIn)
{
    const std::map<QString, QStringList> bothLines = bothLinesSaved();
    const QStringList ways { u"remarks"_s, u"another row"_s, u"up"_s, u"down"_s, u"tab"_s, u"toolbar"_s,
                             u"delete another row"_s };
    int number = 0;
    for (const QString &way : ways) {
        for (const Kind &kind : kinds()) {
            const QString name = QLatin1String(kind.name);
            if (name == u"budget"_s)
                continue;
            SCOPED_TRACE(name.toStdString() + ", " + way.toStdString());
            kind.open(*this);
            ASSERT_FALSE(HasFatalFailure());
            // Each round its own number: the header types it.
            Kind numbered = kind;
            const QString vno = u"V"_s + QString::number(++number);
            const auto header = kind.header;
            numbered.header = [header, vno](OpenLineTest &t) {
                header(t);
                t.control("TxtVNo")->setText(vno);
            };
            const TwoLines lines = twoLinesOf(name);
            enterTwoLinesLeavingTheLastOpen(numbered, lines.firstLedger, lines.first, lines.secondLedger, lines.second);
            ASSERT_FALSE(HasFatalFailure());
            QLineEdit *open = control(kind.secondAmount);
            const int amountCol = form->rowEditor()->columnOf(control(kind.firstAmount));
            QStringList expected = bothLines.at(name);

            if (way == u"remarks"_s) {
                clickThroughWindow(control("TxtRemarks"));
                EXPECT_EQ(focused(), control("TxtRemarks"));
            } else if (way == u"another row"_s) {
                clickCell(1, amountCol);
                typeKeys(lines.first);
                EXPECT_EQ(control(kind.firstAmount)->text(), lines.first) << "typed over the first line's amount";
                EXPECT_EQ(form->rowEditor()->row(), 1);
            } else if (way == u"up"_s) {
                press(Qt::Key_Up);
                EXPECT_FALSE(open->isVisible());
                EXPECT_EQ(form->grid()->row(), 1);
                EXPECT_EQ(form->grid()->col(), form->rowEditor()->columnOf(open));
                // The first line's amount typed again where it stands in the column moved up.
                if (open == control(kind.firstAmount)) {
                    typeKeys(lines.first);
                    EXPECT_EQ(form->rowEditor()->row(), 1);
                    EXPECT_EQ(open->text(), lines.first) << "never after the old text";
                }
            } else if (way == u"down"_s) {
                press(Qt::Key_Down);
                EXPECT_EQ(form->grid()->row(), 3);
            } else if (way == u"tab"_s) {
                press(Qt::Key_Tab);
            } else if (way == u"toolbar"_s) {
                clickThroughWindow(control<QAbstractButton>("TrbNew"));
            } else {
                clickCell(1, 0);
                press(Qt::Key_Delete);
                EXPECT_EQ(cell(1, 1), lines.secondLedger) << "the first line went, the open one stays";
                EXPECT_TRUE(cell(2, 1).isEmpty());
                expected = expected.mid(expected.size() / 2);
            }
            if (way != u"another row"_s && way != u"up"_s && way != u"tab"_s && way != u"toolbar"_s) {
                EXPECT_FALSE(form->rowEditor()->isShown()) << "taken in";
                EXPECT_FALSE(cell(way == u"delete another row"_s ? 1 : 2, 1).isEmpty());
            }
            // A journal of one line does not balance; an opening balance may stand alone.
            const bool balances = way != u"delete another row"_s || name != u"journal"_s;
            if (!balances)
                messages.anyInformation();
            QTest::mouseClick(ok(), Qt::LeftButton);
            messages.verify();
            if (balances) {
                EXPECT_TRUE(cell(1, 1).isEmpty()) << "cleared after the save";
                EXPECT_EQ(saved(kind.source), expected);
                company->execute(u"DELETE FROM ACTransaction"_s);
            } else {
                EXPECT_EQ(cell(1, 1), lines.secondLedger) << "refused, the line on the screen";
                EXPECT_TRUE(saved(kind.source).isEmpty());
            }
            form.reset();
        }
    }
}

// The footer follows the open line as it is typed, and a click away from it then OK saves
// what the footer showed, with no notice; the line is written at the click.
TEST_P(OpenLineTest, TheFooterFollowsTheOpenLine)
{
    const Kind receipt = kinds().at(2);
    receipt.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    enterTwoLinesLeavingTheLastOpen(receipt, u"SALES"_s, u"1000"_s, u"INC1"_s, u"200"_s);
    ASSERT_FALSE(HasFatalFailure());
    QLineEdit *total = control("TxtTotDr");
    ASSERT_TRUE(total);
    EXPECT_EQ(vouchers::leadingAmount(total->text()), Amount::typed(u"1200"_s)) << "the open line's 200 counts";
    QTest::keyClick(control("TxtGrdRecAmt"), Qt::Key_Backspace);
    EXPECT_EQ(vouchers::leadingAmount(total->text()), Amount::typed(u"1020"_s)) << "as it is typed";
    type(u"0"_s);
    clickThroughWindow(control("TxtRemarks"));
    EXPECT_EQ(cell(2, 1), u"INC1"_s) << "written at the click";
    EXPECT_EQ(vouchers::leadingAmount(total->text()), Amount::typed(u"1200"_s));
    QTest::mouseClick(ok(), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(saved(u"CB"_s), bothLinesSaved().at(u"cash receipt"_s));
}

// A line the checks refuse is not saved over, whichever way it is left: a click on OK, into
// the remarks or on the first line gives the message Enter gives (in a real box too), the
// focus stays in the cell with the typed figure, the click goes nowhere, and nothing is
// written.
TEST_P(OpenLineTest, ARefusedLineStaysOpenWhicheverWayItIsLeft)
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
    const QString refusal = u"Multipal Cash or Bank Book with Debit Amount not allowed."_s;
    for (const std::string_view way : { "ok", "remarks", "first line", "remarks, a real box" }) {
        SCOPED_TRACE(way);
        if (way == "remarks, a real box") {
            // The message in its own modal loop, closed with Enter as the user closes it.
            WindowMessages realBoxes;
            ScopedMessageService service(&realBoxes);
            QString shown;
            closeTheBoxWhenItShows(shown);
            clickThroughWindow(control("TxtRemarks"));
            EXPECT_EQ(shown, refusal);
        } else {
            messages.information(refusal);
            if (way == "ok")
                QTest::mouseClick(ok(), Qt::LeftButton);
            else if (way == "remarks")
                clickThroughWindow(control("TxtRemarks"));
            else
                clickCell(1, 1);
            messages.verify();
        }
        EXPECT_EQ(focused(), debit);
        EXPECT_EQ(vouchers::leadingAmount(debit->text()), Amount::typed(u"20"_s)) << "the figure typed";
        EXPECT_TRUE(debit->isVisible()) << "the line stays open";
        EXPECT_EQ(form->rowEditor()->row(), 2);
        EXPECT_EQ(form->grid()->row(), 2) << "the press chose no other line";
        EXPECT_EQ(cell(2, 1), QString()) << "nothing of it was written";
        EXPECT_EQ(form->windowTitle(), u"Journal Voucher [NEW]"_s);
        EXPECT_TRUE(saved(u"JV"_s).isEmpty());
    }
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
    form = std::make_unique<FrmJournalVoucher>(*company, *local);
    InMainWindow main(form.get());
    QMdiSubWindow *sub = main.sub;
    ASSERT_TRUE(showActive(main.window));
    sub->show();
    main.area->setActiveSubWindow(sub);
    ASSERT_TRUE(windowActive(&main.window));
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

// Another form of the main window taking the focus is no leaving of the voucher: a click into
// a journal begun in another child window keeps the line typed open in its editors, as it
// was, with nothing of it written and nothing asked; back in the voucher, OK saves it with
// the others.
TEST_P(OpenLineTest, AnotherFormTakingTheFocusKeepsTheOpenLineAsItIs)
{
    form = std::make_unique<FrmJournalVoucher>(*company, *local);
    InMainWindow main(form.get());
    QMdiArea *area = main.area;
    QMdiSubWindow *sub = main.sub;
    // The other journal is the area's own.
    auto *other = new FrmJournalVoucher(*company, *local);
    QMdiSubWindow *otherSub = area->addSubWindow(other);
    ASSERT_TRUE(showActive(main.window));
    otherSub->show();
    sub->show();
    area->tileSubWindows();
    // A journal begun in the other window, its remarks open to a click.
    area->setActiveSubWindow(otherSub);
    QTest::mouseClick(test::control<QAbstractButton>(*other, "TrbNew"), Qt::LeftButton);
    auto *otherRemarks = test::control<QLineEdit>(*other, "TxtRemarks");
    ASSERT_TRUE(otherRemarks->isEnabled());
    area->setActiveSubWindow(sub);
    ASSERT_TRUE(windowActive(&main.window));
    const Kind journal = kinds().front();
    enterTwoLinesLeavingTheLastOpen(journal, u"EXP"_s, u"700"_s, u"CASH"_s, u"700"_s);
    ASSERT_FALSE(HasFatalFailure());
    QLineEdit *open = control("txtGrdCrAmt");
    ASSERT_EQ(focused(), open);

    clickThroughWindow(otherRemarks);
    messages.verify();
    EXPECT_EQ(focused(), otherRemarks);
    EXPECT_EQ(area->activeSubWindow(), otherSub);
    EXPECT_TRUE(form->rowEditor()->isShown()) << "the line stays open";
    EXPECT_EQ(form->rowEditor()->row(), 2);
    EXPECT_EQ(form->grid()->row(), 2);
    EXPECT_EQ(open->text(), u"700"_s);
    EXPECT_EQ(control("TxtGrdGeneralLedger")->text(), u"CASH"_s);
    EXPECT_EQ(cell(2, 1), QString()) << "nothing of it was written";
    EXPECT_EQ(form->windowTitle(), u"Journal Voucher [NEW]"_s);

    clickThroughWindow(ok());
    messages.verify();
    EXPECT_EQ(saved(u"JV"_s), (QStringList { u"EXP 700.00/0.00"_s, u"CASH 0.00/700.00"_s }));
}

// In the main window's area of child windows the record toolbar answers as it looks. In EDIT
// and NEW every one of its buttons is disabled, and a click on one does nothing at all: the
// focus does not move, so the box left runs no check, the number box empty in EDIT says
// nothing, and the remarks being typed keep their text and take the next key after it.
TEST_P(OpenLineTest, AClickOnADisabledToolbarButtonLeavesTheFocusWhereItWas)
{
    form = std::make_unique<FrmJournalVoucher>(*company, *local);
    InMainWindow main(form.get());
    ASSERT_TRUE(showActive(main.window));
    main.sub->show();
    main.area->setActiveSubWindow(main.sub);
    ASSERT_TRUE(windowActive(&main.window));
    const QStringList toolbar { u"TrbNew"_s,   u"TrbEdit"_s,     u"TrbDelete"_s, u"TrbExit"_s,
                                u"TrbFirst"_s, u"TrbPrevious"_s, u"TrbNext"_s,   u"TrbLast"_s };
    const auto enabled = [&] {
        QStringList on;
        for (const QString &name : toolbar) {
            if (form->findChild<QAbstractButton *>(name)->isEnabled())
                on << name;
        }
        return on;
    };
    EXPECT_EQ(enabled(), toolbar) << "browsing";
    int focusMoves = 0;
    QObject watch;
    QObject::connect(qApp, &QApplication::focusChanged, &watch, [&focusMoves] { ++focusMoves; });
    const auto clickEach = [&](QWidget *holder) {
        for (const QString &name : toolbar) {
            focusMoves = 0;
            clickThroughWindow(form->findChild<QAbstractButton *>(name));
            EXPECT_EQ(focusMoves, 0) << name.toStdString();
            EXPECT_EQ(focused(), holder) << name.toStdString();
        }
    };

    click("TrbEdit");
    ASSERT_EQ(focused(), form->numberBox());
    EXPECT_EQ(enabled(), QStringList()) << "EDIT";
    clickEach(form->numberBox());
    messages.verify();
    EXPECT_EQ(form->tag(), u"EDIT"_s);

    press(Qt::Key_Escape);
    ASSERT_EQ(form->tag(), QString());
    click("TrbNew");
    kinds().front().header(*this);
    EXPECT_EQ(enabled(), QStringList()) << "NEW";
    QLineEdit *remarks = control("TxtRemarks");
    clickThroughWindow(remarks);
    ASSERT_EQ(focused(), remarks);
    type(u"rent"_s);
    clickEach(remarks);
    type(u" due"_s);
    EXPECT_EQ(remarks->text(), u"rent due"_s);
    messages.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
}

VANTREL_ON_BOTH_ENGINES(OpenLineTest);

} // namespace
