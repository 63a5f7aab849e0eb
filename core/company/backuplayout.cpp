#include "core/company/backuplayout.h"

#include "core/company/backup.h"
#include "core/schema/databases.h"
#include "core/schema/tables.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::backupfile {

namespace {

using db::schema::Type;

// The text of a statement as a list of its tokens, so that two texts that differ only in
// how they are written (blanks, line breaks, comments, the case of keywords and names)
// compare equal: keywords and bare names in lower case, quoted names in double quotes and
// lower case (SQLite's names know no case), strings and numbers as written, an operator
// of several characters as one token. A text SQLite would not read (an open quote) gives
// a token no statement of the layout has.
QStringList tokensOf(QStringView sql)
{
    QStringList tokens;
    const qsizetype size = sql.size();
    qsizetype i = 0;
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < size) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < size && sql[i + 1] == u'-') {
            while (i < size && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < size && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? size : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            QString quoted;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < size) {
                if (sql[j] == close) {
                    // A quote written twice stands for itself (not so inside brackets).
                    if (close != u']' && j + 1 < size && sql[j + 1] == close) {
                        quoted.append(close);
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                quoted.append(sql[j++]);
            }
            if (!closed)
                return { u"\u0001unclosed"_s };
            tokens.append(c == u'\'' ? u'\'' + quoted + u'\'' : u'"' + quoted.toLower() + u'"');
            i = j + 1;
        } else if (isWord(c)) {
            qsizetype j = i;
            while (j < size && (isWord(sql[j]) || (sql[j] == u'.' && sql[i].isDigit())))
                ++j;
            tokens.append(sql.mid(i, j - i).toString().toLower());
            i = j;
        } else if (QStringView(u"<>=!|").contains(c)) {
            qsizetype j = i;
            while (j < size && QStringView(u"<>=!|").contains(sql[j]))
                ++j;
            tokens.append(sql.mid(i, j - i).toString());
            i = j;
        } else {
            tokens.append(QString(c));
            ++i;
        }
    }
    return tokens;
}

// The parts of a CREATE TABLE text between its outer parentheses (its columns and
// constraints), each as its tokens joined by blanks, and the table's name as a token; no
// parts for a text of another shape (CREATE TABLE ... AS, WITHOUT ROWID, STRICT).
struct TableText
{
    QString name;
    QStringList parts;
};

TableText tableText(QStringView sql)
{
    const QStringList tokens = tokensOf(sql);
    if (tokens.size() < 6 || tokens[0] != u"create"_s || tokens[1] != u"table"_s || tokens[3] != u"("_s
        || tokens.last() != u")"_s)
        return {};
    TableText text { tokens[2], {} };
    QStringList part;
    int depth = 0;
    for (qsizetype i = 4; i < tokens.size() - 1; ++i) {
        const QString &token = tokens[i];
        if (token == u"("_s) {
            ++depth;
        } else if (token == u")"_s) {
            if (--depth < 0)
                return {}; // the table's parentheses close before its end
        } else if (token == u","_s && depth == 0) {
            text.parts.append(part.join(u' '));
            part.clear();
            continue;
        }
        part.append(token);
    }
    text.parts.append(part.join(u' '));
    return text;
}

// What the engine reports of a table: its columns (name, declared type, not-null, default,
// place in the primary key, hidden), its keys (the primary and unique keys with their
// columns' collations) and its references.
struct TableFacts
{
    QHash<QString, QStringList> columns; // by name in lower case: type, not null, default, key, hidden
    QStringList keys;
    QStringList keyColumns; // the keys without their columns' collations
    QStringList references;
};

