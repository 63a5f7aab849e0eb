/*
 * Checks the conversion between AD dates and Bikram Sambat dates (Miti), the checking of typed
 * entry dates, date formatting and the date proposed for a new document. The fixture fills the day
 * table tblDateMiti from a few years' month lengths, and the conversions look days up there. The
 * table is left with gaps on purpose, as several tests need a day it does not hold. The session's
 * date mode, active range and start date steer the results, so tests set them before building the
 * date settings.
 */
#include "core/calendar/dates.h"
#include "core/session/session.h"
#include "platform/db/schema.h"
#include "tests/support/dbtest.h"

#include <array>

using namespace vantrel;
namespace s = vantrel::db::schema;

namespace {

// Pads day and month to two digits, as the day table stores them: miti(1, 1, 2082) gives
// 01/01/2082. Nothing is checked, so it can also build a day that does not exist.
QString miti(int day, int month, int year)
{
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year);
}

// Month lengths of a few Bikram Sambat years, as the published calendar gives them, each
// with the AD day of its first Baisakh.
struct BsYear
{
    int year;
    QDate baisakh1;
    std::array<int, 12> months;

    // For 2081 the months add up to 366, which is the distance from 2024-04-13 to Baisakh 1 of
    // 2082 on 2025-04-14.
    int days() const
    {
        int sum = 0;
        for (int m : months)
            sum += m;
        return sum;
    }
};

const BsYear bs2000 { 2000, QDate(1943, 4, 14), { 30, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31 } };
const BsYear bs2081 { 2081, QDate(2024, 4, 13), { 31, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31 } };
const BsYear bs2082 { 2082, QDate(2025, 4, 14), { 31, 31, 32, 31, 31, 31, 30, 29, 30, 29, 30, 30 } };
// The calendar ends with 2099; the day after it, Baisakh 1 of 2100, is 2043-04-14.
const std::array<int, 12> months2099 { 31, 31, 32, 32, 31, 30, 30, 29, 30, 29, 30, 30 };

// Works with two databases: the local one holds the day table, the company one a single document
// table with its dates.
class DatesTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The session is shared by the whole program, so settings from an earlier test would
        // otherwise reach this one.
        session() = Session {};
        local = &database(QStringLiteral("LOCALSETTINGS"));
        company = &database(QStringLiteral("AB001"));
        createTables(*local,
                     s::createTable(engine(),
                                    { QStringLiteral("tblDateMiti"),
                                      { { QStringLiteral("M_date"), s::dateTime(), false, {} },
                                        { QStringLiteral("M_Miti"), s::varChar(10), false, {} } },
                                      {},
                                      {},
                                      {} }));
        createTables(*company,
                     s::createTable(engine(),
                                    { QStringLiteral("SalesInvoiceMaster"),
                                      { { QStringLiteral("VNo"), s::varChar(20), true, {} },
                                        { QStringLiteral("VDate"), s::dateTime(), false, {} } },
                                      { QStringLiteral("VNo") },
                                      {},
                                      {} }));

        // Both ends of the calendar, and the turn of the year 2081/82 around which the
        // tests put the active range.
        ASSERT_EQ(bs2081.baisakh1.addDays(bs2081.days()), bs2082.baisakh1);
        // The first day is counted back from the day after the calendar's end: 2043-04-14 less 365
        // days is 2042-04-14. The next line confirms that the month lengths really add up to the
        // 365 used here.
        const BsYear bs2099 { 2099, QDate(2043, 4, 14).addDays(-365), months2099 };
        ASSERT_EQ(bs2099.days(), 365);
        // One transaction spans the 245 single-day inserts that follow, and they are kept by the
        // commit at the end.
        db::Transaction tx(*local);
        addMonths(bs2000, 1, 1);
        addMonths(bs2081, 11, 12);
        addMonths(bs2082, 1, 4);
        addMonths(bs2099, 12, 12);
        tx.commit();
    }

    // Adds the days of months first to last, both counted from 1 and at most 12, since they index
    // the array of month lengths.
    void addMonths(const BsYear &year, int first, int last)
    {
        QDate day = year.baisakh1;
        for (int month = 1; month <= last; ++month) {
            // The date moves on through the skipped months too, since it starts at Baisakh 1. For
            // months 11 and 12 of 2081 the first 306 days pass without an insert, and month 11
            // then starts on 2025-02-13.
            for (int d = 1; d <= year.months[std::size_t(month - 1)]; ++d, day = day.addDays(1)) {
                if (month >= first)
                    local->execute(QStringLiteral("INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, ?)"),
                                   { day, miti(d, month, year.year) });
            }
        }
    }

    // The number is made from the Julian day, so different dates get different numbers; adding the
    // same date twice would repeat one.
    void addInvoice(const QDate &day)
    {
        company->execute(QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate) VALUES (?, ?)"),
                         { QStringLiteral("SI-%1").arg(day.toJulianDay()), day });
    }

    // The active range of the tests: Baisakh 1 to Asar 32 of 2082.
    void setActiveRange(const QString &dateMode)
    {
        // Both ends are stored as AD days in either mode. The mode decides how typed text is read
        // and in which calendar the range is shown.
        session().DateMode = dateMode;
        session().ActiveDateFrom = QDate(2025, 4, 14);
        session().ActiveDateTo = QDate(2025, 7, 16);
    }

    db::Connection *local = nullptr;
    db::Connection *company = nullptr;
};

