#pragma once

#include "core/pick/masterpickers.h"

#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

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
enum class Mode { Browse, New, Edit, Delete };

// The mode as the form's tag holds it: "", "NEW", "EDIT", "DELETE".
QString modeTag(Mode mode);

// A further text box of a master form (a contact field), written to its own column.
struct TextField
{
    QLatin1String column;
    QLatin1String control; // the box's objectName
    QString label;
    int maxLength = 0;
    // Laid out on the line of the field before it ("City" and "Address" side by side).
    bool besidePrevious = false;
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
    QList<TextField> fields {};
    // The list of the box records are found by.
    std::optional<pick::Master> picker {};
    Messages messages {};

    // "Area Master" while browsing; "Area [NEW]" and its like in the record modes.
    QString caption(Mode mode = Mode::Browse) const;
    // Every column of the records, ordered by description: "SELECT * FROM Area ORDER BY AreaDesc".
    QString browseQuery() const;
    // Whether a box beside the description holds the short name or the typed code.
    bool hasShortName() const { return key != KeyKind::Text; }
};

} // namespace vantrel::masters
