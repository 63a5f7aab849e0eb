#pragma once

#include "admin/utilities/forms/utilitycommands.h"
#include "core/company/companies.h"
#include "core/session/connections.h"
#include "core/forms/mainwindow.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "tests/core/company/tablecontent.h"
#include "tests/core/systemtest.h"
#include "tests/support/childprocess.h"
#include "vouchers/posting/posting.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <map>
#include <optional>
#include <memory>

namespace vantrel::test {

// The books of a working company, written straight into its tables: the default data, a few
// masters (one named in Devanagari, a narration holding a tab, a line break, a backslash and
// an apostrophe), a cash receipt, a journal, a purchase and a sales invoice with their VAT,
// a stock adjustment and a bill of material, every posting rebuilt, a logo, and a daily backup
// recorded for today (so that opening it takes none). Documents are numbered with `prefix`.
inline void writeBooks(db::Connection &c, const QString &initial, const QString &name, const QString &prefix)
{
    using namespace Qt::StringLiterals;
    QByteArray logo;
    for (int i = 0; i < 256; ++i)
        logo.append(char(i));
    c.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, City, Address, StartDate, EndDate, IRDUserName, "
              u"IRDPassword, FisicalYear, Logo, Databaseversion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              { initial, name, u"Kathmandu"_s, u"New Road"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), u"ird-user"_s,
                u"s3cret"_s, u"2081/82"_s, logo, SchemaVersion });
    {
        auto local = db::Connection::openSqliteFileReadOnly(QDir(paths::programFolder()).filePath(localsettings::FileName));
        CopyDefaultData(c, *local);
    }
    c.execute(u"INSERT INTO LastBackupDate (BackupDate) VALUES (?)"_s, { QDate::currentDate() });
    c.execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'PCS')"_s);
    c.execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MAIN', 'Main Store', 'MAIN')"_s);
    c.execute(u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, TradeRate, "
              u"BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, ReorderLevel, Vat, "
              u"UnitCode) VALUES (?, ?, ?, 'I', 'F', 0, 1, 0, 0, 80.5, 125.25, 0, 0, 0, 0, 0, 0, 'Y', 'PCS')"_s,
              { u"RICE"_s, u"चामल Basmati"_s, u"RICE"_s });
    c.execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES (?)"_s, { u"Paid\tin cash\nby O'Neil \\ counter"_s });
    for (const auto &[code, category, group] : { std::tuple { u"PARTY"_s, u"Customer"_s, u"DEBTORS"_s },
                                                 std::tuple { u"VENDOR"_s, u"Vendor"_s, u"CREDITORS"_s } })
        c.execute(u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode, DocumentAdj) "
                  u"VALUES (?, ?, ?, ?, ?, '0')"_s,
                  { code, QString(code + u" of "_s + name), code, category, group });

    // A document's number in this company.
    const auto no = [&prefix](const char *what) { return QString(prefix + QLatin1String(what)); };
    const auto header = [&](const QString &table, const QString &vno, int day, const QString &ledger) {
        const QDate date = QDate(2024, 8, 1).addDays(day);
        c.execute(u"INSERT INTO %1 (VNo, VDate, VMiti, VTime, GLCode, CurrRate) VALUES (?, ?, ?, ?, ?, 1)"_s.arg(table),
                  { vno, date, u"M"_s, QDateTime(date, QTime(10, 30, 15, 250)), ledger });
    };
    header(u"CashBankMaster"_s, no("CB1"), 1, u"CASH"_s);
    c.execute(u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, RecCurrAmt, PayCurrAmt, RecLocalAmt, PayLocalAmt, "
              u"Narration) VALUES (?, 1, 'PARTY', 1130.5, 0, 1130.5, 0, ?)"_s,
              { no("CB1"), u"Paid\tin cash\nby O'Neil \\ counter"_s });
    c.execute(u"INSERT INTO JournalMaster (VNo, VDate, VMiti, VTime) VALUES (?, ?, 'M', ?)"_s,
              { no("JV1"), QDate(2024, 8, 3), QDateTime(QDate(2024, 8, 3), QTime(9, 0)) });
    for (const auto &[sno, ledger, dr, cr] : { std::tuple { 1, u"RENT"_s, 500.0, 0.0 }, std::tuple { 2, u"CASH"_s, 0.0, 500.0 } })
        c.execute(u"INSERT INTO JournalDetails (VNo, SNo, GLCode, DrCurrAmt, CrCurrAmt, DrLocalAmt, CrLocalAmt) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  { no("JV1"), sno, ledger, dr, cr, dr, cr });
    for (const auto &[kind, vno, day, party, qty, rate] :
         { std::tuple { u"Purchase"_s, no("PB1"), 2, u"VENDOR"_s, 10.0, 80.5 },
           std::tuple { u"Sales"_s, no("SB1"), 4, u"PARTY"_s, 4.0, 125.25 } }) {
        header(kind + u"InvoiceMaster"_s, vno, day, party);
        c.execute(u"INSERT INTO %1InvoiceDetails (VNo, SNo, PCode, GodownCode, AltQty, Qty, CurrRate, LocalRate, "
                  u"CurrAmt, LocalAmt) VALUES (?, 1, 'RICE', 'MAIN', 0, ?, ?, ?, ?, ?)"_s.arg(kind),
                  { vno, qty, rate, rate, qty * rate, qty * rate });
        const QString p = kind == u"Sales"_s ? u"ST"_s : u"PT"_s;
        c.execute(u"INSERT INTO %1InvoiceTerm (VNo, %2Code, SNo, %2Sign, CurrAmt, LocalAmt) VALUES (?, 20, 0, '+', ?, ?)"_s
                      .arg(kind, p),
                  { vno, qty * rate * 0.13, qty * rate * 0.13 });
    }
    c.execute(u"INSERT INTO StockAdjMaster (VNo, VDate, VMiti, VTime, AdjType) VALUES (?, ?, 'M', ?, 'O')"_s,
              { no("SA1"), QDate(2024, 8, 6), QDateTime(QDate(2024, 8, 6), QTime(11, 0)) });
    c.execute(u"INSERT INTO StockAdjDetails (VNo, SNo, PCode, GodownCode, AltQty, Qty, LocalRate, LocalAmt) "
              u"VALUES (?, 1, 'RICE', 'MAIN', 0, 1, 80.5, 80.5)"_s,
              { no("SA1") });
    c.execute(u"INSERT INTO BillOfMaterial (VNo, BomDesc, PCode, AltQty, Qty, Factor) VALUES (?, ?, 'RICE', 0, 1, 1)"_s,
              { no("BOM1"), QString(u"Rice packing "_s + prefix) });
    posting::recalculateAll(c);
}

