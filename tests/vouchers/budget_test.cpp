/*
 * Takes budget vouchers through saving, finding, editing and deleting, and checks the rules for
 * their rate, date and first line. A test builds a Voucher, passes it to saveVoucher with the
 * budget kind and reads the tables back as short strings. Vouchers are stored through the company
 * connection, while the date and line checks are given the local one. Unlike other vouchers, a
 * budget must leave the ledger, stock and settlement tables empty, which is checked after each
 * step that succeeds in the first test.
 */
#include "tests/vouchers/postingtest.h"

#include "core/session/session.h"
#include "vouchers/entry/journal.h"

using namespace vantrel;
using namespace vantrel::vouchers;
using namespace Qt::StringLiterals;

namespace {

// The amount goes into firstAmount only; secondAmount keeps its default, which the first test
// expects to be zero after loading.
VoucherLine budgetLine(int sno, const QString &ledger, int amount)
{
    VoucherLine l;
    l.sno = sno;
    l.ledger = ledger;
    l.firstAmount = Amount::fromInt(amount);
    return l;
}

// Budgets saved, read back, edited and deleted on the posting company, whose active range
// of entry runs from April 2024 to March 2025.
class BudgetTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The date passed is the last day of the active range, which the date test relies on when
        // it tries days outside it.
        local = &openVoucherDates(QDate(2025, 3, 31));
        company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                         u"VALUES ('USD', 'Dollar', 'USD', 130)"_s);
    }

    // Two lines on rows 1 and 3: the blank row between them is no line.
    static Voucher budget()
    {
        // The date is text in day/month/year order, as typed on a form, so this is 5 August. Tests
        // change their own copy, since each call builds a new voucher.
        Voucher v;
        v.vno = u"B1"_s;
        v.date = u"05/08/2024"_s;
        v.remarks = u"first quarter"_s;
        v.lines = { budgetLine(1, u"SALES"_s, 500), budgetLine(3, u"EXP"_s, 120) };
        v.lines[1].narration = u"rent"_s;
        return v;
    }

    // The outcome must be read by the caller: a refused or failed save is reported in its status,
    // together with the box to focus.
    SaveOutcome save(const Voucher &v, RecordMode mode)
    {
        return saveVoucher(*company, *local, budgetKind(), v, mode, entrySettings(session()));
    }

    // Takes the first row without asking whether there is one, so it suits queries such as
    // COUNT(*) that return a row even from an empty table.
    int count(const QString &sql) { return company->select(sql).first().value(0).toInt(); }
    // Nothing of the budget reached the posted tables.
    void expectNothingPosted()
    {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACTransaction"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust"_s), 0);
    }
    // "SNo GLCode CurrAmt/LocalAmt narration" of every stored line.
    QStringList storedLines()
    {
        // Trimming drops the blank left at the end when a line has no narration, giving "1 SALES
        // 500.00/500.00".
        QStringList lines;
        for (const db::Rows::Row &r :
             company->select(u"SELECT SNo, GLCode, CurrAmt, LocalAmt, Narration FROM BudgetDetails ORDER BY SNo"_s))
            lines << u"%1 %2 %3/%4 %5"_s.arg(r.value(0).toInt())
                         .arg(r.text(1), r.amount(2).format(u"0.00"_s), r.amount(3).format(u"0.00"_s), r.text(4))
                         .trimmed();
        return lines;
    }

    // Set by SetUp from the reference openVoucherDates returns; not owned here.
    db::Connection *local = nullptr;
};

