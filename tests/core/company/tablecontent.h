/*
 * Turns a table's rows into sorted text lines, so that two databases can be compared as plain
 * string lists. The table's description fixes both the order of the fields and how each value is
 * written.
 */
#pragma once

#include "core/schema/tables.h"
#include "platform/db/connection.h"

#include <QtCore/QStringList>

namespace vantrel::test {

// Every row of `table`, a line each in one form for the same values on either engine,
// in a stable order.
inline QStringList contentOf(db::Connection &c, const tables::Table &table)
{
    using namespace Qt::StringLiterals;
    namespace s = db::schema;
    QStringList names;
    for (const auto &column : table.columns)
        names.append(column.name);
    QStringList lines;
    for (const db::Rows::Row row : c.select(u"SELECT %1 FROM %2"_s.arg(names.join(u", "_s), table.name))) {
        QStringList fields;
        for (qsizetype i = 0; i < table.columns.size(); ++i) {
            if (row.isNull(i)) {
                // Text values are quoted below, so a stored text reading <null> still differs from
                // a Null.
                fields.append(u"<null>"_s);
                continue;
            }
            switch (table.columns[i].type.type) {
            case s::Type::VarChar:
            case s::Type::Char:
            case s::Type::Text:
                fields.append(u'"' + row.text(i) + u'"');
                break;
            case s::Type::Decimal:
            case s::Type::Float:
                // Seventeen significant digits are enough to tell any two different doubles apart.
                fields.append(QString::number(row.number(i), 'g', 17));
                break;
            case s::Type::DateTime:
                fields.append(row.dateTime(i).toString(Qt::ISODateWithMs));
                break;
            case s::Type::Image:
                fields.append(QString::fromLatin1(row.bytes(i).toHex()));
                break;
            default:
                fields.append(QString::number(row.integer(i)));
            }
        }
        lines.append(fields.join(u'|'));
    }
    // The select has no ORDER BY, so rows may arrive in any order; sorting the finished lines
    // makes equal contents give equal lists.
    lines.sort();
    return lines;
}

} // namespace vantrel::test
