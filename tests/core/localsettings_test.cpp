/*
 * Checks the local settings file from its sources to its use: the shipped SQLite file, the
 * calendar table and CSV reader behind it, the build with faulty templates, and a company filled
 * from it. The LocalSettingsFile tests need no company; they read the shipped file, parse text
 * given in the test, or build into a temporary folder from the source tree. DefaultDataTest copies
 * the template tables into a company database and checks that terms, settings, numbering schemes
 * and statement layouts agree with one another. The company has to be upgraded before the copy,
 * since the inserts need its tables.
 */
#include "tests/support/dbtest.h"

#include "core/localsettings/bscalendar.h"
#include "core/localsettings/csvfile.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using namespace vantrel::localsettings;
using namespace Qt::StringLiterals;

namespace {

// Source has to stand before the two paths made from it, as constants of one file are initialised
// in order. These paths lead to the source tree, while shippedFile() opens the file in the program
// folder, so a changed template shows there only once that file is built again.
const QString Source = QStringLiteral(VANTREL_SOURCE_DIR);
const QString Calendar = Source + u"/data/calendar/bs-calendar.csv"_s;
const QString Templates = Source + u"/data/templates"_s;

// Each call opens a connection of its own, which the caller owns and which closes with the
// pointer.
std::unique_ptr<db::Connection> shippedFile()
{
    return db::Connection::openSqliteFile(QDir(paths::programFolder()).filePath(FileName));
}

// The message of the DataError that `run` throws; empty when it throws none.
QString dataErrorOf(const std::function<void()> &run)
{
    // Only a DataError is turned into text. Any other exception passes through and fails the test,
    // so a wrong type of error is not taken for the expected message.
    try {
        run();
    } catch (const DataError &e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

TEST(LocalSettingsFile, ShippedFileHoldsTheServerRowAndEveryDay)
{
    const auto file = shippedFile();
    const db::Rows server = file->select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s);
    ASSERT_EQ(server.size(), 1);
    EXPECT_EQ(server[0].text(0), u"(local)"_s);
    // A null QString and an empty one compare equal, so it takes this check to show that the user
    // name is stored as empty text and not as Null.
    EXPECT_FALSE(server[0].isNull(1));
    EXPECT_EQ(server[0].text(1), QString());
    EXPECT_EQ(server[0].text(2), QString());

    // Both ways are single lookups by equality.
    const struct
    {
        // Day, month and year, with day and month padded to two digits. The lookup compares the
        // text for equality, so 1/1/2081 would not find the row of 01/01/2081.
        const char *miti;
        QDate ad;
    } days[] = {
        { "01/01/2000", { 1943, 4, 14 } }, { "01/01/2081", { 2024, 4, 13 } },
        { "01/01/2082", { 2025, 4, 14 } }, { "01/04/2082", { 2025, 7, 17 } },
        { "01/01/2083", { 2026, 4, 14 } }, { "30/12/2099", { 2043, 4, 13 } },
    };
    for (const auto &d : days) {
        SCOPED_TRACE(d.miti);
        EXPECT_EQ(
            file->select(u"SELECT M_date FROM tblDateMiti WHERE M_Miti = ?"_s, { QLatin1String(d.miti) })
                .first()
                .date(0),
            d.ad);
        EXPECT_EQ(file->scalar(u"SELECT M_Miti FROM tblDateMiti WHERE M_date = ?"_s, { d.ad }).toString(),
                  QLatin1String(d.miti));
    }
    // One row for every day from the first to the last, none outside.
    const db::Rows span = file->select(u"SELECT count(*), min(M_date), max(M_date) FROM tblDateMiti"_s);
    // daysTo gives the distance between the two dates, so 1 is added to count both ends: 36524 + 1
    // = 36525 rows for the hundred years.
    EXPECT_EQ(span[0].integer(0), QDate(1943, 4, 14).daysTo(QDate(2043, 4, 13)) + 1);
    EXPECT_EQ(span[0].date(1), QDate(1943, 4, 14));
    EXPECT_EQ(span[0].date(2), QDate(2043, 4, 13));
    // The day after the last one has no row, and scalar() then gives a null value.
    EXPECT_TRUE(
        file->scalar(u"SELECT M_Miti FROM tblDateMiti WHERE M_date = ?"_s, { QDate(2043, 4, 14) }).isNull());
}

TEST(LocalSettingsFile, CalendarTableIsChecked)
{
    const QString header = u"bs_year,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12\n"_s;
    const QString good2000 = u"2000,30,32,31,32,31,30,30,30,29,30,29,31\n"_s;
    const struct
    {
        // Each faulty text breaks one rule and keeps the others. Where month 4 has 33 days, month
        // 5 gives one up, so the year still adds up to 365 and only the limit for a month can
        // catch it. In the year of 364 days each month is acceptable and only the sum is wrong.
        // The value 3l ends in a letter, not in the digit one.
        QString text;
        const char *fault; // a part of the message; empty when the table is sound
    } cases[] = {
        { header + good2000 + u"2001,31,31,32,31,31,31,30,29,30,29,30,30\n"_s, "" },
        { header + QString(good2000).replace(u"32,31,30,30,30"_s, u"33,30,30,30,30"_s),
          "month 4 of 2000 has 33 days" },
        { header + u"2000,30,32,31,32,31,30,30,30,29,30,29,30\n"_s, "the year 2000 has 364 days" },
        { header + good2000 + u"2002,31,31,32,31,31,31,30,29,30,29,30,30\n"_s,
          "the year 2002 stands where 2001" },
        { header + u"2000,30,32,31,32,31,30,30,30,29,30,29,3l\n"_s, "\"3l\" is not a whole number" },
        { header + u"2000,30,32,31\n"_s, "line 2: 4 fields where the header has 13" },
        { u"year,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12\n"_s + good2000, "the header must be" },
        { header, "the table holds no year" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Parsing and checking both run inside the helper, since a fault may come from either
        // step.
        const QString message
            = dataErrorOf([&] { readBsCalendar(CsvFile::parse(u"bs-calendar.csv"_s, c.text)); });
        // The sound table needs its own comparison: contains() is true for an empty fault whatever
        // the message says, so it would hide an unexpected error.
        if (*c.fault == 0)
            EXPECT_EQ(message, QString());
        else
            EXPECT_TRUE(message.contains(QLatin1String(c.fault))) << message.toStdString();
    }

    // The two years have 365 days each. Month 1 of 2000 has 30 days, which take the indexes 0 to
    // 29, so index 31 is the second day of month 2. The last of the 730 days lies 729 days after
    // the first.
    const std::vector<BsDay> days = bsDays(readBsCalendar(
        CsvFile::parse(u"c"_s, header + good2000 + u"2001,31,31,32,31,31,31,30,29,30,29,30,30\n"_s)));
    ASSERT_EQ(days.size(), 365u + 365u);
    EXPECT_EQ(days.at(31).miti(), u"02/02/2000"_s);
    EXPECT_EQ(days.back().miti(), u"30/12/2001"_s);
    EXPECT_EQ(days.back().ad, QDate(1943, 4, 14).addDays(729));
}

TEST(LocalSettingsFile, CsvTellsEmptyTextFromNoValue)
{
    // The text mixes both kinds of line end, and holds a comma, doubled quotes and a line break
    // inside quoted fields. The empty line at the end must not become a row.
    const CsvFile csv
        = CsvFile::parse(u"t.csv"_s, u"A,B,C\r\n1,,\"\"\r\n\"x, \"\"y\"\"\",z,\"two\nlines\"\n\n"_s);
    EXPECT_EQ(csv.header, (QStringList { u"A"_s, u"B"_s, u"C"_s }));
    ASSERT_EQ(csv.rows.size(), 2);
    EXPECT_EQ(csv.rows[0][0].toString(), u"1"_s);
    // A field with nothing in it gives an invalid QVariant, the mark of no value, while a pair of
    // quotes gives a text that is empty but not null. Comparing with QString() alone would not
    // show the difference.
    EXPECT_FALSE(csv.rows[0][1].isValid());
    ASSERT_TRUE(csv.rows[0][2].isValid());
    EXPECT_FALSE(csv.rows[0][2].toString().isNull());
    EXPECT_EQ(csv.rows[0][2].toString(), QString());
    EXPECT_EQ(csv.rows[1][0].toString(), u"x, \"y\""_s);
    EXPECT_EQ(csv.rows[1][2].toString(), u"two\nlines"_s);
    EXPECT_EQ(csv.lines, (QList<int> { 2, 3 }));
    EXPECT_TRUE(dataErrorOf([] { CsvFile::parse(u"t.csv"_s, u"A\n\"open\n"_s); }).contains(u"not closed"_s));
}

TEST(LocalSettingsFile, FaultyTemplateNamesItsLineAndKeepsTheFileThatWasThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(FileName);
    // A sound file is built first, so that each failed build below finds one it could damage.
    buildLocalSettingsFile(target, Calendar, Templates);
    ASSERT_TRUE(QFile::exists(target));

    const struct
    {
        const char *table;
        const char *append; // a line added to the shipped template
        const char *fault;
    } cases[] = {
        { "SalesBillingTerm", "40,Excise,NOLEDGER,G,N,V,U,+,B,5,\"\",0,0", "SalesBillingTerm.csv, line 5:" },
        { "AccountGroup", "X,Y,Z,1,Assets,extra", "line 25: 6 fields where the header has 5" },
        { "Documentnumbering", "22,Other,JV,,someday,,2043-04-13,,A,JV-,,9,1,1,9,0,1",
          "\"someday\" does not fit the column StartDate" },
        { "SystemControl", "M,0.00,0.000,0,1,0,0,1,0,0,NPR,Rupees,Paisa,,,,,,,,,,,,20,99,W,N,N,N,W,0,10,1,1",
          "SystemControl.csv, line 3:" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // Each case starts from a fresh copy, so that faults don't add up and the templates in the
        // source tree stay as they are.
        QTemporaryDir templates;
        for (const QString &name : templateTables())
            QFile::copy(Templates + u'/' + name + u".csv"_s, templates.filePath(name + u".csv"_s));
        QFile file(templates.filePath(QLatin1String(c.table) + u".csv"_s));
        // Append writes after the last byte, so the shipped template has to end in a line break;
        // otherwise the added text would join its last row.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(c.append) + '\n');
        file.close();
        const QString message
            = dataErrorOf([&] { buildLocalSettingsFile(target, Calendar, templates.path()); });
        EXPECT_TRUE(message.contains(QLatin1String(c.fault))) << message.toStdString();
        // A failed build must leave the earlier file in place and remove its own partial one, also
        // when several builds fail one after the other.
        EXPECT_TRUE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(target + u".partial"_s));
    }
    // A column the table does not have.
    QTemporaryDir templates;
    for (const QString &name : templateTables())
        QFile::copy(Templates + u'/' + name + u".csv"_s, templates.filePath(name + u".csv"_s));
    QFile area(templates.filePath(u"AccountGroup.csv"_s));
    // The copy is replaced by a header alone, with GrpDescription where the table has GrpDesc. The
    // build must refuse the column name even though no row uses it.
    ASSERT_TRUE(area.open(QIODevice::WriteOnly | QIODevice::Truncate));
    area.write("GrpCode,GrpDescription\n");
    area.close();
    EXPECT_TRUE(dataErrorOf([&] {
                    buildLocalSettingsFile(target, Calendar, templates.path());
                }).contains(u"the table AccountGroup has no column GrpDescription"_s));
}

// The templates reach a new company by column position, as company creation copies
// them; the company tables' keys, references and required columns then hold.
class DefaultDataTest : public test::DbTest
{
protected:
    // The insert names as many of the company's leading columns as the template table has and
    // fills them in order, so both layouts must begin alike. The function returns void because
    // ASSERT_LE leaves it with a plain return.
    void copyTemplates(db::Connection &company)
    {
        const auto file = shippedFile();
        for (const QString &table : templateTables()) {
            // A Null of these three tables is written as the empty text.
            const bool nullAsEmpty = table == u"PurchaseBillingTerm"_s || table == u"SalesBillingTerm"_s
                || table == u"Documentnumbering"_s;
            const db::Rows rows = file->select(u"SELECT * FROM "_s + table);
            const QStringList columns = company.columns(table);
            ASSERT_LE(rows.columnCount(), columns.size()) << table.toStdString();
            // Only names are put into the text, and the values are bound: a template table of
            // three columns ends in VALUES (?, ?, ?).
            const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                table, columns.mid(0, rows.columnCount()).join(u", "_s),
                QStringList(rows.columnCount(), u"?"_s).join(u", "_s));
            for (const auto &row : rows) {
                QVariantList values;
                for (qsizetype c = 0; c < rows.columnCount(); ++c)
                    values.append(row.isNull(c) && nullAsEmpty ? QVariant(u""_s) : row.value(c));
                company.execute(insert, values);
            }
        }
    }
};

TEST_P(DefaultDataTest, TemplatesMakeASoundCompany)
{
    db::Connection &company = database(u"AB001"_s);
    upgradeCompanyDatabase(company);
    // The templates have the company tables' layouts, column for column.
    const auto file = shippedFile();
    for (const QString &table : templateTables()) {
        // The names are compared without regard to case, but their order counts, since the copy
        // goes by position.
        QStringList shipped;
        for (const QString &column : file->columns(table))
            shipped.append(column.toLower());
        QStringList own;
        for (const QString &column : company.columns(table))
            own.append(column.toLower());
        EXPECT_EQ(shipped, own) << table.toStdString();
    }
    // The queries below need the copied rows, so an error during the copy ends the test here.
    ASSERT_NO_THROW(copyTemplates(company));

    // The four primary groups, each with groups and ledgers.
    EXPECT_EQ(company.scalar(u"SELECT count(DISTINCT PrimaryGrp) FROM AccountGroup"_s).toInt(), 4);
    // Four distinct names could still include a misspelt one; this count shows that they are the
    // four expected.
    EXPECT_EQ(company
                  .scalar(u"SELECT count(*) FROM AccountGroup WHERE PrimaryGrp NOT IN "
                          u"('Assets', 'Liabilities', 'Income', 'Expenditure')"_s)
                  .toInt(),
              0);
    EXPECT_EQ(company
                  .scalar(u"SELECT count(*) FROM GeneralLedger WHERE Catagory NOT IN ('Customer', 'Vendor', "
                          u"'Customer/Vendor', 'Others', 'Cash Book', 'Bank Book')"_s)
                  .toInt(),
              0);

    // VAT 13 % is term 20 on both sides, computed on the bill after the lower terms, and
    // the settings row names it; every term posts to a ledger the term masters offer.
    for (const char *side : { "Sales", "Purchase" }) {
        SCOPED_TRACE(side);
        const QString p = QLatin1String(side) == u"Sales"_s ? u"ST"_s : u"PT"_s;
        // For Sales this reads STDesc, STRate and SalesBillingTerm. Catagory carries its table's
        // name because GeneralLedger has a column of that name too.
        const QString sql
            = u"SELECT %1Desc, %1Rate, Sign, %2BillingTerm.Catagory FROM %2BillingTerm "
              u"JOIN GeneralLedger ON GeneralLedger.GlCode = %2BillingTerm.GLCode WHERE %1Code = 20"_s.arg(
                  p, QLatin1String(side));
        const db::Rows vat = company.select(sql);
        // The inner join drops a term whose GLCode has no ledger, so a single row also shows that
        // the ledger of the term exists.
        ASSERT_EQ(vat.size(), 1);
        EXPECT_EQ(vat[0].text(0), u"VAT"_s);
        EXPECT_EQ(vat[0].number(1), 13.0);
        EXPECT_EQ(vat[0].text(2), u"+"_s);
        EXPECT_EQ(vat[0].text(3), u"G"_s);
        EXPECT_EQ(
            company
                .scalar(u"SELECT count(*) FROM %1BillingTerm JOIN GeneralLedger ON GeneralLedger.GlCode = "
                        u"%1BillingTerm.GLCode WHERE GeneralLedger.Catagory <> 'Others'"_s.arg(
                            QLatin1String(side)))
                .toInt(),
            0);
        // Below 20 the terms that change the taxable amount, above it the rounding.
        EXPECT_GT(company
                      .scalar(u"SELECT count(*) FROM %1BillingTerm WHERE %2Code < 20 AND Sign = '-'"_s.arg(
                          QLatin1String(side), p))
                      .toInt(),
                  0);
        // Exactly one rounding term is expected on each side, while the check before it asks only
        // for at least one deduction.
        EXPECT_EQ(
            company
                .scalar(u"SELECT count(*) FROM %1BillingTerm WHERE %2Code > 20 AND Catagory = 'R'"_s.arg(
                    QLatin1String(side), p))
                .toInt(),
            1);
    }
    const db::Rows settings = company.select(u"SELECT STCode, PTCode FROM SystemControl"_s);
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0].integer(0), 20);
    EXPECT_EQ(settings[0].integer(1), 20);

