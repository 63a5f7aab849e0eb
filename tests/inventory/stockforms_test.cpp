#include "core/company/companysettings.h"
#include "core/forms/formregistry.h"
#include "core/kit/conventions.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/recordmodes.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session/connections.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "inventory/forms/stockdocumentform.h"
#include "inventory/valuation/valuationwriter.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/screen.h"
#include "tests/core/companytest.h"
#include "tests/core/forms/formdesk.h"
#include "tests/core/forms/formfixture.h"
#include "tests/core/forms/leavingrecord.h"
#include "tests/core/forms/lineproduct.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

using namespace vantrel;
using namespace vantrel::inventory;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The list of issues a return is filled from: every issue ticked, then Ok.
void tickEveryIssue(QDialog &list)
{
    QTest::keyClick(static_cast<FrmPickList &>(list).grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(control<QAbstractButton>(list, "Cmdok"), Qt::LeftButton);
}

// A stock form on a company, with the local settings file (the day table) and a system
// database holding the users and their rights, worked by the keyboard as the user works it.
class StockFormTest : public CompanyTest
{
protected:
    StockFormTest() { withSystemDatabase = true; }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        openFormDesk(server(), m_data.path());
        addProduct(u"SOAP"_s, u"Soap"_s);
        addProduct(u"OIL"_s, u"Oil"_s);
        company->execute(u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES ('PLANT', 'Plant One', 'PLANT')"_s);
        for (const char *entry : { "InventoryClass", "InventoryGodown", "InventoryAltUnit" })
            company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, 'Y')"_s,
                             { QString::fromLatin1(entry) });
    }

    void TearDown() override
    {
        form.reset();
        Connections::instance().reset();
        CompanyTest::TearDown();
    }

    StockDocumentForm &open(StockKind kind)
    {
        form = std::make_unique<StockDocumentForm>(stockKind(kind), *company);
        EXPECT_TRUE(showActive(*form));
        return *form;
    }

    // The form of `kind`, New, the number `vno` and the date 05/08/2024 typed.
    void newDocument(StockKind kind, const QString &vno)
    {
        open(kind);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(vno);
        box("TxtVdate")->setFocus();
        typeAndEnter(u"05082024"_s);
    }

    // A new stock adjustment numbered `typed` is refused at its number box as taken.
    void expectNumberTaken(const QString &typed)
    {
        click("TrbNew");
        messages.information(u"Stock Adjustment Number Cannot be Duplicate."_s);
        box("TxtVNo")->setFocus();
        typeAndEnter(typed);
        messages.verify();
        EXPECT_EQ(focusedName(), u"TxtVNo"_s);
    }

    // Opens the editors over grid row `row` with Enter, types `qty` over its quantity and
    // clicks the remarks, as a user leaves the line with the mouse.
    void typeOverQuantity(int row, const QString &qty)
    {
        ui::Grid *grid = form->grid();
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        press(Qt::Key_Return);
        while (focusedName() != u"TxtGrdQty"_s && form->rowEditor()->isShown())
            press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
        box("TxtGrdQty")->selectAll();
        type(qty);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          box("TxtRemarks")->mapTo(form.get(), box("TxtRemarks")->rect().center()));
    }

    // A new stock adjustment SA1 dated 05/08/2024, its first row's editors open.
    void startAdjustment()
    {
        open(StockKind::SA);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(u"SA1"_s);
        typeAndEnter(u"05082024"_s);
        form->grid()->setFocus();
        press(Qt::Key_Return);
    }

    // A line of `product` typed up to its amount, the editors left open there: the godowns
    // named (Enter where none is given), Enter over the cost centre and the alternate
    // quantity, then `qty` at the rate 10.
    void typeLineUpToAmount(const QString &product, const QString &qty, const QString &godown = {},
                            const QString &inGodown = {})
    {
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        typeAndEnter(product);
        for (int steps = 0; focusedName() != u"TxtGrdQty"_s && steps < 6; ++steps) {
            if (focusedName() == u"TxtGrdGdn"_s)
                typeAndEnter(godown);
            else if (focusedName() == u"TxtGrdGdnIn"_s)
                typeAndEnter(inGodown);
            else
                press(Qt::Key_Return);
        }
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
        typeAndEnter(qty);
        typeAndEnter(u"10"_s); // rate
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
    }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(*form, name); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*form, name); }
    void click(const char *name) { button(name)->click(); }
    void setRights(const char *formName, const char *newRight)
    {
        systemConnection().execute(u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, "
                                   "MEdit, MDelete) VALUES ('Counter', ?, 'Inventory', ?, '1', '1')"_s,
                                   { QString::fromLatin1(formName), QString::fromLatin1(newRight) });
    }

    static StockLine line(const QString &product, const QString &qty, const QString &batch = {})
    {
        StockLine l;
        l.product = product;
        l.qty = qty;
        l.batchNo = batch;
        return l;
    }
    // The stock adjustment S0 of 05/08/2024 taking `lines` in.
    static StockDocument stockIn(const QList<StockLine> &lines)
    {
        StockDocument doc;
        doc.kind = StockKind::SA;
        doc.vno = u"S0"_s;
        doc.date = QDate(2024, 8, 5);
        doc.lines = lines;
        return doc;
    }
    // The bill of material B1 making a Soap cake of `lines`, by `factor`.
    static StockDocument soapCake(const QList<StockLine> &lines, const QString &factor)
    {
        StockDocument doc;
        doc.kind = StockKind::BOM;
        doc.vno = u"B1"_s;
        doc.bomDesc = u"Soap cake"_s;
        doc.product = u"Soap"_s;
        doc.qty = u"1"_s;
        doc.factor = factor;
        doc.lines = lines;
        return doc;
    }

    // Stored: S0 taking 10 Soap in, the bill B1 of 10 Soap, and the issue MI1 of 1 Soap to
    // Plant One.
    void storeSoapIssued()
    {
        StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s) });
        StockDocument bom = soapCake(in.lines, u"1"_s);
        StockDocument issue = in;
        issue.kind = StockKind::MI;
        issue.vno = u"MI1"_s;
        issue.costCentre = u"Plant One"_s;
        issue.lines[0].qty = u"1"_s;
        for (StockDocument *doc : { &in, &bom, &issue })
            ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    }

    // The return on the form filled from every document its list offers.
    void fillFromEveryDocument()
    {
        DialogScript dialogs;
        dialogs.expect(u"FrmPickList"_s, tickEveryIssue);
        click("DumpRefInvNo");
        dialogs.verify();
    }

    // 10 Soap and 10 Oil taken in, and issue MI1 of 5 of each to Plant One.
    void issueSoapAndOil()
    {
        StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s), line(u"Oil"_s, u"10"_s) });
        StockDocument issue = in;
        issue.kind = StockKind::MI;
        issue.vno = u"MI1"_s;
        issue.costCentre = u"Plant One"_s;
        issue.lines[0].qty = u"5"_s;
        issue.lines[1].qty = u"5"_s;
        for (StockDocument *doc : { &in, &issue })
            ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    }

    // A return of `kind` numbered `vno`, to Plant One, of `qty` Soap from the document `ref`.
    static StockDocument soapReturned(StockKind kind, const QString &vno, const QString &ref, const QString &qty)
    {
        StockDocument doc = stockIn({ line(u"Soap"_s, qty) });
        doc.kind = kind;
        doc.vno = vno;
        doc.costCentre = u"Plant One"_s;
        doc.refNo = ref;
        return doc;
    }

    MessageScript messages;
    std::unique_ptr<StockDocumentForm> form;

private:
    QTemporaryDir m_data;
};

TEST_P(StockFormTest, EveryKindBuildsItsHeaderAndGrid)
{
    for (const StockKindInfo &k : stockKinds()) {
        SCOPED_TRACE(k.form.toStdString());
        StockDocumentForm &f = open(k.kind);
        EXPECT_EQ(f.objectName(), k.form);
        EXPECT_EQ(f.windowTitle(), k.browseCaption);
        EXPECT_EQ(f.grid()->model().cols(), k.columns.size());
        EXPECT_EQ(f.grid()->model().text(0, 1), u"Particulars"_s);
        for (const char *name : { "TxtVNo", "DumpVno", "TxtClass", "TxtRemarks", "Cmdok", "CmdCancel", "TrbNew",
                                  "TrbLast", "SsTab1", "Grid", "TxtGrdDescription", "TxtGrdQty" })
            EXPECT_NE(control(*form, name), nullptr) << name;
        EXPECT_EQ(control(*form, "TxtNetAmt") != nullptr, k.rates);
        EXPECT_EQ(control(*form, "TxtVdate") != nullptr, k.hasDate());
        EXPECT_EQ(box("TxtVNo")->maxLength(), 15);
        EXPECT_FALSE(button("Cmdok")->isEnabled());
    }
    open(StockKind::SA);
    EXPECT_EQ(box("TxtRefNo")->maxLength(), 5);
    EXPECT_EQ(control<QComboBox>(*form, "CboAdjType")->count(), 2);
    open(StockKind::MI);
    for (const char *name : { "TxtCostCenter", "DumpCostCenter", "TxtMemoNo", "DumpMemo", "txtMemoDesc", "TxtFactor",
                              "TxtGrdCC", "TxtGrdRate", "TxtGrdAmt" })
        EXPECT_NE(control(*form, name), nullptr) << name;
    open(StockKind::FR);
    EXPECT_NE(control(*form, "DumpRefInvNo"), nullptr);
    EXPECT_EQ(form->grid()->model().text(0, 14), u"Udf1"_s);
}

