#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "tests/sales/tradingformtest.h"

#include <QtCore/QScopeGuard>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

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
    TradingDocument doc
        = engineDocument(sb, u"SB2"_s, u"PARTY"_s, { { "Product One", "3", "12.5" }, { "Product Two", "2", "100" } });
    ASSERT_TRUE(saveByEngine(sb, doc, SaveMode::New));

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

// A row changed in the editors but not ended: Esc leaves the editors with the row as
// written and the document kept; OK takes the row as the editors and totals show it.
TEST_P(TradingFormTest, ARowLeftUnfinishedStaysAsWrittenUnlessOkTakesIt)
{
    invoiceWithOneLine();
    press(Qt::Key_Return);
    retypeQuantity(1, u"5"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"66.25"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_FALSE(form->rowEditor()->isShown());
    EXPECT_EQ(focusedName(), u"Grid"_s);
    EXPECT_EQ(form->cell(1, 6), u"3.000"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"41.25"_s);
    EXPECT_EQ(box("TxtParty")->text(), u"PARTY"_s);

    retypeQuantity(1, u"5"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(storedRows(u"SalesInvoiceDetails"_s, u"SB1"_s).size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND Qty = 5 AND CurrAmt = 62.5"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceTerm WHERE VNo = 'SB1' AND SNo = 1 AND CurrAmt = 3.75"_s), 1);
}

// A figure no column keeps, typed or worked out, is refused at its box: quantity 99999999
// at rate 99999999 ended the program with the unsaved invoice. The box keeps the focus,
// the invoice stays as it was, and the mended line is saved.
TEST_P(TradingFormTest, AFigureNoColumnKeepsIsRefusedAtItsBox)
{
    invoiceWithOneLine();
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    typeAndEnter(u"Product Two"_s);
    typeAndEnter(u"G1"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);

    const QString tooLarge = decimal::tooLargeMessage();
    messages.information(tooLarge);
    typeAndEnter(u"999999999999"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"999999999999"_s);

    typeAndEnter(u"99999999"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
    messages.information(tooLarge);
    typeAndEnter(u"99999999"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtGrdRate"_s);
    // The invoice is what it was before the rate was typed.
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"41.25"_s);
    EXPECT_EQ(form->cell(1, 8), u"37.50"_s);

    typeAndEnter(u"0.5"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"49999999.50"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 2);
}

// The dates an invoice keeps are the days its date boxes were checked to name: in an AD
// company the mask lets a day or month of one digit be typed ("6_/8_/2024"), which the
// check accepts; in a Miti company the day table's own text.
TEST_P(TradingFormTest, TheDatesTypedAreTheDatesKept)
{
    const struct
    {
        const char *mode, *date, *due;
        QDate kept, keptDue;
    } cases[] = {
        { "D", "06082024", "07092024", QDate(2024, 8, 6), QDate(2024, 9, 7) },
        { "D", "6/8/2024", "7/09/2024", QDate(2024, 8, 6), QDate(2024, 9, 7) },
        { "D", "06082024", "7/9/2024", QDate(2024, 8, 6), QDate(2024, 9, 7) },
        { "M", "22042081", "22042081", QDate(2024, 8, 6), QDate(2024, 8, 6) },
    };
    const QString mode = session().DateMode;
    const auto restore = qScopeGuard([&] { session().DateMode = mode; });
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.date + " " + c.due);
        session().DateMode = QLatin1String(c.mode);
        open("SB");
        click("TrbNew");
        box("TxtVNo")->setFocus();
        const QString vno = u"SB%1"_s.arg(++number);
        typeAndEnter(vno);
        ASSERT_EQ(focusedName(), u"TxtVdate"_s);
        typeAndEnter(QLatin1String(c.date));
        ASSERT_EQ(focusedName(), u"TxtParty"_s);
        typeAndEnter(u"PARTY"_s);
        box("TxtDueDate")->setFocus();
        typeAndEnter(QLatin1String(c.due));
        messages.verify();
        form->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
        press(Qt::Key_Return);
        click("Cmdok");
        messages.verify();
        const db::Rows kept
            = company->select(u"SELECT VDate, DueDate FROM SalesInvoiceMaster WHERE VNo = ?"_s, { vno });
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first().date(0), c.kept);
        EXPECT_EQ(kept.first().date(1), c.keptDue);
    }
}

// Every box takes at most what its column keeps: the other details (their boxes took 100
// characters against columns of 10 to 50), the order acknowledgement, the references.
TEST_P(TradingFormTest, BoxesTakeWhatTheirColumnsKeep)
{
    const struct
    {
        const char *source, *box;
        int length;
    } cases[] = {
        { "SB", "TxtCountry", 50 }, { "SB", "TxtPhone", 15 }, { "SB", "TxtPPDate", 10 },
        { "SB", "TxtTransport", 25 }, { "SB", "TxtCnDate", 10 }, { "SO", "TxtAONo", 10 },
        { "SR", "TxtRefInvNo", 50 }, { "PB", "TxtVehicleNo", 15 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.box);
        open(c.source);
        EXPECT_EQ(box(c.box)->maxLength(), c.length);
    }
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
    ASSERT_TRUE(
        saveTradingDocument(*company, tradingKind(u"SB"), doc, SaveMode::New, entrySettings(session()), seams)
            .saved());

    open("SB");
    // The copy box asks for the number; one that is not stored leaves the form browsing.
    const auto copyBox = [](const QString &number) {
        return [number](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Copy Sales Invoice"_s);
            QTest::keyClicks(control<QLineEdit>(dialog, "TxtDesc"), number);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    };
    dialogs.expect(u"FrmInputBox"_s, copyBox(u"SB9"_s));
    messages.information(u"Selected Sales Invoice not found."_s);
    click("TrbCopy");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(form->tag(), QString());
    EXPECT_TRUE(button("TrbNew")->isEnabled());

    dialogs.expect(u"FrmInputBox"_s, copyBox(u"SB1"_s));
    click("TrbCopy");
    dialogs.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
    // The source's date, party and lines under a number of its own.
    EXPECT_EQ(box("TxtVdate")->text(), u"06/08/2024"_s);
    EXPECT_TRUE(box("TxtVNo")->text().isEmpty());
    EXPECT_EQ(focusedName(), u"TxtVNo"_s);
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
    // The challans were saved without the vendor's VAT number and address: the invoice
    // filled from them takes the vendor's own.
    company->execute(u"UPDATE GeneralLedger SET PanNo = '300777888', AddressI = 'Birgunj' WHERE GLCode = 'VENDOR'"_s);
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
        ASSERT_TRUE(
            saveTradingDocument(*company, pc, doc, SaveMode::New, entrySettings(session()), seams).saved());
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
    EXPECT_EQ(box("TxtVatNo")->text(), u"300777888"_s);
    EXPECT_EQ(box("TxtAddress")->text(), u"Birgunj"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceOtherDetails WHERE VNo = 'PB1' AND Vat = '300777888' "
                    "AND Address = 'Birgunj'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1' AND ChallanNo IN ('PC1', 'PC2')"_s),
              2);
    // The goods came in with the challans: the invoice posts the ledger only.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = 'PB' AND VNo = 'PB1'"_s), 0);
}

