// The product master worked as the user works it: a product typed box by box over its
// three pages, its term rates typed in the grid, the next new product starting from the
// last one, and the product groups' sales bill term.
#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "tests/masters/productstest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using namespace vantrel::test;

namespace {

class ProductForms : public ProductTest
{
protected:
    QComboBox *list(const char *name) const { return control<QComboBox>(*form, name); }
    QCheckBox *check(const char *name) const { return control<QCheckBox>(*form, name); }
    QLabel *label(const char *name) const { return control<QLabel>(*form, name); }
    QTabWidget *pages() const { return control<QTabWidget>(*form, "SsTab1"); }
    ui::Grid *grid() const { return control<ui::Grid>(*form, "GridTerm"); }

    // A click on the tab of page `index` (of the product's pages, or the ledger's).
    void showPage(int index)
    {
        QTabBar *bar = form->findChild<QTabWidget *>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    QStringList rates() const
    {
        QStringList texts;
        for (int row = 1; row < grid()->model().rows(); ++row)
            texts << grid()->model().text(row, 4);
        return texts;
    }
};

TEST_P(ProductForms, TypingAProductAndItsTermRates)
{
    open("FrmProduct");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Master"));
    ASSERT_EQ(pages()->count(), 3);
    EXPECT_EQ(pages()->tabText(0) + u'|' + pages()->tabText(1) + u'|' + pages()->tabText(2),
              QStringLiteral("General Information|Other Information|Batch Info"));
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Inventory"));
    EXPECT_EQ(list("CmbType")->currentText(), QStringLiteral("Finished Good"));
    EXPECT_EQ(list("CboValuationMethod")->currentText(), QStringLiteral("Fifo"));

    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product [NEW]"));
    EXPECT_EQ(focused(), box("TxtDesc"));
    // The relation boxes open only with an alternate unit.
    EXPECT_FALSE(box("TxtAltQty")->isEnabled());
    EXPECT_FALSE(box("TxtQty")->isEnabled());
    EXPECT_EQ(rates(), (QStringList { u"2.00"_s, u"0.00"_s, u"5.00"_s, u"1.50"_s })) << "the masters' rates in NEW";

    enter(QStringLiteral("Lux Soap"));
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("L000000001"));
    enter(QStringLiteral("LUX"));
    EXPECT_EQ(focused(), list("CboCatagory"));
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txtGroup"));
    messages.information(QStringLiteral("Product Group Does Not Exists."));
    enter(QStringLiteral("Soap"));
    messages.verify();
    enter(QStringLiteral("Soaps"));
    enter(QStringLiteral("Bath"));
    EXPECT_EQ(focused(), list("CmbType"));
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), check("ChkBatch"));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("TxtUnit"));
    messages.information(QStringLiteral("Unit Does Not Exists."));
    enter(QStringLiteral("DOZ"));
    messages.verify();
    enter(QStringLiteral("PCS"));
    type(QStringLiteral("BOX"));
    EXPECT_TRUE(box("TxtAltQty")->isEnabled());
    EXPECT_EQ(label("LblAltQty")->text(), QStringLiteral("BOX = "));
    EXPECT_EQ(label("LblQty")->text(), QStringLiteral("PCS"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("TxtAltQty"));
    type(QStringLiteral("1x"));
    EXPECT_EQ(box("TxtAltQty")->text(), QStringLiteral("1")) << "digits only";
    press(Qt::Key_Tab);
    EXPECT_EQ(box("TxtAltQty")->text(), QStringLiteral("1.000"));
    enter(QStringLiteral("12"));
    EXPECT_EQ(focused(), box("TxtPurRate"));
    enter(QStringLiteral("10"));
    EXPECT_EQ(box("TxtPurRate")->text(), QStringLiteral("10.00"));
    enter(QStringLiteral("12"));
    enter(QStringLiteral("11"));
    enter(QStringLiteral("11.5"));

    // The second page opens on its first box.
    showPage(1);
    EXPECT_EQ(focused(), box("TxtMaxBonusOn"));
    enter(QStringLiteral("10"));
    enter(QStringLiteral("1"));
    messages.information(QStringLiteral("General Ledger Does Not Exists."));
    clickInto("TxtSalesAccount");
    enter(QStringLiteral("Nobody"));
    messages.verify();
    enter(QStringLiteral("Sales Account"));

    // The term rates: Enter opens the row; Enter in the rate confirms it and opens the next.
    grid()->setFocus();
    grid()->setCurrentCell(1, 0);
    press(Qt::Key_Return);
    QLineEdit *rate = box("TxtGrdRate");
    ASSERT_EQ(focused(), rate);
    EXPECT_FALSE(box("TxtGrdTerm")->isEnabled());
    EXPECT_EQ(box("TxtGrdTerm")->text(), QStringLiteral("Freight"));
    retype(QStringLiteral("3"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(focused(), rate);
    press(Qt::Key_Return); // the 0 stays
    // An emptied rate removes the term's row.
    retype(QString());
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    // A rate typed and left open in its editor is taken by OK as the screen shows it.
    EXPECT_EQ(grid()->row(), 4);
    retype(QStringLiteral("9"));
    EXPECT_EQ(rates(), (QStringList { u"3.00"_s, u"0.00"_s, u""_s, u"1.50"_s }));
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);

    const db::Rows rows = company->select(QStringLiteral("SELECT * FROM Product"));
    ASSERT_EQ(rows.size(), 1);
    const db::Rows::Row saved = rows.first();
    EXPECT_EQ(saved.text(u"PCode") + u'/' + saved.text(u"PShortName") + u'/' + saved.text(u"PDesc"),
              QStringLiteral("LUX/LUX/Lux Soap"));
    EXPECT_EQ(saved.text(u"Catagory") + saved.text(u"ProType") + saved.text(u"ValuationMethod")
                  + saved.text(u"Batch"),
              QStringLiteral("SRW1"));
    EXPECT_EQ(saved.text(u"GrpCode") + u'/' + saved.text(u"SGrpCode") + u'/' + saved.text(u"UnitCode") + u'/'
                  + saved.text(u"AltUnitCode"),
              QStringLiteral("SOAPS/BATH/PCS/BOX"));
    EXPECT_EQ(saved.quantity(u"AltQty"), Quantity::fromInt(1));
    EXPECT_EQ(saved.quantity(u"Qty"), Quantity::fromInt(12));
    EXPECT_EQ(saved.amount(u"SalesRate"), Amount::fromDouble(11.5));
    EXPECT_EQ(saved.quantity(u"MaxBonusOn"), Quantity::fromInt(10));
    EXPECT_EQ(saved.text(u"SalesGLCode"), QStringLiteral("SALES"));
    EXPECT_EQ(termRows(QStringLiteral("LUX")), QStringLiteral("P 10 3.00, P 30 0.00, S 40 9.00"));

    // The next new product starts from this one's classes, units and relation, on the first
    // page, with its own name, rates, figures, ledgers and switches empty.
    EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(focused(), box("TxtDesc"));
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Service"));
    EXPECT_EQ(list("CmbType")->currentText(), QStringLiteral("Raw Material"));
    EXPECT_EQ(list("CboValuationMethod")->currentText(), QStringLiteral("Weighted"));
    EXPECT_EQ(box("txtGroup")->text() + u'/' + box("TxtSubGrp")->text(), QStringLiteral("Soaps/Bath"));
    EXPECT_EQ(box("TxtUnit")->text() + u'/' + box("txtAltUnit")->text(), QStringLiteral("PCS/BOX"));
    EXPECT_EQ(box("TxtAltQty")->text() + u'/' + box("TxtQty")->text(), QStringLiteral("1.000/12.000"));
    EXPECT_TRUE(box("TxtAltQty")->isEnabled());
    EXPECT_FALSE(check("ChkBatch")->isChecked());
    for (const char *name : { "TxtDesc", "TxtStName", "TxtPurRate", "TxtSalesRate", "TxtMaxBonusOn",
                              "TxtSalesAccount" })
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    EXPECT_EQ(rates(), (QStringList { u"2.00"_s, u"0.00"_s, u"5.00"_s, u"1.50"_s }));

    // Cancel in the rate editor leaves the row, not the mode; then it browses, and a
    // cancelled form starts the next product afresh, but for its type.
    showPage(1);
    grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), rate);
    retype(QStringLiteral("8"));
    press(Qt::Key_Escape);
    EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
    EXPECT_EQ(focused(), button("Cmdok"));
    EXPECT_EQ(rates().first(), QStringLiteral("2.00"));
    press(Qt::Key_Escape);
    EXPECT_EQ(form->tag(), QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Master"));
    click("TrbNew");
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Inventory"));
    EXPECT_EQ(list("CmbType")->currentText(), QStringLiteral("Raw Material"));
    EXPECT_TRUE(box("txtAltUnit")->text().isEmpty());
    EXPECT_FALSE(box("TxtAltQty")->isEnabled());
    EXPECT_FALSE(check("ChkBatch")->isChecked());

    // EDIT finds the product by its description and shows it with its own rates.
    press(Qt::Key_Escape);
    click("TrbEdit");
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    enter(QStringLiteral("Lux Soap"));
    dialogs.verify();
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("LUX"));
    EXPECT_EQ(label("LblAltQty")->text() + label("LblQty")->text(), QStringLiteral("BOX = PCS"));
    EXPECT_EQ(box("TxtSalesAccount")->text(), QStringLiteral("Sales Account"));
    EXPECT_EQ(rates(), (QStringList { u"3.00"_s, u"0.00"_s, u""_s, u"9.00"_s }));
}

