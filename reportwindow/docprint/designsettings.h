#pragma once

#include "core/entry/saveoutcome.h"
#include "platform/db/connection.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// The design settings of the document kinds, kept by the kind's description ("Sales
// Invoice"): the designs the print dialog offers (DocDesign), the kinds whose entry form
// opens the print dialog after each save (DocDesignOnline) and a note per kind
// (DocDesignNote). Each write replaces the kind's rows in one unit of work, so a failed
// insert leaves the rows as they were. A kind's designs are one record and its note another
// (core/entry/recordstamps.h), each under the kind's description, which no save deletes: a
// write over another desk's since its stamp was read is refused with nothing written, and
// a write that goes through gives the new stamp back in `stamp`.
namespace vantrel::docprint {

// The designs enabled for `source`, ordered by name.
QStringList enabledDesigns(db::Connection &company, const QString &source);

// The stamp of the designs of `source`, read before them.
QString designsStamp(db::Connection &company, const QString &source);
// Enables exactly `designs` for `source`, in that order.
SaveOutcome writeDesigns(db::Connection &company, const QString &source, const QStringList &designs,
                         QString &stamp);

// Whether the entry form of `source` opens the print dialog after each save.
bool printsAfterSave(db::Connection &company, const QString &source);
void writePrintsAfterSave(db::Connection &company, const QString &source, bool on);

// The note of `source`: nothing when it has none; a Null note reads as the empty text.
std::optional<QString> designNote(db::Connection &company, const QString &source);
// The stamp of the note of `source`, read before it.
QString designNoteStamp(db::Connection &company, const QString &source);
// Replaces the note of `source`; a note of blanks only removes it. The note is stored as typed.
SaveOutcome writeDesignNote(db::Connection &company, const QString &source, const QString &note,
                            QString &stamp);

} // namespace vantrel::docprint