// Without the godown switch the line goes from the product straight to the quantity.
TEST_P(TradingFormTest, EnterPassesOverTheColumnsSwitchedOff)
{
    company->execute(u"DELETE FROM EntryControl WHERE CntType = 'PurchaseGodown'"_s);
    open("PB");
    newHeader(u"PB1"_s, u"VENDOR"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    typeAndEnter(u"Product One"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
}

// The product list of a line shows the rate of the document's cycle beside the names, so
// that the user sees it while picking; a purchase return is picked by category. With the
// company's product pop-up on "Group", a sale or purchase first asks for the group.
TEST_P(TradingFormTest, TheProductListShowsTheRateOfTheCycle)
{
    company->execute(u"UPDATE Product SET SalesRate = 12.5, BuyRate = 10 WHERE PCode = 'P1'"_s);
    company->execute(u"INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName) VALUES ('SOAP', 'Soaps', 'SOAP')"_s);
    company->execute(u"UPDATE Product SET GrpCode = 'SOAP' WHERE PCode = 'P2'"_s);
    const struct
    {
        const char *source;
        const char *party;
        const char *heading;
        const char *productOne; // the third column of Product One
    } cases[] = {
        { "SB", "PARTY", "Sales Rate", "12.500" },
        { "SO", "PARTY", "Sales Rate", "12.500" },
        { "PB", "VENDOR", "Buy Rate", "10.000" },
        { "PE", "VENDOR", "Buy Rate", "10.000" },
        { "PR", "VENDOR", "Category", "I" },
    };
    const auto lineList = [this](const char *source, const char *party) {
        open(source);
        newHeader(QLatin1String(source) + u"1"_s, QLatin1String(party));
        form->grid()->setFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        press(Qt::Key_F1);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        dialogs.expect(u"FrmPickList"_s, [&c](QDialog &dialog) {
            const ui::GridModel &model = static_cast<FrmPickList &>(dialog).grid()->model();
            EXPECT_EQ(model.text(0, 2), QLatin1String(c.heading));
            for (int row = 1; row < model.rows(); ++row) {
                if (model.text(row, 0) == u"Product One"_s) {
                    EXPECT_EQ(model.text(row, 2), QLatin1String(c.productOne));
                }
            }
            dialog.reject();
        });
        lineList(c.source, c.party);
        dialogs.verify();
    }

    session().ProPopupType = u"Group"_s;
    const auto popupBack = qScopeGuard([] { session().ProPopupType = u"Product"_s; });
    dialogs.expect(u"FrmPickList"_s, pickRow(u"Soaps"_s));
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        const ui::GridModel &model = static_cast<FrmPickList &>(dialog).grid()->model();
        EXPECT_EQ(model.rows(), 2) << "the products of the group picked";
        EXPECT_EQ(model.text(1, 0), u"Product Two"_s);
        QTest::keyClick(static_cast<FrmPickList &>(dialog).grid(), Qt::Key_Return);
    });
    lineList("SB", "PARTY");
    dialogs.verify();
    // The pick moves on to the next cell, as Enter would.
    EXPECT_EQ(focusedName(), u"TxtGrdGdn"_s);
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Product Two"_s);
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
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    click("CmdCancel");
    messages.verify();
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

// The party picked from its list gives its VAT number and address at once, as leaving the
// box with Enter does: a party set and then left by the mouse saved them empty.
TEST_P(TradingFormTest, APickedPartyFillsItsVatNumberAndAddress)
{
    company->execute(u"UPDATE GeneralLedger SET PanNo = '300777888', AddressI = 'Birgunj' WHERE GLCode = 'VENDOR'"_s);
    open("PB");
    newUpToParty(u"PB1"_s);
    dialogs.expect(u"FrmPickList"_s, pickRow(u"VENDOR"_s));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtParty")->text(), u"VENDOR"_s);
    EXPECT_EQ(box("TxtVatNo")->text(), u"300777888"_s);
    EXPECT_EQ(box("TxtAddress")->text(), u"Birgunj"_s);
}

// A number the books hold with a blank after it (as an earlier release or an import wrote it)
// loads in EDIT however it is given: typed without the blank or with it, in other letters, or
// picked from the number box's list. Saved again it stays one document under its own key, a new
// number differing from it only so is refused as taken, and it is deleted whole.
TEST_P(TradingFormTest, ANumberStoredWithABlankAfterItLoadsHoweverItIsGiven)
{
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc = engineDocument(sb, u"SB5"_s, u"PARTY"_s, { { "Product One", "3", "12.5" } });
    ASSERT_TRUE(saveByEngine(sb, doc, SaveMode::New));
    // The master's number carries its lines, terms and particulars with it.
    company->execute(u"UPDATE SalesInvoiceMaster SET VNo = 'SB5 ' WHERE VNo = 'SB5'"_s);
    for (const char *postings : { "ACTransaction", "StockTransaction" })
        company->execute(u"UPDATE "_s + QString::fromLatin1(postings)
                         + u" SET VNo = 'SB5 ' WHERE Source = 'SB' AND VNo = 'SB5'"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB5 '"_s), 1);
    const auto stored = [this](const char *table) {
        return count(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table) + u" WHERE VNo LIKE 'SB5%'"_s);
    };

    open("SB");
    const struct
    {
        const char *name;
        std::function<void()> give;
    } ways[] = {
        { "typed without the blank", [this] { typeAndEnter(u"SB5"_s); } },
        { "typed with it", [this] { typeAndEnter(u"SB5 "_s); } },
        { "typed in small letters", [this] { typeAndEnter(u"sb5"_s); } },
        { "picked from the list",
          [this] {
              dialogs.expect(u"FrmPickList"_s, pickRow(u"SB5"_s));
              press(Qt::Key_F1);
              dialogs.verify();
              press(Qt::Key_Return);
          } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        click("TrbEdit");
        ASSERT_EQ(focusedName(), u"TxtVNo"_s);
        way.give();
        messages.verify();
        EXPECT_EQ(box("TxtParty")->text(), u"PARTY"_s);
        EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
        EXPECT_EQ(form->cell(1, 6), u"3.000"_s);
        click("CmdCancel");
    }

    // Saved in EDIT: still one document, its lines and postings once.
    click("TrbEdit");
    typeAndEnter(u"sb5"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(stored("SalesInvoiceMaster"), 1);
    EXPECT_EQ(stored("SalesInvoiceDetails"), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo LIKE 'SB5%'"_s), 1);
    click("CmdCancel");

    // A new number that differs only by letters or the blank is taken, at the box and at Ok.
    click("TrbNew");
    box("TxtVNo")->setFocus();
    messages.information(sb.duplicateMessage());
    typeAndEnter(u"sb5"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtVNo"_s);
    TradingDocument again = engineDocument(sb, u"sb5"_s, u"PARTY"_s, { { "Product One", "1", "10" } });
    EXPECT_FALSE(saveByEngine(sb, again, SaveMode::New));
    EXPECT_EQ(stored("SalesInvoiceMaster"), 1);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    click("CmdCancel");
    messages.verify();

    // Deleted whole.
    click("TrbDelete");
    typeAndEnter(u"SB5"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    messages.question(QString(deleteQuestion), Answer::Yes);
    click("Cmdok");
    messages.verify();
    for (const char *table : { "SalesInvoiceMaster", "SalesInvoiceDetails", "ACTransaction", "StockTransaction" })
        EXPECT_EQ(stored(table), 0) << table;
}

// After a save in NEW the form keeps the party for the next document with the party's own
// particulars, as passing its box fills them: what was typed over them on the saved document
// is not carried, and the next one saved without passing the party box holds them. Its
// balance is shown as the books hold it after each save, the document just saved in it.
TEST_P(TradingFormTest, ThePartyKeptForTheNextDocumentShowsItsOwnParticulars)
{
    company->execute(u"UPDATE GeneralLedger SET PanNo = '300777888', AddressI = 'Birgunj', Mobile = '9801' "
                     "WHERE GLCode IN ('PARTY', 'VENDOR')"_s);
    const struct
    {
        const char *kind;
        QString party;
        QString balances[3]; // as the party is passed, after the first save, after the second
    } kinds[] = {
        { "SB", u"PARTY"_s, { u"Bal Amt : 0.00"_s, u"Bal Amt : 10.00 Dr"_s, u"Bal Amt : 20.00 Dr"_s } },
        { "PB", u"VENDOR"_s, { u"Bal Amt : 0.00"_s, u"Bal Amt : 10.00 Cr"_s, u"Bal Amt : 20.00 Cr"_s } },
        { "SR", u"PARTY"_s, { u"Bal Amt : 20.00 Dr"_s, u"Bal Amt : 10.00 Dr"_s, u"Bal Amt : 0.00 Cr"_s } },
        { "SO", u"PARTY"_s, { u"Bal Amt : 0.00 Cr"_s, u"Bal Amt : 0.00 Cr"_s, u"Bal Amt : 0.00 Cr"_s } },
    };
    const auto balance = [this] { return control<QLabel>(*form, "LblBalanceAmt")->text(); };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const TradingKind &kind = tradingKind(QString::fromLatin1(k.kind));
        const QString first = QString::fromLatin1(k.kind) + u"1"_s;
        const QString second = QString::fromLatin1(k.kind) + u"2"_s;
        const auto typeOneLineAndSave = [this] {
            form->grid()->setFocus();
            press(Qt::Key_Return);
            typeLine(u"Product One"_s, u"1"_s, u"10"_s);
            click("Cmdok");
            messages.verify();
        };
        open(k.kind);
        newHeader(first, k.party);
        EXPECT_EQ(balance(), k.balances[0]);
        ASSERT_EQ(box("TxtVatNo")->text(), u"300777888"_s);
        box("TxtVatNo")->setText(u"301000111"_s);
        box("TxtAddress")->setText(u"Typed Road"_s);
        box("TxtMobile")->clear();
        typeOneLineAndSave();
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.master() + u" WHERE VNo = ?"_s, { first }), 1);

        ASSERT_EQ(box("TxtParty")->text(), k.party);
        EXPECT_EQ(box("TxtVatNo")->text(), u"300777888"_s);
        EXPECT_EQ(box("TxtAddress")->text(), u"Birgunj"_s);
        EXPECT_EQ(box("TxtMobile")->text(), u"9801"_s);
        EXPECT_EQ(balance(), k.balances[1]);
        box("TxtVNo")->setFocus();
        typeAndEnter(second);
        typeOneLineAndSave();
        EXPECT_EQ(balance(), k.balances[2]);
        const auto particulars = [&](const QString &number) {
            const db::Rows rows = company->select(
                u"SELECT Vat, Address, Mobile FROM "_s + kind.otherDetails() + u" WHERE VNo = ?"_s, { number });
            return rows.isEmpty() ? QString()
                                  : rows.first().text(0) + u'|' + rows.first().text(1) + u'|' + rows.first().text(2);
        };
        EXPECT_EQ(particulars(first), u"301000111|Typed Road|"_s);
        EXPECT_EQ(particulars(second), u"300777888|Birgunj|9801"_s);
        form.reset();
    }
}

// Settings of the tax authority's link that cannot be read close Edit and Delete of the
// bills queued there: they stayed open.
TEST_P(TradingFormTest, UnreadableTaxSettingsCloseEditAndDelete)
{
    company->execute(u"ALTER TABLE CompanyMaster RENAME COLUMN IRDUserName TO IRDUserGone"_s);
    for (const char *source : { "SB", "PB" }) {
        SCOPED_TRACE(source);
        open(source);
        const bool queued = source[0] == 'S';
        EXPECT_EQ(button("TrbEdit")->isEnabled(), !queued);
        EXPECT_EQ(button("TrbDelete")->isEnabled(), !queued);
    }
}

// OK clicked while the last line's amount editor is still open saves what the screen
// shows: the line and its totals. It dropped the line, posting the first line alone. The
// window's X answered No to its question leaves the entry as it was, and OK then saves it.
TEST_P(TradingFormTest, OkWithTheLastLineStillInItsEditorsSavesThatLine)
{
    for (const bool closedFirst : { false, true }) {
        SCOPED_TRACE(closedFirst ? "closed first" : "OK at once");
        invoiceWithOneLine();
        typeAndEnter(u"Product Two"_s);
        typeAndEnter(u"G1"_s);
        typeAndEnter(u"2"_s);
        typeAndEnter(u"100"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
        EXPECT_EQ(box("TxtGrdAmt")->selectedText(), u"200.00"_s);
        const QString shownNet = box("TxtNetAmt")->text();
        EXPECT_EQ(shownNet, u"241.25"_s);
        if (closedFirst) {
            messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
            EXPECT_FALSE(form->close());
            messages.verify();
            EXPECT_TRUE(form->rowEditor()->isShown());
        }
        QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
        messages.verify();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 2);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND SNo = 2 AND Qty = 2 "
                        "AND CurrAmt = 200"_s),
                  1);
        EXPECT_EQ(Amount::fromVariant(company->scalar(
                                          u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB1'"_s))
                      .toString(2),
                  shownNet);
        EXPECT_TRUE(form->cell(1, 1).isEmpty()); // cleared after the save
        form.reset();
        company->execute(u"DELETE FROM SalesInvoiceDetails"_s);
        company->execute(u"DELETE FROM SalesInvoiceTerm"_s);
        company->execute(u"DELETE FROM SalesInvoiceOtherDetails"_s);
        company->execute(u"DELETE FROM SalesInvoiceMaster"_s);
        company->execute(u"DELETE FROM ACTransaction"_s);
        company->execute(u"DELETE FROM StockTransaction"_s);
    }
}

// The second line typed up to its amount and left for anything else of the form before
// OK: it is taken in as Enter on its last cell takes it in, and the books get what the
// screen showed, on the sales and the purchase invoice. A click into the remarks (the
// invoice was saved with the first line alone, the footer counting both), a click on the
// first line's quantity and the same quantity typed, Up, Down, Tab, a click on the
// toolbar, and Delete on the first line's number, which removes the first line only. The
// purchase expiry return the same (the grid lost its second line at the click into the
// remarks and saved the first alone, the footer still counting both).
TEST_P(TradingFormTest, ALineLeftForAnythingElseIsTakenIn)
{
    const QStringList ways { u"remarks"_s, u"another row"_s, u"up"_s, u"down"_s, u"tab"_s, u"toolbar"_s,
                             u"delete another row"_s };
    for (const char *source : { "SB", "PB", "PE" }) {
        const bool sale = source[0] == 'S';
        const QString table = sale ? u"SalesInvoice"_s
                                   : (source[1] == 'B' ? u"PurchaseInvoice"_s : u"PurchaseExpReturn"_s);
        for (const QString &way : ways) {
            SCOPED_TRACE(std::string(source) + ", " + way.toStdString());
            if (sale) {
                invoiceWithOneLine();
            } else {
                open(source);
                newHeader(QString::fromLatin1(source) + u"1"_s, u"VENDOR"_s);
                shown->grid()->setFocus();
                press(Qt::Key_Return);
                typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
            }
            ASSERT_FALSE(HasFatalFailure());
            typeSecondLineUpToAmount();
            ASSERT_FALSE(HasFatalFailure());
            ui::Grid *grid = form->grid();
            const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
            int lines = 2;
            if (way == u"remarks"_s) {
                clickThroughWindow(box("TxtRemarks"));
                EXPECT_EQ(focusedName(), u"TxtRemarks"_s);
            } else if (way == u"another row"_s) {
                clickThroughWindow(grid->viewport(), grid->cellRect(1, qtyCol).center());
                EXPECT_EQ(form->cell(2, 1), u"Product Two"_s) << "written at the click";
                type(u"3"_s);
                EXPECT_EQ(box("TxtGrdQty")->text(), u"3"_s);
                EXPECT_EQ(form->rowEditor()->row(), 1);
            } else if (way == u"up"_s) {
                press(Qt::Key_Up);
                EXPECT_EQ(grid->row(), 1);
                EXPECT_FALSE(form->rowEditor()->isShown());
            } else if (way == u"down"_s) {
                press(Qt::Key_Down);
                EXPECT_EQ(grid->row(), 3);
            } else if (way == u"tab"_s) {
                press(Qt::Key_Tab);
            } else if (way == u"toolbar"_s) {
                clickThroughWindow(button("TrbNew"));
            } else {
                clickThroughWindow(grid->viewport(), grid->cellRect(1, 0).center());
                press(Qt::Key_Delete);
                EXPECT_EQ(form->cell(1, 1), u"Product Two"_s) << "the first line went, the open one stays";
                EXPECT_TRUE(form->cell(2, 1).isEmpty());
                lines = 1;
            }
            if (way == u"remarks"_s || way == u"up"_s || way == u"down"_s || way == u"delete another row"_s) {
                EXPECT_EQ(form->cell(lines, 1), u"Product Two"_s) << "taken in on the way out";
            }
            const QString shownNet = box("TxtNetAmt")->text();
            QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
            messages.verify();
            EXPECT_TRUE(form->cell(1, 1).isEmpty()) << "cleared after the save";
            const QString vno = QString::fromLatin1(source) + u"1"_s;
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1Details WHERE VNo = ?"_s.arg(table), { QVariant(vno) }), lines);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM %1Details WHERE SNo = ? AND Qty = 2 AND CurrAmt = 200"_s.arg(table),
                            { QVariant(lines) }),
                      1);
            EXPECT_EQ(Amount::fromVariant(company->scalar(u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = ?"_s,
                                                          { QVariant(QString::fromLatin1(source)) }))
                          .toString(2),
                      shownNet);
            form.reset();
            for (const char *part : { "Details", "Term", "OtherDetails", "Master" })
                company->execute(u"DELETE FROM %1%2"_s.arg(table, QLatin1String(part)));
            company->execute(u"DELETE FROM ACTransaction"_s);
            company->execute(u"DELETE FROM StockTransaction"_s);
        }
    }
}

// A double click on a cell edits that cell: the line's quantity, with what the row holds.
TEST_P(TradingFormTest, ADoubleClickEditsTheCellClicked)
{
    invoiceWithOneLine();
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_Escape);
    ui::Grid *grid = form->grid();
    const int qtyCol = form->rowEditor()->columnOf(box("TxtGrdQty"));
    const QPoint at = grid->cellRect(1, qtyCol).center();
    // QTest's double click sent straight to a widget ends on the button still down; the user's
    // ends with its release, without which the next test's first click is lost.
    const auto doubleClick = [&](const QPoint &point) {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, point);
    };
    doubleClick(at);
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    EXPECT_EQ(form->rowEditor()->row(), 1);
    type(u"4"_s);
    // A second double click on the open row keeps what was typed.
    doubleClick(grid->cellRect(1, 1).center());
    EXPECT_EQ(box("TxtGrdQty")->text(), u"4"_s);
}

