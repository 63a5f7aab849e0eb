#include "core/company/backuptexts.h"

#include "core/schema/tables.h"
#include "platform/db/connection.h"
#include "platform/db/soundtext.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

using namespace Qt::StringLiterals;

namespace vantrel::backupfile {

namespace {

// A text column of the layout that a file has, and whether it is part of one of its table's
// keys (primary or unique, as a key or a unique index holds it).
struct TextColumn
{
    QString name;
    int width = 0; // the characters it keeps; 0 for no limit
    bool key = false;
};

QList<TextColumn> textColumnsOf(db::Connection &file, const tables::Table &table,
                                const QSet<QString> &uniqueIndexed)
{
    QSet<QString> present;
    for (const QString &column : file.columns(table.name))
        present.insert(column.toLower());
    QSet<QString> keys;
    for (const QString &column : table.primaryKey)
        keys.insert(column.toLower());
    for (const QStringList &unique : table.uniqueKeys) {
        for (const QString &column : unique)
            keys.insert(column.toLower());
    }
    QList<TextColumn> text;
    for (const auto &column : table.columns) {
        const auto type = column.type.type;
        if (!present.contains(column.name.toLower()))
            continue;
        if (type != db::schema::Type::VarChar && type != db::schema::Type::Char
            && type != db::schema::Type::Text)
            continue;
        const QString lower = column.name.toLower();
        text.append({ column.name, qMax(0, column.type.length),
                      keys.contains(lower) || uniqueIndexed.contains(table.name.toLower() + u'.' + lower) });
    }
    return text;
}

// At most `width` characters of `text` (as SQLite counts them: a pair of surrogates is one).
QString fitted(const QString &text, int width)
{
    if (width <= 0)
        return text;
    qsizetype at = 0;
    for (int characters = 0; at < text.size() && characters < width; ++characters)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    return text.left(at);
}

// Where an unsound text stands in the books: the least width of its columns, and the key
// columns (table and column) holding it.
struct UnsoundText
{
    int width = 0;
    QList<QPair<QString, QString>> keys;
};

} // namespace

void makeTextsSound(db::Connection &file)
{
    QSet<QString> uniqueIndexed;
    for (const tables::Index &index : tables::companyIndexes()) {
        if (index.unique) {
            for (const QString &column : index.columns)
                uniqueIndexed.insert(index.table.toLower() + u'.' + column.toLower());
        }
    }
    // The texts no sound text is (rarely any): one reading a table, of the rows holding one.
    QMap<QByteArray, UnsoundText> unsound;
    QHash<QString, QList<TextColumn>> columnsOf;
    for (const tables::Table &table : tables::companyTables()) {
        // Books that lack a column are refused as not the program's layout, after this.
        const QList<TextColumn> text = textColumnsOf(file, table, uniqueIndexed);
        if (text.isEmpty())
            continue;
        columnsOf.insert(table.name, text);
        QStringList read;
        QStringList faulty;
        for (const TextColumn &column : text) {
            const QString c = db::schema::quoteIdentifier(db::Engine::SQLite, column.name);
            read.append(u"CAST(%1 AS BLOB)"_s.arg(c));
            faulty.append(u"validtext(%1) = 0"_s.arg(c));
        }
        // A table name comes from the layout, never from the file.
        const db::Rows rows = file.select(u"SELECT %1 FROM %2 WHERE %3"_s.arg(
            read.join(u", "_s), db::schema::quoteIdentifier(db::Engine::SQLite, table.name),
            faulty.join(u" OR "_s)));
        for (const auto &row : rows) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QByteArray bytes = row.isNull(i) ? QByteArray() : row.bytes(i);
                if (row.isNull(i) || db::isSoundText(QByteArrayView(bytes)))
                    continue;
                UnsoundText &found = unsound[bytes];
                if (text[i].width > 0 && (found.width == 0 || text[i].width < found.width))
                    found.width = text[i].width;
                if (text[i].key && !found.keys.contains({ table.name, text[i].name }))
                    found.keys.append({ table.name, text[i].name });
            }
        }
    }
    if (unsound.isEmpty())
        return;

    // Each text's sound form, none a key another row holds or another text's in the same key.
    QHash<QPair<QString, QString>, QSet<QString>> chosen;
    const auto taken = [&](const UnsoundText &where, const QString &candidate) {
        for (const auto &key : where.keys) {
            // SQLite's NOCASE, the key columns' collation, folds ASCII letters alone; folding
            // more can only find a key taken that is not.
            if (chosen.value(key).contains(candidate.toLower()))
                return true;
            const QString c = db::schema::quoteIdentifier(db::Engine::SQLite, key.second);
            if (file.scalar(u"SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)"_s.arg(
                                db::schema::quoteIdentifier(db::Engine::SQLite, key.first), c),
                            { candidate })
                    .toBool())
                return true;
        }
        return false;
    };
    file.executeDdl(u"CREATE TEMP TABLE madesound (old BLOB PRIMARY KEY, new TEXT NOT NULL)"_s);
    for (auto text = unsound.cbegin(); text != unsound.cend(); ++text) {
        const int width = text->width;
        QString sound = fitted(QString::fromUtf8(db::soundText(QByteArrayView(text.key()))), width);
        if (taken(*text, sound)) {
            const QString marked = QString::fromUtf8(db::markedText(QByteArrayView(text.key())));
            sound = fitted(marked, width);
            for (int n = 2; taken(*text, sound); ++n) {
                const QString number = u"~"_s + QString::number(n);
                if (width > 0 && number.size() >= width)
                    throw db::Error(
                        db::ErrorKind::Other,
                        u"A text of the books cannot be kept apart from the others in its column of %1 "
                        u"characters."_s.arg(width));
                sound = (width > 0 ? fitted(marked, width - int(number.size())) : marked) + number;
            }
        }
        for (const auto &key : text->keys)
            chosen[key].insert(sound.toLower());
        file.execute(u"INSERT INTO temp.madesound (old, new) VALUES (?, ?)"_s, { text.key(), sound });
    }
    for (auto table = columnsOf.cbegin(); table != columnsOf.cend(); ++table) {
        QStringList set;
        QStringList faulty;
        for (const TextColumn &column : *table) {
            const QString c = db::schema::quoteIdentifier(db::Engine::SQLite, column.name);
            set.append(u"%1 = CASE WHEN validtext(%1) = 0 THEN (SELECT new FROM temp.madesound WHERE old = "
                       u"CAST(%1 AS BLOB)) ELSE %1 END"_s.arg(c));
            faulty.append(u"validtext(%1) = 0"_s.arg(c));
        }
        file.execute(
            u"UPDATE %1 SET %2 WHERE %3"_s.arg(db::schema::quoteIdentifier(db::Engine::SQLite, table.key()),
                                               set.join(u", "_s), faulty.join(u" OR "_s)));
    }
    file.executeDdl(u"DROP TABLE temp.madesound"_s);
}

} // namespace vantrel::backupfile