// The stock family (SA, OB, GT): a line typed by the keyboard, saved and posted.
TEST_P(StockFormTest, AStockAdjustmentIsTypedAndSaved)
{
    open(StockKind::SA);
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Stock Adjustment [NEW]"_s);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    // No mode switching in the middle of an entry.
    EXPECT_FALSE(button("TrbEdit")->isEnabled());
    EXPECT_FALSE(button("TrbNew")->isEnabled());

    box("TxtVNo")->setFocus();
    typeAndEnter(u"SA1"_s);
    EXPECT_EQ(focusedName(), u"TxtVdate"_s);
    typeAndEnter(u"05082024"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    typeAndEnter(u"Soap"_s); // product
    EXPECT_EQ(focusedName(), u"TxtGrdGdn"_s);
    press(Qt::Key_Return); // no godown
    EXPECT_EQ(focusedName(), u"TxtGrdAltQty"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    type(u"5"_s);
    press(Qt::Key_Return);
    typeAndEnter(u"12.5"_s); // rate
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"62.50"_s);
    press(Qt::Key_Return); // the end of the row
    EXPECT_EQ(form->cell(1, 6), u"5.000"_s);
    EXPECT_EQ(form->cell(1, 8), u"62.50"_s);
    EXPECT_EQ(box("TxtNetAmt")->text(), u"62.50"_s);
    EXPECT_EQ(form->lastRow(), 2);
    EXPECT_EQ(focusedName(), u"TxtGrdDescription"_s);
    press(Qt::Key_Return); // Enter on the empty product ends the entry
    EXPECT_FALSE(form->rowEditor()->isShown());

    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SA' AND VNo = 'SA1' "
                              "AND InQty = 5"_s)
                  .toInt(),
              1);
    // The date stays for the next document; the number box is emptied.
    EXPECT_TRUE(box("TxtVNo")->text().isEmpty());
    EXPECT_EQ(box("TxtVdate")->text(), u"05/08/2024"_s);

    // The stored document is found by number in EDIT, a new one refused as duplicate.
    click("CmdCancel");
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SA1"_s);
    EXPECT_EQ(form->cell(1, 1), u"Soap"_s);
    EXPECT_EQ(box("TxtNetAmt")->text(), u"62.50"_s);
    click("CmdCancel");
    expectNumberTaken(u"SA1"_s);
}

// A document whose number the books hold with a blank after it (as an earlier release or an
// import wrote it) is called up in EDIT typed without the blank or in other letters, is saved
// again under its own number, and a new one under another spelling of it is refused as taken.
TEST_P(StockFormTest, ANumberStoredWithABlankAfterItLoadsAndIsTaken)
{
    StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s) });
    ASSERT_EQ(SaveStockDocument(*company, in, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    company->execute(u"UPDATE StockAdjMaster SET VNo = 'S0 ' WHERE VNo = 'S0'"_s);
    company->execute(u"UPDATE StockTransaction SET VNo = 'S0 ' WHERE VNo = 'S0'"_s);
    const auto stored = [this](const char *table) {
        return company->scalar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table) + u" WHERE VNo LIKE 'S0%'"_s)
            .toInt();
    };
    ASSERT_EQ(stored("StockAdjDetails"), 1);

    open(StockKind::SA);
    for (const QString &typed : { u"S0"_s, u"s0 "_s }) {
        SCOPED_TRACE(typed.toStdString() + "|");
        click("TrbEdit");
        box("TxtVNo")->setFocus();
        typeAndEnter(typed);
        messages.verify();
        EXPECT_EQ(form->cell(1, 1), u"Soap"_s);
        click("CmdCancel");
    }
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"s0"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(stored("StockAdjMaster"), 1);
    EXPECT_EQ(stored("StockAdjDetails"), 1);
    EXPECT_EQ(stored("StockTransaction"), 1);

    click("CmdCancel");
    expectNumberTaken(u"s0"_s);
    // The save refuses it too, whatever reaches it.
    StockDocument again = stockIn({ line(u"Soap"_s, u"1"_s) });
    again.vno = u"s0"_s;
    const SaveOutcome saved = SaveStockDocument(*company, again, RecordMode::New, {}, {});
    EXPECT_EQ(saved.status, SaveOutcome::Refused);
    EXPECT_EQ(saved.message, u"Stock Adjustment Number Cannot be Duplicate."_s);
    EXPECT_EQ(stored("StockAdjMaster"), 1);
}

// A product and a godown typed on a line in other letters and with a blank after them are taken
// as the books store their names: the one text the line shows, and saves under their codes.
TEST_P(StockFormTest, ALinesTypedMastersAreTakenAsStored)
{
    company->execute(
        u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MAIN', 'Main Store', 'MAIN')"_s);
    startAdjustment();
    typeLineUpToAmount(u"sOAP "_s, u"2"_s, u"main STORE "_s);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Soap"_s);
    EXPECT_EQ(box("TxtGrdGdn")->text(), u"Main Store"_s);
    press(Qt::Key_Return); // the end of the row
    EXPECT_EQ(form->cell(1, 1), u"Soap"_s);
    EXPECT_EQ(form->cell(1, form->rowEditor()->columnOf(box("TxtGrdGdn"))), u"Main Store"_s);
    press(Qt::Key_Return); // Enter on the empty product ends the entry
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company
                  ->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SA' AND VNo = 'SA1' "
                           "AND PCode = 'SOAP' AND GodownCode = 'MAIN' AND InQty = 2"_s)
                  .toInt(),
              1);
}

// Enter visits every entry column of a line, and the grid brings each into view as it is
// reached: a line opened while the grid shows its batch columns, far to the right, is typed
// where the user sees it, the godown included.
TEST_P(StockFormTest, EnterVisitsEveryColumnAndTheGridScrollsToIt)
{
    open(StockKind::SA);
    click("TrbNew");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SA1"_s);
    typeAndEnter(u"05082024"_s);
    ui::Grid *grid = form->grid();
    grid->setFocus();
    grid->setLeftCol(grid->model().cols() - 1);
    ASSERT_GT(grid->leftCol(), 2) << "the line's columns are scrolled away";
    const auto inView = [grid](const QWidget *editor) {
        const QRect view = grid->viewport()->rect().adjusted(grid->columnPixels(0), 0, 0, 0);
        return editor->isVisible() && view.contains(editor->geometry());
    };
    press(Qt::Key_Return);
    QStringList visited;
    for (int i = 0; i < 8 && form->rowEditor()->isShown() && form->rowEditor()->row() == 1; ++i) {
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        visited << editor->objectName();
        EXPECT_TRUE(inView(editor)) << editor->objectName().toStdString();
        if (editor->objectName() == u"TxtGrdDescription"_s)
            type(u"Soap"_s);
        else if (editor->objectName() == u"TxtGrdQty"_s)
            type(u"5"_s);
        press(Qt::Key_Return);
    }
    EXPECT_EQ(visited, (QStringList { u"TxtGrdDescription"_s, u"TxtGrdGdn"_s, u"TxtGrdAltQty"_s, u"TxtGrdQty"_s,
                                      u"TxtGrdRate"_s, u"TxtGrdAmt"_s }));
    messages.verify();
}

// A line's amount is worked out again only when its quantity or rate is changed: an
// amount typed over stands while the row's figures are passed with Enter.
TEST_P(StockFormTest, ATypedAmountStandsUntilTheQuantityOrRateChanges)
{
    startAdjustment();
    typeAndEnter(u"Soap"_s);
    press(Qt::Key_Return); // godown
    press(Qt::Key_Return); // a blank alternate quantity stays blank
    EXPECT_TRUE(box("TxtGrdAltQty")->text().isEmpty());
    typeAndEnter(u"5"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"5.000"_s);
    typeAndEnter(u"12.5"_s);
    EXPECT_EQ(box("TxtGrdRate")->text(), u"12.50"_s);
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"62.50"_s);
    typeAndEnter(u"60"_s); // the amount typed over ends the row
    EXPECT_EQ(form->cell(1, 8), u"60.00"_s);
    press(Qt::Key_Return);
    ASSERT_FALSE(form->rowEditor()->isShown());

    // Row 1 again: passing its quantity and rate unchanged keeps the typed amount.
    form->grid()->setFocus();
    form->grid()->setRow(1);
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    for (const char *next : { "TxtGrdGdn", "TxtGrdAltQty", "TxtGrdQty", "TxtGrdRate", "TxtGrdAmt" }) {
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QString::fromLatin1(next));
    }
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"60.00"_s);
    // A changed rate works it out again.
    press(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
    typeAndEnter(u"10"_s);
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"50.00"_s);
    messages.verify();
}

