#pragma once

#include "masters/master.h"

// The chart of accounts and what hangs off it, described for the one master form: account
// groups and their sub groups, the general ledgers with their category rule and party
// terms, the sub ledgers, the currencies and the analysis classes.
namespace vantrel::masters {

Master accountGroupMaster();
Master accountSubGroupMaster();
Master generalLedgerMaster();
Master subLedgerMaster();
Master currencyMaster();
Master classMaster();

// The ledger categories that make a party: their ledgers take area, agent and credit terms.
bool isPartyCategory(const QString &category);

// The segments of the class setup as the class master lists them ("I" for segment 1, ...),
// in segment order; a segment outside 1 to 4 is passed over.
QList<Choice> classSegmentChoices(db::Connection &company);
// The name of segment n (1 to 4) in the segment lists.
QString segmentName(int segment);

} // namespace vantrel::masters
