#include "tests/support/stalecases.h"
#include "tests/vouchers/postingtest.h"

#include "core/session/session.h"
#include "platform/db/error.h"
#include "tests/support/lockwait.h"
#include "tests/support/savebetweenreads.h"
#include "vouchers/entry/adjustmentsheet.h"
#include "vouchers/entry/cashbank.h"

#include <future>
#include <thread>

using namespace vantrel;
using namespace vantrel::vouchers;
using namespace Qt::StringLiterals;

namespace {

// Cash/bank vouchers saved, edited, deleted and read back through the voucher frame, on a
// company whose ledger MANUAL is settled bill by bill and has two open sales bills.
class VoucherEntryTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 3, 31));
        bill(u"INV1"_s, 1, 150);
        bill(u"INV2"_s, 1, 80);
    }

    // A sales bill of MANUAL: its debit posting.
    void bill(const QString &vno, int sno, double amount)
    {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', ?, ?, ?, 'MANUAL', ?, 0)"_s,
                         { vno, sno, QDate(2024, 8, 2), amount });
    }

    static VoucherLine line(int sno, const QString &ledger, double receipt, double payment,
                            const QString &narration = {})
    {
        VoucherLine l;
        l.sno = sno;
        l.ledger = ledger;
        l.firstAmount = Amount::fromDouble(receipt);
        l.secondAmount = Amount::fromDouble(payment);
        l.narration = narration;
        return l;
    }

    // A receipt into CASH: MANUAL pays 100 of INV1, SALES 50.
    static Voucher receipt(const QString &vno = u"CB1"_s)
    {
        Voucher v;
        v.vno = vno;
        v.date = u"05/08/2024"_s;
        v.type = Receipt;
        v.ledger = u"CASH"_s;
        v.remarks = u"counter"_s;
        v.lines = { line(1, u"MANUAL"_s, 100, 0, u"first"_s), line(2, u"SALES"_s, 50, 0) };
        v.adjustments = { { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(100), u"1"_s } };
        return v;
    }

    SaveOutcome save(const Voucher &v, RecordMode mode, const Numbering &numbering = {})
    {
        return saveVoucher(*company, *local, cashBankKind(), v, mode, entrySettings(session()), numbering);
    }

    // The same save on another desk's connection.
    SaveOutcome saveOn(db::Connection &desk, const Voucher &v, RecordMode mode)
    {
        return saveVoucher(desk, *local, cashBankKind(), v, mode, entrySettings(session()), {});
    }

    // The stored remarks of CB1, "(none)" when there is no such voucher.
    QString remarks()
    {
        const db::Rows rows = company->select(u"SELECT Remarks FROM CashBankMaster WHERE VNo = 'CB1'"_s);
        return rows.isEmpty() ? u"(none)"_s : rows.first().text(0);
    }

    db::Connection *local = nullptr;
};