    // The settings row's ledgers are of the kinds the system control form admits.
    const struct
    {
        const char *column;
        const char *admits; // a condition on GeneralLedger and AccountGroup
    } ledgers[] = {
        { "PLCode", "PrimaryGrp IN ('Assets', 'Liabilities') AND Catagory = 'Others'" },
        { "DebtorsCode", "PrimaryGrp IN ('Assets', 'Liabilities') AND Catagory = 'Others'" },
        { "CreditorsCode", "PrimaryGrp IN ('Assets', 'Liabilities') AND Catagory = 'Others'" },
        { "ClosingBS", "PrimaryGrp IN ('Assets', 'Liabilities') AND Catagory = 'Others'" },
        { "CBCode", "Catagory IN ('Cash Book', 'Bank Book')" },
        { "SBCode", "PrimaryGrp IN ('Income', 'Expenditure') AND Catagory = 'Others'" },
        { "SRCode", "PrimaryGrp IN ('Income', 'Expenditure') AND Catagory = 'Others'" },
        { "PRCode", "PrimaryGrp IN ('Income', 'Expenditure') AND Catagory = 'Others'" },
        { "OpeningPL", "PrimaryGrp IN ('Income', 'Expenditure') AND Catagory = 'Others'" },
        { "ClosingPL", "PrimaryGrp IN ('Income', 'Expenditure') AND Catagory = 'Others'" },
        { "PBCode", "PrimaryGrp = 'Expenditure' AND Catagory = 'Others'" },
    };
    // The count is 1 only if the settings row names a ledger, that ledger and its group exist, and
    // the condition holds. Any miss drops the row from the joins and gives 0. The join with
    // AccountGroup is what lets a condition use PrimaryGrp.
    for (const auto &l : ledgers) {
        SCOPED_TRACE(l.column);
        // Column and condition come from the fixed list above.
        EXPECT_EQ(
            company
                .scalar(u"SELECT count(*) FROM SystemControl JOIN GeneralLedger ON GeneralLedger.GlCode = "
                        u"SystemControl.%1 JOIN AccountGroup ON AccountGroup.GrpCode = GeneralLedger.GrpCode "
                        u"WHERE %2"_s.arg(QLatin1String(l.column), QLatin1String(l.admits)))
                .toInt(),
            1);
    }

