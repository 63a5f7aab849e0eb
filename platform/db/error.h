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
    Connection,
    Other,
};

QString errorKindName(ErrorKind kind);

class Error : public std::runtime_error
{
public:
    Error(ErrorKind kind, QString serverText, QString statement = {});

    ErrorKind kind() const { return m_kind; }
    // The server's own words, for the error message box.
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

// The text of a statement the server ended at its statement time-out of `seconds`.
QString timedOutText(int seconds);

// Classifies a driver error of the given engine. `statement` is the SQL that failed;
// SQLite's foreign-key message does not say which side was at fault, so its verb decides.
Error classifyError(Engine engine, const QSqlError &error, const QString &statement);

} // namespace vantrel::db
