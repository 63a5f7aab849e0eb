#include "core/session/session.h"
#include "inventory/valuation/valuationwriter.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/support/savebetweenreads.h"
#include "tests/support/stalecases.h"
#include "tests/vouchers/postingtest.h"
#include "vouchers/posting/posting.h"

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::trading;

// Trading documents saved from two desks of one company: a save in EDIT or DELETE writes
// over only the document the desk loaded, and a stock limit that stops holds at the save
// against what the other desk saved meanwhile.
namespace {

class TradingDesksTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        session().ActiveDateFrom = QDate(2024, 7, 16);
        session().ActiveDateTo = QDate(2025, 7, 16);
        seams.ask = [](const QString &) { return true; };
        otherDesk = server().open(u"AB001"_s);
        // 64 of Product One bought at 10.
        TradingDocument bought = document(u"P-0"_s, u"VENDOR"_s, "64", "10");
        ASSERT_TRUE(save(*company, u"PB"_s, bought).saved());
    }

    // A document of one line of Product One, as a desk's form holds it.
    static TradingDocument document(const QString &number, const QString &party, const char *qty,
                                    const char *rate = "20")
    {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = day(5);
        doc.header.party = party;
        TradingLine line;
        line.product = u"Product One"_s;
        line.godown = u"G1"_s;
        line.qty = *Quantity::parse(QString::fromLatin1(qty));
        line.rate = *Amount::parse(QString::fromLatin1(rate));
        line.basicAmt = lineAmount(line.qty, line.rate, 2);
        doc.lines << line;
        return doc;
    }

    SaveResult save(db::Connection &desk, const QString &source, TradingDocument doc,
                    SaveMode mode = SaveMode::New)
    {
        return saveTradingDocument(desk, tradingKind(source), doc, mode, entrySettings(session()), seams);
    }

    // Sales invoice `number` as a desk's form loads it.
    static TradingDocument load(db::Connection &desk, const QString &number)
    {
        TradingDocument doc;
        EXPECT_TRUE(
            loadTradingDocument(desk, tradingKind(u"SB"), number, doc, entrySettings(session())).found)
            << number.toStdString();
        return doc;
    }

    // What is stored of sales invoice `number`: its remarks ("(none)" when there is no
    // invoice), its lines, its postings and its stock rows.
    QStringList stored(const QString &number)
    {
        const db::Rows master
            = company->select(u"SELECT Remarks FROM SalesInvoiceMaster WHERE VNo = ?"_s, { number });
        QStringList rows { master.isEmpty() ? u"(none)"_s : master.first().text(0) };
        for (const db::Rows::Row &row : company->select(
                 u"SELECT SNo, Qty FROM SalesInvoiceDetails WHERE VNo = ? ORDER BY SNo"_s, { number }))
            rows << u"line %1: %2"_s.arg(row.text(0), row.quantity(1).format(u"0.000"_s));
        rows << ledgerRows(u"SB"_s, number);
        for (const db::Rows::Row &row :
             company->select(u"SELECT Sno, OutQty, StockValue FROM StockTransaction "
                             u"WHERE Source = 'SB' AND VNo = ? ORDER BY Sno"_s,
                             { number }))
            rows << u"stock %1: out %2 at %3"_s.arg(row.text(0), row.quantity(1).format(u"0.000"_s),
                                                    row.amount(2).toString(2));
        return rows;
    }

    // Product One's stock over every document.
    QString stock()
    {
        return company->select(u"SELECT SUM(InQty) - SUM(OutQty) FROM StockTransaction WHERE PCode = 'P1'"_s)
            .first()
            .quantity(0)
            .format(u"0.000"_s);
    }

    SaveSeams seams;
    std::unique_ptr<db::Connection> otherDesk;
};

