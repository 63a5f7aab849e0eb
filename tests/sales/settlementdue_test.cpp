#include "core/session/session.h"
#include "platform/db/server.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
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

// The dialog of the trading saves as a script: it settles what the test chose, whatever
// the bill's due is by then.
class ChosenSettlement : public VoucherAdjustmentDialog
{
public:
    bool run(const AdjustmentRequest &request) override
    {
        *request.RsAdj = chosen;
        return true;
    }
    AdjustmentSet chosen;
};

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
                                   vouchers::Voucher v, const QString &vno, RecordMode mode)
    {
        v.vno = vno;
        v.date = u"05/08/2024"_s;
        // An edit saves over the voucher as its form loaded it.
        if (mode != RecordMode::New)
            v.stamp = stamps::readStamp(company, vouchers::storedVoucher(kind, vno));
        return vouchers::saveVoucher(company, local, kind, v, mode, entrySettings(session()));
    }

    static SaveOutcome saveTrading(db::Connection &company, db::Connection &local, const char *source,
                                   const char *bill, const QString &vno, RecordMode mode)
    {
        trading::TradingDocument doc;
        doc.header.number = vno;
        doc.header.date = day(5);
        doc.header.party = u"MANUAL"_s;
        trading::TradingLine line;
        line.product = u"Product One"_s;
        line.godown = u"G1"_s;
        line.qty = Quantity::fromInt(10);
        line.rate = Amount::fromInt(100);
        line.basicAmt = Amount::fromInt(1000);
        doc.lines << line;
        ChosenSettlement dialog;
        dialog.chosen = { whole(bill, u"0"_s) };
        trading::SaveSeams seams;
        seams.ask = [](const QString &) { return true; };
        seams.adjustment = &dialog;
        seams.local = &local;
        // An edit saves over the document as its form loaded it.
        const trading::TradingKind &kind = trading::tradingKind(QString::fromLatin1(source));
        if (mode != RecordMode::New)
            doc.stamp = stamps::readStamp(company, trading::storedTradingDocument(kind, vno));
        return trading::saveTradingDocument(
            company, kind, doc, mode == RecordMode::Edit ? trading::SaveMode::Edit : trading::SaveMode::New,
            entrySettings(session()), seams);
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

    static QString refusalOf(const char *bill)
    {
        return QString::fromLatin1(bill) + u" is due 0.00 now: another voucher settled it meanwhile."_s;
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
    EXPECT_EQ(refused.message, u"INV1 is due 1000.00 now: another voucher settled it meanwhile."_s);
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
    ASSERT_FALSE(settledBeyondDue(*firstDesk, u"CB"_s, u"R1"_s, 2));

    // The second desk, a connection of its own thread, saves a receipt that chose INV1 whole.
    const Desk receipt = desks().first();
    std::promise<int> sessionOfSecond;
    SaveOutcome second;
    std::thread secondSave([&] {
        const std::unique_ptr<db::Server> own = db::Server::connect(location());
        const std::unique_ptr<db::Connection> desk = own->open(u"AB001"_s);
        const std::unique_ptr<db::Connection> days = own->open(u"LOCALSETTINGS"_s);
        sessionOfSecond.set_value(desk->scalar(u"SELECT pg_backend_pid()"_s).toInt());
        second = receipt.save(*desk, *days, u"R2"_s, RecordMode::New);
    });
    const int secondSession = sessionOfSecond.get_future().get();

    // The second desk is seen waiting for the bill before the first commits; the wait ends
    // as soon as it is seen.
    const bool waiting = test::seenWaitingForKeyLock(*company, secondSession);
    firstSave->commit();
    firstSave.reset();
    secondSave.join();
    EXPECT_TRUE(waiting) << "the second desk never waited for the bill";
    EXPECT_EQ(second.status, SaveOutcome::Refused);
    EXPECT_EQ(second.message, refusalOf("INV1"));
    EXPECT_EQ(settledOf(u"INV1"_s), QStringList { u"CB R1: 1000.00"_s });
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM CashBankMaster WHERE VNo = 'R2'"_s).toInt(), 0);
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

VANTREL_ON_BOTH_ENGINES(SettlementDueTest);

} // namespace
