// The class setup and the daily exchange rates worked as the user works them.
#include "masters/forms/frmclasssetup.h"
#include "masters/forms/frmdailyforexrate.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "tests/core/companytest.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Drives the forms through keys and focus, so the tests also pin the order in which Return walks
// the boxes. Messages and dialogs are scripted before the key or click that raises them and
// verified right after it.
class RatesForms : public CompanyTest
{
protected:
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Works on whatever has the focus at the moment of the call. Selecting first makes the typed
    // text replace the old, and since Return moves on, successive calls fill successive boxes.
    static void enter(const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(focused()))
            edit->selectAll();
        type(text);
        press(Qt::Key_Return);
    }

    // The rupee without rates and the dollar with one day's, 05/01/2024.
    void addCurrencies()
    {
        company->execute(QStringLiteral("INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName) VALUES "
                                        "('USD', 'US Dollar', 'USD'), ('INR', 'Indian Rupee', 'INR')"));
        company->execute(QStringLiteral("INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, "
                                        "FCSalesRate, FCBuyRate) VALUES ('USD', ?, '21/09/2080', 132, 133, 131)"),
                         { QDate(2024, 1, 5) });
    }

    // Shows the currencies' list (opened after `addCurrencies`) with the dollar chosen: its
    // rates grid.
    ui::Grid &showDollarRates(FrmDailyForexRate &form)
    {
        // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand
        // in a function that returns a reference. The rupee is listed first, so one Down reaches
        // the dollar.
        EXPECT_TRUE(showActive(form));
        form.currencyGrid().setFocus();
        press(Qt::Key_Down);
        return form.rateGrid();
    }

    MessageScript messages;
    DialogScript dialogs;
};

TEST_P(RatesForms, ClassSegmentsTypedOneByOne)
{
    FrmClassSetup form(*company);
    ASSERT_TRUE(showActive(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Class Setup"));
    auto *segment = control<QComboBox>(form, "Cbotype");
    auto *desc = control<QLineEdit>(form, "TxtStName");
    auto *length = control<QLineEdit>(form, "TxtLenght");
    EXPECT_EQ(segment->itemText(2), QStringLiteral("III"));

    // Goes to the second segment while the first is still undefined, which sets up the "Serially"
    // refusal further down.
    segment->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(segment->currentIndex(), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), desc);
    enter(QStringLiteral("Dept"));
    EXPECT_EQ(focused(), length);
    // The x is dropped and the 7 stays, a valid digit but above the limit of five, so Return is
    // refused and the focus does not leave the box.
    type(QStringLiteral("x7"));
    EXPECT_EQ(length->text(), QStringLiteral("7")) << "digits only";
    messages.information(QStringLiteral("Class Lenght Cannot Greater Than Five"));
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focused(), length);
    // The 3 replaces the refused 7. The Return inside enter accepts the length; the next one
    // attempts the save, which fails on the segment order.
    enter(QStringLiteral("3"));
    messages.information(QStringLiteral("Class Segment Must be Use Serially"));
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focused(), segment);

    // The refused code and length are still typed: choosing another segment asks first.
    messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
    // Up goes from the second segment back to the first, and the Yes lets the typed Dept and 3 be
    // dropped.
    press(Qt::Key_Up);
    messages.verify();
    EXPECT_TRUE(desc->text().isEmpty());
    press(Qt::Key_Return);
    enter(QStringLiteral("Region"));
    enter(QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_TRUE(desc->text().isEmpty());
    EXPECT_EQ(focused(), segment);
    EXPECT_EQ(company->select(QStringLiteral("SELECT ClassSegDesc, Lenght FROM ClassSetup WHERE Segment = 1"))
                  .first()
                  .text(0),
              QStringLiteral("Region"));
    // Choosing the segment again shows it.
    press(Qt::Key_Down);
    // The save emptied the boxes, so leaving the segment and coming back proves that its values
    // come from the stored row.
    press(Qt::Key_Up);
    EXPECT_EQ(desc->text(), QStringLiteral("Region"));
    EXPECT_EQ(length->text(), QStringLiteral("3"));

    // Closing rebuilds the class mask.
    form.close();
    // One stored segment of length 3 gives three C's.
    EXPECT_EQ(session().ClassMask, QStringLiteral("CCC"));
}

