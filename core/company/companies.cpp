#include "core/company/companies.h"

#include "core/calendar/dates.h"
#include "core/company/companysettings.h"
#include "core/entry/recordstamps.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/schema/tables.h"
#include "core/session/connections.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/files.h"
#include "platform/db/server.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <optional>
#include <utility>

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
    } catch (const std::exception &) {
        // Clearing up after a failure that is being reported: a second failure here
        // would only hide the first.
    }
}

struct CreationProbe
{
    std::function<void(CreationStep)> probe;
    bool asKill = false;
};

CreationProbe &creationProbe()
{
    static CreationProbe installed;
    return installed;
}

void reached(CreationStep step)
{
    if (creationProbe().probe)
        creationProbe().probe(step);
}

// The shipped numbering schemes are valid from a day on; a company whose years begin
// before it numbers its documents from its own first day, so the schemes it is given reach
// back to that day. Only the copy a new company is given changes: schemes already kept in
// a company's books keep the dates its documents were numbered by.
void schemesFromCompanyStart(db::Connection &company, db::Connection &local)
{
    const db::Rows own = company.select(u"SELECT StartDate FROM CompanyMaster"_s);
    const QDate start = own.isEmpty() ? QDate() : own.first().date(0);
    if (!start.isValid())
        return;
    const QString miti = DateToMiti(local, start);
    for (const db::Rows::Row &scheme :
         company.select(u"SELECT DocCode, StartDate FROM Documentnumbering"_s)) {
        const QDate from = scheme.date(1);
        if (from.isValid() && from > start)
            company.execute(u"UPDATE Documentnumbering SET StartDate = ?, StartMiti = ? WHERE DocCode = ?"_s,
                            { start, miti, scheme.integer(0) });
    }
}

// The default data, in the caller's unit of work.
void copyDefaultTables(db::Connection &company, db::Connection &local)
{
    // A company that has account groups, copied or typed, keeps its own data.
    if (company.scalar(u"SELECT count(*) FROM AccountGroup"_s).toInt() > 0)
        return;
    for (const QString &table : localsettings::templateTables())
        copyTemplate(company, local, table);
    schemesFromCompanyStart(company, local);
}

// What makes a company database whole besides its layout: the company's own row, stamped,
// and the default data when asked. One unit of work, so that a database holding the
// company row holds everything else too.
void writeCompanyContents(db::Connection &own, db::Connection &local, const NewCompany &company)
{
    const CompanyDetails &d = company.details;
    db::Transaction transaction(own);
    if (own.scalar(u"SELECT count(*) FROM CompanyMaster"_s).toInt() == 0) {
        own.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, "
                    u"Drive, StartDate, EndDate, BackupPath, IRDUserName, IRDPassword, FisicalYear, "
                    u"Databaseversion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    { d.initial, d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, QVariant(),
                      d.start, d.end, d.backupPath, d.irdUserName, d.irdPassword, d.fiscalYear,
                      SchemaVersion });
    } else {
        // A database the user chose to take as it is keeps its row, completed by the form.
        own.execute(
            u"UPDATE CompanyMaster SET BackupPath = ?, IRDUserName = ?, IRDPassword = ?, FisicalYear = ?"_s,
            { d.backupPath, d.irdUserName, d.irdPassword, d.fiscalYear });
    }
    if (company.defaultData)
        copyDefaultTables(own, local);
    transaction.commit();
}

// Whether the database of that name is a company database, judged before anything
// changes it: its CompanyMaster holds the company's row. An emptied or truncated file, or
// a creation broken off before its contents were written, has none.
bool holdsCompanyRow(db::Connection &company)
{
    return company.tableExists(u"CompanyMaster"_s)
        && company.scalar(u"SELECT count(*) FROM CompanyMaster"_s).toInt() > 0;
}

// The columns of a company's row that the system database lists it by, as listedDetails
// reads them.
const QString ListedColumns = u"Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, StartDate, EndDate"_s;

CompanyDetails listedDetails(const db::Rows::Row &row)
{
    CompanyDetails d;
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
    return d;
}

// The company's row in the system database, which lists it.
void writeSystemRow(db::Connection &system, const CompanyDetails &d)
{
    system.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, "
                   u"Drive, StartDate, EndDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   { d.initial, d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, QVariant(), d.start,
                     d.end });
}

// The company as its edits address it: its own row, by its initials, with the stamp in its
// own database.
stamps::StoredRecord storedCompany(const QString &initials)
{
    return { u"CompanyMaster"_s, u"Initial"_s, initials };
}

bool isListed(db::Connection &system, const QString &initials)
{
    return system.scalar(u"SELECT count(*) FROM CompanyMaster WHERE Initial = ?"_s, { initials }).toInt() > 0;
}

} // namespace

