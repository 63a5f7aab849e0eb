// Companies: creation with and without default data, the company list per user,
// opening, editing.
#include "core/calendar/dates.h"
#include "core/company/companysettings.h"
#include "tests/core/company/companyfixture.h"
#include "tests/core/company/tablecontent.h"
#include "tests/support/messagescript.h"
#include "tests/support/stalecases.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class Companies : public test::CompanyFixture
{
};

const QStringList DefaultDataTables = { u"AccountGroup"_s,          u"GeneralLedger"_s,
                                        u"PurchaseBillingTerm"_s,   u"SalesBillingTerm"_s,
                                        u"Documentnumbering"_s,     u"SystemControl"_s,
                                        u"IncomeStatementLayout"_s, u"IncomeStatementLayoutTotal"_s };

TEST_P(Companies, CreationWithDefaultDataGivesAReadyCompany)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
    ASSERT_TRUE(server().exists(u"AB001"_s));
    db::Connection &own = company();
    EXPECT_EQ(own.databaseName(), u"AB001"_s);
    EXPECT_TRUE(isCompanyDatabaseCurrent(own));

    // Ledgers, VAT as term 20 on both sides, a numbering scheme per numbered kind.
    EXPECT_GT(count(own, u"GeneralLedger"_s), 10);
    EXPECT_EQ(own.scalar(u"SELECT STDesc FROM SalesBillingTerm WHERE STCode = 20"_s).toString(), u"VAT"_s);
    EXPECT_EQ(own.scalar(u"SELECT PTDesc FROM PurchaseBillingTerm WHERE PTCode = 20"_s).toString(), u"VAT"_s);
    EXPECT_EQ(own.scalar(u"SELECT count(DISTINCT Module) FROM Documentnumbering"_s).toInt(), 21);
    for (const QString &table : DefaultDataTables)
        EXPECT_EQ(count(own, table), count(local(), table)) << table.toStdString();
    // A Null of a numbering scheme's text arrives as the empty text.
    EXPECT_EQ(own.scalar(u"SELECT count(*) FROM Documentnumbering WHERE Suffix IS NULL"_s).toInt(), 0);

    // The company's own row: copied from the system row, completed by the form's fields.
    const db::Rows row
        = own.select(u"SELECT Initial, CompDesc, StartDate, BackupPath, IRDUserName, IRDPassword, "
                     u"FisicalYear, Databaseversion FROM CompanyMaster"_s);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].text(0), u"AB"_s);
    EXPECT_EQ(row[0].text(1), u"Annapurna Traders"_s);
    EXPECT_EQ(row[0].date(2), QDate(2024, 7, 16));
    EXPECT_EQ(row[0].text(3), QString());
    EXPECT_EQ(row[0].text(4), u"ird-user"_s);
    EXPECT_EQ(row[0].text(5), u"s3cret"_s);
    EXPECT_EQ(row[0].text(6), u"2081/82"_s);
    EXPECT_EQ(row[0].text(7), SchemaVersion);
}

TEST_P(Companies, CreationWithoutDefaultDataLeavesTheTablesEmpty)
{
    create(u"XY1"_s, u"Xylo Industries"_s, false);
    db::Connection &own = company();
    for (const QString &table : DefaultDataTables)
        EXPECT_EQ(count(own, table), 0) << table.toStdString();
    EXPECT_EQ(count(own, u"CompanyMaster"_s), 1);
    // The entry window starts as the company's period.
    const db::Rows range = own.select(u"SELECT StDate, EnDate FROM ActiveDateRange"_s);
    ASSERT_EQ(range.size(), 1);
    EXPECT_EQ(range[0].date(0), QDate(2024, 7, 16));
    EXPECT_EQ(range[0].date(1), QDate(2025, 7, 16));
    // The copy never runs over account groups a company already has.
    CopyDefaultData(own, local());
    own.execute(u"INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
                u"('OWN', 'Own Group', 'OWN', 'Assets')"_s);
    const int ledgers = count(own, u"GeneralLedger"_s);
    CopyDefaultData(own, local());
    EXPECT_EQ(count(own, u"GeneralLedger"_s), ledgers);
}