// Two companies on the test's server, listed in its system database: AB "Annapurna Traders"
// and XY "Xanadu Yarns", each with books of its own (XY's documents partly share AB's numbers).
inline void makeUtilityCompanies(db::Server &server)
{
    using namespace Qt::StringLiterals;
    server.create(u"ZENK"_s);
    auto system = server.open(u"ZENK"_s);
    createSystemTables(*system);
    for (const auto &[initial, name, prefix] : { std::tuple { u"AB"_s, u"Annapurna Traders"_s, u""_s },
                                                 std::tuple { u"XY"_s, u"Xanadu Yarns"_s, u"X"_s } }) {
        system->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                        { initial, name, QDate(2024, 7, 16), QDate(2025, 7, 16) });
        const QString database = companyDatabaseName(initial);
        server.create(database);
        auto company = server.open(database);
        upgradeCompanyDatabase(*company);
        writeBooks(*company, initial, name, prefix);
    }
    // XY also has a document numbered as one of AB's, and masters AB lacks.
    auto xy = server.open(u"XY001"_s);
    xy->execute(u"INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('POKHARA', 'Pokhara', 'POKHARA')"_s);
    xy->execute(u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode, CurrRate) "
                u"SELECT 'SB1', VDate, VMiti, VTime, GLCode, CurrRate FROM SalesInvoiceMaster WHERE VNo = 'XSB1'"_s);
    xy->execute(u"INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, GodownCode, AltQty, Qty, CurrRate, LocalRate, "
                u"CurrAmt, LocalAmt) SELECT 'SB1', SNo, PCode, GodownCode, AltQty, 99, CurrRate, LocalRate, CurrAmt, "
                u"LocalAmt FROM SalesInvoiceDetails WHERE VNo = 'XSB1'"_s);
}

// In a child process of a test: the program's start on the parent's server and data folder
// (its local settings file names the server), as far as the system database, with Admin
// logged in. 0, or the number of the step that failed.
inline int startInChild()
{
    const QString data = qEnvironmentVariable("VANTREL_HOME");
    Connections &connections = Connections::instance();
    connections.setLocal(
        db::Connection::openSqliteFile(QDir(data).filePath(localsettings::FileName)));
    const std::optional<db::ServerInfo> where = readDataBaseInfo(connections.local());
    if (!where)
        return 10;
    setSessionServerInfo(*where);
    if (ConnectServer(data, [] { return false; }).result != ConnectResult::Connected)
        return 11;
    session().CurrentUser = QStringLiteral("Admin");
    return 0;
}

