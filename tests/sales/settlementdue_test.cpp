#include "core/session/session.h"
#include "platform/db/server.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/sales/settlementsaves.h"
#include "tests/support/lockwait.h"
#include "tests/vouchers/postingtest.h"
#include "tests/vouchers/voucherline.h"
#include "vouchers/entry/adjustmentsheet.h"
#include "vouchers/entry/cashbank.h"
#include "vouchers/entry/journal.h"
#include "vouchers/entry/notes.h"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::voucherLine;

namespace {

using vantrel::test::ChosenSettlement;

// A save of one kind that settles a whole bill of 1,000 of MANUAL, as a desk that chose
// the settlement while the bill was due whole.
struct Desk
{
    const char *kind;
    const char *bill; // "INV1", a debit bill, or "ADV1", a credit bill
    std::function<SaveOutcome(db::Connection &company, db::Connection &local, const QString &vno, RecordMode mode)>
        save;
};

// Bills settled bill by bill while the settlement was chosen on a screen: MANUAL has a
// sales bill INV1 of 1,000 (a debit) and an advance ADV1 of 1,000 (a credit).
class SettlementDueTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 3, 31));
        postBills();
    }

    void postBills()
    {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV1', 1, ?, 'MANUAL', 1000, 0), ('CB', 'ADV1', 1, ?, 'MANUAL', 0, 1000)"_s,
                         { QDate(2024, 8, 2), QDate(2024, 8, 2) });
    }

    static Adjustment whole(const char *bill, const QString &line)
    {
        const QString vno = QString::fromLatin1(bill);
        return { u"1"_s, vno == u"INV1" ? u"SB"_s : u"CB"_s, vno, u"1"_s, Amount::fromInt(1000), line };
    }

    static SaveOutcome saveVoucher(db::Connection &company, db::Connection &local, const vouchers::VoucherKind &kind,
                                   vouchers::Voucher v, const QString &vno, RecordMode mode,
                                   const QString &date = u"05/08/2024"_s)
    {
        return test::saveVoucherAs(company, local, kind, std::move(v), vno, mode, date);
    }

    // A journal debiting MANUAL `amount` against SALES: a bill of `amount` on its line 1.
    static vouchers::Voucher journalBill(int amount)
    {
        vouchers::Voucher v;
        v.lines = { voucherLine(1, u"MANUAL"_s, amount, 0), voucherLine(2, u"SALES"_s, 0, amount) };
        return v;
    }

    // A receipt of `amount` from MANUAL into CASH settling as much of the journal `bill`'s line 1.
    static vouchers::Voucher receiptSettling(const QString &bill, int amount)
    {
        vouchers::Voucher v;
        v.type = vouchers::Receipt;
        v.ledger = u"CASH"_s;
        v.lines = { voucherLine(1, u"MANUAL"_s, amount, 0) };
        v.adjustments = { { u"1"_s, u"JV"_s, bill, u"1"_s, Amount::fromInt(amount), u"1"_s } };
        return v;
    }

    // A document `vno` of MANUAL: `qty` of Product One at 100.
    static trading::TradingDocument documentOf(const QString &vno, int qty)
    {
        return test::productOneDocument(vno, u"MANUAL"_s, qty);
    }

    static SaveOutcome saveTrading(db::Connection &company, db::Connection &local, const char *source,
                                   const char *bill, const QString &vno, RecordMode mode)
    {
        return test::saveTradingAs(company, local, QString::fromLatin1(source), documentOf(vno, 10), mode,
                                   { whole(bill, u"0"_s) });
    }

    // Every desk that writes settlements, each with the bill its side settles.
    static QList<Desk> desks()
    {
        using namespace vantrel::vouchers;
        const auto trading = [](const char *source, const char *bill) {
            return Desk { source, bill, [source, bill](db::Connection &c, db::Connection &l, const QString &vno,
                                                       RecordMode mode) {
                             return saveTrading(c, l, source, bill, vno, mode);
                         } };
        };
        // A note settles the party once, for the whole note.
        const auto note = [](const char *source, const char *bill, const NoteKind &kind) {
            return Desk { source, bill, [bill, &kind](db::Connection &c, db::Connection &l, const QString &vno,
                                                      RecordMode mode) {
                             Voucher v;
                             v.ledger = u"MANUAL"_s;
                             v.lines = { voucherLine(1, u"INC1"_s, 1000, 0) };
                             v.adjustments = { whole(bill, u"0"_s) };
                             return saveVoucher(c, l, kind, v, vno, mode);
                         } };
        };
        return {
            { "CB", "INV1",
              [](db::Connection &c, db::Connection &l, const QString &vno, RecordMode mode) {
                  Voucher v;
                  v.type = Receipt;
                  v.ledger = u"CASH"_s;
                  v.lines = { voucherLine(1, u"MANUAL"_s, 1000, 0) };
                  v.adjustments = { whole("INV1", u"1"_s) };
                  return saveVoucher(c, l, cashBankKind(), v, vno, mode);
              } },
            { "JV", "INV1",
              [](db::Connection &c, db::Connection &l, const QString &vno, RecordMode mode) {
                  Voucher v;
                  v.lines = { voucherLine(1, u"CASH"_s, 1000, 0), voucherLine(2, u"MANUAL"_s, 0, 1000) };
                  v.adjustments = { whole("INV1", u"2"_s) };
                  return saveVoucher(c, l, journalKind(), v, vno, mode);
              } },
            note("CN", "INV1", creditNoteKind()),
            note("DN", "ADV1", debitNoteKind()),
            trading("SB", "ADV1"),
            trading("SR", "INV1"),
            trading("PB", "INV1"),
            trading("PR", "ADV1"),
        };
    }

    // What the books hold settled of a bill, "settler: amount" each.
    QStringList settledOf(const QString &bill)
    {
        QStringList result;
        for (const db::Rows::Row &row :
             company->select(u"SELECT DrSource, DrVNo, CrSource, CrVNo, Amt FROM VoucherAdjust WHERE DrVNo = ? "
                             u"OR CrVNo = ?"_s,
                             { bill, bill }))
            result << (row.text(1) == bill ? row.text(2) + u" "_s + row.text(3) : row.text(0) + u" "_s + row.text(1))
                    + u": "_s + row.amount(4).toString(2);
        result.sort();
        return result;
    }

    // The bill named by its kind: INV1 is a sales invoice, ADV1 a receipt; due `due` now.
    static QString refusalOf(const char *bill, const char *due = "0.00")
    {
        const QString vno = QString::fromLatin1(bill);
        return (vno == u"INV1" ? u"Sales Invoice "_s : u"Cash/Bank Voucher "_s) + vno + u" is due "_s
            + QLatin1String(due)
            + u" now, in the company's own currency: a settlement of 1000.00 cannot stand against it."_s;
    }

    // A save on a desk of its own, a connection of its own thread, started at once: the
    // thread, and the desk's session once it is open; the save's outcome is in `outcome` once
    // the thread has ended.
    struct DeskOfItsOwn
    {
        std::thread thread;
        int session = 0;
    };
    DeskOfItsOwn saveOnADeskOfItsOwn(std::function<SaveOutcome(db::Connection &desk, db::Connection &days)> save,
                                     SaveOutcome &outcome)
    {
        std::promise<int> session;
        std::future<int> opened = session.get_future();
        std::thread thread([this, save, &outcome, session = std::move(session)]() mutable {
            const std::unique_ptr<db::Server> own = db::Server::connect(location());
            const std::unique_ptr<db::Connection> desk = own->open(u"AB001"_s);
            const std::unique_ptr<db::Connection> days = own->open(u"LOCALSETTINGS"_s);
            session.set_value(desk->scalar(u"SELECT pg_backend_pid()"_s).toInt());
            outcome = save(*desk, *days);
        });
        return { std::move(thread), opened.get() };
    }

    // Whether the save on `desk` is seen waiting for one of the program's key locks while `held`
    // is open; `held` is committed then, and the save's thread joined.
    bool seenWaitingUntilCommitted(DeskOfItsOwn &desk, std::optional<db::Transaction> &held)
    {
        const bool waiting = test::seenWaitingForKeyLock(*company, desk.session);
        held->commit();
        held.reset();
        desk.thread.join();
        return waiting;
    }

    db::Connection *local = nullptr;
};

