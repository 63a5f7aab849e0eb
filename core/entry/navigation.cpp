/*
 * Moves a cursor through a snapshot of a query's rows, read on the first move and reused until the
 * set is closed. The four public moves pass their set's private cursor by reference to two shared
 * helpers, which are not friends of the set. Each helper opens a closed set, then refuses an empty
 * one, and only then changes the cursor, inside a wrapper that turns a db::Error into a notice.
 */
#include "core/entry/navigation.h"

#include "platform/db/connection.h"

namespace vantrel {

namespace {

const QString EmptyAtEnds = QStringLiteral("Record not Found.");
const QString EmptyStepping = QStringLiteral("Record Not Found.");

BrowseStep browseMoved()
{
    return { true, {} };
}

BrowseStep browseNotFound(const QString &text)
{
    return { false, { MessageKind::Information, text } };
}

// Runs one navigation step; a database failure gives its text for a plain box.
template<typename Step> BrowseStep guarded(Step step)
{
    try {
        return step();
    } catch (const db::Error &error) {
        return { false, { MessageKind::Plain, error.serverText() } };
    }
}

} // namespace

void BrowseSet::open(db::Connection &connection, const QString &query)
{
    // A select that throws leaves the earlier rows and cursor untouched, because both are assigned
    // only after it returns.
    m_rows = connection.select(query);
    m_position = 0;
}

void BrowseSet::close()
{
    m_rows.reset();
    m_position = 0;
}

namespace {

// First and Last: to the end record of the set.
BrowseStep endRecord(BrowseSet &set, db::Connection &connection, const QString &query, bool last,
               qsizetype &position)
{
    return guarded([&] {
        if (!set.isOpen())
            set.open(connection, query);
        if (set.isEmpty())
            return browseNotFound(EmptyAtEnds);
        position = last ? set.size() - 1 : 0;
        return browseMoved();
    });
}

} // namespace

BrowseStep MoveFirstRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return endRecord(set, connection, query, false, set.m_position);
}

BrowseStep MoveLastRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return endRecord(set, connection, query, true, set.m_position);
}

namespace {

// Next and Previous: one step towards `forward`'s end, stopping on the end record.
BrowseStep stepRecord(BrowseSet &set, db::Connection &connection, const QString &query, bool forward,
                qsizetype &position)
{
    return guarded([&] {
        if (!set.isOpen()) {
            set.open(connection, query);
            // Opening has already put the cursor on row 0, so a first Next or Previous shows that
            // row; stepping here as well would make Next skip it.
            return set.isEmpty() ? browseNotFound(EmptyStepping) : browseMoved();
        }
        if (set.isEmpty())
            return browseNotFound(EmptyStepping);
        // With three rows and the cursor on 2, Next tries 3, fails the range test and stays on 2
        // with the notice.
        const qsizetype next = position + (forward ? 1 : -1);
        if (next >= 0 && next < set.size()) {
            position = next;
            return browseMoved();
        }
        position = forward ? set.size() - 1 : 0;
        return browseNotFound(forward ? QStringLiteral("This Is The Last Record.")
                                : QStringLiteral("This Is The First Record."));
    });
}

} // namespace

BrowseStep MoveNextRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return stepRecord(set, connection, query, true, set.m_position);
}

BrowseStep MovePreviousRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return stepRecord(set, connection, query, false, set.m_position);
}

} // namespace vantrel
