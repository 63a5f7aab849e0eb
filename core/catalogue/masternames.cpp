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

QStringList foldedTexts(db::Connection &books, const QStringList &texts)
{
    const QString lower = QStringLiteral("SELECT ") + comparedExpression(u"?");
    // The texts go in one, each on a line of its own: lower() leaves a line break as it is, and
    // a name holds none. A text that does hold one is folded on its own.
    constexpr QChar Break = u'\n';
    QStringList folded(texts.size());
    QStringList joined;
    QList<qsizetype> at;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).contains(Break)) {
            folded[i] = books.scalar(lower, { texts.at(i) }).toString();
        } else {
            joined.append(texts.at(i));
            at.append(i);
        }
    }
    if (joined.isEmpty())
        return folded;
    const QStringList back = books.scalar(lower, { joined.join(Break) }).toString().split(Break);
    for (qsizetype k = 0; k < joined.size(); ++k) {
        // Lines as many as the texts, or each text is folded on its own.
        folded[at.at(k)]
            = back.size() == joined.size() ? back.at(k) : books.scalar(lower, { joined.at(k) }).toString();
    }
    return folded;
}

bool sameName(db::Connection &books, const QString &one, const QString &other)
{
    return typedName(one) == typedName(other) || comparedName(books, one) == comparedName(books, other);
}

} // namespace vantrel::masters