// A batch-kept line typed without its batch (the list cancelled) is offered the list at
// OK; B002, holding 1, picked for a sale of 2 asks the stock question, and after No the
// next OK asks again before the sale goes through: it went to -1 unasked.
TEST_P(TradingFormTest, ABatchPickedAtOkMeetsItsStockEveryTime)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
    const TradingKind &pb = tradingKind(u"PB");
    TradingDocument purchase = engineDocument(pb, u"PB1"_s, u"VENDOR"_s, { { "Product Three", "1", "10" } });
    purchase.line(1).batchNo = u"B002"_s;
    ASSERT_TRUE(saveByEngine(pb, purchase, SaveMode::New));
    const auto cancelList = [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    };
    const QString shortOfStock = u"Stock Is Not Available. Do You Want to Continue ?"_s;
    open("SB");
    newHeader(u"SB1"_s, u"PARTY"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    dialogs.expect(u"FrmPickList"_s, cancelList);
    typeAndEnter(u"Product Three"_s);
    dialogs.verify();
    typeAndEnter(u"G1"_s);
    messages.question(shortOfStock, Answer::Yes); // no stock outside a batch
    typeAndEnter(u"2"_s);
    messages.verify();
    typeAndEnter(u"20"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // the term dialog, and the end of the row

    dialogs.expect(u"FrmPickList"_s, pickRow(u"B002"_s));
    messages.question(u"Line 1 (Product Three): "_s + shortOfStock, Answer::No);
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
    messages.question(u"Line 1 (Product Three): "_s + shortOfStock, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND BatchNo = 'B002'"_s), 1);
}

// OK clicked with the editors on the empty row after the lines (as after Enter ended the
// last line) saves the lines: the empty product's check refused the click.
TEST_P(TradingFormTest, OkFromTheEmptyRowAfterTheLinesSaves)
{
    invoiceWithOneLine();
    ASSERT_TRUE(form->rowEditor()->isShown());
    clickThroughWindow(button("Cmdok"));
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 1);
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
}

// An invoice edited to a quantity beyond the stock, OK clicked with the quantity still in
// its editor and the stock question answered Yes: the new quantity is saved. The form
// cleared as after a save while the old quantity stayed stored.
TEST_P(TradingFormTest, AQuantityAnsweredYesInAnEditIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(quantityBeyondStockInAnEdit());
    messages.question(u"Stock Is Not Available. Do You Want to Continue ?"_s, Answer::Yes);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND Qty = 8 AND CurrAmt = 800"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo = 'SB4' AND OutQty = 8"_s),
              1);
    EXPECT_EQ(form->tag(), u"EDIT"_s);
}

