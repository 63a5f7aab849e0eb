#include "platform/db/error.h"

#include "platform/db/decimal.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>

namespace vantrel::db {

namespace {

// A message box with no text tells the user nothing.
QString nonEmpty(ErrorKind kind, const QString &text)
{
    return text.trimmed().isEmpty() ? defaultErrorText(kind) : text;
}

// A text as much as a message box or a line of the log takes: its first lines and
// characters, "..." after a cut. A server's words may quote a whole value (a text of
// megabytes), which would make a box taller than any screen and keep the window busy for
// minutes.
QString bounded(const QString &text)
{
    constexpr qsizetype MostCharacters = 600;
    constexpr int MostLines = 8;
    qsizetype end = -1;
    for (int line = 0; line < MostLines; ++line) {
        end = text.indexOf(QLatin1Char('\n'), end + 1);
        if (end < 0)
            break;
    }
    qsizetype keep = end < 0 ? text.size() : end;
    if (keep > MostCharacters)
        keep = MostCharacters;
    if (keep == text.size())
        return text;
    // A character outside the basic plane is kept whole or not at all.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QStringLiteral(" ...");
}

} // namespace

Error::Error(ErrorKind kind, QString serverText, QString statement)
    : std::runtime_error(bounded(nonEmpty(kind, serverText)).toStdString())
    , m_kind(kind)
    , m_serverText(bounded(nonEmpty(kind, serverText)))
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
    case 13: // SQLITE_FULL (a write the system refused for want of room reads as it too)
        return ErrorKind::NoRoom;
    case 11: // SQLITE_CORRUPT, with its extended codes below
    case 267:
    case 523:
    case 779:
    case 26: // SQLITE_NOTADB
        return ErrorKind::Damaged;
    default:
        if (isLogMemoryRefused(code))
            return ErrorKind::DiskKeepsNoBooks;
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
    if (state == QLatin1String("22003"))
        return ErrorKind::OutOfRange; // numeric field overflow
    // Invalid text for its type (a number, a date), a date or time out of range, bytes that
    // are no UTF-8 or hold a NUL.
    for (const char *invalid : { "22P02", "22007", "22008", "22021", "22P05" }) {
        if (state == QLatin1String(invalid))
            return ErrorKind::InvalidValue;
    }
    if (state == QLatin1String("23514"))
        return namesLengthCheck(text) ? ErrorKind::TooLong : ErrorKind::Other;
    if (state == QLatin1String("53100"))
        return ErrorKind::NoRoom; // disk_full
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

// The lines of PostgreSQL's text that speak to the user: its message without the
// "ERROR:" label, never DETAIL (a failing row's values, a key's value), CONTEXT (bound
// values) or the statement quoted with its LINE and caret.
QString postgresMessage(const QString &text)
{
    QStringList kept;
    bool quoting = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        static const QRegularExpression labelled(QStringLiteral("^[A-Z]+:"));
        if (line.startsWith(QLatin1String("DETAIL:")) || line.startsWith(QLatin1String("CONTEXT:"))
            || line.startsWith(QLatin1String("QUERY:"))
            || line.contains(QRegularExpression(QStringLiteral("^LINE [0-9]+:")))) {
            quoting = true;
            continue;
        }
        if (line.contains(labelled)) {
            quoting = false;
            for (const char *label : { "ERROR:", "FATAL:", "PANIC:" }) {
                if (line.startsWith(QLatin1String(label)))
                    line = line.mid(qsizetype(qstrlen(label))).trimmed();
            }
        } else if (quoting) {
            // A label's text goes on over further lines; the sqlstate in brackets closes it.
            if (!line.startsWith(QLatin1Char('(')))
                continue;
            quoting = false;
        }
        kept.append(line);
    }
    return kept.join(QLatin1Char(' '));
}

// The column a constraint failure names, as the engine spells it, or the empty text.
QString failedColumn(Engine engine, ErrorKind kind, const QString &text)
{
    static const QRegularExpression lengthCheck(QStringLiteral("\"?([A-Za-z0-9_]+)_len\"?"));
    static const QRegularExpression sqliteColumn(QStringLiteral("constraint failed: [A-Za-z0-9_]+\\.([A-Za-z0-9_]+)"));
    static const QRegularExpression postgresKey(QStringLiteral("Key \\(([^)=]+)\\)="));
    static const QRegularExpression postgresColumn(QStringLiteral("column \"([^\"]+)\""));
    if (kind == ErrorKind::TooLong) {
        const QRegularExpressionMatch m = lengthCheck.match(text);
        if (!m.hasMatch())
            return {};
        // Checks are named <table>_<column>_len, or <column>_len where that was too long;
        // table names hold no "_".
        const QString name = m.captured(1);
        const qsizetype cut = name.indexOf(QLatin1Char('_'));
        return cut < 0 ? name : name.mid(cut + 1);
    }
    if (engine == Engine::SQLite) {
        const QRegularExpressionMatch m = sqliteColumn.match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    const QRegularExpressionMatch key = postgresKey.match(text);
    if (key.hasMatch())
        return key.captured(1);
    const QRegularExpressionMatch column = postgresColumn.match(text);
    return column.hasMatch() ? column.captured(1) : QString();
}

} // namespace

