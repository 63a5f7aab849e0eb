#pragma once

#include "core/company/backup.h"
#include "core/entry/saveoutcome.h"
#include "platform/db/error.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <stdexcept>

namespace vantrel::db {
class Connection;
class Server;
}

// The companies of an installation: the list a user may open, opening one, creating one
// with or without the default data, and editing the open one. A company lives in two
// places: its row in the system database's CompanyMaster, which the list and the rights
// refer to, and its own database "<initials>001" with the wider copy of that row.
namespace vantrel {

// The company database of a company: its initials followed by "001".
QString companyDatabaseName(const QString &initials);
// The initials of a company database's name ("AB001" gives "AB").
QString companyInitials(const QString &databaseName);

// Initials go into file, schema and database names, so they are a letter followed by
// at most three letters or digits.
bool isValidCompanyInitials(const QString &initials);

// A failure of company creation or editing that is no database error; its text is
// shown as it stands.
class CompanyError : public std::runtime_error
{
public:
    explicit CompanyError(const QString &text);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// What company opening asks of the main window, which the domain cannot see. The main
// window installs them; without them nothing happens in their place. (The open company's
// child forms close through the company connection's change guard.)
struct CompanyWindowHooks
{
    // Applies the current user's menu rights.
    std::function<void()> menuSetting;
};
void setCompanyWindowHooks(CompanyWindowHooks hooks);

// One line of the company list.
struct CompanyEntry
{
    QString initial;
    QString name; // CompDesc
};

// The companies `user` may open, by name: every company for the user named Admin (in any
// letter case), for every other user those granted to him in CompanyRights, each once.
QList<CompanyEntry> CompanyList(db::Connection &system, const QString &user);

// Opens the company database `databaseName` on the company connection and prepares it,
// in this order: the open company's child forms close and its connection is closed; the
// company connection opens on the database; the database is brought to this release's
// layout; the company settings are loaded; the daily backup is taken. Throws db::Error
// when a child form refused to close (the open company stays as it was), or when the
// database cannot be opened or brought up to date (the company connection is then
// closed). A database whose CompanyMaster holds no company row (emptied, damaged, or a
// creation broken off) is refused before anything changes it or backs it up.
void OpenCompany(const QString &databaseName);
// What opening, or a creation of its initials, says of a database that holds no company (an
// emptied or damaged file, a creation broken off): kind Damaged, in the program's words.
db::Error noCompanyError(const QString &databaseName);
// The backup the last OpenCompany took, if any, or why it failed: the caller that owns
// the window shows its `failure`.
const DailyBackup &lastDailyBackup();

// Loads the company header (name, address, phone, period, active and report range) of
// the company with `initials` from the system database, then applies the menu rights.
// Gives false, loading nothing, when the system database has no such company.
bool LoadCompanyInfo(db::Connection &system, const QString &initials);

// The company period `start` to `end` as status panel 2 shows it ("dd/mm/yyyy", or Miti
// without `adDates`). Empty texts when a day has no Miti.
struct CompanyPeriodText
{
    QString start;
    QString end;
};
CompanyPeriodText companyPeriodText(db::Connection &local, const QDate &start, const QDate &end, bool adDates);
// The open company's period in the date mode now in force; empty texts when the local
// settings cannot be read.
CompanyPeriodText openCompanyPeriodText();

// Copies the default data of a new company from the template tables of the local
// settings file, by column position, in one unit of work: either every template row
// arrives or none does. Nothing is copied when the company already has account groups.
// The numbering schemes that start after the company's first day (its CompanyMaster row)
// start on that day instead, so that every kind is numbered on every day of its years.
// Throws db::Error naming the refused row's table.
void CopyDefaultData(db::Connection &company, db::Connection &local);

// A company's details as the company form holds them.
struct CompanyDetails
{
    QString initial;
    QString name;
    QString city;
    QString address;
    QString phone;
    QString mobile;
    QString email;
    QString pan;
    QDate start;
    QDate end;
    QString backupPath;
    QString irdUserName;
    QString irdPassword;
    QString fiscalYear;
    // Read with the details (ReadCompany, from the company's own database): the stamp the
    // company's last edit left (core/entry/recordstamps.h).
    QString stamp {};
};

// Where a new company's database is kept and what it starts with.
struct NewCompany
{
    CompanyDetails details;
    // On SQLite, the folder that holds the database file (the data folder when empty).
    QString folder;
    bool defaultData = true;
    // The user agreed to take a database of the company's name that holds a company.
    bool useExisting = false;
};

// What a creation came to: the company made and open, or the question to put to the user
// before anything is made.
struct CompanyCreation
{
    bool created = false;
    // "There is aleardy exists Database ..." when a database of the name holds a company
    // (or is listed) and useExisting is not set; asked Yes, the creation runs again with it.
    QString question;

