// Utilites > ReCalculate Balance and Compact Database, on both engines.
#include "admin/utilities/recalculation.h"
#include "core/entry/progress.h"
#include "tests/support/messagescript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QThread>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// What the progress window went through, and on which thread.
class RecordedProgress final : public ProgressDisplay
{
public:
    void openProgress(int maximum) override { note(u"open %1"_s.arg(maximum)); }
    void setProgressValue(int value) override { note(u"value %1"_s.arg(value)); }
    void setProgressCaption(const QString &caption) override { note(caption); }
    void closeProgress() override { note(u"close"_s); }
    QStringList log;
    bool offTheWindowsThread = false;

private:
    // Every callback goes through here, so the log keeps calls of all four kinds in one order. The
    // thread flag is sticky: a single call from another thread sets it, and no later call clears
    // it.
    void note(const QString &what)
    {
        offTheWindowsThread = offTheWindowsThread || QThread::currentThread() != qApp->thread();
        log.append(what);
    }
};

// Runs the two utilities against the test company and compares table contents before and after.
class Housekeeping : public test::UtilitiesTest
{
protected:
    void TearDown() override
    {
        // The display is a local of the test body and is already destroyed here, also when an
        // ASSERT left the body early. Unset it first, so that nothing in the base teardown can
        // reach a dangling pointer.
        setProgressDisplay(nullptr);
        test::UtilitiesTest::TearDown();
    }

    // The table must be one of companyTables(): the result of the lookup is dereferenced
    // unchecked.
    QStringList posted(const QString &table)
    {
        static const QList<tables::Table> layout = tables::companyTables();
        return test::contentOf(company(), *tables::find(layout, table));
    }
};

TEST_P(Housekeeping, RecalculationRebuildsThePostedRowsStepByStep)
{
    const QStringList ledger = posted(u"ACTransaction"_s);
    const QStringList stock = posted(u"StockTransaction"_s);
    const QStringList settled = posted(u"VoucherAdjust"_s);
    // Without rows to begin with, the comparisons at the end would hold even if nothing was
    // posted.
    ASSERT_FALSE(ledger.isEmpty());
    ASSERT_FALSE(stock.isEmpty());
    ASSERT_FALSE(settled.isEmpty());
    // All three tables are emptied, so rows found afterwards can only come from the recalculation.
    company().execute(u"DELETE FROM ACTransaction"_s);
    company().execute(u"DELETE FROM StockTransaction"_s);
    company().execute(u"DELETE FROM VoucherAdjust"_s);

    RecordedProgress progress;
    setProgressDisplay(&progress);
    {
        test::MessageScript messages;
        messages.information(u"ReCalculate Balance Successfully Complete."_s);
        utility(4);
    }
    EXPECT_EQ(posted(u"ACTransaction"_s), ledger);
    EXPECT_EQ(posted(u"StockTransaction"_s), stock);
    EXPECT_EQ(posted(u"VoucherAdjust"_s), settled);

    // The window went through the 26 steps with their captions, from the window's thread,
    // and closed at the last one, before its posting ran.
    EXPECT_FALSE(progress.offTheWindowsThread);
    // Seven captions occur twice, at different steps, so the position in this list matters and not
    // just the text.
    const QStringList captions { u"Cash Book Posting.."_s, u"Opening Balance Posting.."_s, u"Journal Voucher Posting.."_s,
                                 u"Debit Note Posting.."_s, u"Credit Note Posting.."_s, u"Sales Invoice Posting.."_s,
                                 u"Sales Return Posting.."_s, u"Sales Expiry Breakage Posting.."_s,
                                 u"Purchase Invoice Posting.."_s, u"Purchase Return Posting.."_s,
                                 u"Purchase Expiry Breakage Posting.."_s, u"Purchase Challan Posting.."_s,
                                 u"Purchase Invoice Posting.."_s, u"Purchase Return Posting.."_s,
                                 u"Purchase Expiry Breakage Posting.."_s, u"Sales Challan Posting.."_s,
                                 u"Sales Invoice Posting.."_s, u"Sales Return Posting.."_s,
                                 u"Sales Expiry Breakage Posting.."_s, u"Opening Balance Posting.."_s,
                                 u"Stock Adjustment Breakage Posting.."_s, u"Godown Transfer Breakage Posting.."_s,
                                 u"Material Issue Posting.."_s, u"Material Return Posting.."_s,
                                 u"Finished Goods Receive Posting.."_s, u"Finished Goods Return Posting.."_s };
    // The window is first opened with a maximum of 0 and the general caption, then opened again
    // with the number of steps.
    QStringList expected { u"open 0"_s, u"ReCalculate Balance"_s, u"open 26"_s };
    // Steps count from 1 and captions from 0: step 1 logs "value 1" and then captions[0], step 26
    // logs "value 26" and then captions[25].
    for (int step = 1; step <= 26; ++step)
        expected << u"value %1"_s.arg(step) << captions[step - 1];
    // Two closes are expected in a row, so a display has to accept being closed when it already
    // is.
    expected << u"close"_s << u"close"_s;
    EXPECT_EQ(progress.log, expected);
}

