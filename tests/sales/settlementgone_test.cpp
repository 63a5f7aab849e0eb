// What stands settled once a document is deleted or moved to another party through its own
// save: no settlement names a document that is gone, whoever wrote it, and the automatic
// party it stood on is settled again without it, on every kind that settles or is settled.
#include "tests/sales/settlementsaves.h"
#include "tests/vouchers/postingtest.h"
#include "tests/vouchers/voucherline.h"
#include "vouchers/entry/cashbank.h"
#include "vouchers/entry/journal.h"
#include "vouchers/entry/notes.h"

#include <functional>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::voucherLine;

namespace {

class SettlementGoneTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 3, 31));
        for (int d = 6; d <= 8; ++d)
            local->execute(u"INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, ?)"_s,
                           { QDate(2024, 8, d), u"%1/04/2081"_s.arg(d + 16) });
        // The opening balances stand the day before the start; every other document after it.
        session().CompanyStartDate = QDate(2024, 8, 6);
        addLedger(u"VENDOR2"_s, u"Vendor"_s, u"DEBTORS"_s, u"0"_s);
    }

    // A document of `source` to `party`: Product One `qty` at 100, dated 6 August 2024, saved by
    // its own save in `mode`.
    trading::SaveResult saveTrading(const QString &source, const QString &vno, const QString &party, int qty,
                                    RecordMode mode)
    {
        return test::saveTradingAs(*company, *local, source, test::productOneDocument(vno, party, qty), mode);
    }

    SaveOutcome saveVoucher(const vouchers::VoucherKind &kind, const vouchers::Voucher &v, const QString &vno,
                            RecordMode mode, const QString &date)
    {
        return test::saveVoucherAs(*company, *local, kind, v, vno, mode, date);
    }

    // A journal of `party` against SALES, its line 1 on the party: a debit or a credit of `amount`.
    SaveOutcome journal(const QString &vno, const QString &party, bool debit, int amount, const QString &date)
    {
        vouchers::Voucher v;
        v.lines = { voucherLine(1, party, debit ? amount : 0, debit ? 0 : amount),
                    voucherLine(2, u"SALES"_s, debit ? 0 : amount, debit ? amount : 0) };
        return saveVoucher(vouchers::journalKind(), v, vno, RecordMode::New, date);
    }

    // Every settlement that names the document, on any ledger.
    int namingIt(const QString &source, const QString &vno)
    {
        return company
            ->scalar(u"SELECT COUNT(*) FROM VoucherAdjust WHERE (DrSource = ? AND DrVNo = ?) OR "
                     u"(CrSource = ? AND CrVNo = ?)"_s,
                     { source, vno, source, vno })
            .toInt();
    }

    db::Connection *local = nullptr;
};

