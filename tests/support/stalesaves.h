#pragma once

#include <QtCore/QString>

namespace vantrel::test {

// Two desks load one record, and the other desk saves or deletes it first (or deletes it
// and saves a new record under its key); then this desk saves or deletes what it loaded.
// Each case: what the other desk does, whether this desk deletes, the word its refusal
// uses, and the remarks the other desk leaves stored ("theirs" for its edit, "made again"
// for its new record, "(none)" when there is no record).
struct StaleSave
{
    enum class First { Edits, Deletes, DeletesAndMakesAgain };
    const char *name;
    First first;
    bool deleting;
    const char *happened;
    const char *storedAfter;

    // The refusal of this desk's save of `what` ("Sales Invoice S-2").
    QString refusal(const QString &what) const
    {
        return QStringLiteral("%1 was %2 on another desk after it was opened here: %3")
            .arg(what, QLatin1String(happened),
                 deleting ? QStringLiteral("nothing was deleted. Open it again to see what is stored.")
                          : QStringLiteral("nothing was saved. Your changes are still on the screen; open it "
                                           "again to see what is stored."));
    }
};

inline constexpr StaleSave staleSaves[] = {
    { "edit after an edit", StaleSave::First::Edits, false, "changed", "theirs" },
    { "edit after a delete", StaleSave::First::Deletes, false, "deleted", "(none)" },
    { "edit after a delete and a new record", StaleSave::First::DeletesAndMakesAgain, false, "changed",
      "made again" },
    { "delete after an edit", StaleSave::First::Edits, true, "changed", "theirs" },
};

} // namespace vantrel::test