TEST_P(VoucherEntryTest, SaveEditAndDeleteWriteTheTablesAndPostings)
{
    ASSERT_EQ(save(receipt(), RecordMode::New).number, u"CB1"_s);

    const db::Rows master = company->select(
        u"SELECT VType, VDate, VMiti, GLCode, ChqDate, ChqMiti, CurrCode, CurrRate, Remarks, UserCode "
        u"FROM CashBankMaster WHERE VNo = 'CB1'"_s);
    ASSERT_EQ(master.size(), 1);
    EXPECT_EQ(master.first().text(0), Receipt);
    EXPECT_EQ(master.first().date(1), QDate(2024, 8, 5));
    EXPECT_EQ(master.first().text(2), u"21/04/2081"_s);
    EXPECT_EQ(master.first().text(3), u"CASH"_s);
    EXPECT_TRUE(master.first().isNull(4));
    EXPECT_TRUE(master.first().isNull(5));
    // Without a currency: no code, rate 0, and local amounts equal to the currency's.
    EXPECT_TRUE(master.first().isNull(6));
    EXPECT_TRUE(master.first().amount(7).isZero());
    EXPECT_EQ(master.first().text(8), u"counter"_s);
    EXPECT_EQ(master.first().value(9).toInt(), 0);
    EXPECT_EQ(ledgerRows(u"CB"_s), (QStringList { u"CASH 1 100.00/0.00"_s, u"CASH 2 50.00/0.00"_s,
                                                 u"MANUAL 1 0.00/100.00 CASH"_s, u"SALES 2 0.00/50.00 CASH"_s }));
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 100.00"_s });

    // Read back: the same lines and settlements.
    std::optional<Voucher> loaded = findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, u"05/08/2024"_s);
    EXPECT_EQ(loaded->type, Receipt);
    EXPECT_EQ(loaded->ledger, u"CASH"_s);
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines.at(0).ledger, u"MANUAL"_s);
    EXPECT_EQ(loaded->lines.at(0).narration, u"first"_s);
    EXPECT_EQ(loaded->lines.at(1).firstAmount, Amount::fromInt(50));
    EXPECT_EQ(loaded->adjustments, receipt().adjustments);

    // An edit keeps the entry time of the first save and writes its settlements again.
    company->execute(u"UPDATE CashBankMaster SET VTime = ? WHERE VNo = 'CB1'"_s,
                     { QDateTime(QDate(2024, 8, 5), QTime(9, 30)) });
    loaded->lines[1].firstAmount = Amount::fromInt(70);
    save(*loaded, RecordMode::Edit);
    EXPECT_EQ(company->select(u"SELECT VTime FROM CashBankMaster"_s).first().dateTime(0).time(), QTime(9, 30));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB1'"_s), 2);
    EXPECT_TRUE(ledgerRows(u"CB"_s).contains(u"SALES 2 0.00/70.00 CASH"_s));
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 100.00"_s });

    // A delete takes the master, lines, settlements on both sides and postings.
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'CB', 'CB1', '9', 'JV', 'J1', '1', 5)"_s);
    loaded = findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()));
    save(*loaded, RecordMode::Delete);
    expectVoucherGone(u"CashBankMaster"_s, u"CashBankDetails"_s, u"CB"_s);
}

TEST_P(VoucherEntryTest, ChecksBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *type;
        double receipt, payment;
        const char *refusal; // empty: accepted
    };
    const Case cases[] = {
        { "Receipt", 100, 0, "" },
        { "Receipt", 50, 60, "Payment amount cannot be greater than Receipt amount." },
        { "Receipt", 60, 60, "" },
        { "Payment", 0, 40, "" },
        { "Payment", 60, 40, "Receipt amount cannot be greater than Payment amount." },
        { "Payment", 40, 40, "" },
    };
    for (const Case &c : cases) {
        Voucher v = receipt();
        v.type = QLatin1String(c.type);
        v.lines = { line(1, u"SALES"_s, c.receipt, 0), line(2, u"EXP"_s, 0, c.payment) };
        const auto refusal
            = checkVoucher(*local, cashBankKind(), v, RecordMode::New, entrySettings(session()));
        EXPECT_EQ(refusal ? refusal->message : QString(), QLatin1String(c.refusal)) << c.type << c.receipt;
        // DELETE never runs the kind's totals.
        EXPECT_FALSE(checkVoucher(*local, cashBankKind(), v, RecordMode::Delete, entrySettings(session())));
    }

    // A blank first line refuses even when later lines are filled.
    Voucher blank = receipt();
    blank.lines.removeFirst();
    EXPECT_EQ(checkVoucher(*local, cashBankKind(), blank, RecordMode::New, entrySettings(session()))->message,
              u"Cash/Bank Voucher Details Cannot Left Blank."_s);

    // The date is checked against the active range in every mode.
    Voucher late = receipt();
    late.date = u"05/08/2025"_s;
    for (RecordMode mode : { RecordMode::New, RecordMode::Edit, RecordMode::Delete }) {
        const auto refusal = checkVoucher(*local, cashBankKind(), late, mode, entrySettings(session()));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, u"Date Must Be Between 01/04/2024 and 31/03/2025"_s);
        EXPECT_EQ(refusal->focus, SaveFocus::Date);
    }
    EXPECT_EQ(save(late, RecordMode::New).message, u"Date Must Be Between 01/04/2024 and 31/03/2025"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster"_s), 0);
}

