// The print dialog: its printers, its checks and what Print gives the job.
#include "reportwindow/printengine/forms/frmprint.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/messagescript.h"
#include "tests/support/printers.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

// Opens the print dialog on an engine with three made-up printers and checks what it shows, what
// it refuses and what it hands to the job. The dialog is given just the engine, so the job reaches
// it as the engine's shared one.
class PrintDialog : public ::testing::Test
{
protected:
    PrintDialog()
    {
        fake.printer->printers = { { u"Office Laser"_s, false }, { u"\\\\server\\ledger"_s, false },
                                   { u"Shared Inkjet"_s, true } };
        // The second printer, not the first: a dialog that simply left its list at the top entry
        // would fail.
        fake.printer->current = u"\\\\server\\ledger"_s;
        job = std::make_shared<clsPrint>(fake.engine);
        fake.engine.SharedPrintJob = job;
    }

    template<typename Control>
    Control *control(frmPrint &dialog, const QString &name)
    {
        auto *found = dialog.findChild<Control *>(name);
        // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a
        // function that has to return one. The name in the message tells which control is absent.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void type(frmPrint &dialog, const QString &box, const QString &text)
    {
        // Sets the text in one go. Qt does not check setText against a validator, so the dialog's
        // own checks on Print are what a bad number meets.
        control<QLineEdit>(dialog, box)->setText(text);
    }
    void print(frmPrint &dialog)
    {
        // A real click, which a disabled button would ignore, unlike a direct call of its slot.
        QTest::mouseClick(control<QAbstractButton>(dialog, u"cmdPrint"_s), Qt::LeftButton);
    }

    fakes::FakeEngine fake;
    std::shared_ptr<clsPrint> job;
    test::MessageScript messages;
};

TEST_F(PrintDialog, ListsThePrintersWithTheirKindAndTheCurrentOneChosen)
{
    frmPrint dialog(fake.engine);
    auto *printers = control<QComboBox>(dialog, u"cboPrinters"_s);
    ASSERT_EQ(printers->count(), 3);
    EXPECT_EQ(printers->currentText(), u"\\\\server\\ledger"_s);
    EXPECT_EQ(printers->itemData(0).toString(), u"pl"_s);
    EXPECT_EQ(printers->itemData(1).toString(), u"pn"_s); // a share name
    EXPECT_EQ(printers->itemData(2).toString(), u"pn"_s); // remote
    EXPECT_EQ(control<QComboBox>(dialog, u"cboRange"_s)->count(), 3);
    EXPECT_EQ(dialog.windowTitle(), u"Print"_s);

    fake.printer->printers.clear();
    // A second dialog, since the first was filled before the printers were cleared.
    frmPrint none(fake.engine);
    auto *nothing = control<QComboBox>(none, u"cboPrinters"_s);
    // The list is not left empty: its one entry is the notice, and Print is disabled so that the
    // notice cannot be taken for a printer.
    ASSERT_EQ(nothing->count(), 1);
    EXPECT_EQ(nothing->itemText(0), u"Can't find any printer."_s);
    EXPECT_FALSE(control<QAbstractButton>(none, u"cmdPrint"_s)->isEnabled());
}

TEST_F(PrintDialog, RefusesABadRangeOrCopiesAndStaysOpen)
{
    frmPrint dialog(fake.engine);
    // Shown so that the visibility checks mean something: a refused Print has to leave the dialog
    // open.
    dialog.show();
    control<QRadioButton>(dialog, u"optPages"_s)->setChecked(true);
    EXPECT_TRUE(control<QLineEdit>(dialog, u"txtFrom"_s)->isEnabled());
    // Both numbers are possible pages; it is their order, from 3 to 2, that is refused.
    type(dialog, u"txtFrom"_s, u"3"_s);
    type(dialog, u"txtTo"_s, u"2"_s);
    messages.information(u"Invalid print range."_s);
    print(dialog);
    EXPECT_FALSE(dialog.isPrint());
    EXPECT_TRUE(dialog.isVisible());
    // No job has a page 1000: refused, not taken as an error of the job.
    type(dialog, u"txtFrom"_s, u"1000"_s);
    type(dialog, u"txtTo"_s, u"1000"_s);
    messages.information(u"Invalid print range."_s);
    print(dialog);
    EXPECT_FALSE(dialog.isPrint());

    // With All the numbers are taken and ignored.
    QTest::mouseClick(control<QLabel>(dialog, u"lblAll"_s), Qt::LeftButton);
    EXPECT_TRUE(control<QRadioButton>(dialog, u"optAll"_s)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(dialog, u"txtFrom"_s)->isEnabled());
    // The nearest values outside the range of 1 to 999, one at each end.
    for (const QString &copies : { u"0"_s, u"1000"_s }) {
        type(dialog, u"txtCopies"_s, copies);
        messages.information(u"Copies can be between 1 and 999"_s);
        print(dialog);
        EXPECT_FALSE(dialog.isPrint());
    }
    type(dialog, u"txtCopies"_s, u"1"_s);
    print(dialog);
    EXPECT_TRUE(dialog.isPrint());
    // Zero for both, although the disabled boxes still hold 1000: with All the job gets no page
    // limits.
    EXPECT_EQ(job->FromPage(), 0);
    EXPECT_EQ(job->ToPage(), 0);
}

TEST_F(PrintDialog, PrintGivesTheChoicesToTheJobAndChoosesThePrinter)
{
    // Values that differ from one another, so that a mix-up between copies, range, from and to
    // would show.
    job->setCopies(4);
    job->Collate = true;
    job->setRange(1);
    job->setFromPage(2);
    job->setToPage(6);
    frmPrint dialog(fake.engine);
    // Fills the controls from the job. Range 1 shows as "odd pages", the second entry, so the
    // job's number is the index in the list.
    dialog.presetFrom(*job);
    EXPECT_TRUE(control<QRadioButton>(dialog, u"optPages"_s)->isChecked());
    EXPECT_EQ(control<QLineEdit>(dialog, u"txtFrom"_s)->text(), u"2"_s);
    EXPECT_EQ(control<QLineEdit>(dialog, u"txtCopies"_s)->text(), u"4"_s);
    EXPECT_TRUE(control<QCheckBox>(dialog, u"chkCollate"_s)->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, u"cboRange"_s)->currentText(), u"odd pages"_s);
    EXPECT_TRUE(control<QRadioButton>(dialog, u"OptPortrait"_s)->isChecked());