QString userText(Engine engine, ErrorKind kind, const QString &serverText)
{
    const QString column = failedColumn(engine, kind, serverText);
    const QString field = column.isEmpty() ? QStringLiteral("a field") : column;
    switch (kind) {
    case ErrorKind::TooLong:
        return QStringLiteral("The text of %1 is too long to be kept.").arg(field);
    case ErrorKind::OutOfRange:
        return decimal::tooLargeMessage();
    case ErrorKind::NotNull:
        return QStringLiteral("The record cannot be kept without a value in %1.").arg(field);
    case ErrorKind::PrimaryKeyDuplicate:
    case ErrorKind::UniqueDuplicate:
        return column.isEmpty() ? QStringLiteral("A record of that name or number is kept already.")
                                : QStringLiteral("A record with that %1 is kept already.").arg(column);
    case ErrorKind::ForeignKeyInUse:
        return QStringLiteral("The record is in use: other records still name it.");
    case ErrorKind::ForeignKeyMissingParent:
        return QStringLiteral("A record that this one names does not exist (it may have been removed "
                              "meanwhile).");
    case ErrorKind::NoRoom:
        if (engine == Engine::SQLite)
            return noRoomText();
        break;
    case ErrorKind::DiskKeepsNoBooks:
        return diskKeepsNoBooksText();
    case ErrorKind::InvalidValue:
    case ErrorKind::Damaged:
    case ErrorKind::Connection:
    case ErrorKind::Other:
        break;
    }
    // A check of the layout's own other than a length: its name says which.
    if (serverText.contains(QLatin1String("CHECK constraint failed"))
        || serverText.contains(QLatin1String("violates check constraint")))
        return QStringLiteral("A value was refused by the rules of the database.");
    const QString text = engine == Engine::PostgreSQL ? postgresMessage(serverText) : serverText.trimmed();
    return text.isEmpty() ? defaultErrorText(kind) : text;
}

namespace {

Error classified(Engine engine, ErrorKind kind, const QString &serverText, const QString &statement)
{
    const QString shown = userText(engine, kind, serverText);
    if (shown != serverText)
        qWarning().noquote() << "The database refused a statement:" << serverText << "--" << statement;
    return Error(kind, shown, statement);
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
    // Cut before it is logged or read for the user's words; the error cuts what it keeps too.
    return classified(engine, kind, bounded(text), statement);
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

QString unreachableText(const QString &host, int port, bool duringAction)
{
    const QString server = serverAddress(host, port);
    QString text = QStringLiteral("The database server %1 cannot be reached: it may be stopped, or the network "
                                  "to it down.")
                       .arg(server);
    if (duringAction)
        text += QStringLiteral(" Nothing of the last action was saved; the next action tries to connect again.");
    return text;
}

bool isUnreachableText(const QString &driverText)
{
    static const QRegularExpression unreachable(
        QStringLiteral("Connection refused|could not connect|timeout expired|timed out|No route to host|"
                       "Network is unreachable|could not translate host name|Name or service not known|"
                       "server closed the connection|Connection reset|No such file or directory"),
        QRegularExpression::CaseInsensitiveOption);
    return driverText.contains(unreachable);
}

QString damagedFileText(const QString &path)
{
    return QStringLiteral("The file %1 is not a database of this program, or it is damaged.").arg(path);
}

QString serverAddress(const QString &host, int port)
{
    return QStringLiteral("%1:%2").arg(host.isEmpty() ? QStringLiteral("localhost") : host).arg(port);
}

bool isLogMemoryRefused(int code)
{
    // SQLITE_IOERR_SHMOPEN, _SHMSIZE, _SHMLOCK and _SHMMAP.
    return code == 4618 || code == 4874 || code == 5130 || code == 5386;
}

QString diskKeepsNoBooksText()
{
    return QStringLiteral("The disk of the database file cannot keep books: SQLite cannot keep the shared memory "
                          "of its log beside the file there (a FAT disk through FUSE cannot).");
}

QString noRoomText()
{
    return QStringLiteral("The disk has no room left for the database file (it is full, or the folder takes no "
                          "more): nothing of the last action was saved. Make room on it and try again.");
}

QString noRoomOnServerText(const QString &server)
{
    return QStringLiteral("The database server %1 has no room left on its disk: nothing of the last action was "
                          "saved. Ask the administrator of the server to make room, and try again.")
        .arg(server);
}

QString serverStateText(const QString &server, const QString &state, const QString &driverText)
{
    QString what;
    if (driverText.contains(QLatin1String("the database system is shutting down"), Qt::CaseInsensitive))
        what = QStringLiteral("is shutting down");
    else if (driverText.contains(QLatin1String("the database system is starting up"), Qt::CaseInsensitive)
             || driverText.contains(QLatin1String("not yet accepting connections"), Qt::CaseInsensitive))
        what = QStringLiteral("is starting up");
    else if (driverText.contains(QLatin1String("the database system is in recovery"), Qt::CaseInsensitive)
             || driverText.contains(QLatin1String("not accepting connections"), Qt::CaseInsensitive)
             || state == QLatin1String("57P03"))
        what = QStringLiteral("is in recovery");
    else if (state == QLatin1String("57P02"))
        what = QStringLiteral("stopped after a failure of one of its processes and is in recovery");
    else if (state == QLatin1String("57P01"))
        return QStringLiteral("The database server %1 ended this desk's session (it is shutting down, or the session "
                              "was ended on it): nothing of the last action was saved. The next action connects "
                              "again.")
            .arg(server);
    else
        return {};
    return QStringLiteral("The database server %1 %2 and takes no work now: nothing of the last action was saved. "
                          "Try again once the server is running.")
        .arg(server, what);
}

QString timedOutText(int seconds)
{
    return QStringLiteral("The database server did not finish within %1 seconds (another desk may be holding the "
                          "same records). Nothing of the last action was saved.")
        .arg(seconds);
}

} // namespace vantrel::db
