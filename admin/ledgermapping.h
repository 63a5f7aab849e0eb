#pragma once

#include "core/entry/recordmode.h"
#include "core/entry/saveoutcome.h"
#include "core/pick/picklist.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel::db {
class Connection;
class Server;
} // namespace vantrel::db

// Merged ledgers: one general ledger of each of several companies joined under a common
// description and short name (table LedgerMapping of the open company, one row per
// company line), for the multi-company ledger statement. The other companies' ledgers are
// read from their own databases through the company connection (Connection::qualified:
// an attached file on SQLite, the company's schema on PostgreSQL); initials go into a
// database name only once they pass isValidCompanyInitials, and a company whose database
// the server lacks is passed over.
namespace vantrel::admin {

// One company line: the company's initials and name, and the description of its ledger
// in its own database.
struct MappingLine
{
    QString initial;
    QString companyName;
    QString ledger;
};

struct MergedLedger
{
    QString description; // GlDesc
    QString shortName; // GLStName
    QList<MappingLine> lines;
    QString stamp {}; // read with it: the stamp its last save left (core/entry/recordstamps.h)
};

// The browse list of merged ledgers: description and short name, each once.
QString mergedLedgerBrowseQuery();
bool mergedLedgerExists(db::Connection &company, const QString &description);
// Whether another merged ledger than `description` has the short name.
bool shortNameTaken(db::Connection &company, const QString &shortName, const QString &description);

// The name (CompDesc) of the company `initials` in the system database; empty when there
// is none.
QString companyNameOf(db::Connection &system, const QString &initials);

// Whether the database of the company `initials` exists (false for initials that could
// not name one).
bool companyDatabaseExists(db::Server &server, const QString &initials);

// The merged ledger `description` with its lines in stored order, each ledger described
// from its company's database (empty when that database or ledger is gone), and the stamp
// it carries, read before its rows. Throws db::Error.
MergedLedger readMergedLedger(db::Connection &company, db::Server &server, const QString &description);

// The ledger list of the company `initials` (description, short name, category), for the
// pick list of a line's ledger; empty when its database does not exist. Throws db::Error.
pick::Query otherCompanyLedgers(db::Connection &company, db::Server &server, const QString &initials);

// Saves by mode in one unit of work: DELETE removes the merged ledger; EDIT replaces its
// rows; NEW and EDIT write one row per line with initials, leaving out lines whose
// company database is missing or whose ledger description names no ledger there. The
// other companies are read before the unit begins. EDIT and DELETE of a merged ledger
// changed or deleted on another desk since it was read (its stamp) are refused with
// nothing written. Throws db::Error; nothing is changed then.
SaveOutcome saveMergedLedger(db::Connection &company, db::Server &server, RecordMode mode,
                             const MergedLedger &ledger);

} // namespace vantrel::admin