// A product typed over the line's product is taken one way with the automatic lists off and
// on (its first letter opening the product list, the rest of the name searching in it and
// Enter taking the product found): another product than the line's brings its buying rate,
// and the amount and the net follow. The same product again keeps the rate the user typed
// for it.
TEST_P(StockFormTest, AProductTypedOverTheLinesProductBringsItsOwnRate)
{
    addProduct(u"MASALA"_s, u"चिया मसला"_s);
    company->execute(u"UPDATE Product SET BuyRate = 40 WHERE PCode = 'OIL'"_s);
    company->execute(u"UPDATE Product SET BuyRate = 150 WHERE PCode = 'MASALA'"_s);
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    int n = 0;
    for (const bool popUp : { false, true }) {
        SCOPED_TRACE(popUp ? "automatic lists on" : "automatic lists off");
        const QString vno = u"SA%1"_s.arg(++n);
        newDocument(StockKind::SA, vno);
        form->grid()->setFocus();
        press(Qt::Key_Return);
        const auto typeProduct = [this, popUp](const QString &name) {
            DialogScript dialogs;
            typeLineProduct(form->windowHandle(), dialogs, name, popUp);
            ASSERT_EQ(focusedName(), u"TxtGrdGdn"_s);
        };
        typeProduct(u"Oil"_s);
        press(Qt::Key_Return); // no godown
        press(Qt::Key_Return); // no alternate quantity
        typeAndEnter(u"5"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
        EXPECT_EQ(box("TxtGrdRate")->text(), u"40.00"_s);
        typeAndEnter(u"42"_s);
        EXPECT_EQ(box("TxtGrdAmt")->text(), u"210.00"_s);
        const struct
        {
            const char *name;
            QString typedRate; // typed after the product; empty: none
            QString rate;
            QString amount;
        } steps[] = {
            { "another product", {}, u"150.00"_s, u"750.00"_s },
            { "the same product again", u"155"_s, u"155.00"_s, u"775.00"_s },
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(step.name);
            if (!step.typedRate.isEmpty()) {
                box("TxtGrdRate")->setFocus();
                typeAndEnter(step.typedRate);
            }
            box("TxtGrdDescription")->setFocus();
            typeProduct(u"चिया मसला"_s);
            EXPECT_EQ(box("TxtGrdRate")->text(), step.rate);
            EXPECT_EQ(box("TxtGrdAmt")->text(), step.amount);
            EXPECT_EQ(box("TxtNetAmt")->text(), step.amount);
        }
        click("Cmdok");
        messages.verify();
        const db::Rows lines = company->select(
            u"SELECT PCode, LocalRate, LocalAmt FROM StockAdjDetails WHERE VNo = ?"_s, { vno });
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].text(0), u"MASALA"_s);
        EXPECT_EQ(lines[0].amount(1), Amount::fromInt(155));
        EXPECT_EQ(lines[0].amount(2), Amount::fromInt(775));
    }
}

// The rights apply to the opening stock too, and a rights table that cannot be read
// refuses New, Edit and Delete.
TEST_P(StockFormTest, RightsNarrowTheToolbarAndFailClosed)
{
    session().CurrentUser = u"Ram"_s;
    setRights("FrmStockOpeningBalance", "0");
    open(StockKind::OB);
    EXPECT_FALSE(button("TrbNew")->isEnabled());
    EXPECT_TRUE(button("TrbEdit")->isEnabled());
    click("TrbEdit");
    EXPECT_EQ(form->windowTitle(), u"Stock Opening Balance [EDIT]"_s);
    // In the middle of the entry a granted Delete stays off.
    EXPECT_FALSE(button("TrbDelete")->isEnabled());
    click("CmdCancel");
    EXPECT_FALSE(button("TrbNew")->isEnabled());
    EXPECT_TRUE(button("TrbDelete")->isEnabled());

    systemConnection().executeDdl(u"DROP TABLE UserGroupModuleRights"_s);
    open(StockKind::GT);
    EXPECT_FALSE(button("TrbNew")->isEnabled());
    EXPECT_FALSE(button("TrbEdit")->isEnabled());
    EXPECT_FALSE(button("TrbDelete")->isEnabled());
    EXPECT_TRUE(button("TrbNext")->isEnabled());
}

// The form keeps the class switch it was opened with: a form of another module opened
// beside it reads that module's switches, and the stock form's New once followed them.
TEST_P(StockFormTest, TheClassSwitchIsTheOneTheFormWasOpenedWith)
{
    struct Case
    {
        bool inventoryClass;
        const char *laterModule;
        const char *laterSwitch;
    };
    for (const Case &c : { Case { true, "Voucher", nullptr }, Case { false, "Sales", "SalesClass" } }) {
        SCOPED_TRACE(c.laterModule);
        company->execute(u"DELETE FROM EntryControl WHERE CntType IN ('InventoryClass', 'SalesClass')"_s);
        if (c.inventoryClass)
            company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('InventoryClass', 'Y')"_s);
        if (c.laterSwitch)
            company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, 'Y')"_s,
                             { QString::fromLatin1(c.laterSwitch) });
        open(StockKind::SA);
        LoadEntryControl(*company, QString::fromLatin1(c.laterModule));
        ASSERT_NE(session().Class, c.inventoryClass);
        click("TrbNew");
        EXPECT_EQ(box("TxtClass")->isEnabled(), c.inventoryClass);
        EXPECT_EQ(button("DumpClass")->isEnabled(), c.inventoryClass);
        click("CmdCancel");
    }
}

// The bill of material: the quantity from the factor, a quantity of 0 refused at OK.
TEST_P(StockFormTest, ABillOfMaterialTakesItsQuantityFromTheFactor)
{
    open(StockKind::BOM);
    click("TrbNew");
    box("txtDesc")->setFocus();
    typeAndEnter(u"Soap cake"_s);
    EXPECT_EQ(focusedName(), u"TxtProduct"_s);
    typeAndEnter(u"Soap"_s);
    box("TxtAltQty")->setFocus();
    typeAndEnter(u"2.5"_s);
    EXPECT_EQ(focusedName(), u"TxtFactor"_s);
    typeAndEnter(u"3"_s);
    EXPECT_EQ(box("TxtQty")->text(), u"7.500"_s);
    box("TxtQty")->setText(u"0"_s);
    messages.information(u"Quantity Cannot Be Less Than Zero."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtQty"_s);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM BillOfMaterial"_s).toInt(), 0);
}

// A bill of material stored as "BOM-000005 ", with a blank after its number: New proposes the
// number after it, and in NEW no stored bill is the new one's own, whatever number the box
// shows: the stored bill's description is refused even with the box showing its number.
TEST_P(StockFormTest, ANewBillIsOfferedNoNumberTheBooksHoldAndOwnsNoStoredBill)
{
    company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                     "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                     "CurrentNum, Enabled) VALUES (1, 'Bills', 'BOM', ?, '', ?, '', 'A', 'BOM-', '', 10, '1', 1, "
                     "999999, 0, '0')"_s,
                     { QDate(2000, 1, 1), QDate(2099, 12, 31) });
    StockDocument bill = soapCake({ line(u"Oil"_s, u"2"_s) }, u"1"_s);
    for (const char *vno : { "BOM-000004", "BOM-000005" }) {
        bill.vno = QLatin1String(vno);
        bill.bomDesc = u"Cake "_s + bill.vno;
        ASSERT_EQ(SaveStockDocument(*company, bill, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    }
    company->execute(u"UPDATE BillOfMaterial SET VNo = 'BOM-000005 ' WHERE VNo = 'BOM-000005'"_s);

    open(StockKind::BOM);
    click("TrbNew");
    EXPECT_EQ(box("TxtVNo")->text(), u"BOM-000006"_s);
    EXPECT_FALSE(box("TxtVNo")->isEnabled());

    box("TxtVNo")->setText(u"BOM-000005"_s);
    messages.information(u"Memo Descriptiont Cannot be Duplicate."_s);
    box("txtDesc")->setFocus();
    typeAndEnter(u"cake bom-000005 "_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"txtDesc"_s);
}

// In NEW no stored document is the new one's own for the stock either: with the number box
// showing the number of a stored issue (as a proposal or another desk's save can leave it), a
// line's stock check still counts what that issue took out. 10 Soap in, 6 issued by MI1: 8
// more cannot be issued.
TEST_P(StockFormTest, ANewIssuesLineCountsTheStoredIssueUnderTheNumberItsBoxShows)
{
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s) });
    StockDocument issue = in;
    issue.kind = StockKind::MI;
    issue.vno = u"MI1"_s;
    issue.costCentre = u"Plant One"_s;
    issue.lines[0].qty = u"6"_s;
    for (StockDocument *doc : { &in, &issue })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    newDocument(StockKind::MI, u"MI2"_s);
    box("TxtCostCenter")->setText(u"Plant One"_s);
    box("TxtVNo")->setText(u"MI1"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    typeAndEnter(u"Soap"_s);
    for (int steps = 0; focusedName() != u"TxtGrdQty"_s && steps < 6; ++steps)
        press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    messages.information(u"Stock Is Not Available."_s);
    typeAndEnter(u"8"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
}

// The product a bill of material makes shows its other name beside its box when it is typed,
// as a picked one does; typed under another spelling, the box shows the product's name as the
// books store it.
TEST_P(StockFormTest, TheBillsTypedProductShowsItsOtherName)
{
    company->execute(u"UPDATE Product SET PShortName = 'SP' WHERE PCode = 'SOAP'"_s);
    company->execute(u"UPDATE Product SET PShortName = 'OL' WHERE PCode = 'OIL'"_s);
    open(StockKind::BOM);
    click("TrbNew");
    const struct
    {
        QString typed;
        QString shown;
        QString otherName;
    } cases[] = { { u"Soap"_s, u"Soap"_s, u"SP"_s },
                  { u"Oil"_s, u"Oil"_s, u"OL"_s },
                  { u"OIL"_s, u"Oil"_s, u"OL"_s },
                  { u"soap "_s, u"Soap"_s, u"SP"_s } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        box("TxtProduct")->setFocus();
        typeAndEnter(c.typed);
        EXPECT_EQ(box("TxtProduct")->text(), c.shown);
        EXPECT_EQ(box("TxtProductStName")->text(), c.otherName);
    }
}

// The production family (MI, MR, FI, FR): a document whose lines cannot be read is
// reported and cannot be saved until it is shown again.
TEST_P(StockFormTest, AFailedLoadIsReportedAndNotSaved)
{
    company->execute(u"INSERT INTO FinishedGoodsRecMaster (VNo, VDate, VTime, CCCode) VALUES ('F1', ?, ?, 'PLANT')"_s,
                     { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(9, 0)) });
    company->execute(u"INSERT INTO FinishedGoodsRecDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt) "
                     "VALUES ('F1', 1, 'SOAP', 0, 2, 3, 6)"_s);
    open(StockKind::FI);
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"F1"_s);
    EXPECT_EQ(box("TxtCostCenter")->text(), u"Plant One"_s);
    EXPECT_EQ(form->cell(1, 7), u"2.000"_s);

    // The lines' table is gone: loading again reports it and leaves nothing to save.
    company->executeDdl(u"ALTER TABLE FinishedGoodsRecDetails RENAME TO Gone"_s);
    messages.anyError();
    box("TxtVNo")->setFocus();
    typeAndEnter(u"F1"_s);
    messages.verify();
    EXPECT_TRUE(form->isUnreadable());
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
    messages.information(u"The document could not be read in full. Show it again before saving."_s);
    click("Cmdok");
    messages.verify();
    company->executeDdl(u"ALTER TABLE Gone RENAME TO FinishedGoodsRecDetails"_s);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM FinishedGoodsRecDetails"_s).toInt(), 1);
}