// An invoice opened in EDIT and given a new rate: "Local Curr Amt" follows Net Amt as it
// does in NEW, and the save stores the line's local amount as shown.
TEST_P(TradingFormTest, AnEditedInvoicesLocalAmountFollowsItsNetAmount)
{
    editSavedInvoice(u"SB4"_s, "1", "1000");
    EXPECT_EQ(box("TxtLocalAmt")->text(), u"1000.00"_s);

    openRow(1);
    ASSERT_EQ(enterUntil("TxtGrdRate"), u"TxtGrdRate"_s);
    typeAndEnter(u"2000"_s);
    ASSERT_EQ(enterUntil("TxtGrdTerm"), u"TxtGrdTerm"_s);
    press(Qt::Key_Return); // the term dialog, and the end of the row
    EXPECT_EQ(box("TxtNetAmt")->text(), u"2000.00"_s);
    EXPECT_EQ(box("TxtLocalAmt")->text(), u"2000.00"_s);
    press(Qt::Key_Return);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->select(u"SELECT CurrAmt, LocalAmt FROM SalesInvoiceDetails WHERE VNo = 'SB4'"_s)
                  .first()
                  .amount(1)
                  .toString(2),
              u"2000.00"_s);
    EXPECT_EQ(Amount::fromVariant(company->scalar(u"SELECT LocalInvAmt FROM SalesInvoiceOtherDetails "
                                                  "WHERE VNo = 'SB4'"_s))
                  .toString(2),
              u"2000.00"_s);
}

