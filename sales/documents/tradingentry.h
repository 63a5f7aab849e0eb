#pragma once

#include "core/pick/picklist.h"
#include "sales/documents/tradingkind.h"

#include <optional>

namespace vantrel::db {
class Connection;
}

// What the entry form of a trading kind reads besides the document itself: whether the
// kind has terms to show, whether a number is taken, the party list and the party's own
// particulars. Every statement binds its values; table names come from the kinds.
namespace vantrel::trading {

// True when the cycle's term master holds terms of `type` ("P" per product line, "B" per
// bill).
bool termsExist(db::Connection &company, const TradingKind &kind, const QString &type);

// True when the company keeps the tax authority's user name: its queued bills are then
// neither edited nor deleted from the form.
bool taxCredentialsKept(db::Connection &company);

// True when a document of the kind is stored under `number`.
bool documentExists(db::Connection &company, const TradingKind &kind, const QString &number);

// The numbers of the kind's documents in order, as the form browses them.
QString browseStatement(const TradingKind &kind);

// The party list of the kind: the ledgers of its party categories, by short name or by
// description first as the ledgers are named.
pick::Query partyListQuery(const TradingKind &kind, bool byShortName);

// What a party's ledger gives the document: whether billing to it is locked, and the
// address and VAT number the other details take (a Null column reads as empty).
struct PartyParticulars
{
    bool billingLocked = false;
    QString address, country, mobile, phone, contactPerson, vatNo;
};

// The particulars of the ledger named `party` (short name or description as
// `byShortName` says, blanks after it not counting); nothing when no ledger has that name.
std::optional<PartyParticulars> partyParticulars(db::Connection &company, const QString &party, bool byShortName);

} // namespace vantrel::trading
