#include "platform/db/rows.h"

#include "platform/db/error.h"

#include <gtest/gtest.h>

using namespace vantrel::db;

namespace {

Rows fruit()
{
    Rows rows({ QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Rate") });
    rows.append({ QStringLiteral("A1"), QStringLiteral("Apple"), 10.5 });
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
    EXPECT_EQ(rows[2].number(QStringLiteral("rate")), 0.0);
    EXPECT_EQ(rows.column(u"missing"), -1);
    EXPECT_THROW(rows[0].text(QStringLiteral("missing")), Error);
    EXPECT_TRUE(rows[7].isNull(0));
}

TEST(Rows, FiltersAndFindsByPrefix)
{
    const Rows rows = fruit();
    const Rows b
        = rows.filtered([](const Rows::Row &row) { return row.text(0).startsWith(QLatin1Char('B')); });
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[1].text(1), QStringLiteral("Blueberry"));
    EXPECT_EQ(rows.findPrefix(1, u"b"), 1);
    EXPECT_EQ(rows.findPrefix(1, u"BL"), 2);
    EXPECT_EQ(rows.findPrefix(1, u"b", 2), 2);
    EXPECT_EQ(rows.findPrefix(1, u"z"), -1);
}

TEST(Rows, ReadsTheDateFormsOfBothEngines)
{
    const QDateTime expected(QDate(2024, 4, 13), QTime(10, 5, 0));
    const QVariant forms[] = { QStringLiteral("2024-04-13 10:05:00"), QStringLiteral("2024-04-13T10:05:00"),
                               QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0)),
                               QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0), Qt::UTC) };
    for (const QVariant &form : forms)
        EXPECT_EQ(toDateTime(form), expected) << form.toString().toStdString();
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13")), QDateTime(QDate(2024, 4, 13), QTime(0, 0)));
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13 10:05")), expected);
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13 10:05:00.123")),
              QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0, 123)));
    EXPECT_EQ(toDateTime(QStringLiteral("2024-04-13T10:05:00.5")), QDateTime(QDate(2024, 4, 13), QTime(10, 5, 0, 500)));
    for (const char *bad : { "13/04/2024", "2024-02-30", "2024-04-13 25:00:00", "2024-04-13 10:05:0",
                             "2024-04-13 10:05:00.", "2024-04-13 10:05:00.1234", "2024-4-13", "2024-04-13x" })
        EXPECT_FALSE(toDateTime(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_FALSE(toDateTime(QVariant()).isValid());
}

} // namespace
