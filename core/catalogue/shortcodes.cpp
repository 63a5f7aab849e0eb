#include "core/catalogue/shortcodes.h"

#include "core/catalogue/kinds.h"
#include "platform/db/connection.h"

namespace vantrel {

namespace {

// Table and column names reach the statement text, so only the named column of a master
// kind that takes part in `use` passes.
void requireListed(MasterUse use, const QString &table, const QString &column)
{
    const MasterKind *kind = findMasterKind(table);
    const QLatin1String listed = !kind        ? QLatin1String()
        : use == MasterUse::NumberedShortName ? kind->shortName
                                              : kind->code;
    if (!kind || !kind->uses.testFlag(use) || column.compare(listed, Qt::CaseInsensitive) != 0)
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("%1.%2 is not a column that is numbered.").arg(table, column));
}

constexpr qint64 lastSerial = 999999999;

} // namespace

QString GenerateShortCode(db::Connection &company, const QString &table, const QString &column,
                          const QString &description)
{
    requireListed(MasterUse::NumberedShortName, table, column);
    qsizetype start = 0;
    while (start < description.size() && description.at(start).isSpace())
        ++start;
    if (start == description.size())
        return {};
    const QString letter = description.mid(
        start, description.at(start).isHighSurrogate() && start + 1 < description.size() ? 2 : 1);
    // The letter is matched literally, even when it is a wildcard of LIKE.
    QString pattern = letter;
    if (letter == QLatin1String("%") || letter == QLatin1String("_") || letter == QLatin1String("!"))
        pattern.prepend(QLatin1Char('!'));
    pattern += QLatin1Char('%');

    // Only digits count as a serial: a looser numeric test would let shapes like
    // "N1,234,567" or "N12345.678" into the series, or fail on converting them. A code stored
    // with blanks after it is the code itself, as names are one, and counts.
    const QString sql = QStringLiteral("SELECT MAX(CAST(SUBSTR(") + column
        + QStringLiteral(", 2, 9) AS BIGINT)) FROM ") + table + QStringLiteral(" WHERE ") + column
        + QStringLiteral(" LIKE ? ESCAPE '!' AND LENGTH(RTRIM(") + column
        + QStringLiteral(")) = 10 AND isdigits(SUBSTR(") + column + QStringLiteral(", 2, 9)) = 1");
    const QVariant highest = company.scalar(sql, { pattern });
    const qint64 next = highest.isNull() ? 1 : highest.toLongLong() + 1;
    if (next > lastSerial)
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("No short name beginning with %1 is left to give.").arg(letter));
    return letter + QString::number(next).rightJustified(9, QLatin1Char('0'));
}

qint64 GetNextSerial(db::Connection &company, const QString &table, const QString &column)
{
    requireListed(MasterUse::SerialCode, table, column);
    const QVariant highest
        = company.scalar(QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + table);
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

} // namespace vantrel
