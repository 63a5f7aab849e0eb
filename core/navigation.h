#pragma once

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
    friend bool MoveFirstRecord(BrowseSet &, db::Connection &, const QString &);
    friend bool MovePreviousRecord(BrowseSet &, db::Connection &, const QString &);
    friend bool MoveNextRecord(BrowseSet &, db::Connection &, const QString &);
    friend bool MoveLastRecord(BrowseSet &, db::Connection &, const QString &);

    std::optional<db::Rows> m_rows;
    qsizetype m_position = 0;
};

// The First, Previous, Next and Last buttons of every master, voucher and document form.
// Each opens the browse set with `query` when it is closed, moves, and answers whether
// the form should show the record under the cursor. At the ends they say so ("This Is
// The Last Record.") and keep the cursor on the end record; on an empty set they say
// "Record not Found." (First, Last) or "Record Not Found." (Previous, Next). A database
// failure shows the server's text in a plain box and answers false.
bool MoveFirstRecord(BrowseSet &set, db::Connection &connection, const QString &query);
bool MovePreviousRecord(BrowseSet &set, db::Connection &connection, const QString &query);
// Next as the first navigation opens the set and shows its first record.
bool MoveNextRecord(BrowseSet &set, db::Connection &connection, const QString &query);
bool MoveLastRecord(BrowseSet &set, db::Connection &connection, const QString &query);

} // namespace vantrel