// The shipped numbering schemes serve from the first day of 2080. A company whose years
// begin before it is given schemes that serve from its own first day, a later company the
// schemes as shipped; either way they serve to the last day of the calendar.
TEST_P(Companies, TheSchemesOfANewCompanyServeFromItsFirstDay)
{
    const struct
    {
        const char *initial;
        const char *firstDay;
        const char *servedFrom;
    } cases[] = {
        { "EA", "01/04/2079", "01/04/2079" },
        { "LA", "01/04/2081", "01/01/2080" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firstDay);
        CompanyDetails d
            = details(QString::fromLatin1(c.initial), QString::fromLatin1(c.initial) + u" Traders"_s);
        d.start = MitiToDate(local(), QString::fromLatin1(c.firstDay));
        ASSERT_TRUE(d.start.isValid());
        d.end = d.start.addYears(1).addDays(-1);
        ASSERT_TRUE(CreateCompanyDatabase({ d, {}, true }));
        const db::Rows schemes = company().select(
            u"SELECT DISTINCT StartDate, StartMiti, ENDDate, ENDMiti FROM Documentnumbering"_s);
        ASSERT_EQ(schemes.size(), 1);
        EXPECT_EQ(schemes[0].date(0), MitiToDate(local(), QString::fromLatin1(c.servedFrom)));
        EXPECT_EQ(schemes[0].text(1), QString::fromLatin1(c.servedFrom));
        EXPECT_EQ(schemes[0].date(2), QDate(2043, 4, 13));
        EXPECT_EQ(schemes[0].text(3), u"30/12/2099"_s);
        EXPECT_EQ(count(company(), u"Documentnumbering"_s), 21);
    }
}

TEST_P(Companies, TheDefaultDataArrivesWholeOrNotAtAll)
{
    create(u"AB"_s, u"Annapurna Traders"_s, false);
    // The third sales term names a ledger that is not there; the terms before it and the
    // tables before them were copied already when it is refused.
    local().executeDdl(u"PRAGMA foreign_keys = OFF"_s);
    local().execute(u"UPDATE SalesBillingTerm SET GLCode = 'NOLEDGER' WHERE STCode = 30"_s);
    try {
        CopyDefaultData(company(), local());
        ADD_FAILURE() << "the refused row was not reported";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.serverText().startsWith(u"SalesBillingTerm: "_s)) << e.serverText().toStdString();
    }
    for (const QString &table : DefaultDataTables)
        EXPECT_EQ(count(company(), table), 0) << table.toStdString();
}