void setCompanyCreationProbe(std::function<void(CreationStep)> probe, bool asKill)
{
    creationProbe() = { std::move(probe), asKill };
}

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

db::Error noCompanyError(const QString &databaseName)
{
    // The program's own words for a file that is no company's: SQLite's ("file is not a
    // database", "database disk image is malformed") tell the user nothing.
    return db::Error(db::ErrorKind::Damaged,
                     u"The database %1 holds no company: it is empty or damaged, or its creation "
                     u"was broken off. Restore the company from a backup."_s.arg(databaseName));
}

void OpenCompany(const QString &databaseName)
{
    Connections &connections = Connections::instance();
    // A form loaded from one company must never save into another: the change guard
    // closes them, or refuses.
    connections.setCompany(nullptr);
    lastBackup() = {};
    const auto noCompany = [&databaseName] { return noCompanyError(databaseName); };
    try {
        connections.setCompany(connections.server().open(databaseName));
    } catch (const db::Error &error) {
        if (error.kind() == db::ErrorKind::Damaged)
            throw noCompany();
        throw;
    }
    db::Connection &company = connections.company();
    try {
        // Nothing is upgraded, loaded or backed up from a database that is not a company's:
        // an upgrade would make an empty company of it, and its backup would replace the
        // day's good one.
        if (!holdsCompanyRow(company))
            throw noCompany();
        upgradeCompanyDatabase(company);
        LoadSystemControl(company, connections.system());
        // The row of a database from an older release is stamped before the backup, so that
        // even the first backup is of a known version.
        if (!isCompanyDatabaseCurrent(company))
            upgradeCompanyDatabase(company);
    } catch (const db::Error &error) {
        connections.setCompany(nullptr);
        if (error.kind() == db::ErrorKind::Damaged)
            throw noCompany();
        throw;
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

CompanyPeriodText companyPeriodText(db::Connection &local, const QDate &start, const QDate &end, bool adDates)
{
    if (adDates)
        return { FormatDateDMY(start), FormatDateDMY(end) };
    return { DateToMiti(local, start), DateToMiti(local, end) };
}

CompanyPeriodText openCompanyPeriodText()
{
    try {
        const Session &s = session();
        return companyPeriodText(localConnection(), s.CompanyStartDate, s.CompanyEndDate, s.adDates());
    } catch (const db::Error &) {
        return {};
    }
}

void CopyDefaultData(db::Connection &company, db::Connection &local)
{
    db::Transaction transaction(company);
    copyDefaultTables(company, local);
    transaction.commit();
}

CompanyCreation CreateCompanyDatabase(const NewCompany &company)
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
    // Another desk's start leaves the database alone while it is being made.
    const std::unique_ptr<db::Server::Claim> making = server.claim(name);

    if (server.exists(name)) {
        bool whole = false;
        const bool listed = isListed(system, d.initial);
        try {
            auto existing = server.open(name);
            whole = holdsCompanyRow(*existing);
        } catch (const db::Error &error) {
            // Books that cannot be read are never taken nor removed here: they are restored.
            if (error.kind() == db::ErrorKind::Damaged)
                throw noCompanyError(name);
            throw;
        }
        // What a creation broken off left behind is nobody's company: it goes.
        if (!whole && !listed)
            server.drop(name);
        else if (!company.useExisting)
            return { false, u"There is aleardy exists Database "_s + name + u" Do you want to use it ?"_s };
    }
    bool madeDatabase = false;
    bool madeRow = false;
    try {
        if (!server.exists(name)) {
            server.create(name, company.folder);
            madeDatabase = true;
            reached(CreationStep::DatabaseMade);
        }
        // The database is whole (layout, company row with its stamp, default data) before
        // the system row lists it: a creation broken off at any point leaves either a
        // listed, complete company or an unlisted database that the next creation removes.
        {
            auto own = server.open(name);
            upgradeCompanyDatabase(*own);
            reached(CreationStep::LayoutMade);
            writeCompanyContents(*own, connections.local(), company);
            reached(CreationStep::ContentsWritten);
        }
        writeSystemRow(system, d);
        madeRow = true;
        reached(CreationStep::Listed);
    } catch (...) {
        if (!creationProbe().asKill) {
            if (madeRow)
                removeQuietly(
                    [&] { system.execute(u"DELETE FROM CompanyMaster WHERE Initial = ?"_s, { d.initial }); });
            if (madeDatabase)
                removeQuietly([&] { server.drop(name); });
        }
        throw;
    }
    // The company stands from here; opening it takes its first backup, of the whole books.
    OpenCompany(name);
    reached(CreationStep::Opened);
    return { true, {} };
}

QList<CompanyEntry> removeBrokenWork(db::Server &server, db::Connection &system) noexcept
{
    QList<CompanyEntry> unlisted;
    files::removeAbandonedPartials();
    server.removeAbandonedWork();
    try {
        for (const QString &name : server.databases()) {
            const QString initials = companyInitials(name);
            if (name == initials || !isValidCompanyInitials(initials) || isListed(system, initials))
                continue;
            std::optional<CompanyEntry> company;
            try {
                auto own = server.open(name);
                if (holdsCompanyRow(*own)) {
                    const db::Rows row = own->select(u"SELECT Initial, CompDesc FROM CompanyMaster"_s);
                    company = CompanyEntry { row.first().text(0), row.first().text(1) };
                }
            } catch (const db::Error &) {
                // A file that cannot be read is not known to be the program's: it stays.
                continue;
            }
            if (company)
                unlisted.append(*company);
            else
                server.dropUnused(name);
        }
    } catch (const std::exception &) {
        // Tried again at the next start.
    }
    return unlisted;
}

namespace {

QList<CompanyEntry> &unlistedCompanies()
{
    static QList<CompanyEntry> found;
    return found;
}

} // namespace

void setUnlistedCompanies(QList<CompanyEntry> companies)
{
    unlistedCompanies() = std::move(companies);
}

QList<CompanyEntry> takeUnlistedCompanies()
{
    return std::exchange(unlistedCompanies(), {});
}

void listCompany(db::Server &server, db::Connection &system, const QString &databaseName)
{
    const db::Rows rows
        = server.open(databaseName)->select(u"SELECT "_s + ListedColumns + u" FROM CompanyMaster"_s);
    if (rows.size() != 1 || rows.first().text(0).compare(companyInitials(databaseName), Qt::CaseInsensitive) != 0)
        throw db::Error(db::ErrorKind::Other, u"The database %1 holds no company of its own."_s.arg(databaseName));
    CompanyDetails d = listedDetails(rows.first());
    d.initial = companyInitials(databaseName);
    writeSystemRow(system, d);
}

SaveOutcome UpdateCompany(db::Connection &system, db::Connection &company, const CompanyDetails &d,
                          const QByteArray &logo)
{
    // The initials find the system row to change; they must be those of the company whose
    // database is written, or another company's row would take this one's details.
    if (d.initial.compare(companyInitials(company.databaseName()), Qt::CaseInsensitive) != 0)
        throw CompanyError(u"Company Initial Not Exists."_s);
    db::Transaction own(company, db::Transaction::Write);
    const stamps::StoredRecord record = storedCompany(d.initial);
    if (const auto stale
        = stamps::staleRefusal(company, record, d.stamp, RecordMode::Edit, u"Company "_s + d.initial))
        return SaveOutcome::refused(*stale);
    db::Transaction listed(system, db::Transaction::Write);
    const QVariant oldName
        = system.scalar(u"SELECT CompDesc FROM CompanyMaster WHERE Initial = ?"_s, { d.initial });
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
                    u"FisicalYear = ?"_s,
                    { d.name, d.city, d.address, d.phone, d.mobile, d.email, d.pan, d.start, d.end,
                      d.backupPath, d.irdUserName, d.fiscalYear });
    // The stored password is never shown, so a box left blank keeps it.
    if (!d.irdPassword.isEmpty())
        company.execute(u"UPDATE CompanyMaster SET IRDPassword = ?"_s, { d.irdPassword });
    if (!logo.isEmpty())
        company.execute(u"UPDATE CompanyMaster SET Logo = ?"_s, { logo });
    stamps::restamp(company, record, RecordMode::Edit);
    listed.commit();
    own.commit();
    return SaveOutcome::savedAs(d.initial);
}

bool ReadCompany(db::Connection &system, db::Connection *company, const QString &name, CompanyDetails &d,
                 QByteArray &logo)
{
    const db::Rows rows
        = system.select(u"SELECT "_s + ListedColumns + u" FROM CompanyMaster WHERE CompDesc = ?"_s, { name });
    if (rows.isEmpty())
        return false;
    d = listedDetails(rows.first());
    logo.clear();
    if (!company)
        return true;
    // Read before the row: a save on another desk in between shows as a change at this
    // desk's save, never as what it read.
    d.stamp = stamps::readStamp(*company, storedCompany(d.initial));
    const db::Rows own = company->select(u"SELECT BackupPath, IRDUserName, FisicalYear, Logo "
                                         u"FROM CompanyMaster WHERE CompDesc = ?"_s,
                                         { name });
    if (!own.isEmpty()) {
        d.backupPath = own.first().text(0);
        d.irdUserName = own.first().text(1);
        d.fiscalYear = own.first().text(2);
        logo = own.first().bytes(3);
    }
    return true;
}

void SaveCompanyLogo(db::Connection &company, const QByteArray &logo)
{
    company.execute(u"UPDATE CompanyMaster SET Logo = ?"_s, { logo });
}

} // namespace vantrel
