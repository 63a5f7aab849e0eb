#pragma once

#include "core/calendar/dates.h"
#include "core/entry/recordmode.h"
#include "core/entry/saveoutcome.h"

#include <QtCore/QChar>
#include <QtCore/QDate>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The numbering schemes of the open company (Documentnumbering) as the administration
// keeps them, and the shape of a document number: the prefix, a serial padded on the
// left with "0" to a number of places (a longer serial is written whole), the suffix.
namespace vantrel::admin {

// One document kind of the module lists: the text the list shows and the Source code a
// scheme stores.
struct NumberingModule
{
    QLatin1String item;
    QLatin1String code;
};
// The 21 numbered kinds in list order, named as the catalogue's module lists name them.
const QList<NumberingModule> &numberingModules();
// The master table whose VNo holds the numbers of `code`; empty for any other text.
QString numberingTable(const QString &code);

// The longest document number VNo holds.
inline constexpr int DocumentNumberLength = 15;

// prefix + serial padded with "0" to `places` + suffix ("SB-" 7 3 "" gives "SB-007").
QString documentNumber(const QString &prefix, qint64 serial, int places, const QString &suffix);

struct SchemeRecord
{
    int docCode = 0;
    QString module;
    QString description;
    QString user;
    QDate start;
    QString startMiti;
    QDate end;
    QString endMiti;
    QChar type = u'N'; // 'A' automatic, 'C' alphanumeric, 'N' numeric
    QString prefix;
    QString suffix;
    int totalLength = 0; // TotLenght
    bool fillZero = false;
    qint64 startNumber = 0;
    qint64 endNumber = 0;
    qint64 currentNumber = 0;
    bool disabled = false; // Enabled '1'
    QString stamp {}; // read with the scheme: the stamp its last save left (core/entry/recordstamps.h)
};

// The browse list: every scheme by kind and description.
QString schemeBrowseQuery();
// The scheme of `module` named `description`, or of its DocCode, with the stamp it carries
// read before it.
std::optional<SchemeRecord> readScheme(db::Connection &company, const QString &module,
                                       const QString &description);
std::optional<SchemeRecord> readScheme(db::Connection &company, int docCode);

// The length must leave room for digits and fit the number column: "Document Numbering
// Length Cannot be Less Than Equal to Total Prefix and Suffix Length." when it does not
// exceed prefix and suffix together, "Document Numbering Length Cannot be More Than 15."
// beyond the column; empty when accepted.
QString lengthRefusal(int totalLength, const QString &prefix, const QString &suffix);
// "Document Numbering Start Number Cannot be More Than End Number." when the start lies
// above the end, so that no number lies between them; empty when accepted.
QString startEndRefusal(qint64 start, qint64 end);
// "Document Numbering Current Number Must be Between Start Number and End Number." when
// the current number lies outside the range (either limit itself is accepted); empty when
// accepted. A current number of 0 is a scheme that has numbered nothing yet, as every
// shipped scheme stands: it lies in any range.
QString currentNumberRefusal(qint64 current, qint64 start, qint64 end);

// A scheme's range: its start, end and current number (an empty box counts as 0).
struct SchemeRange
{
    qint64 start = 0;
    qint64 end = 0;
    qint64 current = 0;

    bool operator==(const SchemeRange &) const = default;
};
// The range rule for the range a save is about to store, the current number kept or typed:
// a new scheme (no `stored` range) and a scheme whose start, end or current number changes
// is held to startEndRefusal, then to currentNumberRefusal, so a shipped scheme (current 0)
// takes a new start or end with its current number kept. A range left exactly as stored is
// not checked again: what the user did not touch never traps the save of the scheme's other
// fields.
QString rangeRefusal(const SchemeRange &toStore, const std::optional<SchemeRange> &stored);

// A date typed as a scheme's first or last day (`what`: "Date From", "Date To"), in the
// calendar `adDates` names. A scheme's dates are its own validity, not a day of entry: any
// day the calendar table holds is accepted, however many years it lies from the active
// range, so that a scheme serves the years to come. Refused: "Invalid Date." or "Invalid
// Miti." for a text that names no day, and a day outside the calendar table, which has no
// Miti to show.
EntryDateCheck schemeDateCheck(db::Connection &local, const QString &text, bool adDates, const QString &what);

// What an EDIT leaves as stored: the columns of the boxes the user did not change. A scheme's
// stored dates are what its documents were numbered by; an untouched box is no reason to
// write over them.
struct SchemeKept
{
    bool start = false; // StartDate and StartMiti
    bool end = false; // ENDDate and ENDMiti
    bool currentNumber = false; // CurrentNum
};

// Saves by mode in one unit of work: NEW gives the scheme the next DocCode (the highest
// plus 1, 1 for the first) and writes it; EDIT rewrites the scheme `docCode`, the columns
// `kept` names left as stored; DELETE removes it. EDIT and DELETE of a scheme changed or
// deleted since it was read are refused with nothing written; documents taking numbers
// meanwhile write nothing to the scheme (their next number comes from the documents
// themselves) and are no change. NEW and EDIT are refused with nothing written when the
// range they would store breaks the range rule (rangeRefusal, against the range stored now).
// Saved, gives the DocCode written as its number. Throws db::Error.
SaveOutcome saveScheme(db::Connection &company, RecordMode mode, const SchemeRecord &scheme,
                       SchemeKept kept = {});

} // namespace vantrel::admin
