// The billing term masters worked as the user works them: a term typed box by box, the
// category rule, the checks on leaving, and the record found again by its code.
#include "tests/masters/masterformtest.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

class BillingTermForms : public MasterFormTest
{
protected:
    QComboBox *list(const char *name) const { return control<QComboBox>(*form, name); }
    QCheckBox *check(const char *name) const { return control<QCheckBox>(*form, name); }

    // Which of the rounded, sign, basis and unit lists and the rate and formula boxes are open.
    QString openBoxes() const
    {
        QString open;
        for (QWidget *w : { static_cast<QWidget *>(list("CboRounded")), static_cast<QWidget *>(list("CboSign")),
                            static_cast<QWidget *>(list("CboBasis")), static_cast<QWidget *>(list("CboUnit")),
                            static_cast<QWidget *>(box("TxtRate")), static_cast<QWidget *>(box("TxtFormula")) })
            open += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return open;
    }
};

TEST_P(BillingTermForms, TypingATerm)
{
    addLedger({ .code = QStringLiteral("VAT"), .desc = QStringLiteral("VAT Account"),
                .category = QStringLiteral("Others") });
    company->execute(QStringLiteral(
        "INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, STType, "
        "STRate, Formula, SupressZero, Profitablity) VALUES (3, 'Discount', 'VAT', 'G', 'N', 'V', 'U', '-', 'B', "
        "10, 'B', '0', '0')"));
    open("FrmSalesBillingTerm");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sales Billing Term Master"));

    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sales Billing Term [NEW]"));
    EXPECT_EQ(focused(), box("TxtStName"));
    // General: the sales master keeps rounded and unit closed.
    EXPECT_EQ(openBoxes(), QStringLiteral("011011"));

    messages.information(QStringLiteral("Sales Billing Term Cannot be Duplicate."));
    enter(QStringLiteral("3"));
    messages.verify();
    type(QStringLiteral("x"));
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("3")) << "digits only";
    enter(QStringLiteral("5"));
    EXPECT_EQ(focused(), box("TxtDesc"));
    enter(QStringLiteral("Vat"));
    EXPECT_EQ(focused(), box("TxtLedger"));
    // Only the ledgers of category Others.
    addLedger({ .code = QStringLiteral("C1"), .desc = QStringLiteral("Ram Traders") });
    messages.information(QStringLiteral("General Ledger Does Not Exists."));
    enter(QStringLiteral("Ram Traders"));
    messages.verify();
    enter(QStringLiteral("VAT Account"));
    EXPECT_EQ(focused(), list("CboCatagory"));

    // Rounded Off opens the rounded list and closes the rest; General opens them again.
    press(Qt::Key_Down);
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Rounded Off"));
    EXPECT_EQ(openBoxes(), QStringLiteral("100000"));
    press(Qt::Key_Up);
    EXPECT_EQ(openBoxes(), QStringLiteral("011011"));

    // Tab passes over the closed lists: basis, sign, type, rate.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list("CboBasis"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list("CboSign"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list("Cbotype"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("TxtRate"));
    enter(QStringLiteral("13"));
    EXPECT_EQ(box("TxtRate")->text(), QStringLiteral("13.00"));
    EXPECT_EQ(focused(), box("TxtFormula"));

    const QString formulaMessage = QStringLiteral(
        "Invalid Sales Billing Term Formula Please Enter B = Basis Amount, [,] = Seprater, Term Code = Sales Term.");
    messages.information(formulaMessage);
    enter(QStringLiteral("3,B"));
    messages.verify();
    EXPECT_EQ(focused(), box("TxtFormula"));
    enter(QStringLiteral("B,3"));
    EXPECT_EQ(focused(), check("ChkSupressZero"));
    press(Qt::Key_Space);
    EXPECT_TRUE(check("ChkSupressZero")->isChecked());
    click("Cmdok");

    db::Rows rows = company->select(QStringLiteral("SELECT * FROM SalesBillingTerm WHERE STCode = 5"));
    ASSERT_EQ(rows.size(), 1);
    const db::Rows::Row saved = rows.first();
    EXPECT_EQ(saved.text(u"STDesc"), QStringLiteral("Vat"));
    EXPECT_EQ(saved.text(u"GLCode"), QStringLiteral("VAT"));
    EXPECT_EQ(saved.text(u"Catagory") + saved.text(u"Rounded") + saved.text(u"Basis") + saved.text(u"UnitType")
                  + saved.text(u"Sign") + saved.text(u"STType"),
              QStringLiteral("GNVA+B"));
    EXPECT_EQ(saved.amount(u"STRate"), Amount::fromInt(13));
    EXPECT_EQ(saved.text(u"Formula"), QStringLiteral("B,3"));
    EXPECT_EQ(saved.text(u"SupressZero"), QStringLiteral("1"));
    EXPECT_EQ(saved.text(u"Profitablity"), QStringLiteral("0"));
    EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
    EXPECT_TRUE(boxesEmpty());
    EXPECT_EQ(focused(), box("TxtStName"));

    // EDIT finds the term by its code and shows it; the description may not be another's.
    press(Qt::Key_Escape);
    click("TrbEdit");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sales Billing Term [EDIT]"));
    messages.information(QStringLiteral("Sales Billing Term Does Not Exists."));
    enter(QStringLiteral("6"));
    messages.verify();
    enter(QStringLiteral("5"));
    EXPECT_EQ(box("TxtLedger")->text(), QStringLiteral("VAT Account"));
    EXPECT_EQ(box("TxtRate")->text(), QStringLiteral("13.00"));
    EXPECT_EQ(box("TxtFormula")->text(), QStringLiteral("B,3"));
    EXPECT_EQ(list("CboUnit")->currentText(), QStringLiteral("Alt Unit"));
    EXPECT_TRUE(check("ChkSupressZero")->isChecked());
    messages.information(QStringLiteral("Sales Billing Term Description Cannot be Duplicate."));
    enter(QStringLiteral("DISCOUNT"));
    messages.verify();

    // DELETE opens only the code.
    messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    click("TrbDelete");
    EXPECT_EQ(focused(), box("TxtStName"));
    EXPECT_FALSE(box("TxtDesc")->isEnabled());
    enter(QStringLiteral("5"));
    messages.question(QStringLiteral("Do You Want To Delete This Record ?"), Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_TRUE(company->select(QStringLiteral("SELECT * FROM SalesBillingTerm WHERE STCode = 5")).isEmpty());
}

