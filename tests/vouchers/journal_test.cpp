#include "tests/vouchers/postingtest.h"

#include "core/session/session.h"
#include "vouchers/entry/adjustmentsheet.h"
#include "vouchers/entry/journal.h"

using namespace vantrel;
using namespace vantrel::vouchers;
using namespace Qt::StringLiterals;

namespace {

Amount amountOf(const char *text)
{
    return Amount::parse(QString::fromLatin1(text)).value();
}

VoucherLine line(int sno, const QString &ledger, const char *debit, const char *credit)
{
    VoucherLine l;
    l.sno = sno;
    l.ledger = ledger;
    l.firstAmount = amountOf(debit);
    l.secondAmount = amountOf(credit);
    return l;
}

TEST(JournalBalancing, AFreshLineIsOfferedWhatBalancesTheVoucher)
{
    using Side = BalancingProposal::Side;
    struct Case
    {
        const char *debit, *credit;
        Side side;
        const char *amount;
    } cases[] = { { "250", "100", Side::Credit, "150" },
                  { "100", "250.5", Side::Debit, "150.5" },
                  { "100", "100", Side::None, "0" },
                  { "0", "0", Side::None, "0" } };
    for (const Case &c : cases) {
        const BalancingProposal p = balancingProposal(amountOf(c.debit), amountOf(c.credit));
        EXPECT_EQ(p.side, c.side) << c.debit << " " << c.credit;
        EXPECT_EQ(p.amount, amountOf(c.amount)) << c.debit << " " << c.credit;
    }
}

// Journal vouchers saved, read back and deleted, on a company whose ledger MANUAL is settled
// bill by bill and has an open sales bill INV1 of 150.
class JournalTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 3, 31));
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES ('SB', 'INV1', 1, ?, 'MANUAL', 150, 0)"_s,
                         { QDate(2024, 8, 2) });
    }

    // MANUAL credited 100 against INV1, SALES debited 100.
    static Voucher journal()
    {
        Voucher v;
        v.vno = u"J1"_s;
        v.date = u"05/08/2024"_s;
        v.remarks = u"transfer"_s;
        v.lines = { line(1, u"SALES"_s, "100", "0"), line(2, u"MANUAL"_s, "0", "100") };
        v.lines[1].narration = u"against INV1"_s;
        v.adjustments = { { u"1"_s, u"SB"_s, u"INV1"_s, u"1"_s, Amount::fromInt(100), u"2"_s } };
        return v;
    }

    SaveOutcome save(const Voucher &v, RecordMode mode)
    {
        return saveVoucher(*company, *local, journalKind(), v, mode, entrySettings(session()));
    }

    db::Connection *local = nullptr;
};

TEST_P(JournalTest, TheCashBankLineRuleAllowsTwoBooksOnOppositeSides)
{
    struct Case
    {
        const char *name;
        QList<VoucherLine> others;
        VoucherLine line;
        const char *message;
    } cases[] = {
        { "cash debit beside bank credit", { line(1, u"BANK"_s, "0", "50"), line(2, u"SALES"_s, "0", "10") },
          line(3, u"CASH"_s, "50", "0"), "" },
        { "second book debited, another line between",
          { line(1, u"BANK"_s, "50", "0"), line(2, u"SALES"_s, "0", "50") }, line(3, u"CASH"_s, "20", "0"),
          "Multipal Cash or Bank Book with Debit Amount not allowed." },
        { "second book credited", { line(1, u"CASH"_s, "0", "50") }, line(2, u"BANK2"_s, "0", "5"),
          "Multipal Cash or Bank Book with Credit Amount not allowed." },
        { "third book, even without an amount",
          { line(1, u"CASH"_s, "50", "0"), line(2, u"BANK"_s, "0", "50") }, line(3, u"BANK2"_s, "0", "0"),
          "You cannot made journal of more than two Cash or Bank Book" },
        { "the line itself is not counted twice", { line(1, u"CASH"_s, "50", "0"), line(2, u"BANK"_s, "0", "50") },
          line(2, u"BANK"_s, "0", "60"), "" },
        { "other ledgers are free", { line(1, u"CASH"_s, "50", "0"), line(2, u"BANK"_s, "0", "50") },
          line(3, u"SALES"_s, "50", "0"), "" },
    };
    for (const Case &c : cases) {
        const std::optional<LineRefusal> refusal
            = checkCashBankLines(*company, c.line, c.others, session().LedgerStName);
        EXPECT_EQ(refusal ? refusal->message : QString(), QString::fromLatin1(c.message)) << c.name;
    }
    const auto third = checkCashBankLines(*company, line(3, u"BANK2"_s, "0", "0"),
                                          { line(1, u"CASH"_s, "50", "0"), line(2, u"BANK"_s, "0", "50") },
                                          session().LedgerStName);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->editor, LineRefusal::Editor::Ledger);
}

