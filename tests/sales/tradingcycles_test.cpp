#include "tests/sales/tradingformtest.h"

#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "sales/forms/registration.h"

#include <QtGui/QAction>
#include <QtWidgets/QMdiArea>

namespace vantrel::test {
namespace {

// The ten trading forms opened as a user opens them, from the Transaction menu of the
// main window, on the program's company connection.
class TradingCycleTest : public TradingFormTest
{
protected:
    void TearDown() override
    {
        if (window) {
            window->mdiArea()->closeAllSubWindows();
            window.reset();
            FormRegistry::instance().setMdiArea(nullptr);
        }
        TradingFormTest::TearDown();
    }

    TradingDocumentForm &openFromMenu(const TradingKind &kind)
    {
        if (!window) {
            Connections::instance().setCompany(server().open(u"AB001"_s));
            registerSalesForms();
            window = std::make_unique<MainWindow>();
            window->ControlMenuBar(true);
            EXPECT_TRUE(showActive(*window));
        }
        QAction *action = window->menuAction(kind.sales ? u"MnuSales"_s : u"MnuPurchase"_s, int(kind.role));
        EXPECT_NE(action, nullptr);
        if (action)
            action->trigger();
        shown = qobject_cast<TradingDocumentForm *>(FormRegistry::instance().instanceOf(QString(kind.form)));
        EXPECT_NE(shown, nullptr) << kind.form.data();
        if (shown)
            shown->setTermDialog(&terms);
        return *shown;
    }

    // Enters a new document on the open form as a user does: number, date, the party by
    // F1 or typed, two lines with their term dialogs, the bill terms, OK.
    void enterDocument(const QString &number, const QString &party, bool partyByF1)
    {
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
        ASSERT_EQ(focusedName(), u"TxtVdate"_s);
        typeAndEnter(u"06082024"_s);
        ASSERT_EQ(focusedName(), u"TxtParty"_s);
        if (partyByF1) {
            dialogs.expect(u"FrmPickList"_s, pickRow(party));
            press(Qt::Key_F1);
            dialogs.verify();
            EXPECT_EQ(box("TxtParty")->text(), party);
            press(Qt::Key_Return);
        } else {
            typeAndEnter(party);
        }
        EXPECT_NE(focusedName(), u"TxtParty"_s);
        shown->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
        typeLine(u"Product Two"_s, u"2"_s, u"100"_s);
        press(Qt::Key_Return);
        click("DumpTerm");
        EXPECT_EQ(box("TxtNetAmt")->text(), u"297.25"_s);
        click("Cmdok");
        messages.verify();
    }

    // Every stored row of a document the same for two numbers: master, lines, other
    // details, terms, and the ledger and stock postings.
    void expectSameRows(const TradingKind &kind, const QString &typed, const QString &byEngine)
    {
        const QString termOrder = u"SNo, "_s + QString(kind.termCode) + u", TrmType"_s;
        EXPECT_EQ(storedRows(kind.master(), typed, u"GLCode"_s), storedRows(kind.master(), byEngine, u"GLCode"_s));
        EXPECT_EQ(storedRows(kind.details(), typed), storedRows(kind.details(), byEngine));
        EXPECT_EQ(storedRows(kind.otherDetails(), typed, u"VNo"_s),
                  storedRows(kind.otherDetails(), byEngine, u"VNo"_s));
        EXPECT_EQ(storedRows(kind.terms(), typed, termOrder), storedRows(kind.terms(), byEngine, termOrder));
        const QString source = QString(kind.source);
        EXPECT_EQ(storedRows(u"ACTransaction"_s, typed, u"Sno, GLCode, LocalDrAmt, LocalCrAmt"_s, source),
                  storedRows(u"ACTransaction"_s, byEngine, u"Sno, GLCode, LocalDrAmt, LocalCrAmt"_s, source));
        EXPECT_EQ(storedRows(u"StockTransaction"_s, typed, u"Sno, PCode"_s, source),
                  storedRows(u"StockTransaction"_s, byEngine, u"Sno, PCode"_s, source));
    }

