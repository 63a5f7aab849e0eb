/*
 * Checks how short codes and serial numbers are derived from the rows already in a company
 * database. Each test runs against a fresh fixture whose Area and Documentnumbering tables hold
 * just the columns the calls need. Area's rows are replaced before each call that depends on them,
 * then the generated code is compared with the one expected. The refusal tests pass names or table
 * states that must end in db::Error, and check that the data is still there afterwards.
 */
#include "core/catalogue/shortcodes.h"
#include "platform/db/schema.h"
#include "tests/support/dbtest.h"

using namespace vantrel;
namespace s = vantrel::db::schema;

namespace {

class ShortCodesTest : public test::DbTest
{
protected:
    // The base set-up must come first, since database() and engine() are used right after it.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the tables would be made on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        company = &database(QStringLiteral("AB001"));
        createTables(*company,
                     s::createTable(engine(),
                                    { QStringLiteral("Area"),
                                      { { QStringLiteral("AreaCode"), s::varChar(15), true, {} },
                                        { QStringLiteral("AreaDesc"), s::varChar(50), false, {} },
                                        { QStringLiteral("AreaShortName"), s::varChar(15), false, {} } },
                                      { QStringLiteral("AreaCode") },
                                      {},
                                      {} }));
        createTables(*company,
                     s::createTable(engine(),
                                    { QStringLiteral("Documentnumbering"),
                                      { { QStringLiteral("DocCode"), s::integer(), true, {} },
                                        { QStringLiteral("DocDesc"), s::varChar(50), false, {} } },
                                      { QStringLiteral("DocCode") },
                                      {},
                                      {} }));
    }

    // Each name is stored as AreaCode as well as AreaShortName, so the names in one list should
    // differ. AreaDesc is left out of the insert.
    void setAreas(const QStringList &shortNames)
    {
        // Rows of the previous case would otherwise raise the highest number seen by the next one.
        company->execute(QStringLiteral("DELETE FROM Area"));
        for (const QString &name : shortNames)
            company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaShortName) VALUES (?, ?)"),
                             { name, name });
    }

    QString shortCode(const QString &description)
    {
        return GenerateShortCode(*company, QStringLiteral("Area"), QStringLiteral("AreaShortName"),
                                 description);
    }

    db::Connection *company = nullptr;
};

TEST_P(ShortCodesTest, FollowsTheLettersSeriesOfTenCharacterCodes)
{
    // A code is one letter and nine digits. With 41 and 7 stored the next is 42, so neither the
    // gap nor the row count matters. Trailing blanks are dropped before the shape is judged:
    // "N000000042  " still counts as 42, while "N12345678 " is left with eight digits and is
    // ignored.
    const struct
    {
        const char *what;
        QStringList existing;
        QString description;
        QString expected;
    } cases[] = {
        { "first of its letter", {}, QStringLiteral("North"), QStringLiteral("N000000001") },
        { "next in the series",
          { QStringLiteral("N000000001") },
          QStringLiteral("Nepalgunj"),
          QStringLiteral("N000000002") },
        { "one above the highest, gaps kept",
          { QStringLiteral("N000000041"), QStringLiteral("N000000007") },
          QStringLiteral("North"),
          QStringLiteral("N000000042") },
        { "other letters do not count",
          { QStringLiteral("M000000009"), QStringLiteral("S000000003") },
          QStringLiteral("North"),
          QStringLiteral("N000000001") },
        { "typed short names of other shapes do not count",
          { QStringLiteral("N12"), QStringLiteral("NORTH"), QStringLiteral("N00000001X"),
            QStringLiteral("N0000000099") },
          QStringLiteral("North"),
          QStringLiteral("N000000001") },
        { "numbers that are not plain digits do not count",
          { QStringLiteral("N1,234,567"), QStringLiteral("N12345.678"), QStringLiteral("N 12345678"),
            QStringLiteral("N-12345678"), QStringLiteral("N1.5e+003"), QStringLiteral("N12345678 ") },
          QStringLiteral("North"),
          QStringLiteral("N000000001") },
        { "a code stored with blanks after it is the code itself",
          { QStringLiteral("N000000041"), QStringLiteral("N000000042  ") },
          QStringLiteral("North"),
          QStringLiteral("N000000043") },
        { "both cases form one series; the letter keeps its case",
          { QStringLiteral("n000000005") },
          QStringLiteral("North"),
          QStringLiteral("N000000006") },
        { "a lower-case description",
          { QStringLiteral("N000000003") },
          QStringLiteral("north"),
          QStringLiteral("n000000004") },
        { "a wildcard of LIKE is matched as itself",
          { QStringLiteral("A000000007"), QStringLiteral("_000000002") },
          QStringLiteral("_Spare"),
          QStringLiteral("_000000003") },
        { "leading blanks are passed over", {}, QStringLiteral("  West"), QStringLiteral("W000000001") },
        { "a blank description gets nothing", {}, QStringLiteral("   "), QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setAreas(c.existing);
        // A null QString equals an empty one, so the blank description passes with either result.
        EXPECT_EQ(shortCode(c.description), c.expected);
    }
}

TEST_P(ShortCodesTest, RefusesWhatItCannotNumber)
{
    // The highest number nine digits can hold; one more would need a tenth digit and break the
    // ten-character shape.
    setAreas({ QStringLiteral("N999999999") });
    EXPECT_THROW(shortCode(QStringLiteral("North")), db::Error);
    // Names outside the masters keyed by short name never reach the statement.
    EXPECT_THROW(
        GenerateShortCode(*company, QStringLiteral("Area"), QStringLiteral("AreaCode"), QStringLiteral("N")),
        db::Error);
    // The table name carries a second statement; the count at the end shows that Area still exists
    // with its one row.
    EXPECT_THROW(GenerateShortCode(*company, QStringLiteral("Area; DROP TABLE Area"),
                                   QStringLiteral("AreaShortName"), QStringLiteral("N")),
                 db::Error);
    // A listed master missing from the database.
    EXPECT_THROW(GenerateShortCode(*company, QStringLiteral("Godown"), QStringLiteral("GodownShortName"),
                                   QStringLiteral("M")),
                 db::Error);
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM Area")).toInt(), 1);
}

TEST_P(ShortCodesTest, NextSerialIsOneAboveTheHighest)
{
    const QString table = QStringLiteral("Documentnumbering");
    const QString column = QStringLiteral("DocCode");
    EXPECT_EQ(GetNextSerial(*company, table, column), 1);
    // The highest value is neither first nor last, so 42 rules out numbering from the last row (8)
    // or from the row count (4).
    for (int code : { 3, 41, 7 })
        company->execute(QStringLiteral("INSERT INTO Documentnumbering (DocCode) VALUES (?)"), { code });
    EXPECT_EQ(GetNextSerial(*company, table, column), 42);
    // Area exists in this database, so the refusal comes from the names and not from a missing
    // table.
    EXPECT_THROW(GetNextSerial(*company, QStringLiteral("Area"), QStringLiteral("AreaCode")), db::Error);
    company->executeDdl(QStringLiteral("DROP TABLE Documentnumbering"));
    // The same names worked a moment ago; a missing table must raise an error and not count as an
    // empty one, which would give 1.
    EXPECT_THROW(GetNextSerial(*company, table, column), db::Error);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(ShortCodesTest);
