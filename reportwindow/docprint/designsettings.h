#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// The design settings of the document kinds, kept by the kind's description ("Sales
// Invoice"): the designs the print dialog offers (DocDesign), the kinds whose entry form
// opens the print dialog after each save (DocDesignOnline) and a note per kind
// (DocDesignNote). Each write replaces the kind's rows in one unit of work, so a failed
// insert leaves the rows as they were.
namespace vantrel::docprint {

// The designs enabled for `source`, ordered by name.
QStringList enabledDesigns(db::Connection &company, const QString &source);

// Enables exactly `designs` for `source`, in that order.
void writeDesigns(db::Connection &company, const QString &source, const QStringList &designs);

// Whether the entry form of `source` opens the print dialog after each save.
bool printsAfterSave(db::Connection &company, const QString &source);
void writePrintsAfterSave(db::Connection &company, const QString &source, bool on);

// The note of `source`: nothing when it has none; a Null note reads as the empty text.
std::optional<QString> designNote(db::Connection &company, const QString &source);
// Replaces the note of `source`; a note of blanks only removes it. The note is stored as typed.
void writeDesignNote(db::Connection &company, const QString &source, const QString &note);

} // namespace vantrel::docprint
