#pragma once

#include "core/entry/recordmode.h"

#include <QtCore/QLatin1String>
#include <QtCore/QString>

namespace vantrel::test {

// What another desk did to a record after this desk loaded it.
enum class OtherDesk {
    Edits,
    Deletes,
    DeletesAndMakesAgain, // deleted it and saved a new record under the same key
};

// A save over another desk's change or delete: what the other desk did first, the mode of
// this desk's save, the word its refusal uses for what happened, and the remarks the other
// desk leaves stored where a record has them ("theirs" for its edit, "made again" for its new
// record, "(none)" when there is no record).
struct StaleCase
{
    const char *name;
    OtherDesk first;
    RecordMode mine;
    const char *happened;
    const char *storedAfter;
};

// The cases every kind of record is tried by.
inline constexpr StaleCase staleCases[] = {
    { "edit after an edit", OtherDesk::Edits, RecordMode::Edit, "changed", "theirs" },
    { "edit after a delete", OtherDesk::Deletes, RecordMode::Edit, "deleted", "(none)" },
    { "edit after a delete and a new record", OtherDesk::DeletesAndMakesAgain, RecordMode::Edit, "changed",
      "made again" },
    { "delete after an edit", OtherDesk::Edits, RecordMode::Delete, "changed", "theirs" },
};

// The words the save of `what` ("User Ram") is refused with in a case, as the user reads them.
inline QString staleWords(const QString &what, const char *happened, RecordMode mine)
{
    return QStringLiteral("%1 was %2 after it was opened here (on another desk or in another window): %3")
        .arg(what, QLatin1String(happened),
             mine == RecordMode::Delete
                 ? QStringLiteral("nothing was deleted. Open it again to see what is stored.")
                 : QStringLiteral(
                     "nothing was saved. Your changes are still on the screen; open it again to see "
                     "what is stored."));
}

} // namespace vantrel::test