// Both desks load sales invoice S-2, and the other desk saves or deletes it first (or
// deletes it and saves a new invoice under its number). This desk's save, still holding
// what it loaded, writes nothing and says why: the invoice, its lines, postings and stock
// rows are the other desk's.
TEST_P(TradingDesksTest, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    using First = test::OtherDesk;
    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        const SaveMode mode = c.mine == RecordMode::Delete ? SaveMode::Delete : SaveMode::Edit;
        ASSERT_TRUE(save(*company, u"SB"_s, document(u"S-2"_s, u"PARTY"_s, "3")).saved());
        TradingDocument mine = load(*company, u"S-2"_s);
        TradingDocument theirs = load(*otherDesk, u"S-2"_s);
        theirs.header.remarks = u"theirs"_s;
        theirs.line(1).qty = Quantity::fromInt(2);
        theirs.line(1).basicAmt = Amount::fromInt(40);
        if (c.first == First::Edits) {
            ASSERT_TRUE(save(*otherDesk, u"SB"_s, theirs, SaveMode::Edit).saved());
        } else {
            ASSERT_TRUE(save(*otherDesk, u"SB"_s, theirs, SaveMode::Delete).saved());
            if (c.first == First::DeletesAndMakesAgain) {
                TradingDocument again = document(u"S-2"_s, u"PARTY"_s, "5");
                again.header.remarks = u"made again"_s;
                ASSERT_TRUE(save(*otherDesk, u"SB"_s, again).saved());
            }
        }
        const QStringList before = stored(u"S-2"_s);
        EXPECT_EQ(before.first(), QLatin1String(c.storedAfter));

        mine.header.remarks = u"mine"_s;
        mine.line(1).qty = Quantity::fromInt(4);
        mine.line(1).basicAmt = Amount::fromInt(80);
        const SaveResult outcome = save(*company, u"SB"_s, mine, mode);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"Sales Invoice S-2"_s, c.happened, c.mine));
        EXPECT_EQ(stored(u"S-2"_s), before);

        // Loaded again, the stored invoice is this desk's to change or delete.
        if (c.first != First::Deletes) {
            TradingDocument fresh = load(*company, u"S-2"_s);
            fresh.header.remarks = u"mine"_s;
            EXPECT_TRUE(save(*company, u"SB"_s, fresh, mode).saved());
            if (c.mine != RecordMode::Delete) {
                EXPECT_EQ(stored(u"S-2"_s).first(), u"mine"_s);
                ASSERT_TRUE(save(*company, u"SB"_s, load(*company, u"S-2"_s), SaveMode::Delete).saved());
            }
        }
        ASSERT_EQ(stored(u"S-2"_s), QStringList { u"(none)"_s });
    }
}