TEST_P(SettlementDueTest, TheSecondOfTwoSavesOfOneWholeBillIsRefusedAndAnEditSettlesItsOwnBillAgain)
{
    for (const Desk &desk : desks()) {
        SCOPED_TRACE(desk.kind);
        const QString bill = QString::fromLatin1(desk.bill);
        const QString source = QString::fromLatin1(desk.kind);
        // Both settlements were chosen while the bill was due whole.
        const SaveOutcome first = desk.save(*company, *local, u"A1"_s, RecordMode::New);
        ASSERT_TRUE(first.saved()) << first.message.toStdString();
        const SaveOutcome second = desk.save(*company, *local, u"A2"_s, RecordMode::New);
        EXPECT_EQ(second.status, SaveOutcome::Refused);
        EXPECT_EQ(second.message, refusalOf(desk.bill));
        EXPECT_EQ(settledOf(bill), QStringList { source + u" A1: 1000.00"_s });
        EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = ? AND VNo = 'A2'"_s, { source })
                      .toInt(),
                  0)
            << "nothing of the refused save is written";

        // An edit counts its own settlement of the bill as not yet spent.
        const SaveOutcome edit = desk.save(*company, *local, u"A1"_s, RecordMode::Edit);
        EXPECT_TRUE(edit.saved()) << edit.message.toStdString();
        EXPECT_EQ(settledOf(bill), QStringList { source + u" A1: 1000.00"_s });

        // Settled by nothing again for the next kind.
        company->execute(u"DELETE FROM VoucherAdjust"_s);
    }
}

TEST_P(SettlementDueTest, TheDueIsReadAgainAsTheSaveWritesEvenWithinOneVoucher)
{
    // Two lines of one receipt each chose INV1 whole: together they settle it twice over.
    vouchers::Voucher v;
    v.vno = u"R1"_s;
    v.date = u"05/08/2024"_s;
    v.type = vouchers::Receipt;
    v.ledger = u"CASH"_s;
    v.lines = { voucherLine(1, u"MANUAL"_s, 600, 0), voucherLine(2, u"MANUAL"_s, 600, 0) };
    v.adjustments = { { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(600), u"1"_s },
                      { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(600), u"2"_s } };
    const SaveOutcome refused
        = vouchers::saveVoucher(*company, *local, vouchers::cashBankKind(), v, RecordMode::New, entrySettings(session()));
    EXPECT_EQ(refused.status, SaveOutcome::Refused);
    EXPECT_EQ(refused.message, u"Sales Invoice INV1 is due 1000.00 now, in the company's own currency: a settlement "
                               u"of 1200.00 cannot stand against it."_s);
    EXPECT_TRUE(settledOf(u"INV1"_s).isEmpty());

    // What is left to the paisa may be settled, by a voucher of its own number or not.
    v.adjustments[1].Amt = Amount::fromInt(400);
    ASSERT_TRUE(vouchers::saveVoucher(*company, *local, vouchers::cashBankKind(), v, RecordMode::New,
                                      entrySettings(session()))
                    .saved());
    EXPECT_EQ(settledOf(u"INV1"_s), (QStringList { u"CB R1: 400.00"_s, u"CB R1: 600.00"_s }));

    // The dialog shows a line the due that leaves out its own settlement and no other.
    AdjustmentSet set = v.adjustments;
    AdjustmentRequest request;
    request.RsAdj = &set;
    request.GlDesc = u"MANUAL"_s;
    request.Source = u"CB"_s;
    request.Vno = u"R1"_s;
    request.VSno = u"2"_s;
    request.AmtType = u"Dr"_s;
    EXPECT_EQ(vouchers::readBill(*company, request, u"SB"_s, u"INV1"_s, u"1"_s, entrySettings(session())).due,
              Amount::fromInt(400));
}

// A bill of 500 of MANUAL, a journal's debit or a sales invoice, of which a receipt settled
// 200 before the bill was loaded and another 100 since (for the invoice, while its settlement
// dialog was open at Ok). The bill's edit lowered below the 300 that stands settled against
// it is refused with nothing written; lowered to the 300 exactly it is saved, both receipts'
// settlements kept.
TEST_P(SettlementDueTest, ABillLoweredBelowWhatStandsSettledAgainstItIsRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const struct
    {
        const char *bill;
        const char *line; // the bill's line, as a receipt's settlement names it
        int lowered;
        const char *refusal; // empty: saved
    } cases[] = {
        { "JV", "1", 250,
          "Journal Voucher B1, line 1 (MANUAL), in the company's own currency: 250.00 cannot stand against 300.00 "
          "settled against Cash/Bank Voucher R11 (200.00), Cash/Bank Voucher R12 (100.00): nothing was saved." },
        { "JV", "1", 300, "" },
        { "SB", "0", 250,
          "Sales Invoice B3 (MANUAL), in the company's own currency: 250.00 cannot stand against 300.00 settled "
          "against Cash/Bank Voucher R31 (200.00), Cash/Bank Voucher R32 (100.00): nothing was saved." },
        { "SB", "0", 300, "" },
    };
    int n = 0;
    for (const auto &c : cases) {
        ++n;
        const QString source = QString::fromLatin1(c.bill);
        const QString bill = u"B%1"_s.arg(n);
        SCOPED_TRACE(QString(source + u' ' + bill).toStdString());
        // A receipt of `amount` from MANUAL settling as much of the bill, saved on `desk`.
        const auto receipt = [&](db::Connection &desk, int part, int amount) {
            vouchers::Voucher v;
            v.type = vouchers::Receipt;
            v.ledger = u"CASH"_s;
            v.lines = { voucherLine(1, u"MANUAL"_s, amount, 0) };
            v.adjustments
                = { { u"1"_s, source, bill, QString::fromLatin1(c.line), Amount::fromInt(amount), u"1"_s } };
            // Dated after the bill, which it settles.
            const SaveOutcome saved = saveVoucher(desk, *local, vouchers::cashBankKind(), v,
                                                  u"R%1%2"_s.arg(n).arg(part), RecordMode::New, u"07/08/2024"_s);
            ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
        };
        const EntrySettings settings = entrySettings(session());
        const auto stored = [&] { return settlements(u"MANUAL"_s) + ledgerRows(source, bill); };

        SaveOutcome outcome;
        if (source == u"JV") {
            vouchers::Voucher v;
            v.lines = { voucherLine(1, u"MANUAL"_s, 500, 0), voucherLine(2, u"SALES"_s, 0, 500) };
            ASSERT_TRUE(saveVoucher(*company, *local, vouchers::journalKind(), v, bill, RecordMode::New).saved());
            receipt(*company, 1, 200);
            vouchers::Voucher mine = *vouchers::findVoucher(*company, vouchers::journalKind(), bill, settings);
            receipt(*otherDesk, 2, 100);
            mine.lines[0].firstAmount = Amount::fromInt(c.lowered);
            mine.lines[1].secondAmount = Amount::fromInt(c.lowered);
            const QStringList before = stored();
            outcome = vouchers::saveVoucher(*company, *local, vouchers::journalKind(), mine, RecordMode::Edit,
                                            settings);
            if (*c.refusal) {
                EXPECT_EQ(stored(), before);
            }
        } else {
            const trading::TradingKind &kind = trading::tradingKind(source);
            trading::TradingDocument doc = documentOf(bill, 5);
            ChosenSettlement nothing;
            trading::SaveSeams seams;
            seams.ask = [](const QString &) { return true; };
            seams.adjustment = &nothing;
            seams.local = local;
            ASSERT_TRUE(trading::saveTradingDocument(*company, kind, doc, trading::SaveMode::New, settings, seams)
                            .saved());
            receipt(*company, 1, 200);
            trading::TradingDocument mine;
            ASSERT_TRUE(trading::loadTradingDocument(*company, kind, bill, mine, settings).found);
            // The dialog at Ok begins from the settlements stored then; the receipt comes after.
            struct SettledMeanwhile : VoucherAdjustmentDialog
            {
                std::function<void()> meanwhile;
                bool run(const AdjustmentRequest &) override
                {
                    meanwhile();
                    return true;
                }
            } dialog;
            QStringList before;
            dialog.meanwhile = [&] {
                receipt(*otherDesk, 2, 100);
                before = stored();
            };
            seams.adjustment = &dialog;
            mine.line(1).rate = Amount::fromInt(c.lowered / 5);
            mine.line(1).basicAmt = Amount::fromInt(c.lowered);
            outcome = trading::saveTradingDocument(*company, kind, mine, trading::SaveMode::Edit, settings, seams);
            if (*c.refusal) {
                EXPECT_EQ(stored(), before);
            }
        }
        if (*c.refusal) {
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_EQ(outcome.message, QString::fromLatin1(c.refusal));
        } else {
            EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
            const QString settled = source + u' ' + bill + u'/' + QLatin1String(c.line) + u" > CB R%1%2/1: %3"_s;
            EXPECT_EQ(settlements(u"MANUAL"_s), (QStringList { settled.arg(n).arg(1).arg(u"200.00"_s),
                                                               settled.arg(n).arg(2).arg(u"100.00"_s) }));
        }
        company->execute(u"DELETE FROM VoucherAdjust"_s);
    }
}

