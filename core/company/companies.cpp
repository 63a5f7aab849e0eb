#include "core/company/companies.h"

#include "core/company/companysettings.h"
#include "core/connections.h"
#include "core/dates.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/messages.h"
#include "core/schema/databases.h"
#include "core/schema/tables.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

const QString DatabaseSuffix = u"001"_s;

CompanyWindowHooks &hooks()
{
    static CompanyWindowHooks installed;
    return installed;
}

DailyBackup &lastBackup()
{
    static DailyBackup backup;
    return backup;
}

// The template tables whose Null values arrive as the empty text.
bool nullAsEmpty(const QString &table)
{
    return table == u"PurchaseBillingTerm"_s || table == u"SalesBillingTerm"_s
        || table == u"Documentnumbering"_s;
}

void copyTemplate(db::Connection &company, db::Connection &local, const QString &table)
{
    static const QList<tables::Table> companyTables = tables::companyTables();
    const tables::Table *layout = tables::find(companyTables, table);
    if (!layout)
        throw CompanyError(u"The company database has no table %1."_s.arg(table));
    // Values go by position into the company table's columns as they stand in the
    // database; each must be a column of the layout, since the names reach the statement.
    const QStringList columns = company.columns(table);
    for (const QString &column : columns) {
        const bool known = std::any_of(layout->columns.begin(), layout->columns.end(), [&](const auto &c) {
            return c.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw CompanyError(u"The company table %1 has an unknown column %2."_s.arg(table, column));
    }
    const db::Rows rows = local.select(u"SELECT * FROM "_s + table);
    if (rows.columnCount() > columns.size())
        throw CompanyError(u"The template table %1 has more columns than the company's."_s.arg(table));
    const QString insert
        = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.mid(0, rows.columnCount()).join(u", "_s),
                                                   QStringList(rows.columnCount(), u"?"_s).join(u", "_s));
    const bool emptyText = nullAsEmpty(table);
    QVariantList values;
    for (const auto &row : rows) {
        values.clear();
        for (qsizetype c = 0; c < rows.columnCount(); ++c)
            values.append(row.isNull(c) && emptyText ? QVariant(u""_s) : row.value(c));
        try {
            company.execute(insert, values);
        } catch (const db::Error &e) {
            throw db::Error(e.kind(), u"%1: %2"_s.arg(table, e.serverText()), e.statement());
        }
    }
}

void removeQuietly(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &) { }
}

} // namespace

CompanyError::CompanyError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{ }

QString companyDatabaseName(const QString &initials)
{
    return initials + DatabaseSuffix;
}

QString companyInitials(const QString &databaseName)
{
    return databaseName.endsWith(DatabaseSuffix) ? databaseName.chopped(DatabaseSuffix.size()) : databaseName;
}

bool isValidCompanyInitials(const QString &initials)
{
    static const QRegularExpression pattern(u"^[A-Za-z][A-Za-z0-9]{0,3}$"_s);
    return pattern.match(initials).hasMatch();
}

void setCompanyWindowHooks(CompanyWindowHooks installed)
{
    hooks() = std::move(installed);
}

QList<CompanyEntry> CompanyList(db::Connection &system, const QString &user)
{
    // The test is on the name, not on the user's type: other administrators see only
    // the companies granted to them.
    const db::Rows rows = user.toUpper() == u"ADMIN"_s
        ? system.select(u"SELECT Initial, CompDesc FROM CompanyMaster ORDER BY CompDesc"_s)
        : system.select(u"SELECT DISTINCT c.Initial, c.CompDesc FROM CompanyMaster c, CompanyRights r "
                        u"WHERE c.CompDesc = r.CompanyName AND r.UserName = ? ORDER BY c.CompDesc"_s,
                        { user });
    QList<CompanyEntry> companies;
    for (const auto &row : rows)
        companies.append({ row.text(0), row.text(1) });
    return companies;
}

