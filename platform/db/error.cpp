#include "platform/db/error.h"

#include <QtSql/QSqlError>

namespace vantrel::db {

QString errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::PrimaryKeyDuplicate:
        return QStringLiteral("primary key duplicate");
    case ErrorKind::UniqueDuplicate:
        return QStringLiteral("unique duplicate");
    case ErrorKind::ForeignKeyInUse:
        return QStringLiteral("foreign key: in use");
    case ErrorKind::ForeignKeyMissingParent:
        return QStringLiteral("foreign key: missing parent");
    case ErrorKind::NotNull:
        return QStringLiteral("not null");
    case ErrorKind::TooLong:
        return QStringLiteral("too long");
    case ErrorKind::Connection:
        return QStringLiteral("connection");
    case ErrorKind::Other:
        break;
    }
    return QStringLiteral("other");
}

namespace {

// A message box with no text tells the user nothing.
QString nonEmpty(ErrorKind kind, const QString &text)
{
    return text.trimmed().isEmpty() ? defaultErrorText(kind) : text;
}

} // namespace

Error::Error(ErrorKind kind, QString serverText, QString statement)
    : std::runtime_error(nonEmpty(kind, serverText).toStdString())
    , m_kind(kind)
    , m_serverText(nonEmpty(kind, serverText))
    , m_statement(std::move(statement))
{ }

bool Error::isIntegrityViolation() const
{
    switch (m_kind) {
    case ErrorKind::PrimaryKeyDuplicate:
    case ErrorKind::UniqueDuplicate:
    case ErrorKind::ForeignKeyInUse:
    case ErrorKind::ForeignKeyMissingParent:
        return true;
    default:
        return false;
    }
}

namespace {

QString leadingVerb(const QString &statement)
{
    const QString trimmed = statement.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char(' '));
    return trimmed.left(end < 0 ? trimmed.size() : end).toUpper();
}

// Length limits are CHECK constraints whose names end in "_len" (see schema.cpp).
bool namesLengthCheck(const QString &text)
{
    return text.contains(QLatin1String("_len"), Qt::CaseInsensitive);
}

ErrorKind classifySqlite(const QSqlError &error, const QString &statement)
{
    const int code = error.nativeErrorCode().toInt();
    const QString text = error.databaseText();
    // Extended result codes are switched on for every connection; the texts are a
    // second opinion for the rare path that reports only the primary code.
    switch (code) {
    case 1555:
        return ErrorKind::PrimaryKeyDuplicate; // SQLITE_CONSTRAINT_PRIMARYKEY
    case 2067:
        return ErrorKind::UniqueDuplicate; // SQLITE_CONSTRAINT_UNIQUE
    case 1299:
        return ErrorKind::NotNull; // SQLITE_CONSTRAINT_NOTNULL
    case 275: // SQLITE_CONSTRAINT_CHECK
        return namesLengthCheck(text) ? ErrorKind::TooLong : ErrorKind::Other;
    case 787:
        break; // SQLITE_CONSTRAINT_FOREIGNKEY: decided below
    default:
        if (text.contains(QLatin1String("UNIQUE constraint failed")))
            return ErrorKind::UniqueDuplicate;
        if (text.contains(QLatin1String("NOT NULL constraint failed")))
            return ErrorKind::NotNull;
        if (text.contains(QLatin1String("CHECK constraint failed")) && namesLengthCheck(text))
            return ErrorKind::TooLong;
        if (!text.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
            if (error.type() == QSqlError::ConnectionError)
                return ErrorKind::Connection;
            return ErrorKind::Other;
        }
    }
    // SQLite does not say which end of the reference failed. An insert can only lack its
    // parent; a delete or an update of a key (renaming a master) leaves children behind.
    return leadingVerb(statement) == QLatin1String("INSERT") ? ErrorKind::ForeignKeyMissingParent
                                                             : ErrorKind::ForeignKeyInUse;
}

ErrorKind classifyPostgres(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    const QString text = error.databaseText();
    if (state == QLatin1String("23505")) {
        // Primary keys are named pk_<table>; PostgreSQL's own default is <table>_pkey.
        if (text.contains(QLatin1String("\"pk_"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("_pkey\"")))
            return ErrorKind::PrimaryKeyDuplicate;
        return ErrorKind::UniqueDuplicate;
    }
    if (state == QLatin1String("23503")) {
        return text.contains(QLatin1String("update or delete on table")) ? ErrorKind::ForeignKeyInUse
                                                                         : ErrorKind::ForeignKeyMissingParent;
    }
    if (state == QLatin1String("23502"))
        return ErrorKind::NotNull;
    if (state == QLatin1String("22001"))
        return ErrorKind::TooLong;
    if (state == QLatin1String("23514"))
        return namesLengthCheck(text) ? ErrorKind::TooLong : ErrorKind::Other;
    // Class 08 and the server going down under the session (57P01 administrator shutdown,
    // 57P02 crash, 57P03 not yet accepting connections) lose the connection.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03")
        || error.type() == QSqlError::ConnectionError)
        return ErrorKind::Connection;
    // libpq's own words when the socket closed without a state.
    const QString all = error.text();
    for (const char *lost : { "server closed the connection", "no connection to the server",
                              "terminating connection", "could not receive data from server",
                              "could not send data to server", "connection to server" }) {
        if (all.contains(QLatin1String(lost), Qt::CaseInsensitive))
            return ErrorKind::Connection;
    }
    return ErrorKind::Other;
}

} // namespace

Error classifyError(Engine engine, const QSqlError &error, const QString &statement)
{
    const ErrorKind kind
        = engine == Engine::SQLite ? classifySqlite(error, statement) : classifyPostgres(error);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = defaultErrorText(kind);
    return Error(kind, text, statement);
}

QString defaultErrorText(ErrorKind kind)
{
    if (kind == ErrorKind::Connection)
        return QStringLiteral("The connection to the database server was lost; nothing of the last "
                              "action was saved. The next action connects again.");
    return QStringLiteral("The database refused the statement without giving a reason.");
}

QString unansweredText(int seconds, bool commit)
{
    if (commit)
        return QStringLiteral("The database server did not confirm the save within %1 seconds, so the connection to "
                              "it was closed. Whether the last action was saved is not known: look it up before "
                              "doing it again. The next action connects again.")
            .arg(seconds);
    return QStringLiteral("The database server did not answer within %1 seconds, so the connection to it was "
                          "closed. Nothing of the last action was saved; the next action connects again.")
        .arg(seconds);
}

QString lostAtCommitText()
{
    return QStringLiteral("The connection to the database server was lost while the save was being confirmed. "
                          "Whether the last action was saved is not known: look it up before doing it again. The "
                          "next action connects again.");
}

QString timedOutText(int seconds)
{
    return QStringLiteral("The database server did not finish within %1 seconds (another desk may be holding the "
                          "same records). Nothing of the last action was saved.")
        .arg(seconds);
}

} // namespace vantrel::db