TEST_P(Housekeeping, AFailedStepLeavesEveryPostingAsItWas)
{
    const QStringList ledger = posted(u"ACTransaction"_s);
    const QStringList stock = posted(u"StockTransaction"_s);
    // The sales invoice's product has no sales ledger, and the company now names none: its
    // posting is refused after the cash book and the journal were posted anew.
    company().execute(u"UPDATE SystemControl SET SBCode = NULL"_s);
    // The cash book rows are taken away so that a rollback can be told from a partial run: if the
    // failed run kept the cash book it had posted, the ledger would differ from this snapshot.
    company().execute(u"DELETE FROM ACTransaction WHERE Source = 'CB'"_s);
    const QStringList withoutCash = posted(u"ACTransaction"_s);
    {
        test::MessageScript messages;
        messages.anyPlain();
        utility(4);
        EXPECT_TRUE(messages.shown().last().text.contains(u"SB1"_s)) << messages.shown().last().text.toStdString();
    }
    EXPECT_EQ(posted(u"ACTransaction"_s), withoutCash);
    EXPECT_EQ(posted(u"StockTransaction"_s), stock);
    // Shows that the deletion did remove rows; otherwise the ledger comparison above would prove
    // nothing.
    EXPECT_NE(withoutCash, ledger);
}

TEST_P(Housekeeping, CompactionGivesTheFreeSpaceBack)
{
    // Space left by rows that went.
    for (int i = 0; i < 300; ++i)
        company().execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES (?)"_s,
                          { QString(u"narration %1 "_s.arg(i) + QString(400, u'x')) });
    company().execute(u"DELETE FROM NarrationMaster WHERE NarrDesc LIKE 'narration %'"_s);
    // Taken after the deletion, so compaction must leave exactly these contents.
    const auto before = books(company());
    const auto freePages = [this] { return company().scalar(u"PRAGMA freelist_count"_s).toInt(); };
    if (engine() == db::Engine::SQLite) {
        // Makes sure there is free space to give back, or the zero expected later would mean
        // nothing.
        ASSERT_GT(freePages(), 0);
    }
    {
        test::MessageScript messages;
        messages.information(u"Compact Database Successfully Completed."_s);
        utility(2);
    }
    if (engine() == db::Engine::SQLite) {
        EXPECT_EQ(freePages(), 0);
    } else { // the company's own tables, and no other company's
        // The query joins the schemas of every vacuumed table of this name: a second company's
        // would make the text longer than "ab001", and none at all would leave it empty.
        // Autovacuum does not count, as it is recorded in another column.
        EXPECT_EQ(company()
                      .scalar(u"SELECT string_agg(schemaname, ',') FROM pg_stat_user_tables "
                              u"WHERE relname = 'narrationmaster' AND last_vacuum IS NOT NULL"_s)
                      .toString(),
                  u"ab001"_s);
    }
    EXPECT_EQ(books(company()), before);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(Housekeeping);