// The cases sit on the first and last days of the months in the table, where a count off by one
// would show. Each is converted from a date, from its text and back again.
TEST_P(DatesTest, ConvertsBothWaysThroughTheDayTable)
{
    const struct
    {
        QDate day;
        QString miti;
    } cases[] = {
        { QDate(1943, 4, 14), miti(1, 1, 2000) }, // a year that two digits would place in 2043
        { QDate(1943, 5, 13), miti(30, 1, 2000) },  { QDate(2025, 3, 14), miti(1, 12, 2081) },
        { QDate(2025, 4, 13), miti(31, 12, 2081) }, { QDate(2025, 4, 14), miti(1, 1, 2082) },
        { QDate(2025, 7, 16), miti(32, 3, 2082) },  { QDate(2025, 7, 17), miti(1, 4, 2082) },
        { QDate(2043, 4, 13), miti(30, 12, 2099) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.miti.toStdString());
        EXPECT_EQ(DateToMiti(*local, c.day), c.miti);
        EXPECT_EQ(DateToMiti(*local, FormatDateDMY(c.day)), c.miti);
        EXPECT_EQ(MitiToDate(*local, c.miti), c.day);
    }

    // Days and texts the table does not hold.
    EXPECT_EQ(DateToMiti(*local, QDate(2043, 4, 14)), QString());
    EXPECT_EQ(DateToMiti(*local, QDate(2030, 1, 1)), QString());
    EXPECT_EQ(DateToMiti(*local, QDate()), QString());
    EXPECT_EQ(DateToMiti(*local, QStringLiteral("no date")), QString());
    // None of these is a stored text: there is no month 13, the last month of 2081 has 31 days,
    // two are blank, and 1/1/2082 lacks the zeros of the stored 01/01/2082.
    for (const QString &text : { QStringLiteral("31/13/2080"), QStringLiteral("32/12/2081"), QString(),
                                 QStringLiteral("  /  /    "), QStringLiteral("1/1/2082") }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(MitiToDate(*local, text).isValid());
    }
}

// A failed read gives the same empty answer as a day that is not found; no exception reaches the
// caller.
TEST_P(DatesTest, ConversionsAnswerEmptyWhenTheTableCannotBeRead)
{
    local->executeDdl(QStringLiteral("DROP TABLE tblDateMiti"));
    EXPECT_EQ(DateToMiti(*local, QDate(2025, 4, 14)), QString());
    EXPECT_FALSE(MitiToDate(*local, miti(1, 1, 2082)).isValid());
}

