/*
 * Checks that rows held in memory are read by index or column name, searched by prefix and turned
 * into dates, and that fixing the process's time zone keeps the machine's own. Each row test
 * builds its own rows, so none depends on another. Dates are compared as local times, which ties
 * them to the zone test at the end. That test changes the process-wide TZ and must put it back
 * before it returns.
 */
#include "platform/db/rows.h"

#include "platform/db/error.h"
#include "platform/db/localzone.h"

#include <QtCore/QTimeZone>
#include <ctime>

#include <gtest/gtest.h>

using namespace vantrel::db;

namespace {

Rows fruit()
{
    Rows rows({ QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Rate") });
    rows.append({ QStringLiteral("A1"), QStringLiteral("Apple"), 10.5 });
    // An int beside the double above; the small b lets a search for "BL" or "b" prove that case is
    // folded.
    rows.append({ QStringLiteral("B1"), QStringLiteral("banana"), 4 });
    rows.append({ QStringLiteral("B2"), QStringLiteral("Blueberry"), QVariant() });
    return rows;
}

TEST(Rows, ReadsByIndexAndByNameWithoutCase)
{
    const Rows rows = fruit();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].text(QStringLiteral("NAME")), QStringLiteral("banana"));
    EXPECT_EQ(rows[0].number(2), 10.5);
    EXPECT_TRUE(rows[2].isNull(QStringLiteral("rate")));
    // A null reads as 0.0, so only isNull tells a missing rate from a rate of zero.
    EXPECT_EQ(rows[2].number(QStringLiteral("rate")), 0.0);
    EXPECT_EQ(rows.column(u"missing"), -1);
    EXPECT_THROW(rows[0].text(QStringLiteral("missing")), Error);
    // Row 7 of three: an index past the end gives null cells, where an unknown column name throws.
    EXPECT_TRUE(rows[7].isNull(0));
}

TEST(Rows, FindsByPrefix)
{
    const Rows rows = fruit();
    EXPECT_EQ(rows.findPrefix(1, u"b"), 1);
    EXPECT_EQ(rows.findPrefix(1, u"BL"), 2);
    // The third argument is the row to start at, itself included: banana at 1 is passed over,
    // Blueberry at 2 is found.
    EXPECT_EQ(rows.findPrefix(1, u"b", 2), 2);
    EXPECT_EQ(rows.findPrefix(1, u"z"), -1);
}

// Beyond ASCII a letter's case counts, as SQLite counts it in the names it compares: the
// search never takes one name for another the books keep apart.
TEST(Rows, FindsByPrefixFoldingAsciiLettersAlone)
{
    Rows rows({ QStringLiteral("Name") });
    for (const char16_t *name : { u"Crème", u"CRÈME", u"चिया पत्ती", u"Émile", u"émile" })
        rows.append({ QString::fromUtf16(name) });
    const struct
    {
        const char16_t *prefix;
        qsizetype found;
    } cases[] = {
        { u"cr", 0 }, { u"CRè", 0 }, { u"CRÈ", 1 }, { u"crÈ", 1 }, { u"चि", 2 },
        { u"चिया प", 2 }, { u"चिय ", -1 }, { u"É", 3 }, { u"é", 4 }, { u"EMILE", -1 },
    };
    // "crÈ" folds c and r but not È, so it passes row 0 and finds row 1; "EMILE" finds nothing, as
    // accents are not dropped.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.prefix).toStdString());
        EXPECT_EQ(rows.findPrefix(0, QString::fromUtf16(c.prefix)), c.found);
    }
}

TEST(Rows, ReadsTheDateFormsOfBothEngines)
{
    const QDateTime expected(QDate(2024, 4, 13), QTime(10, 5, 0));
    // The UTC form must equal the local 10:05 too: the clock reading is kept and its zone dropped,
    // not converted.
    const QVariant forms[] = { QStringLiteral("2024-04-13 10:05:00"), QStringLiteral("2024-04-13T10:05:00"),
                               QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0)),
                               QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0), Qt::UTC) };
    for (const QVariant &form : forms)
        EXPECT_EQ(toDateTime(form), expected) << form.toString().toStdString();
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13")), QDateTime(QDate(2024, 4, 13), QTime(0, 0)));
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13 10:05")), expected);
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13 10:05:00.123")),
              QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0, 123)));
    // The digits are a decimal fraction, so ".5" is 500 ms, not 5.
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13T10:05:00.5")), QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0, 500)));
    for (const char *bad : { "13/04/2024", "2024-02-30", "2024-04-13 25:00:00", "2024-04-13 10:05:0",
                             "2024-04-13 10:05:00.", "2024-04-13 10:05:00.1234", "2024-4-13", "2024-04-13x" })
        EXPECT_FALSE(toDateTime(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_FALSE(toDateTime(QVariant()).isValid());
}

TEST(Rows, ReadsTheDayOfEachDateForm)
{
    Rows rows(QStringList { QStringLiteral("VDate") });
    const QVariant days[] = { QStringLiteral("2024-04-13 23:59:59.999"), QStringLiteral("2024-04-13T10:05:00"),
                              QStringLiteral("2024-04-13"), QDateTime(QDate(2024, 4, 13), QTime(23, 59)) };
    for (const QVariant &day : days)
        rows.append({ day });
    // The first ten characters are a good date, yet the tail makes the whole value invalid.
    rows.append({ QStringLiteral("2024-04-13x") });
    rows.append({ QStringLiteral("13/04/2024") });
    rows.append({ QVariant() });
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].date(0), QDate(2024, 4, 13)) << i;
    for (qsizetype i = 4; i < rows.size(); ++i)
        EXPECT_FALSE(rows[i].date(0).isValid()) << i;
}

// Fixing the zone at start must name the zone the machine has: the PostgreSQL session takes
// its name, and every date-time read is local. A TZ given by the user stays as given.
TEST(LocalZone, FixedAtStartItIsTheMachinesOwnZone)
{
    // Kept apart from the value, since qgetenv gives an empty array both for an unset and for an
    // empty TZ.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray given = qgetenv("TZ");
    // One moment in each half of the year: a fixed offset in place of a zone with summer time
    // would fail one of them.
    const QDateTime winter(QDate(2024, 1, 15), QTime(10, 0));
    const QDateTime summer(QDate(2024, 7, 15), QTime(10, 0));

    qunsetenv("TZ");
    ::tzset();
    const QByteArray machineZone = QTimeZone::systemTimeZoneId();
    const int winterOffset = winter.offsetFromUtc();
    const int summerOffset = summer.offsetFromUtc();
    fixLocalTimeZone();
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), machineZone);
    // Built anew, so that the offset is worked out under the zone just fixed.
    EXPECT_EQ(QDateTime(winter.date(), winter.time()).offsetFromUtc(), winterOffset);
    EXPECT_EQ(QDateTime(summer.date(), summer.time()).offsetFromUtc(), summerOffset);

    qputenv("TZ", "America/New_York");
    fixLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/New_York"));

    // An unset TZ is removed again rather than set empty, which would mean UTC to the tests that
    // follow.
    if (hadTz)
        qputenv("TZ", given);
    else
        qunsetenv("TZ");
    ::tzset();
}

} // namespace