    explicit operator bool() const { return created; }
};

// Creates a company and leaves it open. Its database is made complete first: the layout,
// then in one unit of work the company's own row (stamped with the schema version) and the
// default data when asked. Only then does the system row list the company, which is then
// opened (taking its first daily backup). A database of that name that holds no company
// row (a creation broken off) is removed and made again; one that holds a company is taken
// as it is when the user agrees (useExisting). A failure before the company is listed removes what this
// creation made and throws (db::Error or CompanyError); a failure of the opening leaves the
// complete company listed and throws. The open company's child forms close first (a form
// that refuses is a db::Error before anything is made). Gives the question, creating
// nothing, for an existing database the user has not agreed to. The first daily backup's
// failure is in lastDailyBackup().
CompanyCreation CreateCompanyDatabase(const NewCompany &company);

// The steps of company creation, in order.
enum class CreationStep {
    DatabaseMade, // an empty database
    LayoutMade, // its tables, indexes and views
    ContentsWritten, // the company row, stamped, and the default data
    Listed, // the system row
    Opened, // opened, first daily backup taken
};
// Fault injection for tests: `probe` runs after each step of a creation, and an exception
// it throws breaks the creation off there. With `asKill` nothing made so far is removed,
// as when the program is killed at that point. An empty probe removes it.
void setCompanyCreationProbe(std::function<void(CreationStep)> probe, bool asKill = false);

// At the program's start: removes what killed work of this or another desk left behind and
// no program still uses: the partial files of backups (in whatever folder they were being
// written), the replacements a restore was preparing, and company databases whose creation
// was broken off before their company row was written (unlisted, without a company row).
// Gives the unlisted databases that do hold a company (a creation broken off after its
// books were complete, before the company list named it), for the user to take into the
// list (listCompany). Failures are passed over: what stays is tried again at the next start.
QList<CompanyEntry> removeBrokenWork(db::Server &server, db::Connection &system) noexcept;

// The unlisted companies the start found (removeBrokenWork), kept until the log-in takes
// them to offer them to an administrator.
void setUnlistedCompanies(QList<CompanyEntry> companies);
QList<CompanyEntry> takeUnlistedCompanies();

// Puts the company the database `databaseName` holds into the company list (the system row,
// from the company's own row): a creation broken off after the books were complete is
// finished so. Throws db::Error.
void listCompany(db::Server &server, db::Connection &system, const QString &databaseName);

// Writes the edited details into both rows of the open company (the system row, found by
// its initials, and the company's own), and `logo` unless it is empty (an empty one keeps
// the stored logo). A new name goes into the users' company rights too, which name the
// company. An empty IRD password keeps the stored one. One unit of work, refused with
// nothing written when another desk edited the company since `details.stamp` was read.
// Throws db::Error, or CompanyError when the initials are not those of the company
// `company` reaches.
SaveOutcome UpdateCompany(db::Connection &system, db::Connection &company, const CompanyDetails &details,
                          const QByteArray &logo = {});

// The details of the company named `name` (CompDesc): the system row's, completed with
// the company's own row where `company` holds one. False when the system has no such
// company. `logo` receives the stored logo. The IRD password is never read back: it stays
// with the company and the post to the tax authority.
bool ReadCompany(db::Connection &system, db::Connection *company, const QString &name,
                 CompanyDetails &details, QByteArray &logo);

// Stores `logo` (a picture file's bytes) in the company's own row, as a new company is
// made: no desk can have loaded it before.
void SaveCompanyLogo(db::Connection &company, const QByteArray &logo);

} // namespace vantrel
