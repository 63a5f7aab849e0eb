// The term dialog as the billing-term engine opens it: a changed rate or amount carries
// through the rows below to the total; OK keeps the changes, Cancel none of them.
#include "masters/terms/forms/frmbillingtermentry.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/masters/termstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::terms;

namespace {

class TermDialogTest : public test::TermsTest
{
protected:
    Amount open(TermSet &set, WindowTermDialog &dialog)
    {
        return CalculateBillingTerms(*company, set,
                                     { .documentKind = u"SB"_s,
                                       .basicAmount = test::amount("1000.50"),
                                       .sno = 0,
                                       .recompute = false,
                                       .caption = u"Bill Wise Sales Billing Term"_s,
                                       .showDialog = true },
                                     &dialog);
    }

    static QStringList gridRows(const QDialog &d)
    {
        const ui::GridModel &model = test::control<ui::Grid>(d, "Grid")->model();
        QStringList rows;
        for (int row = 1; row < model.rows(); ++row)
            rows.append(model.rowTexts(row).mid(0, 5).join(u'|'));
        return rows;
    }

    static QString total(const QDialog &d) { return test::control<QLineEdit>(d, "TxtTotAmt")->text(); }
    static QLineEdit *rate(const QDialog &d) { return test::control<QLineEdit>(d, "TxtGrdRate"); }
    static QLineEdit *amountBox(const QDialog &d) { return test::control<QLineEdit>(d, "TxtGrdAmt"); }
};

TEST_P(TermDialogTest, EditsCarryThroughTheRowsBelowAndCancelRestores)
{
    addTerm(terms::TermKind::Sales, { 10, u"Discount"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"-"_s, "10" });
    addTerm(terms::TermKind::Sales, { 20, u"VAT"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "13" });
    addTerm(terms::TermKind::Sales, { 30, u"Rounding Off"_s, u"B"_s, u"R"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s });
    TermSet set;
    // 10 % of 1000.50, 13 % of 900.45, and 0.49 up to 1018.
    ASSERT_EQ(CalculateBillingTerms(*company, set, { .documentKind = u"SB"_s, .basicAmount = test::amount("1000.50") })
                  .toString(2),
              u"17.50"_s);

    WindowTermDialog dialog(*company);
    test::DialogScript dialogs;
    dialogs.expect(u"FrmBillingTermEntry"_s, [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Bill Wise Sales Billing Term"_s);
        EXPECT_EQ(test::control<QLineEdit>(d, "TxtBasisAmt")->text(), u"1000.50"_s);
        EXPECT_EQ(gridRows(d), (QStringList { u"Discount|V|-|10.00|100.05"_s, u"VAT|V|+|13.00|117.06"_s,
                                              u"Rounding Off|V||0.00|0.49"_s }));
        EXPECT_EQ(total(d), u"17.50"_s);

        // The discount's rate becomes 20: its amount follows on leaving the rate...
        ASSERT_TRUE(test::control<ui::Grid>(d, "Grid")->hasFocus());
        test::press(Qt::Key_Return);
        ASSERT_TRUE(rate(d)->hasFocus());
        test::type(u"20"_s);
        test::press(Qt::Key_Return);
        EXPECT_TRUE(amountBox(d)->hasFocus());
        EXPECT_EQ(amountBox(d)->text(), u"200.10"_s);
        EXPECT_EQ(rate(d)->text(), u"20.00"_s);
        // ... and the rows below and the total on Enter: VAT on 800.40, 0.45 down to 904.
        test::press(Qt::Key_Return);
        EXPECT_EQ(gridRows(d), (QStringList { u"Discount|V|-|20.00|200.10"_s, u"VAT|V|+|13.00|104.05"_s,
                                              u"Rounding Off|V||0.00|0.45"_s }));
        EXPECT_EQ(total(d), u"-96.50"_s);
        ASSERT_TRUE(rate(d)->hasFocus()) << "the next row is open";
        EXPECT_EQ(rate(d)->text(), u"13.00"_s);

        // An amount typed over the VAT: the rounding below follows it too. A double click on
        // its amount opens the amount (it opened the rate, and 100 became a rate of 100 %).
        test::press(Qt::Key_Escape);
        ASSERT_FALSE(rate(d)->isVisible());
        auto *grid = test::control<ui::Grid>(d, "Grid");
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 4).center());
        ASSERT_TRUE(amountBox(d)->hasFocus());
        test::type(u"100"_s);
        test::press(Qt::Key_Return);
        EXPECT_EQ(gridRows(d).at(1), u"VAT|V|+|13.00|100.00"_s);
        EXPECT_EQ(gridRows(d).at(2), u"Rounding Off|V||0.00|0.40"_s);
        EXPECT_EQ(total(d), u"-100.50"_s);
        QTest::mouseClick(test::control<QAbstractButton>(d, "Cmdok"), Qt::LeftButton);
    });
    EXPECT_EQ(open(set, dialog).toString(2), u"-100.50"_s);
    dialogs.verify();
    const QList<TermRow> kept = set.rows(0);
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].TermRate.toString(2), u"20.00"_s);
    EXPECT_EQ(kept[0].Amount.toString(2), u"200.10"_s);
    EXPECT_EQ(kept[1].Amount.toString(2), u"100.00"_s);
    EXPECT_EQ(kept[2].Amount.toString(2), u"0.40"_s);
    EXPECT_EQ(kept[2].Sign, u"-"_s);

    // Changed again, then left by Cancel: the first Esc closes the editors, the second the
    // dialog once the user lets the change go; the set and the total are as before.
    dialogs.expect(u"FrmBillingTermEntry"_s, [](QDialog &d) {
        EXPECT_EQ(total(d), u"-100.50"_s);
        test::press(Qt::Key_Return);
        test::type(u"5"_s);
        test::press(Qt::Key_Return);
        test::press(Qt::Key_Return);
        EXPECT_EQ(gridRows(d).at(0), u"Discount|V|-|5.00|50.03"_s);
        EXPECT_NE(total(d), u"-100.50"_s);
        test::press(Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(rate(d)->isVisible());
        test::MessageScript asked;
        asked.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        test::press(Qt::Key_Escape);
        asked.verify();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(open(set, dialog).toString(2), u"-100.50"_s);
    EXPECT_EQ(set.rows(0), kept);
}

VANTREL_ON_BOTH_ENGINES(TermDialogTest);

} // namespace
