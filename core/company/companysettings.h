#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// A company's options, kept in its own database, loaded into the program-wide values of
// session() that the forms read.
namespace vantrel {

// Loads the settings row (SystemControl) with its defaults, the class mask and the active
// date range, and makes sure the company database holds the company's own CompanyMaster
// row. A new company's empty ActiveDateRange is seeded with the company's period, and its
// CompanyMaster row copied from the system database `system`. Nothing is reported: a
// value that cannot be read keeps its default, and a failed step is passed over.
// ReportDateFrom and ReportDateTo end as the active range.
void LoadSystemControl(db::Connection &company, db::Connection &system);

// Loads the seven entry switches for one module ("Sales", "Purchase", "Voucher",
// "Inventory"): each is on when the module's key is marked 'Y' in EntryControl; a switch
// the module does not have, and every switch of another text, is off. Throws db::Error.
void LoadEntryControl(db::Connection &company, const QString &module);

// Sets ClassMask from ClassSetup: one "C" per character of each segment, "|" between
// segments, segments taken from 1 upward while they follow without a gap. Throws
// db::Error.
void BuildClassMask(db::Connection &company);

} // namespace vantrel