TEST_P(VoucherEntryTest, CashBalanceIsAskedOnlyForNewPayments)
{
    session().NegativeCashBalance = 1;
    Voucher payment = receipt();
    payment.type = Payment;
    payment.lines = { line(1, u"EXP"_s, 0, 30) };
    EXPECT_EQ(cashBankKind().question(*company, payment, RecordMode::New, entrySettings(session())).action,
              CheckAnswer::Action::Ask);
    EXPECT_EQ(cashBankKind().question(*company, payment, RecordMode::Edit, entrySettings(session())).action,
              CheckAnswer::Action::GoOn);
    EXPECT_EQ(cashBankKind().question(*company, receipt(), RecordMode::New, entrySettings(session())).action,
              CheckAnswer::Action::GoOn);
}

TEST_P(VoucherEntryTest, StaleSettlementsAreNeverWritten)
{
    // The line's ledger became one that is not settled bill by bill.
    Voucher changedLedger = receipt();
    changedLedger.lines[0].ledger = u"SALES2"_s;
    changedLedger.lines[1].ledger = u"SALES"_s;
    save(changedLedger, RecordMode::New);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);

    // The line turned from receipt to payment: the debit bill is no credit bill.
    Voucher changedSide = receipt(u"CB2"_s);
    changedSide.type = Payment;
    changedSide.lines = { line(1, u"MANUAL"_s, 0, 100) };
    save(changedSide, RecordMode::New);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);

    // The same drop while the line is entered.
    AdjustmentSet set = receipt().adjustments;
    dropStaleAdjustments(*company, set, line(1, u"MANUAL"_s, 100, 0), u"Dr"_s, session().LedgerStName);
    EXPECT_EQ(set.size(), 1);
    dropStaleAdjustments(*company, set, line(1, u"MANUAL"_s, 0, 100), u"Cr"_s, session().LedgerStName);
    EXPECT_TRUE(set.isEmpty());
}

TEST_P(VoucherEntryTest, NewNumbersNeverOverwriteAndAreTakenAtSave)
{
    save(receipt(), RecordMode::New);
    // Another desk saved CB1 meanwhile: the new voucher is refused, the stored one stays.
    Voucher other = receipt();
    other.lines = { line(1, u"SALES"_s, 999, 0) };
    other.adjustments.clear();
    EXPECT_EQ(save(other, RecordMode::New).status, SaveOutcome::Failed);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB1'"_s), 2);
    EXPECT_EQ(settlements(u"MANUAL"_s).size(), 1);

    // On an automatic scheme the number is taken inside the save.
    company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                     u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                     u"CurrentNum, Enabled) VALUES (1, 'Cash', 'CB', ?, '01/04/2081', ?, '32/03/2082', 'A', 'CB', "
                     u"'', 5, '1', 1, 999, 0, '0')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    Voucher automatic = other;
    automatic.vno = u"CB001"_s; // what the box proposed; another desk took it meanwhile
    company->execute(u"UPDATE CashBankMaster SET VNo = 'CB001' WHERE VNo = 'CB1'"_s);
    const SaveOutcome saved = save(automatic, RecordMode::New, { true, u"Cash"_s });
    EXPECT_EQ(saved.number, u"CB002"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankMaster WHERE VNo = 'CB002'"_s), 1);
}

TEST_P(VoucherEntryTest, CopyLeavesTheSettlementsBehind)
{
    save(receipt(), RecordMode::New);
    Voucher copy = copyOf(*findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session())));
    copy.vno = u"CB2"_s;
    EXPECT_EQ(copy.lines.size(), 2);
    EXPECT_TRUE(copy.adjustments.isEmpty());
    save(copy, RecordMode::New);
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > CB CB1/1: 100.00"_s });
}

