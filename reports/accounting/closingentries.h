#pragma once

#include "platform/db/connection.h"

#include <QtCore/QDate>
#include <QtCore/QString>

// The temporary closing entries of one run of a financial statement: the closing stock
// and the net result, which no document posts, written into the ledger rows so that the
// statement reads them like any other posting, and never kept.
namespace vantrel::reports {

struct ClosingEntries
{
    QDate asOn;
    QString asOnMiti; // the Miti the rows bear
    bool closingStock = false;
    bool netResult = false;
    QString amountFormat = QStringLiteral("0.00"); // the decimals of first-in-first-out values
};

// Begins a transaction on `company`, posts the entries asked for (the closing stock first,
// so that the net result counts it) and rolls the transaction back when it ends, on every
// path. The closing stock is the stock valued as on the date, the valuation run inside
// the same transaction and rolled back with the entries: the caller reads every row it needs while the guard lives and calls `end()` before
// it writes a single one, so nothing posted here outlives the read. The connection must
// hold no transaction of its own (one a later save could commit): a run is refused there.
class TemporaryClosingEntries
{
public:
    TemporaryClosingEntries(db::Connection &company, const ClosingEntries &entries);
    ~TemporaryClosingEntries();
    TemporaryClosingEntries(const TemporaryClosingEntries &) = delete;
    TemporaryClosingEntries &operator=(const TemporaryClosingEntries &) = delete;

    // Rolls back now.
    void end();

private:
    static db::Connection &checked(db::Connection &company);

    db::Transaction m_transaction;
};

} // namespace vantrel::reports
