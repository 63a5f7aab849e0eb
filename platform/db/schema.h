#pragma once

#include "platform/db/engine.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// Tables are described once in C++ and rendered for each engine. The column types are
// the ones the books were designed with; the renderer gives each engine a faithful
// equivalent:
//   text (VARCHAR, CHAR, TEXT)  case-insensitive, with its length enforced:
//                               SQLite TEXT COLLATE NOCASE, PostgreSQL citext, each with
//                               a CHECK on the length named <...>_len
//   DECIMAL, FLOAT              SQLite REAL (never NUMERIC affinity), PostgreSQL numeric
//   DATETIME                    SQLite ISO text, PostgreSQL timestamp(3)
//   BIT, TINYINT, SMALLINT      integers holding 0/1 or small numbers
//   IMAGE                       BLOB / bytea
//   IDENTITY                    an integer the database numbers
namespace vantrel::db::schema {

enum class Type {
    VarChar,
    Char,
    Text,
    Integer,
    SmallInt,
    TinyInt,
    BigInt,
    Bit,
    Decimal,
    Float,
    DateTime,
    Image,
    Identity
};

struct ColumnType
{
    Type type = Type::Integer;
    int length = 0; // text types
    int precision = 0;
    int scale = 0;
};

constexpr ColumnType varChar(int length)
{
    return { Type::VarChar, length, 0, 0 };
}
constexpr ColumnType fixedChar(int length)
{
    return { Type::Char, length, 0, 0 };
}
constexpr ColumnType text()
{
    return { Type::Text, 0, 0, 0 };
}
constexpr ColumnType integer()
{
    return { Type::Integer, 0, 0, 0 };
}
constexpr ColumnType smallInt()
{
    return { Type::SmallInt, 0, 0, 0 };
}
constexpr ColumnType tinyInt()
{
    return { Type::TinyInt, 0, 0, 0 };
}
constexpr ColumnType bigInt()
{
    return { Type::BigInt, 0, 0, 0 };
}
constexpr ColumnType bit()
{
    return { Type::Bit, 0, 0, 0 };
}
constexpr ColumnType decimal(int precision, int scale)
{
    return { Type::Decimal, 0, precision, scale };
}
constexpr ColumnType floating()
{
    return { Type::Float, 0, 0, 0 };
}
constexpr ColumnType dateTime()
{
    return { Type::DateTime, 0, 0, 0 };
}
constexpr ColumnType image()
{
    return { Type::Image, 0, 0, 0 };
}
constexpr ColumnType identity()
{
    return { Type::Identity, 0, 0, 0 };
}

// A column default: nothing, a constant, or the current date and time.
struct Default
{
    enum class Kind { None, Value, Now };
    Kind kind = Kind::None;
    QVariant value;

    static Default none() { return {}; }
    static Default of(const QVariant &v) { return { Kind::Value, v }; }
    static Default now() { return { Kind::Now, {} }; }
};

struct Column
{
    QString name;
    ColumnType type;
    bool notNull = false;
    Default defaultValue;
};

enum class Action { NoAction, Cascade, SetNull };

struct ForeignKey
{
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
    Action onDelete = Action::NoAction;
    Action onUpdate = Action::NoAction;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList primaryKey;
    QList<QStringList> uniqueKeys;
    QList<ForeignKey> foreignKeys;

    const Column *column(QStringView columnName) const;
};

// An index; `include` columns ride along so that a query can be answered from the index
// alone (PostgreSQL INCLUDE; trailing key columns on SQLite). With `lengthAndTailOf` the
// keys begin with that text column's length and its last two characters, written
// `length(c)` and `substr(c, length(c) - 1)`: a statement that names both expressions so
// reaches the values of one length and ending (document numbers of one suffix) alone.
struct Index
{
    QString name;
    QString table;
    QStringList columns;
    QStringList include;
    bool unique = false;
    QString lengthAndTailOf = {};
};

// Identifiers come from the schema's own constants; this rejects anything else.
bool isValidIdentifier(QStringView name);
// Quoted for the engine: as written on SQLite, folded to lower case on PostgreSQL (the
// form unquoted names take there, so statements may write names in any case).
QString quoteIdentifier(Engine engine, QStringView name);

// CREATE TABLE, followed by any statement the engine needs to complete it.
QStringList createTable(Engine engine, const Table &table);
// The condition a row of `table` meets when it breaks one of the checks createTable gives
// its columns (the lengths of texts), written for the engine; empty for a table without
// checks. It finds such rows in a file written with the checks off, or one that was tampered
// with, whose checks SQLite's reading of a file does not test.
QString checksBroken(Engine engine, const Table &table);
// The references of `table`, each added on its own, under the names createTable gives
// them (PostgreSQL): for a table made without them and filled first, whose rows are then
// checked once, as each reference is added.
QStringList addForeignKeys(Engine engine, const Table &table);
// The primary key of `table` taken off and put back under the name createTable gives it
// (PostgreSQL): a key made over rows already in is much quicker than one kept row by row.
QString dropPrimaryKey(Engine engine, const Table &table);
QString addPrimaryKey(Engine engine, const Table &table);
// The statements that add `column` to an existing `table`: with the reference that the
// table's description gives the column alone, and, for an identity, the rows the table
// already holds numbered.
QStringList addColumn(Engine engine, const Table &table, const Column &column);
QString createIndex(Engine engine, const Index &index);
// CREATE of a table of one connection's own (a temporary table) named `name`, its `columns`
// texts without a length, compared as the books' text columns are.
QString createWorkTable(Engine engine, QStringView name, const QStringList &columns);
// DROP INDEX of `name`, when it exists.
QString dropIndex(Engine engine, QStringView name);

} // namespace vantrel::db::schema
