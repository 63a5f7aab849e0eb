#pragma once

#include "core/pick/masterpickers.h"
#include "core/pick/picklist.h"
#include "core/entry/recordmode.h"
#include "core/entry/validators.h"
#include "core/session/settings.h"

#include <QtCore/QHash>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

namespace vantrel::db {
class Connection;
}

// A master (areas, agents, units, ...) described as data: its table and columns, how its
// records are keyed and found, the boxes of its form, its picker and its messages. The
// one master entry form reads everything it needs from here, so adding a master is
// describing it.
namespace vantrel::masters {

// How the records of a master are keyed and found.
enum class KeyKind {
    // The code is the short name as first entered; a short name left empty is generated
    // from the description. Records are found by description, which EDIT renames through
    // the input box.
    ShortName,
    // The user types the code, which is written as the short name too; records are found
    // by it. Nothing is generated and nothing renamed.
    TypedCode,
    // The description is the key; there is no short name.
    Text,
};

// The mode of a master form: browsing, or one of the three record modes.
using Mode = RecordMode;

// What the boxes of a master form hold, by column: the code (short name or typed code),
// the description and each further field as it is stored (a look-up box's name, a
// choice's stored letter or word, a check box's "0" or "1", an amount box's text).
using Values = QHash<QString, QString>;

// What a further field of a master form is.
enum class FieldKind {
    Text, // a text box, written as typed
    Lookup, // a box naming a record of another master, written as that record's code
    Choice, // a list of fixed entries, written as the entry's stored letter or word
    Check, // a check box, written "0" or "1"
    Amount, // a number box in the amount format, written as its value
    Number, // a whole-number box (digits only), written as its value; empty is 0
    Quantity, // a number box in the quantity format, written as its value
    // A label beside the boxes showing a text made from their values (`Field::shows`);
    // neither typed nor written, it has no column.
    Label,
};

// What a clear of the form does with a further field's value.
enum class Carry {
    Never, // emptied at every clear (a list: its first entry; a check box: unticked)
    InNew, // kept while the form is in NEW, so that a run of new records shares it
    Always, // kept at every clear: only loading and showing a record set it
};

// An entry of a choice list: what the list shows and what the column stores.
struct Choice
{
    QString shown;
    QString stored;
};

// A box naming a record of another master (a ledger by its description): its picker, its
// check on leaving, and its name turned into the record's code at save.
struct Lookup
{
    pick::Master picker = pick::Master::Ledger;
    QLatin1String button {}; // the "..." button's objectName ("DumpLedger")
    // The column of a shown record (the browse query joins it) that holds the name.
    QLatin1String shownColumn {};
    // The master form that Ctrl+N opens for a new record; none when empty.
    QLatin1String newForm {};
    // The list's statement in place of the picker's own, from the other boxes' values (a
    // sub group's list narrowed to the group chosen beside it); none: the default list.
    std::function<pick::Query(const Values &)> query {};
    // Whether the name names an accepted record, with the message of a refusal and the
    // record's code; used on leaving the box and again at save for the code.
    std::function<Validation(db::Connection &, const QString &name, const Values &)> validate {};
    // The code written at save for the name; none: the code that `validate` gives.
    std::function<QString(db::Connection &, const QString &name, const Values &)> toCode {};
    // A name that gives no code (none typed, or a record removed since the box was checked)
    // is written as Null rather than refused or written as the empty text.
    bool nullWhenUnknown = false;
    // Whether a typed character opens the list when the company's automatic lists are on;
    // when not, the box is typed freely and the list opens by F1 and "..." only.
    bool typingOpensList = true;
    // OK refuses an empty box with this message (focus to the box); empty: the box may be
    // left empty and is written as Null.
    QString blankAtSave {};
    // The field of the picked row put into the box (a term list gives the code first and
    // the description second).
    int pickedField = 0;
};

// A check of a further box on leaving it, from the database and the other boxes' values:
// the messages of its refusal, one per fault found (each is shown); none accepts.
using FieldCheck = std::function<QStringList(db::Connection &, const QString &text, const Values &)>;

// Values of other fields (by column) that leaving a box shows, whether or not its check
// refused: the primary group of the account group typed.
using FieldFill = std::function<Values(db::Connection &, const QString &text, const Values &)>;

// The entries of a choice list read when the form is set up (the segments in use).
using ChoicesFrom = std::function<QList<Choice>(db::Connection &)>;

// A further field of a master form, written to its own column.
struct Field
{
    QLatin1String column;
    QLatin1String control; // the box's objectName
    QString label;
    int maxLength = 0;
    // Laid out on the line of the field before it ("City" and "Address" side by side).
    bool besidePrevious = false;
    FieldKind kind = FieldKind::Text;
    QList<Choice> choices {}; // Choice: in the order shown, the first selected after a clear
    std::optional<Lookup> lookup {}; // Lookup
    FieldCheck check {};
    // The tab page the field is on; fields without one are on the frame above the pages.
    QString page {};
    // Whether the fields flag of the modes opens it; a field that is not is opened only by
    // the master's rule.
    bool opensWithFields = true;
    Carry carry = Carry::Never;
    // Choice: the entry a stored value of none of the entries shows; -1: the last one.
    int unknownChoice = -1;
    ChoicesFrom choicesFrom {}; // Choice: read at set-up in place of `choices`
    FieldFill fill {};
    // Whether the column is written; a field that is not only shows a value of the record
    // as read (the primary group of a ledger's group).
    bool stored = true;
    // Enter in the box moves to this control (on its tab page) instead of the next one.
    QLatin1String enterMovesTo {};
    // The field narrows the key: it comes before the key box, takes the focus in the
    // modes, stays open in DELETE, is kept by every clear, its change empties the key and
    // the description, and records are found and descriptions checked within its value
    // (the segment of a class).
    bool scopesKey = false;
    // The captioned frame of its page (or of the frame above the pages) the field is in;
    // fields of one frame follow each other.
    QString frame {};
    // The text of a number box keeps to the right (amount and whole-number boxes always do).
    bool rightAligned = false;
    // Every change of the box's text runs the master's open rule (and the labels) with
    // the box as the field changed.
    bool rulesOnChange = false;
    // Label: its text from the boxes' values; nothing keeps the text it has.
    std::function<std::optional<QString>(const Values &)> shows {};
};
using TextField = Field;

// A rule of which further fields are open, from the boxes' values: the field that was
// changed (its objectName; empty after New, Edit and a record shown) and the values.
// Gives the objectNames to open (true) or close (false); a field not named keeps its state.
using OpenRule = std::function<QHash<QString, bool>(const QString &changed, const Values &)>;

// Run at save inside the save's transaction, before the record's statement: a message
// refuses the save (shown as information), the empty text lets it go on.
using BeforeSave = std::function<QString(db::Connection &, Mode, const Values &)>;

// Writes a record's child rows in the save's transaction: after the record's statement in
// NEW and EDIT, before it in DELETE (children go first). `code` is the record's code as
// bound. Throws db::Error to fail the whole save.
using SaveChildren = std::function<void(db::Connection &, Mode, const QVariant &code, const Values &)>;

// The rows of a grid of child records, as its cells hold them (row by row, column by column).
using GridRows = QList<QStringList>;

// A column of a grid of child rows.
struct GridColumn
{
    QString heading;
    int width = 0; // twips
    int alignment = 1; // the grid's numbers: 1 left, 4 centre, 7 right
    QLatin1String editor {}; // the objectName of its line editor over the current row
};

// A grid of a master's child rows (a product's own term rates) on a page of its form: the
// rows a cleared form shows, what a shown record puts into them, and how they are written.
// One column is typed, in its line editor, as an amount; the others only show.
struct ChildGrid
{
    QLatin1String control {}; // the grid's objectName
    QString page {};
    QList<GridColumn> columns {};
    int editableColumn = -1;
    // With more rows than this the editable column takes `narrowWidth` (room for the
    // scroll bar); 0: never.
    int narrowAbove = 0;
    int narrowWidth = 0;
    // The rows of a cleared form in the mode it clears for.
    std::function<GridRows(db::Connection &, Mode, const FigureFormats &)> rows {};
    // Fills the rows of a record shown, of code `code`.
    std::function<void(db::Connection &, const QString &code, GridRows &, const FigureFormats &)> load {};
    // Writes the rows in the save's transaction: after the record's statement in NEW and
    // EDIT, before it in DELETE. Throws db::Error to fail the whole save.
    std::function<void(db::Connection &, Mode, const QVariant &code, const GridRows &)> save {};
};

// What the form says when a check refuses or a save fails.
struct Messages
{
    QString descriptionBlank; // "Area Description Cannot Left Blank."
    QString notExists; // "Area Does Not Exists."
    QString descriptionDuplicate; // "Area Description Cannot be Duplicate."
    QString keyBlank; // "Area Short Name Cannot Left Blank.", "... Code Cannot Left Blank."
    QString keyDuplicate; // "Area Short Name Cannot be Duplicate.", "... Code Cannot be Duplicate."
    // A save that a key or reference refused: "Area Already In Used.". Empty: the server's
    // text is shown as an error.
    QString inUse;
    // Shown instead of `inUse` when the refusal was a duplicate code ("Currency Code
    // Already Exists."); empty when the master does not tell the two apart.
    QString codeExists;
};

// The messages of a master named `name` ("Area", "Unit Of Measurement") of key kind `key`.
Messages standardMessages(const QString &name, KeyKind key);

// The list of the box records are found by, in place of the master's picker: shows it with
// the boxes' values and the search key typed (0: none) and gives back the name picked, or
// the empty text (the class list of the segment chosen beside the code).
using PickName = std::function<QString(pick::PickerUi &, db::Connection &, const Values &, int searchKey)>;

// Values of further fields (by column) that the form proposes when it is set up.
using Defaults = std::function<Values(db::Connection &)>;

struct Master
{
    QLatin1String form {}; // "FrmArea"
    QString name {}; // "Area": the name in messages and mode captions
    QLatin1String table {};
    QLatin1String codeColumn {};
    QLatin1String descriptionColumn {}; // the code column too for masters keyed by their text
    QLatin1String shortNameColumn {}; // empty for masters keyed by their text
    KeyKind key = KeyKind::ShortName;
    int descriptionLength = 50; // the description box
    int codeLength = 15; // the short-name or code box
    // The typed code is a whole number (digits only), bound as a number.
    bool numericCode = false;
    QList<Field> fields {};
    // The list of the box records are found by.
    std::optional<pick::Master> picker {};
    Messages messages {};
    // What a record is read with, before any WHERE or ORDER BY: empty for every column of
    // the table alone; a master that shows names of linked records joins them ("SELECT
    // SalesBillingTerm.*, GlDesc FROM SalesBillingTerm LEFT OUTER JOIN GeneralLedger ...").
    QString select {};
    // The browse order; empty for the description.
    QLatin1String orderBy {};
    OpenRule openRule {};
    PickName pickName {};
    Defaults defaults {};
    // New empties the fields after the mode is set, so that what carries over in NEW is
    // taken from the record shown while browsing.
    bool newKeepsShown = false;
    BeforeSave beforeSave {};
    SaveChildren saveChildren {};
    // The tab page and frame the description and short-name boxes are on; none: the frame
    // above the pages.
    QString keyPage {};
    QString keyFrame {};
    // The objectName of the tab pages.
    QLatin1String pagesControl {};
    std::optional<ChildGrid> grid {};

    // "Area Master" while browsing; "Area [NEW]" and its like in the record modes.
    QString caption(Mode mode = Mode::Browse) const;
    // The records as browsed: "SELECT * FROM Area ORDER BY AreaDesc", or the master's own
    // select and order.
    QString browseQuery() const;
    // What a record is read with: the master's select, or every column of its table.
    QString selectClause() const;
    // Whether a box beside the description holds the short name or the typed code.
    bool hasShortName() const { return key != KeyKind::Text; }
    // Whether the short name has a column of its own (a typed code may be the code alone).
    bool hasShortNameColumn() const { return hasShortName() && !shortNameColumn.isEmpty(); }
    // The column a typed code or short name is found by.
    QLatin1String keyColumn() const { return hasShortNameColumn() ? shortNameColumn : codeColumn; }
    // The field that narrows the key, if any.
    const Field *scope() const;
};

} // namespace vantrel::masters
