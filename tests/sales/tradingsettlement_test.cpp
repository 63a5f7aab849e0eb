// The bill-by-bill settlement of the invoices and returns, through the real forms: the
// save opens "Voucher Adjustment" for a party that settles bill by bill and writes what it
// settles with the document; leaving the dialog saves nothing; an edit shows the
// document's own settlements; and the receivables reports then agree with the ledger.
#include "core/kit/messagebox.h"
#include "reports/receivables/partybalances.h"
#include "reportwindow/report.h"
#include "tests/sales/tradingformtest.h"
#include "tests/vouchers/adjustmentrows.h"
#include "vouchers/forms/frmvoucheradj.h"

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class TradingSettlementTest : public TradingFormTest
{
protected:
    void SetUp() override
    {
        TradingFormTest::SetUp();
        if (HasFatalFailure())
            return;
        // A vendor settled by hand beside the fixture's customer MANUAL.
        addLedger(u"MANVEND"_s, u"Vendor"_s, u"DEBTORS"_s, u"1"_s);
    }

    // A cash/bank voucher of one line on `ledger`, posted: a receipt or a payment.
    void cashVoucher(const QString &number, const QString &ledger, double receipt, double payment)
    {
        cashBank(number, 0, u"CASH"_s);
        cashBankLine(number, 1, ledger, receipt, payment);
        posting::postAcTransaction(*company, u"CB"_s, number, true);
    }

    // A document of one line of Product One saved by the engine.
    void savedByEngine(const char *source, const QString &number, const QString &party, const char *qty)
    {
        const TradingKind &kind = tradingKind(QString::fromLatin1(source));
        TradingDocument doc = engineDocument(kind, number, party, { { "Product One", qty, "12.5" } });
        ASSERT_TRUE(saveByEngine(kind, doc, SaveMode::New));
    }

    // A new document of one line, Product One `qty` at 12.5, typed on the form of `source`
    // up to OK; the lines are ended.
    void typeDocument(const char *source, const QString &number, const QString &party, const QString &qty)
    {
        open(source);
        newHeader(number, party);
        shown->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, qty, u"12.5"_s);
        press(Qt::Key_Return);
    }

    // The settlements in which a document is either side, as `settlements` writes them.
    QStringList settlementsOf(const QString &source, const QString &number)
    {
        QStringList mine;
        const QString self = source + u' ' + number + u'/';
        for (const QString &ledger : { u"MANUAL"_s, u"MANVEND"_s, u"PARTY"_s, u"VENDOR"_s })
            for (const QString &s : settlements(ledger))
                if (s.contains(self))
                    mine << s;
        return mine;
    }

    // Everything a document left in the books: its rows, postings and settlements.
    int inTheBooks(const TradingKind &kind, const QString &number)
    {
        int n = count(u"SELECT COUNT(*) FROM VoucherAdjust WHERE (DrSource = ? AND DrVNo = ?) "
                      "OR (CrSource = ? AND CrVNo = ?)"_s,
                      { QString(kind.source), number, QString(kind.source), number });
        for (const QString &table : { kind.master(), kind.details(), kind.otherDetails(), kind.terms() })
            n += count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE VNo = ?"_s, { number });
        for (const QString &table : { u"ACTransaction"_s, u"StockTransaction"_s })
            n += count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE Source = ? AND VNo = ?"_s,
                       { QString(kind.source), number });
        return n + count(u"SELECT COUNT(*) FROM IRD WHERE Source = ? AND (invoice_number = ? OR credit_note_number = ?)"_s,
                         { QString(kind.source), number, number });
    }

    static QLineEdit *boxOf(QDialog &dialog, const char *name) { return control<QLineEdit>(dialog, name); }

    // The outstanding bills' list: picks the bill numbered `number` with Enter.
    static ModalDriver pickBill(const QString &number)
    {
        return [number](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            for (int r = 1; r < list.grid()->model().rows(); ++r)
                if (list.grid()->model().text(r, 1).trimmed() == number)
                    list.grid()->setCurrentCell(r, 1);
            QTest::keyClick(list.grid(), Qt::Key_Return);
        };
    }

    // "Voucher Adjustment" as a user settles one bill in it: Enter on the grid, F1 for the
    // bill (the list answered by the next expected pick), Enter over its type, the
    // amount proposed taken with Enter, OK. Checks the amount shown and the one proposed.
    static ModalDriver settleOneBill(const QString &amount, const QString &proposed)
    {
        return [amount, proposed](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Voucher Adjustment"_s);
            EXPECT_EQ(boxOf(dialog, "TxtAmt")->text(), amount);
            ui::Grid *grid = static_cast<FrmVoucherAdj &>(dialog).grid();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), boxOf(dialog, "TxtVoucherType"));
            press(Qt::Key_F1);
            EXPECT_EQ(boxOf(dialog, "TxtAdjustAmt")->text(), proposed);
            press(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), boxOf(dialog, "TxtAdjustAmt"));
            press(Qt::Key_Return);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    }

    // The dialog as it opens at OK: it shows `rows`, and is left with OK.
    static ModalDriver expectRows(const QStringList &rows)
    {
        return [rows](QDialog &dialog) {
            EXPECT_EQ(adjustmentRows(dialog), rows);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    }

    // The dialog left without saving, with Cancel.
    static ModalDriver cancelDialog()
    {
        return [](QDialog &dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        };
    }

    // What the customer ageing (summary) and the bill-wise outstanding report show the
    // party owing as on 31/08/2024, and its ledger balance, debit less credit.
    struct Owed
    {
        QString ageing, outstanding, ledger;
    };
    Owed owedBy(const QString &party)
    {
        reports::AgeingParams p;
        p.openFor = p.sortOn = u"Customer"_s;
        p.dateFrom = QDate(2024, 7, 16);
        p.dateTo = p.asOn = QDate(2024, 8, 31);
        p.fromText = u"16/07/2024"_s;
        p.toText = p.asOnText = u"31/08/2024"_s;
        p.parties.ledgers = { { party } };
        Owed owed;
        const report::ReportResult ageing = report::collectReport(reports::ageingBuilder(p), *company);
        if (ageing.report)
            for (qsizetype r = 0; r < ageing.report->table.rowCount(); ++r)
                if (ageing.report->table.rowTexts(r).value(0) == party)
                    owed.ageing = ageing.report->table.rowTexts(r).value(1);
        const report::ReportResult outstanding
            = report::collectReport(reports::outstandingBalanceBuilder(p), *company);
        if (outstanding.report)
            for (qsizetype r = 0; r < outstanding.report->table.rowCount(); ++r)
                if (outstanding.report->table.rowTexts(r).value(0).startsWith(u"Party Total"_s))
                    owed.outstanding = outstanding.report->table.rowTexts(r).value(7);
        owed.ledger = Amount::fromVariant(company->scalar(u"SELECT SUM(LocalDrAmt) - SUM(LocalCrAmt) FROM "
                                                          "ACTransaction WHERE GLCode = ?"_s,
                                                          { party }))
                          .format(u"0.00"_s);
        return owed;
    }
};