// The adjust type stays as the user left it: a run of "Out" adjustments once went in
// from the second on, the type being put back to "In" after every save.
TEST_P(StockFormTest, TheAdjustTypeIsNeverReset)
{
    open(StockKind::SA);
    auto *type = control<QComboBox>(*form, "CboAdjType");
    EXPECT_EQ(type->currentText(), u"In"_s);
    click("TrbNew");
    type->setCurrentIndex(1);
    for (const char *number : { "SA1", "SA2" }) {
        SCOPED_TRACE(number);
        box("TxtVNo")->setFocus();
        typeAndEnter(QString::fromLatin1(number));
        if (box("TxtVdate")->text().trimmed() == u"/  /"_s) {
            box("TxtVdate")->setFocus();
            typeAndEnter(u"05082024"_s);
        }
        form->grid()->setFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        typeAndEnter(u"Soap"_s);
        while (focusedName() != u"TxtGrdQty"_s)
            press(Qt::Key_Return);
        typeAndEnter(u"2"_s);
        typeAndEnter(u"10"_s);
        press(Qt::Key_Return); // the end of the row
        press(Qt::Key_Return); // Enter on the empty product ends the entry
        click("Cmdok");
        EXPECT_EQ(type->currentText(), u"Out"_s);
    }
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockAdjMaster WHERE AdjType = 'O'"_s).toInt(), 2);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SA' AND OutQty = 2"_s)
                  .toInt(),
              2);
    // Cancel and New keep it too; only opening the form again starts at "In".
    click("CmdCancel");
    click("TrbNew");
    EXPECT_EQ(type->currentText(), u"Out"_s);
    open(StockKind::SA);
    EXPECT_EQ(control<QComboBox>(*form, "CboAdjType")->currentText(), u"In"_s);
}

// The product list of a line offers raw materials for an issue and its return, finished
// goods for a receipt and its return, every product elsewhere.
TEST_P(StockFormTest, TheProductListOffersTheKindsProducts)
{
    company->execute(u"UPDATE Product SET ProType = 'F' WHERE PCode = 'SOAP'"_s);
    company->execute(u"UPDATE Product SET ProType = 'R' WHERE PCode = 'OIL'"_s);
    addProduct(u"WAX"_s, u"Wax"_s); // no type: a finished good, as the product master reads it
    const struct
    {
        StockKind kind;
        QStringList offered;
    } cases[] = {
        { StockKind::SA, { u"Oil"_s, u"Soap"_s, u"Wax"_s } },
        { StockKind::GT, { u"Oil"_s, u"Soap"_s, u"Wax"_s } },
        { StockKind::MI, { u"Oil"_s } },
        { StockKind::MR, { u"Oil"_s } },
        { StockKind::FI, { u"Soap"_s, u"Wax"_s } },
        { StockKind::FR, { u"Soap"_s, u"Wax"_s } },
        { StockKind::BOM, { u"Oil"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(stockKind(c.kind).form.toStdString());
        open(c.kind);
        click("TrbNew");
        form->grid()->setFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        QStringList offered;
        DialogScript dialogs;
        dialogs.expect(u"FrmPickList"_s, [&offered](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            for (int r = 1; r < list.grid()->model().rows(); ++r)
                offered << list.grid()->model().text(r, 0).trimmed();
            dialog.reject();
        });
        press(Qt::Key_F1);
        dialogs.verify();
        EXPECT_EQ(offered, c.offered);
        click("CmdCancel");
        click("CmdCancel");
    }
}

// With the automatic lists on, the remarks and the number box of every kind are typed
// into: only F1 opens their lists (an opening balance's number could not be typed at all).
TEST_P(StockFormTest, TypedCharactersStayInTheRemarksAndTheNumberBox)
{
    FormConventions::setAutoPopupSource([] { return true; });
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    for (const StockKindInfo &k : stockKinds()) {
        SCOPED_TRACE(k.form.toStdString());
        open(k.kind);
        click("TrbNew");
        ASSERT_TRUE(box("TxtVNo")->isEnabled());
        box("TxtVNo")->setFocus();
        type(u"OB-7"_s);
        EXPECT_EQ(box("TxtVNo")->text().trimmed(), u"OB-7"_s);
        box("TxtRemarks")->setFocus();
        type(u"Counted on the shelf"_s);
        EXPECT_EQ(box("TxtRemarks")->text(), u"Counted on the shelf"_s);
        // F1 still lists the narrations, which say there are none.
        messages.information(u"Narration Not Exists."_s);
        press(Qt::Key_F1);
        messages.verify();
        EXPECT_EQ(box("TxtRemarks")->text(), u"Counted on the shelf"_s);
        messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        click("CmdCancel");
        messages.verify();
    }
}

// OK clicked with the last line's amount still in its editor saves that line with the
// first: the stock and the net amount stored are those the screen shows.
TEST_P(StockFormTest, OkWithTheLastLineStillInItsEditorsSavesThatLine)
{
    startAdjustment();
    for (const char *qty : { "5", "3" }) {
        typeLineUpToAmount(u"Soap"_s, QString::fromLatin1(qty)); // no godown
        ASSERT_FALSE(HasFatalFailure());
        if (qty[0] == '5')
            press(Qt::Key_Return); // the end of the first row
    }
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"30.00"_s);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT SUM(InQty) FROM StockTransaction WHERE Source = 'SA' AND VNo = 'SA1'"_s)
                  .toDouble(),
              8.0);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SA' AND VNo = 'SA1'"_s)
                  .toInt(),
              2);
    EXPECT_TRUE(box("TxtVNo")->text().isEmpty()); // cleared after the save
}

// The second line typed up to its amount and left for anything else of the form before OK:
// it is taken in as Enter takes it in, and the stock and the net amount stored are what the
// screen showed, on the stock adjustment, the material issue and the godown transfer. A
// click into the remarks, a click on the first line's quantity and the same quantity typed,
// Up, Down, Tab, a click on the toolbar, and Delete on the first line's number, which
// removes that line only.
TEST_P(StockFormTest, ALineLeftForAnythingElseIsTakenIn)
{
    company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('G1', 'Main Store', 'G1')"_s);
    company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('G2', 'Back Store', 'G2')"_s);
    company->execute(u"UPDATE Product SET ProType = 'R'"_s); // an issue takes raw materials
    StockDocument in = stockIn({ line(u"Soap"_s, u"100"_s), line(u"Oil"_s, u"100"_s) });
    for (StockLine &l : in.lines)
        l.godown = u"Main Store"_s;
    ASSERT_EQ(SaveStockDocument(*company, in, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    const QStringList ways { u"remarks"_s, u"another row"_s, u"up"_s, u"down"_s, u"tab"_s, u"toolbar"_s,
                             u"delete another row"_s };
    int number = 0;
    for (const StockKind kind : { StockKind::SA, StockKind::MI, StockKind::GT }) {
        const StockKindInfo &info = stockKind(kind);
        // What the stock stores for the lines: goods in for the adjustment, out elsewhere.
        const QString moved = kind == StockKind::SA ? u"InQty"_s : u"OutQty"_s;
        for (const QString &way : ways) {
            SCOPED_TRACE(info.code.toStdString() + ", " + way.toStdString());
            const QString vno = info.code + QString::number(++number);
            newDocument(kind, vno);
            if (kind == StockKind::MI)
                box("TxtCostCenter")->setText(u"Plant One"_s);
            form->grid()->setFocus();
            press(Qt::Key_Return);
            for (const char *qty : { "5", "3" }) {
                typeLineUpToAmount(kind == StockKind::MI ? u"Oil"_s : u"Soap"_s, QString::fromLatin1(qty),
                                   u"Main Store"_s, u"Back Store"_s);
                ASSERT_FALSE(HasFatalFailure());
                if (qty[0] == '5')
                    press(Qt::Key_Return); // the end of the first row
            }
            ui::Grid *grid = form->grid();
            const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
            double stored = 8;
            int lines = 2;
            if (way == u"remarks"_s) {
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                                  box("TxtRemarks")->mapTo(form.get(), box("TxtRemarks")->rect().center()));
                EXPECT_EQ(focusedName(), u"TxtRemarks"_s);
                EXPECT_EQ(form->cell(2, qtyCol), u"3.000"_s) << "written at the click";
            } else if (way == u"another row"_s) {
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                                  grid->viewport()->mapTo(form.get(), grid->cellRect(1, qtyCol).center()));
                EXPECT_EQ(form->cell(2, qtyCol), u"3.000"_s) << "written at the click";
                type(u"5"_s);
                EXPECT_EQ(box("TxtGrdQty")->text(), u"5"_s);
                EXPECT_EQ(form->rowEditor()->row(), 1);
            } else if (way == u"up"_s || way == u"down"_s) {
                press(way == u"up"_s ? Qt::Key_Up : Qt::Key_Down);
                EXPECT_EQ(grid->row(), way == u"up"_s ? 1 : 3);
                EXPECT_EQ(form->cell(2, qtyCol), u"3.000"_s);
            } else if (way == u"tab"_s) {
                press(Qt::Key_Tab);
            } else if (way == u"toolbar"_s) {
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                                  button("TrbNew")->mapTo(form.get(), button("TrbNew")->rect().center()));
            } else {
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                                  grid->viewport()->mapTo(form.get(), grid->cellRect(1, 0).center()));
                press(Qt::Key_Delete);
                EXPECT_EQ(form->cell(1, qtyCol), u"3.000"_s) << "the first line went, the open one stays";
                EXPECT_TRUE(form->cell(2, 1).isEmpty());
                stored = 3;
                lines = 1;
            }
            const QString shownNet = box("TxtNetAmt")->text();
            QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
            messages.verify();
            EXPECT_TRUE(box("TxtVNo")->text().isEmpty()) << "cleared after the save";
            EXPECT_EQ(company->scalar(u"SELECT SUM(%1) FROM StockTransaction WHERE Source = ? AND VNo = ?"_s.arg(moved),
                                      { info.code, vno })
                          .toDouble(),
                      stored);
            const db::Rows saved
                = company->select(u"SELECT LocalAmt FROM %1 WHERE VNo = ?"_s.arg(info.detailsTable), { vno });
            ASSERT_EQ(saved.size(), lines);
            Amount net;
            for (const auto &row : saved)
                net += row.amount(0);
            EXPECT_EQ(net.toString(2), shownNet);
            form.reset();
        }
    }
}

