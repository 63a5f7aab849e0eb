#pragma once

#include "core/catalogue/catalogue.h"

#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The ten kinds of trading documents, sales (SO order, SC challan, SB invoice, SR return,
// SE expiry/breakage return) and purchase (PO, PC, PB, PR, PE), described as data. The
// document engine (tradingdocument.h, tradingstore.h) is one algorithm; everything in
// which the kinds differ is read from here. Names, role, postings and queue come from
// the kinds' rows in the catalogue (core/catalogue/catalogue.h); what a kind does at entry and
// save is its own, below.
namespace vantrel::trading {

using Role = DocumentRole;

// Where a line's batch comes from at line entry: none (orders), picked from the stock on
// hand (goods going out), or typed as received (goods coming in).
enum class BatchDirection { None, FromStock, AsReceived };

struct TradingKind
{
    QLatin1String source; // "SB"
    QLatin1String prefix; // the tables' stem: "SalesInvoice" -> SalesInvoiceMaster ...
    QLatin1String title; // "Sales Invoice"
    QLatin1String form; // "FrmSalesInvoice"
    bool sales = true;
    Role role = Role::Invoice;

    // The term table's code and sign columns and the term master.
    QLatin1String termCode; // "STCode" / "PTCode"
    QLatin1String termSign; // "STSign" / "PTSign"
    QLatin1String termMaster; // "SalesBillingTerm" / "PurchaseBillingTerm"
    // The code the term engine takes for the kind's cycle ("SB" or "PB").
    QLatin1String termEngineKind;

    // Guard before an edit or deletion: the kind IsDocumentTagged is asked for, empty for none.
    QLatin1String tagKind;
    // The side the adjustment dialog is opened with, empty when the kind settles no bills:
    // "Cr" when the document is the debit side of its settlements, "Dr" the credit side.
    QLatin1String adjustSide;
    bool creditCheck = false; // the party's credit limit is tested at save
    bool stockCheck = false; // a line's quantity is tested against the stock at entry
    BatchDirection batch = BatchDirection::None;
    bool localShare = false; // "Local Curr Amt" shared over the lines, stored as LocalInvAmt
    bool groupTotals = false; // the product-group totals handed to the term engine (SB)
    bool writesApportioned = true; // bill terms also written per line, TrmType 'PB'
    bool apportionedRateFormatted = true; // the 'PB' rows' LocalRate rounded to the amount format
    bool ledgerPosting = false;
    bool stockPosting = false;
    bool irdQueue = false; // queued and sent to the tax authority
    // The rate the product list shows beside the names: "Sales" or "Purchase"; empty for the
    // product's category.
    QLatin1String productListRate;
    QLatin1String printDesign; // DocDesignOnline Source opening the print dialog after a save; empty: none
    bool tenderAfterSave = false; // the cash tender dialog of a new cash-book invoice

    QString blankMessage() const; // "Sales Invoice Details Cannot Left Blank."
    QString notExistsMessage() const; // "Sales Invoice Number Not Exists."
    QString duplicateMessage() const; // "Sales Invoice Number Cannot be Duplicate."
    QString copyNotFoundMessage() const; // "Selected Sales Invoice not found."

    QString table(QLatin1String part) const { return QString(prefix) + part; }
    QString master() const { return table(QLatin1String("Master")); }
    QString details() const { return table(QLatin1String("Details")); }
    QString otherDetails() const { return table(QLatin1String("OtherDetails")); }
    QString terms() const { return table(QLatin1String("Term")); }

    // Header extras and line columns the kind keeps.
    bool hasOrderAcknowledgement() const { return role == Role::Order; } // OANO, OADate, OAMiti
    bool hasDue() const { return role == Role::Invoice; } // DueDay, DueDate, DueMiti
    bool hasHeaderRefs() const { return role == Role::Invoice; } // MOrderNo..., MChallanNo...
    bool hasRefInvoice() const { return role == Role::Return || role == Role::ExpReturn; }
    bool hasOrderLineRefs() const { return role == Role::Challan || role == Role::Invoice; }
    bool hasChallanLineRefs() const { return role == Role::Invoice; }
    bool hasBatch() const { return role != Role::Order; }
    // The sales invoice refuses a party whose billing is locked (GeneralLedger.LockBill).
    bool locksParties() const { return sales && role == Role::Invoice; }
    // Purchase invoices keep the pragyapan (customs) value and tax in their other details.
    bool hasCustomsValue() const { return !sales && role == Role::Invoice; }

    // The general ledger categories of the parties the kind is made out to.
    QStringList partyCategories() const;
    // The item grid's headings, column 0 ("S.No") first.
    QStringList gridColumns() const;
};

const QList<TradingKind> &tradingKinds();
// The kind of a Source code; nullptr for any other text.
const TradingKind *findTradingKind(QStringView source);
// The kind by its Source code; the code must be one of the ten.
const TradingKind &tradingKind(QStringView source);

// The kinds a document of `kind` is filled from: its cycle's order, challan and invoice.
const TradingKind &orderKindOf(const TradingKind &kind);
const TradingKind &challanKindOf(const TradingKind &kind);
const TradingKind &invoiceKindOf(const TradingKind &kind);

// The question before a deletion and the message of a party left blank.
inline constexpr QLatin1String deleteQuestion("Do You Want To Delete This Record ?");
inline constexpr QLatin1String partyBlankMessage("Party Name Cannot Left Blank.");
// A party whose billing is locked, on the sales invoice.
inline constexpr QLatin1String partyLockedMessage("This Party had been Locked, You Cannot Proceed.");
// A stored bill of a kind queued for the tax authority, saved again or deleted while the
// company holds the authority's credentials.
inline constexpr QLatin1String irdLockedMessage("A bill reported to the tax authority cannot be changed or deleted.");

} // namespace vantrel::trading