// Each kind that settles bills, for a party settled by hand, opens the dialog at OK and
// writes the bill it settles with the document, on the kind's side; for a party settled
// automatically no dialog opens.
TEST_P(TradingSettlementTest, EachKindSettlesTheBillPickedInTheDialog)
{
    struct Case
    {
        const char *source;
        const char *manualParty, *automaticParty;
        std::function<void()> bill; // an open bill of the manual party to settle
        const char *billNumber;
        const char *proposed;
        const char *settlement;
    };
    const Case cases[] = {
        { "SB", "MANUAL", "PARTY", [this] { cashVoucher(u"R1"_s, u"MANUAL"_s, 20, 0); }, "R1", "20.00",
          "SB S1/0 > CB R1/1: 20.00" },
        { "SR", "MANUAL", "PARTY", [this] { savedByEngine("SB", u"B1"_s, u"MANUAL"_s, "8"); }, "B1", "37.50",
          "SB B1/0 > SR S1/0: 37.50" },
        { "PB", "MANVEND", "VENDOR", [this] { cashVoucher(u"P1"_s, u"MANVEND"_s, 0, 20); }, "P1", "20.00",
          "CB P1/1 > PB S1/0: 20.00" },
        { "PR", "MANVEND", "VENDOR", [this] { savedByEngine("PB", u"B2"_s, u"MANVEND"_s, "8"); }, "B2", "37.50",
          "PR S1/0 > PB B2/0: 37.50" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromLatin1(c.source);
        c.bill();

        // A party settled automatically: OK saves at once.
        typeDocument(c.source, u"A1"_s, QString::fromLatin1(c.automaticParty), u"3"_s);
        const int opened = dialogs.opened();
        click("Cmdok");
        EXPECT_EQ(dialogs.opened(), opened);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + tradingKind(source).master() + u" WHERE VNo = 'A1'"_s), 1);

        typeDocument(c.source, u"S1"_s, QString::fromLatin1(c.manualParty), u"3"_s);
        dialogs.expect(u"FrmVoucherAdj"_s, settleOneBill(u"37.50"_s, QString::fromLatin1(c.proposed)));
        dialogs.expect(u"FrmPickList"_s, pickBill(QString::fromLatin1(c.billNumber)));
        click("Cmdok");
        dialogs.verify();
        messages.verify();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + tradingKind(source).master() + u" WHERE VNo = 'S1'"_s), 1);
        EXPECT_EQ(settlementsOf(source, u"S1"_s), QStringList { QString::fromLatin1(c.settlement) });
    }
}

