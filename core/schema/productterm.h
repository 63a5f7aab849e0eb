#pragma once

#include "platform/db/connection.h"

#include <QtCore/QString>

// A product's own term rates (`ProductTerm`) name a sales term when `TermType` is 'S'
// and a purchase term when it is 'P'. One column cannot reference two masters, so the
// reference is kept here, for both types alike, and fails as the database would: with
// a db::Error that is an integrity violation.
namespace vantrel {

// Before a rate row is written: the term must exist in the master of its type
// (ErrorKind::ForeignKeyMissingParent otherwise).
void requireProductTermMaster(db::Connection &company, const QString &termType, int termCode);

// Before a term is deleted from its master: no product rate may still name it
// (ErrorKind::ForeignKeyInUse otherwise).
void requireTermUnusedByProducts(db::Connection &company, const QString &termType, int termCode);

} // namespace vantrel