TEST_P(Companies, InitialsAreALetterFollowedByLettersOrDigits)
{
    const struct
    {
        const char *initials;
        bool valid;
    } cases[] = {
        { "A", true },      { "ab", true },   { "AB12", true }, { "1AB", false },
        { "", false },      { "A-B", false }, { "A B", false }, { "A_B", false },
        { "ABCDE", false }, { "A;B", false }, { "AÉ", false },  { "A/B", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidCompanyInitials(QString::fromUtf8(c.initials)), c.valid) << c.initials;

    EXPECT_THROW(CreateCompanyDatabase({ details(u"A/B"_s, u"Slash Traders"_s), {}, false }), CompanyError);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(Connections::instance().hasCompany());
}

TEST_P(Companies, AFailedCreationLeavesNoCompanyListed)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const struct
    {
        const char *what;
        std::function<void()> spoil;
        QString initial;
        QString name;
    } cases[] = {
        // The system row is refused: the name is another company's.
        { "duplicate name", [] {}, u"CD"_s, u"Annapurna Traders"_s },
        // The default data is refused half way: a term names a ledger that is not there.
        { "faulty template",
          [this] {
              local().executeDdl(u"PRAGMA foreign_keys = OFF"_s);
              local().execute(
                  u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, "
                  u"UnitType, Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES "
                  u"(99, 'Ghost', 'NOLEDGER', 'G', 'N', 'V', 'U', '+', 'B', 1, '', 0, 0)"_s);
          },
          u"CD"_s, u"Chandra Stores"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_ANY_THROW(CreateCompanyDatabase({ details(c.initial, c.name), {}, true }));
        EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
        EXPECT_FALSE(server().exists(u"CD001"_s));
        EXPECT_FALSE(Connections::instance().hasCompany() && company().databaseName() == u"CD001"_s);
        // No backup of the removed company stays behind.
        EXPECT_EQ(QDir(defaultBackupFolder()).entryList({ u"CD*"_s }, QDir::Files), QStringList());
    }
}

TEST_P(Companies, AnExistingCompanyDatabaseIsUsedOnlyWhenTheUserAgrees)
{
    // A whole company database that no system row lists.
    create(u"EF"_s, u"Everest Foods"_s, false);
    company().executeDdl(u"CREATE TABLE Probe (x INTEGER)"_s);
    Connections::instance().setCompany(nullptr);
    system().execute(u"DELETE FROM CompanyMaster WHERE Initial = ?"_s, { u"EF"_s });
    // The creation asks nothing itself: it gives the question back and makes nothing.
    test::MessageScript messages;
    const CompanyCreation asked = CreateCompanyDatabase({ details(u"EF"_s, u"Everest Foods"_s), {}, true });
    EXPECT_FALSE(asked.created);
    EXPECT_EQ(asked.question, u"There is aleardy exists Database EF001 Do you want to use it ?"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(server().exists(u"EF001"_s));
    // Asked Yes, the caller runs it again with the user's agreement.
    EXPECT_TRUE(CreateCompanyDatabase({ details(u"EF"_s, u"Everest Foods"_s), {}, true, true }));
    EXPECT_EQ(listed(), QStringList { u"Everest Foods"_s });
    EXPECT_TRUE(company().tableExists(u"Probe"_s));
    EXPECT_EQ(count(company(), u"CompanyMaster"_s), 1);
    EXPECT_GT(count(company(), u"GeneralLedger"_s), 0);
}

TEST_P(Companies, ALeftoverDatabaseWithoutACompanyIsRemovedNotOffered)
{
    // What a creation broken off before the company's row leaves: no question is asked
    // (the script would fail on one), and the company is made afresh.
    database(u"EF001"_s).executeDdl(u"CREATE TABLE Probe (x INTEGER)"_s);
    test::MessageScript messages;
    EXPECT_TRUE(CreateCompanyDatabase({ details(u"EF"_s, u"Everest Foods"_s), {}, true }));
    EXPECT_EQ(listed(), QStringList { u"Everest Foods"_s });
    EXPECT_FALSE(company().tableExists(u"Probe"_s));
    EXPECT_GT(count(company(), u"GeneralLedger"_s), 0);
}

// A creation broken off after a step, by a failure (what was made is removed) or by a kill
// (what was made stays): each step is a case of its own, so that no one case holds them all.
class CreationBrokenOff : public Companies
{
protected:
    void breakOffAfter(CreationStep step, bool asKill)
    {
        const QString initial = u"K%1"_s.arg(int(step));
        const QString name = u"Kailash %1"_s.arg(int(step));
        const QString database = companyDatabaseName(initial);
        setCompanyCreationProbe(
            [step](CreationStep reached) {
                if (reached == step)
                    throw db::Error(db::ErrorKind::Connection, u"broken off"_s);
            },
            asKill);
        EXPECT_THROW(CreateCompanyDatabase({ details(initial, name), {}, true }), db::Error);
        setCompanyCreationProbe({});

        // Listed means whole: the company's row, its stamp and its default data.
        if (listed().contains(name)) {
            ASSERT_TRUE(server().exists(database));
            auto own = server().open(database);
            EXPECT_TRUE(isCompanyDatabaseCurrent(*own));
            EXPECT_EQ(own->scalar(u"SELECT FisicalYear FROM CompanyMaster"_s).toString(), u"2081/82"_s);
            EXPECT_GT(count(*own, u"GeneralLedger"_s), 0);
            EXPECT_GT(count(*own, u"Documentnumbering"_s), 0);
            ASSERT_NO_THROW(OpenCompany(database));
            return;
        }
        if (!asKill) {
            EXPECT_FALSE(server().exists(database)) << "a failed creation removes its database";
        }
        // Not listed: the company can be created again. A whole database left behind is
        // offered; a half-made one is removed without a word.
        const bool whole = asKill && step == CreationStep::ContentsWritten;
        test::MessageScript messages;
        const CompanyCreation made = CreateCompanyDatabase({ details(initial, name), {}, true });
        if (whole) {
            EXPECT_EQ(made.question, u"There is aleardy exists Database %1 Do you want to use it ?"_s.arg(database));
            ASSERT_TRUE(CreateCompanyDatabase({ details(initial, name), {}, true, true }));
        } else {
            ASSERT_TRUE(made);
        }
        EXPECT_TRUE(listed().contains(name));
        EXPECT_TRUE(isCompanyDatabaseCurrent(company()));
        EXPECT_EQ(count(company(), u"CompanyMaster"_s), 1);
        EXPECT_EQ(count(company(), u"AccountGroup"_s), count(local(), u"AccountGroup"_s));
    }
};

TEST_P(CreationBrokenOff, FailedOnceTheDatabaseIsMade) { breakOffAfter(CreationStep::DatabaseMade, false); }
TEST_P(CreationBrokenOff, FailedOnceTheLayoutIsMade) { breakOffAfter(CreationStep::LayoutMade, false); }
TEST_P(CreationBrokenOff, FailedOnceTheContentsAreWritten) { breakOffAfter(CreationStep::ContentsWritten, false); }
TEST_P(CreationBrokenOff, FailedOnceListed) { breakOffAfter(CreationStep::Listed, false); }
TEST_P(CreationBrokenOff, FailedOnceOpened) { breakOffAfter(CreationStep::Opened, false); }
TEST_P(CreationBrokenOff, KilledOnceTheDatabaseIsMade) { breakOffAfter(CreationStep::DatabaseMade, true); }
TEST_P(CreationBrokenOff, KilledOnceTheLayoutIsMade) { breakOffAfter(CreationStep::LayoutMade, true); }
TEST_P(CreationBrokenOff, KilledOnceTheContentsAreWritten) { breakOffAfter(CreationStep::ContentsWritten, true); }
TEST_P(CreationBrokenOff, KilledOnceListed) { breakOffAfter(CreationStep::Listed, true); }
TEST_P(CreationBrokenOff, KilledOnceOpened) { breakOffAfter(CreationStep::Opened, true); }

TEST_P(Companies, TheFirstBackupHoldsTheDefaultData)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    ASSERT_TRUE(lastDailyBackup().taken);
    auto backup = db::Connection::openSqliteFileReadOnly(lastDailyBackup().file);
    for (const QString &table : DefaultDataTables)
        EXPECT_EQ(count(*backup, table), count(company(), table)) << table.toStdString();
    EXPECT_EQ(backup->scalar(u"SELECT FisicalYear FROM CompanyMaster"_s).toString(), u"2081/82"_s);
}

TEST_P(Companies, ADatabaseWithoutItsCompanyIsRefusedAndItsBackupKept)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    const QString backup = lastDailyBackup().file;
    ASSERT_FALSE(backup.isEmpty());
    QFile original(backup);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    Connections::instance().setCompany(nullptr);

    const struct
    {
        const char *what;
        std::function<void()> spoil;
    } cases[] = {
        { "emptied",
          [this] {
              if (engine() == db::Engine::SQLite) {
                  // The file cut to nothing, as a full disk or a bad copy leaves it.
                  const QString file = server().sqliteFile(u"AB001"_s);
                  for (const QString &suffix : { u"-wal"_s, u"-shm"_s })
                      QFile::remove(file + suffix);
                  QFile f(file);
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
              } else {
                  server().drop(u"AB001"_s);
                  server().create(u"AB001"_s);
              }
          } },
        { "without its company row",
          [this] {
              Connections::instance().setCompany(nullptr);
              server().drop(u"AB001"_s);
              server().create(u"AB001"_s);
              upgradeCompanyDatabase(*server().open(u"AB001"_s));
          } },
        { "another program's file",
          [this] {
              if (engine() != db::Engine::SQLite)
                  return;
              QFile f(server().sqliteFile(u"AB001"_s));
              ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
              f.write("PK\x03\x04 a zip file or a letter, saved under the company's name");
          } },
    };
    // Whether the database holds the company's tables; a file that is no database holds none.
    const auto tables = [this] {
        try {
            return server().open(u"AB001"_s)->tableExists(u"AccountGroup"_s);
        } catch (const db::Error &e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Damaged);
            return false;
        }
    };
    const auto fileContents = [this] {
        QFile f(server().sqliteFile(u"AB001"_s));
        return engine() == db::Engine::SQLite && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const bool hadTables = tables();
        const QByteArray contents = fileContents();
        try {
            OpenCompany(u"AB001"_s);
            ADD_FAILURE() << "the database was opened";
        } catch (const db::Error &e) {
            // The program's own words, never SQLite's "file is not a database".
            EXPECT_TRUE(e.serverText().startsWith(u"The database AB001 holds no company"_s))
                << e.serverText().toStdString();
        }
        EXPECT_FALSE(Connections::instance().hasCompany());
        // Nothing was made of it: no tables added, no backup taken over the good one; an
        // empty or foreign file is left as it was (SQLite wrote 4,096 bytes into an empty one).
        EXPECT_EQ(tables(), hadTables);
        if (!hadTables && !contents.startsWith("SQLite format 3")) {
            EXPECT_EQ(fileContents(), contents);
        }
        QFile kept(backup);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == before);
        EXPECT_EQ(QDir(defaultBackupFolder()).entryList(QDir::Files), QStringList { QFileInfo(backup).fileName() });
    }
}