TEST_P(JournalTest, OkComparesTheTotalsAsShown)
{
    Voucher v = journal();
    v.lines[1].secondAmount = amountOf("99.99");
    std::optional<Refusal> refusal
        = checkVoucher(*local, journalKind(), v, RecordMode::New, entrySettings(session()));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, u"Debit Amount And Credit Amount Must be Equal"_s);
    EXPECT_EQ(refusal->focus, SaveFocus::Grid);
    // A difference the shown totals do not reach does not refuse.
    v.lines[1].secondAmount = amountOf("100.001");
    EXPECT_FALSE(checkVoucher(*local, journalKind(), v, RecordMode::New, entrySettings(session())));
    // A delete does not weigh the totals.
    v.lines[1].secondAmount = amountOf("1");
    EXPECT_FALSE(checkVoucher(*local, journalKind(), v, RecordMode::Delete, entrySettings(session())));
}

TEST_P(JournalTest, SaveReadBackEditAndDelete)
{
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('USD', 'Dollar', 'USD', 130), ('NPR', 'Rupee', 'NPR', 1)"_s);
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    Voucher v = journal();
    // Dollars without a rate would be booked as rupees: refused, nothing written.
    v.currency = u"USD"_s;
    const SaveOutcome dollars = save(v, RecordMode::New);
    EXPECT_EQ(dollars.status, SaveOutcome::Refused);
    EXPECT_EQ(dollars.focus, SaveFocus::Rate);
    EXPECT_TRUE(company->select(u"SELECT VNo FROM JournalMaster"_s).isEmpty());
    v.currency = u"NPR"_s; // the company's own, without a rate: local amounts equal the currency's
    ASSERT_EQ(save(v, RecordMode::New).number, u"J1"_s);
    const db::Rows master
        = company->select(u"SELECT VDate, VMiti, CurrCode, CurrRate, Remarks, UserCode FROM JournalMaster"_s);
    ASSERT_EQ(master.size(), 1);
    EXPECT_EQ(master.first().date(0), QDate(2024, 8, 5));
    EXPECT_EQ(master.first().text(1), u"21/04/2081"_s);
    EXPECT_EQ(master.first().text(2), u"NPR"_s);
    EXPECT_TRUE(master.first().amount(3).isZero());
    EXPECT_EQ(master.first().value(5).toInt(), 0);
    EXPECT_EQ(company->select(u"SELECT DrLocalAmt, CrLocalAmt FROM JournalDetails WHERE SNo = 2"_s).first().amount(1),
              Amount::fromInt(100));
    EXPECT_EQ(ledgerRows(u"JV"_s), (QStringList { u"MANUAL 2 0.00/100.00"_s, u"SALES 1 100.00/0.00"_s }));
    // The credit line stands on the credit side of its settlement.
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > JV J1/2: 100.00"_s });

    std::optional<Voucher> loaded = findVoucher(*company, journalKind(), u"J1"_s, entrySettings(session()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->currency, u"NPR"_s);
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines.at(0).firstAmount, Amount::fromInt(100));
    EXPECT_EQ(loaded->lines.at(1).secondAmount, Amount::fromInt(100));
    EXPECT_EQ(loaded->lines.at(1).narration, u"against INV1"_s);
    EXPECT_EQ(loaded->adjustments, journal().adjustments);

    // An edit that leaves the lines writes their settlements again.
    save(*loaded, RecordMode::Edit);
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"SB INV1/1 > JV J1/2: 100.00"_s });

    // Another voucher settled the journal's debit line.
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'SALES', 'JV', 'J1', '1', 'CB', 'CB9', '1', 40)"_s);
    // A delete takes every settlement in which the journal stands, on either side.
    loaded = findVoucher(*company, journalKind(), u"J1"_s, entrySettings(session()));
    save(*loaded, RecordMode::Delete);
    expectVoucherGone(u"JournalMaster"_s, u"JournalDetails"_s, u"JV"_s);
}