// Tries both ends of the active range and the day just outside each, in both calendars. Text that
// names no day gets the Invalid message, while a real day outside gets the range. Miti 31/12/2081
// gets the range message because the table holds that day. In Miti mode 14/04/2025 is read as a
// day of the Miti year 2025, which the table lacks.
TEST_P(DatesTest, ValidatesAtTheLimitsOfTheActiveRange)
{
    const QString adRange = QStringLiteral("Date Must Be Between 14/04/2025 and 16/07/2025");
    const QString mitiRange = QStringLiteral("Date Must Be Between 01/01/2082 and 32/03/2082");
    const struct
    {
        const char *dateMode;
        QString text;
        QDate accepted; // invalid when refused
        QString message;
    } cases[] = {
        { "D", QStringLiteral("13/04/2025"), {}, adRange },
        { "D", QStringLiteral("14/04/2025"), QDate(2025, 4, 14), {} },
        { "D", QStringLiteral("16/07/2025"), QDate(2025, 7, 16), {} },
        { "D", QStringLiteral("17/07/2025"), {}, adRange },
        { "D", QStringLiteral("31/02/2025"), {}, QStringLiteral("Invalid Date.") },
        { "D", QStringLiteral("05/13/2025"), {}, QStringLiteral("Invalid Date.") },
        { "D", QString(), {}, QStringLiteral("Invalid Date.") },
        { "D", QStringLiteral("  /  /    "), {}, QStringLiteral("Invalid Date.") },
        { "M", miti(31, 12, 2081), {}, mitiRange },
        { "M", miti(1, 1, 2082), QDate(2025, 4, 14), {} },
        { "M", miti(32, 3, 2082), QDate(2025, 7, 16), {} },
        { "M", miti(1, 4, 2082), {}, mitiRange },
        { "M", QStringLiteral("31/13/2080"), {}, QStringLiteral("Invalid Miti.") },
        { "M", QStringLiteral("14/04/2025"), {}, QStringLiteral("Invalid Miti.") },
        { "M", QString(), {}, QStringLiteral("Invalid Miti.") },
        { "M", QStringLiteral("  /  /    "), {}, QStringLiteral("Invalid Miti.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateMode << " " << c.text.toStdString());
        setActiveRange(QString::fromLatin1(c.dateMode));
        const EntryDateCheck check = ValidateEntryDate(*local, c.text, dateSettings(session()));
        EXPECT_EQ(check.accepted, c.accepted.isValid());
        // A refused date must come back as an invalid QDate, which is what the empty entries in
        // the cases stand for.
        EXPECT_EQ(check.day, c.accepted);
        EXPECT_EQ(check.message, c.message);
    }
}

TEST_P(DatesTest, ATypedDayComesWithTheMitiKeptBesideIt)
{
    // An AD company keeps the Miti of the day; a Miti company keeps what was typed, which is
    // the Miti. A text that names no day in the company's calendar keeps nothing.
    const struct
    {
        const char *dateMode;
        QString text;
        QDate day;
        QString miti;
    } cases[] = {
        { "D", QStringLiteral("14/04/2025"), QDate(2025, 4, 14), miti(1, 1, 2082) },
        { "D", QStringLiteral("16/07/2025"), QDate(2025, 7, 16), miti(32, 3, 2082) },
        { "D", QStringLiteral("31/02/2025"), {}, {} },
        { "M", miti(1, 1, 2082), QDate(2025, 4, 14), miti(1, 1, 2082) },
        { "M", miti(32, 3, 2082), QDate(2025, 7, 16), miti(32, 3, 2082) },
        { "M", QStringLiteral("14/04/2025"), {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateMode << " " << c.text.toStdString());
        setActiveRange(QString::fromLatin1(c.dateMode));
        const DateSettings dates = dateSettings(session());
        const TypedDay typed = ReadTypedDay(*local, c.text, dates.adDates);
        EXPECT_EQ(typed.day, c.day);
        EXPECT_EQ(typed.miti, c.miti);
        // The checked box hands back the same pair.
        const EntryDateCheck check = ValidateEntryDate(*local, c.text, dates);
        // The days named by these cases all lie inside the active range, so here being accepted
        // means the same as naming a day.
        EXPECT_EQ(check.accepted, c.day.isValid());
        EXPECT_EQ(check.day, c.day);
        EXPECT_EQ(check.miti, c.miti);
        // KeptMiti is given a day already read, so it is asked just for the cases that have one.
        if (c.day.isValid()) {
            EXPECT_EQ(KeptMiti(*local, c.day, c.text, dates.adDates), c.miti);
        }
    }
    // A day the table does not hold has no Miti in an AD company.
    EXPECT_EQ(ReadTypedDay(*local, QStringLiteral("01/01/2030"), true).miti, QString());
}

// Day first is assumed for slashes and dashes, and a text starting with the year is read year
// first, with any time dropped. So 5/1/2024 and 2024-01-05 both give 05/01/2024. Text that names
// no date, such as 31/02/2024, comes back unchanged.
TEST_P(DatesTest, FormatsDatesAsDayMonthYear)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        { QString(), QString() },
        { QStringLiteral("5/1/2024"), QStringLiteral("05/01/2024") },
        { QStringLiteral("05-01-2024"), QStringLiteral("05/01/2024") },
        { QStringLiteral("2024-01-05"), QStringLiteral("05/01/2024") },
        { QStringLiteral("2024-01-05 13:45:00"), QStringLiteral("05/01/2024") },
        { QStringLiteral("31/02/2024"), QStringLiteral("31/02/2024") },
        { QStringLiteral("not a date"), QStringLiteral("not a date") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateDMY(c.text), c.expected) << c.text.toStdString();
    EXPECT_EQ(FormatDateDMY(QDate(2050, 1, 1)), QStringLiteral("01/01/2050"));
    EXPECT_EQ(FormatDateDMY(QDate(2081, 12, 31)), QStringLiteral("31/12/2081"));
    // The years 1000 and 9999 are the two ends of the four-digit range.
    EXPECT_EQ(FormatDateDMY(QDate(1000, 10, 9)), QStringLiteral("09/10/1000"));
    EXPECT_EQ(FormatDateDMY(QDate(9999, 11, 30)), QStringLiteral("30/11/9999"));
    // Years outside four digits keep the general formatter's text.
    EXPECT_EQ(FormatDateDMY(QDate(812, 3, 7)), QDate(812, 3, 7).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(FormatDateDMY(QDate()), QString());
    // A report's date column: the company's calendar, the other one when ticked.
    const QDate day(2024, 12, 17);
    const QString miti = QStringLiteral("02/09/2081");
    // AD is shown when exactly one of the two flags is true: an AD company without the tick, or a
    // Miti company with it. Both texts are derived from the arguments, with no look-up in the day
    // table.
    EXPECT_EQ(ShownDate(day, miti, true, false), QStringLiteral("17/12/2024"));
    EXPECT_EQ(ShownDate(day, miti, true, true), miti);
    EXPECT_EQ(ShownDate(day, miti, false, false), miti);
    EXPECT_EQ(ShownDate(day, miti, false, true), QStringLiteral("17/12/2024"));
}

// Walks through the sources of the proposed date in turn: today, the latest document, the
// company's start date, and last the text already in the box. The steps build on each other's rows
// and session values, so their order matters.
TEST_P(DatesTest, ProposesTheDateOfANewDocument)
{
    const QString table = QStringLiteral("SalesInvoiceMaster");
    const QString column = QStringLiteral("VDate");
    const QString box = QStringLiteral("kept");
    // The date settings are built from the session at each call, so a change made between two
    // calls takes effect.
    auto propose = [&] { return SetDefaultEntryDate(*company, *local, table, column, box, dateSettings(session())); };
    setActiveRange(QStringLiteral("D"));
    // One day after the active range ends, and the first day of month 4 of 2082, so the table can
    // turn it into a Miti.
    session().CompanyStartDate = QDate(2025, 7, 17);

    // Without carrying the last date: today, whatever the table holds.
    addInvoice(QDate(2025, 5, 1));
    EXPECT_EQ(propose(), FormatDateDMY(QDate::currentDate()));

    // Carried: the latest date of the whole table, even outside the active range, in the
    // calendar of the date mode; a day missing from the day table shows nothing.
    session().CarryLastDate = true;
    EXPECT_EQ(propose(), QStringLiteral("01/05/2025"));
    addInvoice(QDate(2025, 7, 20));
    addInvoice(QDate(2025, 4, 20));
    // 20 April was added after 20 July, so the result shows that the latest date counts and not
    // the last row added. It lies past the range's end on 16 July, which is why the check below
    // refuses it.
    EXPECT_EQ(propose(), QStringLiteral("20/07/2025"));
    EXPECT_FALSE(ValidateEntryDate(*local, propose(), dateSettings(session())).accepted);
    session().DateMode = QStringLiteral("M");
    // Month 4 begins on 17 July 2025, so 20 July is its fourth day.
    EXPECT_EQ(propose(), miti(4, 4, 2082));
    addInvoice(QDate(2030, 1, 1));
    // 2030-01-01 is now the latest date but has no row in the day table, so it gives an empty text
    // instead of falling back to an earlier document.
    EXPECT_EQ(propose(), QString());

    // An empty table proposes the company's start date; without one the box keeps its text.
    company->execute(QStringLiteral("DELETE FROM SalesInvoiceMaster"));
    EXPECT_EQ(propose(), miti(1, 4, 2082));
    session().DateMode = QStringLiteral("D");
    EXPECT_EQ(propose(), QStringLiteral("17/07/2025"));
    session().CompanyStartDate = QDate();
    EXPECT_EQ(propose(), box);
}

// Unlike the conversions, which answer empty, a proposal that cannot read its table throws
// db::Error.
TEST_P(DatesTest, ProposingFailsOnATableItCannotRead)
{
    // With this off, today's date would be proposed without a look at the table, and nothing would
    // fail.
    session().CarryLastDate = true;
    // Not a document's date: the names never reach the statement.
    EXPECT_THROW(
        SetDefaultEntryDate(*company, *local, QStringLiteral("tblDateMiti"), QStringLiteral("M_date"), {}, dateSettings(session())),
        db::Error);
    EXPECT_THROW(SetDefaultEntryDate(*company, *local, QStringLiteral("SalesInvoiceMaster; DROP TABLE x"),
                                     QStringLiteral("VDate"), {}, dateSettings(session())),
                 db::Error);
    // A document table missing from the database.
    EXPECT_THROW(
        SetDefaultEntryDate(*company, *local, QStringLiteral("CashBankMaster"), QStringLiteral("VDate"), {}, dateSettings(session())),
        db::Error);
}

} // namespace

// Parameterised tests run only once their suite is instantiated; this does it for both database
// engines.
VANTREL_ON_BOTH_ENGINES(DatesTest);
