#pragma once

#include "core/pick/picklist.h"

#include <QtCore/QVariant>
#include <array>

// The class code text: the analysis classes of a voucher line or document, one per
// segment of `ClassSetup`, written as the classes' short names, each padded with blanks to
// its segment's width and joined by "|" ("HO  |K1" for widths 4 and 2). Documents and
// postings store the classes' codes in `ClassCode1` to `ClassCode4`.
namespace vantrel::pick {

// The class code text of up to four short names (empty for none). Segments are taken in
// their order; one whose number is not its place in that order contributes no part. A
// short name longer than its segment's width is kept whole: cutting it would show
// another class than the one stored. No segments give the empty text.
QString FormatClassCode(db::Connection &company, const std::array<QString, 4> &shortNames);

// The outcome of checking a class code text: one "Invalid Class Selected." for every part
// that names no class of its segment.
struct ClassCodeCheck
{
    bool valid = true;
    QStringList messages;
};

// Checks every non-empty part of `text` against the classes of its segment. The empty
// text, and a text of blanks and bars, are valid. A database failure ends the check with
// the answer gathered so far.
ClassCodeCheck ValidateClassCode(db::Connection &company, const QString &text);

// The values for `ClassCode1` to `ClassCode4`: the code of the class each part names, or
// Null for a part that names none and for each part the text lacks. They are bound into
// the saving statements.
std::array<QVariant, 4> ClassCodeToSqlValues(db::Connection &company, const QString &text);

// The classes of one segment ("1" to "4"), or of all segments when `segment` is empty.
PickList classPickList(db::Connection &company, const QString &mode, const Query &query,
                       const QString &segment, int searchKey = 0);
// Shows the class list; the picker's text is the picked class's short name.
Picked ShowClassList(PickerUi &ui, db::Connection &company, const QString &mode, const Query &query,
                     const QString &segment, int searchKey = 0);

// Lets the user pick a class for each segment in turn and gives the class code text of
// the picks: each picked short name fitted to its segment's width (padded, or cut when
// longer); a cancelled or empty segment gives blanks.
QString PickClassCode(PickerUi &ui, db::Connection &company);

} // namespace vantrel::pick