TableFacts factsOf(db::Connection &file, const QString &table)
{
    TableFacts facts;
    for (const auto &c : file.select(u"SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                     u"FROM pragma_table_xinfo(?)"_s,
                                     { table }))
        facts.columns.insert(c.text(0).toLower(), { c.text(1).toUpper(), c.text(2),
                                                    c.isNull(3) ? u"\u0001none"_s : c.text(3), c.text(4),
                                                    c.text(5) });
    for (const auto &index :
         file.select(u"SELECT name, \"unique\", origin, partial FROM pragma_index_list(?) "
                     u"WHERE origin IN ('pk', 'u')"_s,
                     { table })) {
        QStringList columns;
        QStringList plain;
        for (const auto &c : file.select(u"SELECT name, coll, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 "
                                         u"ORDER BY seqno"_s,
                                         { index.text(0) })) {
            columns.append(u"%1 %2 %3"_s.arg(c.text(0).toLower(), c.text(1).toUpper(), c.text(2)));
            plain.append(c.text(0).toLower());
        }
        const QString kind = u"%1|%2|%3|"_s.arg(index.text(2), index.text(1), index.text(3));
        facts.keys.append(kind + columns.join(u','));
        facts.keyColumns.append(kind + plain.join(u','));
    }
    QMap<qint64, QStringList> references;
    for (const auto &r : file.select(u"SELECT id, \"table\", \"from\", \"to\", on_update, on_delete, match "
                                     u"FROM pragma_foreign_key_list(?) ORDER BY id, seq"_s,
                                     { table })) {
        QStringList &reference = references[r.integer(0)];
        if (reference.isEmpty())
            reference = { r.text(1).toLower(), QString(), QString(), r.text(4), r.text(5), r.text(6) };
        reference[1] += r.text(2).toLower() + u',';
        reference[2] += r.text(3).toLower() + u',';
    }
    for (const QStringList &reference : std::as_const(references))
        facts.references.append(reference.join(u'|'));
    facts.keys.sort();
    facts.keyColumns.sort();
    facts.references.sort();
    return facts;
}

// The forms, as tokens, in which an earlier release wrote a column of type `type`: the type
// the books were designed with (a text no wider than this release's).
QStringList designedTypes(const db::schema::ColumnType &type)
{
    const auto sized = [](const char *name, int upTo) {
        QStringList forms;
        for (int n = 1; n <= upTo; ++n)
            forms.append(u"%1 ( %2 )"_s.arg(QLatin1String(name)).arg(n));
        return forms;
    };
    switch (type.type) {
    case Type::VarChar:
        return sized("varchar", type.length) + sized("nvarchar", type.length);
    case Type::Char:
        return sized("char", type.length) + sized("nchar", type.length);
    case Type::Text:
        return { u"text"_s, u"ntext"_s };
    case Type::Integer:
    case Type::Identity:
        return { u"integer"_s, u"int"_s };
    case Type::SmallInt:
        return { u"smallint"_s };
    case Type::TinyInt:
        return { u"tinyint"_s };
    case Type::BigInt:
        return { u"bigint"_s };
    case Type::Bit:
        return { u"bit"_s };
    case Type::Decimal:
        return { u"decimal ( %1 , %2 )"_s.arg(type.precision).arg(type.scale),
                 u"numeric ( %1 , %2 )"_s.arg(type.precision).arg(type.scale) };
    case Type::Float:
        return { u"float"_s };
    case Type::DateTime:
        return { u"datetime"_s, u"date"_s };
    case Type::Image:
        return { u"image"_s };
    }
    return {};
}

// A name token without its quotes.
QString bareName(const QString &token)
{
    return token.startsWith(u'"') ? token.mid(1, token.size() - 2) : token;
}

// A table of this release's layout: its text's parts, the forms in which an upgrade
// appends each of its columns, and what the engine reports of it made from that text.
struct LayoutTable
{
    QString name;
    QHash<QString, QStringList> designed; // column name in lower case -> the forms of its designed type // as a token
    QSet<QString> parts;
    QHash<QString, QString> appended; // column name in lower case -> its appended part
    QStringList keyParts;
    TableFacts facts;
};

