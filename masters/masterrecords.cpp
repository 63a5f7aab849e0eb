#include "masters/masterrecords.h"

#include "core/catalogue/masternames.h"
#include "core/catalogue/shortcodes.h"
#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"

namespace vantrel::masters {

namespace {

// The names of a master reach statement text; a description that holds anything but plain
// identifiers is a fault of the program, refused before any statement runs.
const Master &checked(const Master &master)
{
    QList<QLatin1String> names { master.table, master.codeColumn, master.descriptionColumn };
    if (master.hasShortNameColumn())
        names << master.shortNameColumn;
    if (!master.orderBy.isEmpty())
        names << master.orderBy;
    for (const Field &field : master.fields) {
        if (field.column.isEmpty()) // a label: no column
            continue;
        names << field.column;
        if (field.lookup && !field.lookup->shownColumn.isEmpty())
            names << field.lookup->shownColumn;
    }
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

// A typed whole-number code: its value, or nothing when the text is no whole number.
std::optional<qlonglong> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0; // an empty code is the number 0, which no saved code is
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A code as bound: a number for masters with a numeric code, else the name without blanks after it.
std::optional<QVariant> codeValue(const Master &master, const QString &text)
{
    if (!master.numericCode)
        return nameValue(text);
    const std::optional<qlonglong> value = wholeNumber(text);
    if (!value)
        return std::nullopt;
    return QVariant(*value);
}

// An amount box's value: the figure typed, rounded to the amount format; an empty text is 0.
Amount amountOf(const QString &text, const FigureFormats &formats)
{
    return Amount::typed(text).rounded(decimal::decimalsOfFormat(formats.amount));
}

// A quantity box's value: its text as a number, rounded to the quantity format.
Quantity quantityOf(const QString &text, const FigureFormats &formats)
{
    return Quantity::typed(text).rounded(decimal::decimalsOfFormat(formats.quantity));
}

} // namespace

QString amountText(const QString &text, const FigureFormats &formats)
{
    if (text.trimmed().isEmpty())
        return QString();
    return amountOf(text, formats).format(formats.amount);
}

QString quantityText(const QString &text, const FigureFormats &formats)
{
    if (text.trimmed().isEmpty())
        return QString();
    return quantityOf(text, formats).format(formats.quantity);
}

qsizetype choiceIndex(const Field &field, const QString &stored)
{
    return choiceIndex(field.choices, stored, field.unknownChoice);
}

qsizetype choiceIndex(const QList<Choice> &choices, const QString &stored, int unknown)
{
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).stored.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    if (unknown >= 0 && unknown < choices.size())
        return unknown;
    return choices.size() - 1;
}

Values entryValues(const Master &master, const Entry &entry)
{
    Values values;
    values.insert(QString(master.descriptionColumn), entry.description);
    if (master.hasShortName()) {
        values.insert(QString(master.codeColumn), entry.shortName);
        if (master.hasShortNameColumn())
            values.insert(QString(master.shortNameColumn), entry.shortName);
    }
    for (qsizetype i = 0; i < master.fields.size(); ++i) {
        if (!master.fields.at(i).column.isEmpty())
            values.insert(QString(master.fields.at(i).column), entry.fields.value(i));
    }
    return values;
}

Shown shownRecord(const Master &master, const db::Rows::Row &row, const FigureFormats &formats)
{
    const auto text = [&row](QLatin1String column) { return row.text(QString(column)); };
    Shown shown;
    shown.code = text(master.codeColumn);
    shown.entry.description = text(master.descriptionColumn);
    if (master.hasShortNameColumn()) {
        const QString shortName(master.shortNameColumn);
        shown.entry.shortName = row.isNull(shortName) ? shown.code : row.text(shortName);
    } else if (master.hasShortName()) {
        shown.entry.shortName = shown.code;
    }
    for (const Field &field : master.fields) {
        const QString column(field.column);
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Number:
            shown.entry.fields << text(field.column);
            break;
        case FieldKind::Lookup:
            shown.entry.fields << (field.lookup && !field.lookup->shownColumn.isEmpty()
                                       ? text(field.lookup->shownColumn)
                                       : text(field.column));
            break;
        case FieldKind::Choice: {
            // A list filled at set-up shows the stored value as it is.
            if (field.choices.isEmpty()) {
                shown.entry.fields << text(field.column).trimmed();
                break;
            }
            const qsizetype index = choiceIndex(field, text(field.column));
            shown.entry.fields << (index < 0 ? QString() : field.choices.at(index).stored);
            break;
        }
        case FieldKind::Check:
            shown.entry.fields << (row.isNull(column) || text(field.column).trimmed().toDouble() == 0
                                       ? QStringLiteral("0")
                                       : QStringLiteral("1"));
            break;
        case FieldKind::Amount:
            shown.entry.fields << (row.isNull(column)
                                       ? QString()
                                       : row.amount(column).rounded(decimal::decimalsOfFormat(formats.amount))
                                             .format(formats.amount));
            break;
        case FieldKind::Quantity:
            shown.entry.fields << (row.isNull(column) ? QString()
                                                      : row.quantity(column)
                                                            .rounded(decimal::decimalsOfFormat(formats.quantity))
                                                            .format(formats.quantity));
            break;
        case FieldKind::Label:
            shown.entry.fields << QString();
            break;
        }
    }
    return shown;
}