TEST_P(VoucherEntryTest, AdjustmentDialogDueAmountsAndOk)
{
    save(receipt(), RecordMode::New);
    // Line 1 of CB1 settled 100 of INV1; a journal settled 20 of it too.
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'SB', 'INV1', '1', 'JV', 'J1', '1', 20)"_s);
    AdjustmentSet set
        = findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()))->adjustments;
    set << Adjustment { u"1"_s, u"SB"_s, u"INV2"_s, u"1"_s, Amount::fromInt(10), u"2"_s };
    AdjustmentRequest request { &set, u"MANUAL"_s, u"CB"_s, u"CB1"_s, u"1"_s, Amount::fromInt(120), u"Dr"_s };

    // The line's own settlement does not count against its due; the journal's does.
    QList<BillRow> rows = billRows(*company, request, entrySettings(session()));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().date, u"02/08/2024"_s);
    // In Miti mode the date shows as the Miti, as the list it was picked from shows it.
    company->execute(u"UPDATE ACTransaction SET VMiti = '18/04/2081' WHERE Source = 'SB' AND VNo = 'INV1'"_s);
    session().DateMode = u"M"_s;
    EXPECT_EQ(billRows(*company, request, entrySettings(session())).first().date, u"18/04/2081"_s);
    session().DateMode = u"D"_s;
    EXPECT_EQ(rows.first().total, Amount::fromInt(150));
    EXPECT_EQ(rows.first().due, Amount::fromInt(130));
    EXPECT_EQ(rows.first().adjust, Amount::fromInt(100));

    // Settlements are told apart by Source, number and line each: line 12 of CB "1" is
    // not line 2 of CB "11", though both run together as "CB112".
    const AdjustmentRequest line12 { &set, u"MANUAL"_s, u"CB"_s, u"1"_s, u"12"_s, Amount::fromInt(1), u"Dr"_s };
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'SB', 'INV2', '1', 'CB', '11', '2', 30)"_s);
    EXPECT_EQ(readBill(*company, line12, u"SB"_s, u"INV2"_s, u"1"_s, entrySettings(session())).due,
              Amount::fromInt(50));
    // A bill whose posting is gone: no date or total, due 0 less what others settled.
    const BillRow gone = readBill(*company, request, u"SB"_s, u"GONE"_s, u"1"_s, entrySettings(session()));
    EXPECT_FALSE(gone.total);
    EXPECT_TRUE(gone.due.isZero());

    EXPECT_EQ(proposedAdjustment(Amount::fromInt(40), Amount::fromInt(80)), Amount::fromInt(40));
    EXPECT_EQ(proposedAdjustment(Amount::fromInt(90), Amount::fromInt(80)), Amount::fromInt(80));

    // OK over the amount is refused and changes nothing.
    rows.first().adjust = Amount::fromInt(121);
    EXPECT_EQ(acceptAdjustments(request, rows), u"Total Adjustment amount cannot greater then Voucher amount."_s);
    EXPECT_EQ(set.size(), 2);
    // OK replaces only the line's rows; the other line's stay.
    rows.first().adjust = Amount::fromInt(60);
    rows << BillRow { u"SB"_s, u"INV2"_s, {}, Amount::fromInt(80), Amount::fromInt(50), Amount::fromInt(50), u"1"_s };
    EXPECT_FALSE(acceptAdjustments(request, rows));
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(set.at(0), (Adjustment { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(60), u"1"_s }));
    EXPECT_EQ(set.at(1), (Adjustment { u"2"_s, u"SB"_s, u"INV2"_s, u"1"_s, Amount::fromInt(50), u"1"_s }));
    EXPECT_EQ(set.at(2).VSno, u"2"_s);
    // OK with nothing settled removes the line's rows.
    EXPECT_FALSE(acceptAdjustments(request, {}));
    ASSERT_EQ(set.size(), 1);
    EXPECT_EQ(set.first().VSno, u"2"_s);
}

