#pragma once

// The lists a kind is picked from, as the catalogue's rows name them: a master's picker,
// the third column of a document kind's list, a voucher kind's list. They are declared
// here, below the catalogue, so that the rows can name them; the lists themselves are
// laid out and read in core/pick.
namespace vantrel::pick {

enum class Master {
    AccountGroup,
    AccountSubGroup,
    Area,
    Agent,
    CostCenter,
    Godown,
    ProductGroup,
    ProductSubGroup,
    Unit,
    Currency,
    SalesBillingTerm,
    PurchaseBillingTerm,
    Ledger,
    SubLedger,
    MergeLedger,
    DocumentNumbering,
    Company,
    Narration,
};

// What the third column of a list holds.
enum class ThirdColumn {
    None,
    Party, // the document's ledger
    Remarks,
    AdjustType, // "Stock In" or "Stock Out"
    ReferenceNo,
    ProductName, // the bill of material: its product's short name and description
    BomMemo,
    CostCentre,
};

enum class VoucherList {
    BudgetEntry,
    JournalVoucher,
    OpeningBalance,
    CashBankVoucher,
    DebitNote,
    CreditNote
};

} // namespace vantrel::pick