TEST_P(Companies, OpeningAnotherCompanyClosesTheOpenCompanysForms)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    create(u"CD"_s, u"Chandra Stores"_s);
    bool refuse = true;
    int asked = 0;
    Connections::instance().setCompanyChangeGuard([&] {
        ++asked;
        return !refuse;
    });
    // A form that will not close keeps the open company, and nothing is made.
    EXPECT_THROW(OpenCompany(u"AB001"_s), db::Error);
    EXPECT_EQ(company().databaseName(), u"CD001"_s);
    EXPECT_THROW(CreateCompanyDatabase({ details(u"EF"_s, u"Everest Foods"_s), {}, false }), db::Error);
    EXPECT_FALSE(server().exists(u"EF001"_s));
    EXPECT_EQ(listed().size(), 2);
    refuse = false;
    EXPECT_NO_THROW(OpenCompany(u"AB001"_s));
    EXPECT_EQ(company().databaseName(), u"AB001"_s);
    EXPECT_EQ(asked, 3);
}

TEST_P(Companies, TheListShowsEachUserHisCompanies)
{
    create(u"ZT"_s, u"Zeta Traders"_s);
    create(u"AL"_s, u"Alpha Hardware"_s);
    create(u"MD"_s, u"mid Valley Stores"_s);
    for (const auto &[user, company] : { std::pair { "Ram", "Zeta Traders" },
                                         { "Ram", "Alpha Hardware" },
                                         { "Ram", "Alpha Hardware" },
                                         { "Ram", "Ghost Company" },
                                         { "Sita", "mid Valley Stores" },
                                         { "Boss", "Alpha Hardware" } })
        system().execute(u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES (?, ?)"_s,
                         { QLatin1String(user), QLatin1String(company) });
    // Boss is an administrator by type, not by name.
    system().execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                     u"VALUES ('Boss', 'The Boss', 'Administrator', ?, ?, '')"_s,
                     { QDate(2024, 1, 1), QDate(2030, 1, 1) });

    const QStringList all = { u"Alpha Hardware"_s, u"mid Valley Stores"_s, u"Zeta Traders"_s };
    EXPECT_EQ(listed(u"Admin"_s), all);
    EXPECT_EQ(listed(u"ADMIN"_s), all);
    EXPECT_EQ(listed(u"admin"_s), all);
    EXPECT_EQ(listed(u"Ram"_s), (QStringList { u"Alpha Hardware"_s, u"Zeta Traders"_s }));
    EXPECT_EQ(listed(u"Sita"_s), QStringList { u"mid Valley Stores"_s });
    EXPECT_EQ(listed(u"Boss"_s), QStringList { u"Alpha Hardware"_s });
    EXPECT_EQ(listed(u"Hari"_s), QStringList());
    EXPECT_EQ(CompanyList(system(), u"Sita"_s).first().initial, u"MD"_s);
}