    // One automatic scheme for each numbered document kind, its dates as Miti too.
    QStringList modules;
    for (const auto &row :
         company.select(u"SELECT Module FROM Documentnumbering WHERE NumberingType = 'A'"_s))
        modules.append(row.text(0));
    // The query asks for no order, so the list is sorted before it is compared. A module with two
    // automatic schemes would stand in it twice and fail, just as a missing one would.
    modules.sort();
    EXPECT_EQ(modules, (QStringList { u"BOM"_s, u"CB"_s, u"CN"_s, u"DN"_s, u"FI"_s, u"FR"_s, u"GT"_s,
                                      u"JV"_s,  u"MI"_s, u"MR"_s, u"PB"_s, u"PC"_s, u"PE"_s, u"PO"_s,
                                      u"PR"_s,  u"SA"_s, u"SB"_s, u"SC"_s, u"SE"_s, u"SO"_s, u"SR"_s }));
    for (const auto &row : company.select(
             u"SELECT StartDate, StartMiti, ENDDate, ENDMiti, Prefix, TotLenght FROM Documentnumbering"_s)) {
        // Columns 0 and 2 hold the dates and the column after each holds its Miti, hence c + 1.
        // The calendar of the shipped file decides what is right.
        for (int c : { 0, 2 }) {
            EXPECT_EQ(file->scalar(u"SELECT M_Miti FROM tblDateMiti WHERE M_date = ?"_s, { row.date(c) })
                          .toString(),
                      row.text(c + 1));
        }
        EXPECT_LE(row.integer(5), 15); // a number fits VNo
        // At least four places must remain once the prefix is taken off the length: a length of 9
        // with a prefix of three characters leaves 6.
        EXPECT_GT(row.integer(5) - row.text(4).size(), 3);
    }