// Another desk saves or deletes sales invoice S-2 (or deletes it and saves a new one under its
// number) while this desk loads it, before any of the load's reads or between any two of them
// (after the last row read too). The stamp this desk keeps belongs to the invoice it shows: its
// save goes through only where the stored invoice is the one it shows, and is refused
// otherwise; never over a change it did not see.
TEST_P(TradingDesksTest, AnInvoiceSavedWhileItLoadsIsNeverWrittenOverUnseen)
{
    using First = test::OtherDesk;
    const TradingKind &invoice = tradingKind(u"SB"_s);
    for (const test::StaleCase &c : test::staleCases) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << c.name << ", their save before the load's statement " << step);
            ASSERT_LT(step, test::SaveBetweenReads::MostSteps);
            ASSERT_TRUE(save(*company, u"SB"_s, document(u"S-2"_s, u"PARTY"_s, "3")).saved());
            TradingDocument mine;
            bool found = false;
            bool landed = false;
            {
                const test::SaveBetweenReads theirs(*company, step, [&] {
                    TradingDocument doc = load(*otherDesk, u"S-2"_s);
                    doc.header.remarks = u"theirs"_s;
                    ASSERT_TRUE(save(*otherDesk, u"SB"_s, doc,
                                     c.first == First::Edits ? SaveMode::Edit : SaveMode::Delete)
                                    .saved());
                    if (c.first == First::DeletesAndMakesAgain) {
                        TradingDocument again = document(u"S-2"_s, u"PARTY"_s, "5");
                        again.header.remarks = u"made again"_s;
                        ASSERT_TRUE(save(*otherDesk, u"SB"_s, again).saved());
                    }
                });
                found
                    = loadTradingDocument(*company, invoice, u"S-2"_s, mine, entrySettings(session())).found;
                landed = theirs.landed();
            }
            if (!landed) {
                // Past the load's last statement: every point was tried.
                EXPECT_GT(step, 2) << "a load of fewer than two reads";
                ASSERT_TRUE(found);
                ASSERT_TRUE(save(*company, u"SB"_s, mine, SaveMode::Delete).saved());
                break;
            }
            const QString stored = this->stored(u"S-2"_s).first();
            if (!found) {
                EXPECT_EQ(stored, u"(none)"_s);
                continue;
            }
            const QString shown = mine.header.remarks;
            // A change of this desk's own, on whatever lines the load found.
            for (TradingLine &line : mine.lines) {
                line.qty = Quantity::fromInt(4);
                line.basicAmt = Amount::fromInt(80);
            }
            const SaveResult outcome = save(*company, u"SB"_s, mine,
                                            c.mine == RecordMode::Delete ? SaveMode::Delete : SaveMode::Edit);
            if (outcome.saved()) {
                EXPECT_EQ(shown, stored) << "saved over an invoice this desk never showed";
            } else {
                EXPECT_EQ(outcome.status, SaveOutcome::Refused) << outcome.message.toStdString();
            }
            if (this->stored(u"S-2"_s).first() != u"(none)"_s) {
                ASSERT_TRUE(save(*company, u"SB"_s, load(*company, u"S-2"_s), SaveMode::Delete).saved());
            }
        }
    }
}

// The program's own bookkeeping is no change of the invoice: a receipt settling it, a
// valuation writing what the stock rows cost and its postings made again, between the load
// and the save, leave the loaded invoice free to be saved; the save keeps the receipt's
// settlement and the other documents' values.
TEST_P(TradingDesksTest, BookkeepingBetweenLoadAndSaveRefusesNothing)
{
    ASSERT_TRUE(save(*company, u"SB"_s, document(u"S-2"_s, u"PARTY"_s, "3")).saved());
    ASSERT_TRUE(save(*company, u"SB"_s, document(u"S-3"_s, u"PARTY"_s, "5")).saved());
    TradingDocument mine = load(*company, u"S-2"_s);

    post(u"CB"_s, u"R-1"_s, u"PARTY"_s, 0, 40);
    otherDesk->execute(
        u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
        u"Amt) VALUES (1, 'PARTY', 'SB', 'S-2', '0', 'CB', 'R-1', '1', 40)"_s);
    {
        db::Transaction unit(*otherDesk, db::Transaction::Write);
        inventory::RevalueStockAsOn(*otherDesk, QDate(2024, 8, 31), u"0.00"_s);
        unit.commit();
    }
    posting::postAcTransaction(*otherDesk, u"SB"_s, u"S-2"_s, true);
    const QStringList valued = stored(u"S-3"_s);
    EXPECT_EQ(valued.last(), u"stock 1: out 5.000 at 50.00"_s);

    mine.header.remarks = u"mine"_s;
    const SaveResult outcome = save(*company, u"SB"_s, mine, SaveMode::Edit);
    EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
    EXPECT_EQ(stored(u"S-2"_s).first(), u"mine"_s);
    EXPECT_EQ(settlements(u"PARTY"_s), QStringList { u"SB S-2/0 > CB R-1/1: 40.00"_s });
    EXPECT_EQ(stored(u"S-3"_s), valued);
}

