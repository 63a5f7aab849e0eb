/*
 * Checks the lookups that turn a typed name into a column of its master record, a party into its
 * agent, and a currency into its rate text. The fixture fills one company database with an agent,
 * two ledgers and four currencies; the rate tests then add their own dated rows before they ask. A
 * record that is not found gives an empty text, while a table or column name that is not accepted
 * throws db::Error, and the tests keep these two outcomes apart.
 */
#include "core/catalogue/lookups.h"
#include "tests/core/companytest.h"

#include <QtCore/QDateTime>

using namespace vantrel;

namespace {

class LookupsTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the inserts below would go through a company connection that may not be there.
        if (HasFatalFailure())
            return;
        addAgent(QStringLiteral("RAM"), QStringLiteral("Ram Thapa"));
        addLedger({ QStringLiteral("CUST"),
                    QStringLiteral("Bhandari Stores"),
                    QStringLiteral("Customer"),
                    QStringLiteral("DEBTORS"),
                    {},
                    QStringLiteral("RAM") });
        addLedger({ QStringLiteral("WALKIN"), QStringLiteral("Walk-in Customer") });
        // C4 has a NULL rate so that a currency without any rate can be tested; the other three
        // own rates show whether a result came from here or from CurrencyRate.
        company->execute(
            QStringLiteral("INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                           "('C1', 'US Dollar', 'USD', 130.5), ('C2', 'Indian Rupee', 'INR', 1.6), "
                           "('C3', 'Euro', 'EUR', 140), ('C4', 'Pound', 'GBP', NULL)"));
    }

    // Adds one daily rate; a null salesRate stores a dated row without a rate, which is not the
    // same as having no row for that day.
    void addRate(const QString &currency, const QDate &day, const QVariant &salesRate)
    {
        company->execute(QStringLiteral("INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, FCSalesRate) "
                                        "VALUES (?, ?, '', ?)"),
                         { currency, day, salesRate });
    }
};