TEST_P(Companies, OpeningUpgradesAnUnstampedDatabase)
{
    // A database of an older release: a company row without the newer columns, and no
    // settings tables at all.
    db::Connection &old = database(u"OL001"_s);
    old.executeDdl(u"CREATE TABLE CompanyMaster (Initial VARCHAR(4) NOT NULL PRIMARY KEY, "
                   u"CompDesc VARCHAR(50) NOT NULL, StartDate DATE NOT NULL, EndDate DATE NOT NULL)"_s);
    old.execute(u"INSERT INTO CompanyMaster VALUES ('OL', 'Old Books', '2023-07-17', '2024-07-15')"_s);
    system().execute(
        u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
        { u"OL"_s, u"Old Books"_s, QDate(2023, 7, 17), QDate(2024, 7, 15) });
    EXPECT_FALSE(isCompanyDatabaseCurrent(old));

    ASSERT_NO_THROW(OpenCompany(u"OL001"_s));
    db::Connection &own = company();
    EXPECT_TRUE(isCompanyDatabaseCurrent(own));
    for (const QString &table : { u"SystemControl"_s, u"ActiveDateRange"_s, u"LastBackupDate"_s, u"Log"_s })
        EXPECT_TRUE(own.tableExists(table)) << table.toStdString();
    // Then the settings (which seed the entry window in the new table), then the backup.
    EXPECT_EQ(count(own, u"ActiveDateRange"_s), 1);
    EXPECT_EQ(session().ActiveDateFrom, QDate(2023, 7, 17));
    ASSERT_TRUE(lastDailyBackup().taken);
    auto backup = db::Connection::openSqliteFileReadOnly(lastDailyBackup().file);
    EXPECT_EQ(count(*backup, u"ActiveDateRange"_s), 1);
    EXPECT_EQ(backup->scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), SchemaVersion);
}

