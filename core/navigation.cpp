/*
 * Moves a form's cursor through the rows of its browse query and tells the form whether to show a
 * record. The four public functions hand over to endRecord or stepRecord, which read the rows when
 * the set is closed and then place the cursor. As friends of BrowseSet they can pass m_position by
 * reference to these helpers, which have no access of their own. Both helpers work inside guarded,
 * so a database error ends as a message and false.
 */
#include "core/navigation.h"

#include "core/messages.h"
#include "platform/db/connection.h"

namespace vantrel {

namespace {

const QString EmptyAtEnds = QStringLiteral("Record not Found.");
const QString EmptyStepping = QStringLiteral("Record Not Found.");

// Runs one navigation step; a database failure is shown and answers false.
template<typename Step> bool guarded(Step step)
{
    try {
        return step();
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
}

} // namespace

void BrowseSet::open(db::Connection &connection, const QString &query)
{
    // If select throws, neither member has changed: a closed set stays closed, and the next button
    // press tries the query again.
    m_rows = connection.select(query);
    m_position = 0;
}

void BrowseSet::close()
{
    // Closed is not the same as empty: a closed set is read again at the next move, an open one
    // without rows is not.
    m_rows.reset();
    m_position = 0;
}

namespace {

// First and Last: to the end record of the set.
bool endRecord(BrowseSet &set, db::Connection &connection, const QString &query, bool last,
               qsizetype &position)
{
    return guarded([&] {
        if (!set.isOpen())
            set.open(connection, query);
        if (set.isEmpty()) {
            showInformation(EmptyAtEnds);
            return false;
        }
        // Set after open, which puts the cursor back to 0. With 5 rows, Last gives 4.
        position = last ? set.size() - 1 : 0;
        return true;
    });
}

} // namespace

bool MoveFirstRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return endRecord(set, connection, query, false, set.m_position);
}

bool MoveLastRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return endRecord(set, connection, query, true, set.m_position);
}

namespace {

// Next and Previous: one step towards `forward`'s end, stopping on the end record.
bool stepRecord(BrowseSet &set, db::Connection &connection, const QString &query, bool forward,
                qsizetype &position)
{
    return guarded([&] {
        // The press that opens the set takes no step: open has left the cursor on 0, so Previous
        // as well as Next shows the first record.
        if (!set.isOpen()) {
            set.open(connection, query);
            if (set.isEmpty()) {
                showInformation(EmptyStepping);
                return false;
            }
            return true;
        }
        if (set.isEmpty()) {
            showInformation(EmptyStepping);
            return false;
        }
        // The index is signed, so Previous on record 0 gives -1 and fails the range test; with 3
        // rows, Next on 2 gives 3 and fails too.
        const qsizetype next = position + (forward ? 1 : -1);
        if (next >= 0 && next < set.size()) {
            position = next;
            return true;
        }
        position = forward ? set.size() - 1 : 0;
        showInformation(forward ? QStringLiteral("This Is The Last Record.")
                                : QStringLiteral("This Is The First Record."));
        return false;
    });
}

} // namespace

bool MoveNextRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return stepRecord(set, connection, query, true, set.m_position);
}

bool MovePreviousRecord(BrowseSet &set, db::Connection &connection, const QString &query)
{
    return stepRecord(set, connection, query, false, set.m_position);
}

} // namespace vantrel
