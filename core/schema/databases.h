#pragma once

#include "core/schema/layoutversion.h"
#include "core/schema/tables.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace vantrel {

// Creates the tables of the system database that it lacks, and the built-in user
// "Admin" when no user of that name exists, with the hash of `adminPassword` (the
// initial password from the local settings file; empty unless an installer set it), and
// records `SchemaVersion` among its layouts. Tables that exist keep their layout and rows.
// Runs at every start on the system database's connection; a failure throws db::Error and
// leaves the database as it was. A system database of a newer layout is refused with
// NewerLayoutError before anything is written.
void createSystemTables(db::Connection &system, const QString &adminPassword = QString());

// As createSystemTables, for the program's start, where the hash of the password would keep
// the first log-in window waiting (it is slow by design): with the empty initial password,
// the built-in Admin is written with its password field empty, which passwordMatches takes
// for the empty password. Gives true where Admin's password field is empty (made now, or
// by a start that ended before its hash was stored): the caller hashes the empty password
// off the start's path and stores it with storeEmptyAdminPasswordHash.
bool createSystemTablesAtStart(db::Connection &system, const QString &adminPassword);
// Stores `hash`, the hash of the empty password, as Admin's password where its field is
// still empty.
void storeEmptyAdminPasswordHash(db::Connection &system, const QString &hash);

// True when a row of the company's `CompanyMaster` carries `SchemaVersion`.
bool isCompanyDatabaseCurrent(db::Connection &company);

// A change of a company database that appending what is missing cannot make: a widened
// column, a value moved or recomputed. Steps are numbered 1, 2, ... in the order they
// were written; a number is never reused or renumbered once released.
struct UpgradeStep
{
    int number = 0;
    QString description; // what the step changes, as recorded with it
    std::function<void(db::Connection &company)> apply;
};

// This release's steps, in number order.
const QList<UpgradeStep> &companyUpgradeSteps();

// Brings a company database to this release's layout, in two parts. A database of a newer
// layout is refused first (NewerLayoutError), with nothing written.
// First, unless it is stamped with `SchemaVersion`: creates the tables it lacks (each
// after the tables it refers to), appends the columns its tables lack after those they
// have, adds the indexes, creates the print views again from this release's text, and
// stamps the rows of its `CompanyMaster`. A new database gets everything in one run; its
// stamp follows on the run after the company's row has been copied in. All of it is one
// unit of work: a failure throws db::Error, and the database, stamp included, stays as
// it was.
// Then, stamped or not, each of `steps` that `UpgradeStep` does not record yet runs in
// number order, each in a unit of work of its own that records it, so it runs once. A
// database made by this run has this release's layout already: its steps are recorded
// without running. A failed step throws db::Error; the steps before it stay done.
void upgradeCompanyDatabase(db::Connection &company);
void upgradeCompanyDatabase(db::Connection &company, const QList<UpgradeStep> &steps);

// This release's layout in a new, empty company database that a copy of rows is about to
// fill (a restore): the tables without their references and indexes, the print views, and
// every upgrade step recorded, as upgradeCompanyDatabase would leave it but for those two.
// The references follow the rows (addLayoutReferences), checked once over all of them, and
// the indexes after (tables::companyIndexes). PostgreSQL; one unit of work.
void createLayoutToFill(db::Connection &company);
// The references of the layout's tables, added to the tables createLayoutToFill made; a
// row that names a missing parent fails it (ErrorKind::ForeignKeyMissingParent).
void addLayoutReferences(db::Connection &company);

// Whether a company database has this release's layout whole: stamped with `SchemaVersion`
// and every upgrade step recorded.
bool hasCurrentCompanyLayout(db::Connection &company);

// The statements that make the objects of a company database of this release on `engine`
// (its tables, the triggers that number their identities, its indexes and print views), by
// the object's name in lower case. A copy of a company database is of this layout when it
// holds its objects as these statements made them.
QHash<QString, QString> companyLayoutStatements(db::Engine engine);

// Makes the layout's indexes that a company database lacks (a backup written from
// PostgreSQL holds none of them).
void addMissingIndexes(db::Connection &connection);

// The statements that make a new system database and a new company database on
// `engine`, in the order they run, each followed by ";" and a blank line. Checked in
// beside the tests, so that a change of layout is a change of this text under review.
QString layoutScript(db::Engine engine);

} // namespace vantrel