TEST_P(VoucherEntryTest, DeletingALineRenumbersTheLaterLinesSettlements)
{
    AdjustmentSet set;
    for (int line = 1; line <= 4; ++line)
        set << Adjustment { u"1"_s, u"SB"_s, u"INV%1"_s.arg(line), u"1"_s, Amount::fromInt(line), QString::number(line) };
    removeLineAdjustments(set, 2);
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(set.at(0).VSno, u"1"_s);
    EXPECT_EQ(set.at(1).Vno, u"INV3"_s);
    EXPECT_EQ(set.at(1).VSno, u"2"_s);
    EXPECT_EQ(set.at(2).VSno, u"3"_s);
    removeLineAdjustments(set, 1);
    removeLineAdjustments(set, 1);
    removeLineAdjustments(set, 1);
    EXPECT_TRUE(set.isEmpty());
}

// An edit's settlements written over the stored ones: two settlements of one bill by one
// line that differ only in amount are two settlements, so a receipt that changed its amount
// since the load keeps its new amount, and the edit's own change of an amount stands.
TEST_P(VoucherEntryTest, TheMergeOfSettlementsTellsAmountsApart)
{
    const auto by = [](const char *vno, int amount) {
        return Adjustment { u"1"_s, u"CB"_s, QString::fromLatin1(vno), u"1"_s, Amount::fromInt(amount), u"1"_s };
    };
    const struct
    {
        const char *name;
        AdjustmentSet chosen, read, now, merged;
    } cases[] = {
        { "another voucher changed its amount", { by("R1", 200) }, { by("R1", 200) }, { by("R1", 150) },
          { by("R1", 150) } },
        { "the edit changed its amount", { by("R1", 150) }, { by("R1", 200) }, { by("R1", 200) },
          { by("R1", 150) } },
        { "one of two amounts taken back", { by("R1", 200), by("R1", 50) }, { by("R1", 200), by("R1", 50) },
          { by("R1", 50) }, { by("R1", 50) } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settlementsOverOthers(c.chosen, c.read, c.now).merged, c.merged);
    }
}

TEST_P(VoucherEntryTest, HeaderLedgerRules)
{
    company->execute(u"UPDATE SystemControl SET CbCode = 'BANK'"_s);
    EXPECT_EQ(defaultCashBankLedger(*company, session().LedgerStName).name, u"BANK"_s);
    EXPECT_TRUE(isBankBook(*company, u"BANK"_s, session().LedgerStName));
    EXPECT_FALSE(isBankBook(*company, u"CASH"_s, session().LedgerStName));
    EXPECT_TRUE(keepsBillByBill(*company, u"MANUAL"_s, session().LedgerStName));
    EXPECT_FALSE(keepsBillByBill(*company, u"PARTY"_s, session().LedgerStName));
    EXPECT_EQ(leadingAmount(u" 12.5abc"_s), Amount::parse(u"12.5").value());
    EXPECT_TRUE(leadingAmount(u"x1"_s).isZero());

    // A bank voucher's cheque date is stored with its Miti; a rate multiplies the local amounts.
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('USD', 'Dollar', 'USD', 130)"_s);
    Voucher bank = receipt();
    bank.ledger = u"BANK"_s;
    bank.chqNo = u"CH-1"_s;
    bank.chqDate = u"05/08/2024"_s;
    bank.currency = u"USD"_s;
    bank.rate = u"130.00"_s;
    bank.adjustments.clear();
    save(bank, RecordMode::New);
    const db::Rows row = company->select(u"SELECT ChqDate, ChqMiti, CurrCode, CurrRate FROM CashBankMaster"_s);
    EXPECT_EQ(row.first().date(0), QDate(2024, 8, 5));
    EXPECT_EQ(row.first().text(1), u"21/04/2081"_s);
    EXPECT_EQ(row.first().text(2), u"USD"_s);
    EXPECT_EQ(row.first().amount(3), Amount::fromInt(130));
    EXPECT_EQ(company->select(u"SELECT RecLocalAmt FROM CashBankDetails WHERE SNo = 2"_s).first().amount(0),
              Amount::fromInt(6500));
}

VANTREL_ON_BOTH_ENGINES(VoucherEntryTest);

} // namespace