TEST_P(BudgetTest, ABudgetIsStoredReadBackEditedAndDeletedWithoutPostings)
{
    ASSERT_EQ(save(budget(), RecordMode::New).number, u"B1"_s);
    const db::Rows master
        = company->select(u"SELECT VDate, VMiti, CurrCode, CurrRate, Remarks, UserCode FROM BudgetMaster"_s);
    ASSERT_EQ(master.size(), 1);
    EXPECT_EQ(master.first().date(0), QDate(2024, 8, 5));
    // The same day in the Nepali calendar. The voucher carries only the one date, so the save has
    // to derive this one.
    EXPECT_EQ(master.first().text(1), u"21/04/2081"_s);
    // Without a currency the code is stored as null and the rate as zero, yet the local amounts
    // below equal the entered ones: the zero is counted as 1 when they are worked out, not
    // replaced in the master row.
    EXPECT_TRUE(master.first().isNull(2));
    EXPECT_TRUE(master.first().amount(3).isZero());
    EXPECT_EQ(master.first().text(4), u"first quarter"_s);
    // The rows keep their grid row numbers, gaps included.
    EXPECT_EQ(storedLines(), (QStringList { u"1 SALES 500.00/500.00"_s, u"3 EXP 120.00/120.00 rent"_s }));
    expectNothingPosted();

    // Looked up in small letters on purpose: the number is found regardless of case and comes back
    // as it was stored.
    std::optional<Voucher> loaded = findVoucher(*company, budgetKind(), u"b1"_s, entrySettings(session()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->vno, u"B1"_s);
    EXPECT_EQ(loaded->date, u"05/08/2024"_s);
    EXPECT_EQ(loaded->remarks, u"first quarter"_s);
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines.at(1).sno, 2) << "shown on the rows that follow each other";
    EXPECT_EQ(loaded->lines.at(1).ledger, u"EXP"_s);
    EXPECT_EQ(loaded->lines.at(1).firstAmount, Amount::fromInt(120));
    EXPECT_TRUE(loaded->lines.at(1).secondAmount.isZero());
    EXPECT_EQ(loaded->lines.at(1).narration, u"rent"_s);

    // An edit replaces the lines and keeps the time of entry.
    const QDateTime entered = company->select(u"SELECT VTime FROM BudgetMaster"_s).first().dateTime(0);
    // Changing one line and dropping the other shows both effects of an edit: the 500 becomes 650,
    // and the row of EXP must disappear instead of staying behind.
    loaded->lines[0].firstAmount = Amount::fromInt(650);
    loaded->lines.removeLast();
    ASSERT_EQ(save(*loaded, RecordMode::Edit).number, u"B1"_s);
    EXPECT_EQ(storedLines(), QStringList { u"1 SALES 650.00/650.00"_s });
    EXPECT_EQ(company->select(u"SELECT VTime FROM BudgetMaster"_s).first().dateTime(0), entered);
    expectNothingPosted();

    // A budget stands under its number alone: a second one of that number is refused.
    EXPECT_EQ(save(budget(), RecordMode::New).status, SaveOutcome::Failed);
    EXPECT_EQ(storedLines(), QStringList { u"1 SALES 650.00/650.00"_s });

    loaded = findVoucher(*company, budgetKind(), u"B1"_s, entrySettings(session()));
    // The outcome is not looked at here; the empty master and detail tables are the proof of the
    // delete.
    save(*loaded, RecordMode::Delete);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM BudgetMaster"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM BudgetDetails"_s), 0);
    expectNothingPosted();
}