// A line filled from another document and changed in its editors is never put back on the
// way out: a material return filled from an issue, the second line's quantity retyped from
// 5 to 1 and the remarks clicked; the cell shows 1 at once and OK saves 1 (it went back to
// 5 and 5 was saved).
TEST_P(StockFormTest, AFilledLineChangedAndLeftKeepsTheChange)
{
    issueSoapAndOil();
    if (HasFatalFailure())
        return;

    newDocument(StockKind::MR, u"MR1"_s);
    fillFromEveryDocument();
    ASSERT_EQ(form->cell(2, 1), u"Oil"_s);
    const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
    ASSERT_EQ(form->cell(2, qtyCol), u"5.000"_s);

    typeOverQuantity(2, u"1"_s);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->cell(2, qtyCol), u"1.000"_s) << "taken in at the click";
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT SUM(InQty) FROM StockTransaction WHERE Source = 'MR' AND VNo = 'MR1' "
                              "AND PCode = 'OIL'"_s)
                  .toDouble(),
              1.0);
}

// A return begun before another desk saved its return of all the Soap issued under the
// number this form's box shows: the fill proposes only what is still out, the Oil.
TEST_P(StockFormTest, AFillLeavesOutNoReturnSavedUnderTheNumberTheBoxShows)
{
    issueSoapAndOil();
    if (HasFatalFailure())
        return;

    newDocument(StockKind::MR, u"MR1"_s);
    StockDocument other = soapReturned(StockKind::MR, u"MR1"_s, u"MI1"_s, u"5"_s);
    ASSERT_EQ(SaveStockDocument(*company, other, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    fillFromEveryDocument();
    EXPECT_EQ(form->cell(1, 1), u"Oil"_s);
    EXPECT_TRUE(form->cell(2, 1).isEmpty());
}

// A line's amount and the net amount follow its quantity and rate as they are typed, before
// the editor is left: OK clicked with the new quantity still in its editor saves the figures
// the screen shows at that moment.
TEST_P(StockFormTest, TheFiguresFollowTheQuantityAsItIsTyped)
{
    startAdjustment();
    for (const char *qty : { "16", "15" }) {
        typeAndEnter(u"Soap"_s);
        press(Qt::Key_Return); // no godown
        press(Qt::Key_Return); // no alternate quantity
        typeAndEnter(QString::fromLatin1(qty));
        typeAndEnter(u"10"_s); // rate
        press(Qt::Key_Return); // the end of the row
    }
    press(Qt::Key_Return); // the empty product ends the entry
    ASSERT_EQ(box("TxtNetAmt")->text(), u"310.00"_s);

    // Row 2 again: its quantity typed over, the editor still open.
    form->grid()->setFocus();
    form->grid()->setRow(2);
    press(Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    struct Step
    {
        const char *editor;
        QString typed;
        QString amount;
        QString net;
    };
    const Step steps[] = {
        { "TxtGrdQty", u"2"_s, u"20.00"_s, u"180.00"_s },
        { "TxtGrdQty", u"20"_s, u"200.00"_s, u"360.00"_s },
        { "TxtGrdRate", u"12"_s, u"240.00"_s, u"400.00"_s },
        { "TxtGrdRate", u"10"_s, u"200.00"_s, u"360.00"_s },
        // An amount typed over stands, and the net follows it.
        { "TxtGrdAmt", u"205"_s, u"205"_s, u"365.00"_s },
        { "TxtGrdAmt", u"200"_s, u"200"_s, u"360.00"_s },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        if (focusedName() != QLatin1String(step.editor))
            press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QLatin1String(step.editor));
        box(step.editor)->selectAll();
        type(step.typed);
        EXPECT_EQ(box("TxtGrdAmt")->text(), step.amount);
        EXPECT_EQ(box("TxtNetAmt")->text(), step.net);
    }
    // The quantity typed last, left open, is what OK saves.
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    box("TxtGrdQty")->selectAll();
    type(u"25"_s);
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"250.00"_s);
    EXPECT_EQ(box("TxtNetAmt")->text(), u"410.00"_s);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    const db::Rows lines = company->select(u"SELECT Qty, LocalAmt FROM StockAdjDetails WHERE VNo = 'SA1' ORDER BY SNo"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].quantity(0), Quantity::fromInt(25));
    EXPECT_EQ(lines[0].amount(1) + lines[1].amount(1), Amount::fromInt(410));
}

// A fill that cannot read the document it fills from says why, in the server's words, and
// leaves the lines as they were: the issue filled from a bill of material, the return
// filled from the issues picked.
TEST_P(StockFormTest, AFillThatFailsSaysWhy)
{
    storeSoapIssued();
    ASSERT_FALSE(HasFatalFailure());

    struct Case
    {
        StockKind kind;
        const char *button;
        ModalDriver pick;
        StockKind readFrom;
    };
    const Case cases[] = {
        { StockKind::MI, "DumpMemo", pickRow(u"B1"_s), StockKind::BOM },
        // The issues returned against are ticked (all: the one issue).
        { StockKind::MR, "DumpRefInvNo", tickEveryIssue, StockKind::MI },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const QString lines = stockKind(c.readFrom).detailsTable;
        open(c.kind);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(u"X1"_s);
        box("TxtVdate")->setFocus();
        typeAndEnter(u"05082024"_s);
        // The lines go between the list's showing and the pick.
        DialogScript dialogs;
        dialogs.expect(u"FrmPickList"_s, [this, lines, pick = c.pick](QDialog &list) {
            company->execute(u"ALTER TABLE %1 RENAME TO LinesGone"_s.arg(lines));
            pick(list);
        });
        messages.anyError();
        click(c.button);
        dialogs.verify();
        messages.verify();
        EXPECT_TRUE(form->cell(1, 1).isEmpty());
        company->execute(u"ALTER TABLE LinesGone RENAME TO %1"_s.arg(lines));
    }
}

// The window's close button on a stock document half typed asks first.
TEST_P(StockFormTest, ClosingAHalfTypedDocumentAsks)
{
    startAdjustment();
    type(u"Soap"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Soap"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    EXPECT_TRUE(form->close());
    messages.verify();
}

// The godown transfer shows its godowns' names whole, the longest of the company's too.
TEST_P(StockFormTest, TheTransferGridShowsGodownNamesWhole)
{
    const QString longest = u"Bhaktapur Central Warehouse"_s;
    company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('BKT', ?, 'BKT')"_s,
                     { longest });
    open(StockKind::GT);
    const QFontMetrics metrics(form->grid()->font());
    for (const char *heading : { "Gdn From", "Gdn To" }) {
        int col = -1;
        for (int c = 0; c < form->grid()->model().cols(); ++c) {
            if (form->grid()->model().text(0, c) == QLatin1String(heading))
                col = c;
        }
        ASSERT_GE(col, 0) << heading;
        EXPECT_GE(form->grid()->columnPixels(col), metrics.horizontalAdvance(longest) + 6) << heading;
    }
    // The grid grows with them: the product keeps its room and the amount still shows.
    EXPECT_GE(form->grid()->columnPixels(1), metrics.horizontalAdvance(u"Particulars"_s) * 2);
    int amount = -1;
    for (int c = 0; c < form->grid()->model().cols(); ++c) {
        if (form->grid()->model().text(0, c) == u"Basic Amt"_s)
            amount = c;
    }
    ASSERT_GE(amount, 0);
    EXPECT_LE(form->grid()->cellRect(0, amount).right(), form->grid()->viewport()->width());
    // A child window of the main window takes the size the form asks before it shows.
    int columns = 0;
    for (int c = 0; c < form->grid()->model().cols(); ++c)
        columns += form->grid()->columnPixels(c);
    const StockDocumentForm unshown(stockKind(StockKind::GT), *company);
    EXPECT_GE(unshown.sizeHint().width(), columns);
}