// The purchase twin: its lists follow the fields, "Additional" closes only the formula, and
// the check box captioned for profitability stores the stock valuation switch.
TEST_P(BillingTermForms, PurchaseTwin)
{
    addLedger({ .code = QStringLiteral("FRT"), .desc = QStringLiteral("Freight Inward"),
                .category = QStringLiteral("Others") });
    open("FrmPurchaseBillingTerm");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Purchase Billing Term Master"));
    EXPECT_EQ(check("ChkProfitability")->text(), QStringLiteral("Include in Profitablity"));
    click("TrbNew");
    // General with basis Value: the unit list stays open as the fields left it.
    EXPECT_EQ(openBoxes(), QStringLiteral("011111"));
    enter(QStringLiteral("2"));
    enter(QStringLiteral("Freight"));
    enter(QStringLiteral("Freight Inward"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Additional"));
    // Rounded Off closed the unit list on the way; a value basis leaves it so.
    EXPECT_EQ(openBoxes(), QStringLiteral("011010"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list("CboBasis"));
    press(Qt::Key_Down);
    EXPECT_EQ(openBoxes(), QStringLiteral("011110"));
    press(Qt::Key_Up);
    EXPECT_EQ(openBoxes(), QStringLiteral("011010"));
    check("ChkProfitability")->setChecked(true);
    click("Cmdok");
    db::Rows rows = company->select(QStringLiteral("SELECT * FROM PurchaseBillingTerm WHERE PTCode = 2"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(u"Catagory"), QStringLiteral("A"));
    EXPECT_EQ(rows.first().text(u"StockValuation"), QStringLiteral("1"));
    EXPECT_TRUE(rows.first().amount(u"PTRate").isZero());
}

// Every box takes at most what its column holds (the formula's column keeps 25 characters,
// not the 50 its box once took), and the control characters a paste brings are dropped at
// the box, so the save is the same on both engines.
TEST_P(BillingTermForms, BoxesTakeWhatTheirColumnsKeep)
{
    addLedger({ .code = QStringLiteral("VAT"), .desc = QStringLiteral("VAT Account"),
                .category = QStringLiteral("Others") });
    open("FrmSalesBillingTerm");
    EXPECT_EQ(box("TxtFormula")->maxLength(), 25);
    EXPECT_EQ(box("TxtDesc")->maxLength(), 50);
    click("TrbNew");
    enter(QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("Vat\u0000 Thirteen\u0001"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Vat Thirteen"));
    press(Qt::Key_Return);
    enter(QStringLiteral("VAT Account"));
    click("Cmdok");
    const db::Rows rows = company->select(QStringLiteral("SELECT STDesc FROM SalesBillingTerm WHERE STCode = 5"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0), QStringLiteral("Vat Thirteen"));
}

VANTREL_ON_BOTH_ENGINES(BillingTermForms);

} // namespace
