#pragma once

#include "platform/db/engine.h"

#include <QtCore/QString>
#include <stdexcept>

class QSqlError;

namespace vantrel::db {

// What went wrong, told apart the same way on both engines. Forms decide their
// message from the kind ("<master> Already In Used.", "... Already Exists.") and show
// the server's text for everything else.
enum class ErrorKind {
    PrimaryKeyDuplicate,
    UniqueDuplicate,
    ForeignKeyInUse, // a row still referenced elsewhere was deleted or re-keyed
    ForeignKeyMissingParent, // a row names a parent that does not exist
    NotNull,
    TooLong,
    OutOfRange, // a figure beyond what the column keeps (DECIMAL(18,8))
    InvalidValue, // a value that is none of its column's type (a date that is none, bytes that are no text)
    Damaged, // a database file that is empty, damaged, or no database at all
    NoRoom, // the disk (the folder of a file, or the server's) has no room for what was written
    DiskKeepsNoBooks, // a disk where SQLite cannot keep the shared memory of its log (FAT through FUSE)
    Connection,
    Other,
};

class Error : public std::runtime_error
{
public:
    Error(ErrorKind kind, QString serverText, QString statement = {});

    ErrorKind kind() const { return m_kind; }
    // The text for the error message box: the server's own words where they explain the
    // failure, the program's plain words (naming the column where the server does) for a
    // refused constraint or figure. Nothing that carries a row's values or the statement
    // (PostgreSQL's DETAIL and CONTEXT lines) is in it: those go to the log only.
    const QString &serverText() const { return m_serverText; }
    // The statement text (values are bound, so it holds none of the user's data).
    const QString &statement() const { return m_statement; }

    // A key or reference refused the change: a duplicate, or a master still in use.
    bool isIntegrityViolation() const;

private:
    ErrorKind m_kind;
    QString m_serverText;
    QString m_statement;
};

// The text of an error whose server gave none.
QString defaultErrorText(ErrorKind kind);

// The text of a round trip that the server did not answer within `seconds`: nothing of the
// last action was saved, or, when it was the COMMIT (`commit`), that the outcome is not
// known.
QString unansweredText(int seconds, bool commit);

// The text of a session lost while the COMMIT was under way: the outcome is not known.
QString lostAtCommitText();

// The text of a database server that refused or never answered a connection: which server
// (`host`:`port`), and, when the connection was opened again for the action the user took
// (`duringAction`), that nothing of it was saved.
QString unreachableText(const QString &host, int port, bool duringAction);

// Whether the driver's text of a failed connection says the server could not be reached
// (stopped, refused, no route, a name that does not resolve), not that it refused the
// log-in or the database.
bool isUnreachableText(const QString &driverText);

// The text of a file that should hold a database and holds none, or a damaged one.
QString damagedFileText(const QString &path);

// How the user is told which database server: "host:port" ("localhost" for no host).
QString serverAddress(const QString &host, int port);

// The text of a write an SQLite file had no room for: the disk is full, or the folder takes
// no more (a quota, a limit on a file's size).
QString noRoomText();

// Whether SQLite's extended result code `code` tells that the shared memory of its log cannot be
// kept beside the database file (ErrorKind::DiskKeepsNoBooks).
bool isLogMemoryRefused(int code);
// The text of a database file on a disk where SQLite cannot keep the shared memory of its log
// beside it (FAT through FUSE): no books can be kept there.
QString diskKeepsNoBooksText();

// The text of a write the database server `server` ("host:port") had no room for on its disk.
QString noRoomOnServerText(const QString &server);

// The words of a PostgreSQL server that is shutting down, starting up or in recovery, as the
// server gives them in `driverText` (the state 57P03's texts, or a session ended by its
// shutdown, 57P01/57P02 `state`), for the server `server` ("host:port"); the empty text for
// any other failure.
QString serverStateText(const QString &server, const QString &state, const QString &driverText);

// The text of a statement the server ended at its statement time-out of `seconds`.
QString timedOutText(int seconds);

// Classifies a driver error of the given engine. `statement` is the SQL that failed;
// SQLite's foreign-key message does not say which side was at fault, so its verb decides.
// The server's whole text is written to the log (qWarning); the error carries the text for
// the user (see serverText).
Error classifyError(Engine engine, const QSqlError &error, const QString &statement);

// The text for the user of a failure of `kind` that the server told in `serverText`.
QString userText(Engine engine, ErrorKind kind, const QString &serverText);

} // namespace vantrel::db