TEST_P(Companies, BooksOfANewerLayoutAreNeitherOpenedNorChanged)
{
    create(u"AB"_s, u"Annapurna Traders"_s, true);
    Connections::instance().setCompany(nullptr);
    // A later release's books: stamped with its layout, holding a table this one does not
    // know. Without the stamps' table and with the day's backup due, any upgrade or opening
    // would show in them.
    db::Connection &books = database(u"AB001"_s);
    books.execute(u"UPDATE CompanyMaster SET Databaseversion = '1.6'"_s);
    books.executeDdl(u"CREATE TABLE LaterLedger (Code VARCHAR(15))"_s);
    books.execute(u"INSERT INTO LaterLedger (Code) VALUES ('L1')"_s);
    books.executeDdl(u"DROP TABLE RecordStamp"_s);
    books.execute(u"DELETE FROM LastBackupDate"_s);
    const auto content = [&] {
        QStringList lines;
        for (const tables::Table &table : tables::companyTables())
            lines << table.name
                  << (books.tableExists(table.name) ? test::contentOf(books, table) : QStringList());
        return lines << books.columns(u"LaterLedger"_s)
                     << books.scalar(u"SELECT Code FROM LaterLedger"_s).toString();
    };
    const QStringList before = content();
    const QStringList backups = QDir(defaultBackupFolder()).entryList(QDir::Files);
    const QString words = newerLayoutText(u"1.6"_s);

    // Opened, and taken as it is by File > New.
    const std::function<void()> ways[] = {
        [] { OpenCompany(u"AB001"_s); },
        [this] {
            CreateCompanyDatabase({ details(u"AB"_s, u"Annapurna Traders"_s), {}, false, true });
        },
    };
    for (const auto &way : ways) {
        try {
            way();
            ADD_FAILURE() << "books of a newer layout were opened";
        } catch (const NewerLayoutError &e) {
            EXPECT_EQ(e.serverText(), words);
        }
        EXPECT_FALSE(Connections::instance().hasCompany());
    }
    EXPECT_FALSE(lastDailyBackup().taken);
    EXPECT_EQ(content(), before);
    EXPECT_EQ(QDir(defaultBackupFolder()).entryList(QDir::Files), backups);
    EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
}

TEST_P(Companies, AMissingDatabaseIsNotOpened)
{
    EXPECT_THROW(OpenCompany(u"NO001"_s), db::Error);
    EXPECT_FALSE(Connections::instance().hasCompany());
}