    int storedCount(const TradingKind &kind, const QString &number)
    {
        int n = 0;
        for (const QString &table : { kind.master(), kind.details(), kind.otherDetails(), kind.terms() })
            n += count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE VNo = ?"_s, { number });
        for (const QString &table : { u"ACTransaction"_s, u"StockTransaction"_s })
            n += count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE Source = ? AND VNo = ?"_s,
                       { QString(kind.source), number });
        return n;
    }

    // A multi-pick list as the user works it: what is listed (the numbers, in order) is
    // checked, the rows of `picked` are marked with Enter, then OK.
    static ModalDriver markRows(const QStringList &listed, const QStringList &picked)
    {
        return [listed, picked](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            QStringList numbers;
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                numbers << list.grid()->model().text(r, 1).trimmed();
                if (picked.contains(numbers.last())) {
                    list.grid()->setCurrentCell(r, 1);
                    QTest::keyClick(list.grid(), Qt::Key_Return);
                }
            }
            EXPECT_EQ(numbers, listed);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    }

    // F1 in a reference box.
    void pickIn(const char *referenceBox, const QStringList &listed, const QStringList &picked)
    {
        box(referenceBox)->setFocus();
        dialogs.expect(u"FrmPickList"_s, markRows(listed, picked));
        press(Qt::Key_F1);
        dialogs.verify();
    }

    std::unique_ptr<MainWindow> window;
};

// Each of the ten kinds from the main window: a document entered by keyboard gives the
// rows the engine writes for the same document; it is browsed back, edited as the engine
// edits it, copied, and the copy deleted.
TEST_P(TradingCycleTest, EveryKindEnteredBrowsedEditedCopiedAndDeleted)
{
    struct Case
    {
        const char *source, *party;
        bool partyByF1;
    };
    const Case cases[] = {
        { "SO", "PARTY", true },   { "SC", "PARTY", false },  { "SB", "PARTY", true },  { "SR", "PARTY", false },
        { "SE", "PARTY", true },   { "PO", "VENDOR", false }, { "PC", "VENDOR", true }, { "PB", "VENDOR", false },
        { "PR", "VENDOR", true },  { "PE", "VENDOR", false },
    };
    const QList<TypedLine> lines { { "Product One", "3", "12.5" }, { "Product Two", "2", "100" } };
    for (const Case &c : cases) {
        const TradingKind &kind = tradingKind(QString::fromLatin1(c.source));
        SCOPED_TRACE(c.source);
        const QString party = QString::fromLatin1(c.party);
        const QString typed = QString(kind.source) + u'1', byEngine = QString(kind.source) + u'2',
                      copied = QString(kind.source) + u'3';
        terms.amounts = { { 1, { 2, "3.75" } }, { 2, { 2, "26" } }, { 0, { 5, "30" } } };

        TradingDocumentForm &f = openFromMenu(kind);
        EXPECT_EQ(f.windowTitle(), QString(kind.title) + u" Entry"_s);
        enterDocument(typed, party, c.partyByF1);
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.master() + u" WHERE VNo = ?"_s, { typed }), 1);
        TradingDocument doc = engineDocument(kind, byEngine, party, lines);
        ASSERT_TRUE(saveByEngine(kind, doc, SaveMode::New));
        expectSameRows(kind, typed, byEngine);

        // Browsing: the first is the one typed, the next the engine's.
        click("CmdCancel");
        click("TrbFirst");
        EXPECT_EQ(box("TxtVNo")->text(), typed);
        EXPECT_EQ(box("TxtParty")->text(), party);
        EXPECT_EQ(f.cell(1, 1), u"Product One"_s);
        EXPECT_EQ(f.cell(1, 10), u"41.25"_s);
        EXPECT_EQ(f.cell(2, 10), u"226.00"_s);
        EXPECT_EQ(box("txtTermAmt")->text(), u"30.00"_s);
        EXPECT_EQ(box("TxtNetAmt")->text(), u"297.25"_s);
        click("TrbNext");
        EXPECT_EQ(box("TxtVNo")->text(), byEngine);
        click("TrbPrevious");
        EXPECT_EQ(box("TxtVNo")->text(), typed);

