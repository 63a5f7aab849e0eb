/*
 * Builds the local settings file from the data files and later carries a newer one into an
 * existing copy. Building fills a file under a temporary name and then moves it into place;
 * refreshing compares the two stamps and does its work in one transaction. Both create their
 * tables from localSettingsTables and fill the templates in the order of templateTables, so a
 * table must stand there after those it references.
 */
#include "core/localsettings/localsettingsfile.h"

#include "core/localsettings/bscalendar.h"
#include "core/localsettings/csvfile.h"
#include "core/schema/builder.h"
#include "platform/db/connection.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::localsettings {

namespace {

using tables::NotNull;
using tables::Table;
using tables::TableBuilder;

// A value of a data file as the column takes it; "no value" stays Null.
QVariant typed(const Column &column, const QVariant &field, const QString &where)
{
    // Only an unquoted empty field is invalid. A quoted "" goes on: a text column takes it as
    // empty text, a number or date column refuses it.
    if (!field.isValid())
        return QVariant();
    const QString text = field.toString();
    bool ok = true;
    QVariant value;
    switch (column.type.type) {
    case Type::VarChar:
    case Type::Char:
    case Type::Text:
        return text;
    case Type::Decimal:
    case Type::Float:
        value = text.trimmed().toDouble(&ok);
        break;
    case Type::DateTime: {
        const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        ok = dt.isValid();
        value = dt;
        break;
    }
    case Type::Image:
        // Pictures cannot be given in a data file; only a field without a value passes, at the
        // check above.
        ok = false;
        break;
    default:
        // The remaining types are read as whole numbers, so 12.5 is refused, not rounded.
        value = text.trimmed().toLongLong(&ok);
        break;
    }
    if (!ok)
        throw DataError(u"%1: \"%2\" does not fit the column %3."_s.arg(where, text, column.name));
    return value;
}

// Keeps the column descriptions in the header's order, so that field c of a row is converted for
// column c and bound to the c-th placeholder. Columns the header leaves out are not named in the
// INSERT and get their default or Null.
void fillTemplate(db::Connection &file, const Table &table, const QString &csvPath)
{
    const CsvFile csv = CsvFile::read(csvPath);
    QStringList columns;
    QList<const Column *> described;
    for (const QString &name : csv.header) {
        const Column *column = table.column(name);
        if (!column)
            throw DataError(u"%1: the table %2 has no column %3."_s.arg(csvPath, table.name, name));
        columns.append(column->name);
        described.append(column);
    }
    // The column names come from the table's description, checked above.
    const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        table.name, columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s));
    for (qsizetype r = 0; r < csv.rows.size(); ++r) {
        const QString where = u"%1, line %2"_s.arg(csvPath).arg(csv.lines.at(r));
        QVariantList values;
        for (qsizetype c = 0; c < described.size(); ++c)
            values.append(typed(*described.at(c), csv.rows.at(r).at(c), where));
        // The engine's message does not know the data file, so its line is put in front.
        try {
            file.execute(insert, values);
        } catch (const db::Error &e) {
            throw DataError(u"%1: %2"_s.arg(where, e.serverText()));
        }
    }
}

void fillDateTable(db::Connection &file, const QString &calendarCsv)
{
    const std::vector<BsDay> days = bsDays(readBsCalendar(CsvFile::read(calendarCsv)));
    // Run inside the caller's transaction: SQLite would otherwise commit each of these thousands
    // of rows by itself, which is slow.
    for (const BsDay &day : days)
        file.execute(u"INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, ?)"_s, { day.ad, day.miti() });
}

} // namespace

QString defaultProgramSetting(const QString &name)
{
    // Every setting but these is empty until the installer sets it (no support site is
    // named).
    if (name == IrdServiceAddress)
        return u"https://cbapi.ird.gov.np"_s;
    if (name == StatementTimeout)
        return QString::number(db::Location::DefaultStatementTimeoutSeconds);
    return u""_s;
}

QString programSetting(db::Connection &local, const QString &name)
{
    try {
        const QVariant value
            = local.scalar(u"SELECT SettingValue FROM ProgramSetting WHERE SettingName = ?"_s, { name });
        // An invalid value falls through to the default; a valid one that is null counts as set
        // and gives a null string.
        if (value.isValid())
            return value.isNull() ? QString() : value.toString();
    } catch (const db::Error &) {
        // A file from before the table existed: the default stands.
    }
    return defaultProgramSetting(name);
}