// Two desks at once on one bill: the second desk's save waits while the first holds the
// bill, reads the due again once the first has committed, and is refused.
TEST_P(SettlementDueTest, TwoDesksAtOnceStoreOneSettlement)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the bill";
    // The first desk is in the middle of its save: its settlement of INV1 is written, the
    // bill held, nothing committed yet.
    const std::unique_ptr<db::Server> firstServer = db::Server::connect(location());
    const std::unique_ptr<db::Connection> firstDesk = firstServer->open(u"AB001"_s);
    std::optional<db::Transaction> firstSave(std::in_place, *firstDesk, db::Transaction::Write);
    firstDesk->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                       u"VALUES (1, 'MANUAL', 'SB', 'INV1', '1', 'CB', 'R1', '1', 1000)"_s);
    ASSERT_FALSE(settledBeyondDue(*firstDesk, u"CB"_s, u"R1"_s, 2, OwnNumber::Given));

    // The second desk, a connection of its own thread, saves a receipt that chose INV1 whole.
    const Desk receipt = desks().first();
    SaveOutcome second;
    DeskOfItsOwn secondSave = saveOnADeskOfItsOwn(
        [&](db::Connection &desk, db::Connection &days) {
            return receipt.save(desk, days, u"R2"_s, RecordMode::New);
        },
        second);

    // The second desk is seen waiting for the bill before the first commits; the wait ends
    // as soon as it is seen.
    const bool waiting = seenWaitingUntilCommitted(secondSave, firstSave);
    EXPECT_TRUE(waiting) << "the second desk never waited for the bill";
    EXPECT_EQ(second.status, SaveOutcome::Refused);
    EXPECT_EQ(second.message, refusalOf("INV1"));
    EXPECT_EQ(settledOf(u"INV1"_s), QStringList { u"CB R1: 1000.00"_s });
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM CashBankMaster WHERE VNo = 'R2'"_s).toInt(), 0);
}

// A journal's edit lowering its bill while another desk is in the middle of a receipt
// settling it: the edit waits for the receipt's commit, then weighs the line against both
// settlements and is refused.
TEST_P(SettlementDueTest, ABillsEditWaitsForASettlementOfItBeingSaved)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the bill";
    ASSERT_TRUE(
        saveVoucher(*company, *local, vouchers::journalKind(), journalBill(500), u"J1"_s, RecordMode::New).saved());
    ASSERT_TRUE(saveVoucher(*company, *local, vouchers::cashBankKind(), receiptSettling(u"J1"_s, 200), u"R1"_s,
                            RecordMode::New, u"07/08/2024"_s)
                    .saved());
    vouchers::Voucher mine
        = *vouchers::findVoucher(*company, vouchers::journalKind(), u"J1"_s, entrySettings(session()));
    mine.lines[0].firstAmount = Amount::fromInt(250);
    mine.lines[1].secondAmount = Amount::fromInt(250);

    // The first desk has written its receipt R2 settling 100 of the journal's line and holds the bill.
    const std::unique_ptr<db::Server> firstServer = db::Server::connect(location());
    const std::unique_ptr<db::Connection> firstDesk = firstServer->open(u"AB001"_s);
    std::optional<db::Transaction> firstSave(std::in_place, *firstDesk, db::Transaction::Write);
    firstDesk->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                       u"VALUES ('CB', 'R2', 1, ?, 'MANUAL', 0, 100)"_s,
                       { QDate(2024, 8, 7) });
    firstDesk->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
                       u"Amt) VALUES (1, 'MANUAL', 'JV', 'J1', '1', 'CB', 'R2', '1', 100)"_s);
    ASSERT_FALSE(settledBeyondDue(*firstDesk, u"CB"_s, u"R2"_s, 2, OwnNumber::Given));

    SaveOutcome edit;
    DeskOfItsOwn editSave = saveOnADeskOfItsOwn(
        [&](db::Connection &desk, db::Connection &days) {
            return vouchers::saveVoucher(desk, days, vouchers::journalKind(), mine, RecordMode::Edit,
                                         entrySettings(session()));
        },
        edit);
    const bool waiting = seenWaitingUntilCommitted(editSave, firstSave);
    EXPECT_TRUE(waiting) << "the edit never waited for the bill";
    EXPECT_EQ(edit.status, SaveOutcome::Refused);
    EXPECT_EQ(edit.message, u"Journal Voucher J1, line 1 (MANUAL), in the company's own currency: 250.00 cannot "
                            u"stand against 300.00 settled against Cash/Bank Voucher R1 (200.00), Cash/Bank Voucher "
                            u"R2 (100.00): nothing was saved."_s);
    EXPECT_EQ(settledOf(u"J1"_s), (QStringList { u"CB R1: 200.00"_s, u"CB R2: 100.00"_s }));
}

// A document that posts but settles nothing itself (an expiry/breakage return) is a bill all
// the same: its edit lowering it while another desk is in the middle of a voucher settling it
// waits for that voucher's commit, then weighs itself against both settlements and is refused.
// SE E1 (a credit of 400 to MANUAL) is settled by payments, PE E1 (a debit) by receipts.
TEST_P(SettlementDueTest, AnEditOfABillThatSettlesNothingWaitsForASettlementOfItBeingSaved)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the bill";
    for (const auto &[expiry, type] :
         { std::pair { u"SE"_s, vouchers::Payment }, std::pair { u"PE"_s, vouchers::Receipt } }) {
        SCOPED_TRACE(expiry.toStdString());
        ASSERT_TRUE(test::saveTradingAs(*company, *local, expiry, documentOf(u"E1"_s, 4), RecordMode::New).saved());
        const bool receipt = type == vouchers::Receipt;
        vouchers::Voucher v;
        v.type = type;
        v.ledger = u"CASH"_s;
        v.lines = { voucherLine(1, u"MANUAL"_s, receipt ? 200 : 0, receipt ? 0 : 200) };
        v.adjustments = { { u"1"_s, expiry, u"E1"_s, u"0"_s, Amount::fromInt(200), u"1"_s } };
        ASSERT_TRUE(
            saveVoucher(*company, *local, vouchers::cashBankKind(), v, u"V1"_s, RecordMode::New, u"07/08/2024"_s)
                .saved());

        // The first desk has written its voucher V2 settling 100 of the return and holds it.
        const std::unique_ptr<db::Server> firstServer = db::Server::connect(location());
        const std::unique_ptr<db::Connection> firstDesk = firstServer->open(u"AB001"_s);
        std::optional<db::Transaction> firstSave(std::in_place, *firstDesk, db::Transaction::Write);
        firstDesk->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                           u"VALUES ('CB', 'V2', 1, ?, 'MANUAL', ?, ?)"_s,
                           { QDate(2024, 8, 7), receipt ? 0 : 100, receipt ? 100 : 0 });
        const QVariantList bill { expiry, u"E1"_s, u"0"_s };
        const QVariantList settler { u"CB"_s, u"V2"_s, u"1"_s };
        firstDesk->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
                           u"Amt) VALUES (1, 'MANUAL', ?, ?, ?, ?, ?, ?, 100)"_s,
                           receipt ? bill + settler : settler + bill);
        ASSERT_FALSE(settledBeyondDue(*firstDesk, u"CB"_s, u"V2"_s, 2, OwnNumber::Given));

        SaveOutcome edit;
        DeskOfItsOwn editSave = saveOnADeskOfItsOwn(
            [&](db::Connection &desk, db::Connection &days) {
                return test::saveTradingAs(desk, days, expiry, documentOf(u"E1"_s, 2), RecordMode::Edit);
            },
            edit);
        const bool waiting = seenWaitingUntilCommitted(editSave, firstSave);
        EXPECT_TRUE(waiting) << "the edit never waited for the bill";
        EXPECT_EQ(edit.status, SaveOutcome::Refused);
        EXPECT_EQ(edit.message, QString(trading::tradingKind(expiry).title)
                                    + u" E1 (MANUAL), in the company's own currency: 200.00 cannot stand against "
                                      u"300.00 settled against Cash/Bank Voucher V1 (200.00), Cash/Bank Voucher V2 "
                                      u"(100.00): nothing was saved."_s);
        EXPECT_EQ(settledOf(u"E1"_s), (QStringList { u"CB V1: 200.00"_s, u"CB V2: 100.00"_s }));

        for (const char *table : { "VoucherAdjust", "ACTransaction", "CashBankDetails", "CashBankMaster" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        postBills();
        ASSERT_TRUE(test::saveTradingAs(*company, *local, expiry, documentOf(u"E1"_s, 4), RecordMode::Delete).saved());
    }
}