// A product whose term rates cannot be read is shown with the failure told, and OK does not
// save the grid's rates over the stored ones until it is shown again.
TEST_P(ProductForms, AProductWhoseRatesCannotBeReadIsNotSavedOverThem)
{
    company->execute(QStringLiteral(
        "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, UnitCode, Qty, MRP, "
        "TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, ReorderLevel, "
        "Vat) VALUES ('LUX', 'Lux Soap', 'LUX', 'I', 'F', 0, 'PCS', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Y')"));
    company->execute(QStringLiteral("ALTER TABLE ProductTerm RENAME TO ProductTermGone"));
    open("FrmProduct");
    click("TrbEdit");
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    messages.anyError();
    enter(QStringLiteral("Lux Soap"));
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("LUX"));
    messages.information(QStringLiteral("The record could not be read in full. Show it again before saving."));
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));
}

// A keyboard user reaches every box of the first two pages with Enter alone, the VAT
// switch on the second page among them, and the product keeps the VAT ticked there.
TEST_P(ProductForms, EnterVisitsEveryBoxOfBothPages)
{
    open("FrmProduct");
    click("TrbNew");
    type(QStringLiteral("Lux Soap"));
    QStringList visited;
    for (int i = 0; i < 40 && focused() && focused()->objectName() != u"GridTerm"_s; ++i) {
        visited << focused()->objectName();
        if (focused() == check("ChkValueAddTax"))
            press(Qt::Key_Space);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(visited.join(u' '),
              u"TxtDesc TxtStName CboCatagory txtGroup TxtSubGrp CmbType CboValuationMethod ChkBatch TxtUnit "
              "txtAltUnit TxtPurRate TxtMRP TxtTradeRate TxtSalesRate TxtMaxBonusOn TxtMaxBonusQty TxtMinBonusOn "
              "TxtMinBonusQty TxtMaxStock TxtReOrderLevel ChkValueAddTax TxtPurAccount TxtPurRetAccount "
              "TxtSalesAccount TxtSalesRetAccount"_s);
    EXPECT_EQ(pages()->currentIndex(), 1);
    click("Cmdok");
    EXPECT_EQ(company->scalar(u"SELECT Vat FROM Product"_s).toString(), u"1"_s);
}

// A figure typed on a term's row that is not being edited opens the row with that figure,
// every key of it kept, as Enter would open it; Esc then closes the row, and asks before
// the rates typed are dropped.
TEST_P(ProductForms, AFigureTypedOnATermRowOpensItWithTheFigure)
{
    open("FrmProduct");
    click("TrbNew");
    grid()->setFocus();
    grid()->setCurrentCell(2, 0);
    for (const QChar c : u"12.5"_s)
        type(QString(c));
    QLineEdit *rate = box("TxtGrdRate");
    ASSERT_EQ(focused(), rate);
    EXPECT_EQ(rate->text(), u"12.5"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(rates().value(1), u"12.50"_s);
    EXPECT_EQ(grid()->row(), 3);

    // Esc closes the open row first; then, the rates typed, it asks before they go.
    press(Qt::Key_Escape);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    press(Qt::Key_Escape);
    messages.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(rates().value(1), u"12.50"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    EXPECT_EQ(form->tag(), QString());
}

// A product with only its description typed is not dropped without a word either: Esc,
// Cancel and the close button ask. A product shown in EDIT and left as it was goes
// without a question.
TEST_P(ProductForms, LeavingAProductTypedSinceItWasBegunOrShownAsks)
{
    addProduct(u"LUX"_s, u"Lux Soap"_s);
    const QString question = u"Do You Want To Close Without Saving ?"_s;
    open("FrmProduct");
    click("TrbNew");
    enter(u"Dove Soap"_s);
    messages.question(question, Answer::No);
    press(Qt::Key_Escape);
    messages.verify();
    messages.question(question, Answer::No);
    EXPECT_FALSE(form->close());
    messages.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(box("TxtDesc")->text(), u"Dove Soap"_s);
    messages.question(question, Answer::Yes);
    click("CmdCancel");
    messages.verify();
    EXPECT_EQ(form->tag(), QString());

    for (const char *way : { "Esc", "close button" }) {
        SCOPED_TRACE(way);
        dialogs.expect(u"FrmInputBox"_s, [](QDialog &dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        });
        click("TrbEdit");
        enter(u"Lux Soap"_s);
        dialogs.verify();
        if (way[0] == 'E') {
            press(Qt::Key_Escape);
            EXPECT_EQ(form->tag(), QString());
        } else {
            EXPECT_TRUE(form->close());
        }
        messages.verify();
    }
}

// What the boxes show is what OK saves, however the pages were visited on the way: the
// focus coming back to the box a record is found by does not read that record again over
// what was changed in the other boxes (the masters with pages: the product and the ledger).
TEST_P(ProductForms, AChangeSurvivesAVisitToTheOtherPages)
{
    addProduct(u"LUX"_s, u"Lux Soap"_s);
    company->execute(u"UPDATE Product SET SalesRate = 480 WHERE PCode = 'LUX'"_s);
    struct Case
    {
        const char *form;
        QString name;
        int page; // of the box changed
        const char *box;
        QString typed;
        QList<int> visits; // the pages clicked after the change
        int renames; // the rename offers on the way (each leaving of the name in EDIT)
        std::function<QString()> stored;
        QString saved;
    };
    const Case cases[] = {
        { "FrmProduct", u"Lux Soap"_s, 0, "TxtSalesRate", u"500"_s, { 2, 0 }, 2,
          [this] { return company->select(u"SELECT SalesRate FROM Product"_s).first().amount(0).toString(2); },
          u"500.00"_s },
        { "FrmProduct", u"Lux Soap"_s, 1, "TxtMaxStock", u"75"_s, { 0, 2, 0 }, 2,
          [this] { return company->select(u"SELECT MaxStock FROM Product"_s).first().quantity(0).toString(0); },
          u"75"_s },
        { "FrmGeneralLedger", u"Sales Account"_s, 1, "TxtCountry", u"Nepal"_s, { 0, 1, 0 }, 1,
          [this] { return company->scalar(u"SELECT Country FROM GeneralLedger WHERE GlCode = 'SALES'"_s).toString(); },
          u"Nepal"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        open(c.form);
        for (int i = 0; i < c.renames; ++i) {
            dialogs.expect(u"FrmInputBox"_s, [](QDialog &dialog) {
                QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
            });
        }
        click("TrbEdit");
        enter(c.name);
        showPage(c.page);
        clickInto(c.box);
        retype(c.typed);
        for (int page : c.visits)
            showPage(page);
        press(Qt::Key_O, Qt::AltModifier);
        dialogs.verify();
        messages.verify();
        EXPECT_EQ(c.stored(), c.saved);
        EXPECT_EQ(form->tag(), u"EDIT"_s);
    }
}

// A rate stored with more places than the amount format (the Currency Format made coarser
// after rates were typed) is shown at the format and kept as stored: a product saved in EDIT
// with another box changed keeps every rate it was not given. A rate typed is stored as
// typed at the format, and the rates beside it stay as stored still.
TEST_P(ProductForms, AnUntouchedRateKeepsItsPlaces)
{
    const struct
    {
        const char *format;
        const char *stored;
        const char *shown;
        const char *typed;
        const char *typedStored;
    } cases[] = {
        { "0.00", "33.3333", "33.33", "12.346", "12.3500" },
        { "0", "33.33", "33", "12.6", "13.0000" },
    };
    const auto stored = [this] {
        const db::Rows rows
            = company->select(u"SELECT BuyRate, MRP, TradeRate, SalesRate, ValuationMethod FROM Product"_s);
        if (rows.size() != 1)
            return u"%1 products"_s.arg(rows.size());
        const db::Rows::Row &row = rows.first();
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << row.amount(c).toString(4);
        return QString(texts.join(u' ') + u' ' + row.text(4).trimmed());
    };
    const auto showInEdit = [this] {
        dialogs.expect(u"FrmInputBox"_s, [](QDialog &dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        });
        enter(u"Lux Soap"_s);
        dialogs.verify();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        session().AmountFormat = QString::fromLatin1(c.format);
        company->execute(u"DELETE FROM Product"_s);
        addProduct(u"LUX"_s, u"Lux Soap"_s);
        const Amount rate = *Amount::parse(QString::fromLatin1(c.stored));
        company->execute(u"UPDATE Product SET BuyRate = ?, MRP = ?, TradeRate = ?, SalesRate = ?"_s,
                         { rate.toVariant(), rate.toVariant(), rate.toVariant(), rate.toVariant() });
        const QString four = QString(rate.toString(4) + u' ').repeated(4);
        open("FrmProduct");
        click("TrbEdit");
        showInEdit();
        for (const char *name : { "TxtPurRate", "TxtMRP", "TxtTradeRate", "TxtSalesRate" })
            EXPECT_EQ(box(name)->text(), QString::fromLatin1(c.shown)) << name;
        // Passing through the rates rewrites none of them.
        clickInto("TxtPurRate");
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Return);
        list("CboValuationMethod")->setCurrentIndex(list("CboValuationMethod")->findText(u"Rated"_s));
        press(Qt::Key_O, Qt::AltModifier);
        messages.verify();
        EXPECT_EQ(stored().toStdString(), QString(four + u"R"_s).toStdString());

        showInEdit();
        clickInto("TxtPurRate");
        enter(QString::fromLatin1(c.typed));
        press(Qt::Key_O, Qt::AltModifier);
        messages.verify();
        EXPECT_EQ(
            stored().toStdString(),
            QString(QString::fromLatin1(c.typedStored) + u' ' + four.mid(four.indexOf(u' ') + 1) + u"R"_s)
                .toStdString());
        EXPECT_EQ(form->tag(), u"EDIT"_s);
    }
}

// A new product starts with its switches off, whatever the product saved before it had
// ticked: a click on Batch ticks it rather than clearing a tick left over. The classes,
// units and captions a run of new products shares stay.
TEST_P(ProductForms, ANewProductStartsWithItsSwitchesOff)
{
    open("FrmProduct");
    click("TrbNew");
    enter(u"Lux Soap"_s);
    enter(u"LUX"_s);
    for (const char *name : { "ChkBatch", "ChkExpDate", "ChkMfgDate", "ChkValueAddTax" })
        check(name)->setChecked(true);
    box("TxtUnit")->setText(u"PCS"_s);
    box("TxtCol1")->setText(u"Shade"_s);
    click("Cmdok");
    ASSERT_EQ(company->scalar(u"SELECT Batch FROM Product WHERE PCode = 'LUX'"_s).toString(), u"1"_s);

    // The next one, in a run of new ones, and one begun from a ticked product shown.
    for (const char *how : { "next in NEW", "New over a product shown" }) {
        SCOPED_TRACE(how);
        if (QByteArray(how).startsWith("New")) {
            // The next product was typed: Cancel asks before it goes.
            messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
            click("CmdCancel");
            messages.verify();
            click("TrbLast");
            ASSERT_TRUE(check("ChkBatch")->isChecked());
            click("TrbNew");
        }
        for (const char *name : { "ChkBatch", "ChkExpDate", "ChkMfgDate", "ChkValueAddTax" })
            EXPECT_FALSE(check(name)->isChecked()) << name;
        enter(u"Dove Soap"_s);
        enter(u"DOVE"_s);
        QTest::mouseClick(check("ChkBatch"), Qt::LeftButton);
        EXPECT_TRUE(check("ChkBatch")->isChecked());
        if (QByteArray(how).startsWith("next")) {
            EXPECT_EQ(box("TxtUnit")->text(), u"PCS"_s);
            EXPECT_EQ(box("TxtCol1")->text(), u"Shade"_s);
        }
    }
}

TEST_P(ProductForms, GroupWithItsSalesBillTerm)
{
    open("FrmProductGroup");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Group Master"));
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Group [NEW]"));
    enter(QStringLiteral("Oils"));
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("O000000001"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("TxtSalesBillTerm"));
    messages.information(QStringLiteral("Sales Billing Term Does Not Exists."));
    enter(QStringLiteral("Vat 13"));
    messages.verify();
    // The list gives the term's description.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        auto &list = static_cast<FrmPickList &>(dialog);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Sales Billing Term List"));
        list.findChild<ui::Grid *>()->setRow(3); // Discount, Freight, VAT
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtSalesBillTerm")->text(), QStringLiteral("VAT"));
    click("Cmdok");
    const db::Rows rows = company->select(QStringLiteral("SELECT * FROM ProductGroup WHERE GrpDesc = 'Oils'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(u"GrpCode"), QStringLiteral("O000000001"));
    EXPECT_EQ(rows.first().integer(u"SalesTermCode"), 60);

    open("FrmProductSubGroup");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Sub Group Master"));
    click("TrbDelete");
    enter(QStringLiteral("Bath"));
    messages.question(QStringLiteral("Do You Want To Delete This Record ?"), Answer::No);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM ProductSubGroup")).toInt(), 1);
}

VANTREL_ON_BOTH_ENGINES(ProductForms);

} // namespace
