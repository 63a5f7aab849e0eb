#pragma once

#include "core/entry/recordmode.h"
#include "core/entry/recordstamps.h"
#include "core/entry/saveoutcome.h"
#include "core/pick/picklist.h"
#include "inventory/documents/stockkinds.h"
#include "platform/db/decimal.h"
#include "platform/db/rows.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vantrel::db {
class Connection;
}

// A stock or production document as its entry form holds it, and the one engine that
// checks, saves, deletes, loads and fills it for all eight kinds. Products, godowns and
// cost centres stand in it by the names the form shows; the save turns them into codes.
namespace vantrel::inventory {

// ---- The line's arithmetic, as the row editors do it ----

// The numeric value of a box's text: its leading number ("12.5kg" 12.5); an empty or
// non-numeric text 0.
Quantity quantityValue(const QString &text);
Amount amountValue(const QString &text);

// A non-empty text rewritten in `format` ("0.000"); an empty one stays empty.
QString formatQuantityText(const QString &text, const QString &format);
QString formatAmountText(const QString &text, const QString &format);

// The amount of a line: its quantity as typed (before it is rounded to the quantity
// format) times its rate, in `amountFormat`. An amount no column keeps throws
// decimal::FigureTooLarge.
QString lineAmountText(const QString &quantityText, const QString &rateText, const QString &amountFormat);

// The net amount: the sum of the amount cells, an empty one counting 0, in `amountFormat`.
QString netAmountText(const QStringList &amountCells, const QString &amountFormat);

// The bill of material's quantity from its factor and alternate quantity, in `format`.
QString factorQuantityText(const QString &factorText, const QString &altQtyText, const QString &format);

// ---- The document ----

struct StockLine
{
    QString product; // by short name or description as the company shows products
    QString godown; // description; GT: the godown the goods leave
    QString inGodown; // GT: the godown the goods enter
    QString costCentre; // description
    QString altUnit; // shown only
    QString unit; // shown only
    QString altQty; // the cells as the grid holds them
    QString qty;
    QString rate;
    QString amount;
    QString narration;
    QString batchNo;
    QString expDate;
    QString mfgDate;
    std::array<QString, 4> fields;
    // Filled from another document (a bill of material, the issues or receipts returned):
    // the line never met the stock check of line entry, and meets it at the save.
    bool fromOtherDocument = false;

    bool isEmpty() const { return product.isEmpty(); }
};

struct StockDocument
{
    StockKind kind = StockKind::SA;
    QString vno;
    QDate date; // not BOM
    QString miti;
    QString classText; // the class box: short names by segment
    QString remarks;
    // SA, GT: RefNo, RefDate, RefMiti; MR, FR: RefInvNo, RefInvDate, RefInvMiti.
    QString refNo;
    QDate refDate; // invalid: none
    QString refMiti;
    bool adjustIn = true; // SA: "In" ('I') or "Out" ('O')
    QString costCentre; // MI, MR, FI, FR: the header's cost centre, by description
    QString memoNo; // MI: the bill of material issued from
    QString memoDesc; // MI: shown beside it
    QString factor; // MI, BOM
    QString bomDesc; // BOM
    QString product; // BOM: the finished product
    QString productOtherName; // BOM: its other name, shown beside it
    QString altQty; // BOM
    QString qty; // BOM
    // The grid's rows from row 1: a line's SNo is its row number, and a row without a
    // product is skipped, leaving a gap.
    QList<StockLine> lines;
    // Loaded: the stamp its last save left (core/entry/recordstamps.h), which a save in
    // EDIT or DELETE hands back.
    QString stamp;