TEST_P(LookupsTest, NamesTurnIntoTheColumnsOfTheirRecord)
{
    const QString gl = QStringLiteral("GeneralLedger");
    const struct
    {
        QString name;
        QString table, returned, description, shortName;
        // Chooses the column searched: the shortName one when true, the description one when
        // false. So cust with true finds the ledger by GLShortName, whatever the letter case.
        bool byShortName;
        QString expected;
    } cases[] = {
        { QStringLiteral("Bhandari Stores"), gl, QStringLiteral("GLCode"), QStringLiteral("GLDesc"),
          QStringLiteral("GLShortName"), false, QStringLiteral("CUST") },
        { QStringLiteral("cust"), gl, QStringLiteral("GlDesc"), QStringLiteral("GlDesc"),
          QStringLiteral("GlShortName"), true, QStringLiteral("Bhandari Stores") },
        { QStringLiteral("Bhandari Stores  "), gl, QStringLiteral("GLShortName"), QStringLiteral("GLDesc"),
          QStringLiteral("GLShortName"), false, QStringLiteral("CUST") },
        // A code can stand as the column searched.
        { QStringLiteral("WALKIN"), gl, QStringLiteral("GLDesc"), QStringLiteral("GLCode"),
          QStringLiteral("GLShortName"), false, QStringLiteral("Walk-in Customer") },
        // Masters typed by one column pass it as the short name.
        { QStringLiteral("USD"), QStringLiteral("Currency"), QStringLiteral("CurrCode"),
          QStringLiteral("CurrDesc"), QStringLiteral("CurrShortName"), true, QStringLiteral("C1") },
        { QStringLiteral("Indian Rupee"), QStringLiteral("currency"), QStringLiteral("CurrCode"),
          QStringLiteral("CurrDesc"), QStringLiteral("CurrShortName"), false, QStringLiteral("C2") },
        { QStringLiteral("Nobody"), gl, QStringLiteral("GLCode"), QStringLiteral("GLDesc"),
          QStringLiteral("GLShortName"), false, QString() },
        { QStringLiteral(" Bhandari Stores"), gl, QStringLiteral("GLCode"), QStringLiteral("GLDesc"),
          QStringLiteral("GLShortName"), false, QString() },
        { QStringLiteral("x' OR '1'='1"), gl, QStringLiteral("GLCode"), QStringLiteral("GLDesc"),
          QStringLiteral("GLShortName"), false, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(LookupFieldValue(*company, c.name, c.table, c.returned, c.description, c.shortName,
                                   c.byShortName),
                  c.expected);
    }
}

TEST_P(LookupsTest, OnlyListedTablesAndColumnsReachTheStatement)
{
    // Table and column names cannot be bound as statement parameters, so they become part of the
    // SQL text; the calls here pass a name outside the accepted list and must throw instead of
    // returning an empty result.
    const auto lookup = [&](const QString &table, const QString &returned, const QString &description) {
        return LookupFieldValue(*company, QStringLiteral("x"), table, returned, description, QString(),
                                false);
    };
    EXPECT_THROW(lookup(QStringLiteral("UserMaster"), QStringLiteral("UserName"), QStringLiteral("UserName")),
                 db::Error);
    EXPECT_THROW(
        lookup(QStringLiteral("GeneralLedger"), QStringLiteral("CreditLimite"), QStringLiteral("GLDesc")),
        db::Error);
    EXPECT_THROW(lookup(QStringLiteral("GeneralLedger"), QStringLiteral("GLCode"),
                        QStringLiteral("GLDesc = GLDesc OR 1 = 1 --")),
                 db::Error);
    // A master without short names has none to search by.
    EXPECT_THROW(LookupFieldValue(*company, QStringLiteral("VAT"), QStringLiteral("SalesBillingTerm"),
                                  QStringLiteral("STCode"), QStringLiteral("STDesc"), QString(), true),
                 db::Error);
}

TEST_P(LookupsTest, PartyAgent)
{
    EXPECT_EQ(GetPartyAgent(*company, QStringLiteral("Bhandari Stores"), false), QStringLiteral("Ram Thapa"));
    EXPECT_EQ(GetPartyAgent(*company, QStringLiteral("CUST"), true), QStringLiteral("Ram Thapa"));
    // CUST is a short name, so a search by description finds no party. The result is empty here,
    // as it is for a party without an agent, and a caller cannot tell the two apart.
    EXPECT_EQ(GetPartyAgent(*company, QStringLiteral("CUST"), false), QString());
    EXPECT_EQ(GetPartyAgent(*company, QStringLiteral("Walk-in Customer"), false), QString());
    EXPECT_EQ(GetPartyAgent(*company, QStringLiteral("Nobody"), false), QString());
}

TEST_P(LookupsTest, CurrencyRateIsTheLatestDailyRateUpToNow)
{
    // The rows are dated by this machine's clock, while a lookup without a date goes by the
    // server's day, so both must agree for the expected values to hold.
    const QDate today = QDate::currentDate();
    addRate(QStringLiteral("C1"), today.addDays(-10), 131.25);
    addRate(QStringLiteral("C1"), today, 132.5);
    addRate(QStringLiteral("C1"), today.addDays(1), 199);
    // The latest rate lacks a sales rate: the currency's own rate stands in.
    addRate(QStringLiteral("C2"), today.addDays(-3), 1.61);
    // This newest row decides for C2: having no sales rate, it leads to the currency's own 1.6 and
    // not back to the 1.61 of two days earlier.
    addRate(QStringLiteral("C2"), today.addDays(-1), QVariant());
    // EUR has an own rate of 140, yet the expected result is empty: the own rate stands in for a
    // dated row without a rate, not for a missing row.
    addRate(QStringLiteral("C3"), today.addDays(1), 150);
    addRate(QStringLiteral("C4"), today.addDays(-1), QVariant());

    session().AmountFormat = QStringLiteral("0.000");
    const struct
    {
        QString shortName;
        QString expected;
    } cases[] = {
        { QStringLiteral("USD"), QStringLiteral("132.500") },
        { QStringLiteral("usd"), QStringLiteral("132.500") },
        { QStringLiteral("INR"), QStringLiteral("1.600") },
        { QStringLiteral("EUR"), QString() }, // only a rate dated tomorrow
        { QStringLiteral("GBP"), QString() }, // no rate anywhere
        { QStringLiteral("NPR"), QString() },
        { QString(), QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shortName.toStdString());
        EXPECT_EQ(GetCurrencyRate(*company, c.shortName, session().AmountFormat), c.expected);
    }
}

// A document proposes the rate of its own day: a voucher dated weeks back takes the rate
// dated on or before that day, never today's.
TEST_P(LookupsTest, CurrencyRateIsTheLatestDailyRateUpToTheDocumentsDay)
{
    const QDate day(2024, 8, 5);
    addRate(QStringLiteral("C1"), day.addDays(-10), 131.25);
    addRate(QStringLiteral("C1"), day.addDays(-3), 133);
    // A rate dated with an hour counts on its day.
    company->execute(QStringLiteral("INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, FCSalesRate) "
                                    "VALUES ('C1', ?, '', 134)"),
                     { QDateTime(day, QTime(15, 30)) });
    addRate(QStringLiteral("C1"), day.addDays(1), 135);
    addRate(QStringLiteral("C1"), QDate::currentDate(), 137);

    // A date takes the nearest row on or before it: day minus 1 gives the 133 of day minus 3, and
    // day plus 2 gives the 135 of day plus 1. Before the first row the result is empty although C1
    // has an own rate of 130.5.
    const struct
    {
        QDate asOn;
        QString expected;
    } cases[] = {
        { day.addDays(-11), QString() }, // before the first rate
        { day.addDays(-10), QStringLiteral("131.25") },
        { day.addDays(-1), QStringLiteral("133.00") },
        { day, QStringLiteral("134.00") },
        { day.addDays(2), QStringLiteral("135.00") },
        { QDate(), QStringLiteral("137.00") }, // no date: the server's day
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asOn.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(GetCurrencyRate(*company, QStringLiteral("USD"), QStringLiteral("0.00"), c.asOn),
                  c.expected);
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(LookupsTest);