QStringList templateTables()
{
    // The order is a rule: building and refreshing insert from first to last, and refreshing drops
    // from last to first.
    return { u"AccountGroup"_s,          u"GeneralLedger"_s,
             u"PurchaseBillingTerm"_s,   u"SalesBillingTerm"_s,
             u"Documentnumbering"_s,     u"SystemControl"_s,
             u"IncomeStatementLayout"_s, u"IncomeStatementLayoutTotal"_s,
             // A design of each kind that prints, so that a new company prints at once.
             u"DocDesign"_s };
}

QList<Table> localSettingsTables()
{
    QList<Table> result {
        // How to reach the server; "(local)" is the embedded engine in the data folder.
        TableBuilder(u"DataBaseInfo"_s)
            .column(u"ServerName"_s, varChar(256))
            .column(u"UserName"_s, varChar(256))
            .column(u"Pws"_s, varChar(256)),
        // Settings of the installation, by name.
        TableBuilder(u"ProgramSetting"_s)
            .column(u"SettingName"_s, varChar(50), NotNull)
            .primaryKey()
            .column(u"SettingValue"_s, varChar(256)),
        // When the file was made.
        TableBuilder(u"SettingsFileStamp"_s).column(u"MadeAt"_s, dateTime(), NotNull),
        // One row per day, each way a single lookup.
        TableBuilder(u"tblDateMiti"_s)
            .column(u"M_date"_s, dateTime(), NotNull)
            .primaryKey()
            .column(u"M_Miti"_s, varChar(10), NotNull)
            .unique(),
    };
    const QList<Table> company = tables::companyTables();
    const QStringList names = templateTables();
    QSet<QString> inFile;
    // Lower case, so that references are matched whatever the case of their names.
    for (const QString &name : names)
        inFile.insert(name.toLower());
    for (const QString &name : names) {
        // The result of find is dereferenced at once, so each name in templateTables must be one
        // of the company tables.
        Table table = *tables::find(company, name);
        // References to company tables that this file does not hold are taken out: where SQLite
        // enforces foreign keys, it refuses inserts into a table whose parent table does not
        // exist.
        table.foreignKeys.removeIf(
            [&](const ForeignKey &fk) { return !inFile.contains(fk.referencedTable.toLower()); });
        result.append(table);
    }
    return result;
}

void buildLocalSettingsFile(const QString &path, const QString &calendarCsv, const QString &templatesFolder)
{
    const QString partial = path + u".partial"_s;
    const auto removePartial = [&] {
        // SQLite keeps its write-ahead log and shared memory beside the database under these
        // suffixes. Leftovers of a run that broke off belong to another database and must not lie
        // beside the new one.
        for (const QString &leftover : QStringList { partial, partial + u"-wal"_s, partial + u"-shm"_s })
            QFile::remove(leftover);
    };
    removePartial();
    try {
        // The connection is closed at the end of this block, before the file is moved.
        std::unique_ptr<db::Connection> file = db::Connection::openSqliteFile(partial, true);
        // Declared after the connection, so it ends before the connection closes, also when
        // something below throws.
        db::Transaction transaction(*file);
        const QList<Table> layout = localSettingsTables();
        for (const Table &table : layout) {
            for (const QString &sql : createTable(db::Engine::SQLite, table))
                file->executeDdl(sql);
        }
        file->execute(u"INSERT INTO DataBaseInfo (ServerName, UserName, Pws) VALUES (?, ?, ?)"_s,
                      { u"(local)"_s, u""_s, u""_s });
        for (const QString &name :
             { AdminInitialPassword, SupportWebAddress, IrdServiceAddress, StatementTimeout, UpdateAddress })
            file->execute(u"INSERT INTO ProgramSetting (SettingName, SettingValue) VALUES (?, ?)"_s,
                          { name, defaultProgramSetting(name) });
        // In UTC, so that stamps made in different time zones compare on one scale.
        file->execute(u"INSERT INTO SettingsFileStamp (MadeAt) VALUES (?)"_s,
                      { QDateTime::currentDateTimeUtc() });
        fillDateTable(*file, calendarCsv);
        // Each table is read from the file of its own name, such as AccountGroup.csv; a missing
        // file throws and ends the build.
        for (const QString &name : templateTables())
            fillTemplate(*file, *tables::find(layout, name),
                         QDir(templatesFolder).filePath(name + u".csv"_s));
        transaction.commit();
        // One self-contained file, without a write-ahead log beside it.
        file->executeDdl(u"PRAGMA journal_mode = DELETE"_s);
    } catch (...) {
        // The connection is closed by now, which matters on systems that do not delete an open
        // file.
        removePartial();
        throw;
    }
    // QFile::rename does not overwrite, so the old file goes first. If it cannot be removed, the
    // rename fails and reports it.
    QFile::remove(path);
    if (!QFile::rename(partial, path))
        throw DataError(u"%1 cannot be written."_s.arg(path));
}