// Two desks on one company: each loads the cash/bank voucher, and one of them saves or
// deletes it first (or deletes it and saves a new voucher under its number). The other
// desk's save, still holding what it loaded, writes nothing and says why; what is stored
// is the first desk's.
// A rate of none or 0 counts as 1: right for the company's own currency (or none), and a
// wrong figure for any other, which the save refuses at the rate box with nothing written.
TEST_P(VoucherEntryTest, AnAmountInAnotherCurrencyIsNeverBookedWithoutItsRate)
{
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('NPR', 'Rupee', 'NPR', 1), ('USD', 'Dollar', 'USD', 130)"_s);
    const struct
    {
        const char *ownCurrency; // SystemControl's; null: none set
        QString currency, rate;
        const char *paid; // PayLocalAmt of the payment of 500; null: refused
    } cases[] = {
        { "NPR", {}, {}, "500.00" },
        { "NPR", u"NPR"_s, {}, "500.00" },
        { "NPR", u"npr"_s, u"0"_s, "500.00" },
        { "NPR", u"USD"_s, {}, nullptr },
        { "NPR", u"USD"_s, u"0.00"_s, nullptr },
        { "NPR", u"USD"_s, u"137"_s, "68500.00" },
        { nullptr, u"USD"_s, {}, nullptr },
        { nullptr, {}, {}, "500.00" },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString vno = u"CB%1"_s.arg(++n);
        SCOPED_TRACE(QString(vno + u' ' + c.currency + u" at '"_s + c.rate + u'\'').toStdString());
        company->execute(u"UPDATE SystemControl SET CurrCode = ?"_s,
                         { c.ownCurrency ? QVariant(QLatin1String(c.ownCurrency)) : QVariant() });
        Voucher v;
        v.vno = vno;
        v.date = u"05/08/2024"_s;
        v.type = Payment;
        v.ledger = u"CASH"_s;
        v.currency = c.currency;
        v.rate = c.rate;
        v.lines = { line(1, u"EXP"_s, 0, 500) };
        const std::optional<Refusal> before = checkCurrencyRate(*company, v);
        const SaveOutcome saved = save(v, RecordMode::New);
        const db::Rows stored
            = company->select(u"SELECT PayLocalAmt FROM CashBankDetails WHERE VNo = ?"_s, { vno });
        if (!c.paid) {
            EXPECT_EQ(saved.status, SaveOutcome::Refused);
            EXPECT_EQ(saved.message, u"Currency Rate Cannot be Blank or 0 for USD."_s);
            EXPECT_EQ(saved.focus, SaveFocus::Rate);
            // The form asks the same before any question of the save.
            ASSERT_TRUE(before);
            EXPECT_EQ(before->message, saved.message);
            EXPECT_TRUE(stored.isEmpty());
            EXPECT_TRUE(ledgerRows(u"CB"_s, vno).isEmpty());
            continue;
        }
        EXPECT_FALSE(before);
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().amount(0).format(u"0.00"_s), QLatin1String(c.paid));
    }
}

TEST_P(VoucherEntryTest, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const EntrySettings settings = entrySettings(session());
    const auto load
        = [&](db::Connection &desk) { return *findVoucher(desk, cashBankKind(), u"CB1"_s, settings); };
    using First = test::OtherDesk;
    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        const RecordMode mode = c.mine;
        ASSERT_TRUE(save(receipt(), RecordMode::New).saved());
        Voucher mine = load(*company);
        Voucher theirs = load(*otherDesk);
        theirs.remarks = u"theirs"_s;
        if (c.first == First::Edits) {
            ASSERT_TRUE(saveOn(*otherDesk, theirs, RecordMode::Edit).saved());
        } else {
            ASSERT_TRUE(saveOn(*otherDesk, theirs, RecordMode::Delete).saved());
            if (c.first == First::DeletesAndMakesAgain) {
                Voucher again = receipt();
                again.remarks = u"made again"_s;
                ASSERT_TRUE(saveOn(*otherDesk, again, RecordMode::New).saved());
            }
        }
        const QStringList postingsBefore = ledgerRows(u"CB"_s);

        mine.remarks = u"mine"_s;
        mine.lines[1].firstAmount = Amount::fromInt(60);
        const SaveOutcome outcome = saveOn(*company, mine, mode);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"Cash/Bank Voucher CB1"_s, c.happened, c.mine));
        EXPECT_EQ(remarks(), QLatin1String(c.storedAfter));
        EXPECT_EQ(ledgerRows(u"CB"_s), postingsBefore);

        // Loaded again, the stored voucher is this desk's to change.
        if (c.first != First::Deletes) {
            Voucher fresh = load(*company);
            fresh.remarks = u"mine"_s;
            EXPECT_TRUE(saveOn(*company, fresh, mode).saved());
            if (c.mine != RecordMode::Delete)
                save(load(*company), RecordMode::Delete);
        }
        ASSERT_EQ(remarks(), u"(none)"_s);
    }
}