TEST_P(RatesForms, TheDaysOfACurrency)
{
    // The days used below, 05/01/2024 to 07/01/2024, lie inside this range.
    session().ActiveDateFrom = QDate(2023, 7, 17);
    session().ActiveDateTo = QDate(2024, 7, 15);
    addCurrencies();

    FrmDailyForexRate form(*company, *company);
    ASSERT_TRUE(showActive(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Daily Forex Rate"));
    ui::Grid &currencies = form.currencyGrid();
    ui::Grid &rates = form.rateGrid();
    // Row 0 is the header, so two currencies still give 1 + 10 = 11 rows, and the data starts at
    // row 1.
    EXPECT_EQ(currencies.model().rows(), 11) << "ten body rows at least";
    EXPECT_EQ(currencies.model().text(1, 0), QStringLiteral("INR"));
    EXPECT_TRUE(rates.model().text(1, 0).isEmpty()) << "the rupee has no rates";
    currencies.setFocus();
    // Moving the current row from 1 to 2 is enough to refill the rates grid; Return afterwards
    // only carries the focus over to it.
    press(Qt::Key_Down);
    EXPECT_EQ(currencies.model().text(currencies.row(), 0), QStringLiteral("USD"));
    EXPECT_EQ(rates.model().rowTexts(1),
              QStringList({ QStringLiteral("05/01/2024"), QStringLiteral("132.00"), QStringLiteral("133.00"),
                            QStringLiteral("131.00") }));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), &rates);

    // A blank row: a new day, the one after the latest rate; the zero rates refused in order.
    press(Qt::Key_Down);
    // The handler runs while the entry dialog is open, inside the Return pressed after this block,
    // so it has to be registered before that key. It must also close the dialog itself.
    dialogs.expect(QStringLiteral("FrmDailyForexRateEntry"), [this](QDialog &entry) {
        EXPECT_EQ(entry.windowTitle(), QStringLiteral("Daily Forex Rate Entry"));
        EXPECT_EQ(control<QLineEdit>(entry, "TxtDesc")->text(), QStringLiteral("US Dollar"));
        EXPECT_EQ(control<QLineEdit>(entry, "TxtDate")->text(), QStringLiteral("06/01/2024"));
        EXPECT_EQ(focused(), control<QLineEdit>(entry, "TxtDate"));
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), control<QLineEdit>(entry, "TxtLocalRate"));
        // Leaving the box rounds to two decimals: 132.456 becomes 132.46.
        type(QStringLiteral("132.456"));
        press(Qt::Key_Return);
        EXPECT_EQ(control<QLineEdit>(entry, "TxtLocalRate")->text(), QStringLiteral("132.46"));
        // Both foreign rates are still blank, yet only the sales rate is reported: it is checked
        // before the buying rate, and the focus goes to the box at fault.
        messages.information(QStringLiteral("Foreign Sales Rate Cannot be Zero."));
        QTest::mouseClick(control<QAbstractButton>(entry, "Cmdok"), Qt::LeftButton);
        messages.verify();
        EXPECT_EQ(focused(), control<QLineEdit>(entry, "txtFCSalesRate"));
        enter(QStringLiteral("133"));
        // This Return leaves the last rate box; the one on the next line saves.
        enter(QStringLiteral("131.5"));
        press(Qt::Key_Return);
        // Saved: the next day proposed, the list refilled, the dialog still open.
        EXPECT_EQ(control<QLineEdit>(entry, "TxtDate")->text(), QStringLiteral("07/01/2024"));
        EXPECT_TRUE(control<QLineEdit>(entry, "TxtLocalRate")->text().isEmpty());
        // No question is scripted here, as the save has left no typed rate to lose.
        QTest::mouseClick(control<QAbstractButton>(entry, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    // The new day stands below 05/01/2024, so the list runs from the oldest day to the latest.
    EXPECT_EQ(rates.model().rowTexts(2),
              QStringList({ QStringLiteral("06/01/2024"), QStringLiteral("132.46"), QStringLiteral("133.00"),
                            QStringLiteral("131.50") }));

    // An existing day shows its rates; saved again, it is replaced.
    rates.setCurrentCell(1, 1);
    dialogs.expect(QStringLiteral("FrmDailyForexRateEntry"), [](QDialog &entry) {
        EXPECT_EQ(control<QLineEdit>(entry, "TxtDate")->text(), QStringLiteral("05/01/2024"));
        EXPECT_EQ(control<QLineEdit>(entry, "txtFCSalesRate")->text(), QStringLiteral("133.00"));
        auto *local = control<QLineEdit>(entry, "TxtLocalRate");
        local->setFocus();
        local->selectAll();
        QTest::keyClicks(local, QStringLiteral("140"));
        QTest::mouseClick(control<QAbstractButton>(entry, "Cmdok"), Qt::LeftButton);
        // A save leaves the dialog open, as the new day above showed, so it is closed here to let
        // the Return that opened it come back.
        entry.reject();
    });
    press(Qt::Key_Return);
    dialogs.verify();
    const db::Rows stored = company->select(
        QStringLiteral("SELECT LocalRate FROM CurrencyRate WHERE CurrCode = 'USD' ORDER BY FxDate"));
    // Two rows, 05/01 and 06/01, show that the second save of 05/01 added none. Ordered by FxDate,
    // the first row is the replaced day, now 140 instead of 132.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first().amount(0), Amount::fromInt(140));
}

// The entry dialog reads the day as the list shows it: a calendar the company's settings
// took after the list opened (System Control saved meanwhile) once read the list's AD day
// as a Miti, and the dialog found no rates for it.
TEST_P(RatesForms, TheEntryReadsTheDayInTheCalendarOfTheList)
{
    addCurrencies();
    FrmDailyForexRate form(*company, *company);
    ui::Grid &rates = showDollarRates(form);
    ASSERT_EQ(rates.model().text(1, 0), QStringLiteral("05/01/2024"));

    // The mode changes only after the list has been filled, so the grid still holds 05/01/2024 as
    // an AD day while the session already says otherwise.
    session().DateMode = QStringLiteral("M");
    // The guard sets the mode back to D on every way out of the test, so the changed session does
    // not outlast it.
    const auto restore = qScopeGuard([] { session().DateMode = QStringLiteral("D"); });
    rates.setFocus();
    rates.setCurrentCell(1, 1);
    dialogs.expect(QStringLiteral("FrmDailyForexRateEntry"), [](QDialog &entry) {
        EXPECT_EQ(control<QLineEdit>(entry, "TxtDate")->text(), QStringLiteral("05/01/2024"));
        // The 133.00 is the real proof: the date text alone could match even if no rates had been
        // found for the day.
        EXPECT_EQ(control<QLineEdit>(entry, "txtFCSalesRate")->text(), QStringLiteral("133.00"));
        entry.reject();
    });
    press(Qt::Key_Return);
    dialogs.verify();
}

// A rate typed in the entry dialog goes only on the user's word: Esc asks, No keeps the
// dialog and the rate, Yes closes it with the day's stored rate as it was.
TEST_P(RatesForms, TheEntryAsksBeforeATypedRateGoes)
{
    addCurrencies();
    FrmDailyForexRate form(*company, *company);
    ui::Grid &rates = showDollarRates(form);
    rates.setFocus();
    rates.setCurrentCell(1, 1);
    dialogs.expect(QStringLiteral("FrmDailyForexRateEntry"), [this](QDialog &entry) {
        auto *local = control<QLineEdit>(entry, "TxtLocalRate");
        local->setFocus();
        local->selectAll();
        // Typed over the stored 132, this gives the dialog an unsaved change to ask about.
        QTest::keyClicks(local, QStringLiteral("150"));
        messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::No);
        press(Qt::Key_Escape);
        messages.verify();
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(local->text(), QStringLiteral("150"));
        // Each Esc gets its own scripted question and its own verify, so the second answer cannot
        // stand in for the first.
        messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
        press(Qt::Key_Escape);
        messages.verify();
        // Nothing here calls reject, so the dialog can only have closed through the Esc answered
        // with Yes.
        EXPECT_FALSE(entry.isVisible());
    });
    press(Qt::Key_Return);
    dialogs.verify();
    // The dollar has a single rate row, so no order is needed; 132 is the rate addCurrencies
    // inserted, not the dropped 150.
    EXPECT_EQ(company->select(QStringLiteral("SELECT LocalRate FROM CurrencyRate WHERE CurrCode = 'USD'"))
                  .first()
                  .amount(0),
              Amount::fromInt(132));
}

// A TEST_P body runs only once its suite is instantiated with parameters. This line does that for
// the whole fixture, so a further TEST_P on RatesForms needs no line of its own.
VANTREL_ON_BOTH_ENGINES(RatesForms);

} // namespace