namespace {

// The record as its stamp names it: the master's table by its code, bound as the
// statements bind it (a code that is no number, which no record of a numeric code has, as 0).
stamps::StoredRecord stampedRecord(const Master &master, const QString &code)
{
    return { QString(master.table), QString(master.codeColumn),
             codeValue(master, code).value_or(QVariant(qlonglong(0))) };
}

} // namespace

LoadedRecord loadRecord(db::Connection &company, const Master &master, const QString &code)
{
    checked(master);
    const stamps::StoredRecord record = stampedRecord(master, code);
    LoadedRecord loaded;
    loaded.loaded.stamp = stamps::readStamp(company, record);
    loaded.rows = company.select(
        master.selectClause() + QStringLiteral(" WHERE %1.%2 = ?").arg(master.table, master.codeColumn),
        { record.key });
    loaded.loaded.code = code;
    if (!loaded.rows.isEmpty()) {
        loaded.loaded.code = loaded.rows.first().text(QString(master.codeColumn));
        loaded.loaded.description = loaded.rows.first().text(QString(master.descriptionColumn));
    }
    return loaded;
}

db::Rows findRecords(db::Connection &company, const Master &master, const QString &typed, const Values &values)
{
    checked(master);
    const QLatin1String by = master.key == KeyKind::TypedCode ? master.keyColumn() : master.descriptionColumn;
    std::optional<QVariant> value = nameValue(typed);
    if (master.key == KeyKind::TypedCode)
        value = codeValue(master, typed);
    QString sql = master.selectClause() + QStringLiteral(" WHERE %1.%2 = ?").arg(master.table, by);
    if (!value) // a code that is no number names no record
        return company.select(sql + QStringLiteral(" AND 1 = 0"), { QVariant(qlonglong(0)) });
    // Within the value of the field that narrows the key (a class's segment).
    if (const Field *scope = master.scope()) {
        sql += QStringLiteral(" AND %1.%2 = ?").arg(master.table, scope->column);
        return company.select(sql, { *value, textValue(values.value(QString(scope->column))) });
    }
    return company.select(sql, { *value });
}

namespace {

bool heldByAnother(db::Connection &company, const Master &master, QLatin1String column, const QString &name,
                   const QString &ownCode, const Field *scope = nullptr, const Values &values = {})
{
    checked(master);
    const std::optional<QVariant> own = master.numericCode ? codeValue(master, ownCode) : textValue(ownCode);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 <> ?")
                      .arg(master.codeColumn, master.table, column);
    if (scope && own) {
        sql += QStringLiteral(" AND %1 = ?").arg(scope->column);
        return !company.select(sql, { nameValue(name), *own, textValue(values.value(QString(scope->column))) })
                    .isEmpty();
    }
    if (!own) // no record has a code that is no number: every holder is another
        return !company
                    .select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(master.codeColumn, master.table,
                                                                                column),
                            { nameValue(name) })
                    .isEmpty();
    return !company.select(sql, { nameValue(name), *own }).isEmpty();
}

} // namespace

bool shortNameHeldByAnother(db::Connection &company, const Master &master, const QString &shortName,
                            const QString &ownCode)
{
    return heldByAnother(company, master, master.keyColumn(), shortName, ownCode);
}

bool descriptionHeldByAnother(db::Connection &company, const Master &master, const QString &description,
                              const QString &ownCode, const Values &values)
{
    return heldByAnother(company, master, master.descriptionColumn, description, ownCode, master.scope(), values);
}