// Another desk saves or deletes the voucher (or deletes it and saves a new one under its
// number) while this desk loads it, before any of the load's reads or between any two of them
// (after the last row read too). The stamp this desk keeps belongs to the voucher it shows:
// its save goes through only where the stored voucher is the one it shows, and is refused
// otherwise; never over a change it did not see.
TEST_P(VoucherEntryTest, AVoucherSavedWhileItLoadsIsNeverWrittenOverUnseen)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const EntrySettings settings = entrySettings(session());
    using First = test::OtherDesk;
    for (const test::StaleCase &c : test::staleCases) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << c.name << ", their save before the load's statement " << step);
            ASSERT_LT(step, test::SaveBetweenReads::MostSteps);
            ASSERT_TRUE(save(receipt(), RecordMode::New).saved());
            std::optional<Voucher> loaded;
            bool landed = false;
            {
                const test::SaveBetweenReads theirs(*company, step, [&] {
                    Voucher v = *findVoucher(*otherDesk, cashBankKind(), u"CB1"_s, settings);
                    v.remarks = u"theirs"_s;
                    ASSERT_TRUE(
                        saveOn(*otherDesk, v, c.first == First::Edits ? RecordMode::Edit : RecordMode::Delete)
                            .saved());
                    if (c.first == First::DeletesAndMakesAgain) {
                        Voucher again = receipt();
                        again.remarks = u"made again"_s;
                        ASSERT_TRUE(saveOn(*otherDesk, again, RecordMode::New).saved());
                    }
                });
                loaded = findVoucher(*company, cashBankKind(), u"CB1"_s, settings);
                landed = theirs.landed();
            }
            if (!landed) {
                // Past the load's last statement: every point was tried.
                EXPECT_GT(step, 2) << "a load of fewer than two reads";
                ASSERT_TRUE(loaded);
                ASSERT_TRUE(save(*loaded, RecordMode::Delete).saved());
                break;
            }
            const QString stored = remarks();
            if (!loaded) {
                EXPECT_EQ(stored, u"(none)"_s);
                continue;
            }
            Voucher mine = *loaded;
            const QString shown = mine.remarks;
            // A change of this desk's own, on whatever lines the load found.
            for (VoucherLine &line : mine.lines)
                line.narration = u"mine"_s;
            const SaveOutcome outcome = saveOn(*company, mine, c.mine);
            if (outcome.saved()) {
                EXPECT_EQ(shown, stored) << "saved over a voucher this desk never showed";
            } else {
                EXPECT_EQ(outcome.status, SaveOutcome::Refused) << outcome.message.toStdString();
            }
            if (remarks() != u"(none)"_s) {
                ASSERT_TRUE(
                    save(*findVoucher(*company, cashBankKind(), u"CB1"_s, settings), RecordMode::Delete)
                        .saved());
            }
        }
    }
}

