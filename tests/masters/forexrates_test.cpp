// The daily exchange rates and the class segments, without a window: a day's rates
// replaced as one unit of work, the next day proposed, the refusals in their order; the
// segments used serially and removed only from the end.
#include "masters/classsetup.h"
#include "masters/forexrates.h"
#include "tests/core/companytest.h"
#include "tests/support/stalecases.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::masters;

namespace {

Amount amount(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

TEST(ForexRates, ZeroRatesAreRefusedInOrder)
{
    const struct
    {
        const char *local, *sales, *buy, *message;
    } cases[] = {
        { "0", "0", "0", "Local Rate Cannot be Zero." },
        { "1", "0", "0", "Foreign Sales Rate Cannot be Zero." },
        { "0", "1", "1", "Local Rate Cannot be Zero." },
        { "1", "1", "0", "Foreign Buy Rate Cannot be Zero." },
        { "1", "0.01", "2", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(zeroRateRefusal(amount(c.local), amount(c.sales), amount(c.buy)), QString::fromLatin1(c.message))
            << c.local << c.sales << c.buy;
}

class ForexRateDays : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(QStringLiteral("INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName) VALUES "
                                        "('USD', 'US Dollar', 'USD'), ('INR', 'Indian Rupee', 'INR')"));
    }

    SaveOutcome save(const QString &code, const QDate &day, const QString &miti, bool byMiti, const char *local)
    {
        return replaceDayRate(*company, code, day, miti, byMiti, amount(local), amount("2"), amount("3"));
    }
};

TEST_P(ForexRateDays, ADayIsReplacedAndTheNextProposed)
{
    const QDate today(2024, 3, 1);
    EXPECT_EQ(proposedRateDay(*company, QStringLiteral("USD"), today), today) << "no rate yet";
    ASSERT_EQ(save(QStringLiteral("USD"), QDate(2024, 1, 5), QStringLiteral("21/09/2080"), false, "132.5").status,
              SaveOutcome::Saved);
    EXPECT_EQ(proposedRateDay(*company, QStringLiteral("USD"), today), QDate(2024, 1, 6));
    EXPECT_EQ(proposedRateDay(*company, QStringLiteral("INR"), today), today) << "another currency's rates";

    // The same day again replaces its row; another day adds one, in date order.
    ASSERT_EQ(save(QStringLiteral("USD"), QDate(2024, 1, 5), QStringLiteral("21/09/2080"), false, "133").status,
              SaveOutcome::Saved);
    ASSERT_EQ(save(QStringLiteral("USD"), QDate(2024, 1, 4), QStringLiteral("20/09/2080"), false, "131").status,
              SaveOutcome::Saved);
    ASSERT_EQ(save(QStringLiteral("INR"), QDate(2024, 1, 5), QStringLiteral("21/09/2080"), false, "1.6").status,
              SaveOutcome::Saved);
    const QList<DayRate> rates = ratesOfCurrency(*company, QStringLiteral("USD"));
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates.at(0).day, QDate(2024, 1, 4));
    EXPECT_EQ(rates.at(1).day, QDate(2024, 1, 5));
    EXPECT_EQ(*rates.at(1).local, amount("133"));
    EXPECT_EQ(rates.at(1).miti, QStringLiteral("21/09/2080"));

    // In Miti mode the day is found and replaced by its Miti text.
    const std::optional<DayRate> byMiti
        = rateOfDay(*company, QStringLiteral("USD"), QDate(), QStringLiteral("20/09/2080"), true);
    ASSERT_TRUE(byMiti);
    EXPECT_EQ(byMiti->day, QDate(2024, 1, 4));
    ASSERT_EQ(save(QStringLiteral("USD"), QDate(2024, 1, 4), QStringLiteral("20/09/2080"), true, "130").status,
              SaveOutcome::Saved);
    EXPECT_EQ(*rateOfDay(*company, QStringLiteral("USD"), QDate(2024, 1, 4), {}, false)->local, amount("130"));
    EXPECT_EQ(ratesOfCurrency(*company, QStringLiteral("USD")).size(), 2);
}

// A save that fails after the old row was deleted leaves the old row: the delete and the
// insert are one unit of work.
TEST_P(ForexRateDays, AFailedSaveKeepsTheOldRates)
{
    ASSERT_EQ(save(QStringLiteral("USD"), QDate(2024, 1, 4), QStringLiteral("20/09/2080"), false, "131").status,
              SaveOutcome::Saved);
    // A Miti the date table cannot place: its row is found and deleted, the insert refused.
    const SaveOutcome failed = save(QStringLiteral("USD"), QDate(), QStringLiteral("20/09/2080"), true, "99");
    EXPECT_NE(failed.status, SaveOutcome::Saved);
    const QList<DayRate> rates = ratesOfCurrency(*company, QStringLiteral("USD"));
    ASSERT_EQ(rates.size(), 1);
    EXPECT_EQ(*rates.first().local, amount("131"));

    // A currency the master no longer holds is refused by the reference.
    const SaveOutcome gone = save(QStringLiteral("EUR"), QDate(2024, 1, 4), {}, false, "140");
    EXPECT_EQ(gone.status, SaveOutcome::Refused);
    EXPECT_EQ(gone.message, QStringLiteral("Currency Already In Used."));
}

// A day's rates opened on two desks: the later save over the other desk's replaced rates
// writes nothing; opened again, or saved as another day, they are saved.
TEST_P(ForexRateDays, ADayReplacedOnAnotherDeskIsNotWrittenOver)
{
    const QDate day(2024, 1, 5);
    const QString miti = QStringLiteral("21/09/2080");
    ASSERT_TRUE(save(QStringLiteral("USD"), day, miti, false, "132").saved());
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    const auto open
        = [&](db::Connection &desk) { return rateOfDay(desk, QStringLiteral("USD"), day, {}, false); };
    const auto replace = [&](db::Connection &desk, const char *local, const std::optional<DayRate> &opened) {
        return replaceDayRate(desk, QStringLiteral("USD"), day, miti, false, amount(local), amount("2"),
                              amount("3"), opened);
    };
    const std::optional<DayRate> mine = open(*company);
    ASSERT_TRUE(replace(*otherDesk, "133", open(*otherDesk)).saved());

    const SaveOutcome refused = replace(*company, "134", mine);
    EXPECT_EQ(refused.status, SaveOutcome::Refused);
    EXPECT_EQ(refused.message,
              QStringLiteral(
                  "The forex rate of 05/01/2024 was changed after it was opened here (on another desk or "
                  "in another window): nothing was saved. Your changes are still on the screen; open it "
                  "again to see what is stored."));
    EXPECT_EQ(*open(*company)->local, amount("133"));

    EXPECT_TRUE(replace(*company, "134", open(*company)).saved());
    EXPECT_EQ(*open(*company)->local, amount("134"));
    // The rates opened are another day's: this day is entered as a new one.
    EXPECT_TRUE(
        replace(*company, "135", rateOfDay(*company, QStringLiteral("USD"), day.addDays(1), {}, false))
            .saved());
    EXPECT_EQ(*open(*company)->local, amount("135"));
}

VANTREL_ON_BOTH_ENGINES(ForexRateDays);

TEST(ClassSegments, LengthsAreOneToFiveOrZero)
{
    const struct
    {
        const char *typed, *message;
    } cases[] = { { "", "Class Lenght Cannot Left Blank." },
                  { "0", "" },
                  { "1", "" },
                  { "5", "" },
                  { "6", "Class Lenght Cannot Greater Than Five" },
                  { "9", "Class Lenght Cannot Greater Than Five" },
                  { "-1", "Class Lenght Cannot Less Than One" } };
    for (const auto &c : cases)
        EXPECT_EQ(segmentLengthRefusal(QString::fromLatin1(c.typed)), QString::fromLatin1(c.message)) << c.typed;
}

class ClassSegments : public test::CompanyTest
{
protected:
    QString segments()
    {
        QString all;
        const db::Rows rows
            = company->select(QStringLiteral("SELECT Segment, ClassSegDesc, Lenght FROM ClassSetup ORDER BY Segment"));
        for (qsizetype i = 0; i < rows.size(); ++i)
            all += QStringLiteral("%1:%2:%3 ").arg(rows[i].text(0), rows[i].text(1), rows[i].text(2));
        return all.trimmed();
    }
    // Saves segment n as the form does: over the segment as it shows it.
    SaveOutcome save(int segment, const QString &description, const QString &length)
    {
        return saveClassSegment(*company, segment, description, length, classSegment(*company, segment));
    }
    void addClass(const QString &code, int segment)
    {
        company->execute(QStringLiteral("INSERT INTO Class (ClassCode, ClassDesc, ClassShortName, Segment) "
                                        "VALUES (?, ?, ?, ?)"),
                         { code, code, code, QString::number(segment) });
    }
};

TEST_P(ClassSegments, SegmentsAreUsedSerially)
{
    using S = SaveOutcome;
    using F = SaveFocus;
    const struct
    {
        int segment;
        const char *description, *length;
        S::Status outcome;
        const char *message;
        F focus;
        const char *after;
    } steps[] = {
        { 1, "", "3", S::Refused, "Desctiption Cannot Left Blank.", F::Description, "" },
        { 1, "Region", "", S::Refused, "Lenght Cannot Left Blank.", F::Length, "" },
        { 1, "Region", "7", S::Refused, "Class Lenght Cannot Greater Than Five", F::Length, "" },
        { 2, "Dept", "3", S::Refused, "Class Segment Must be Use Serially", F::Segment, "" },
        { 1, "Region", "3", S::Saved, "", F::None, "1:Region:3" },
        { 2, "Dept", "2", S::Saved, "", F::None, "1:Region:3 2:Dept:2" },
        { 3, "Project", "4", S::Saved, "", F::None, "1:Region:3 2:Dept:2 3:Project:4" },
        // Saved again: replaced.
        { 3, "Projects", "5", S::Saved, "", F::None, "1:Region:3 2:Dept:2 3:Projects:5" },
        // A description another segment holds is refused by the key.
        { 3, "Dept", "5", S::Refused, "Class Already In Used.", F::None, "1:Region:3 2:Dept:2 3:Projects:5" },
        // Only the last segment can be removed.
        { 2, "Dept", "0", S::Refused, "Class Segment Must be Use Serially", F::Segment,
          "1:Region:3 2:Dept:2 3:Projects:5" },
        // Removing a segment that is not there saves and says nothing.
        { 4, "Other", "0", S::Saved, "", F::None, "1:Region:3 2:Dept:2 3:Projects:5" },
        { 3, "Projects", "0", S::Saved, "", F::None, "1:Region:3 2:Dept:2" },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(step.segment).arg(QLatin1String(step.description),
                                                                     QLatin1String(step.length)).toStdString());
        const S saved
            = save(step.segment, QString::fromLatin1(step.description), QString::fromLatin1(step.length));
        EXPECT_EQ(saved.status, step.outcome);
        EXPECT_EQ(saved.message, QString::fromLatin1(step.message));
        EXPECT_EQ(saved.focus, step.focus);
        EXPECT_EQ(segments(), QString::fromLatin1(step.after));
    }
    EXPECT_TRUE(segmentDescriptionTaken(*company, QStringLiteral("Dept"), 1));
    EXPECT_FALSE(segmentDescriptionTaken(*company, QStringLiteral("Dept"), 2));
}