// A sales return settled against the invoice it returns: the customer's ageing and
// outstanding balance are its ledger balance, before the return and after it.
TEST_P(TradingSettlementTest, ASettledReturnKeepsTheReportsWithTheLedger)
{
    savedByEngine("SB", u"B1"_s, u"MANUAL"_s, "8");
    const Owed before = owedBy(u"MANUAL"_s);
    EXPECT_EQ(before.ledger, u"100.00"_s);
    EXPECT_EQ(before.ageing, before.ledger);
    EXPECT_EQ(before.outstanding, before.ledger);

    typeDocument("SR", u"S1"_s, u"MANUAL"_s, u"3"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, settleOneBill(u"37.50"_s, u"37.50"_s));
    dialogs.expect(u"FrmPickList"_s, pickBill(u"B1"_s));
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    const Owed after = owedBy(u"MANUAL"_s);
    EXPECT_EQ(after.ledger, u"62.50"_s);
    EXPECT_EQ(after.ageing, after.ledger);
    EXPECT_EQ(after.outstanding, after.ledger);
}

// Leaving the dialog without saving saves nothing, in NEW and in EDIT: the books keep
// what they held, and the form keeps what was typed for the next OK.
TEST_P(TradingSettlementTest, LeavingTheDialogSavesNothing)
{
    savedByEngine("SB", u"B1"_s, u"MANUAL"_s, "8");
    const TradingKind &sr = tradingKind(u"SR");
    typeDocument("SR", u"S1"_s, u"MANUAL"_s, u"3"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, cancelDialog());
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(inTheBooks(sr, u"S1"_s), 0);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    EXPECT_EQ(box("TxtNetAmt")->text(), u"37.50"_s);

    // The next OK settles and saves what the form kept.
    dialogs.expect(u"FrmVoucherAdj"_s, settleOneBill(u"37.50"_s, u"37.50"_s));
    dialogs.expect(u"FrmPickList"_s, pickBill(u"B1"_s));
    click("Cmdok");
    dialogs.verify();
    const int stored = inTheBooks(sr, u"S1"_s);
    EXPECT_GT(stored, 0);
    const QStringList lines = storedRows(sr.details(), u"S1"_s);

    // In EDIT, a changed quantity with the dialog left: the stored return stands.
    open("SR");
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"S1"_s);
    ASSERT_EQ(form->cell(1, 1), u"Product One"_s);
    retypeQuantity(1, u"2"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    dialogs.expect(u"FrmVoucherAdj"_s, cancelDialog());
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(inTheBooks(sr, u"S1"_s), stored);
    EXPECT_EQ(storedRows(sr.details(), u"S1"_s), lines);
    EXPECT_EQ(settlementsOf(u"SR"_s, u"S1"_s), QStringList { u"SB B1/0 > SR S1/0: 37.50"_s });
}