// A godown's name may be 50 letters long, longer than the form's own size shows whole. A
// wider window gives the grid's room to its columns, the godowns first, and none stands
// unused beside them; at the form's own size the grid is as it was.
TEST_P(StockFormTest, TheTransferGridsColumnsTakeTheRoomTheGridHas)
{
    const QString longest = u"Kathmandu Valley Distribution Main Warehouse Godown"_s.left(50);
    company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('KTM', ?, 'KTM')"_s,
                     { longest });
    open(StockKind::GT);
    ui::Grid *grid = form->grid();
    const ui::GridModel &model = grid->model();
    const QFontMetrics metrics(grid->font());
    const auto columnOf = [&model](const QString &heading) {
        for (int c = 0; c < model.cols(); ++c)
            if (model.text(0, c) == heading)
                return c;
        return -1;
    };
    const int from = columnOf(u"Gdn From"_s);
    const int to = columnOf(u"Gdn To"_s);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const auto unused = [grid, &model] {
        int columns = 0;
        for (int c = 0; c < model.cols(); ++c)
            columns += grid->columnPixels(c);
        return grid->viewport()->width() - columns;
    };
    const int designParticulars = grid->columnPixels(1);
    const int designGodown = grid->columnPixels(from);

    const int wider = grid->width() + 700;
    form->resize(form->width() + 700, form->height());
    ASSERT_TRUE(test::waitFor(u"the grid to widen"_s, [grid, wider] { return grid->width() >= wider; }));
    for (int col : { from, to })
        EXPECT_GE(grid->columnPixels(col), metrics.horizontalAdvance(longest) + 6) << col;
    EXPECT_LE(unused(), ui::twipsToPixelsX(60, grid) + 2);
    EXPECT_GE(grid->columnPixels(1), designParticulars);
    // A line's editors lie over the wider columns.
    click("TrbNew");
    grid->setCurrentCell(1, 1);
    form->showRowEditor();
    ASSERT_TRUE(box("TxtGrdGdn")->isVisible());
    EXPECT_EQ(box("TxtGrdGdn")->width(), grid->cellRect(1, from).width() - 1);
    form->hideRowEditor();

    // Back at the form's own size, the columns are as laid out.
    form->resize(form->minimumSizeHint());
    ASSERT_TRUE(test::waitFor(u"the grid back at its narrowest"_s,
                              [grid] { return grid->width() == grid->minimumWidth(); }));
    EXPECT_EQ(grid->columnPixels(1), designParticulars);
    EXPECT_EQ(grid->columnPixels(from), designGodown);
}

// A child window of the main window, with room beside it, opens as wide as the longest
// godown name needs (cut at the form's own size); with less room it takes what there is and
// stands no further than the area's edge; with none, or maximised, it is as it was.
TEST_P(StockFormTest, TheTransferOpensWideEnoughForTheNamesWhereItHasTheRoom)
{
    const QString longest = u"Kathmandu Valley Central Wholesale Store Number One"_s.left(50);
    company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('KTM', ?, 'KTM')"_s,
                     { longest });
    enum Room { Plenty, Some, None, Maximised };
    const struct
    {
        const char *name;
        Room room;
        int beside; // pixels beside the window at its own size
    } cases[] = {
        { "room for the names", Plenty, 600 },
        { "less room than the names need", Some, 40 },
        { "no room", None, 0 },
        { "maximised", Maximised, 600 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QMdiArea area;
        form = std::make_unique<StockDocumentForm>(stockKind(StockKind::GT), *company);
        QMdiSubWindow *sub = area.addSubWindow(form.get());
        const auto takeBack = qScopeGuard([&] {
            area.removeSubWindow(form.get());
            form.reset();
        });
        const QSize own = sub->sizeHint();
        area.resize(own.width() + c.beside, own.height() + 100);
        if (c.room == Maximised)
            sub->showMaximized();
        ASSERT_TRUE(showActive(area));
        ASSERT_EQ(sub->x(), 0);
        ui::Grid *grid = form->grid();
        const auto columnOf = [grid](const QString &heading) {
            for (int col = 0; col < grid->model().cols(); ++col)
                if (grid->model().text(0, col) == heading)
                    return col;
            return -1;
        };
        const int from = columnOf(u"Gdn From"_s);
        const int to = columnOf(u"Gdn To"_s);
        ASSERT_GE(to, 0);
        const int whole = QFontMetrics(grid->font()).horizontalAdvance(longest) + 6;
        const int edge = area.viewport()->width();
        switch (c.room) {
        case Plenty:
            EXPECT_TRUE(
                test::waitFor(u"the column to widen"_s, [&] { return grid->columnPixels(to) >= whole; }))
                << grid->columnPixels(to) << " of " << whole;
            EXPECT_GE(grid->columnPixels(from), whole);
            EXPECT_LE(sub->geometry().right() + 1, edge);
            break;
        case Some:
            EXPECT_TRUE(test::waitFor(u"the form to reach the edge"_s,
                                      [&] { return sub->geometry().right() + 1 == edge; }))
                << sub->geometry().right() << " in " << edge;
            EXPECT_GT(grid->columnPixels(to), ui::twipsToPixelsX(3600, grid));
            EXPECT_LT(grid->columnPixels(to), whole);
            break;
        case None:
            // The widening is queued as the window shows: it has had its turn.
            ASSERT_TRUE(queuedWorkRan());
            EXPECT_EQ(sub->width(), own.width());
            EXPECT_LT(grid->columnPixels(to), whole);
            break;
        case Maximised:
            ASSERT_TRUE(queuedWorkRan());
            EXPECT_TRUE(sub->isMaximized());
            EXPECT_EQ(sub->width(), edge);
            break;
        }
    }
}

// An issue filled from a bill of material: OK asks the batch a filled line lacks from
// the batches in stock, and asks once about the lines short of stock.
TEST_P(StockFormTest, AnIssueFilledFromABillMeetsTheBatchAndStockRulesAtOk)
{
    setSettings(u"W"_s, u"N"_s, u"N"_s);
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'OIL'"_s);
    StockDocument in = stockIn({ line(u"Soap"_s, u"1"_s), line(u"Oil"_s, u"10"_s, u"B7"_s) });
    StockDocument bom = soapCake({ line(u"Soap"_s, u"2"_s), line(u"Oil"_s, u"1"_s) }, u"3"_s);
    for (StockDocument *doc : { &in, &bom })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    newDocument(StockKind::MI, u"MI1"_s);
    box("TxtCostCenter")->setText(u"Plant One"_s);
    DialogScript dialogs;
    dialogs.expect(u"FrmPickList"_s, pickRow(u"B1"_s));
    click("DumpMemo");
    ASSERT_EQ(form->cell(2, 1), u"Oil"_s);
    EXPECT_EQ(form->cell(1, 7), u"6.000"_s);

    dialogs.expect(u"FrmPickList"_s, pickRow(u"B7"_s));
    messages.question(u"Line 1 (Soap): Stock Is Not Available. Do You Want to Continue ?"_s, Answer::No);
    click("Cmdok");
    messages.verify();
    dialogs.verify();
    EXPECT_EQ(form->cell(2, 11), u"B7"_s); // the batch picked stays with its row
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM MaterialIssueMaster"_s).toInt(), 0);

    messages.question(u"Line 1 (Soap): Stock Is Not Available. Do You Want to Continue ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'MI' AND VNo = 'MI1' AND "
                              "PCode = 'OIL' AND BatchNo = 'B7' AND OutQty = 3"_s)
                  .toInt(),
              1);
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
}