TEST_P(Companies, TheHeaderLoadsFromTheSystemRow)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    system().execute(
        u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
        { u"CD"_s, u"Chandra Stores"_s, QDate(2023, 7, 17), QDate(2024, 7, 15) });
    int menuSettings = 0;
    setCompanyWindowHooks({ [&] { ++menuSettings; } });

    EXPECT_TRUE(LoadCompanyInfo(system(), u"AB"_s));
    Session &s = session();
    EXPECT_EQ(s.CompanyName, u"Annapurna Traders"_s);
    EXPECT_EQ(s.CompanyAddress, u"New Road"_s);
    EXPECT_EQ(s.CompanyStartDate, QDate(2024, 7, 16));
    EXPECT_EQ(s.ActiveDateTo, QDate(2025, 7, 16));
    EXPECT_EQ(menuSettings, 1);

    // A second company: Null address and phone keep the first one's; an unreadable
    // report range becomes the active range, a readable one stays.
    s.ReportDateFrom = QDate(2024, 8, 1);
    s.ReportDateTo = QDate();
    EXPECT_TRUE(LoadCompanyInfo(system(), u"CD"_s));
    EXPECT_EQ(s.CompanyName, u"Chandra Stores"_s);
    EXPECT_EQ(s.CompanyAddress, u"New Road"_s);
    EXPECT_EQ(s.CompanyPhone, u"01-4221100"_s);
    EXPECT_EQ(s.ActiveDateFrom, QDate(2023, 7, 17));
    EXPECT_EQ(s.ReportDateFrom, QDate(2024, 8, 1));
    EXPECT_EQ(s.ReportDateTo, QDate(2024, 7, 15));

    EXPECT_FALSE(LoadCompanyInfo(system(), u"ZZ"_s));
    EXPECT_EQ(s.CompanyName, u"Chandra Stores"_s);
    EXPECT_EQ(menuSettings, 2);

    // The period as the status bar shows it; a day the date table lacks has no Miti.
    EXPECT_EQ(companyPeriodText(local(), s.CompanyStartDate, s.CompanyEndDate, s.adDates()).start, u"17/07/2023"_s);
    s.DateMode = u"M"_s;
    EXPECT_EQ(companyPeriodText(local(), s.CompanyStartDate, s.CompanyEndDate, s.adDates()).start, u"01/04/2080"_s);
    s.CompanyEndDate = QDate(2050, 1, 1);
    EXPECT_EQ(companyPeriodText(local(), s.CompanyStartDate, s.CompanyEndDate, s.adDates()).end, QString());
}

TEST_P(Companies, EditingChangesBothRowsAndKeepsTheRights)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    system().execute(
        u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES ('Ram', 'Annapurna Traders')"_s);
    CompanyDetails d = details(u"AB"_s, u"Annapurna Traders Pvt. Ltd."_s);
    d.city = u"Pokhara"_s;
    d.end = QDate(2025, 7, 15);
    d.backupPath = u"/srv/backups"_s;
    d.irdPassword = u"n3w"_s;
    ASSERT_TRUE(UpdateCompany(system(), company(), d).saved());

    EXPECT_EQ(listed(u"Ram"_s), QStringList { u"Annapurna Traders Pvt. Ltd."_s });
    CompanyDetails read;
    QByteArray logo;
    ASSERT_TRUE(ReadCompany(system(), &company(), u"Annapurna Traders Pvt. Ltd."_s, read, logo));
    EXPECT_EQ(read.city, u"Pokhara"_s);
    EXPECT_EQ(read.end, QDate(2025, 7, 15));
    EXPECT_EQ(read.backupPath, u"/srv/backups"_s);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
    // The tax authority's password is stored, never read back, and a blank one keeps it.
    EXPECT_TRUE(read.irdPassword.isEmpty());
    const auto storedPassword
        = [this] { return company().scalar(u"SELECT IRDPassword FROM CompanyMaster"_s).toString(); };
    EXPECT_EQ(storedPassword(), u"n3w"_s);
    d.irdPassword.clear();
    d.stamp = read.stamp; // as the form loads the company again
    ASSERT_TRUE(UpdateCompany(system(), company(), d).saved());
    EXPECT_EQ(storedPassword(), u"n3w"_s);

    // A name another company holds is refused, and neither row changes.
    create(u"CD"_s, u"Chandra Stores"_s);
    ASSERT_NO_THROW(OpenCompany(u"AB001"_s));
    ASSERT_TRUE(ReadCompany(system(), &company(), u"Annapurna Traders Pvt. Ltd."_s, read, logo));
    d.stamp = read.stamp;
    d.name = u"Chandra Stores"_s;
    d.city = u"Butwal"_s;
    EXPECT_THROW(UpdateCompany(system(), company(), d), db::Error);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
    EXPECT_EQ(system().scalar(u"SELECT City FROM CompanyMaster WHERE Initial = 'AB'"_s).toString(),
              u"Pokhara"_s);

    // The details of the open company never land in another company's row.
    d = details(u"CD"_s, u"Chandra Stores Pvt. Ltd."_s);
    EXPECT_THROW(UpdateCompany(system(), company(), d), CompanyError);
    EXPECT_EQ(listed(), (QStringList { u"Annapurna Traders Pvt. Ltd."_s, u"Chandra Stores"_s }));

    SaveCompanyLogo(company(), QByteArray("\x89PNG\r\n\x1a\n-logo", 13));
    ASSERT_TRUE(ReadCompany(system(), &company(), u"Annapurna Traders Pvt. Ltd."_s, read, logo));
    EXPECT_EQ(logo, QByteArray("\x89PNG\r\n\x1a\n-logo", 13));
}