// An edit opens the dialog on the document's own settlements, each bill's due counting
// none of them, and writes back what the dialog then holds.
TEST_P(TradingSettlementTest, AnEditShowsItsOwnSettlementsAndRewritesThem)
{
    savedByEngine("SB", u"B1"_s, u"MANUAL"_s, "8");
    typeDocument("SR", u"S1"_s, u"MANUAL"_s, u"3"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, settleOneBill(u"37.50"_s, u"37.50"_s));
    dialogs.expect(u"FrmPickList"_s, pickBill(u"B1"_s));
    click("Cmdok");
    dialogs.verify();
    ASSERT_EQ(settlementsOf(u"SR"_s, u"S1"_s), QStringList { u"SB B1/0 > SR S1/0: 37.50"_s });

    open("SR");
    click("TrbEdit");
    box("TxtVNo")->setFocus();
    typeAndEnter(u"S1"_s);
    ASSERT_EQ(form->cell(1, 1), u"Product One"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        const ui::GridModel &model = static_cast<FrmVoucherAdj &>(dialog).grid()->model();
        QStringList row;
        for (int col = 0; col < 8; ++col)
            if (col != 2) // the date, in the session's calendar
                row << model.text(1, col);
        EXPECT_EQ(row.join(u'|'), u"SB|B1|100.00|100.00|37.50|62.50|0"_s);
        EXPECT_EQ(boxOf(dialog, "TxtTotAdjAmt")->text(), u"0.00"_s);
        // The settlement lowered to 30 over its row.
        ui::Grid *grid = static_cast<FrmVoucherAdj &>(dialog).grid();
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), boxOf(dialog, "TxtAdjustAmt"));
        type(u"30"_s);
        press(Qt::Key_Return);
        EXPECT_EQ(boxOf(dialog, "TxtTotAdjAmt")->text(), u"7.50"_s);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(settlementsOf(u"SR"_s, u"S1"_s), QStringList { u"SB B1/0 > SR S1/0: 30.00"_s });
    EXPECT_EQ(company->scalar(u"SELECT SNo FROM VoucherAdjust WHERE CrSource = 'SR' AND CrVNo = 'S1'"_s).toInt(), 1);
    // The 7.50 of the return left unsettled stands against the invoices in the outstanding
    // balance, not in the ageing of the invoices.
    const Owed owed = owedBy(u"MANUAL"_s);
    EXPECT_EQ(owed.ledger, u"62.50"_s);
    EXPECT_EQ(owed.outstanding, owed.ledger);
    EXPECT_EQ(owed.ageing, u"70.00"_s);
}