QDateTime localSettingsMadeAt(db::Connection &file)
{
    // Asked first because the SELECT would fail on a file without the table.
    if (!file.tableExists(u"SettingsFileStamp"_s))
        return {};
    const db::Rows rows = file.select(u"SELECT MAX(MadeAt) FROM SettingsFileStamp"_s);
    return rows.isEmpty() ? QDateTime() : rows.first().dateTime(0);
}

bool refreshLocalSettingsFile(const QString &copy, const QString &shipped)
{
    auto target = db::Connection::openSqliteFile(copy);
    return refreshLocalSettingsFile(*target, shipped);
}

bool refreshLocalSettingsFile(db::Connection &target, const QString &shipped)
{
    auto source = db::Connection::openSqliteFileImmutable(shipped);
    const QDateTime shippedMadeAt = localSettingsMadeAt(*source);
    const QDateTime copyMadeAt = localSettingsMadeAt(target);
    // A shipped file without a stamp replaces nothing, while a copy without one counts as older
    // than any stamped file. Equal stamps mean that the copy already has this content.
    if (!shippedMadeAt.isValid() || (copyMadeAt.isValid() && copyMadeAt >= shippedMadeAt))
        return false;

    const QList<Table> layout = localSettingsTables();
    // The calendar, then the templates in copy order, so that parents come first.
    QStringList refreshed { u"tblDateMiti"_s };
    refreshed += templateTables();
    db::Transaction transaction(target);
    // Children go before the parents they name.
    for (auto name = refreshed.crbegin(); name != refreshed.crend(); ++name) {
        if (target.tableExists(*name))
            target.executeDdl(u"DROP TABLE "_s + *name);
    }
    for (const QString &name : std::as_const(refreshed)) {
        const Table &table = *tables::find(layout, name);
        for (const QString &sql : createTable(db::Engine::SQLite, table))
            target.executeDdl(sql);
        // Names from the program's own description of the file.
        const QStringList shippedColumns = source->columns(name);
        QStringList columns;
        // Copies the columns that both the program's description and the shipped file have, so the
        // two may differ by a column; one missing from the shipped file is left to its default or
        // Null.
        for (const Column &column : table.columns) {
            if (shippedColumns.contains(column.name, Qt::CaseInsensitive))
                columns.append(column.name);
        }
        if (columns.isEmpty())
            throw DataError(u"The shipped file %1 has no table %2."_s.arg(shipped, name));
        // The same list serves the INSERT and the SELECT, which puts value c of a row into column
        // c.
        const QString list = columns.join(u", "_s);
        const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            name, list, QStringList(columns.size(), u"?"_s).join(u", "_s));
        const db::Rows rows = source->select(u"SELECT %1 FROM %2"_s.arg(list, name));
        QVariantList values;
        for (const auto &row : rows) {
            values.clear();
            for (qsizetype c = 0; c < rows.columnCount(); ++c)
                values.append(row.value(c));
            target.execute(insert, values);
        }
    }
    // Settings a newer release brought are added; those the desk has keep its values.
    const Table &settings = *tables::find(layout, u"ProgramSetting"_s);
    if (!target.tableExists(settings.name)) {
        for (const QString &sql : createTable(db::Engine::SQLite, settings))
            target.executeDdl(sql);
    }
    if (source->tableExists(settings.name)) {
        for (const auto &row : source->select(u"SELECT SettingName, SettingValue FROM ProgramSetting"_s)) {
            // Counts rows instead of reading the value, so a setting the desk holds as Null or
            // empty also stays as it is.
            if (target.scalar(u"SELECT count(*) FROM ProgramSetting WHERE SettingName = ?"_s, { row.value(0) })
                    .toInt()
                == 0)
                target.execute(u"INSERT INTO ProgramSetting (SettingName, SettingValue) VALUES (?, ?)"_s,
                                { row.value(0), row.value(1) });
        }
    }
    const Table &stamp = *tables::find(layout, u"SettingsFileStamp"_s);
    if (!target.tableExists(stamp.name)) {
        for (const QString &sql : createTable(db::Engine::SQLite, stamp))
            target.executeDdl(sql);
    }
    // Leaves a single row with the shipped file's time, not the present one, so that the next call
    // finds equal stamps and does nothing.
    target.execute(u"DELETE FROM SettingsFileStamp"_s);
    target.execute(u"INSERT INTO SettingsFileStamp (MadeAt) VALUES (?)"_s, { shippedMadeAt });
    // The stamp is committed together with the tables: after a failure the copy still has its old
    // stamp, and the next call tries again.
    transaction.commit();
    return true;
}

} // namespace vantrel::localsettings
