#pragma once

#include "core/pick/picklist.h"
#include "core/session/settings.h"

#include <array>

// Batches: products kept by batch carry per stock line a batch number, an expiry and a
// manufacture date and up to four further values whose captions the product defines.
namespace vantrel::pick {

// The batch values of one item line.
struct LineBatch
{
    QString BatchNo;
    QString ExpDate;
    QString MfgDate;
    QString Udf1;
    QString Udf2;
    QString Udf3;
    QString Udf4;

    bool operator==(const LineBatch &other) const = default;
};

// An extra field of a line's batch (Fld1 to Fld5) as every document stores it: an empty field
// is the empty text, never Null, whichever form or list it came from, so that the rows of one
// batch carry one value and group as one.
QVariant storedBatchField(const QString &text);

// A text column of a batch's rows (its number, an extra field) as one key of the batch: the
// text as the books compare it, folded by the engine, an empty one and a Null one alike
// (books written before every document stored an empty field one way hold both for one
// batch). Every list and report that tells batches apart groups on these keys.
QString batchKey(const QString &column);

// What tells one batch of a product from another, as lists and reports group its rows: the
// key (batchKey) of its number, of its expiry and manufacture dates and of its five extra
// fields, in that order, over the rows of `table` (a table or its alias). An empty date and a
// Null one are one value as an empty field and a Null one are.
QStringList batchKeyColumns(const QString &table);

// The batch number typed for a line of the product named `productName` (its short name when
// `byShortName`, else its description) as the line stores it: the number of a batch of the
// product the books take for it (as they compare numbers, blanks after it not counting) in
// the spelling its rows hold, else the typed number without the blanks after it. Throws
// db::Error.
QString storedBatchNumber(db::Connection &company, const QString &productName, const QString &typed,
                          bool byShortName);

// Which batch fields a product uses, from its row of `Product`.
struct BatchFields
{
    bool found = false; // a product of that name exists
    bool expDate = false; // PExpDate is '1'
    bool mfgDate = false; // PMfgDate is '1'
    std::array<QString, 4> captions; // PCol1 to PCol4, trimmed; empty when unused
};

// The batch fields of the product named `productName` (its short name when
// `byShortName`, else its description).
BatchFields batchFields(db::Connection &company, const QString &productName, bool byShortName);

// The batches of a product that still hold stock, one row per batch with its dates and
// values (stock without a batch number forming the batch "-"), and the received, issued
// and balance quantities.
Query batchQuery(const QString &productName, bool byShortName);

// The batch list of a product on `query` (there is no default list): its columns carry
// the product's own captions and hide what the product does not use; the quantities
// have as many decimals as the quantity format has characters beyond two. The product is
// named as `names` say.
PickList batchPickList(db::Connection &company, const QString &mode, const QString &productName,
                       const Query &query, const ShownNames &names, const FigureFormats &formats,
                       int searchKey = 0);
// Shows it; the picked row's fields F0 to F6 are the batch values in `LineBatch` order.
Picked ShowBatchList(PickerUi &ui, db::Connection &company, const QString &mode, const QString &productName,
                     const Query &query, const ShownNames &names, const FigureFormats &formats,
                     int searchKey = 0);

// The batch values of the first picked row.
LineBatch pickedBatch(const Picked &picked);

// What the batch dialog is given: the product as the line names it, the side ("I"
// receiving, anything else issuing), the product's batch list and the line's values.
struct BatchRequest
{
    QString Product;
    QString OpenFor;
    Query BatchSql;
    LineBatch batch;
};

// The batch dialog, in which the user types or confirms a line's batch.
class BatchDialog
{
public:
    virtual ~BatchDialog();
    // Shows the dialog modally; gives the line's values after OK, the request's own
    // after Cancel.
    virtual LineBatch run(const BatchRequest &request) = 0;
};

// Whether the product named `productName` (its short name when `byShortName`, else its
// description) is kept by batch (`Batch` '1').
bool isBatchProduct(db::Connection &company, const QString &productName, bool byShortName);

// Lets the user choose the batch of an item line whose product is kept by batch (the
// product named as `names` say). Issuing a line without a batch offers the batches with
// stock and takes the picked one; receiving, or a line that has a batch, opens the batch
// dialog. A product not kept by batch, or an empty name, changes nothing.
void SelectProductBatch(PickerUi &ui, BatchDialog &dialog, db::Connection &company,
                        const QString &productName, const QString &direction, LineBatch &line,
                        const ShownNames &names, const FigureFormats &formats);

// One line of text for the registers and the stock ledger from a report row holding
// `Batch`, `BatchNo`, `PExpDate`, `ExpDate`, `PMfgDate`, `MfgDate`, `PCol1` to `PCol5` and
// `Fld1` to `Fld5`: "Batch No : B7 Exp Date : 01/01/2026, Size : L"; the empty text for a
// row without a batch.
QString GetBatchInfoText(const db::Rows::Row &row);

} // namespace vantrel::pick