TEST_P(Companies, ADatabaseKeptInAFolderOfItsOwn)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString folder = elsewhere.filePath(u"books"_s);
    ASSERT_TRUE(CreateCompanyDatabase({ details(u"GH"_s, u"Gorkha Hotels"_s), folder, true }));
    EXPECT_EQ(listed(), QStringList { u"Gorkha Hotels"_s });
    ASSERT_NO_THROW(OpenCompany(u"GH001"_s));
    EXPECT_GT(count(company(), u"GeneralLedger"_s), 0);
    // The file is where the user chose (SQLite); PostgreSQL keeps it on the server.
    EXPECT_EQ(QFileInfo::exists(folder + u"/GH001.db"_s), engine() == db::Engine::SQLite);
}

// Two desks edit the open company: the later Ok, made against the company it read, writes
// nothing (neither row, nor the logo picked with it) and says why; the first desk's edit
// stays. Read again, the company saves with its logo.
TEST_P(Companies, AnEditOverAnotherDesksEditIsRefused)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const std::unique_ptr<db::Connection> otherSystem = server().open(u"ZENK"_s);
    const std::unique_ptr<db::Connection> otherCompany = server().open(u"AB001"_s);
    CompanyDetails mine;
    CompanyDetails theirs;
    QByteArray logo;
    ASSERT_TRUE(ReadCompany(system(), &company(), u"Annapurna Traders"_s, mine, logo));
    ASSERT_TRUE(ReadCompany(*otherSystem, otherCompany.get(), u"Annapurna Traders"_s, theirs, logo));
    theirs.city = u"Pokhara"_s;
    ASSERT_TRUE(UpdateCompany(*otherSystem, *otherCompany, theirs).saved());

    mine.name = u"Annapurna Stores"_s;
    mine.city = u"Butwal"_s;
    const QByteArray picture("\x89PNG\r\n\x1a\n-logo", 13);
    const SaveOutcome outcome = UpdateCompany(system(), company(), mine, picture);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, test::staleWords(u"Company AB"_s, "changed", RecordMode::Edit));
    EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
    EXPECT_EQ(system().scalar(u"SELECT City FROM CompanyMaster WHERE Initial = 'AB'"_s).toString(),
              u"Pokhara"_s);
    EXPECT_TRUE(company().scalar(u"SELECT Logo FROM CompanyMaster"_s).toByteArray().isEmpty());

    ASSERT_TRUE(ReadCompany(system(), &company(), u"Annapurna Traders"_s, theirs, logo));
    mine.stamp = theirs.stamp;
    ASSERT_TRUE(UpdateCompany(system(), company(), mine, picture).saved());
    ASSERT_TRUE(ReadCompany(*otherSystem, otherCompany.get(), u"Annapurna Stores"_s, theirs, logo));
    EXPECT_EQ(theirs.city, u"Butwal"_s);
    EXPECT_EQ(logo, picture);
}

VANTREL_ON_BOTH_ENGINES(Companies);
VANTREL_ON_BOTH_ENGINES(CreationBrokenOff);

} // namespace