TEST_P(ClassSegments, ASegmentWithClassesStays)
{
    const QString inUse = QStringLiteral("You Cannot Delete This Segment, Class of This Segemt if Already Defined.");
    ASSERT_EQ(save(1, QStringLiteral("Region"), QStringLiteral("3")).status, SaveOutcome::Saved);
    ASSERT_EQ(save(2, QStringLiteral("Dept"), QStringLiteral("3")).status, SaveOutcome::Saved);
    addClass(QStringLiteral("ACC"), 2);
    addClass(QStringLiteral("KTM"), 1);
    SaveOutcome saved = save(2, QStringLiteral("Dept"), QStringLiteral("0"));
    EXPECT_EQ(saved.message, inUse);
    EXPECT_EQ(saved.focus, SaveFocus::Length);
    company->execute(QStringLiteral("DELETE FROM Class WHERE ClassCode = 'ACC'"));
    ASSERT_EQ(save(2, QStringLiteral("Dept"), QStringLiteral("0")).status, SaveOutcome::Saved);
    EXPECT_EQ(save(1, QStringLiteral("Region"), QStringLiteral("0")).message, inUse);
    EXPECT_EQ(segments(), QStringLiteral("1:Region:3"));
}

// A segment shown on two desks: the later save over the other desk's change, removal or
// setting up of it writes nothing and says so.
TEST_P(ClassSegments, ASegmentChangedOnAnotherDeskIsNotWrittenOver)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    const struct
    {
        const char *name;
        const char *before; // the length segment I has when both desks show it; empty: not set up
        const char *theirs; // the length the other desk saves
        const char *mine; // the length this desk saves
        const char *message;
        const char *after;
    } cases[] = {
        { "a change over a change", "3", "4", "5", "changed", "1:Region:4" },
        { "a removal over a change", "3", "4", "0", "changed", "1:Region:4" },
        { "a change over a removal", "3", "0", "5", "deleted", "" },
        { "setting up over setting up", "", "4", "5", "changed", "1:Region:4" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        company->execute(QStringLiteral("DELETE FROM ClassSetup"));
        if (*c.before) {
            ASSERT_EQ(save(1, QStringLiteral("Region"), QString::fromLatin1(c.before)).status,
                      SaveOutcome::Saved);
        }
        const std::optional<ClassSegment> mine = classSegment(*company, 1);
        ASSERT_EQ(saveClassSegment(*otherDesk, 1, QStringLiteral("Region"), QString::fromLatin1(c.theirs),
                                   classSegment(*otherDesk, 1))
                      .status,
                  SaveOutcome::Saved);
        const SaveOutcome refused
            = saveClassSegment(*company, 1, QStringLiteral("Region"), QString::fromLatin1(c.mine), mine);
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message,
                  test::staleWords(QStringLiteral("Class Segment I"), c.message,
                                   QLatin1String(c.mine) == QLatin1String("0") ? RecordMode::Delete
                                                                               : RecordMode::Edit));
        EXPECT_EQ(segments(), QLatin1String(c.after));
    }
}

VANTREL_ON_BOTH_ENGINES(ClassSegments);

} // namespace