void OpenCompany(const QString &databaseName)
{
    Connections &connections = Connections::instance();
    // A form loaded from one company must never save into another: the change guard
    // closes them, or refuses.
    connections.setCompany(nullptr);
    lastBackup() = {};
    connections.setCompany(connections.server().open(databaseName));
    db::Connection &company = connections.company();
    try {
        upgradeCompanyDatabase(company);
        LoadSystemControl(company, connections.system());
        // A new database receives its company row from the settings load; the row is
        // stamped before the backup, so that even the first backup is of a known version.
        if (!isCompanyDatabaseCurrent(company))
            upgradeCompanyDatabase(company);
    } catch (...) {
        connections.setCompany(nullptr);
        throw;
    }
    lastBackup() = TakeDailyBackup(company);
}

const DailyBackup &lastDailyBackup()
{
    return lastBackup();
}

bool LoadCompanyInfo(db::Connection &system, const QString &initials)
{
    const db::Rows rows = system.select(
        u"SELECT CompDesc, Address, Phone, StartDate, EndDate FROM CompanyMaster WHERE Initial = ?"_s,
        { initials });
    if (rows.isEmpty())
        return false;
    const auto row = rows.first();
    Session &s = session();
    s.CompanyName = row.text(0);
    if (!row.isNull(1))
        s.CompanyAddress = row.text(1);
    if (!row.isNull(2))
        s.CompanyPhone = row.text(2);
    s.CompanyStartDate = row.date(3);
    s.CompanyEndDate = row.date(4);
    s.ActiveDateFrom = s.CompanyStartDate;
    s.ActiveDateTo = s.CompanyEndDate;
    if (!s.ReportDateFrom.isValid())
        s.ReportDateFrom = s.ActiveDateFrom;
    if (!s.ReportDateTo.isValid())
        s.ReportDateTo = s.ActiveDateTo;
    if (hooks().menuSetting)
        hooks().menuSetting();
    return true;
}

CompanyPeriodText companyPeriodText(db::Connection &local)
{
    const Session &s = session();
    if (s.adDates())
        return { FormatDateDMY(s.CompanyStartDate), FormatDateDMY(s.CompanyEndDate) };
    return { DateToMiti(local, s.CompanyStartDate), DateToMiti(local, s.CompanyEndDate) };
}

void CopyDefaultData(db::Connection &company, db::Connection &local)
{
    // A company that has account groups, copied or typed, keeps its own data.
    if (company.scalar(u"SELECT count(*) FROM AccountGroup"_s).toInt() > 0)
        return;
    db::Transaction transaction(company);
    for (const QString &table : localsettings::templateTables())
        copyTemplate(company, local, table);
    transaction.commit();
}

bool CreateCompanyDatabase(const NewCompany &company)
{
    const CompanyDetails &d = company.details;
    if (!isValidCompanyInitials(d.initial))
        throw CompanyError(u"Invalid Company Initial."_s);
    Connections &connections = Connections::instance();
    // The open company's forms close before anything is made.
    connections.setCompany(nullptr);
    db::Server &server = connections.server();
    db::Connection &system = connections.system();
    const QString name = companyDatabaseName(d.initial);

    bool madeDatabase = false;
    if (server.exists(name)) {
        if (!askYesNo(u"There is aleardy exists Database "_s + name + u" Do you want to use it ?"_s))
            return false;
    } else {
        server.create(name, company.folder);
        madeDatabase = true;
    }
    bool madeRow = false;
    bool opened = false;
    try {
        // The database is complete before the company is listed.
        upgradeCompanyDatabase(*server.open(name));
        system.execute(
            u"INSERT INTO CompanyMaster (Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, "
            u"Drive, StartDate, EndDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { d.initial, d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, QVariant(), d.start,
              d.end });
        madeRow = true;
        OpenCompany(name);
        opened = true;
        db::Connection &own = connections.company();
        // Stamps the company row that the settings load copied in.
        upgradeCompanyDatabase(own);
        if (company.defaultData)
            CopyDefaultData(own, connections.local());
        const int completed = own.execute(
            u"UPDATE CompanyMaster SET BackupPath = ?, IRDUserName = ?, IRDPassword = ?, FisicalYear = ?"_s,
            { d.backupPath, d.irdUserName, d.irdPassword, d.fiscalYear });
        if (completed == 0)
            throw CompanyError(u"The company's own row of %1 could not be written."_s.arg(name));
    } catch (...) {
        if (connections.hasCompany()
            && connections.company().databaseName().compare(name, Qt::CaseInsensitive) == 0)
            removeQuietly([&] { connections.setCompany(nullptr); });
        if (madeRow)
            removeQuietly(
                [&] { system.execute(u"DELETE FROM CompanyMaster WHERE Initial = ?"_s, { d.initial }); });
        if (madeDatabase) {
            removeQuietly([&] { server.drop(name); });
            if (opened && lastDailyBackup().taken)
                QFile::remove(lastDailyBackup().file);
        }
        throw;
    }
    return true;
}