    const StockKindInfo &info() const { return stockKind(kind); }
};

// The record a stock document's saves address: its master row, by its number.
stamps::StoredRecord storedStockDocument(StockKind kind, const QString &vno);

// ---- Checks and saving ----

struct SaveSettings
{
    bool productsByShortName = false; // the company's ProductStName
    bool adDates = true; // DateMode "D": the numbering's messages write AD dates
    QDate companyStartDate; // the first day of the fiscal period (OB)
    int userCode = 0;
    // How the messages of a return beyond what is out write quantities.
    QString quantityFormat = QStringLiteral("0.000");
    // NEW on a numbered kind: the scheme the form keeps, and whether it numbers
    // automatically (the number box is closed); then the number is taken at the save.
    QString numberingScheme;
    bool automaticNumber = false;
};

// The checks OK makes before anything is written, in their order; nothing when the
// document may be saved in `mode`.
std::optional<Refusal> CheckStockDocument(const StockDocument &doc, RecordMode mode, const SaveSettings &settings);

// What a save asks of the user. Every question is asked before the save's transaction
// begins.
struct SaveSeams
{
    // A Yes/No question: the delete question "Do You Want To Delete This Record ?" and
    // the stock question of lines short of stock; true is Yes. Without it the answer is No.
    std::function<bool(const QString &question)> ask;
    // Asks the batch of row `row`, whose product is kept by batch and which has none
    // (picked from the batches in stock when the kind issues, typed as received
    // otherwise), into the line. Without it such a line is refused.
    std::function<void(int row, StockLine &line)> batch;
};

// OK of a stock document form in `mode` (New, Edit or Delete): the checks; then, but for
// Delete, the rules of line entry for the lines that did not meet them (a batch-kept
// product without a batch gets one asked for, or the save is refused naming the line;
// the lines filled from other documents meet the stock check of the kinds that issue,
// asked once for all that are short; No declines the save); then the delete question;
// all before any transaction is open. Then one unit of work on the company connection
// refuses an edit or deletion of a document changed or deleted on another desk since
// `doc.stamp` was loaded, holds a stock limit that stops against the stock stored now
// (CheckStockAtSave: the kinds that take stock out), deletes the document's stored rows,
// writes the master and a row per line (New, Edit), rebuilds its stock postings (not BOM)
// and leaves the document a new stamp. Edit keeps the stored VTime. Any failure
// rolls everything back and is given as Failed. Declined is No to the delete or the stock
// question; a saved document gives the number it was saved under (taken from the scheme on
// automatic numbering). The batches asked for stay in `doc`.
// Documents tied to others are refused before any question and again under their locks
// in the unit of work, naming the later document: a bill of material an issue names, an
// issue or receipt a return names, is not deleted; such an issue or receipt is not changed
// so that a return gives back more than it had out; a return (MR, FR) gives back of each
// product no more than is still out of the documents it names.
SaveOutcome SaveStockDocument(db::Connection &company, StockDocument &doc, RecordMode mode,
                              const SaveSettings &settings, const SaveSeams &seams);

// ---- Loading and browsing ----

// How loaded and filled documents are shown.
struct ShowSettings
{
    bool productsByShortName = false;
    QString quantityFormat = QStringLiteral("0.000");
    QString amountFormat = QStringLiteral("0.00");
};

// The master row of `vno` in the shape of the kind's browse query, or nothing. Throws
// db::Error when it cannot be read.
std::optional<db::Rows> FindStockDocument(db::Connection &company, StockKind kind, const QString &vno);

// Every document of the kind in number order (the browse set's snapshot).
db::Rows BrowseStockDocuments(db::Connection &company, StockKind kind);

// The document of a row of the browse query: its stamp, then its header read again by the
// row's number (the row itself when the document is gone) and its lines read in SNo order
// (the lines take the rows 1, 2, 3 ... whatever their stored SNo), names and numbers as the
// form shows them (an alternate quantity of 0 empty). Throws db::Error
// when the lines cannot be read: the caller reports it, and the document must not be
// saved from what was half shown.
StockDocument LoadStockDocument(db::Connection &company, StockKind kind, const db::Rows::Row &header,
                                const ShowSettings &show);

// ---- Fills ----

// The lines of bill of material `memoNo`, their quantities times `factorText`, in SNo
// order; nothing for an empty number or a bill without lines. Quantities are formatted
// with `quantityFormat` (an alternate quantity of 0 stays empty). Throws db::Error.
QList<StockLine> FillIssueFromBillOfMaterial(db::Connection &company, const QString &memoNo,
                                             const QString &factorText, const ShowSettings &show);

// The issues (MR) or receipts (FR) a return may name: every document of the source kind
// dated on or before `returnDate`, by number: VNo, VDate, VMiti, CCDesc.
db::Rows ReturnSources(db::Connection &company, StockKind returnKind, const QDate &returnDate);
// The same documents as the return's reference list offers them: VNo, the date as the
// program shows dates (VDate, or VMiti without `adDates`), CCDesc.
pick::Query ReturnSourcesQuery(StockKind returnKind, const QDate &returnDate, bool adDates);

// A return filled from several issues or receipts: the reference list (the numbers in
// number order joined by ","), the first document's header, and the lines of each in list
// order with what is still out of them: what the stored returns naming them gave back
// (return `returnNumber`, being changed, as it was loaded, left out; a new return passes
// none) is taken from a product's lines in
// their order, and a line with nothing left out is not proposed. Numbers no document has
// add nothing.
struct ReturnFill
{
    QString refList;
    bool headerFound = false;
    QString costCentre;
    QString classText;
    QDate refDate;
    QString refMiti;
    QString remarks;
    QList<StockLine> lines; // numbers formatted
};
ReturnFill FillReturn(db::Connection &company, StockKind returnKind, QStringList numbers,
                      const ShowSettings &show, const QString &returnNumber = QString());

} // namespace vantrel::inventory