// The program as the start-up leaves it, on a server holding the two companies, with the
// company AB open and a main window: the utilities run as from the menu.
class UtilitiesTest : public SystemTest
{
protected:
    void SetUp() override
    {
        SetUpFrom(QStringLiteral("utilities"), makeUtilityCompanies);
        if (HasFatalFailure())
            return;
        session() = Session {};
        Connections::instance().reset();
        qputenv("VANTREL_HOME", QFile::encodeName(dataFolder()));
        connectSystem();
        session().CurrentUser = QStringLiteral("Admin");
        registerUtilityCommands();
        window = std::make_unique<MainWindow>();
        window->setLoggedIn(true);
        openCompany(QStringLiteral("AB"));
    }

    void TearDown() override
    {
        window.reset();
        setCompanyWindowHooks({});
        Connections::instance().setCompanyChangeGuard({});
        qunsetenv("VANTREL_HOME");
        SystemTest::TearDown();
    }

    void openCompany(const QString &initial)
    {
        ASSERT_NO_THROW(OpenCompany(companyDatabaseName(initial)));
        ASSERT_TRUE(LoadCompanyInfo(systemConnection(), initial));
        window->ControlMenuBar(true);
    }

    db::Connection &company() { return companyConnection(); }
    db::Connection &system() { return systemConnection(); }

    // Runs a Utilites entry as a click on it does.
    void utility(int index) { window->menuAction(QStringLiteral("MnuHousekeepList"), index)->trigger(); }

    // Every table of a company database as contentOf gives it, but the activity log (which
    // the tests look at apart) and the record of upgrade steps by their numbers only (a
    // restore on PostgreSQL records them anew).
    static std::map<QString, QStringList> books(db::Connection &c)
    {
        std::map<QString, QStringList> all;
        for (const tables::Table &table : tables::companyTables()) {
            if (table.name == QLatin1String("Log"))
                continue;
            if (table.name == QLatin1String("UpgradeStep")) {
                for (const auto &row : c.select(QStringLiteral("SELECT StepNo FROM UpgradeStep ORDER BY StepNo")))
                    all[table.name].append(row.text(0));
                continue;
            }
            all[table.name] = contentOf(c, table);
        }
        return all;
    }

    // The same books, told table by table where they are not.
    static void expectSameBooks(const std::map<QString, QStringList> &actual,
                                const std::map<QString, QStringList> &expected)
    {
        EXPECT_EQ(actual.size(), expected.size());
        for (const auto &[table, rows] : expected) {
            const auto found = actual.find(table);
            if (found == actual.end())
                ADD_FAILURE() << "no table " << table.toStdString();
            else
                EXPECT_EQ(found->second, rows) << table.toStdString();
        }
    }

    // The activity log: "type|content" a row, in order.
    static QStringList activity(db::Connection &c)
    {
        QStringList rows;
        for (const auto &row : c.select(QStringLiteral("SELECT LogType, DataContent FROM Log ORDER BY Id")))
            rows.append(row.text(0) + QLatin1Char('|') + row.text(1));
        return rows;
    }

    // The database file `file`, which `holder` has open, is held by this process: another
    // process that opens and leaves it (read-the-probe-and-leave) finds it in use and leaves its
    // log, and what `holder` commits after that process left is there for the next reader.
    static void expectStillHeld(db::Connection &holder, const QString &file)
    {
        using namespace Qt::StringLiterals;
        holder.executeDdl(u"CREATE TABLE IF NOT EXISTS LockProbe (x INTEGER)"_s);
        holder.execute(u"INSERT INTO LockProbe (x) VALUES (1)"_s);
        const int rows = holder.scalar(u"SELECT count(*) FROM LockProbe"_s).toInt();
        const QMap<QString, QString> held { { u"VANTREL_BOOKS"_s, file } };
        const ChildEnd left = runChild(u"read-the-probe-and-leave"_s, held);
        ASSERT_FALSE(left.killed) << left.output.toStdString();
        EXPECT_EQ(left.exitCode, rows) << left.output.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file + u"-wal"_s)) << "the log of a database in use stays";
        holder.execute(u"INSERT INTO LockProbe (x) VALUES (2)"_s);
        EXPECT_EQ(runChild(u"read-the-probe-and-leave"_s, held).exitCode, rows + 1)
            << "the commit made after the other process left is there";
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace vantrel::test