// Both desks save at once, in whatever order the engine lets them: one settlement is stored.
TEST_P(SettlementDueTest, TwoDesksRacingForOneBillStoreOneSettlement)
{
    for (const Desk &desk : desks()) {
        SCOPED_TRACE(desk.kind);
        const QString bill = QString::fromLatin1(desk.bill);
        QList<SaveOutcome> outcomes(2);
        std::vector<std::thread> saves;
        for (int i = 0; i < 2; ++i) {
            saves.emplace_back([&, i] {
                const std::unique_ptr<db::Server> own = db::Server::connect(location());
                const std::unique_ptr<db::Connection> connection = own->open(u"AB001"_s);
                const std::unique_ptr<db::Connection> days = own->open(u"LOCALSETTINGS"_s);
                outcomes[i] = desk.save(*connection, *days, u"B%1"_s.arg(i + 1), RecordMode::New);
            });
        }
        for (std::thread &save : saves)
            save.join();
        const int saved = int(std::count_if(outcomes.cbegin(), outcomes.cend(),
                                            [](const SaveOutcome &o) { return o.saved(); }));
        EXPECT_EQ(saved, 1) << outcomes.at(0).message.toStdString() << " / " << outcomes.at(1).message.toStdString();
        for (const SaveOutcome &o : std::as_const(outcomes)) {
            if (!o.saved()) {
                EXPECT_EQ(o.status, SaveOutcome::Refused);
                EXPECT_EQ(o.message, refusalOf(desk.bill));
            }
        }
        EXPECT_EQ(settledOf(bill).size(), 1) << settledOf(bill).join(u"; "_s).toStdString();
        company->execute(u"DELETE FROM VoucherAdjust"_s);
    }
}

// Lines edited below what stands settled against them: a receipt that settles 300 of a
// journal's line of 5,000, in rupees or in dollars, and a journal whose credit line settles
// its own debit line. The refusal names the other side of each settlement (a voucher's own
// line as its own), in the company's own currency, and writes nothing; the figure to the
// paisa of what stands settled is saved.
TEST_P(SettlementDueTest, ARefusalNamesWhatTheLineIsSettledAgainstInTheCompanysCurrency)
{
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    ASSERT_EQ(ownCurrency(*company), u"NPR"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('USD', 'Dollar', 'USD', 100)"_s);
    const EntrySettings settings = entrySettings(session());
    ASSERT_TRUE(
        saveVoucher(*company, *local, vouchers::journalKind(), journalBill(5000), u"J1"_s, RecordMode::New).saved());

    enum Line { Receipt, DollarReceipt, OwnDebit, OwnCredit };
    const struct
    {
        Line line; // the line lowered
        const char *vno;
        const char *lowered; // in the voucher's currency
        const char *refusal; // empty: saved
    } cases[] = {
        { Receipt, "R1", "250",
          "Cash/Bank Voucher R1, line 1 (MANUAL), in NPR: 250.00 cannot stand against 300.00 settled against "
          "Journal Voucher J1 (300.00): nothing was saved." },
        { Receipt, "R2", "299.99",
          "Cash/Bank Voucher R2, line 1 (MANUAL), in NPR: 299.99 cannot stand against 300.00 settled against "
          "Journal Voucher J1 (300.00): nothing was saved." },
        { Receipt, "R3", "300", "" },
        { DollarReceipt, "R4", "2.5",
          "Cash/Bank Voucher R4, line 1 (MANUAL), in NPR: 250.00 cannot stand against 300.00 settled against "
          "Journal Voucher J1 (300.00): nothing was saved." },
        { OwnDebit, "J2", "250",
          "Journal Voucher J2, line 1 (MANUAL), in NPR: 250.00 cannot stand against 300.00 settled against its own "
          "line 2 (300.00): nothing was saved." },
        { OwnCredit, "J3", "250",
          "Journal Voucher J3, line 2 (MANUAL), in NPR: 250.00 cannot stand against 300.00 settled against its own "
          "line 1 (300.00): nothing was saved." },
    };
    for (const auto &c : cases) {
        const QString vno = QString::fromLatin1(c.vno);
        SCOPED_TRACE(c.vno);
        const bool receipt = c.line == Receipt || c.line == DollarReceipt;
        const vouchers::VoucherKind &kind = receipt ? vouchers::cashBankKind() : vouchers::journalKind();
        vouchers::Voucher v;
        if (receipt) {
            v = receiptSettling(u"J1"_s, 300);
            if (c.line == DollarReceipt) {
                v.currency = u"USD"_s;
                v.rate = u"100"_s;
                v.lines[0].firstAmount = Amount::fromInt(3);
            }
        } else {
            v.lines = { voucherLine(1, u"MANUAL"_s, 300, 0), voucherLine(2, u"MANUAL"_s, 0, 300) };
        }
        // Dated after the bill it settles.
        const SaveOutcome first = saveVoucher(*company, *local, kind, v, vno, RecordMode::New, u"07/08/2024"_s);
        ASSERT_TRUE(first.saved()) << first.message.toStdString();
        if (!receipt) {
            // The pair chosen in an edit, when the dialog lists the journal's own posted lines.
            vouchers::Voucher own = *vouchers::findVoucher(*company, kind, vno, settings);
            own.adjustments = { { u"1"_s, u"JV"_s, vno, u"1"_s, Amount::fromInt(300), u"2"_s } };
            ASSERT_TRUE(vouchers::saveVoucher(*company, *local, kind, own, RecordMode::Edit, settings).saved());
            ASSERT_EQ(settlements(u"MANUAL"_s).filter(vno).size(), 1);
        }

        vouchers::Voucher mine = *vouchers::findVoucher(*company, kind, vno, settings);
        const Amount lowered = Amount::typed(QString::fromLatin1(c.lowered));
        const Amount rest = Amount::fromInt(300) - lowered;
        if (receipt) {
            mine.lines[0].firstAmount = lowered;
        } else if (c.line == OwnDebit) {
            mine.lines[0].firstAmount = lowered;
            mine.lines << voucherLine(3, u"CASH"_s, 0, 0);
            mine.lines[2].firstAmount = rest;
        } else {
            mine.lines[1].secondAmount = lowered;
            mine.lines << voucherLine(3, u"CASH"_s, 0, 0);
            mine.lines[2].secondAmount = rest;
        }
        const QString source = receipt ? u"CB"_s : u"JV"_s;
        const auto stored = [&] {
            QStringList rows = settlements(u"MANUAL"_s);
            for (const db::Rows::Row &row :
                 company->select(u"SELECT GLCode, Sno, LocalDrAmt, LocalCrAmt, CurrDrAmt, CurrCrAmt FROM ACTransaction "
                                 u"WHERE Source = ? AND VNo = ? ORDER BY Sno, GLCode"_s,
                                 { source, vno }))
                rows << u"%1 %2 %3/%4 (%5/%6)"_s.arg(row.text(0), row.text(1), row.amount(2).toString(2),
                                                    row.amount(3).toString(2), row.amount(4).toString(2),
                                                    row.amount(5).toString(2));
            return rows;
        };
        const QStringList settled = settlements(u"MANUAL"_s);
        const QStringList before = stored();
        const SaveOutcome edit = vouchers::saveVoucher(*company, *local, kind, mine, RecordMode::Edit, settings);
        if (*c.refusal) {
            EXPECT_EQ(edit.status, SaveOutcome::Refused);
            EXPECT_EQ(edit.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(stored(), before) << "nothing was written";
        } else {
            EXPECT_TRUE(edit.saved()) << edit.message.toStdString();
            EXPECT_EQ(settlements(u"MANUAL"_s), settled) << "the settlement is kept as it stood";
        }
    }
}

// A receipt typed to settle 300 of a journal's line of 500, while another desk lowers that
// line to 250, or deletes the journal, before the receipt's Ok: the receipt is refused with
// what the bill is due now, naming no settlement that never happened, and nothing of it is
// written.
TEST_P(SettlementDueTest, ASettlementOfABillLoweredOrDeletedMeanwhileIsRefusedWithWhatItIsDueNow)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const EntrySettings settings = entrySettings(session());
    const struct
    {
        const char *bill;
        RecordMode meanwhile; // the other desk's save of the journal, lowered to 250
        const char *due;
    } cases[] = {
        { "J1", RecordMode::Edit, "250.00" },
        { "J2", RecordMode::Delete, "0.00" },
    };
    for (const auto &c : cases) {
        const QString bill = QString::fromLatin1(c.bill);
        SCOPED_TRACE(c.bill);
        ASSERT_TRUE(
            saveVoucher(*company, *local, vouchers::journalKind(), journalBill(500), bill, RecordMode::New).saved());
        const vouchers::Voucher receipt = receiptSettling(bill, 300);

        vouchers::Voucher changed = *vouchers::findVoucher(*otherDesk, vouchers::journalKind(), bill, settings);
        changed.lines[0].firstAmount = Amount::fromInt(250);
        changed.lines[1].secondAmount = Amount::fromInt(250);
        ASSERT_TRUE(
            vouchers::saveVoucher(*otherDesk, *local, vouchers::journalKind(), changed, c.meanwhile, settings).saved());

        const SaveOutcome refused = saveVoucher(*company, *local, vouchers::cashBankKind(), receipt, u"R"_s + bill,
                                                RecordMode::New, u"07/08/2024"_s);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message, u"Journal Voucher %1 is due %2 now, in the company's own currency: a settlement "
                                   u"of 300.00 cannot stand against it."_s.arg(bill, QString::fromLatin1(c.due)));
        EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster"_s), 0);
    }
}