// While this desk's settlement dialog is open at its Ok, another desk saves a receipt
// settling the invoice: the edit keeps that settlement beside its own choice. The party
// settles bill by bill, so that the dialog opens and no automatic settling makes the pair anew.
TEST_P(TradingDesksTest, ASettlementSavedWhileTheDialogIsOpenIsKept)
{
    company->execute(u"UPDATE GeneralLedger SET DocumentAdj = '1' WHERE GLCode = 'PARTY'"_s);
    ASSERT_TRUE(save(*company, u"SB"_s, document(u"S-2"_s, u"PARTY"_s, "3")).saved());
    post(u"CB"_s, u"R-1"_s, u"PARTY"_s, 0, 40);
    TradingDocument mine = load(*company, u"S-2"_s);
    struct SettledMeanwhile : VoucherAdjustmentDialog
    {
        db::Connection *otherDesk = nullptr;
        bool ran = false;
        bool run(const AdjustmentRequest &) override
        {
            otherDesk->execute(
                u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
                u"Amt) VALUES (1, 'PARTY', 'SB', 'S-2', '0', 'CB', 'R-1', '1', 40)"_s);
            ran = true;
            return true;
        }
    } dialog;
    dialog.otherDesk = otherDesk.get();
    seams.adjustment = &dialog;
    mine.header.remarks = u"mine"_s;
    const SaveResult outcome = save(*company, u"SB"_s, mine, SaveMode::Edit);
    EXPECT_TRUE(dialog.ran);
    EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
    EXPECT_EQ(stored(u"S-2"_s).first(), u"mine"_s);
    EXPECT_EQ(settlements(u"PARTY"_s), QStringList { u"SB S-2/0 > CB R-1/1: 40.00"_s });
}

// Stock warning Block, 64 of Product One in stock, on every kind whose lines take stock
// out: two desks each type a document of 33, each line checked against 64; the first is
// saved, the second refused at its save, and the stock never goes below 0.
TEST_P(TradingDesksTest, AStockLimitThatStopsHoldsAtTheSaveAgainstWhatOtherDesksSaved)
{
    company->execute(u"UPDATE SystemControl SET StockWarn = 'B'"_s);
    const struct
    {
        const char *source;
        const char *party;
    } cases[] = { { "SC", "PARTY" }, { "SB", "PARTY" }, { "PR", "VENDOR" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QLatin1String(c.source);
        const TradingKind &kind = tradingKind(source);
        TradingDocument first = document(u"D-1"_s, QLatin1String(c.party), "33");
        TradingDocument second = document(u"D-2"_s, QLatin1String(c.party), "33");
        ASSERT_EQ(
            checkLineStock(*company, kind, first, 1, SaveMode::New, entrySettings(session()).names).action,
            CheckAnswer::Action::GoOn);
        ASSERT_EQ(
            checkLineStock(*otherDesk, kind, second, 1, SaveMode::New, entrySettings(session()).names).action,
            CheckAnswer::Action::GoOn);
        ASSERT_TRUE(save(*company, source, first).saved());
        const SaveResult refused = save(*otherDesk, source, second);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message, u"Line 1 (Product One): Stock Is Not Available."_s);
        EXPECT_EQ(refused.focus, SaveFocus::Grid);
        EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM "_s + kind.master()).toInt(), 1);
        EXPECT_EQ(stock(), u"31.000"_s);

        // An edit leaves out the document's own stored lines: it may take all that is left.
        TradingDocument edited;
        ASSERT_TRUE(loadTradingDocument(*otherDesk, kind, u"D-1"_s, edited, entrySettings(session())).found);
        edited.line(1).qty = Quantity::fromInt(65);
        EXPECT_EQ(save(*otherDesk, source, edited, SaveMode::Edit).message,
                  u"Line 1 (Product One): Stock Is Not Available."_s);
        edited.line(1).qty = Quantity::fromInt(64);
        ASSERT_TRUE(save(*otherDesk, source, edited, SaveMode::Edit).saved());
        EXPECT_EQ(stock(), u"0.000"_s);
        ASSERT_TRUE(loadTradingDocument(*company, kind, u"D-1"_s, edited, entrySettings(session())).found);
        ASSERT_TRUE(save(*company, source, edited, SaveMode::Delete).saved());
    }
}

VANTREL_ON_BOTH_ENGINES(TradingDesksTest);

} // namespace