// A bill of material chosen again in an issue's memo box, picked or typed under another
// spelling (other letters, a blank after it, or the box emptied or left holding only blanks and
// the bill typed back), keeps the lines, the factor and a quantity typed over them; another bill, picked or typed however,
// brings its description and factor and fills the lines from it. The box shows the bill's
// number as stored.
TEST_P(StockFormTest, ABillChosenAgainKeepsTheIssuesLines)
{
    StockDocument cake = soapCake({ line(u"Soap"_s, u"2"_s), line(u"Oil"_s, u"1"_s) }, u"3"_s);
    StockDocument oil = soapCake({ line(u"Oil"_s, u"4"_s) }, u"1"_s);
    oil.vno = u"B2"_s;
    oil.bomDesc = u"Oil cake"_s;
    for (StockDocument *doc : { &cake, &oil })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    newDocument(StockKind::MI, u"MI1"_s);
    const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
    DialogScript dialogs;
    const auto pickBill = [&](const QString &bill) {
        dialogs.expect(u"FrmPickList"_s, pickRow(bill));
        click("DumpMemo");
        dialogs.verify();
    };
    const auto typeBill = [this](const QString &bill) {
        box("TxtMemoNo")->setFocus();
        typeAndEnter(bill);
    };
    const auto emptyBill = [this] {
        box("TxtMemoNo")->setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        press(Qt::Key_Tab);
    };
    const auto blankBill = [this] {
        box("TxtMemoNo")->setFocus();
        press(Qt::Key_A, Qt::ControlModifier);
        typeAndEnter(u"   "_s);
    };
    const auto typeFactor = [this](const QString &factor) {
        box("TxtFactor")->setFocus();
        box("TxtFactor")->selectAll();
        typeAndEnter(factor);
    };
    pickBill(u"B1"_s);
    ASSERT_EQ(form->cell(1, qtyCol), u"6.000"_s);
    typeOverQuantity(1, u"5"_s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(form->cell(1, qtyCol), u"5.000"_s);

    const struct
    {
        const char *name;
        std::function<void()> choose;
        QString bill; // as the box shows it
        QString description;
        QString factor;
        QString firstLine; // product and quantity
    } steps[] = {
        { "the same bill picked again", [&] { pickBill(u"B1"_s); }, u"B1"_s, u"Soap cake"_s, u"3"_s,
          u"Soap 5.000"_s },
        { "the same bill typed in small letters", [&] { typeBill(u"b1"_s); }, u"B1"_s, u"Soap cake"_s, u"3"_s,
          u"Soap 5.000"_s },
        { "the same bill typed with a blank after it", [&] { typeBill(u"B1 "_s); }, u"B1"_s, u"Soap cake"_s,
          u"3"_s, u"Soap 5.000"_s },
        { "the box emptied", emptyBill, QString(), QString(), u"3"_s, u"Soap 5.000"_s },
        { "the box holding only blanks", blankBill, QString(), QString(), u"3"_s, u"Soap 5.000"_s },
        { "the same bill typed back", [&] { typeBill(u"b1 "_s); }, u"B1"_s, u"Soap cake"_s, u"3"_s,
          u"Soap 5.000"_s },
        { "the factor typed, then another bill typed with a blank after it",
          [&] {
              typeFactor(u"2"_s);
              typeBill(u"B2 "_s);
          },
          u"B2"_s, u"Oil cake"_s, u"1"_s, u"Oil 4.000"_s },
        { "another bill picked", [&] { pickBill(u"B1"_s); }, u"B1"_s, u"Soap cake"_s, u"3"_s,
          u"Soap 6.000"_s },
        { "the box emptied, then another bill typed in small letters",
          [&] {
              emptyBill();
              typeBill(u"b2"_s);
          },
          u"B2"_s, u"Oil cake"_s, u"1"_s, u"Oil 4.000"_s },
        { "another bill typed", [&] { typeBill(u"B1"_s); }, u"B1"_s, u"Soap cake"_s, u"3"_s,
          u"Soap 6.000"_s },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.choose();
        EXPECT_EQ(box("TxtMemoNo")->text(), step.bill);
        EXPECT_EQ(box("txtMemoDesc")->text(), step.description);
        EXPECT_EQ(box("TxtFactor")->text(), step.factor);
        EXPECT_EQ(QString(form->cell(1, 1) + u' ' + form->cell(1, qtyCol)), step.firstLine);
    }
}

// An issue saved from a bill typed with a blank after its number and in other letters names the
// bill as it is stored, and opens again with the bill's description; its cost centre and its
// own number typed so are taken as stored too.
TEST_P(StockFormTest, AnIssueNamesItsBillAsTheBillIsStored)
{
    StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s) });
    StockDocument cake = soapCake({ line(u"Soap"_s, u"2"_s) }, u"1"_s);
    cake.vno = u"BOM-000004"_s;
    for (StockDocument *doc : { &in, &cake })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    newDocument(StockKind::MI, u"MI1"_s);
    box("TxtCostCenter")->setFocus();
    typeAndEnter(u"plant one "_s);
    EXPECT_EQ(box("TxtCostCenter")->text(), u"Plant One"_s);
    box("TxtMemoNo")->setFocus();
    typeAndEnter(u"bom-000004 "_s);
    ASSERT_EQ(box("TxtMemoNo")->text(), u"BOM-000004"_s);
    ASSERT_EQ(form->cell(1, 1), u"Soap"_s);
    click("Cmdok");
    messages.verify();
    const db::Rows saved = company->select(u"SELECT MemoNo FROM MaterialIssueMaster WHERE VNo = 'MI1'"_s);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().text(0), u"BOM-000004"_s);

    // The issue's own number typed so finds it too.
    open(StockKind::MI);
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"mi1 "_s);
    EXPECT_EQ(box("TxtVNo")->text(), u"MI1"_s);
    EXPECT_EQ(box("TxtMemoNo")->text(), u"BOM-000004"_s);
    EXPECT_EQ(box("txtMemoDesc")->text(), u"Soap cake"_s);
}

// An issue opened in EDIT holds the lines stored with it, quantities typed over its bill's
// included: its own bill passed through the memo box again, typed under another spelling or
// picked, keeps them; they are the bill's they were filled from.
TEST_P(StockFormTest, AnIssueOpenedInEditKeepsItsLinesWhenItsBillIsChosenAgain)
{
    StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s), line(u"Oil"_s, u"10"_s) });
    StockDocument cake = soapCake({ line(u"Soap"_s, u"2"_s), line(u"Oil"_s, u"1"_s) }, u"3"_s);
    StockDocument issue = stockIn({ line(u"Soap"_s, u"5"_s), line(u"Oil"_s, u"2"_s) });
    issue.kind = StockKind::MI;
    issue.vno = u"MI1"_s;
    issue.costCentre = u"Plant One"_s;
    issue.memoNo = u"B1"_s;
    issue.factor = u"3"_s;
    for (StockDocument *doc : { &in, &cake, &issue })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    open(StockKind::MI);
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"MI1"_s);
    const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
    const auto lines = [&] {
        return QStringList { form->cell(1, 1) + u' ' + form->cell(1, qtyCol),
                             form->cell(2, 1) + u' ' + form->cell(2, qtyCol) };
    };
    const QStringList stored { u"Soap 5.000"_s, u"Oil 2.000"_s };
    ASSERT_EQ(lines(), stored);
    ASSERT_EQ(box("TxtMemoNo")->text(), u"B1"_s);

    DialogScript dialogs;
    const struct
    {
        const char *name;
        std::function<void()> choose;
    } ways[] = {
        { "typed in small letters with a blank after it",
          [&] {
              box("TxtMemoNo")->setFocus();
              press(Qt::Key_A, Qt::ControlModifier);
              typeAndEnter(u"b1 "_s);
          } },
        { "picked from its list",
          [&] {
              dialogs.expect(u"FrmPickList"_s, pickRow(u"B1"_s));
              click("DumpMemo");
              dialogs.verify();
          } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.choose();
        EXPECT_EQ(box("TxtMemoNo")->text(), u"B1"_s);
        EXPECT_EQ(box("TxtFactor")->text(), u"3"_s);
        EXPECT_EQ(lines(), stored);
    }
}