    // The third printer, Shared Inkjet; the choice has to reach the fake printer on Print.
    control<QComboBox>(dialog, u"cboPrinters"_s)->setCurrentIndex(2);
    control<QComboBox>(dialog, u"cboRange"_s)->setCurrentIndex(2);
    QTest::mouseClick(control<QLabel>(dialog, u"lblCollate"_s), Qt::LeftButton); // toggles the box
    control<QRadioButton>(dialog, u"OptLandscape"_s)->setChecked(true);
    // Just the end of the range is changed. The start of 2 and the 4 copies have to come through
    // from the preset untouched.
    type(dialog, u"txtTo"_s, u"9"_s);
    print(dialog);
    ASSERT_TRUE(dialog.isPrint());
    EXPECT_EQ(fake.printer->current, u"Shared Inkjet"_s);
    EXPECT_FALSE(job->Collate);
    EXPECT_EQ(job->Copies(), 4);
    EXPECT_EQ(job->Range(), 2);
    EXPECT_EQ(job->FromPage(), 2);
    EXPECT_EQ(job->ToPage(), 9);
    EXPECT_EQ(job->Orientation(), Landscape);
}

// Enter prints from wherever the focus is, as the Print button would, checks included;
// on the Cancel button it cancels.
TEST_F(PrintDialog, EnterPrintsUnlessOnCancel)
{
    // The two flags tell three outcomes apart: printed and closed, refused and still open,
    // cancelled and closed.
    const struct
    {
        const char *focus;
        const char *copies;
        bool printed;
        bool open;
    } cases[] = {
        { "txtCopies", "2", true, false },
        { "cboPrinters", "2", true, false },
        { "OptLandscape", "2", true, false },
        { "txtCopies", "0", false, true }, // refused, the dialog stays
        { "cmdCancel", "2", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + c.copies);
        frmPrint dialog(fake.engine);
        dialog.show();
        type(dialog, u"txtCopies"_s, QString::fromLatin1(c.copies));
        auto *focus = control<QWidget>(dialog, QString::fromLatin1(c.focus));
        // Just the refused case brings up a message; the cancelled one closes without checking
        // anything.
        if (!c.printed && c.open)
            messages.information(u"Copies can be between 1 and 999"_s);
        QTest::keyClick(focus, Qt::Key_Return);
        // Checked within the loop, so that a message that did not come is reported under its own
        // case.
        messages.verify();
        EXPECT_EQ(dialog.isPrint(), c.printed);
        EXPECT_EQ(dialog.isVisible(), c.open);
        if (c.printed) {
            EXPECT_EQ(job->Copies(), 2);
        }
    }
}

TEST_F(PrintDialog, CancelAndClosingDoNotPrint)
{
    frmPrint dialog(fake.engine);
    dialog.show();
    QTest::mouseClick(control<QAbstractButton>(dialog, u"cmdCancel"_s), Qt::LeftButton);
    EXPECT_FALSE(dialog.isPrint());
    EXPECT_FALSE(dialog.isVisible());
    // A fresh dialog for the other way out: closing the window without touching a button must
    // count as a cancel too.
    frmPrint closed(fake.engine);
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isPrint());
}

} // namespace
} // namespace vantrel::print