        // Edit: the first line's quantity becomes 5, its terms asked again.
        terms.amounts[1] = { 2, "6.25" };
        click("TrbEdit");
        EXPECT_EQ(f.tag(), u"EDIT"_s);
        retypeQuantity(1, u"5"_s);
        press(Qt::Key_Return); // the term dialog, and the end of the row
        EXPECT_EQ(f.cell(1, 8), u"62.50"_s);
        EXPECT_EQ(f.cell(1, 10), u"68.75"_s);
        click("Cmdok");
        messages.verify();
        TradingDocument edited;
        ASSERT_TRUE(loadTradingDocument(*company, kind, byEngine, edited, entrySettings(session())).found);
        edited.line(1).qty = *Quantity::parse(u"5"_s);
        recalcLine(*company, kind, edited, 1, entrySettings(session()));
        termDialog(kind, edited, 1);
        recalcBillTerms(*company, kind, edited, entrySettings(session()));
        ASSERT_TRUE(saveByEngine(kind, edited, SaveMode::Edit));
        expectSameRows(kind, typed, byEngine);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.details() + u" WHERE VNo = ? AND Qty = 5"_s, { typed }), 1);

        // Copy through the copy box, then its deletion.
        click("CmdCancel");
        dialogs.expect(u"FrmInputBox"_s, [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Copy "_s + QString(kind.title));
            QTest::keyClicks(control<QLineEdit>(dialog, "TxtDesc"), typed);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        click("TrbCopy");
        dialogs.verify();
        EXPECT_EQ(f.tag(), u"NEW"_s);
        EXPECT_EQ(box("TxtVdate")->text(), u"06/08/2024"_s);
        EXPECT_EQ(f.cell(1, 6), u"5.000"_s);
        box("TxtVNo")->setFocus();
        typeAndEnter(copied);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(storedRows(kind.details(), copied), storedRows(kind.details(), typed));
        const int stored = storedCount(kind, copied);
        EXPECT_GT(stored, 0);

        click("CmdCancel");
        click("TrbDelete");
        EXPECT_EQ(f.tag(), u"DELETE"_s);
        ASSERT_EQ(focusedName(), u"TxtVNo"_s);
        typeAndEnter(copied);
        EXPECT_EQ(f.cell(1, 1), u"Product One"_s);
        messages.question(QString(deleteQuestion), Answer::Yes);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(storedCount(kind, copied), 0);
        EXPECT_GT(storedCount(kind, typed), 0);
        click("CmdCancel");
    }
}