namespace {

// A further field's value as written.
QVariant fieldValue(db::Connection &company, const Field &field, const QString &value, const Values &values,
                    const FigureFormats &formats)
{
    switch (field.kind) {
    case FieldKind::Lookup: {
        if (value.trimmed().isEmpty() || !field.lookup || !(field.lookup->validate || field.lookup->toCode))
            return QVariant(QMetaType::fromType<QString>());
        const QString code = field.lookup->toCode ? field.lookup->toCode(company, value, values)
                                                  : field.lookup->validate(company, value, values).code;
        if (code.isEmpty() && field.lookup->nullWhenUnknown)
            return QVariant(QMetaType::fromType<QString>());
        // A name that names no record (removed since the box was checked) is written as the
        // empty text, which the reference refuses as an integrity violation.
        return textValue(code);
    }
    case FieldKind::Amount:
        return amountOf(value, formats).toVariant();
    case FieldKind::Number:
        return QVariant(wholeNumber(value).value_or(0));
    case FieldKind::Quantity:
        return quantityOf(value, formats).toVariant();
    case FieldKind::Text:
    case FieldKind::Choice:
    case FieldKind::Check:
    case FieldKind::Label:
        break;
    }
    return textValue(value);
}

// The result of a save that ended as `outcome`: the message the user is shown is the
// master's own for a missing record, a record in use and a code taken, the before-save
// hook's refusal and a stale record's as they stand, and the server's text for any other
// failure.
SaveResult ended(const Master &master, Outcome outcome, const QString &serverText = {})
{
    SaveResult result;
    result.outcome = outcome;
    switch (outcome) {
    case Outcome::Saved:
        break;
    case Outcome::NoRecord:
        static_cast<SaveOutcome &>(result) = SaveOutcome::refused(master.messages.notExists);
        break;
    case Outcome::InUse:
        static_cast<SaveOutcome &>(result) = SaveOutcome::refused(master.messages.inUse);
        break;
    case Outcome::CodeExists:
        static_cast<SaveOutcome &>(result) = SaveOutcome::refused(master.messages.codeExists);
        break;
    case Outcome::Refused:
    case Outcome::Stale:
        static_cast<SaveOutcome &>(result) = SaveOutcome::refused(serverText);
        break;
    case Outcome::Failed:
        static_cast<SaveOutcome &>(result) = SaveOutcome::failed(serverText);
        break;
    }
    return result;
}

// A save refused before any statement.
struct Failure
{
    Outcome outcome;
    QString text;
};

int runSave(db::Connection &company, const Master &master, Mode mode, const QString &loadedCode,
            const Entry &entry, const Values &values, const FigureFormats &formats)
{
    checked(master);
    QStringList fieldColumns;
    QVariantList fieldValues;
    for (qsizetype i = 0; i < master.fields.size(); ++i) {
        const Field &field = master.fields.at(i);
        if (!field.stored || field.column.isEmpty() || (mode == Mode::Edit && entry.kept.contains(i)))
            continue;
        fieldColumns << QString(field.column);
        fieldValues << fieldValue(company, field, entry.fields.value(i), values, formats);
    }

    const bool text = master.key == KeyKind::Text;
    switch (mode) {
    case Mode::New: {
        if (text)
            return company.execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(master.table, master.codeColumn),
                { nameValue(entry.description) });
        const std::optional<QVariant> code = codeValue(master, entry.shortName);
        if (!code)
            throw Failure { Outcome::Failed, QStringLiteral("The code \"%1\" is no whole number.").arg(entry.shortName) };
        QStringList columns { master.codeColumn, master.descriptionColumn };
        QVariantList head { *code, nameValue(entry.description) };
        if (master.hasShortNameColumn()) {
            columns << master.shortNameColumn;
            head << nameValue(entry.shortName);
        }
        columns += fieldColumns;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(master.table, columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        return company.execute(sql, head + fieldValues);
    }
    case Mode::Edit: {
        if (text)
            return company.execute(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(master.table, master.codeColumn),
                { nameValue(entry.description), textValue(loadedCode) });
        const std::optional<QVariant> loaded = codeValue(master, loadedCode);
        if (!loaded)
            return 0;
        QStringList columns { master.descriptionColumn };
        QVariantList head { nameValue(entry.description) };
        if (master.hasShortNameColumn()) {
            columns << master.shortNameColumn;
            head << nameValue(entry.shortName);
        }
        columns += fieldColumns;
        for (QString &column : columns)
            column += QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(master.table, columns.join(QStringLiteral(", ")), master.codeColumn);
        return company.execute(sql, head + fieldValues + QVariantList { *loaded });
    }
    case Mode::Delete: {
        const std::optional<QVariant> loaded = master.numericCode ? codeValue(master, loadedCode)
                                                                  : std::optional<QVariant>(textValue(loadedCode));
        if (!loaded)
            return 0;
        return company.execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(master.table, master.codeColumn), { *loaded });
    }
    case Mode::Browse:
        break;
    }
    return 0;
}

