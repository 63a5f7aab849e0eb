#include "masters/masterrecords.h"

#include "core/masternames.h"
#include "core/shortcodes.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"

namespace vantrel::masters {

namespace {

// The names of a master reach statement text; a description that holds anything but plain
// identifiers is a fault of the program, refused before any statement runs.
const Master &checked(const Master &master)
{
    QList<QLatin1String> names { master.table, master.codeColumn, master.descriptionColumn };
    if (master.hasShortName())
        names << master.shortNameColumn;
    for (const TextField &field : master.fields)
        names << field.column;
    for (QLatin1String name : std::as_const(names)) {
        if (!db::schema::isValidIdentifier(QString(name)))
            throw db::Error(db::ErrorKind::Other,
                            QStringLiteral("The master %1 names the column \"%2\".").arg(master.name, name));
    }
    return master;
}

// A box's text as a value: an empty box is the empty text, never Null.
QVariant textValue(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QVariant nameValue(const QString &text)
{
    return textValue(typedName(text));
}

QString columnList(const Master &master, const QStringList &prefix, const QString &separator,
                   const QString &suffix)
{
    QStringList columns = prefix;
    for (const TextField &field : master.fields)
        columns << QString(field.column);
    for (QString &column : columns)
        column += suffix;
    return columns.join(separator);
}

} // namespace

Shown shownRecord(const Master &master, const db::Rows::Row &row)
{
    const auto text = [&row](QLatin1String column) { return row.text(QString(column)); };
    Shown shown;
    shown.code = text(master.codeColumn);
    shown.entry.description = text(master.descriptionColumn);
    if (master.hasShortName()) {
        const QString shortName(master.shortNameColumn);
        shown.entry.shortName = row.isNull(shortName) ? shown.code : row.text(shortName);
    }
    for (const TextField &field : master.fields)
        shown.entry.fields << text(field.column);
    return shown;
}

db::Rows findRecords(db::Connection &company, const Master &master, const QString &typed)
{
    checked(master);
    const QLatin1String by
        = master.key == KeyKind::TypedCode ? master.shortNameColumn : master.descriptionColumn;
    return company.select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(master.table, by),
                          { nameValue(typed) });
}

namespace {

bool heldByAnother(db::Connection &company, const Master &master, QLatin1String column, const QString &name,
                   const QString &ownCode)
{
    checked(master);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 <> ?")
                            .arg(master.codeColumn, master.table, column);
    return !company.select(sql, { nameValue(name), textValue(ownCode) }).isEmpty();
}

} // namespace

bool shortNameHeldByAnother(db::Connection &company, const Master &master, const QString &shortName,
                            const QString &ownCode)
{
    return heldByAnother(company, master, master.shortNameColumn, shortName, ownCode);
}

bool descriptionHeldByAnother(db::Connection &company, const Master &master, const QString &description,
                              const QString &ownCode)
{
    return heldByAnother(company, master, master.descriptionColumn, description, ownCode);
}

namespace {

int runSave(db::Connection &company, const Master &master, Mode mode, const QString &loadedCode,
            const Entry &entry)
{
    checked(master);
    QVariantList fieldValues;
    for (qsizetype i = 0; i < master.fields.size(); ++i)
        fieldValues << textValue(entry.fields.value(i));

    const bool text = master.key == KeyKind::Text;
    switch (mode) {
    case Mode::New: {
        if (text)
            return company.execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(master.table, master.codeColumn),
                { nameValue(entry.description) });
        const QStringList head { master.codeColumn, master.descriptionColumn, master.shortNameColumn };
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(master.table, columnList(master, head, QStringLiteral(", "), {}),
                                     QStringList(head.size() + master.fields.size(), QStringLiteral("?"))
                                         .join(QStringLiteral(", ")));
        QVariantList values { nameValue(entry.shortName), nameValue(entry.description),
                              nameValue(entry.shortName) };
        return company.execute(sql, values + fieldValues);
    }
    case Mode::Edit: {
        if (text)
            return company.execute(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(master.table, master.codeColumn),
                { nameValue(entry.description), textValue(loadedCode) });
        const QStringList head { master.descriptionColumn, master.shortNameColumn };
        const QString sql
            = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(master.table, columnList(master, head, QStringLiteral(", "), QStringLiteral(" = ?")),
                       master.codeColumn);
        QVariantList values { nameValue(entry.description), nameValue(entry.shortName) };
        return company.execute(sql, values + fieldValues + QVariantList { textValue(loadedCode) });
    }
    case Mode::Delete:
        return company.execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(master.table, master.codeColumn),
            { textValue(loadedCode) });
    case Mode::Browse:
        break;
    }
    return 0;
}

} // namespace

SaveResult saveRecord(db::Connection &company, const Master &master, Mode mode, const QString &loadedCode,
                      const Entry &entry)
{
    if (mode == Mode::Browse)
        return { Outcome::Failed, QStringLiteral("No record mode to save in.") };
    try {
        const int touched = runSave(company, master, mode, loadedCode, entry);
        if (touched == 0)
            return { Outcome::NoRecord, {} };
        return { Outcome::Saved, {} };
    } catch (const db::Error &error) {
        if (error.isIntegrityViolation()) {
            if (error.kind() == db::ErrorKind::PrimaryKeyDuplicate && !master.messages.codeExists.isEmpty())
                return { Outcome::CodeExists, error.serverText() };
            if (!master.messages.inUse.isEmpty())
                return { Outcome::InUse, error.serverText() };
        }
        return { Outcome::Failed, error.serverText() };
    }
}

SaveResult saveWithGeneratedShortName(db::Connection &company, const Master &master, Entry &entry)
{
    // Each round is another desk's save in between; a handful is more than two desks at
    // one moment ever need.
    constexpr int rounds = 10;
    SaveResult result;
    for (int round = 0; round < rounds; ++round) {
        result = saveRecord(company, master, Mode::New, QString(), entry);
        if (result.outcome != Outcome::InUse && result.outcome != Outcome::CodeExists)
            return result;
        QString fresh;
        try {
            fresh = GenerateShortCode(company, master.table, master.shortNameColumn, entry.description);
        } catch (const db::Error &error) {
            return { Outcome::Failed, error.serverText() };
        }
        // The series did not move: the refusal was not for the short name.
        if (fresh.isEmpty() || fresh == entry.shortName)
            return result;
        entry.shortName = fresh;
    }
    return result;
}

Refusal refusalMessage(const Master &master, const SaveResult &result)
{
    switch (result.outcome) {
    case Outcome::Saved:
        return {};
    case Outcome::NoRecord:
        return { master.messages.notExists, false };
    case Outcome::InUse:
        return { master.messages.inUse, false };
    case Outcome::CodeExists:
        return { master.messages.codeExists, false };
    case Outcome::Failed:
        break;
    }
    return { result.serverText, true };
}

} // namespace vantrel::masters