// The purchase terms of the default data (discount 10 '-' valuing stock, VAT 20 at 13 %
// not valuing it, rounding 30) on a discounted purchase, posted to the paisa.
TEST_P(TradingFormTest, TheDefaultPurchaseTermsValueADiscountedPurchaseByTheirSigns)
{
    for (const char *ledger : { "DISCRECEIVED", "ROUNDOFF" })
        company->execute(
            u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
            "VALUES (?, ?, ?, 'Others', 'EXPGRP')"_s,
            { QString::fromLatin1(ledger), QString::fromLatin1(ledger), QString::fromLatin1(ledger) });
    // The fixture's own terms give way to the shipped ones' descriptions.
    company->execute(u"UPDATE PurchaseBillingTerm SET PTDesc = PTDesc || ' (fixture)'"_s);
    const db::Rows shipped = localConnection().select(
        u"SELECT PTCode, PTDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, PTType, PTRate, Formula, "
        "SupressZero, StockValuation FROM PurchaseBillingTerm ORDER BY PTCode"_s);
    ASSERT_EQ(shipped.size(), 3);
    for (const auto &row : shipped) {
        QVariantList values;
        for (qsizetype c = 0; c < shipped.columnCount(); ++c)
            values << (row.isNull(c) ? QVariant()
                           : c == 0  ? QVariant(row.integer(c))
                           : c == 9  ? row.amount(c).toVariant()
                                     : QVariant(row.text(c)));
        company->execute(
            u"INSERT INTO PurchaseBillingTerm (PTCode, PTDesc, GLCode, Catagory, Rounded, Basis, "
            "UnitType, Sign, PTType, PTRate, Formula, SupressZero, StockValuation) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values);
    }
    // The VAT the business recovers is no part of the stock's cost; the discount is.
    EXPECT_EQ(
        company->scalar(u"SELECT StockValuation FROM PurchaseBillingTerm WHERE PTCode = 20"_s).toString(),
        u"0"_s);
    EXPECT_EQ(
        company->scalar(u"SELECT StockValuation FROM PurchaseBillingTerm WHERE PTCode = 10"_s).toString(),
        u"1"_s);

    const TradingKind &pb = tradingKind(u"PB");
    TradingDocument bill = engineDocument(pb, u"PB1"_s, u"VENDOR"_s, { { "Product One", "40", "100" } });
    QList<terms::TermRow> rows = bill.terms.rows(0);
    for (terms::TermRow &row : rows)
        if (row.TermCode == 10)
            row.Amount = Amount::fromInt(100); // a discount of 100 typed over its rate of 0
    bill.terms.setRows(0, rows);
    recalcBillTerms(*company, pb, bill, entrySettings(session()));
    EXPECT_EQ(netAmount(bill).toString(2), u"4407.00"_s);
    ASSERT_TRUE(saveByEngine(pb, bill, SaveMode::New));

    // 4,000 less the discount of 100 values the stock; the VAT of 13 % on 3,900 does not.
    EXPECT_EQ(
        Amount::fromVariant(company->scalar(u"SELECT StockValue FROM StockTransaction WHERE Source = 'PB' "
                                            "AND VNo = 'PB1'"_s))
            .toString(2),
        u"3900.00"_s);
    QStringList posted;
    for (const auto &row : company->select(u"SELECT GLCode, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                                           "WHERE Source = 'PB' AND VNo = 'PB1' AND (LocalDrAmt <> 0 OR "
                                           "LocalCrAmt <> 0) ORDER BY GLCode"_s))
        posted << u"%1 %2/%3"_s.arg(row.text(0), row.amount(1).toString(2), row.amount(2).toString(2));
    EXPECT_EQ(posted,
              (QStringList { u"DISCRECEIVED 0.00/100.00"_s, u"PURCH 4000.00/0.00"_s, u"VAT 507.00/0.00"_s,
                             u"VENDOR 0.00/4407.00"_s }));
}

// The term engine shows nothing itself: a bill term whose formula names no term is told
// by the form, in a plain box, each time the terms are worked out, and the line stands.
TEST_P(TradingFormTest, ATermTheEngineCannotWorkIsToldByTheForm)
{
    company->execute(u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
                     "Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES (7, 'Bad Surcharge', 'VAT', "
                     "'G', 'N', 'V', 'U', '+', 'B', 2, 'B,X', 'N', '0')"_s);
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    newHeader(u"SB1"_s, u"PARTY"_s);
    // Every box the line brings is this failure, told plainly.
    struct Recorder final : MessageService
    {
        QStringList shown;
        Answer show(MessageKind kind, const QString &text, Answer) override
        {
            shown << (kind == MessageKind::Plain ? text : u"not plain: "_s + text);
            return Answer::Ok;
        }
    } recorder;
    {
        ScopedMessageService install(&recorder);
        form->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
    }
    ASSERT_FALSE(recorder.shown.isEmpty());
    EXPECT_EQ(recorder.shown,
              QStringList(recorder.shown.size(), terms::formulaMessage(terms::TermKind::Sales)));
    EXPECT_EQ(form->cell(1, 10), u"41.25"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"41.25"_s);
}

// The child window's close box pressed while the last line's amount is still in its editor:
// the press gives the focus to the child window's frame, and the question "No" keeps the
// entry with its open line; OK then saves both lines. The press put the line away unwritten.
TEST_P(TradingFormTest, TheCloseBoxAnsweredNoKeepsTheOpenLineForOk)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    QMdiArea area;
    area.resize(1300, 720);
    QMdiSubWindow *child = invoiceInChildWindow(area);
    area.show();
    ASSERT_TRUE(showActive(area));
    typeInvoiceLine();
    typeSecondLineUpToAmount();
    const QString shownNet = box("TxtNetAmt")->text();

    const QPoint closeBox = closeBoxOf(child);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    QTest::mouseClick(area.windowHandle(), Qt::LeftButton, {}, child->mapTo(&area, closeBox));
    messages.verify();
    ASSERT_TRUE(child->isVisible());
    EXPECT_TRUE(shown->rowEditor()->isShown());
    EXPECT_EQ(box("TxtGrdAmt")->text(), u"200.00"_s);

    clickThroughWindow(button("Cmdok"));
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND SNo = 2 AND CurrAmt = 200"_s),
              1);
    EXPECT_EQ(Amount::fromVariant(company->scalar(
                                      u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB1'"_s))
                  .toString(2),
              shownNet);
    shown = nullptr;
}

// The same with the line's rate typed anew and still in its editor: after the No, OK works
// the line out from the rate the screen shows (2 at 150 is 300) before it saves. The focus
// coming back to the rate took the typed rate for one already worked out.
TEST_P(TradingFormTest, TheCloseBoxAnsweredNoKeepsATypedRateToBeWorkedOut)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    QMdiArea area;
    area.resize(1300, 720);
    QMdiSubWindow *child = invoiceInChildWindow(area);
    area.show();
    ASSERT_TRUE(showActive(area));
    typeInvoiceLine();
    typeAndEnter(u"Product Two"_s);
    typeAndEnter(u"G1"_s);
    typeAndEnter(u"2"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
    box("TxtGrdRate")->selectAll();
    QTest::keyClicks(box("TxtGrdRate"), u"150"_s);

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    QTest::mouseClick(area.windowHandle(), Qt::LeftButton, {}, child->mapTo(&area, closeBoxOf(child)));
    messages.verify();
    ASSERT_TRUE(child->isVisible());
    clickThroughWindow(button("Cmdok"));
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND SNo = 2 AND CurrRate = 150 "
                    "AND CurrAmt = 300"_s),
              1);
    shown = nullptr;
}