// The sales chain on screen: a challan from an order, partly taken; an invoice from the
// challan (the order box closed); an invoice from what is left of the order; a return
// from an invoice.
TEST_P(TradingCycleTest, TheSalesChainFilledOnScreen)
{
    const TradingKind &so = tradingKind(u"SO"), &sc = tradingKind(u"SC"), &sb = tradingKind(u"SB"),
                      &sr = tradingKind(u"SR");
    terms.amounts = { { 1, { 2, "3.75" } }, { 2, { 2, "26" } } };
    TradingDocument order = engineDocument(so, u"SO1"_s, u"PARTY"_s,
                                           { { "Product One", "3", "12.5" }, { "Product Two", "2", "100" } });
    ASSERT_TRUE(saveByEngine(so, order, SaveMode::New));
    TradingDocument other = engineDocument(so, u"SO2"_s, u"PARTY2"_s, { { "Product One", "1", "10" } });
    ASSERT_TRUE(saveByEngine(so, other, SaveMode::New));

    // The challan takes both lines of the order, two of the three of the first.
    TradingDocumentForm &challan = openFromMenu(sc);
    newHeader(u"SC1"_s, u"PARTY"_s);
    pickIn("TxtOrderNo", { u"SO1"_s }, { u"SO1"_s });
    EXPECT_EQ(box("TxtOrderNo")->text(), u"SO1"_s);
    EXPECT_EQ(box("TxtVNo")->text(), u"SC1"_s);
    EXPECT_EQ(challan.cell(1, 1), u"Product One"_s);
    EXPECT_EQ(challan.cell(1, 6), u"3.000"_s);
    EXPECT_EQ(challan.cell(1, 9), u"3.75"_s);
    EXPECT_EQ(challan.cell(2, 10), u"226.00"_s);
    retypeQuantity(1, u"2"_s);
    press(Qt::Key_Return); // the term dialog, and the end of the row
    EXPECT_EQ(challan.cell(1, 6), u"2.000"_s);
    EXPECT_EQ(challan.cell(1, 8), u"25.00"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesChallanDetails WHERE VNo = 'SC1' AND OrderNo = 'SO1' AND "
                    "OrderSNo = 1 AND Qty = 2"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesChallanDetails WHERE VNo = 'SC1' AND OrderNo = 'SO1' AND "
                    "OrderSNo = 2 AND Qty = 2"_s),
              1);

    // The invoice from the challan: the order box closes, the challan's lines come whole.
    TradingDocumentForm &invoice = openFromMenu(sb);
    newHeader(u"SB1"_s, u"PARTY"_s);
    EXPECT_TRUE(box("TxtChallanNo")->isEnabled());
    pickIn("TxtChallanNo", { u"SC1"_s }, { u"SC1"_s });
    EXPECT_EQ(box("TxtChallanNo")->text(), u"SC1"_s);
    EXPECT_FALSE(box("TxtOrderNo")->isEnabled());
    EXPECT_FALSE(button("DumpOrderNo")->isEnabled());
    EXPECT_EQ(invoice.cell(1, 6), u"2.000"_s);
    EXPECT_EQ(invoice.cell(2, 6), u"2.000"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1' AND ChallanNo = 'SC1' AND "
                    "OrderNo IS NULL"_s),
              2);
    // The next invoice: the challan is taken, the order keeps one of its first line.
    box("TxtParty")->setFocus();
    typeAndEnter(u"PARTY"_s);
    EXPECT_TRUE(box("TxtOrderNo")->isEnabled());
    EXPECT_TRUE(box("TxtChallanNo")->isEnabled());
    messages.information(u"Sales Challan Not Exists."_s);
    box("TxtChallanNo")->setFocus();
    press(Qt::Key_F1);
    messages.verify();
    box("TxtVNo")->setFocus();
    typeAndEnter(u"SB2"_s);
    pickIn("TxtOrderNo", { u"SO1"_s }, { u"SO1"_s });
    EXPECT_FALSE(box("TxtChallanNo")->isEnabled());
    EXPECT_EQ(invoice.cell(1, 6), u"1.000"_s);
    EXPECT_EQ(invoice.cell(1, 8), u"12.50"_s);
    EXPECT_TRUE(invoice.cell(2, 1).isEmpty());
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB2' AND OrderNo = 'SO1' AND "
                    "OrderSNo = 1 AND Qty = 1"_s),
              1);
    EXPECT_TRUE(openOrderLines(*company, so, u"SO1"_s).isEmpty());

    // A return from the first invoice: its lines, its date as the reference date.
    TradingDocumentForm &ret = openFromMenu(sr);
    newHeader(u"SR1"_s, u"PARTY"_s);
    pickIn("TxtRefInvNo", { u"SB1"_s, u"SB2"_s }, { u"SB1"_s });
    EXPECT_EQ(box("TxtRefInvNo")->text(), u"SB1"_s);
    EXPECT_EQ(box("TxtRefInvDate")->text(), u"06/08/2024"_s);
    EXPECT_EQ(ret.cell(1, 1), u"Product One"_s);
    EXPECT_EQ(ret.cell(2, 1), u"Product Two"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesReturnMaster WHERE VNo = 'SR1' AND RefInvNo = 'SB1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SR' AND VNo = 'SR1' AND InQty > 0"_s), 2);
}

