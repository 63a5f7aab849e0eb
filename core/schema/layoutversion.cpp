/*
 * Tells books stamped by a later release from those this one can open, and stops on the former.
 * The two refuse functions each hand a table to newerLayoutIn, which asks isNewerLayout about its
 * stamps, and they turn a version that comes back into a NewerLayoutError. Nothing here writes to
 * the database, so the check can run ahead of an upgrade.
 */
#include "core/schema/layoutversion.h"

#include "platform/db/connection.h"

#include <QtCore/QRegularExpression>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// A layout's version as its major and minor numbers, or nothing for a text of another form.
std::optional<std::pair<int, int>> versionNumbers(const QString &version)
{
    // At most four digits a side keep toInt within range; 1.4.2 or v1.5 does not match and gives
    // nothing.
    static const QRegularExpression form(u"^([0-9]{1,4})\\.([0-9]{1,4})$"_s);
    const QRegularExpressionMatch match = form.match(version.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair { match.captured(1).toInt(), match.captured(2).toInt() };
}

} // namespace

QStringList knownSchemaVersions()
{
    return { u"1.4"_s, SchemaVersion };
}

bool isNewerLayout(const QString &version)
{
    if (knownSchemaVersions().contains(version.trimmed()))
        return false;
    const auto numbers = versionNumbers(version);
    // Pairs compare the major number first: 1.10 becomes (1, 10), above (1, 5), though as text it
    // would sort below 1.5. SchemaVersion must keep the major.minor form, as its own result is
    // dereferenced unchecked.
    return numbers && *numbers > *versionNumbers(SchemaVersion);
}

QString newerLayoutText(const QString &version)
{
    return u"These books were made by a newer release of the program (layout %1); this one knows up to %2. "
           u"Update this program to open them."_s.arg(version.trimmed(), SchemaVersion);
}

NewerLayoutError::NewerLayoutError(const QString &version)
    : db::Error(db::ErrorKind::Other, newerLayoutText(version))
    , m_version(version.trimmed())
{ }

QString newerLayoutIn(db::Connection &books, const QString &table)
{
    if (!books.tableExists(table)
        || !books.columns(table).contains(u"Databaseversion"_s, Qt::CaseInsensitive))
        return {};
    // The table's name is the caller's, never the books'.
    for (const auto &row : books.select(u"SELECT Databaseversion FROM "_s + table)) {
        // One newer row is enough, even among older ones; Null stamps are passed over.
        if (!row.isNull(0) && isNewerLayout(row.text(0)))
            return row.text(0).trimmed();
    }
    return {};
}

void refuseNewerCompanyLayout(db::Connection &company)
{
    const QString newer = newerLayoutIn(company, u"CompanyMaster"_s);
    if (!newer.isEmpty())
        throw NewerLayoutError(newer);
}

void refuseNewerSystemLayout(db::Connection &system)
{
    const QString newer = newerLayoutIn(system, SystemVersionTable);
    if (!newer.isEmpty())
        throw NewerLayoutError(newer);
}

} // namespace vantrel