// Another desk deletes the bill after the settlement was chosen: every kind that settles
// refuses the save in the words of a bill due nothing now and writes nothing of it, as the
// sales return always did.
TEST_P(SettlementDueTest, ASettlementOfABillDeletedMeanwhileIsRefusedByEveryKind)
{
    company->execute(u"DELETE FROM ACTransaction WHERE VNo IN ('INV1', 'ADV1')"_s);
    for (const Desk &desk : desks()) {
        SCOPED_TRACE(desk.kind);
        const QString source = QString::fromLatin1(desk.kind);
        const SaveOutcome refused = desk.save(*company, *local, u"A1"_s, RecordMode::New);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message, refusalOf(desk.bill));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);
        EXPECT_TRUE(ledgerRows(source, u"A1"_s).isEmpty()) << "nothing of the refused save is written";
    }
}

// Another desk changes the bill after the settlement was chosen, each change as its save leaves
// the bill's posting: every kind that settles refuses the save in the words of what the bill is
// due on the party's ledger now, and writes nothing of it. No bill moved elsewhere is dropped
// from the settlements unsaid.
TEST_P(SettlementDueTest, ASettlementOfABillChangedMeanwhileIsRefusedByEveryKind)
{
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    const struct
    {
        const char *change;
        const char *sql; // on the postings of INV1 and ADV1
        const char *due;
    } changes[] = {
        { "lowered to 400",
          "UPDATE ACTransaction SET LocalDrAmt = CASE WHEN LocalDrAmt <> 0 THEN 400 ELSE 0 END, "
          "LocalCrAmt = CASE WHEN LocalCrAmt <> 0 THEN 400 ELSE 0 END",
          "400.00" },
        { "moved to another party", "UPDATE ACTransaction SET GLCode = 'MANUAL2'", "0.00" },
        { "moved to another ledger", "UPDATE ACTransaction SET GLCode = 'SALES'", "0.00" },
        { "renumbered", "UPDATE ACTransaction SET VNo = CASE WHEN VNo = 'INV1' THEN 'INV9' ELSE 'ADV9' END",
          "0.00" },
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.change);
        company->execute(QString::fromLatin1(change.sql) + u" WHERE VNo IN ('INV1', 'ADV1')"_s);
        for (const Desk &desk : desks()) {
            SCOPED_TRACE(desk.kind);
            const QString source = QString::fromLatin1(desk.kind);
            const SaveOutcome refused = desk.save(*company, *local, u"A1"_s, RecordMode::New);
            EXPECT_EQ(refused.status, SaveOutcome::Refused);
            EXPECT_EQ(refused.message, refusalOf(desk.bill, change.due));
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);
            EXPECT_TRUE(ledgerRows(source, u"A1"_s).isEmpty()) << "nothing of the refused save is written";
        }
        company->execute(u"DELETE FROM ACTransaction"_s);
        postBills();
    }
}

