#include "core/connections.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/modal.h"
#include "core/kit/recordtoolbar.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session.h"
#include "core/startup.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "sales/documents/tradingstore.h"
#include "sales/forms/tradingdocumentform.h"
#include "tests/core/forms/formdesk.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/vouchers/postingtest.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The term dialog as a user works it: the term named gets the amount typed for the line
// (or the bill, 0), the others keep theirs.
class TypedTerms : public terms::TermDialog
{
public:
    void run(const terms::TermDialogRequest &request) override
    {
        ++opened;
        const auto it = amounts.constFind(request.Sno);
        if (it == amounts.constEnd())
            return;
        QList<terms::TermRow> rows = request.RssTrm.rows(request.Sno);
        for (terms::TermRow &row : rows) {
            if (row.TermCode == it->first)
                row.Amount = *Amount::parse(QString::fromLatin1(it->second));
        }
        request.RssTrm.setRows(request.Sno, rows);
    }
    QMap<int, std::pair<int, const char *>> amounts; // by line: term code, amount
    int opened = 0;
};

// The trading forms on the posting fixture's company (ledgers, products P1 "Product One"
// and P2 "Product Two", godowns G1 and G2, line terms 1 to 4), with two bill terms, the
// day table and a system database with an administrator and a counter clerk.
class TradingFormTest : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        openFormDesk(server(), m_data.path());
        session().EditionCode = u"ZENK"_s;
        for (const char *table : { "Sales", "Purchase" }) {
            const bool sales = table[0] == 'S';
            const QString p = sales ? u"ST"_s : u"PT"_s;
            for (int code : { 5, 6 })
                company->execute(
                    u"INSERT INTO %1BillingTerm (%2Code, %2Desc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
                    "%2Type, %2Rate, Formula, SupressZero, %3) VALUES (?, ?, 'VAT', 'G', 'N', ?, 'U', '+', 'B', 0, "
                    "'', 'N', '0')"_s.arg(QLatin1String(table), p, sales ? u"Profitablity"_s : u"StockValuation"_s),
                    { code, code == 5 ? u"Bill VAT"_s : u"Bill Carriage"_s, code == 5 ? u"V"_s : u"Q"_s });
        }
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesGodown', 'Y')"_s);
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('PurchaseGodown', 'Y')"_s);
    }

    void TearDown() override
    {
        form.reset();
        Connections::instance().reset();
        session().EditionCode.clear();
        PostingTest::TearDown();
    }

    TradingDocumentForm &open(const char *source)
    {
        form.reset();
        form = std::make_unique<TradingDocumentForm>(tradingKind(QString::fromLatin1(source)), *company);
        form->setTermDialog(&terms);
        EXPECT_TRUE(showActive(*form));
        return *form;
    }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(*form, name); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*form, name); }
    void click(const char *name) { button(name)->click(); }
    // A pick list driver that picks the row whose first column is `text`.
    static ModalDriver pickRow(const QString &text)
    {
        return [text](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                if (list.grid()->model().text(r, 0).trimmed() == text)
                    list.grid()->setCurrentCell(r, 0);
            }
            QTest::keyClick(list.grid(), Qt::Key_Return);
        };
    }

    // Types a line from the product editor: product, godown, quantity, rate, then Enter
    // over the amount, and the term dialog on the term editor, which ends the row.
    void typeLine(const QString &product, const QString &qty, const QString &rate)
    {
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        typeAndEnter(product);
        ASSERT_EQ(focusedName(), u"TxtGrdGdn"_s);
        typeAndEnter(u"G1"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
        typeAndEnter(qty);
        ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
        typeAndEnter(rate);
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdTerm"_s);
        press(Qt::Key_Return); // the term dialog, and the end of the row
        QApplication::processEvents(); // the focus comes back once a real narration dialog has closed
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    }

    // The net amount editor is reached with Tab from the term editor: Enter there ends the row.
    static QString toNetAmount()
    {
        if (enterUntil("TxtGrdTerm") == u"TxtGrdTerm"_s)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return focusedName();
    }

    // Enter, as often as it takes the focus to the editor `name` (at most through a row).
    static QString enterUntil(const char *name)
    {
        for (int i = 0; i < 12 && focusedName() != QLatin1String(name); ++i)
            press(Qt::Key_Return);
        return focusedName();
    }

    // Opens the editors over grid row `row` as the user does: Enter on the row.
    void openRow(int row)
    {
        form->grid()->setFocus();
        form->grid()->setCurrentCell(row, 1);
        press(Qt::Key_Return);
    }

    // Chooses a page of the tab control with the mouse.
    void choosePage(int index)
    {
        QTabBar *bar = control<QTabWidget>(*form, "SsTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The stored rows of a document in a table, every column but the number and the time.
    QStringList storedRows(const QString &table, const QString &number, const QString &order = u"SNo"_s)
    {
        const db::Rows rows = company->select(u"SELECT * FROM "_s + table + u" WHERE VNo = ? ORDER BY "_s + order,
                                              { number });
        QStringList result;
        for (const auto &row : rows) {
            QStringList values;
            for (qsizetype c = 0; c < rows.columnCount(); ++c) {
                const QString column = rows.columns().at(c);
                if (column.compare(u"VNo"_s, Qt::CaseInsensitive) == 0
                    || column.compare(u"VTime"_s, Qt::CaseInsensitive) == 0)
                    continue;
                values << column + u'=' + (row.isNull(c) ? u"-"_s : row.text(c).trimmed());
            }
            result << values.join(u'|');
        }
        return result;
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return company->scalar(sql, params).toInt();
    }

    TypedTerms terms;
    MessageScript messages;
    DialogScript dialogs;
    std::unique_ptr<TradingDocumentForm> form;

private:
    QTemporaryDir m_data;
};

// A sales invoice entered as a user enters it gives the rows the engine writes for the
// same document.
TEST_P(TradingFormTest, ASalesInvoiceTypedAsAUserGivesTheEnginesRows)
{
    terms.amounts = { { 1, { 2, "3.75" } }, { 2, { 2, "26" } }, { 0, { 5, "30" } } };
    open("SB");
    EXPECT_EQ(form->windowTitle(), u"Sales Invoice Entry"_s);
    click("TrbNew");
    EXPECT_EQ(form->windowTitle(), u"Sales Invoice [NEW]"_s);
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB1"_s);
    ASSERT_EQ(focusedName(), u"TxtVdate"_s);
    typeAndEnter(u"06082024"_s);
    ASSERT_EQ(focusedName(), u"TxtParty"_s);
    dialogs.expect(u"FrmPickList"_s, pickRow(u"PARTY"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtParty")->text(), u"PARTY"_s);
    EXPECT_EQ(box("TxtPartyStName")->text(), u"PARTY"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(*form, "LblBalanceAmt")->text().left(10), u"Bal Amt : "_s);

    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
    EXPECT_EQ(form->cell(1, 6), u"3.000"_s);
    EXPECT_EQ(form->cell(1, 8), u"37.50"_s);
    EXPECT_EQ(form->cell(1, 9), u"3.75"_s);
    EXPECT_EQ(form->cell(1, 10), u"41.25"_s);
    typeLine(u"Product Two"_s, u"2"_s, u"100"_s);
    EXPECT_EQ(form->cell(2, 10), u"226.00"_s);
    EXPECT_EQ(terms.opened, 2);
    press(Qt::Key_Return); // Enter on the empty product ends the lines
    EXPECT_FALSE(form->rowEditor()->isShown());
    click("DumpTerm");
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"267.25"_s);
    EXPECT_EQ(box("txtTermAmt")->text(), u"30.00"_s);
    EXPECT_EQ(box("TxtNetAmt")->text(), u"297.25"_s);
    EXPECT_EQ(box("TxtLocalAmt")->text(), u"297.25"_s);
    click("Cmdok");
    messages.verify();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'SB1'"_s), 1);
    // After the save the form stays in NEW with the date and party kept, lines gone.
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(box("TxtParty")->text(), u"PARTY"_s);
    EXPECT_EQ(box("TxtVdate")->text(), u"06/08/2024"_s);
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
    EXPECT_TRUE(box("TxtNetAmt")->text().isEmpty());

    // The same document built by the engine and saved under another number.
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc;
    doc.header.number = u"SB2"_s;
    doc.header.date = QDate(2024, 8, 6);
    doc.header.party = u"PARTY"_s;
    // As the form holds them: the due date follows the date, the boxes are empty texts.
    doc.header.dueDate = doc.header.date;
    doc.header.remarks = u""_s;
    doc.other.vatNo = u""_s;
    const auto line = [&](const QString &product, const char *qty, const char *rate) {
        TradingLine l;
        l.product = product;
        l.godown = u"G1"_s;
        l.unit = QString();
        l.qty = *Quantity::parse(QString::fromLatin1(qty));
        l.rate = *Amount::parse(QString::fromLatin1(rate));
        doc.lines << l;
        recalcLine(*company, sb, doc, doc.rowCount());
        terms::TermCall call;
        call.documentKind = u"SB"_s;
        call.basicAmount = doc.lines.last().basicAmt;
        call.qty = doc.lines.last().qty;
        call.sno = doc.rowCount();
        call.recompute = false;
        call.showDialog = true;
        doc.lines.last().termAmt = terms::CalculateBillingTerms(*company, doc.terms, call, &terms);
    };
    line(u"Product One"_s, "3", "12.5");
    line(u"Product Two"_s, "2", "100");
    recalcBillTerms(*company, sb, doc);
    terms::TermCall bill;
    bill.documentKind = u"SB"_s;
    bill.basicAmount = basicAmount(doc);
    bill.qty = totalQty(doc);
    bill.recompute = false;
    bill.showDialog = true;
    doc.billTermAmt = terms::CalculateBillingTerms(*company, doc.terms, bill, &terms);
    SaveSeams seams;
    seams.local = &localConnection();
    ASSERT_TRUE(saveTradingDocument(*company, sb, doc, SaveMode::New, seams).saved);

    EXPECT_EQ(storedRows(sb.details(), u"SB1"_s), storedRows(sb.details(), u"SB2"_s));
    EXPECT_EQ(storedRows(sb.terms(), u"SB1"_s, u"SNo, STCode, TrmType"_s),
              storedRows(sb.terms(), u"SB2"_s, u"SNo, STCode, TrmType"_s));
    EXPECT_EQ(storedRows(sb.master(), u"SB1"_s, u"GLCode"_s), storedRows(sb.master(), u"SB2"_s, u"GLCode"_s));
    const auto posted = [&](const char *number) {
        return Amount::fromVariant(company->scalar(
                                       u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = ?"_s,
                                       { QString::fromLatin1(number) }))
            .toString(2);
    };
    EXPECT_EQ(posted("SB1"), u"297.25"_s);
    EXPECT_EQ(posted("SB1"), posted("SB2"));
}

// What the toolbar offers while browsing, by edition, the tax authority's credentials and
// the user's rights; during an entry nothing of it, whatever the rights.
TEST_P(TradingFormTest, TheModeTableAndTheToolbarGates)
{
    struct Case
    {
        const char *what, *source, *edition;
        bool credentials;
        const char *user;
        bool newOn, editShown, editOn, deleteShown, deleteOn, copyOn;
    };
    const Case cases[] = {
        { "plain invoice", "SB", "ZENK", false, "Boss", true, true, true, true, true, true },
        { "invoice, credentials held", "SB", "ZENK", true, "Boss", true, true, false, true, false, true },
        { "return, credentials held", "SR", "ZENK", true, "Boss", true, true, false, true, false, true },
        { "order unaffected by credentials", "SO", "ZENK", true, "Boss", true, true, true, true, true, true },
        { "purchase invoice unaffected", "PB", "ZENK", true, "Boss", true, true, true, true, true, true },
        { "invoice, tax edition", "SB", "ZENK-IRD", false, "Boss", true, false, true, false, true, true },
        { "order, tax edition", "SO", "ZENK-IRD", false, "Boss", true, true, true, false, true, true },
        { "purchase invoice, tax edition", "PB", "ZENK-IRD", false, "Boss", true, true, true, false, true, true },
        { "clerk without New: no Copy", "SB", "ZENK", false, "Ram", false, true, true, true, true, false },
    };
    company->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, Pan, StartDate, EndDate, FisicalYear) "
                     "VALUES ('AB', 'A B Traders', '600123456', ?, ?, '2081.082')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    systemConnection().execute(u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, "
                               "MDelete) VALUES ('Counter', 'FrmSalesInvoice', 'Sales', '0', '1', '1')"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session().EditionCode = QString::fromLatin1(c.edition);
        session().CurrentUser = QString::fromLatin1(c.user);
        company->execute(u"UPDATE CompanyMaster SET IRDUserName = ?"_s,
                         { c.credentials ? QVariant(u"user"_s) : QVariant() });
        open(c.source);
        EXPECT_EQ(button("TrbNew")->isEnabled(), c.newOn);
        EXPECT_EQ(button("TrbEdit")->isVisibleTo(form.get()), c.editShown);
        EXPECT_EQ(button("TrbEdit")->isEnabled(), c.editOn);
        EXPECT_EQ(button("TrbDelete")->isVisibleTo(form.get()), c.deleteShown);
        EXPECT_EQ(button("TrbDelete")->isEnabled(), c.deleteOn);
        EXPECT_EQ(button("TrbCopy")->isEnabled(), c.copyOn);
        EXPECT_FALSE(button("TrbPrint")->isEnabled());
        EXPECT_FALSE(box("TxtParty")->isEnabled());
        EXPECT_FALSE(button("Cmdok")->isEnabled());
        if (c.newOn) {
            click("TrbNew");
            for (const char *name : { "TrbNew", "TrbEdit", "TrbDelete", "TrbExit", "TrbCopy", "TrbPrint", "TrbFirst" })
                EXPECT_FALSE(button(name)->isEnabled()) << name;
            EXPECT_TRUE(box("TxtParty")->isEnabled());
            EXPECT_TRUE(button("Cmdok")->isEnabled());
            // The entry switches are off: currency, sub ledger, agent, class stay closed,
            // and the rate waits for a currency.
            for (const char *name : { "TxtCurrency", "TxtSubLedger", "TxtAgent", "TxtClass", "TxtCurrRate" })
                EXPECT_FALSE(control(*form, name)->isEnabled()) << name;
            click("CmdCancel");
            EXPECT_EQ(button("TrbNew")->isEnabled(), c.newOn);
            EXPECT_EQ(button("TrbCopy")->isEnabled(), c.copyOn);
        }
    }
    session().CurrentUser = u"Boss"_s;
}

// The party check in its order: blank, another category, a cash book with the cash party
// dialog (a real modal dialog, worked as the user works it), a locked party; a change of
// party takes nothing of the previous one along.
TEST_P(TradingFormTest, ThePartyCheckAndTheCashPartyDialog)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesCurrency', 'Y')"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                     "('USD', 'US Dollar', 'USD', 133)"_s);
    company->execute(u"UPDATE GeneralLedger SET GlCurrCode = 'USD', AddressI = 'Kathmandu', PanNo = '300100200' "
                     "WHERE GLCode = 'PARTY2'"_s);
    company->execute(u"UPDATE GeneralLedger SET LockBill = '1' WHERE GLCode = 'MANUAL'"_s);
    open("SB");
    click("TrbNew");
    box("TxtParty")->setFocus();
    messages.information(u"General Ledger Cannot Left Balnk."_s);
    press(Qt::Key_Return);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtParty"_s);
    messages.information(u"General Ledger Does Not Exists."_s);
    typeAndEnter(u"VENDOR"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtParty"_s);

    // A cash book: the dialog opens, what is typed in it is kept; the second time it
    // shows it again and Cancel keeps it.
    dialogs.expect(u"FrmCashCustomer"_s, [](QDialog &dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(focusedName(), u"TxtDesc"_s);
        type(u"Hari Bahadur"_s);
        control<QLineEdit>(dialog, "TxtVatNo")->setText(u"301234567"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    typeAndEnter(u"CASH"_s);
    dialogs.verify();
    EXPECT_EQ(form->document().cash.name, u"Hari Bahadur"_s);
    EXPECT_EQ(form->document().cash.vatNo, u"301234567"_s);
    dialogs.expect(u"FrmCashCustomer"_s, [](QDialog &dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), u"Hari Bahadur"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    box("TxtParty")->setFocus();
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(form->document().cash.name, u"Hari Bahadur"_s);

    // A party with a currency and an address, then one without: the second takes none of
    // the first's.
    box("TxtParty")->setFocus();
    typeAndEnter(u"PARTY2"_s);
    EXPECT_EQ(box("TxtCurrency")->text(), u"USD"_s);
    EXPECT_FALSE(box("TxtCurrency")->isEnabled());
    EXPECT_EQ(box("TxtVatNo")->text(), u"300100200"_s);
    EXPECT_EQ(box("TxtAddress")->text(), u"Kathmandu"_s);
    box("TxtParty")->setFocus();
    typeAndEnter(u"PARTY"_s);
    EXPECT_TRUE(box("TxtCurrency")->text().isEmpty());
    EXPECT_TRUE(box("TxtCurrency")->isEnabled());
    EXPECT_TRUE(box("TxtVatNo")->text().isEmpty());
    EXPECT_TRUE(box("TxtAddress")->text().isEmpty());

    // A locked party is refused on the invoice only.
    box("TxtParty")->setFocus();
    messages.information(u"This Party had been Locked, You Cannot Proceed."_s);
    typeAndEnter(u"MANUAL"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtParty"_s);
    open("SO");
    click("TrbNew");
    box("TxtParty")->setFocus();
    typeAndEnter(u"MANUAL"_s);
    EXPECT_NE(focusedName(), u"TxtParty"_s);
}

// Delete on the grid: the row goes with its terms, the rows after it move up with theirs.
TEST_P(TradingFormTest, DeletingALineRenumbersTheRowsAndTheirTerms)
{
    terms.amounts = { { 1, { 2, "1" } }, { 2, { 2, "2" } }, { 3, { 2, "3" } } };
    open("SB");
    click("TrbNew");
    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeLine(u"Product One"_s, u"1"_s, u"10"_s);
    typeLine(u"Product Two"_s, u"1"_s, u"20"_s);
    typeLine(u"Product One"_s, u"1"_s, u"30"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"66.00"_s);
    form->grid()->setCurrentCell(1, 1);
    form->grid()->setFocus();
    press(Qt::Key_Delete);
    EXPECT_EQ(form->cell(1, 0), u"1"_s);
    EXPECT_EQ(form->cell(2, 0), u"2"_s);
    EXPECT_EQ(form->cell(1, 7), u"20.00"_s);
    EXPECT_EQ(form->cell(1, 9), u"2.00"_s);
    EXPECT_EQ(form->cell(2, 9), u"3.00"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"55.00"_s);
    const TradingDocument doc = form->document();
    const auto vat = [&](int sno) {
        for (const terms::TermRow &r : doc.terms.rows(sno))
            if (r.TermCode == 2)
                return r.Amount.toString(2);
        return QString();
    };
    EXPECT_EQ(vat(1), u"2.00"_s);
    EXPECT_EQ(vat(2), u"3.00"_s);
    EXPECT_TRUE(doc.terms.rows(3).isEmpty());
}

// Copy: a stored document comes back as a new one under the next number, consuming
// nothing of the orders and challans it took.
TEST_P(TradingFormTest, CopyStartsANewDocumentFromAStoredOne)
{
    TradingDocument doc;
    doc.header.number = u"SB1"_s;
    doc.header.date = QDate(2024, 8, 6);
    doc.header.party = u"PARTY"_s;
    doc.header.orderNo = u"SO9"_s;
    TradingLine l;
    l.product = u"Product One"_s;
    l.godown = u"G1"_s;
    l.qty = *Quantity::parse(u"2"_s);
    l.rate = *Amount::parse(u"50"_s);
    l.basicAmt = lineAmount(l.qty, l.rate, 2);
    doc.lines << l;
    SaveSeams seams;
    ASSERT_TRUE(saveTradingDocument(*company, tradingKind(u"SB"), doc, SaveMode::New, seams).saved);

    open("SB");
    dialogs.expect(u"FrmPickList"_s, pickRow(u"SB1"_s));
    click("TrbCopy");
    dialogs.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(box("TxtParty")->text(), u"PARTY"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    EXPECT_TRUE(box("TxtOrderNo")->text().isEmpty());
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB2"_s);
    typeAndEnter(u"07082024"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB2' AND Qty = 2"_s), 1);
}

// A purchase invoice filled from two challans takes every line of both with its challan
// reference, and is saved so.
TEST_P(TradingFormTest, APurchaseInvoiceFilledFromTwoChallans)
{
    const TradingKind &pc = tradingKind(u"PC");
    for (const auto &[number, product, qty] :
         { std::tuple { u"PC1"_s, u"Product One"_s, "4" }, std::tuple { u"PC2"_s, u"Product Two"_s, "6" } }) {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = QDate(2024, 8, 3);
        doc.header.party = u"VENDOR"_s;
        TradingLine l;
        l.product = product;
        l.godown = u"G1"_s;
        l.qty = *Quantity::parse(QString::fromLatin1(qty));
        l.rate = *Amount::parse(u"10"_s);
        l.basicAmt = lineAmount(l.qty, l.rate, 2);
        doc.lines << l;
        SaveSeams seams;
        ASSERT_TRUE(saveTradingDocument(*company, pc, doc, SaveMode::New, seams).saved);
    }
    open("PB");
    EXPECT_NE(control(*form, "TxtPPValue"), nullptr);
    click("TrbNew");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"PB1"_s);
    typeAndEnter(u"06082024"_s);
    typeAndEnter(u"VENDOR"_s);
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdSelectAll"), Qt::LeftButton);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    box("TxtChallanNo")->setFocus();
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtChallanNo")->text(), u"PC1,PC2"_s);
    EXPECT_EQ(box("TxtVNo")->text(), u"PB1"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    EXPECT_EQ(form->cell(2, 1), u"Product Two"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"100.00"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1' AND ChallanNo IN ('PC1', 'PC2')"_s),
              2);
    // The goods came in with the challans: the invoice posts the ledger only.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = 'PB' AND VNo = 'PB1'"_s), 0);
}

// Each form keeps the entry switches it was opened with: a form of the other cycle
// opened later changes none of its columns.
TEST_P(TradingFormTest, EntrySwitchesAreReadPerForm)
{
    company->execute(u"DELETE FROM EntryControl WHERE CntType = 'PurchaseGodown'"_s);
    open("SB");
    EXPECT_TRUE(form->switches().godown);
    const int godownWidth = form->grid()->model().colWidth(2);
    EXPECT_GT(godownWidth, 0);
    TradingDocumentForm purchase(tradingKind(u"PO"), *company);
    EXPECT_FALSE(purchase.switches().godown);
    EXPECT_EQ(purchase.grid()->model().colWidth(2), 0);
    click("TrbNew");
    EXPECT_TRUE(form->switches().godown);
    EXPECT_EQ(form->grid()->model().colWidth(2), godownWidth);
}

// The page shown brings its frames to life: the address and other details only on their
// own page, whose first box takes the focus where it can; the lines' page gives the grid
// the focus. Every entry mode starts on the lines' page.
TEST_P(TradingFormTest, TabPagesBringTheirFramesToLife)
{
    open("SB");
    auto *tabs = control<QTabWidget>(*form, "SsTab1");
    QWidget *address = control(*form, "FrameAddress");
    QWidget *others = control(*form, "FrameOtherDet");
    ASSERT_TRUE(tabs && address && others);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_FALSE(others->isEnabled());

    // Browsing: the page can be looked at; its boxes stay closed and take no focus.
    choosePage(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_TRUE(others->isEnabled());
    EXPECT_NE(focusedName(), u"TxtCountry"_s);

    click("TrbNew");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_FALSE(others->isEnabled());
    EXPECT_EQ(focusedName(), u"TxtVNo"_s);
    choosePage(1);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_TRUE(others->isEnabled());
    EXPECT_EQ(focusedName(), u"TxtCountry"_s);
    type(u"Nepal"_s);

    // Back on the lines' page the grid takes the focus; so it does when the tab control
    // takes the focus.
    choosePage(0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_FALSE(box("TxtCountry")->isEnabled());
    EXPECT_EQ(focusedName(), u"Grid"_s);
    box("TxtRemarks")->setFocus();
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedName(), u"Grid"_s);
    EXPECT_EQ(box("TxtCountry")->text(), u"Nepal"_s);

    // Edit from the other page comes back to the lines with the number box focused.
    choosePage(1);
    click("CmdCancel");
    ASSERT_EQ(tabs->currentIndex(), 1);
    click("TrbEdit");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(others->isEnabled());
    EXPECT_EQ(focusedName(), u"TxtVNo"_s);
}

// A net amount typed over a line stands: the row and the totals carry it and the bill
// terms are worked on it, while the line's amount, rate and terms keep theirs. Leaving
// the line's editors unchanged keeps it; a new quantity, or leaving a filled alternate
// quantity, gives the amount plus the terms back.
TEST_P(TradingFormTest, ANetAmountTypedOverALineStandsUntilTheLineIsWorkedOut)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesAltUnit', 'Y')"_s);
    company->execute(u"UPDATE Product SET AltQty = 1, Qty = 12 WHERE PCode = 'P2'"_s);
    company->execute(u"UPDATE SalesBillingTerm SET STRate = 10 WHERE STCode = 5"_s);
    open("SB");
    click("TrbNew");
    const auto totals = [this] {
        return QStringList { box("TxtBasicAmt")->text(), box("txtTermAmt")->text(), box("TxtNetAmt")->text() };
    };

    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeAndEnter(u"Product One"_s);
    typeAndEnter(u"G1"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdAltQty"_s);
    press(Qt::Key_Return); // no alternate quantity
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    typeAndEnter(u"3"_s);
    typeAndEnter(u"12.5"_s);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    EXPECT_EQ(box("TxtGrdNetAmt")->text(), u"37.50"_s);
    typeAndEnter(u"40"_s);
    EXPECT_EQ(form->cell(1, 7), u"12.50"_s);
    EXPECT_EQ(form->cell(1, 8), u"37.50"_s);
    EXPECT_EQ(form->cell(1, 9), u"0.00"_s);
    EXPECT_EQ(form->cell(1, 10), u"40.00"_s);
    EXPECT_EQ(totals(), (QStringList { u"40.00"_s, u"4.00"_s, u"44.00"_s }));
    EXPECT_EQ(box("TxtLocalAmt")->text(), u"44.00"_s);

    // Two alternate units of 12 are 24, at 100 each.
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    typeAndEnter(u"Product Two"_s);
    typeAndEnter(u"G1"_s);
    typeAndEnter(u"2"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"24.000"_s);
    press(Qt::Key_Return);
    typeAndEnter(u"100"_s);
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"2400.00"_s);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    typeAndEnter(u"2000"_s);
    press(Qt::Key_Return); // the lines end
    EXPECT_EQ(totals(), (QStringList { u"2040.00"_s, u"204.00"_s, u"2244.00"_s }));

    // Line 1 gone through unchanged keeps its typed net amount.
    openRow(1);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    EXPECT_EQ(box("TxtGrdNetAmt")->text(), u"40.00"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(form->cell(1, 10), u"40.00"_s);

    // Line 1 with a new quantity is worked out again.
    openRow(1);
    ASSERT_EQ(enterUntil("TxtGrdQty"), u"TxtGrdQty"_s);
    typeAndEnter(u"2"_s);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    EXPECT_EQ(box("TxtGrdNetAmt")->text(), u"25.00"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(form->cell(1, 10), u"25.00"_s);

    // Leaving line 2's alternate quantity, even unchanged, gives its amount back.
    openRow(2);
    ASSERT_EQ(enterUntil("TxtGrdAltQty"), u"TxtGrdAltQty"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(box("TxtGrdNetAmt")->text(), u"2400.00"_s);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(totals(), (QStringList { u"2425.00"_s, u"242.50"_s, u"2667.50"_s }));
}

// With the narration switch on, finishing a line asks its narration in the line narration
// dialog, a real modal window here: the narration typed there goes with the line, and the
// next line opens with the focus in its product editor. Cancel leaves a line without one.
TEST_P(TradingFormTest, FinishingALineAsksItsNarration)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesDesc', 'Y')"_s);
    open("SB");
    click("TrbNew");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB7"_s);
    typeAndEnter(u"06082024"_s);
    typeAndEnter(u"PARTY"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);

    QString caption, shownText;
    auto *timer = new QTimer(form.get());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&caption, &shownText, timer] {
        QWidget *dialog = QApplication::activeModalWidget();
        // As on a desk: the user types once the dialog is the active window.
        if (!dialog || dialog->objectName() != u"FrmTransWiseDetails"_s || QApplication::activeWindow() != dialog)
            return;
        timer->stop();
        caption = dialog->windowTitle();
        shownText = focusedName();
        type(u"Gift wrapped"_s);
        QTest::mouseClick(control<QAbstractButton>(*dialog, "Cmdok"), Qt::LeftButton);
    });
    const ModalDriver script = setModalDriver({});
    timer->start();
    typeLine(u"Product One"_s, u"1"_s, u"10"_s);
    setModalDriver(script);
    QApplication::processEvents();
    EXPECT_EQ(caption, u"Item Description"_s);
    EXPECT_EQ(shownText, u"TxtDesc"_s);
    EXPECT_EQ(form->cell(1, 11), u"Gift wrapped"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdDescription"_s);
    EXPECT_EQ(form->rowEditor()->row(), 2);

    // The line's narration comes back into the dialog; Cancel there leaves none.
    openRow(1);
    ASSERT_EQ(toNetAmount(), u"TxtGrdNetAmt"_s);
    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), u"Gift wrapped"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    press(Qt::Key_Return);
    dialogs.verify();
    EXPECT_TRUE(form->cell(1, 11).isEmpty());

    dialogs.expect(u"FrmTransWiseDetails"_s, [](QDialog &dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, "TxtDesc"), u"Second"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    typeLine(u"Product Two"_s, u"1"_s, u"20"_s);
    dialogs.verify();
    press(Qt::Key_Return);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB7' AND SNo = 2 AND Narration = "
                    "'Second'"_s),
              1);
}

VANTREL_ON_BOTH_ENGINES(TradingFormTest);

} // namespace
} // namespace vantrel::test
