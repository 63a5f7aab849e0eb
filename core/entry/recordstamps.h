#pragma once

#include "core/entry/recordmode.h"
#include "platform/db/connection.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

// Whether a record is still the one a desk loaded. Every save of a record through its form
// leaves a new stamp on it (`RecordStamp`: a random value under the record's table and key);
// the program's own bookkeeping (posting, valuation, numbers taken, settlements another
// document saves) leaves it alone. A desk keeps the stamp it loaded with the record, and a
// save in EDIT or DELETE goes on only while the stored stamp is still that one: the record
// was neither changed, nor deleted, nor deleted and made again under the same key since.
// The entry time cannot tell that: an edit keeps it, and a document made again within the
// same minute carries the same one.
namespace vantrel::stamps {

// A record as its saves address it: the table of its head row (one of the program's own
// tables), the key column and the key it was loaded by. A record that no save deletes,
// only replaces (the rows of a settings table, a currency's rate of one day), has no key
// column: its key only names its stamp, which alone tells whether it changed.
struct StoredRecord
{
    QString table;
    QString keyColumn;
    QVariant key;

    // The key as the stamp table keeps it.
    QString keyText() const;
};

// The stamp the record carries now: empty when it has none (never saved since stamps were
// kept) or when there is no such record.
QString readStamp(db::Connection &connection, const StoredRecord &record);

enum class StoredState {
    AsLoaded,
    Changed, // saved since (or deleted and made again under the same key)
    Deleted,
};

// Inside the save's unit of work, before anything is written: holds the record's lock to
// the end of the unit (another desk's save of it waits for this one's commit), then
// compares. `loaded` is the stamp read with the record.
StoredState storedState(db::Connection &connection, const StoredRecord &record, const QString &loaded);

// The words of a save refused by `storedState`: "<what> was changed after it was opened here
// (on another desk or in another window): nothing was saved. ..." (`what` names the record:
// "Sales Invoice SB-000002"). A stamp tells only that the record is no longer the one loaded,
// not who changed it: another window of this desk, or this form's own save whose new stamp
// never came back, read the same as another desk.
QString staleMessage(const QString &what, StoredState state, RecordMode mode);

// Both together: empty when the record may be written over (NEW never checks), else the
// refusal's words.
std::optional<QString> staleRefusal(db::Connection &connection, const StoredRecord &record,
                                    const QString &loaded, RecordMode mode, const QString &what);

// After the write, in the same unit of work: a record saved in NEW or EDIT gets a new stamp
// (given back, for a form that stays on the record), a deleted one loses its stamp. A record
// whose key is its name and was renamed by the save carries the stamp under `savedKey`.
QString restamp(db::Connection &connection, const StoredRecord &record, RecordMode mode,
                const QVariant &savedKey = QVariant());

// The same for many records of `table` (keyed by `keyColumn`) at once, in a few statements
// whatever their number: the records under `left` lose their stamps, and each under `saved`
// gets a new one. For the program's own moves of many keys (a renumbering).
void restampAll(db::Connection &connection, const QString &table, const QString &keyColumn,
                const QStringList &left, const QStringList &saved);

} // namespace vantrel::stamps