void UpdateCompany(db::Connection &system, db::Connection &company, const CompanyDetails &d)
{
    // The initials find the system row to change; they must be those of the company whose
    // database is written, or another company's row would take this one's details.
    if (d.initial.compare(companyInitials(company.databaseName()), Qt::CaseInsensitive) != 0)
        throw CompanyError(u"Company Initial Not Exists."_s);
    const QVariant oldName
        = system.scalar(u"SELECT CompDesc FROM CompanyMaster WHERE Initial = ?"_s, { d.initial });
    db::Transaction own(company);
    db::Transaction listed(system);
    system.execute(
        u"UPDATE CompanyMaster SET CompDesc = ?, City = ?, Address = ?, Phone = ?, Mobile = ?, "
        u"Email = ?, Pan = ?, StartDate = ?, EndDate = ? WHERE Initial = ?"_s,
        { d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, d.start, d.end, d.initial });
    // The rights name the company, so a renamed company keeps its users.
    if (oldName.isValid() && oldName.toString() != d.name)
        system.execute(u"UPDATE CompanyRights SET CompanyName = ? WHERE CompanyName = ?"_s,
                       { d.name, oldName.toString() });
    company.execute(u"UPDATE CompanyMaster SET CompDesc = ?, City = ?, Address = ?, Phone = ?, Mobile = ?, "
                    u"Email = ?, Pan = ?, StartDate = ?, EndDate = ?, BackupPath = ?, IRDUserName = ?, "
                    u"IRDPassword = ?, FisicalYear = ?"_s,
                    { d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, d.start, d.end,
                      d.backupPath, d.irdUserName, d.irdPassword, d.fiscalYear });
    listed.commit();
    own.commit();
}

bool ReadCompany(db::Connection &system, db::Connection *company, const QString &name, CompanyDetails &d,
                 QByteArray &logo)
{
    const db::Rows rows
        = system.select(u"SELECT Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, "
                        u"StartDate, EndDate FROM CompanyMaster WHERE CompDesc = ?"_s,
                        { name });
    if (rows.isEmpty())
        return false;
    const auto row = rows.first();
    d = {};
    d.initial = row.text(0);
    d.name = row.text(1);
    d.city = row.text(2);
    d.address = row.text(3);
    d.phone = row.text(4);
    d.mobile = row.text(5);
    d.email = row.text(6);
    d.pan = row.text(7);
    d.start = row.date(8);
    d.end = row.date(9);
    logo.clear();
    if (!company)
        return true;
    const db::Rows own = company->select(u"SELECT BackupPath, IRDUserName, IRDPassword, FisicalYear, Logo "
                                         u"FROM CompanyMaster WHERE CompDesc = ?"_s,
                                         { name });
    if (!own.isEmpty()) {
        d.backupPath = own.first().text(0);
        d.irdUserName = own.first().text(1);
        d.irdPassword = own.first().text(2);
        d.fiscalYear = own.first().text(3);
        logo = own.first().bytes(4);
    }
    return true;
}

void SaveCompanyLogo(db::Connection &company, const QByteArray &logo)
{
    company.execute(u"UPDATE CompanyMaster SET Logo = ?"_s, { logo });
}

} // namespace vantrel