// A new voucher on an automatic scheme takes its number at the save. The voucher it settles,
// numbered 2, is deleted by another desk meanwhile, and the save takes its number: the
// settlement stays one of the deleted voucher, refused as any bill gone, never taken for a
// settlement of one of the new voucher's own lines, and nothing is written.
TEST_P(SettlementDueTest, ASettlementOfTheVoucherWhoseNumberTheSaveTakesIsRefusedAsAnyBillGone)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const EntrySettings settings = entrySettings(session());
    struct Case
    {
        const char *name;
        const vouchers::VoucherKind &kind;
        vouchers::Voucher bill; // numbered 1 and 2
        vouchers::Voucher settling; // settles 200 of the bill numbered 2, line 1
    };
    // A payment of 200 to MANUAL out of CASH, or a receipt of 200 from MANUAL into it.
    const auto cash = [](const QString &type) {
        vouchers::Voucher v;
        v.type = type;
        v.ledger = u"CASH"_s;
        const bool receipt = type == vouchers::Receipt;
        v.lines = { voucherLine(1, u"MANUAL"_s, receipt ? 200 : 0, receipt ? 0 : 200) };
        return v;
    };
    const auto journal = [](const QString &first) {
        vouchers::Voucher v;
        v.lines = { voucherLine(1, first, 200, 0), voucherLine(2, u"MANUAL"_s, 0, 200) };
        return v;
    };
    Case cases[] = {
        { "a journal whose line 1 is the party's", vouchers::journalKind(), journalBill(200), journal(u"MANUAL"_s) },
        { "a journal whose line 1 is another ledger's", vouchers::journalKind(), journalBill(200),
          journal(u"SALES"_s) },
        { "a payment settling a receipt", vouchers::cashBankKind(), cash(vouchers::Receipt), cash(vouchers::Payment) },
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = c.kind.source;
        const QString prefix = source + u"-"_s;
        company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                         u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                         u"CurrentNum, Enabled) VALUES (1, 'Auto', ?, ?, '01/04/2081', ?, '32/03/2082', 'A', ?, "
                         u"'', 9, '1', 1, 999, 0, '0')"_s,
                         { source, QDate(2024, 7, 16), QDate(2025, 7, 16), prefix });
        const vouchers::Numbering automatic { true, u"Auto"_s };
        c.bill.date = u"05/08/2024"_s;
        for (const char *number : { "000001", "000002" }) {
            const SaveOutcome saved
                = vouchers::saveVoucher(*company, *local, c.kind, c.bill, RecordMode::New, settings, automatic);
            ASSERT_EQ(saved.number, prefix + QLatin1String(number)) << saved.message.toStdString();
        }
        const QString second = prefix + u"000002"_s;
        // Typed while the box proposed number 3.
        c.settling.vno = prefix + u"000003"_s;
        c.settling.date = u"07/08/2024"_s;
        c.settling.adjustments = { { u"1"_s, source, second, u"1"_s, Amount::fromInt(200),
                                     source == u"JV" ? u"2"_s : u"1"_s } };
        ASSERT_TRUE(vouchers::saveVoucher(*otherDesk, *local, c.kind,
                                          *vouchers::findVoucher(*otherDesk, c.kind, second, settings),
                                          RecordMode::Delete, settings)
                        .saved());

        const SaveOutcome refused
            = vouchers::saveVoucher(*company, *local, c.kind, c.settling, RecordMode::New, settings, automatic);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message, c.kind.name + u' ' + second
                                       + u" is due 0.00 now, in the company's own currency: a settlement of 200.00 "
                                         u"cannot stand against it."_s);
        EXPECT_TRUE(ledgerRows(source, second).isEmpty()) << "nothing of the refused save is written";
        EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());

        for (const char *table : { "Documentnumbering", "VoucherAdjust", "ACTransaction", "JournalDetails",
                                   "JournalMaster", "CashBankDetails", "CashBankMaster" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        postBills();
    }
}

