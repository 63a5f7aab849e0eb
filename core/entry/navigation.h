#pragma once

#include "core/entry/notice.h"
#include "platform/db/rows.h"

#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// A form's browse set: the rows of its browse query, read when first needed and kept as
// a snapshot with a cursor until the form closes it (at every change of mode), so that
// records saved meanwhile appear at the next navigation.
// What a move of the browse set came to: whether the form shows the record under the
// cursor, and what to tell the user (nothing when the move went well).
struct BrowseStep
{
    bool moved = false;
    Notice notice;
};

class BrowseSet
{
public:
    bool isOpen() const { return m_rows.has_value(); }
    // Reads the rows of `query` and puts the cursor on the first; throws db::Error.
    void open(db::Connection &connection, const QString &query);
    void close();

    qsizetype size() const { return m_rows ? m_rows->size() : 0; }
    bool isEmpty() const { return size() == 0; }
    // The cursor: 0 .. size() - 1 on a record.
    qsizetype position() const { return m_position; }
    bool onRecord() const { return m_rows && m_position >= 0 && m_position < m_rows->size(); }
    // The record under the cursor; only while onRecord().
    db::Rows::Row current() const { return (*m_rows)[m_position]; }
    const db::Rows &rows() const { return *m_rows; }

private:
    friend BrowseStep MoveFirstRecord(BrowseSet &, db::Connection &, const QString &);
    friend BrowseStep MovePreviousRecord(BrowseSet &, db::Connection &, const QString &);
    friend BrowseStep MoveNextRecord(BrowseSet &, db::Connection &, const QString &);
    friend BrowseStep MoveLastRecord(BrowseSet &, db::Connection &, const QString &);

    std::optional<db::Rows> m_rows;
    qsizetype m_position = 0;
};

// The First, Previous, Next and Last buttons of every master, voucher and document form.
// Each opens the browse set with `query` when it is closed, moves, and answers whether
// the form should show the record under the cursor. They show nothing themselves: at the
// ends the notice says so ("This Is The Last Record.") and the cursor stays on the end
// record; on an empty set it says "Record not Found." (First, Last) or "Record Not
// Found." (Previous, Next). A database failure gives the server's text for a plain box.
BrowseStep MoveFirstRecord(BrowseSet &set, db::Connection &connection, const QString &query);
BrowseStep MovePreviousRecord(BrowseSet &set, db::Connection &connection, const QString &query);
// Next as the first navigation opens the set and shows its first record.
BrowseStep MoveNextRecord(BrowseSet &set, db::Connection &connection, const QString &query);
BrowseStep MoveLastRecord(BrowseSet &set, db::Connection &connection, const QString &query);

} // namespace vantrel
