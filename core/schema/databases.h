#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>

namespace vantrel {

// The layout a company database has when it is up to date; it is stamped into the
// company's own `CompanyMaster` rows.
inline const QString SchemaVersion = QStringLiteral("1.4");

// Creates the tables of the system database that it lacks, and the built-in user
// "Admin" when no user of that name exists, with the hash of `adminPassword` (the
// initial password from the local settings file; empty unless an installer set it).
// Tables that exist keep their layout and rows. Runs at every start on the system
// database's connection; a failure throws db::Error and leaves the database as it was.
void createSystemTables(db::Connection &system, const QString &adminPassword = QString());

// True when a row of the company's `CompanyMaster` carries `SchemaVersion`.
bool isCompanyDatabaseCurrent(db::Connection &company);

// Brings a company database to this release's layout unless it is stamped with
// `SchemaVersion`: creates the tables it lacks (each after the tables it refers to),
// appends the columns its tables lack after those they have, adds the indexes, creates
// the print views again from this release's text, and stamps the rows of its
// `CompanyMaster`. A new database gets everything in one run; its stamp follows on the
// run after the company's row has been copied in. All of it is one unit of work: a
// failure throws db::Error, and the database, stamp included, stays as it was.
void upgradeCompanyDatabase(db::Connection &company);

} // namespace vantrel