// The purchase chain on screen: an invoice from an order (the challan box closed), a
// return from the invoice.
TEST_P(TradingCycleTest, ThePurchaseChainFilledOnScreen)
{
    const TradingKind &po = tradingKind(u"PO"), &pb = tradingKind(u"PB"), &pr = tradingKind(u"PR");
    terms.amounts = { { 1, { 2, "3.75" } }, { 2, { 2, "26" } } };
    TradingDocument order = engineDocument(po, u"PO1"_s, u"VENDOR"_s,
                                           { { "Product One", "3", "12.5" }, { "Product Two", "2", "100" } });
    ASSERT_TRUE(saveByEngine(po, order, SaveMode::New));

    TradingDocumentForm &invoice = openFromMenu(pb);
    newHeader(u"PB1"_s, u"VENDOR"_s);
    pickIn("TxtOrderNo", { u"PO1"_s }, { u"PO1"_s });
    EXPECT_FALSE(box("TxtChallanNo")->isEnabled());
    EXPECT_FALSE(button("DumpChallanNo")->isEnabled());
    EXPECT_EQ(invoice.cell(1, 6), u"3.000"_s);
    EXPECT_EQ(invoice.cell(2, 10), u"226.00"_s);
    EXPECT_EQ(box("TxtBasicAmt")->text(), u"267.25"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1' AND OrderNo = 'PO1'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'PB' AND VNo = 'PB1' AND InQty > 0"_s), 2);
    // The order is taken whole: no longer listed.
    messages.information(u"Purchase Order Not Exists."_s);
    box("TxtOrderNo")->setFocus();
    press(Qt::Key_F1);
    messages.verify();

    TradingDocumentForm &ret = openFromMenu(pr);
    newHeader(u"PR1"_s, u"VENDOR"_s);
    pickIn("TxtRefInvNo", { u"PB1"_s }, { u"PB1"_s });
    EXPECT_EQ(box("TxtRefInvDate")->text(), u"06/08/2024"_s);
    EXPECT_EQ(ret.cell(1, 6), u"3.000"_s);
    EXPECT_EQ(ret.cell(1, 9), u"3.75"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseReturnMaster WHERE VNo = 'PR1' AND RefInvNo = 'PB1'"_s), 1);
    EXPECT_EQ(storedRows(pr.details(), u"PR1"_s, u"SNo"_s).size(), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'PR' AND VNo = 'PR1' AND OutQty > 0"_s),
              2);
}

// A return begun before another desk saved its return of the Product One of the same
// invoice under the number this form's box shows: the fill from the invoice proposes only
// what is still out, the Product Two. Only a return loaded for a change leaves out its own
// stored lines.
TEST_P(TradingCycleTest, AReturnFillLeavesOutNoReturnSavedUnderTheNumberTheBoxShows)
{
    const TradingKind &sb = tradingKind(u"SB"), &sr = tradingKind(u"SR");
    terms.amounts = { { 1, { 2, "3.75" } }, { 2, { 2, "26" } } };
    TradingDocument invoice = engineDocument(sb, u"SB1"_s, u"PARTY"_s,
                                             { { "Product One", "3", "12.5" }, { "Product Two", "2", "100" } });
    ASSERT_TRUE(saveByEngine(sb, invoice, SaveMode::New));

    TradingDocumentForm &ret = openFromMenu(sr);
    newHeader(u"SR1"_s, u"PARTY"_s);
    ASSERT_EQ(box("TxtVNo")->text(), u"SR1"_s);
    TradingDocument other = engineDocument(sr, u"SR1"_s, u"PARTY"_s, { { "Product One", "3", "12.5" } });
    other.header.refInvNo = u"SB1"_s;
    ASSERT_TRUE(saveByEngine(sr, other, SaveMode::New));

    pickIn("TxtRefInvNo", { u"SB1"_s }, { u"SB1"_s });
    EXPECT_EQ(ret.cell(1, 1), u"Product Two"_s);
    EXPECT_EQ(ret.cell(1, 6), u"2.000"_s);
    EXPECT_TRUE(ret.cell(2, 1).isEmpty());
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    click("CmdCancel");
    messages.verify();
}

VANTREL_ON_BOTH_ENGINES(TradingCycleTest);

} // namespace
} // namespace vantrel::test