// The stock question put by the quantity's check as OK is pressed: the user's button goes up
// over the question, so OK never gets its release. Yes saves the edited quantity at once, on
// both engines; the form stayed in EDIT with the new quantity shown and the old one stored.
TEST_P(TradingFormTest, YesToTheStockQuestionAtOkSavesWithoutASecondClick)
{
    ASSERT_NO_FATAL_FAILURE(quantityBeyondStockInAnEdit());

    QAbstractButton *ok = button("Cmdok");
    QWindow *window = form->windowHandle();
    const QPoint at = ok->mapTo(form.get(), ok->rect().center());
    // The question as the window system puts it: the button goes up while it is shown.
    class ButtonUpOverTheQuestion final : public MessageService
    {
    public:
        Answer show(MessageKind kind, const QString &text, Answer) override
        {
            asked << text;
            if (kind != MessageKind::Question)
                return Answer::Ok;
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            return Answer::Yes;
        }
        QWindow *window = nullptr;
        QPoint at;
        QStringList asked;
    } user;
    user.window = window;
    user.at = at;
    {
        ScopedMessageService desk(&user);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(user.asked, QStringList { u"Stock Is Not Available. Do You Want to Continue ?"_s });
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND Qty = 8 AND CurrAmt = 800"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo = 'SB4' AND OutQty = 8"_s),
              1);
    EXPECT_EQ(form->tag(), u"EDIT"_s);
    EXPECT_TRUE(form->cell(1, 1).isEmpty()) << "cleared after the save";
    EXPECT_FALSE(ok->isDown());
}