    // The statement layouts: rows keyed 0, 1, 2, ... for each kind; each group row
    // names a group, and each total adds groups of its statement's primary groups.
    for (const char *kind : { "Income", "Balance" }) {
        SCOPED_TRACE(kind);
        QList<qint64> keys;
        for (const auto &row : company.select(u"SELECT TotKey, TType, TCode FROM IncomeStatementLayout "
                                              u"WHERE MType = ?"_s,
                                              { QLatin1String(kind) })) {
            // The key is read as text and sorted as a number, since as text 10 would come before
            // 2.
            keys.append(row.text(0).toLongLong());
            if (row.text(1) == u"Account Group"_s) {
                EXPECT_EQ(
                    company.scalar(u"SELECT count(*) FROM AccountGroup WHERE GrpCode = ?"_s, { row.text(2) })
                        .toInt(),
                    1)
                    << row.text(2).toStdString();
            }
            // A total without a row in the second table would have nothing to add, so each needs
            // at least one under the same MType and TotKey.
            if (row.text(1) == u"Total"_s) {
                EXPECT_GT(company
                              .scalar(u"SELECT count(*) FROM IncomeStatementLayoutTotal WHERE MType = ? AND "
                                      u"TotKey = ?"_s,
                                      { QLatin1String(kind), row.text(0) })
                              .toInt(),
                          0);
            }
        }
        std::sort(keys.begin(), keys.end());
        // The loop below would pass on an empty list without checking anything. After the sort
        // each key must equal its index, which rules out gaps and duplicates: 0, 1, 3 and 0, 1, 1
        // both fail at index 2.
        ASSERT_FALSE(keys.isEmpty());
        for (qsizetype i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i], i);
        const QString primaries = QLatin1String(kind) == u"Income"_s ? u"('Income', 'Expenditure')"_s
                                                                     : u"('Assets', 'Liabilities')"_s;
        // The left join keeps each row of a total and gives a Null GrpCode where no group has that
        // description and an allowed primary group; those rows are counted. The condition on
        // PrimaryGrp has to stay in the ON part: in the WHERE part it would drop the very rows
        // that are looked for, and the count would be 0 whatever the data.
        EXPECT_EQ(
            company
                .scalar(u"SELECT count(*) FROM IncomeStatementLayoutTotal t LEFT JOIN AccountGroup g ON "
                        u"g.GrpDesc = t.TotOf AND g.PrimaryGrp IN "_s
                            + primaries + u" WHERE t.MType = ? AND g.GrpCode IS NULL"_s,
                        { QLatin1String(kind) })
                .toInt(),
            0);
    }
}

// The TEST_P above needs this instantiation to run at all.
VANTREL_ON_BOTH_ENGINES(DefaultDataTest);

} // namespace