// The bill of an automatic party is settled first by an expiry/breakage return and then by a
// payment dated after both, which the return left 400 of: the return deleted, or moved to
// another party, the payment settles the whole bill; moved back, the return settles it first
// again. Sales: a bill SB B1 of 1,000 to PARTY, a return SE E1 of 400, a receipt RSE of 1,000.
// Purchase alike against VENDOR, the payment RPE.
TEST_P(SettlementGoneTest, AnExpiryReturnDeletedOrMovedSettlesTheBillNoMore)
{
    const struct
    {
        const char *bill, *expiry, *party, *otherParty;
        QString payment;
        const char *paid, *returned;
    } cases[] = {
        { "SB", "SE", "PARTY", "PARTY2", vouchers::Receipt, "SB B1/0 > CB RSE/1: %1", "SB B1/0 > SE E1/0: 400.00" },
        { "PB", "PE", "VENDOR", "VENDOR2", vouchers::Payment, "CB RPE/1 > PB B1/0: %1", "PE E1/0 > PB B1/0: 400.00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expiry);
        const QString party = QLatin1String(c.party);
        const QString expiry = QLatin1String(c.expiry);
        const QString paid = QLatin1String(c.paid);
        ASSERT_TRUE(saveTrading(QLatin1String(c.bill), u"B1"_s, party, 10, RecordMode::New).saved());
        const trading::SaveResult returned = saveTrading(expiry, u"E1"_s, party, 4, RecordMode::New);
        ASSERT_TRUE(returned.saved()) << returned.message.toStdString();
        vouchers::Voucher v;
        v.type = c.payment;
        v.ledger = u"CASH"_s;
        const bool receipt = c.payment == vouchers::Receipt;
        v.lines = { voucherLine(1, party, receipt ? 1000 : 0, receipt ? 0 : 1000) };
        ASSERT_TRUE(saveVoucher(vouchers::cashBankKind(), v, u"R"_s + expiry, RecordMode::New, u"07/08/2024"_s).saved());
        QStringList bothSettle { QLatin1String(c.returned), paid.arg(u"600.00"_s) };
        bothSettle.sort();
        ASSERT_EQ(settlements(party), bothSettle);

        // Moved to another party of its kind: its old party's bill is the payment's alone.
        ASSERT_TRUE(saveTrading(expiry, u"E1"_s, QLatin1String(c.otherParty), 4, RecordMode::Edit).saved());
        EXPECT_EQ(settlements(party), QStringList { paid.arg(u"1000.00"_s) });
        ASSERT_TRUE(saveTrading(expiry, u"E1"_s, party, 4, RecordMode::Edit).saved());
        EXPECT_EQ(settlements(party), bothSettle);

        // Deleted: nothing names it, and the payment settles the whole bill.
        const trading::SaveResult deleted = saveTrading(expiry, u"E1"_s, party, 4, RecordMode::Delete);
        ASSERT_TRUE(deleted.saved()) << deleted.message.toStdString();
        EXPECT_EQ(namingIt(expiry, u"E1"_s), 0);
        EXPECT_EQ(settlements(party), QStringList { paid.arg(u"1000.00"_s) });
    }
}

// On a party settled bill by bill an expiry/breakage return is a bill a voucher settles: it
// cannot be lowered below what stands settled against it, and deleted, the voucher's settlement
// of it goes with it. SE E1 (a credit of 400 to MANUAL) is settled by a payment, PE E1 (a
// debit) by a receipt.
TEST_P(SettlementGoneTest, AnExpiryReturnDeletedIsSettledByNoVoucherAnyMore)
{
    for (const auto &[expiry, type] :
         { std::pair { u"SE"_s, vouchers::Payment }, std::pair { u"PE"_s, vouchers::Receipt } }) {
        SCOPED_TRACE(expiry.toStdString());
        ASSERT_TRUE(saveTrading(expiry, u"E1"_s, u"MANUAL"_s, 4, RecordMode::New).saved());
        vouchers::Voucher v;
        v.type = type;
        v.ledger = u"CASH"_s;
        const bool receipt = type == vouchers::Receipt;
        v.lines = { voucherLine(1, u"MANUAL"_s, receipt ? 400 : 0, receipt ? 0 : 400) };
        v.adjustments = { { u"1"_s, expiry, u"E1"_s, u"0"_s, Amount::fromInt(400), u"1"_s } };
        const SaveOutcome settled = saveVoucher(vouchers::cashBankKind(), v, u"V"_s + expiry, RecordMode::New,
                                                u"07/08/2024"_s);
        ASSERT_TRUE(settled.saved()) << settled.message.toStdString();
        ASSERT_EQ(namingIt(expiry, u"E1"_s), 1);

        // Lowered below what the voucher settled of it, it is refused with nothing written.
        const QStringList before = settlements(u"MANUAL"_s) + ledgerRows(expiry, u"E1"_s);
        const trading::SaveResult lowered = saveTrading(expiry, u"E1"_s, u"MANUAL"_s, 2, RecordMode::Edit);
        EXPECT_EQ(lowered.status, SaveOutcome::Refused);
        EXPECT_EQ(lowered.message, QString(trading::tradingKind(expiry).title)
                                       + u" E1 (MANUAL), in the company's own currency: 200.00 cannot stand against "
                                         u"400.00 settled against Cash/Bank Voucher V"_s
                                       + expiry + u" (400.00): nothing was saved."_s);
        EXPECT_EQ(settlements(u"MANUAL"_s) + ledgerRows(expiry, u"E1"_s), before);

        ASSERT_TRUE(saveTrading(expiry, u"E1"_s, u"MANUAL"_s, 4, RecordMode::Delete).saved());
        EXPECT_EQ(namingIt(expiry, u"E1"_s), 0);
        EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
    }
}

// Every kind that settles or is settled on an automatic party, deleted by its own save: a
// document D1 of 1,000 on PARTY, settled by the other side's journal C1 of 1,000 dated after
// it; a journal L1 of 1,000 on D1's side, dated after both, left open. D1 deleted, nothing
// names it and C1 settles L1.
TEST_P(SettlementGoneTest, EveryKindDeletedLeavesItsPartySettledWithoutIt)
{
    using namespace vantrel::vouchers;
    struct Kind
    {
        const char *source;
        bool debitsParty;
        const char *line; // its line on the party: 0 for a sales or purchase document
        std::function<SaveOutcome(RecordMode)> save;
    };
    const auto trading = [this](const char *source, bool debits) {
        return Kind { source, debits, "0", [this, source](RecordMode mode) -> SaveOutcome {
                         return saveTrading(QLatin1String(source), u"D1"_s, u"PARTY"_s, 10, mode);
                     } };
    };
    const auto voucher = [this](const char *source, bool debits, const VoucherKind &kind, const Voucher &v,
                                const char *date = "06/08/2024") {
        return Kind { source, debits, "1", [this, &kind, v, date](RecordMode mode) {
                         return saveVoucher(kind, v, u"D1"_s, mode, QLatin1String(date));
                     } };
    };
    Voucher receipt;
    receipt.type = Receipt;
    receipt.ledger = u"CASH"_s;
    receipt.lines = { voucherLine(1, u"PARTY"_s, 1000, 0) };
    Voucher journalDebit;
    journalDebit.lines = { voucherLine(1, u"PARTY"_s, 1000, 0), voucherLine(2, u"SALES"_s, 0, 1000) };
    Voucher note;
    note.ledger = u"PARTY"_s;
    note.lines = { voucherLine(1, u"INC1"_s, 1000, 0) };
    Voucher opening;
    opening.lines = { voucherLine(1, u"PARTY"_s, 1000, 0) };
    const Kind kinds[] = {
        trading("SB", true),
        trading("SR", false),
        trading("SE", false),
        trading("PB", false),
        trading("PR", true),
        trading("PE", true),
        voucher("CB", false, cashBankKind(), receipt),
        voucher("JV", true, journalKind(), journalDebit),
        voucher("DN", true, debitNoteKind(), note),
        voucher("CN", false, creditNoteKind(), note),
        voucher("OB", true, openingBalanceKind(), opening, "05/08/2024"),
    };
    for (const Kind &k : kinds) {
        const QString source = QLatin1String(k.source);
        SCOPED_TRACE(k.source);
        const SaveOutcome saved = k.save(RecordMode::New);
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
        ASSERT_TRUE(journal(u"C1"_s, u"PARTY"_s, !k.debitsParty, 1000, u"07/08/2024"_s).saved());
        ASSERT_TRUE(journal(u"L1"_s, u"PARTY"_s, k.debitsParty, 1000, u"08/08/2024"_s).saved());
        const QString d1 = source + u" D1/"_s + QLatin1String(k.line);
        const QString pair = k.debitsParty ? u"%1 > JV C1/1: 1000.00"_s : u"JV C1/1 > %1: 1000.00"_s;
        ASSERT_EQ(settlements(u"PARTY"_s), QStringList { pair.arg(d1) });

        const SaveOutcome deleted = k.save(RecordMode::Delete);
        ASSERT_TRUE(deleted.saved()) << deleted.message.toStdString();
        EXPECT_EQ(namingIt(source, u"D1"_s), 0);
        EXPECT_EQ(settlements(u"PARTY"_s), QStringList { pair.arg(u"JV L1/1"_s) });

        for (const char *vno : { "C1", "L1" }) {
            Voucher gone;
            ASSERT_TRUE(saveVoucher(journalKind(), gone, QLatin1String(vno), RecordMode::Delete, u"07/08/2024"_s)
                            .saved());
        }
        ASSERT_TRUE(settlements(u"PARTY"_s).isEmpty());
    }
}

VANTREL_ON_BOTH_ENGINES(SettlementGoneTest);

} // namespace
