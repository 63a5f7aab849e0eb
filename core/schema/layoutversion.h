#pragma once

#include "platform/db/error.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

namespace db {
class Connection;
}

// The layout of the books (a company database, the system database) when they are up to
// date with this release. A company database is stamped with it in its `CompanyMaster`
// rows, the system database records it in its `SystemVersion` table.
inline const QString SchemaVersion = QStringLiteral("1.5");
// The system database's table of the layouts it has been brought to, a row each.
inline const QString SystemVersionTable = QStringLiteral("SystemVersion");

// The layouts whose books this release takes: the earlier ones, which it upgrades, and its
// own. 1.4 lacks the records' stamps.
QStringList knownSchemaVersions();

// Whether `version` is the layout of a later release than this one: not a layout it knows,
// and above its own read as numbers major.minor ("1.10" comes after "1.9"). Any other text
// (empty, Null, not a version at all) is not newer: such books are upgraded.
bool isNewerLayout(const QString &version);

// The words that refuse books, or a backup of them, of the newer layout `version`.
QString newerLayoutText(const QString &version);

// Books of a layout newer than this release knows. Thrown before anything is written to
// them: an older program that upgraded them would mark them with its own version and
// write rows without what the newer layout keeps with them.
class NewerLayoutError : public db::Error
{
public:
    explicit NewerLayoutError(const QString &version);
    const QString &version() const { return m_version; }

private:
    QString m_version;
};

// The newer layout that the stamp column `Databaseversion` of `table` names, or the empty
// text where it names none (or the table or column is missing). Reads only.
QString newerLayoutIn(db::Connection &books, const QString &table);

// Throw NewerLayoutError where a company database (or a backup of one: its `CompanyMaster`)
// or the system database (its `SystemVersion`) is of a newer layout. Read only.
void refuseNewerCompanyLayout(db::Connection &company);
void refuseNewerSystemLayout(db::Connection &system);

} // namespace vantrel