// A journal line that settles another line of the same journal stands on both sides of
// its pair: read from both it was written twice at every edit (1, 2, 4 rows), and the
// bill's due shrank each time.
TEST_P(JournalTest, ALineSettlingALineOfTheSameJournalIsReadAndWrittenOnce)
{
    Voucher v;
    v.vno = u"J2"_s;
    v.date = u"05/08/2024"_s;
    v.lines = { line(1, u"MANUAL"_s, "2500", "0"), line(2, u"CASH"_s, "0", "2500") };
    ASSERT_EQ(save(v, RecordMode::New).number, u"J2"_s);
    // Edited: 800 of the debit is paid back on line 2, settling line 1.
    v.lines = { line(1, u"MANUAL"_s, "2500", "0"), line(2, u"MANUAL"_s, "0", "800"),
                line(3, u"CASH"_s, "0", "1700") };
    v.adjustments = { { u"1"_s, u"JV"_s, u"J2"_s, u"1"_s, Amount::fromInt(800), u"2"_s } };
    v.stamp = findVoucher(*company, journalKind(), u"J2"_s, entrySettings(session()))->stamp;
    save(v, RecordMode::Edit);
    const QStringList pair { u"JV J2/1 > JV J2/2: 800.00"_s };
    EXPECT_EQ(settlements(u"MANUAL"_s), pair);

    for (int edit = 0; edit < 2; ++edit) {
        std::optional<Voucher> loaded
            = findVoucher(*company, journalKind(), u"J2"_s, entrySettings(session()));
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->adjustments.size(), 1);
        save(*loaded, RecordMode::Edit);
        EXPECT_EQ(settlements(u"MANUAL"_s), pair) << "edit " << edit + 1;
    }
    // What another voucher sees still due of the debit: 2,500 less 800.
    AdjustmentSet none;
    AdjustmentRequest receipt {
        &none, u"MANUAL"_s, u"CB"_s, u"CB1"_s, u"1"_s, Amount::fromInt(100), u"Dr"_s
    };
    EXPECT_EQ(readBill(*company, receipt, u"JV"_s, u"J2"_s, u"1"_s, entrySettings(session())).due,
              Amount::fromInt(1700));
}

