#include "core/catalogue/masternames.h"

#include "platform/db/connection.h"

namespace vantrel::masters {

const Columns *find(QStringView table)
{
    const MasterKind *kind = findMasterKind(table);
    return kind && kind->uses.testFlag(MasterUse::Lookup) ? kind : nullptr;
}

QLatin1String column(const Columns &master, QStringView column)
{
    for (QLatin1String listed : { master.code, master.description, master.shortName }) {
        if (!listed.isEmpty() && column.compare(listed, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return {};
}

QString typedName(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString comparedName(db::Connection &books, const QString &text)
{
    const QString typed = typedName(text);
    if (typed.isEmpty())
        return typed;
    return books.scalar(QStringLiteral("SELECT ") + comparedExpression(u"?"), { typed }).toString();
}

QString comparedExpression(QStringView expression)
{
    // lower() folds as the name columns compare on both engines: SQLite's, like NOCASE, the
    // ASCII letters; PostgreSQL's in the locale citext compares by.
    return QStringLiteral("lower(%1)").arg(expression);
}

bool sameName(db::Connection &books, const QString &one, const QString &other)
{
    return typedName(one) == typedName(other) || comparedName(books, one) == comparedName(books, other);
}

} // namespace vantrel::masters
