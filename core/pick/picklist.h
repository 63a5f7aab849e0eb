#pragma once

#include "platform/db/connection.h"
#include "platform/db/rows.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

// The pick lists behind every list key (F1): a picker reads the rows of one kind of
// record, lays out the columns and hands both to the pick list form, which lets the user
// pick and gives the picked rows back. The pickers are domain code; the form sits behind
// `PickerUi`, so the pickers run against a script in tests.
namespace vantrel::pick {

// The two modes of the pick list, spelled as the forms pass them.
inline const QString Single = QStringLiteral("SINGLE");
inline const QString Multiple = QStringLiteral("MULTIPAL");

// Any mode but "MULTIPAL" is a single pick.
bool isMultiple(const QString &mode);

// A caller's own statement, which replaces a picker's default list whole. Its text is
// constant and its values are bound; it returns the columns in the order the picker lays
// out (the value to hand back first).
struct Query
{
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

enum class Align { Left, Right };

// How the values of a column are written into the list.
enum class Shown {
    AsText,
    AsDate, // an AD date as "dd/mm/yyyy"; any other text (a Miti) as it stands
    AsFixed, // a number with `decimals` places, rounded half away from zero
};

// One data column of a list (the marking column of "MULTIPAL" comes before them).
struct Column
{
    QString heading;
    int width = 0; // twips; 0 hides the column
    Align align = Align::Left;
    Shown shown = Shown::AsText;
    int decimals = 0;

    bool operator==(const Column &other) const = default;
};

// A width that depends on the length of the list: `many` when it has at least 15 rows,
// `few` when it has fewer.
struct Width
{
    int many = 0;
    int few = 0;

    int at(qsizetype rows) const { return rows >= 15 ? many : few; }
};
constexpr Width fixedWidth(int width)
{
    return { width, width };
}

// How a list's search compares: the texts given, folded as the books fold names when they
// compare them, so that the search tells apart the names the books tell apart.
using TextFold = std::function<QStringList(const QStringList &texts)>;

// What a picker hands to the pick list form. The rows hold the texts as the list shows
// them, one column per data column (a caller's query may bring more, shown unformatted).
struct PickList
{
    QString mode; // Single or Multiple
    QString caption;
    QString emptyMessage; // shown instead of the list when it has no row
    QList<Column> columns;
    db::Rows rows;
    int searchKey = 0; // the character that opened the list, 0 when none
    TextFold fold; // the fold of the books the rows were read from
};

// Reads `query` and lays the list out; `layout` gives the columns for the number of rows
// read. Every value is written as its column shows it. The list's search folds as
// `connection` does, which must outlast the list.
using Layout = std::function<QList<Column>(qsizetype rows)>;
PickList readPickList(db::Connection &connection, const Query &query, const QString &mode,
                      const Layout &layout);

// The picked rows as the pick list hands them back: one text field per grid column,
// "F0", "F1", ...; no row when the user cancelled or marked nothing.
struct Picked
{
    db::Rows rows;
    bool all = false; // every row of the list was picked

    // Field `index` of the first picked row; the empty text when nothing was picked.
    QString field(int index) const;
    // What every picker hands back: field "F0" of the first picked row.
    QString first() const { return field(0); }
    // Field "F0" of each picked row, in order.
    QStringList firsts() const;
};

// What the pickers need of the user interface: the pick list form shown modally, and the
// information box for the message of an empty list.
class PickerUi
{
public:
    virtual ~PickerUi();
    virtual void information(const QString &text) = 0;
    // Shows a list that has rows and gives back what the user picked.
    virtual Picked showList(const PickList &list) = 0;
};

// The end every picker shares: an empty list is never shown; its message is shown
// instead and nothing is picked. Otherwise the list is shown and its pick handed back.
Picked runPickList(PickerUi &ui, const PickList &list);

// Writes the rows of `raw` as `columns` show them; columns beyond those listed keep
// their plain text.
db::Rows shownRows(db::Rows raw, const QList<Column> &columns);

// The text of "SELECT <columns> FROM <from> [WHERE <where>] ORDER BY <order>". The parts
// come from the fixed lists of the pickers, never from input.
QString selectText(const QStringList &columns, const QString &from, const QString &where,
                   const QString &order, bool distinct = false);

} // namespace vantrel::pick
