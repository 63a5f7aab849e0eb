#pragma once

#include "vouchers/posting/posting.h"

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// Utilites > ReCalculate Balance and Compact Database.
namespace vantrel::utilities {

// What the progress window says while a step of the recalculation runs ("Cash Book
// Posting..").
QString recalculationCaption(const posting::RecalculationStep &step);

// Rebuilds every posting of the open company from its documents in one transaction, on a
// connection of its own off the window's thread: the progress window goes through the
// steps, one per Source, and closes at the last; the windows keep painting. A failure rolls
// everything back and is thrown (db::Error), so the postings stay as they were.
void recalculateBalance(db::Connection &company);

// Gives the company database's free space back: VACUUM of the whole file on SQLite, of each
// of the company's tables on PostgreSQL, outside any transaction and off the window's
// thread. Throws db::Error.
void compactDatabase(db::Connection &company);

} // namespace vantrel::utilities