// An edited invoice whose lines carry a product term of 5 % and whose bill carries VAT at
// 13 %: line 2's amount typed over its cell and OK clicked at once. The line's term, the VAT
// and the net are worked out and shown, and nothing is saved yet; the next OK saves exactly
// the figures shown. The books took figures the screen never showed.
TEST_P(TradingFormTest, WhatOkWorksOutIsShownBeforeItIsSaved)
{
    ASSERT_TRUE(saveInvoiceWithTermRates());
    open("SB");
    editNumber(u"SB4"_s);
    const QStringList loaded { box("TxtBasicAmt")->text(), box("txtTermAmt")->text(), box("TxtNetAmt")->text() };

    ui::Grid *grid = form->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 8).center());
    ASSERT_EQ(focusedName(), u"Grid"_s);
    // Key by key, each to the control that has the focus then, as at a desk.
    type(u"9"_s);
    type(u"0"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
    ASSERT_EQ(box("TxtGrdAmt")->text(), u"90"_s);
    messages.information(u"The totals were worked out again with the line just taken in. Check them, then "
                         "click Ok to save."_s);
    clickThroughWindow(button("Cmdok"));
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB4' AND SNo = 2 AND CurrAmt = 3000"_s), 1)
        << "nothing saved yet";
    EXPECT_FALSE(form->rowEditor()->isShown());
    EXPECT_EQ(form->cell(2, 8), u"90.00"_s);
    EXPECT_EQ(form->cell(2, 9), u"4.50"_s);
    const QStringList shownTotals { box("TxtBasicAmt")->text(), box("txtTermAmt")->text(), box("TxtNetAmt")->text() };
    EXPECT_EQ(shownTotals.at(0), u"1144.50"_s) << "the lines with their terms";
    EXPECT_NE(shownTotals.at(1), loaded.at(1)) << "the VAT follows the new amount";
    EXPECT_NE(shownTotals.at(2), loaded.at(2));

    clickThroughWindow(button("Cmdok"));
    messages.verify();
    EXPECT_TRUE(form->cell(1, 1).isEmpty()) << "saved and cleared";
    const auto stored = [&](const QString &sql) { return Amount::fromVariant(company->scalar(sql)).toString(2); };
    EXPECT_EQ(stored(u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB4'"_s),
              shownTotals.at(2));
    EXPECT_EQ(stored(u"SELECT SUM(CurrAmt) FROM SalesInvoiceDetails WHERE VNo = 'SB4'"_s), u"1090.00"_s);
    EXPECT_EQ(stored(u"SELECT SUM(LocalCrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB4' "
                     "AND GLCode = 'VAT'"_s),
              shownTotals.at(1));
    EXPECT_EQ(stored(u"SELECT SUM(LocalCrAmt) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB4' "
                     "AND GLCode = 'FREIGHT'"_s),
              u"54.50"_s)
        << "5 % of 1000 and of 90";
}

// A product whose description is longer than fifty letters is picked whole into the line,
// and the line takes it.
TEST_P(TradingFormTest, AProductOfALongDescriptionIsPickedWhole)
{
    const QString name = u"Stainless Steel Pressure Cooker Five Litre With Glass Lid For Margin Tests"_s;
    ASSERT_GT(name.size(), 50);
    addProduct(u"P9"_s, name);
    open("SB");
    newHeader(u"SB1"_s, u"PARTY"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    dialogs.expect(u"FrmPickList"_s, pickRow(name));
    press(Qt::Key_F1);
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(box("TxtGrdDescription")->text(), name);
    typeLineFromGodown(u"1"_s, u"10"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND PCode = 'P9'"_s), 1);
}

// A party locked for billing: the party box refuses it however its name is typed, a party whose
// lock cannot be read is refused with the server's text, and the save holds to the lock set
// after the party was taken.
TEST_P(TradingFormTest, ALockedPartyIsRefusedByItsBoxAndByTheSave)
{
    company->execute(u"UPDATE GeneralLedger SET LockBill = '1' WHERE GLCode = 'PARTY'"_s);
    open("SB");
    newUpToParty(u"SB1"_s);
    for (const QString &typed : { u"PARTY"_s, u"PARTY "_s, u"party "_s }) {
        SCOPED_TRACE(typed.toStdString() + "|");
        press(Qt::Key_A, Qt::ControlModifier);
        messages.information(QString(partyLockedMessage));
        typeAndEnter(typed);
        messages.verify();
        EXPECT_EQ(focusedName(), u"TxtParty"_s);
        EXPECT_EQ(box("TxtParty")->text(), typed);
    }

    // Taken before the lock: the save refuses the invoice.
    company->execute(u"UPDATE GeneralLedger SET LockBill = '0' WHERE GLCode = 'PARTY'"_s);
    terms.amounts = { { 1, { 2, "3.75" } } };
    typeAndEnter(u""_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
    company->execute(u"UPDATE GeneralLedger SET LockBill = '1' WHERE GLCode = 'PARTY'"_s);
    messages.information(QString(partyLockedMessage));
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
    EXPECT_EQ(focusedName(), u"TxtParty"_s);
    // The other kinds take the party.
    TradingDocument order = engineDocument(tradingKind(u"SO"), u"SO1"_s, u"PARTY"_s, { { "Product One", "1", "10" } });
    EXPECT_TRUE(saveByEngine(tradingKind(u"SO"), order, SaveMode::New));

    // A lock that cannot be read keeps the party out, and says why.
    form.reset();
    company->execute(u"ALTER TABLE GeneralLedger RENAME COLUMN LockBill TO LockGone"_s);
    open("SB");
    newUpToParty(u"SB2"_s);
    messages.anyInformation();
    typeAndEnter(u"PARTY"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtParty"_s);
}

// An invoice opened in EDIT and changed on another desk meanwhile: Ok saves nothing and
// says why, the remarks typed stay on the screen. Opened again, the form shows the other
// desk's invoice and Ok saves over it.
TEST_P(TradingFormTest, OkOverAnotherDesksChangeSavesNothingAndKeepsWhatWasTyped)
{
    editSavedInvoice(u"SB4"_s, "1", "1000");
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument theirs;
    ASSERT_TRUE(loadTradingDocument(*otherDesk, sb, u"SB4"_s, theirs, entrySettings(session())).found);
    theirs.header.remarks = u"theirs"_s;
    SaveSeams seams;
    ASSERT_TRUE(
        saveTradingDocument(*otherDesk, sb, theirs, SaveMode::Edit, entrySettings(session()), seams).saved());
    const auto storedRemarks = [&] {
        return company->scalar(u"SELECT Remarks FROM SalesInvoiceMaster WHERE VNo = 'SB4'"_s).toString();
    };

    box("TxtRemarks")->setText(u"mine"_s);
    messages.information(
        u"Sales Invoice SB4 was changed after it was opened here (on another desk or in another "
        u"window): nothing was saved. Your changes are still on the screen; open it again to see what "
        u"is stored."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(form->tag(), u"EDIT"_s);
    EXPECT_EQ(box("TxtRemarks")->text(), u"mine"_s);
    EXPECT_EQ(storedRemarks(), u"theirs"_s);

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    click("CmdCancel");
    messages.verify();
    editNumber(u"SB4"_s);
    EXPECT_EQ(box("TxtRemarks")->text(), u"theirs"_s);
    box("TxtRemarks")->setText(u"mine"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(storedRemarks(), u"mine"_s);
}

// A party and a currency typed with the automatic lists off are taken as picked ones: the
// party's other name, currency and rate, a currency's rate, each the rate of the invoice's
// own day rather than today's. OK refuses dollars without a rate at the rate box.
TEST_P(TradingFormTest, ATypedPartyOrCurrencyBringsTheRateOfTheDayAndOkWantsOne)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesCurrency', 'Y')"_s);
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                     "('NPR', 'Rupee', 'NPR', 1), ('USD', 'US Dollar', 'USD', 130)"_s);
    for (const auto &[day, rate] : { std::pair { QDate(2024, 8, 1), 133 }, { QDate::currentDate(), 137 } })
        company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                         u"VALUES ('USD', ?, '', ?, ?)"_s,
                         { day, rate, rate });
    company->execute(
        u"UPDATE GeneralLedger SET GlCurrCode = 'USD', GLShortName = 'P2' WHERE GLCode = 'PARTY2'"_s);
    open("SB");
    click("TrbNew");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB1"_s);
    typeAndEnter(u"06082024"_s);
    ASSERT_EQ(focusedName(), u"TxtParty"_s);
    typeAndEnter(u"PARTY2"_s);
    EXPECT_EQ(box("TxtPartyStName")->text(), u"P2"_s);
    EXPECT_EQ(box("TxtCurrency")->text(), u"USD"_s);
    EXPECT_EQ(box("TxtCurrRate")->text(), u"133.00"_s);

    box("TxtParty")->setFocus();
    typeAndEnter(u"PARTY"_s);
    EXPECT_EQ(box("TxtPartyStName")->text(), u"PARTY"_s);
    ASSERT_TRUE(box("TxtCurrency")->isEnabled());
    box("TxtCurrency")->setFocus();
    typeAndEnter(u"USD"_s);
    EXPECT_EQ(box("TxtCurrRate")->text(), u"133.00"_s);

    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
    press(Qt::Key_Return);
    box("TxtCurrRate")->setFocus();
    box("TxtCurrRate")->selectAll();
    press(Qt::Key_Backspace);
    messages.information(u"Currency Rate Cannot be Blank or 0 for USD."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtCurrRate"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
}

// A rate left as proposed follows the invoice's date, on sales and purchases alike: dated
// 01/06/2025 the dollar is 133, moved to 03/05/2025 it is the 131 of that day and is saved so.
// A rate typed over the proposal stays when the date moves. The invoice loaded again in EDIT
// keeps the rate it was saved at when its date moves back to 01/06/2025: a rate loaded is the
// document's own, whatever the form proposed before.
TEST_P(TradingFormTest, ARateLeftAsProposedFollowsTheDateAndATypedOneStays)
{
    for (const char *entry : { "SalesCurrency", "PurchaseCurrency" })
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES (?, 'Y')"_s,
                         { QLatin1String(entry) });
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                     "('NPR', 'Rupee', 'NPR', 1), ('USD', 'US Dollar', 'USD', 130)"_s);
    for (const auto &[day, rate] : { std::pair { QDate(2025, 5, 1), 131 }, { QDate(2025, 6, 1), 133 } })
        company->execute(u"INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate, FCSalesRate) "
                         u"VALUES ('USD', ?, '', ?, ?)"_s,
                         { day, rate, rate });
    const struct
    {
        const char *source;
        const char *party;
        QString typedRate; // empty: left as proposed
        QString kept; // the rate once the date moved, and saved
        QString local; // the sales invoice's amount in rupees: 10 dollars at that rate
    } cases[] = {
        { "SB", "PARTY", {}, u"131.00"_s, u"1310.00"_s },
        { "PB", "VENDOR", {}, u"131.00"_s, {} },
        { "SB", "PARTY", u"140"_s, u"140.00"_s, u"1400.00"_s },
        { "PB", "VENDOR", u"140"_s, u"140.00"_s, {} },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.typedRate.toStdString());
        const QString number = u"D%1"_s.arg(++n);
        open(c.source);
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
        ASSERT_EQ(focusedName(), u"TxtVdate"_s);
        typeAndEnter(u"01062025"_s);
        typeAndEnter(QLatin1String(c.party));
        box("TxtCurrency")->setFocus();
        typeAndEnter(u"USD"_s);
        EXPECT_EQ(box("TxtCurrRate")->text(), u"133.00"_s);
        if (!c.typedRate.isEmpty()) {
            box("TxtCurrRate")->setFocus();
            typeAndEnter(c.typedRate);
        }
        box("TxtVdate")->setFocus();
        typeAndEnter(u"03052025"_s);
        EXPECT_EQ(box("TxtCurrRate")->text(), c.kept);
        // Left again on the same day, the rate stays as it is.
        box("TxtVdate")->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(box("TxtCurrRate")->text(), c.kept);
        form->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"1"_s, u"10"_s);
        press(Qt::Key_Return);
        // The invoice's amount in rupees is shown at the rate OK saves.
        if (auto *local = form->findChild<QLineEdit *>(u"TxtLocalAmt"_s)) {
            EXPECT_EQ(local->text(), c.local);
        }
        click("Cmdok");
        messages.verify();
        const TradingKind &kind = tradingKind(QString::fromLatin1(c.source));
        const auto stored = [&] {
            const db::Rows saved = company->select(
                u"SELECT VDate, CurrRate FROM "_s + kind.master() + u" WHERE VNo = ?"_s, { number });
            return saved.size() == 1 ? saved.first().date(0).toString(Qt::ISODate) + u' '
                    + saved.first().amount(1).toString(2)
                                     : u"(none)"_s;
        };
        EXPECT_EQ(stored(), u"2025-05-03 "_s + c.kept);

        // Loaded in EDIT and dated again.
        click("CmdCancel");
        editNumber(number);
        ASSERT_EQ(form->tag(), u"EDIT"_s);
        ASSERT_EQ(box("TxtCurrRate")->text(), c.kept);
        box("TxtVdate")->setFocus();
        typeAndEnter(u"01062025"_s);
        EXPECT_EQ(box("TxtCurrRate")->text(), c.kept);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(stored(), u"2025-06-01 "_s + c.kept);
    }
}

VANTREL_ON_BOTH_ENGINES(TradingFormTest);

} // namespace
} // namespace vantrel::test
