#pragma once

#include "core/catalogue/catalogue.h"
#include "platform/db/connection.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// Shared pieces of the posting statements. The statement texts are built from fixed
// table and column names only; the document number is always a bound value.
namespace vantrel::posting::detail {

// The condition that narrows a statement to one document: empty for every document,
// else "<keyword> <alias>.VNo = ?" with a leading blank.
QString numberCondition(const QString &vno, QStringView keyword, QStringView alias);

// The kind whose ledger or stock rows carry `source`; nullptr when no kind posts them.
// The ledger opening balance and the stock opening both post as "OB", each on its side.
const DocumentKind *ledgerKind(QStringView source);
const DocumentKind *stockKind(QStringView source);

// " FROM <master> Mast LEFT JOIN <lines> Det ON Det.VNo = Mast.VNo", narrowed to one
// document by numberCondition.
QString masterAndLines(const DocumentKind &kind, const QString &vno);

// Runs a statement whose every "?" stands for the document number.
int runForNumber(db::Connection &company, const QString &sql, const QString &vno);

// Writes the ledger rows of one document or of every document of a ledger Source, and
// the stock rows of a stock Source, with no delete before them and no kept balances: the
// caller has deleted the rows they replace. Any other Source writes nothing.
void writeLedgerRows(db::Connection &company, const QString &source, const QString &vno);
void writeStockRows(db::Connection &company, const QString &source, const QString &vno);

// The two halves of each of those, for a caller that writes many Sources at once: first
// the rows themselves (statements that read no posted row), then, once every Source's rows
// are in, the statements that read them back and complete them (the journal rows naming
// the cash or bank ledger they face, the challan rows taking their invoice's values).
void insertLedgerRows(db::Connection &company, const QString &source, const QString &vno);
void completeLedgerRows(db::Connection &company, const QString &source, const QString &vno);
void insertStockRows(db::Connection &company, const QString &source, const QString &vno);
void completeStockRows(db::Connection &company, const QString &source, const QString &vno);

// The automatic customer and vendor ledgers ('DocumentAdj' '0') that one document has rows
// in or is named on by a settlement, in code order.
QStringList automaticLedgersOf(db::Connection &company, const QString &source, const QString &vno);

// Deletes and rebuilds, first in, first out, the settlements of each of `ledgers` (automatic
// ones), each locked in code order.
void adjustLedgers(db::Connection &company, QStringList ledgers);

// False when the ledger kind posting `source` no longer holds the number `vno` (deleted or
// renumbered away); true for a Source no kind posts, which the posting leaves alone.
bool documentStands(db::Connection &company, const QString &source, const QString &vno);

// A document that no longer stands is named by no settlement, whoever wrote it: the
// automatic run, its own save or another voucher's that settled it as a bill.
void forgetSettlementsOfGone(db::Connection &company, const QString &source, const QString &vno);

// The caller's transaction, or one of our own when the caller has none: committed by
// done(), rolled back when a failure leaves the scope first. Our own takes the write lock
// at once (SQLite), as the saves' units do: every posting writes, and the automatic
// adjustment reads the pairs and postings it rebuilds from only after no other desk can
// change them.
class Unit
{
public:
    explicit Unit(db::Connection &company)
    {
        if (!company.inTransaction())
            m_own.emplace(company, db::Transaction::Write);
    }
    void done()
    {
        if (m_own)
            m_own->commit();
    }

private:
    std::optional<db::Transaction> m_own;
};

} // namespace vantrel::posting::detail