// An object of the layout that is no table: its kind and its text's tokens.
struct LayoutObject
{
    QString kind; // "index", "trigger", "view"
    QStringList tokens;
};

struct Layout
{
    QHash<QString, LayoutTable> tables; // by name in lower case
    QHash<QString, LayoutObject> objects; // by name in lower case
};

// Whether `part` of a table's text is in the form an earlier release wrote it: a column of
// the layout with its designed type and nothing but NOT NULL, PRIMARY KEY and a constant
// DEFAULT after it (gives its name in `column`), or a primary or unique key over columns. No
// collation, check or reference: those are this release's own form.
bool isOlderPart(const QString &part, const QHash<QString, QStringList> &designed, QString &column)
{
    QStringList tokens = part.split(u' ');
    if (tokens.value(0) == u"constraint"_s)
        tokens = tokens.mid(2);
    const QString head = tokens.mid(0, 2).join(u' ');
    if (head == u"primary key"_s || tokens.value(0) == u"unique"_s) {
        const QString rest = tokens.mid(head == u"primary key"_s ? 2 : 1).join(u' ');
        static const QRegularExpression names(u"^\\( [^()]+ \\)$"_s);
        column.clear();
        return names.match(rest).hasMatch();
    }
    column = bareName(tokens.value(0)).toLower();
    const auto types = designed.constFind(column);
    if (types == designed.constEnd())
        return false;
    qsizetype at = 1;
    bool typed = false;
    for (const QString &type : *types) {
        const qsizetype length = type.count(u' ') + 1;
        if (tokens.mid(1, length).join(u' ') == type) {
            at += length;
            typed = true;
            break;
        }
    }
    if (!typed)
        return false;
    while (at < tokens.size()) {
        const QString pair = tokens.mid(at, 2).join(u' ');
        if (pair == u"not null"_s || pair == u"primary key"_s) {
            at += 2;
        } else if (tokens[at] == u"default"_s && at + 1 < tokens.size()) {
            at += tokens[at + 1] == u"-"_s ? 3 : 2;
            const QString value = tokens.value(at - 1);
            if (value.isEmpty() || !(value.startsWith(u'\'') || value.front().isDigit()))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// This release's layout, made once in an SQLite database in memory for the engine to
// report it as it reports the file's. No server is connected for it: a server's folder is one
// of the program's folders of databases, and the file checked lies in a folder of the user's.
const Layout &layout()
{
    static const Layout made = [] {
        Layout layout;
        const QList<tables::Table> kept = tables::companyTables();
        const std::unique_ptr<db::Connection> database = db::Connection::openSqliteMemory();
        db::Connection &memory = *database;
        memory.executeDdl(u"PRAGMA foreign_keys = OFF"_s);
        QStringList script;
        for (const tables::Table &table : kept)
            script += db::schema::createTable(db::Engine::SQLite, table);
        script.append(backupStampStatement());
        memory.executeScript(script);
        for (const tables::Table &table : kept) {
            LayoutTable entry;
            const TableText text = tableText(db::schema::createTable(db::Engine::SQLite, table).first());
            entry.name = text.name;
            entry.parts = QSet<QString>(text.parts.begin(), text.parts.end());
            for (const QString &part : text.parts) {
                if (part.startsWith(u"constraint \"pk_"_s) || part.startsWith(u"constraint \"uq_"_s))
                    entry.keyParts.append(part);
            }
            for (const auto &column : table.columns) {
                auto added = column;
                added.notNull = false;
                const QStringList tokens = tokensOf(db::schema::addColumn(db::Engine::SQLite, table, added).first());
                const qsizetype at = tokens.indexOf(u"column"_s);
                entry.appended.insert(column.name.toLower(), tokens.mid(at + 1).join(u' '));
            }
            for (const auto &column : table.columns)
                entry.designed.insert(column.name.toLower(), designedTypes(column.type));
            entry.facts = factsOf(memory, table.name);
            layout.tables.insert(table.name.toLower(), entry);
        }
        LayoutTable stamp;
        const TableText stampText = tableText(backupStampStatement());
        stamp.name = stampText.name;
        stamp.parts = QSet<QString>(stampText.parts.begin(), stampText.parts.end());
        stamp.facts = factsOf(memory, BackupStampTable);
        layout.tables.insert(BackupStampTable.toLower(), stamp);
        const QHash<QString, QString> statements = companyLayoutStatements(db::Engine::SQLite);
        for (auto statement = statements.cbegin(); statement != statements.cend(); ++statement) {
            if (layout.tables.contains(statement.key()))
                continue;
            const QStringList tokens = tokensOf(*statement);
            const QString kind = tokens.value(1) == u"unique"_s ? tokens.value(2) : tokens.value(1);
            layout.objects.insert(statement.key(), { kind, tokens });
        }
        return layout;
    }();
    return made;
}

// SQLite's own tables, as SQLite writes them: the last numbers of identities and the
// statistics of the planner.
bool isSqlitesOwnTable(const QString &name, const QString &sql)
{
    static const QHash<QString, QString> own {
        { u"sqlite_sequence"_s, u"CREATE TABLE sqlite_sequence(name,seq)"_s },
        { u"sqlite_stat1"_s, u"CREATE TABLE sqlite_stat1(tbl,idx,stat)"_s },
        { u"sqlite_stat2"_s, u"CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)"_s },
        { u"sqlite_stat3"_s, u"CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)"_s },
        { u"sqlite_stat4"_s, u"CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"_s },
    };
    const auto found = own.constFind(name);
    return found != own.constEnd() && *found == sql;
}

// Whether a table the file holds is the layout's `expected`, compared by its text's parts
// and by what the engine reports of it. `older`: the file is not stamped with this
// release's version, and the upgrade appends the columns it lacks.
bool isLayoutTable(db::Connection &file, const LayoutTable &expected, const QString &name, const QString &sql,
                   bool older)
{
    const TableText text = tableText(sql);
    if (text.parts.isEmpty() || bareName(text.name) != bareName(expected.name))
        return false;
    QSet<QString> seen;
    // Columns and keys an earlier release wrote in its own form: the upgrade appends to such
    // a table and leaves the rest as it is.
    QSet<QString> olderColumns;
    bool olderForm = text.name != expected.name;
    for (const QString &part : text.parts) {
        if (seen.contains(part))
            return false;
        seen.insert(part);
        if (expected.parts.contains(part)
            || std::ranges::any_of(expected.appended, [&part](const QString &added) { return added == part; }))
            continue;
        QString column;
        if (!isOlderPart(part, expected.designed, column))
            return false;
        olderForm = true;
        if (!column.isEmpty())
            olderColumns.insert(column);
    }
    // Its keys are all there: a column appended later is never one.
    if (!olderForm
        && !std::ranges::all_of(expected.keyParts, [&seen](const QString &part) { return seen.contains(part); }))
        return false;

    const TableFacts facts = factsOf(file, name);
    // An earlier release's keys are the layout's over the same columns, in the collation SQLite
    // gives its types; its primary key is there, a unique key may not be.
    if (olderForm) {
        const QStringList &own = expected.facts.keyColumns;
        if (!std::ranges::all_of(facts.keyColumns, [&own](const QString &key) { return own.contains(key); })
            || !std::ranges::all_of(own, [&facts](const QString &key) {
                   return !key.startsWith(u"pk|"_s) || facts.keyColumns.contains(key);
               }))
            return false;
    } else if (facts.keys != expected.facts.keys) {
        return false;
    }
    if (!older && facts.columns.size() != expected.facts.columns.size())
        return false;
    for (auto column = facts.columns.cbegin(); column != facts.columns.cend(); ++column) {
        const auto own = expected.facts.columns.constFind(column.key());
        if (own == expected.facts.columns.constEnd())
            return false;
        QStringList relaxed = *own;
        relaxed[1] = u"0"_s; // as an upgrade appends it
        QStringList seenFacts = *column;
        if (olderColumns.contains(column.key())) {
            // Its type and default as the earlier release wrote them (the type's form was
            // checked with its text).
            seenFacts[0] = own->at(0);
            seenFacts[2] = own->at(2);
        }
        if (seenFacts != *own && seenFacts != relaxed)
            return false;
    }
    // The layout's references over the columns the file has; an earlier release's table may
    // lack some.
    QStringList references;
    for (const QString &reference : expected.facts.references) {
        const QStringList from = reference.section(u'|', 1, 1).split(u',', Qt::SkipEmptyParts);
        if (std::ranges::all_of(from, [&facts](const QString &c) { return facts.columns.contains(c); }))
            references.append(reference);
    }
    if (olderForm)
        return std::ranges::all_of(facts.references, [&references](const QString &r) { return references.contains(r); });
    return facts.references == references;
}

// Whether an index the file holds in a form of its own changes no result: it is an older
// form an upgrade makes again, over plain columns of its own table, neither unique nor
// partial.
bool isHarmlessIndex(db::Connection &file, const QString &name, const QString &table)
{
    const db::Rows listed = file.select(u"SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?"_s,
                                        { table, name });
    if (listed.size() != 1 || listed.first().integer(0) != 0 || listed.first().integer(1) != 0)
        return false;
    return file.scalar(u"SELECT count(*) FROM pragma_index_xinfo(?) WHERE key = 1 AND cid < 0"_s, { name }).toInt()
        == 0;
}

} // namespace

bool hasCompanyLayout(db::Connection &file)
{
    if (file.scalar(u"PRAGMA encoding"_s).toString() != u"UTF-8"_s)
        return false;
    const Layout &expected = layout();
    // A file not stamped with this release's version is completed by the upgrade: it may
    // lack columns and objects. One whose steps are not all recorded gets its indexes made
    // again.
    const bool unstamped = !isCompanyDatabaseCurrent(file);
    const bool olderIndexes = unstamped || !hasCurrentCompanyLayout(file);
    QSet<QString> present;
    for (const auto &object : file.select(u"SELECT type, name, tbl_name, sql FROM sqlite_master"_s)) {
        const QString kind = object.text(0);
        const QString name = object.text(1);
        const QString lower = name.toLower();
        const QString sql = object.text(3);
        if (lower.startsWith(u"sqlite_"_s)) {
            // SQLite's own: the indexes of the keys (each one the engine reports among
            // its table's keys, compared with the table) and its own tables.
            static const QRegularExpression autoIndex(u"^sqlite_autoindex_(.+)_[0-9]+$"_s);
            const QRegularExpressionMatch match = autoIndex.match(name);
            const bool keyIndex = kind == u"index"_s && object.isNull(3) && match.hasMatch()
                && match.captured(1) == object.text(2) && expected.tables.contains(object.text(2).toLower());
            if (!keyIndex && !(kind == u"table"_s && isSqlitesOwnTable(name, sql)))
                return false;
            continue;
        }
        present.insert(lower);
        if (kind == u"table"_s) {
            const auto table = expected.tables.constFind(lower);
            if (table == expected.tables.constEnd() || !isLayoutTable(file, *table, name, sql, unstamped))
                return false;
            continue;
        }
        const auto own = expected.objects.constFind(lower);
        if (own == expected.objects.constEnd() || own->kind != kind)
            return false;
        if (tokensOf(sql) == own->tokens)
            continue;
        // An older form of the index is over the table the layout gives it.
        const qsizetype on = own->tokens.indexOf(u"on"_s);
        if (kind != u"index"_s || !olderIndexes || on < 0
            || own->tokens.value(on + 1) != u'"' + object.text(2).toLower() + u'"'
            || !isHarmlessIndex(file, name, object.text(2)))
            return false;
    }
    if (unstamped)
        return true;
    // A file of this release holds every table, the triggers that number its identities
    // and the print views (no upgrade would make them); the indexes a file written from
    // PostgreSQL lacks are made by the restore.
    for (auto own = expected.objects.cbegin(); own != expected.objects.cend(); ++own) {
        if (own->kind != u"index"_s && !present.contains(own.key()))
            return false;
    }
    return true;
}

namespace {

// The condition a row of `table` meets when one of `columns` (the file's, in lower case)
// holds what the program never writes there, written for SQLite; the lengths as the
// layout's checks test them.
QString unwrittenCondition(const tables::Table &table, const QSet<QString> &columns)
{
    tables::Table present = table;
    present.columns.clear();
    QStringList faults;
    for (const auto &column : table.columns) {
        if (!columns.contains(column.name.toLower()))
            continue;
        present.columns.append(column);
        const QString c = db::schema::quoteIdentifier(db::Engine::SQLite, column.name);
        QString fault;
        switch (column.type.type) {
        case Type::VarChar:
        case Type::Char:
        case Type::Text:
            fault = u"typeof(%1) <> 'text' OR validtext(%1) = 0"_s;
            break;
        case Type::Decimal:
            // A figure of more whole digits than the column keeps.
            fault = u"typeof(%1) NOT IN ('real', 'integer') OR abs(%1) >= 1e"_s
                + QString::number(column.type.precision - column.type.scale);
            break;
        case Type::Float:
            fault = u"typeof(%1) NOT IN ('real', 'integer') OR abs(%1) > 1.7976931348623157e308"_s;
            break;
        case Type::Bit:
        case Type::TinyInt:
        case Type::SmallInt:
            fault = u"typeof(%1) <> 'integer' OR %1 NOT BETWEEN -32768 AND 32767"_s;
            break;
        case Type::Integer:
        case Type::Identity:
            fault = u"typeof(%1) <> 'integer' OR %1 NOT BETWEEN -2147483648 AND 2147483647"_s;
            break;
        case Type::BigInt:
            fault = u"typeof(%1) <> 'integer'"_s;
            break;
        case Type::DateTime:
            // A day and time the program reads (storeddate, as Rows::Row::date reads them).
            fault = u"typeof(%1) <> 'text' OR storeddate(%1) = 0"_s;
            break;
        case Type::Image:
            fault = u"typeof(%1) <> 'blob'"_s;
            break;
        }
        faults.append(u"(%1 IS NOT NULL AND (%2))"_s.arg(c, fault.replace(u"%1"_s, c)));
        // A key's column is never empty (SQLite lets a key other than the row's number be).
        if (table.primaryKey.contains(column.name, Qt::CaseInsensitive))
            faults.append(c + u" IS NULL"_s);
    }
    const QString lengths = db::schema::checksBroken(db::Engine::SQLite, present);
    if (!lengths.isEmpty())
        faults.append(lengths);
    return faults.join(u" OR "_s);
}

} // namespace

bool holdsOnlyWrittenRows(db::Connection &file)
{
    for (const tables::Table &table : tables::companyTables()) {
        if (!file.tableExists(table.name))
            continue;
        QSet<QString> columns;
        for (const QString &column : file.columns(table.name))
            columns.insert(column.toLower());
        const QString unwritten = unwrittenCondition(table, columns);
        // A table name comes from the layout, never from the file.
        if (!unwritten.isEmpty()
            && file.scalar(u"SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)"_s.arg(
                               db::schema::quoteIdentifier(db::Engine::SQLite, table.name), unwritten))
                   .toBool())
            return false;
    }
    // Every reference names a row that exists.
    return file.select(u"SELECT 1 FROM pragma_foreign_key_check LIMIT 1"_s).isEmpty();
}

} // namespace vantrel::backupfile
