/*
 * Guards a save against overwriting a record that changed since it was loaded, by comparing random
 * stamps stored under table and key. A save first asks staleRefusal, which takes the record's
 * lock, looks for its row and compares stamps; it then writes, and calls restamp in the same unit
 * of work. Bulk key moves go through restampAll, which replaces the stamps by way of a work table.
 * Lookups and writes of stamps share the key form of keyText, so blanks at the end of a key make
 * no difference.
 */
#include "core/entry/recordstamps.h"

#include "platform/db/schema.h"

#include <QtCore/QRandomGenerator>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::stamps {

namespace {

// The space of the records' locks among the program's advisory locks.
constexpr int kRecordLocks = 1381258324;

// The table and key column are the program's own names, pasted into the statements.
void requireOwnNames(const StoredRecord &record)
{
    // Names of tables and columns cannot be bound as parameters, so they are checked before being
    // joined into SQL. An empty key column passes, since it means there is no row to look for.
    if (!db::schema::isValidIdentifier(record.table)
        || (!record.keyColumn.isEmpty() && !db::schema::isValidIdentifier(record.keyColumn)))
        throw std::logic_error("a stamped record named by no table or key column of the layout");
}

QString newStamp()
{
    // Padding keeps every stamp at 16 hex digits, so 255 becomes 00000000000000ff. A stamp is
    // therefore never empty, which is how a record without one reads.
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

} // namespace

QString StoredRecord::keyText() const
{
    // Stored keys are kept without the blanks after them, as every stored name is.
    QString text = key.toString();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString readStamp(db::Connection &connection, const StoredRecord &record)
{
    return connection
        .scalar(u"SELECT Stamp FROM RecordStamp WHERE TableName = ? AND RecordKey = ?"_s,
                { record.table, record.keyText() })
        .toString();
}

StoredState storedState(db::Connection &connection, const StoredRecord &record, const QString &loaded)
{
    requireOwnNames(record);
    // Keys match without regard to case, as the database matches them.
    connection.lockKey(kRecordLocks, record.table.toCaseFolded() + u':' + record.keyText().toCaseFolded());
    // The row is looked for before the stamps are compared: a record loaded without a stamp and
    // deleted since would otherwise match, empty against empty.
    if (!record.keyColumn.isEmpty()
        && connection
               .select(u"SELECT 1 FROM "_s + record.table + u" WHERE "_s + record.keyColumn + u" = ?"_s,
                       { record.key })
               .isEmpty())
        return StoredState::Deleted;
    // Two empty stamps are equal, so a record that had none when loaded and still has none counts
    // as AsLoaded.
    return readStamp(connection, record) == loaded ? StoredState::AsLoaded : StoredState::Changed;
}

QString staleMessage(const QString &what, StoredState state, RecordMode mode)
{
    const QString happened = state == StoredState::Deleted ? u"deleted"_s : u"changed"_s;
    const QString kept = mode == RecordMode::Delete
        ? u"nothing was deleted. Open it again to see what is stored."_s
        : u"nothing was saved. Your changes are still on the screen; open it again to see what is stored."_s;
    return u"%1 was %2 after it was opened here (on another desk or in another window): %3"_s.arg(
        what, happened, kept);
}

std::optional<QString> staleRefusal(db::Connection &connection, const StoredRecord &record,
                                    const QString &loaded, RecordMode mode, const QString &what)
{
    // NEW and Browse return here without taking the lock or reading anything.
    if (mode != RecordMode::Edit && mode != RecordMode::Delete)
        return std::nullopt;
    const StoredState state = storedState(connection, record, loaded);
    if (state == StoredState::AsLoaded)
        return std::nullopt;
    return staleMessage(what, state, mode);
}

QString restamp(db::Connection &connection, const StoredRecord &record, RecordMode mode,
                const QVariant &savedKey)
{
    // The stamp under the loaded key goes in every mode, so a renamed record leaves none behind
    // under its old key.
    connection.execute(u"DELETE FROM RecordStamp WHERE TableName = ? AND RecordKey = ?"_s,
                       { record.table, record.keyText() });
    if (mode == RecordMode::Delete)
        return {};
    const StoredRecord saved { record.table, record.keyColumn, savedKey.isValid() ? savedKey : record.key };
    // The new key may already carry a stamp. Renaming A to B clears A, then B, then inserts one
    // stamp under B.
    if (savedKey.isValid())
        connection.execute(u"DELETE FROM RecordStamp WHERE TableName = ? AND RecordKey = ?"_s,
                           { saved.table, saved.keyText() });
    const QString stamp = newStamp();
    connection.execute(u"INSERT INTO RecordStamp (TableName, RecordKey, Stamp) VALUES (?, ?, ?)"_s,
                       { saved.table, saved.keyText(), stamp });
    return stamp;
}

void restampAll(db::Connection &connection, const QString &table, const QString &keyColumn,
                const QStringList &left, const QStringList &saved)
{
    if (left.isEmpty() && saved.isEmpty())
        return;
    requireOwnNames({ table, keyColumn, {} });
    // A key left has no stamp in the table of keys; a key both left and saved is saved.
    QList<QStringList> keys;
    for (const QString &key : left)
        keys.append({ StoredRecord { table, keyColumn, key }.keyText(), QString() });
    // With 1 and 2 left and 2 and 3 saved, the work table holds 1 and 2 with empty stamps, and 2
    // and 3 with new ones.
    for (const QString &key : saved)
        keys.append({ StoredRecord { table, keyColumn, key }.keyText(), newStamp() });
    const QString work = u"StampWork"_s;
    connection.makeWorkTable(work, { u"RecordKey"_s, u"Stamp"_s }, keys);
    // Old stamps of all the listed keys must go before the insert, or a saved key would end up
    // with two. In the insert, MAX prefers a real stamp to an empty one and HAVING drops keys that
    // were only left, so 2 and 3 get stamps and 1 does not.
    connection.execute(u"DELETE FROM RecordStamp WHERE TableName = ? AND RecordKey IN "
                       u"(SELECT RecordKey FROM StampWork)"_s,
                       { table });
    // Keys the books take for one (letter case aside) get one stamp.
    connection.execute(u"INSERT INTO RecordStamp (TableName, RecordKey, Stamp) SELECT ?, MIN(RecordKey), "
                       u"MAX(Stamp) FROM StampWork GROUP BY RecordKey HAVING MAX(Stamp) <> ''"_s,
                       { table });
    connection.dropWorkTable(work);
}

} // namespace vantrel::stamps