// The settlements chosen in the dialog at an OK whose save is refused stay with the sales
// invoice on the screen: the next OK offers them again, less one of a bill another desk
// deleted meanwhile; a save refused for anything else keeps them all; for another party the
// dialog offers none of them. MANUAL has receipts R1 of 20 and R2 of 10 open.
TEST_P(TradingSettlementTest, SettlementsChosenAtARefusedOkAreOfferedAgain)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    cashVoucher(u"R1"_s, u"MANUAL"_s, 20, 0);
    cashVoucher(u"R2"_s, u"MANUAL"_s, 10, 0);
    const TradingKind &sb = tradingKind(u"SB");
    // OK on the invoice typed: the dialog settles R1 and R2 as proposed, and `meanwhile` runs
    // before its OK. The save is refused in a real box, whose words are given back; the
    // invoice stays on the screen and nothing of it is written.
    const auto okSettlingBoth = [&](const QString &number, const std::function<void()> &meanwhile) {
        dialogs.expect(u"FrmVoucherAdj"_s, [meanwhile](QDialog &dialog) {
            ui::Grid *grid = static_cast<FrmVoucherAdj &>(dialog).grid();
            for (int row : { 1, 2 }) {
                grid->setFocus();
                grid->setCurrentCell(row, 0);
                QTest::keyClick(grid, Qt::Key_Return);
                press(Qt::Key_F1);
                press(Qt::Key_Return);
                press(Qt::Key_Return);
            }
            EXPECT_EQ(adjustmentRows(dialog), (QStringList { u"R1: 20.00"_s, u"R2: 10.00"_s }));
            meanwhile();
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        dialogs.expect(u"FrmPickList"_s, pickBill(u"R1"_s));
        dialogs.expect(u"FrmPickList"_s, pickBill(u"R2"_s));
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString told;
        closeTheBoxWhenItShows(form.get(), told);
        click("Cmdok");
        QApplication::processEvents();
        dialogs.verify();
        EXPECT_EQ(form->tag(), u"NEW"_s);
        EXPECT_EQ(box("TxtVNo")->text(), number);
        EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
        EXPECT_TRUE(settlementsOf(u"SB"_s, number).isEmpty());
        return told;
    };

    // Another desk deletes R2 while the dialog is filled.
    typeDocument("SB", u"S1"_s, u"MANUAL"_s, u"3"_s);
    EXPECT_EQ(okSettlingBoth(u"S1"_s,
                             [this] { company->execute(u"DELETE FROM ACTransaction WHERE VNo = 'R2'"_s); }),
              u"Cash/Bank Voucher R2 is due 0.00 now, in the company's own currency: a settlement of 10.00 cannot "
              u"stand against it."_s);
    EXPECT_EQ(inTheBooks(sb, u"S1"_s), 0);
    dialogs.expect(u"FrmVoucherAdj"_s, expectRows({ u"R1: 20.00"_s }));
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(settlementsOf(u"SB"_s, u"S1"_s), QStringList { u"SB S1/0 > CB R1/1: 20.00"_s });

    // Another desk saves an invoice of the same number meanwhile; the number typed anew, the
    // next OK offers both settlements again; the party changed, none of them.
    company->execute(u"DELETE FROM VoucherAdjust"_s);
    posting::postAcTransaction(*company, u"CB"_s, u"R2"_s, true);
    typeDocument("SB", u"S2"_s, u"MANUAL"_s, u"3"_s);
    EXPECT_EQ(okSettlingBoth(u"S2"_s,
                             [&] {
                                 TradingDocument theirs = engineDocument(sb, u"S2"_s, u"PARTY"_s,
                                                                         { { "Product One", "1", "10" } });
                                 ASSERT_TRUE(saveByEngine(sb, theirs, SaveMode::New));
                             }),
              sb.duplicateMessage());
    box("TxtVNo")->setFocus();
    box("TxtVNo")->selectAll();
    typeAndEnter(u"S3"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, [](QDialog &dialog) {
        EXPECT_EQ(adjustmentRows(dialog), (QStringList { u"R1: 20.00"_s, u"R2: 10.00"_s }));
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    box("TxtParty")->setFocus();
    box("TxtParty")->selectAll();
    typeAndEnter(u"MANUAL2"_s);
    dialogs.expect(u"FrmVoucherAdj"_s, expectRows({}));
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_GT(inTheBooks(sb, u"S3"_s), 0);
    EXPECT_TRUE(settlementsOf(u"SB"_s, u"S3"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);
}

VANTREL_ON_BOTH_ENGINES(TradingSettlementTest);

} // namespace
} // namespace vantrel::test