// The program's own bookkeeping is no change of the voucher: another voucher settling its
// line, and its postings made again, leave the loaded voucher free to be saved.
TEST_P(VoucherEntryTest, BookkeepingBetweenLoadAndSaveRefusesNothing)
{
    ASSERT_TRUE(save(receipt(), RecordMode::New).saved());
    Voucher mine = *findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()));
    // Meanwhile journal J9's debit of MANUAL is settled against the receipt's line 1 by
    // another desk, and the settlement of INV1 is taken back there.
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('JV', 'J9', 1, ?, 'MANUAL', 30, 0)"_s,
                     { QDate(2024, 8, 3) });
    company->execute(
        u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
        u"VALUES (2, 'MANUAL', 'JV', 'J9', '1', 'CB', 'CB1', '1', 20)"_s);
    company->execute(u"DELETE FROM VoucherAdjust WHERE DrVNo = 'INV1'"_s);
    posting::postAcTransaction(*company, u"CB"_s, u"CB1"_s, true);
    mine.remarks = u"mine"_s;
    EXPECT_TRUE(save(mine, RecordMode::Edit).saved());
    EXPECT_EQ(company->scalar(u"SELECT Remarks FROM CashBankMaster WHERE VNo = 'CB1'"_s).toString(),
              u"mine"_s);
    // The edit wrote neither over the new settlement nor the old one back.
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"JV J9/1 > CB CB1/1: 20.00"_s });

    // A line whose ledger the edit changed cannot keep another desk's settlement of it: the
    // save is refused, and both stay as stored.
    mine = *findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()));
    company->execute(
        u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
        u"VALUES (3, 'SALES', 'JV', 'J9', '2', 'CB', 'CB1', '2', 5)"_s);
    mine.lines[1].ledger = u"INC1"_s;
    const SaveOutcome moved = save(mine, RecordMode::Edit);
    EXPECT_EQ(moved.status, SaveOutcome::Refused);
    EXPECT_TRUE(moved.message.startsWith(u"Cash/Bank Voucher CB1 was changed after it was opened here"_s))
        << moved.message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM CashBankDetails WHERE VNo = 'CB1' AND GLCode = 'SALES'"_s), 1);
}

// Two desks save the voucher at one moment: the second waits for the voucher while the first
// holds it mid-save, and once the first commits finds it changed.
TEST_P(VoucherEntryTest, ASecondDeskWaitsForTheVoucherAnotherDeskIsSaving)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the voucher";
    ASSERT_TRUE(save(receipt(), RecordMode::New).saved());
    Voucher mine = *findVoucher(*company, cashBankKind(), u"CB1"_s, entrySettings(session()));
    const int mySession = company->scalar(u"SELECT pg_backend_pid()"_s).toInt();

    std::promise<void> holding;
    bool waited = false;
    std::thread firstDesk([&] {
        const std::unique_ptr<db::Server> server = db::Server::connect(location());
        const std::unique_ptr<db::Connection> desk = server->open(u"AB001"_s);
        const stamps::StoredRecord record = storedVoucher(cashBankKind(), u"CB1"_s);
        db::Transaction unit(*desk, db::Transaction::Write);
        const bool asLoaded = !stamps::staleRefusal(*desk, record, stamps::readStamp(*desk, record),
                                                    RecordMode::Edit, u"CB1"_s);
        desk->execute(u"UPDATE CashBankMaster SET Remarks = 'theirs' WHERE VNo = 'CB1'"_s);
        stamps::restamp(*desk, record, RecordMode::Edit);
        holding.set_value();
        waited = asLoaded && test::seenWaitingForKeyLock(*desk, mySession);
        unit.commit();
    });
    holding.get_future().get();
    mine.remarks = u"mine"_s;
    const SaveOutcome outcome = save(mine, RecordMode::Edit);
    firstDesk.join();
    EXPECT_TRUE(waited) << "this desk never waited for the voucher";
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_TRUE(outcome.message.startsWith(u"Cash/Bank Voucher CB1 was changed after it was opened here"_s))
        << outcome.message.toStdString();
    EXPECT_EQ(company->scalar(u"SELECT Remarks FROM CashBankMaster WHERE VNo = 'CB1'"_s).toString(),
              u"theirs"_s);
}