// A bill of 1,000 of MANUAL of every kind that settles, B1, against which two cash vouchers
// A1 and A2 (receipts, or payments for a bill on the credit side) settled 500 and 400. Its own
// edit moves it to another party, or its line to another ledger: refused in words naming the
// documents settled against it and the move, nothing written; taken away in the dialog first,
// the move is saved, as the user left it.
TEST_P(SettlementDueTest, ABillMovedAwayFromWhatOthersSettledAgainstItIsRefusedByEveryKind)
{
    using namespace vantrel::vouchers;
    addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
    const EntrySettings settings = entrySettings(session());
    // A dialog that keeps what it is given.
    struct AsGiven : VoucherAdjustmentDialog
    {
        bool run(const AdjustmentRequest &) override { return true; }
    } asGiven;
    const struct
    {
        const char *kind;
        bool credit; // the bill stands on MANUAL's credit side
        const char *line; // the bill's line, as a settlement names it
        const char *to; // where its edit moves it
        bool takenAway; // the settlements taken away in the dialog first
        const char *refusal; // empty: saved
    } cases[] = {
        { "CB", false, "1", "MANUAL2", false,
          "Cash/Bank Voucher B1, line 1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank "
          "Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "CB", false, "1", "SALES", false,
          "Cash/Bank Voucher B1, line 1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank "
          "Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to SALES: nothing was saved." },
        { "JV", false, "1", "MANUAL2", false,
          "Journal Voucher B1, line 1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank "
          "Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "JV", false, "1", "CASH", false,
          "Journal Voucher B1, line 1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank "
          "Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to CASH: nothing was saved." },
        { "CN", true, "1", "MANUAL2", false,
          "Credit Note B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "DN", false, "1", "MANUAL2", false,
          "Debit Note B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "SB", false, "0", "MANUAL2", false,
          "Sales Invoice B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "SR", true, "0", "MANUAL2", false,
          "Sales Return B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "PB", true, "0", "MANUAL2", false,
          "Purchase Invoice B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "PR", false, "0", "MANUAL2", false,
          "Purchase Return B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank Voucher A1 "
          "(500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "SE", true, "0", "MANUAL2", false,
          "Sales Expiry/Breakage Return B1 (MANUAL), in the company's own currency: 900.00 settled against Cash/Bank "
          "Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was saved." },
        { "PE", false, "0", "MANUAL2", false,
          "Purchase Expiry/Breakage Return B1 (MANUAL), in the company's own currency: 900.00 settled against "
          "Cash/Bank Voucher A1 (500.00), Cash/Bank Voucher A2 (400.00) cannot move with it to MANUAL2: nothing was "
          "saved." },
        { "CB", false, "1", "MANUAL2", true, "" },
        { "CN", true, "1", "MANUAL2", true, "" },
        { "SB", false, "0", "MANUAL2", true, "" },
    };
    for (const auto &c : cases) {
        const QString source = QString::fromLatin1(c.kind);
        const QString to = QString::fromLatin1(c.to);
        SCOPED_TRACE(QString(source + u" to "_s + to + (c.takenAway ? u", taken away first"_s : u""_s)).toStdString());
        const bool voucher = source == u"CB" || source == u"JV" || source == u"CN" || source == u"DN";
        const VoucherKind &kind = source == u"CB" ? cashBankKind()
            : source == u"JV"                     ? journalKind()
            : source == u"CN"                     ? static_cast<const VoucherKind &>(creditNoteKind())
                                                  : debitNoteKind();
        // The bill.
        if (source == u"CB") {
            Voucher v;
            v.type = Payment;
            v.ledger = u"CASH"_s;
            v.lines = { voucherLine(1, u"MANUAL"_s, 0, 1000) };
            ASSERT_TRUE(saveVoucher(*company, *local, kind, v, u"B1"_s, RecordMode::New).saved());
        } else if (source == u"JV") {
            ASSERT_TRUE(saveVoucher(*company, *local, kind, journalBill(1000), u"B1"_s, RecordMode::New).saved());
        } else if (voucher) {
            Voucher v;
            v.ledger = u"MANUAL"_s;
            v.lines = { voucherLine(1, u"INC1"_s, 1000, 0) };
            ASSERT_TRUE(saveVoucher(*company, *local, kind, v, u"B1"_s, RecordMode::New).saved());
        } else {
            ASSERT_TRUE(test::saveTradingAs(*company, *local, source, documentOf(u"B1"_s, 10), RecordMode::New)
                            .saved());
        }
        // The two cash vouchers settling it.
        for (const auto &[vno, amount] : { std::pair { "A1", 500 }, std::pair { "A2", 400 } }) {
            Voucher v;
            v.type = c.credit ? Payment : Receipt;
            v.ledger = u"CASH"_s;
            v.lines = { voucherLine(1, u"MANUAL"_s, c.credit ? 0 : amount, c.credit ? amount : 0) };
            v.adjustments = { { u"1"_s, source, u"B1"_s, QString::fromLatin1(c.line), Amount::fromInt(amount),
                                u"1"_s } };
            const SaveOutcome saved = saveVoucher(*company, *local, cashBankKind(), v, QString::fromLatin1(vno),
                                                  RecordMode::New, u"07/08/2024"_s);
            ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
        }
        const QStringList settled = settlements(u"MANUAL"_s);
        ASSERT_EQ(settled.size(), 2);
        const QStringList posted = ledgerRows(source, u"B1"_s);

        SaveOutcome outcome;
        if (voucher) {
            Voucher mine = *findVoucher(*company, kind, u"B1"_s, settings);
            if (c.takenAway)
                mine.adjustments.clear();
            (kind.settlesLines ? mine.lines[0].ledger : mine.ledger) = to;
            outcome = vouchers::saveVoucher(*company, *local, kind, mine, RecordMode::Edit, settings);
        } else {
            const trading::TradingKind &tradingKind = trading::tradingKind(source);
            trading::TradingDocument mine;
            ASSERT_TRUE(trading::loadTradingDocument(*company, tradingKind, u"B1"_s, mine, settings).found);
            trading::SaveSeams seams;
            seams.ask = [](const QString &) { return true; };
            seams.local = local;
            ChosenSettlement none;
            if (c.takenAway) {
                // Taken away in the dialog, the party as it was; the move is the next save.
                seams.adjustment = &none;
                trading::TradingDocument kept = mine;
                ASSERT_TRUE(trading::saveTradingDocument(*company, tradingKind, kept, trading::SaveMode::Edit, settings,
                                                         seams)
                                .saved());
                ASSERT_TRUE(trading::loadTradingDocument(*company, tradingKind, u"B1"_s, mine, settings).found);
            }
            seams.adjustment = &asGiven;
            mine.header.party = to;
            outcome = trading::saveTradingDocument(*company, tradingKind, mine, trading::SaveMode::Edit, settings,
                                                   seams);
        }
        if (*c.refusal) {
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_EQ(outcome.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(settlements(u"MANUAL"_s), settled) << "nothing of the refused save is written";
            EXPECT_EQ(ledgerRows(source, u"B1"_s), posted);
        } else {
            EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
            EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
            EXPECT_TRUE(ledgerRows(source, u"B1"_s).join(u' ').contains(to));
        }
        for (const char *table : { "VoucherAdjust", "ACTransaction", "CashBankDetails", "CashBankMaster",
                                   "JournalDetails", "JournalMaster", "CreditNoteDetails", "CreditNoteMaster",
                                   "DebitNoteDetails", "DebitNoteMaster" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        if (!voucher) {
            const trading::TradingKind &tradingKind = trading::tradingKind(source);
            for (const QString &table : { tradingKind.terms(), tradingKind.otherDetails(), tradingKind.details(),
                                          tradingKind.master() })
                company->execute(u"DELETE FROM "_s + table);
            company->execute(u"DELETE FROM StockTransaction"_s);
            company->execute(u"DELETE FROM IRD"_s);
        }
        postBills();
    }
}

// A new sales invoice or journal saved under the number a deleted one had, in the spelling its
// caller gave, with a settlement naming the deleted one's number. The numbers are one exactly
// when the engine takes them for one ("inv-5" and "INV-5" on both engines; the micro sign and
// the Greek mu never): then a sales invoice's settlement of itself names the invoice that held
// the number before, refused as any bill gone, and a journal's line settling another of its
// lines settles its own line, saved; kept apart, each names the deleted document, due nothing.
TEST_P(SettlementDueTest, ASettlementNamingANewDocumentsOwnNumberIsReadAsTheEngineComparesNumbers)
{
    const EntrySettings settings = entrySettings(session());
    const struct
    {
        const char *kind;
        const char *deleted; // UTF-8
        const char *saved;
        const char *outcome; // the refusal, or the settlement stored
    } cases[] = {
        { "SB", "inv-5", "INV-5",
          "Sales Invoice INV-5 is due 0.00 now, in the company's own currency: a settlement of 200.00 cannot stand "
          "against it." },
        { "SB", "\u00b55", "\u03bc5",
          "Sales Invoice \u00b55 is due 0.00 now, in the company's own currency: a settlement of 200.00 cannot "
          "stand against it." },
        { "JV", "inv-5", "INV-5", "JV inv-5/1 > JV INV-5/2: 200.00" },
        { "JV", "\u00b55", "\u03bc5",
          "Journal Voucher \u00b55 is due 0.00 now, in the company's own currency: a settlement of 200.00 cannot "
          "stand against it." },
    };
    for (const auto &c : cases) {
        const QString deleted = QString::fromUtf8(c.deleted);
        const QString number = QString::fromUtf8(c.saved);
        const QString outcome = QString::fromUtf8(c.outcome);
        SCOPED_TRACE(QString(QLatin1String(c.kind) + u' ' + deleted + u' ' + number).toStdString());
        SaveOutcome saved;
        if (QString::fromLatin1(c.kind) == u"SB") {
            ASSERT_TRUE(test::saveTradingAs(*company, *local, u"SB"_s, documentOf(deleted, 10), RecordMode::New).saved());
            ASSERT_TRUE(
                test::saveTradingAs(*company, *local, u"SB"_s, documentOf(deleted, 10), RecordMode::Delete).saved());
            saved = test::saveTradingAs(*company, *local, u"SB"_s, documentOf(number, 10), RecordMode::New,
                                        { { u"1"_s, u"SB"_s, deleted, u"0"_s, Amount::fromInt(200), u"0"_s } });
        } else {
            const vouchers::VoucherKind &kind = vouchers::journalKind();
            ASSERT_TRUE(saveVoucher(*company, *local, kind, journalBill(200), deleted, RecordMode::New).saved());
            ASSERT_TRUE(saveVoucher(*company, *local, kind, *vouchers::findVoucher(*company, kind, deleted, settings),
                                    deleted, RecordMode::Delete)
                            .saved());
            vouchers::Voucher v;
            v.lines = { voucherLine(1, u"MANUAL"_s, 200, 0), voucherLine(2, u"MANUAL"_s, 0, 200) };
            v.adjustments = { { u"1"_s, u"JV"_s, deleted, u"1"_s, Amount::fromInt(200), u"2"_s } };
            saved = saveVoucher(*company, *local, kind, v, number, RecordMode::New);
        }
        if (outcome.contains(u" is due "_s)) {
            EXPECT_EQ(saved.status, SaveOutcome::Refused);
            EXPECT_EQ(saved.message, outcome);
            EXPECT_TRUE(ledgerRows(QString::fromLatin1(c.kind), number).isEmpty()) << "nothing is written";
            EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
        } else {
            EXPECT_TRUE(saved.saved()) << saved.message.toStdString();
            EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { outcome });
        }
        const trading::TradingKind &sb = trading::tradingKind(u"SB"_s);
        for (const QString &table : { u"VoucherAdjust"_s, u"ACTransaction"_s, u"StockTransaction"_s, u"IRD"_s,
                                      u"JournalDetails"_s, u"JournalMaster"_s, sb.terms(), sb.otherDetails(),
                                      sb.details(), sb.master() })
            company->execute(u"DELETE FROM "_s + table);
        postBills();
    }
}

// Every trading kind that settles bills at its save: what its dialog chose at a save refused
// (a bill of the two deleted by another desk while the dialog was open) stays with the
// document, and the next save's dialog is given it again, less the bill deleted; the document
// saved keeps none. MANUAL has a second bill on each side, INV2 and ADV2 of 500.
TEST_P(SettlementDueTest, ATradingDocumentRefusedOffersItsChosenSettlementsAgain)
{
    const auto postSecondBills = [this] {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV2', 1, ?, 'MANUAL', 500, 0), ('CB', 'ADV2', 1, ?, 'MANUAL', 0, 500)"_s,
                         { QDate(2024, 8, 2), QDate(2024, 8, 2) });
    };
    postSecondBills();
    // The dialog as a script: it records what it was given, then settles `chosen` (none: as
    // given), and runs `meanwhile` before its OK.
    struct Recorded : VoucherAdjustmentDialog
    {
        bool run(const AdjustmentRequest &request) override
        {
            given << *request.RsAdj;
            if (chosen)
                *request.RsAdj = *chosen;
            if (meanwhile)
                meanwhile();
            return true;
        }
        QList<AdjustmentSet> given;
        std::optional<AdjustmentSet> chosen;
        std::function<void()> meanwhile;
    };
    for (const auto &[source, bill] : { std::pair { "SB", "ADV" }, std::pair { "SR", "INV" },
                                        std::pair { "PB", "INV" }, std::pair { "PR", "ADV" } }) {
        SCOPED_TRACE(source);
        const QString first = QString::fromLatin1(bill) + u"1"_s;
        const QString second = QString::fromLatin1(bill) + u"2"_s;
        const QString billSource = first.startsWith(u"INV") ? u"SB"_s : u"CB"_s;
        const Adjustment ofFirst { u"1"_s, billSource, first, u"1"_s, Amount::fromInt(600), u"0"_s };
        const Adjustment ofSecond { u"2"_s, billSource, second, u"1"_s, Amount::fromInt(400), u"0"_s };
        const trading::TradingKind &kind = trading::tradingKind(QString::fromLatin1(source));
        Recorded dialog;
        dialog.chosen = AdjustmentSet { ofFirst, ofSecond };
        dialog.meanwhile = [&] {
            company->execute(u"DELETE FROM ACTransaction WHERE VNo = ?"_s, { second });
        };
        trading::SaveSeams seams;
        seams.ask = [](const QString &) { return true; };
        seams.adjustment = &dialog;
        seams.local = local;
        trading::TradingDocument doc = documentOf(u"A1"_s, 10);
        const trading::SaveResult refused
            = trading::saveTradingDocument(*company, kind, doc, trading::SaveMode::New, entrySettings(session()), seams);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_TRUE(refused.message.contains(second + u" is due 0.00 now"_s)) << refused.message.toStdString();
        ASSERT_TRUE(doc.settlements);
        EXPECT_EQ(doc.settlements->chosen, (AdjustmentSet { ofFirst, ofSecond }));

        dialog.chosen.reset();
        dialog.meanwhile = nullptr;
        const trading::SaveResult saved
            = trading::saveTradingDocument(*company, kind, doc, trading::SaveMode::New, entrySettings(session()), seams);
        EXPECT_TRUE(saved.saved()) << saved.message.toStdString();
        ASSERT_EQ(dialog.given.size(), 2);
        EXPECT_TRUE(dialog.given.first().isEmpty());
        EXPECT_EQ(dialog.given.last(), AdjustmentSet { ofFirst });
        EXPECT_FALSE(doc.settlements) << "a document saved keeps none";
        EXPECT_EQ(settledOf(first), QStringList { QString::fromLatin1(source) + u" A1: 600.00"_s });

        company->execute(u"DELETE FROM VoucherAdjust"_s);
        company->execute(u"DELETE FROM ACTransaction WHERE VNo IN ('INV2', 'ADV2')"_s);
        postSecondBills();
    }
}

// A receipt whose two lines settle 200 each of two journals' lines of 300, numbered in two
// spellings: the bills are weighed apart exactly when the engine keeps the numbers apart (the
// micro sign and the Greek mu on both engines, an accented capital and its small letter on
// SQLite), and as one bill, refused, when it takes them for one.
TEST_P(SettlementDueTest, TwoBillsAreWeighedAsOneExactlyWhenTheEngineTakesTheirNumbersForOne)
{
    const bool sqlite = engine() == db::Engine::SQLite;
    const struct
    {
        const char *first; // UTF-8
        const char *second;
        bool apart;
    } cases[] = {
        { "\u00b51", "\u03bc1", true },
        { "\u00c91", "\u00e91", sqlite },
        { "J9", "j9", false },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        SCOPED_TRACE(QString(first + u' ' + second).toStdString());
        ASSERT_TRUE(
            saveVoucher(*company, *local, vouchers::journalKind(), journalBill(300), first, RecordMode::New).saved());
        if (c.apart) {
            ASSERT_TRUE(saveVoucher(*company, *local, vouchers::journalKind(), journalBill(300), second,
                                    RecordMode::New)
                            .saved());
        }
        vouchers::Voucher receipt;
        receipt.type = vouchers::Receipt;
        receipt.ledger = u"CASH"_s;
        receipt.lines = { voucherLine(1, u"MANUAL"_s, 200, 0), voucherLine(2, u"MANUAL"_s, 200, 0) };
        receipt.adjustments = { { u"1"_s, u"JV"_s, first, u"1"_s, Amount::fromInt(200), u"1"_s },
                                { u"1"_s, u"JV"_s, second, u"1"_s, Amount::fromInt(200), u"2"_s } };
        const QString vno = u"R%1"_s.arg(++n);
        const SaveOutcome outcome
            = saveVoucher(*company, *local, vouchers::cashBankKind(), receipt, vno, RecordMode::New, u"07/08/2024"_s);
        if (c.apart) {
            EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
            EXPECT_EQ(settlements(u"MANUAL"_s).filter(vno).size(), 2);
        } else {
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_TRUE(outcome.message.startsWith(u"Journal Voucher "_s)) << outcome.message.toStdString();
            EXPECT_TRUE(outcome.message.endsWith(u" is due 300.00 now, in the company's own currency: a settlement "
                                                 u"of 400.00 cannot stand against it."_s))
                << outcome.message.toStdString();
            EXPECT_TRUE(settlements(u"MANUAL"_s).filter(vno).isEmpty());
        }
    }
}

// A line's refusal names the documents on the other side by kind and number, each once with
// its lines together, without saying which settled which: a receipt X1 dated before the bill
// and saved in the same minute, and a journal X1, each settling part of a journal's line.
TEST_P(SettlementDueTest, ARefusalNamesEachDocumentSettledAgainstByKindAndNumber)
{
    const EntrySettings settings = entrySettings(session());
    ASSERT_TRUE(saveVoucher(*company, *local, vouchers::journalKind(), journalBill(500), u"J1"_s, RecordMode::New,
                            u"07/08/2024"_s)
                    .saved());
    // Back-dated before the bill it settles, in two lines.
    vouchers::Voucher receipt = receiptSettling(u"J1"_s, 120);
    receipt.lines << voucherLine(2, u"MANUAL"_s, 80, 0);
    receipt.adjustments << Adjustment { u"1"_s, u"JV"_s, u"J1"_s, u"1"_s, Amount::fromInt(80), u"2"_s };
    ASSERT_TRUE(saveVoucher(*company, *local, vouchers::cashBankKind(), receipt, u"X1"_s, RecordMode::New,
                            u"05/08/2024"_s)
                    .saved());
    vouchers::Voucher journal;
    journal.lines = { voucherLine(1, u"MANUAL"_s, 0, 100), voucherLine(2, u"CASH"_s, 100, 0) };
    journal.adjustments = { { u"1"_s, u"JV"_s, u"J1"_s, u"1"_s, Amount::fromInt(100), u"1"_s } };
    ASSERT_TRUE(saveVoucher(*company, *local, vouchers::journalKind(), journal, u"X1"_s, RecordMode::New,
                            u"07/08/2024"_s)
                    .saved());

    const struct
    {
        bool journal; // else the receipt
        const char *vno; // its line 1 lowered to 50, and a journal's line 2 with it
        const char *refusal;
    } cases[] = {
        { true, "J1",
          "Journal Voucher J1, line 1 (MANUAL), in the company's own currency: 50.00 cannot stand against 300.00 "
          "settled against Cash/Bank Voucher X1 (200.00), Journal Voucher X1 (100.00): nothing was saved." },
        { false, "X1",
          "Cash/Bank Voucher X1, line 1 (MANUAL), in the company's own currency: 50.00 cannot stand against 120.00 "
          "settled against Journal Voucher J1 (120.00): nothing was saved." },
        { true, "X1",
          "Journal Voucher X1, line 1 (MANUAL), in the company's own currency: 50.00 cannot stand against 100.00 "
          "settled against Journal Voucher J1 (100.00): nothing was saved." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        const vouchers::VoucherKind &kind = c.journal ? vouchers::journalKind() : vouchers::cashBankKind();
        vouchers::Voucher mine = *vouchers::findVoucher(*company, kind, QString::fromLatin1(c.vno), settings);
        for (qsizetype i = 0; i < (c.journal ? 2 : 1); ++i) {
            vouchers::VoucherLine &lowered = mine.lines[i];
            (lowered.firstAmount.isZero() ? lowered.secondAmount : lowered.firstAmount) = Amount::fromInt(50);
        }
        const QStringList before = settlements(u"MANUAL"_s);
        const SaveOutcome edit = vouchers::saveVoucher(*company, *local, kind, mine, RecordMode::Edit, settings);
        EXPECT_EQ(edit.status, SaveOutcome::Refused);
        EXPECT_EQ(edit.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(settlements(u"MANUAL"_s), before);
    }
}

VANTREL_ON_BOTH_ENGINES(SettlementDueTest);

} // namespace