// Returns filled on the form propose what is still out of their issue, a return typed
// beyond it is refused with the form as it was, and the issue and its bill are not
// deleted while later documents name them; the stock's value follows each step.
TEST_P(StockFormTest, AReturnOnTheFormGivesBackWhatIsStillOut)
{
    StockLine cheap = line(u"Soap"_s, u"5"_s);
    cheap.rate = u"10"_s;
    cheap.amount = u"50"_s;
    StockDocument in = stockIn({ cheap });
    in.date = QDate(2024, 8, 1);
    StockDocument dearer = in;
    dearer.vno = u"S1"_s;
    dearer.date = QDate(2024, 8, 2);
    dearer.lines[0].rate = u"12"_s;
    dearer.lines[0].amount = u"60"_s;
    StockDocument bom = soapCake({ line(u"Soap"_s, u"8"_s) }, u"1"_s);
    StockDocument issue = stockIn({ line(u"Soap"_s, u"8"_s) });
    issue.kind = StockKind::MI;
    issue.vno = u"MI1"_s;
    issue.costCentre = u"Plant One"_s;
    issue.memoNo = u"B1"_s;
    StockDocument first = soapReturned(StockKind::MR, u"MR1"_s, u"MI1"_s, u"3"_s);
    for (StockDocument *doc : { &in, &dearer, &bom, &issue, &first })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    const auto closing = [this] {
        {
            db::Transaction tx(*company, db::Transaction::Write);
            RevalueStockAsOn(*company, QDate(2024, 8, 31), u"0.00"_s);
            tx.commit();
        }
        return company
            ->select(u"SELECT SUM(CASE WHEN InQty > 0 THEN StockValue ELSE -StockValue END) FROM StockTransaction"_s)
            .first()
            .amount(0)
            .toString(2);
    };
    // In 5 at 10 and 5 at 12; out 8 = 50 + 36 = 86, 10.75 a unit; 3 back = 32.25.
    EXPECT_EQ(closing(), u"56.25"_s);
    const auto countOf = [this](const QString &table) {
        return company->scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    };

    // The second return proposes the 5 still out, and is saved so.
    newDocument(StockKind::MR, u"MR2"_s);
    fillFromEveryDocument();
    EXPECT_EQ(box("TxtRefInvNo")->text(), u"MI1"_s);
    EXPECT_EQ(form->cell(1, 7), u"5.000"_s);
    EXPECT_TRUE(form->cell(2, 1).isEmpty());
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(countOf(u"MaterialIssueReturnMaster"_s), 2);
    EXPECT_EQ(closing(), u"110.00"_s); // all 8 back at 10.75

    // The third finds nothing out; a line typed is refused, and stays on the form.
    newDocument(StockKind::MR, u"MR3"_s);
    fillFromEveryDocument();
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
    box("TxtCostCenter")->setText(u"Plant One"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeLineUpToAmount(u"Soap"_s, u"1"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // the empty product ends the entry
    messages.information(
        u"Only 0.000 of Soap is still out on Material Issue MI1: the return cannot give back 1.000."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(form->cell(1, 1), u"Soap"_s);
    EXPECT_EQ(form->cell(1, 7), u"1.000"_s);
    EXPECT_EQ(box("TxtVNo")->text(), u"MR3"_s);
    EXPECT_EQ(countOf(u"MaterialIssueReturnMaster"_s), 2);
    messages.anyQuestion(Answer::Yes); // the line typed is dropped
    click("CmdCancel");
    messages.verify();

    // The first return edited: filled again, its own 3 are proposed.
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"MR1"_s);
    EXPECT_EQ(form->cell(1, 7), u"3.000"_s);
    fillFromEveryDocument();
    EXPECT_EQ(form->cell(1, 7), u"3.000"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT Qty FROM MaterialIssueReturnDetails WHERE VNo = 'MR1'"_s).toDouble(), 3);
    EXPECT_EQ(closing(), u"110.00"_s);

    // The issue and its bill are not deleted under the documents naming them.
    struct Case
    {
        StockKind kind;
        const char *vno;
        QString message;
        QString master;
    };
    const Case cases[] = {
        { StockKind::MI, "MI1", u"Selected Material Issue had been taged in Material Issue Return MR1, it cannot change."_s,
          u"MaterialIssueMaster"_s },
        { StockKind::BOM, "B1", u"Selected Bill Of Material had been taged in Material Issue MI1, it cannot change."_s,
          u"BillOfMaterial"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vno);
        open(c.kind);
        click("TrbDelete");
        box("TxtVNo")->setFocus();
        typeAndEnter(QString::fromLatin1(c.vno));
        messages.information(c.message); // and no delete question
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(box("TxtVNo")->text(), QString::fromLatin1(c.vno));
        EXPECT_EQ(countOf(c.master), 1);
    }
    EXPECT_EQ(closing(), u"110.00"_s);
}

// A finished goods return proposes what is still received, and the receipt is not deleted
// under it.
TEST_P(StockFormTest, AGoodsReturnOnTheFormTakesBackWhatIsStillReceived)
{
    StockLine soap = line(u"Soap"_s, u"10"_s);
    soap.rate = u"15"_s;
    soap.amount = u"150"_s;
    StockDocument receipt = stockIn({ soap });
    receipt.kind = StockKind::FI;
    receipt.vno = u"FI1"_s;
    receipt.costCentre = u"Plant One"_s;
    StockDocument first = soapReturned(StockKind::FR, u"FR1"_s, u"FI1"_s, u"3"_s);
    for (StockDocument *doc : { &receipt, &first })
        ASSERT_EQ(SaveStockDocument(*company, *doc, RecordMode::New, {}, {}).status, SaveOutcome::Saved);

    newDocument(StockKind::FR, u"FR2"_s);
    fillFromEveryDocument();
    EXPECT_EQ(form->cell(1, 7), u"7.000"_s);
    EXPECT_EQ(form->cell(1, 9), u"105.00"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT SUM(OutQty) FROM StockTransaction WHERE Source = 'FR'"_s).toDouble(), 10);

    open(StockKind::FI);
    click("TrbDelete");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"FI1"_s);
    messages.information(
        u"Selected Finished Goods Receive had been taged in Finished Goods Return FR1, it cannot change."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'FI'"_s).toInt(), 1);
}

// The day a stock document keeps is the day its date box was checked to name, and beside it
// that day's Miti: in an AD company the day table's Miti of the day typed (never the text
// typed), in a Miti company the Miti typed.
TEST_P(StockFormTest, TheDateTypedIsKeptWithItsMiti)
{
    const struct
    {
        const char *mode, *typed;
    } cases[] = { { "D", "05082024" }, { "M", "21042081" } };
    const QString mode = session().DateMode;
    const auto restore = qScopeGuard([&] { session().DateMode = mode; });
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        session().DateMode = QLatin1String(c.mode);
        const QString vno = u"SA%1"_s.arg(++number);
        open(StockKind::SA);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(vno);
        typeAndEnter(QLatin1String(c.typed));
        messages.verify();
        form->grid()->setFocus();
        press(Qt::Key_Return);
        typeAndEnter(u"Soap"_s);
        press(Qt::Key_Return); // no godown
        press(Qt::Key_Return); // no alternate quantity
        typeAndEnter(u"5"_s);
        typeAndEnter(u"10"_s);
        press(Qt::Key_Return); // the end of the row
        click("Cmdok");
        messages.verify();
        const db::Rows kept = company->select(u"SELECT VDate, VMiti FROM StockAdjMaster WHERE VNo = ?"_s, { vno });
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().date(0), QDate(2024, 8, 5));
        EXPECT_EQ(kept.first().text(1), u"21/04/2081"_s);
    }
}

// Esc, Cancel and the window's close button ask before a document is dropped whenever
// anything was typed or filled since it was begun or loaded: a bill of material's header
// with no line, an issue filled from a bill, a return filled from an issue, a typed line, a
// loaded document's remarks. Answered No, the document stays as it was; Yes drops it. A
// document only loaded goes without a word.
TEST_P(StockFormTest, LeavingADocumentTypedOrFilledAsksFirst)
{
    storeSoapIssued();
    ASSERT_FALSE(HasFatalFailure());

    const auto begin = [this](StockKind kind, const QString &number) {
        open(kind);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
        box("TxtVdate")->setFocus();
        typeAndEnter(u"05082024"_s);
    };
    const auto edit = [this](StockKind kind, const QString &number) {
        open(kind);
        click("TrbEdit");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
        ASSERT_EQ(form->cell(1, 1), u"Soap"_s);
    };
    const QList<LeavingCase> cases = {
        { "a bill of material's header",
          [&] {
              open(StockKind::BOM);
              click("TrbNew");
              box("txtDesc")->setFocus();
              typeAndEnter(u"Soap bar"_s);
              typeAndEnter(u"Soap"_s);
              box("TxtAltQty")->setFocus();
              typeAndEnter(u"2.5"_s);
              typeAndEnter(u"3"_s);
              box("TxtRemarks")->setFocus();
              type(u"for the fair"_s);
          },
          [&]() -> QString { return box("txtDesc")->text() + u' ' + box("TxtRemarks")->text(); }, true },
        { "an issue filled from a bill",
          [&] {
              begin(StockKind::MI, u"MI2"_s);
              DialogScript dialogs;
              dialogs.expect(u"FrmPickList"_s, pickRow(u"B1"_s));
              click("DumpMemo");
              dialogs.verify();
          },
          [&] { return form->cell(1, 1); }, true },
        { "a return filled from an issue",
          [&] {
              begin(StockKind::MR, u"MR1"_s);
              DialogScript dialogs;
              dialogs.expect(u"FrmPickList"_s, tickEveryIssue);
              click("DumpRefInvNo");
              dialogs.verify();
          },
          [&] { return form->cell(1, 1); }, true },
        { "an adjustment with a typed line",
          [&] {
              startAdjustment();
              typeAndEnter(u"Soap"_s);
              press(Qt::Key_Return); // no godown
              press(Qt::Key_Return); // no alternate quantity
              typeAndEnter(u"5"_s);
              typeAndEnter(u"10"_s);
              press(Qt::Key_Return); // the end of the row
              press(Qt::Key_Return); // Enter on the empty product ends the entry
          },
          [&] { return form->cell(1, 1); }, true },
        { "a loaded adjustment with remarks typed",
          [&] {
              edit(StockKind::SA, u"S0"_s);
              box("TxtRemarks")->setFocus();
              type(u"checked"_s);
          },
          [&] { return box("TxtRemarks")->text(); }, true },
        { "a loaded adjustment", [&] { edit(StockKind::SA, u"S0"_s); }, [&] { return form->cell(1, 1); }, false },
        { "a loaded issue", [&] { edit(StockKind::MI, u"MI1"_s); }, [&] { return form->cell(1, 1); }, false },
    };
    leaveEachWay(messages, cases, [this] { return form.get(); });
}

// An adjustment shown in DELETE and changed on another desk meanwhile: Ok, answered Yes,
// deletes nothing and says why. Shown again, the other desk's adjustment is deleted.
TEST_P(StockFormTest, DeleteOverAnotherDesksChangeDeletesNothing)
{
    StockDocument in = stockIn({ line(u"Soap"_s, u"10"_s) });
    ASSERT_EQ(SaveStockDocument(*company, in, RecordMode::New, {}, {}).status, SaveOutcome::Saved);
    open(StockKind::SA);
    click("TrbDelete");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"S0"_s);
    ASSERT_EQ(form->cell(1, 1), u"Soap"_s);

    const auto countOf = [this](const QString &table) {
        return company->scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    };
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const std::optional<db::Rows> found = FindStockDocument(*otherDesk, StockKind::SA, u"S0"_s);
    ASSERT_TRUE(found.has_value());
    StockDocument theirs = LoadStockDocument(*otherDesk, StockKind::SA, found->first(), {});
    theirs.remarks = u"theirs"_s;
    ASSERT_EQ(SaveStockDocument(*otherDesk, theirs, RecordMode::Edit, {}, {}).status, SaveOutcome::Saved);

    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    messages.information(
        u"Stock Adjustment S0 was changed after it was opened here (on another desk or in another "
        u"window): nothing was deleted. Open it again to see what is stored."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->scalar(u"SELECT Remarks FROM StockAdjMaster WHERE VNo = 'S0'"_s).toString(),
              u"theirs"_s);
    EXPECT_EQ(countOf(u"StockTransaction"_s), 1);

    click("CmdCancel");
    click("TrbDelete");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"S0"_s);
    EXPECT_EQ(box("TxtRemarks")->text(), u"theirs"_s);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(countOf(u"StockAdjMaster"_s), 0);
    EXPECT_EQ(countOf(u"StockTransaction"_s), 0);
}

VANTREL_ON_BOTH_ENGINES(StockFormTest);

} // namespace
} // namespace vantrel::test