// A new journal saved under the number its caller gave, one of whose lines settles another
// of its own lines: the settlement names the journal being saved, as in an edit, and is
// weighed with its lines once they are posted: saved when the lines hold it, refused in the
// words of a line settled beyond its amount when they do not, nothing written. A line that
// names itself cannot settle itself: it names the journal that held the number before, gone
// since, and is refused as any bill gone. (A number a scheme takes at the save is never one a
// settlement chosen before named: SettlementDueTest.)
TEST_P(JournalTest, ANewJournalSettlingOneOfItsOwnLinesIsWeighedWithItsLines)
{
    struct Case
    {
        const char *name;
        QList<VoucherLine> lines;
        AdjustmentSet settlements;
        const char *saved; // the settlement stored; empty: refused
        const char *refusal;
    } cases[] = {
        { "the credit line names the debit line",
          { line(1, u"MANUAL"_s, "300", "0"), line(2, u"MANUAL"_s, "0", "300") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(300), u"2"_s } },
          "JV J5/1 > JV J5/2: 300.00", "" },
        { "the debit line names the credit line",
          { line(1, u"MANUAL"_s, "300", "0"), line(2, u"MANUAL"_s, "0", "300") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"2"_s, Amount::fromInt(300), u"1"_s } },
          "JV J5/1 > JV J5/2: 300.00", "" },
        { "beyond the debit line",
          { line(1, u"MANUAL"_s, "300", "0"), line(2, u"MANUAL"_s, "0", "400"),
            line(3, u"CASH"_s, "100", "0") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(400), u"2"_s } },
          "",
          "Journal Voucher J5, line 1 (MANUAL), in the company's own currency: 300.00 cannot stand against 400.00 "
          "settled against its own line 2 (400.00): nothing was saved." },
        { "a line of another ledger",
          { line(1, u"CASH"_s, "300", "0"), line(2, u"MANUAL"_s, "0", "300") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(300), u"2"_s } },
          "",
          "Journal Voucher J5, line 1 (MANUAL), in the company's own currency: 0.00 cannot stand against 300.00 "
          "settled against its own line 2 (300.00): nothing was saved." },
        { "two of its lines naming one",
          { line(1, u"MANUAL"_s, "300", "0"), line(2, u"MANUAL"_s, "0", "300"),
            line(3, u"MANUAL"_s, "0", "400"), line(4, u"CASH"_s, "400", "0") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(300), u"2"_s },
            { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(400), u"3"_s } },
          "",
          "Journal Voucher J5, line 1 (MANUAL), in the company's own currency: 300.00 cannot stand against 700.00 "
          "settled against its own line 2 (300.00), its own line 3 (400.00): nothing was saved." },
        { "a line naming itself",
          { line(1, u"MANUAL"_s, "300", "0"), line(2, u"SALES"_s, "0", "300") },
          { { u"1"_s, u"JV"_s, u"J5"_s, u"1"_s, Amount::fromInt(300), u"1"_s } },
          "",
          "Journal Voucher J5 is due 0.00 now, in the company's own currency: a settlement of 300.00 cannot stand "
          "against it." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Voucher v;
        v.vno = u"J5"_s;
        v.date = u"05/08/2024"_s;
        v.lines = c.lines;
        v.adjustments = c.settlements;
        const SaveOutcome saved = save(v, RecordMode::New);
        if (*c.saved) {
            EXPECT_TRUE(saved.saved()) << saved.message.toStdString();
            EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { QString::fromLatin1(c.saved) });
        } else {
            EXPECT_EQ(saved.status, SaveOutcome::Refused);
            EXPECT_EQ(saved.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM JournalMaster"_s), 0) << "nothing was written";
            EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
        }
        for (const char *table : { "VoucherAdjust", "JournalDetails", "JournalMaster" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        company->execute(u"DELETE FROM ACTransaction WHERE Source = 'JV'"_s);
    }
}

TEST_P(JournalTest, OpeningBalancesStandBeforeTheStartAndNeedNoBalance)
{
    session().CompanyStartDate = QDate(2024, 8, 6);
    local->execute(u"INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, ?)"_s, { QDate(2024, 8, 6), u"22/04/2081"_s });
    const VoucherKind &kind = openingBalanceKind();
    struct Case
    {
        const char *date, *message;
    } cases[] = { { "05/08/2024", "" },
                  { "06/08/2024", "Opening Balance Date Should Be Less Than Fisical Start Date" },
                  { "31/02/2024", "Invalid Ledger Opening Balance Date." },
                  { "  /  /    ", "Invalid Ledger Opening Balance Date." },
                  // Outside the active range of entry, but before the start: accepted.
                  { "01/01/2020", "" } };
    for (const Case &c : cases) {
        const VoucherDate date = kind.readDate(*local, QLatin1String(c.date), entrySettings(session()));
        EXPECT_EQ(date.refusal ? date.refusal->message : QString(), QString::fromLatin1(c.message)) << c.date;
    }

    Voucher v;
    v.vno = u"OB1"_s;
    v.date = u"05/08/2024"_s;
    v.lines = { line(1, u"CASH"_s, "500", "0"), line(2, u"MANUAL"_s, "300", "0"), line(3, u"VAT"_s, "0", "20") };
    EXPECT_FALSE(checkVoucher(*local, kind, v, RecordMode::New, entrySettings(session())))
        << "debits and credits need not agree";
    ASSERT_EQ(saveVoucher(*company, *local, kind, v, RecordMode::New, entrySettings(session())).number,
              u"OB1"_s);
    EXPECT_EQ(company->select(u"SELECT VMiti FROM OpeningMaster"_s).first().text(0), u"21/04/2081"_s);
    EXPECT_EQ(ledgerRows(u"OB"_s), (QStringList { u"CASH 1 500.00/0.00"_s, u"MANUAL 2 300.00/0.00"_s,
                                                 u"VAT 3 0.00/20.00"_s }));
    EXPECT_EQ(kind.detailsBlank(), u"Opening Balance Voucher Details Cannot Left Blank."_s);

    // A receipt settled MANUAL's opening debit: an edit keeps that settlement on the line,
    // which moves from row 2 to row 1 when the cash line goes.
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('CB', 'CB1', 1, ?, 'MANUAL', 0, 120)"_s,
                     { QDate(2024, 8, 9) });
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'OB', 'OB1', '2', 'CB', 'CB1', '1', 120)"_s);
    std::optional<Voucher> loaded = findVoucher(*company, kind, u"OB1"_s, entrySettings(session()));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->adjustments.size(), 1);
    loaded->lines.removeFirst();
    for (VoucherLine &l : loaded->lines)
        --l.sno;
    loaded->adjustments[0].VSno = u"1"_s;
    saveVoucher(*company, *local, kind, *loaded, RecordMode::Edit, entrySettings(session()));
    EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { u"OB OB1/1 > CB CB1/1: 120.00"_s });

    // A delete weighs no date, and takes the settlements where the opening balance stands.
    session().CompanyStartDate = QDate(2024, 1, 1);
    EXPECT_TRUE(checkVoucher(*local, kind, *loaded, RecordMode::Edit, entrySettings(session())));
    EXPECT_FALSE(checkVoucher(*local, kind, *loaded, RecordMode::Delete, entrySettings(session())));
    loaded = findVoucher(*company, kind, u"OB1"_s, entrySettings(session()));
    saveVoucher(*company, *local, kind, *loaded, RecordMode::Delete, entrySettings(session()));
    expectVoucherGone(u"OpeningMaster"_s, u"OpeningDetails"_s, u"OB"_s);
}

VANTREL_ON_BOTH_ENGINES(JournalTest);

} // namespace
