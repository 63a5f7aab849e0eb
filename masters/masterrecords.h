#pragma once

#include "core/entry/saveoutcome.h"
#include "masters/master.h"
#include "platform/db/rows.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The statements of a master form: finding a record by the name the user typed, the
// duplicate checks, and saving by mode. Table and column names come from the master's
// description only; every value is bound. Names are compared without the blanks after
// them, and written without them, as the stored names of every master are.
namespace vantrel::masters {

// What the boxes of a master form hold when it saves.
struct Entry
{
    QString description;
    QString shortName; // the short name or typed code; unused for masters keyed by their text
    QStringList fields; // one per further field of the master, in its order, as stored
    GridRows grid {}; // the rows of the master's grid of child rows, when it has one
    // The further fields (by index) an EDIT leaves as stored: figures the user did not
    // change, which the form shows at the format and would otherwise write rounded to it.
    QList<qsizetype> kept {};
};

// The boxes' values by column (code, description, each further field), as the master's
// hooks see them.
Values entryValues(const Master &master, const Entry &entry);

// The stored value of a choice as the list holds it: the entry whose stored value it is
// (letter case aside), else the last entry, so that every stored value shows as one.
qsizetype choiceIndex(const Field &field, const QString &stored);
// The same within `choices`, a stored value none of them has showing as entry `unknown`
// (-1: the last).
qsizetype choiceIndex(const QList<Choice> &choices, const QString &stored, int unknown);

// An amount box's text as the amount format writes it; the empty text stays empty.
QString amountText(const QString &text, const FigureFormats &formats);
// A quantity box's text as the quantity format writes it; the empty text stays empty.
QString quantityText(const QString &text, const FigureFormats &formats);

// The record that a row of the master's table shows in the form. The short-name box shows
// the short name, or the code when the short name is Null; a Null further column shows empty,
// a look-up box the name of the linked record, a check box "1" for any value but 0, an
// amount in the amount format.
struct Shown
{
    QString code;
    Entry entry;
};
Shown shownRecord(const Master &master, const db::Rows::Row &row, const FigureFormats &formats);

// The records named by `typed`: by description, or by the typed code for masters keyed by
// a typed code. Every column, as the browse query reads them.
// A master whose key a field narrows finds them within that field's value in `values`.
db::Rows findRecords(db::Connection &company, const Master &master, const QString &typed,
                     const Values &values = {});

// Whether a record other than the one of code `ownCode` has the short name or the
// description given.
bool shortNameHeldByAnother(db::Connection &company, const Master &master, const QString &shortName,
                            const QString &ownCode);
bool descriptionHeldByAnother(db::Connection &company, const Master &master, const QString &description,
                              const QString &ownCode, const Values &values = {});

// The record that EDIT and DELETE address, as the form showed it: its code, its
// description (which names it when a save is refused) and the stamp it carried
// (core/entry/recordstamps.h).
struct Loaded
{
    QString code;
    QString description;
    QString stamp;
};

// The record of `code` as EDIT and DELETE load it: its row as stored now (every column, as
// the browse query reads them; no row when no record has the code) and what its save hands
// back. The stamp is read before the row, so that a save on another desk between the two
// reads is taken for a change when this desk saves, never for what it loaded.
struct LoadedRecord
{
    db::Rows rows;
    Loaded loaded;
};
LoadedRecord loadRecord(db::Connection &company, const Master &master, const QString &code);

enum class Outcome {
    Saved,
    NoRecord, // EDIT or DELETE found no record of the loaded code
    // EDIT or DELETE found the record changed or deleted on another desk since it was loaded
    Stale,
    InUse, // a key or reference refused the statement
    CodeExists, // a duplicate code, for masters that tell it apart from a record in use
    Refused, // the master's before-save hook refused; its message tells why
    Failed, // any other failure; the server's text tells it
};

// What a save came to: saved, refused with the message the user is shown (the master's own,
// or the before-save hook's), or failed with the server's text; and why, in the master's
// terms (`outcome`).
struct SaveResult : SaveOutcome
{
    Outcome outcome = Outcome::Saved;
};

// Saves by mode in one transaction: the master's before-save hook, which may refuse; the
// record's statement; its child rows, which are part of the record. NEW inserts the entry
// (its short name or typed code as code and short name; the description as key of a
// master keyed by its text), EDIT updates the record `loaded`, DELETE deletes it. The
// record is addressed by the code that was loaded, never by a box the user may have
// changed. EDIT and DELETE first ask, under the record's lock, whether it is still the
// one loaded: one changed or deleted on another desk since is refused with nothing written
// (`Outcome::Stale`), before "... Does Not Exists." could be said. An update or delete that
// touches no row did not save. A database failure is classified, not thrown. Amounts and
// quantities are written rounded to `formats`; EDIT leaves the fields `entry.kept` names
// as stored.
SaveResult saveRecord(db::Connection &company, const Master &master, Mode mode, const Loaded &loaded,
                      const Entry &entry, const FigureFormats &formats);

// Saves a new record of a master keyed by short name whose short name the program
// generated from the description (`entry.shortName`). When another desk took that short
// name first, a fresh one is generated and the save tried again; `entry.shortName` ends
// as the short name saved, or the last one tried. A refusal for another reason (the
// description taken meanwhile) is given back as saveRecord gives it.
SaveResult saveWithGeneratedShortName(db::Connection &company, const Master &master, Entry &entry,
                                      const FigureFormats &formats);

} // namespace vantrel::masters