// Whether a refused NEW was refused for its code. The engines name different constraints
// when the code and the short name both collide (SQLite may name the short name's), so
// the code is looked for after the refusal.
bool duplicateCode(db::Connection &company, const Master &master, Mode mode, const Entry &entry,
                   const db::Error &error)
{
    if (error.kind() == db::ErrorKind::PrimaryKeyDuplicate)
        return true;
    if (mode != Mode::New || error.kind() != db::ErrorKind::UniqueDuplicate || master.key == KeyKind::Text)
        return false;
    try {
        const std::optional<QVariant> code = codeValue(master, entry.shortName);
        return code
            && !company.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(master.codeColumn, master.table),
                               { *code })
                    .isEmpty();
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

SaveResult saveRecord(db::Connection &company, const Master &master, Mode mode, const Loaded &loaded,
                      const Entry &entry, const FigureFormats &formats)
{
    if (mode == Mode::Browse)
        return ended(master, Outcome::Failed, QStringLiteral("No record mode to save in."));
    const bool textKey = master.key == KeyKind::Text;
    const QString &loadedCode = loaded.code;
    try {
        const Values values = entryValues(master, entry);
        db::Transaction transaction(company, db::Transaction::Write);
        checked(master);
        const stamps::StoredRecord record = stampedRecord(master,
                                                          mode != Mode::New ? loadedCode
                                                              : textKey     ? entry.description
                                                                            : entry.shortName);
        if (const auto stale = stamps::staleRefusal(company, record, loaded.stamp, mode,
                                                    master.name + u' ' + loaded.description))
            return ended(master, Outcome::Stale, *stale);
        if (master.beforeSave) {
            const QString refusal = master.beforeSave(company, mode, values);
            if (!refusal.isEmpty())
                return ended(master, Outcome::Refused, refusal);
        }
        // The code the child rows belong to: the new code in NEW, the loaded one otherwise.
        const QString childCode = mode == Mode::New ? entry.shortName : loadedCode;
        const auto children = [&] {
            if (!master.saveChildren && !(master.grid && master.grid->save))
                return;
            const std::optional<QVariant> code = codeValue(master, childCode);
            if (master.saveChildren)
                master.saveChildren(company, mode, code.value_or(QVariant()), values);
            if (master.grid && master.grid->save)
                master.grid->save(company, mode, code.value_or(QVariant()), entry.grid);
        };
        if (mode == Mode::Delete)
            children();
        const int touched = runSave(company, master, mode, loadedCode, entry, values, formats);
        if (touched == 0)
            return ended(master, Outcome::NoRecord);
        if (mode != Mode::Delete)
            children();
        // A record keyed by its text and renamed carries its stamp under the new text.
        stamps::restamp(company, record, mode,
                        textKey && mode == Mode::Edit ? nameValue(entry.description) : QVariant());
        transaction.commit();
        return ended(master, Outcome::Saved);
    } catch (const Failure &failure) {
        return ended(master, failure.outcome, failure.text);
    } catch (const db::Error &error) {
        if (error.isIntegrityViolation()) {
            if (!master.messages.codeExists.isEmpty() && duplicateCode(company, master, mode, entry, error))
                return ended(master, Outcome::CodeExists, error.serverText());
            if (!master.messages.inUse.isEmpty())
                return ended(master, Outcome::InUse, error.serverText());
        }
        return ended(master, Outcome::Failed, error.serverText());
    }
}

SaveResult saveWithGeneratedShortName(db::Connection &company, const Master &master, Entry &entry,
                                      const FigureFormats &formats)
{
    // Each round is another desk's save in between; a handful is more than two desks at
    // one moment ever need.
    constexpr int rounds = 10;
    SaveResult result;
    for (int round = 0; round < rounds; ++round) {
        result = saveRecord(company, master, Mode::New, {}, entry, formats);
        if (result.outcome != Outcome::InUse && result.outcome != Outcome::CodeExists)
            return result;
        QString fresh;
        try {
            fresh = GenerateShortCode(company, master.table, master.shortNameColumn, entry.description);
        } catch (const db::Error &error) {
            return ended(master, Outcome::Failed, error.serverText());
        }
        // The series did not move: the refusal was not for the short name.
        if (fresh.isEmpty() || fresh == entry.shortName)
            return result;
        entry.shortName = fresh;
    }
    return result;
}

} // namespace vantrel::masters
