#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// The eight kinds of stock and production documents, each described once: its tables, its
// captions and messages, its numbering, the columns of its item grid, which way its
// batches go and what its save posts. The document engine (stockdocument.h) and the entry
// forms read everything that differs between the kinds from here.
namespace vantrel::inventory {

enum class StockKind { OB, SA, GT, BOM, MI, MR, FI, FR };

// What a column of the item grid holds.
enum class LineField {
    RowNumber,
    Product,
    Godown, // GT: the godown the goods leave ("Gdn From")
    InGodown, // GT: the godown the goods enter ("Gdn To")
    CostCentre,
    AltUnit,
    AltQty,
    Unit,
    Qty,
    Rate,
    Amount,
    Narration,
    BatchNo,
    ExpDate,
    MfgDate,
    Fld1,
    Fld2,
    Fld3,
    Fld4,
};

// One column of the item grid: what it holds, its heading, its width in twips (0: out of
// sight; -1: the grid's default width, past the visible columns), whether the entry
// switches "godown" or "alternate unit" show it, its alignment and the row editor over it.
struct GridColumn
{
    LineField field;
    QString heading;
    int twips = 0;
    enum Switch { Always, WhenGodown, WhenAltUnit } shownBy = Always;
    bool rightAligned = false;
    QString editor; // the row editor's objectName; empty: none (a buffer or the row number)
    bool shownOnly = false; // an editor the user cannot type into (the units)
};

// Which way the batches of a kind's lines go, for the batch dialog: in (the receiving side,
// batch fields typed), out (an existing batch picked), by the adjustment's type, or none.
enum class BatchDirection { None, In, Out, ByAdjustType };

struct StockKindInfo
{
    StockKind kind = StockKind::SA;
    QString code; // "SA": the Source of its postings and the module of its numbering
    QString form; // "FrmStockAdjustment"
    QString browseCaption; // "Stock Adjustment Entry"
    QString stem; // "Stock Adjustment": the mode captions and the messages
    QString masterTable;
    QString detailsTable;
    QString numbering; // the numbering module; empty: the number is typed (OB)
    QString postedSource; // empty: not posted (BOM)
    // Its value also stands in the ledger, on the closing-stock ledger (OB).
    bool postsLedger = false;
    QString numberLabel; // "Voucher No"
    QString dateLabel; // empty: no date (BOM)
    BatchDirection batch = BatchDirection::None;
    bool headerCostCentre = false; // MI, MR, FI, FR
    bool lineCostCentre = false; // BOM, MI, MR, FI, FR
    bool reference = false; // SA, GT: RefNo, RefDate, RefMiti
    bool returnReference = false; // MR, FR: RefInvNo, RefInvDate, RefInvMiti, filled from issues/receipts
    bool shownReference = false; // FI: reference boxes shown, never stored
    bool billOfMaterial = false; // MI: issued by a bill of material, its memo number and factor
    bool rates = true; // rate, amount and net amount (not BOM)
    // The products the lines' list offers: 'R' raw materials (BOM, MI, MR), 'F' finished
    // goods (FI, FR); empty: every product. A product typed by name passes whatever its type.
    QString lineProductType;
    // Which kind's documents a return is filled from (MR: MI, FR: FI); none else.
    std::optional<StockKind> returnsFrom;
    QList<GridColumn> columns;

    bool hasDate() const { return !dateLabel.isEmpty(); }
    bool hasBatches() const { return batch != BatchDirection::None; }
    // Whether the lines take stock out (MI, FR; SA when "Out", as `adjustIn` says): they
    // meet the stock check and pick their batch from the batches in stock.
    bool issuesStock(bool adjustIn) const
    {
        return batch == BatchDirection::Out || (batch == BatchDirection::ByAdjustType && !adjustIn);
    }
    bool isNumbered() const { return !numbering.isEmpty(); }
    // The grid column of `field`, or -1.
    int column(LineField field) const;

    QString blankNumberMessage() const;
    QString notFoundMessage() const;
    QString duplicateMessage() const;
    QString detailsBlankMessage() const; // "<stem> Details Cannot Left Blank."
    QString listEmptyMessage() const; // "<stem> Not Exists."
    QString listTitle() const; // "<stem> List"

    // Every column of the master, the kind's extra columns and the four class short names
    // (ClassShortName1 to 4, empty where a class is missing), ordered by number as text.
    QString browseQuery() const;
    // The same rows for one number, bound as the one parameter.
    QString numberQuery() const;
};

const QList<StockKindInfo> &stockKinds();
const StockKindInfo &stockKind(StockKind kind);
// The kind of a form name ("FrmGodownTransfer"); nullptr for any other.
const StockKindInfo *stockKindOfForm(const QString &form);

// A document number holds at most this many characters (VNo of every master).
constexpr int DocumentNumberLength = 15;
// The reference number box of SA and GT takes this many characters.
constexpr int ReferenceBoxLength = 5;
// The remarks box.
constexpr int RemarksLength = 500;

} // namespace vantrel::inventory