// A zero rate counts as one for the company's own currency (or none) only: dollars without
// a rate are refused at the rate box, nothing written.
TEST_P(BudgetTest, LocalAmountsFollowTheRateAndAZeroRateCountsAsOne)
{
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('NPR', 'Rupee', 'NPR', 1)"_s);
    // Naming the company's own currency is what separates the cases: a zero rate passes for NPR
    // and is refused for USD.
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    struct Case
    {
        // The entered amount is 500 each time, so a rate of 1.5 gives 750.00 and a rate counted as
        // 1 gives 500.00.
        const char *currency, *rate, *local; // local: null when refused
    } cases[] = { { "NPR", "0", "500.00" },
                  { "USD", "1.5", "750.00" },
                  { "", "", "500.00" },
                  { "USD", "0", nullptr },
                  { "USD", "", nullptr } };
    for (const Case &c : cases) {
        Voucher v = budget();
        v.currency = QLatin1String(c.currency);
        v.rate = QLatin1String(c.rate);
        v.lines = { budgetLine(1, u"SALES"_s, 500) };
        if (!c.local) {
            const SaveOutcome refused = save(v, RecordMode::New);
            EXPECT_EQ(refused.status, SaveOutcome::Refused) << c.rate;
            // The focus tells a form which box to return to, so it is checked along with the
            // status.
            EXPECT_EQ(refused.focus, SaveFocus::Rate) << c.rate;
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM BudgetMaster"_s), 0) << c.rate;
            continue;
        }
        ASSERT_EQ(save(v, RecordMode::New).number, u"B1"_s) << c.rate;
        EXPECT_EQ(storedLines(), QStringList { u"1 SALES 500.00/"_s + QLatin1String(c.local) }) << c.rate;
        const db::Rows master = company->select(u"SELECT CurrCode FROM BudgetMaster"_s);
        EXPECT_EQ(master.first().text(0), QLatin1String(c.currency)) << c.rate;
        // Deleting frees the number B1 for the next case and lets the refused cases expect an
        // empty master table.
        save(*findVoucher(*company, budgetKind(), u"B1"_s, entrySettings(session())), RecordMode::Delete);
    }
}

TEST_P(BudgetTest, TheDateIsAnyDayOfTheCalendarAndTheFirstLineMustNameALedger)
{
    const VoucherKind &kind = budgetKind();
    struct Case
    {
        // An empty message stands for a date that is accepted.
        const char *date, *message;
    } cases[] = { { "05/08/2024", "" },
                  // Outside the active range of entry and after the start: a budget may lie there.
                  { "01/01/2020", "" },
                  { "15/06/2031", "" },
                  { "31/02/2024", "Invalid Budget Entry Date." },
                  { "  /  /    ", "Invalid Budget Entry Date." } };
    for (const Case &c : cases) {
        // The kind's own date reader is called directly, so no voucher is needed and the other
        // checks cannot interfere.
        const VoucherDate date = kind.readDate(*local, QLatin1String(c.date), entrySettings(session()));
        EXPECT_EQ(date.refusal ? date.refusal->message : QString(), QString::fromLatin1(c.message)) << c.date;
    }

    Voucher v = budget();
    // The EXP line is left on row 3 with row 1 blank. One filled line further down is not enough:
    // the first row itself must name a ledger.
    v.lines.removeFirst();
    std::optional<Refusal> refusal = checkVoucher(*local, kind, v, RecordMode::New, entrySettings(session()));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, u"Budget Entry Details Cannot Left Blank."_s);
    EXPECT_EQ(refusal->focus, SaveFocus::Grid);

    // A delete weighs no date.
    v = budget();
    v.date = u"31/02/2024"_s;
    // The same impossible date is tried in two modes: an edit is refused because of it, while the
    // delete below passes, so a voucher with an unreadable date can still be removed.
    EXPECT_EQ(checkVoucher(*local, kind, v, RecordMode::Edit, entrySettings(session()))->message,
              u"Invalid Budget Entry Date."_s);
    EXPECT_FALSE(checkVoucher(*local, kind, v, RecordMode::Delete, entrySettings(session())));

    // These texts are compared letter for letter, so rewording one in the budget kind means
    // changing it here too.
    EXPECT_EQ(kind.numberBlank(), u"Budget Entry Number Cannot be Blank."_s);
    EXPECT_EQ(kind.numberMissing(), u"Budget Entry Number Not Exists."_s);
    EXPECT_EQ(kind.numberDuplicate(), u"Budget Entry Number Cannot be Duplicate."_s);
    EXPECT_EQ(kind.browseCaption(), u"Budget Entry"_s);
}

// TEST_P bodies run only for a suite that is instantiated, so a new fixture needs a line like
// this.
VANTREL_ON_BOTH_ENGINES(BudgetTest);

} // namespace
