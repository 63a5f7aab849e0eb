#pragma once

#include "core/catalogue/listkinds.h"

#include <QtCore/QFlags>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

// The catalogue of kinds: every kind of master record and of voucher or document, each
// described once by one row. Whatever reads a kind's tables, captions, Source code, role
// or postings reads them here: the layout (core/schema) builds the sales and purchase
// tables and the print views from the rows, posting finds its kinds and their order here,
// the trading documents, the tax authority's queue, the entry routines, the pickers,
// lists and numbering (core/catalogue/kinds.h) likewise; the master entry form, the main
// menu and the master tables of the layout take a master's form, menu entry and columns;
// the rights, the renumbering, the recalculation, the import and the document printing
// take a document kind's form, links and names. The catalogue sits below the pickers and
// the layout and includes neither.
// Adding a kind is adding its row below, plus only the behaviour that is truly its own.
namespace vantrel {

// What a master kind takes part in besides its picker.
enum class MasterUse : unsigned {
    // Forms name its records: the validators and LookupFieldValue read it.
    Lookup = 1,
    // A short name left empty is numbered from the description (GenerateShortCode).
    NumberedShortName = 2,
    // Its description is renamed through the input box.
    Renamed = 4,
    // Its code is the next whole number (GetNextSerial).
    SerialCode = 8,
    // Ctrl+N in a field that names its records opens its form for a new record.
    NewFromField = 16,
};
Q_DECLARE_FLAGS(MasterUses, MasterUse)
Q_DECLARE_OPERATORS_FOR_FLAGS(MasterUses)

// How a master's picker lists it.
enum class MasterListing {
    // Description and short name, single or multiple, ordered by description.
    ByDescription,
    // Its short name under "Code", then the description; single only, by short name.
    ByCode,
    // Laid out on its own in core/pick/masterpickers.cpp, from the names given here.
    Own,
};

// Where a master's form stands in the main window's menu. The entry is placed in the
// sub-menu `parent`, after the item whose key is `after` ("MnuArea", "MnuProduct(1)", or a
// separator's mark "~places"); an empty `after` makes it the sub-menu's first item.
struct MasterMenu
{
    QLatin1String parent;
    QLatin1String after;
    QLatin1String name; // the control name the rights rows know it by
    int index = -1; // its index within its control array; -1 when not an array
    QLatin1String caption;
    // A failure to show the form is reported with its text.
    bool trapped = true;
    // Runs this command of the main window instead of showing the form itself, for a
    // master that decides on its own whether it opens: "OpenClass".
    QLatin1String command = {};
};

// The places that name a kind otherwise than the module lists do (a document kind's
// `moduleName()`, a master kind's `what`); each says so in the kind's row, and takes that
// name for the rest.
enum class KindPlace {
    Rights, // the entry forms of the rights groups (UserGroupModuleRights.ModuleType)
    DesignSetting, // the document printing setting and the print dialog (DocDesign.Source)
    DesignCode, // the code that setting tags the kind with; its Source unless said
    Recalculation, // the recalculation's progress, "<name> Posting.."
    ImportList, // the import's lists of masters and of documents
    ImportLog, // the import log's "Module : <name>" and its lines
    StockLedger, // the particulars of a stock ledger's movement that names no party
};

// What one place calls a kind.
struct KindName
{
    KindPlace place;
    QLatin1String text;
};

struct MasterKind
{
    QLatin1String table;
    QLatin1String code;
    QLatin1String description;
    QLatin1String shortName; // empty for masters without one
    // What the messages and the picker call a record: "Cost Center" gives "Cost Center
    // List", "Cost Center Not Exists." and "Cost Center Cannot Left Balnk.".
    QLatin1String what;
    MasterUses uses;
    std::optional<pick::Master> picker = std::nullopt;
    MasterListing listing = MasterListing::Own;
    // The master entry form that keeps its records ("FrmArea"); empty for the masters kept
    // elsewhere or by no form.
    QLatin1String form = {};
    // What the form calls a record where it differs from `what`: "Unit Of Measurement".
    QLatin1String formTitle = {};
    std::optional<MasterMenu> menu = std::nullopt;
    // What the places that do not call a record `what` call it.
    QList<KindName> namesElsewhere = {};

    // What `place` calls the kind: its own name there, else `what`.
    QLatin1String nameIn(KindPlace place) const;
    // What the form calls a record: "Area" gives "Area Master" and "Area [NEW]".
    QString title() const { return formTitle.isEmpty() ? QString(what) : QString(formTitle); }
    // The column a field naming a record is checked by: the short name of the masters
    // listed by their code, else the description.
    QLatin1String typedColumn() const { return listing == MasterListing::ByCode ? shortName : description; }

    // The widths of the text columns, as the layout has them (core/schema/widths.cpp,
    // since the layout is built from these rows).
    int descriptionWidth() const;
    int shortNameWidth() const;
};

// What a voucher or document is.
enum class DocumentFamily {
    Voucher, // lines on ledgers: cash/bank, journal, notes, budget, opening balance
    Trading, // sales and purchase documents: a party, product lines and billing terms
    Stock, // stock and production documents
};

// Which trading cycle a document belongs to.
enum class Cycle { None, Sales, Purchase };

// The part a sales or purchase document plays in its cycle.
enum class DocumentRole { Order, Challan, Invoice, Return, ExpReturn };

// How a document moves stock.
enum class StockMovement {
    None,
    In,
    Out,
    ByAdjustType, // in or out as the adjustment's AdjType says
    Transfer, // out of one godown and into another
};

// How the lines of a voucher meet the ledgers. Its print views and its postings follow.
enum class VoucherLines {
    None, // a document of another family, or the budget, which posts nothing
    DebitCredit, // each line debits or credits its own ledger: journal, ledger opening balance
    ReceiptPayment, // each line received or paid against the voucher's cash or bank ledger
    Note, // each line on its own ledger, the note's party on the other side
};

// A kind of voucher or document.
struct DocumentKind
{
    QLatin1String source; // the Source code: "SB"; empty for the vouchers known by their list
    QLatin1String table; // the master table, whose VNo holds the numbers
    QLatin1String title; // "Sales Invoice"
    DocumentFamily family = DocumentFamily::Voucher;
    QLatin1String lines = {}; // the table of its lines: "SalesInvoiceDetails"
    Cycle cycle = Cycle::None;
    std::optional<DocumentRole> role = std::nullopt; // sales and purchase documents only

    // Its postings: rows in ACTransaction, and its movement in StockTransaction.
    bool ledgerPosting = false;
    StockMovement stock = StockMovement::None;
    // The Source its postings carry where the lists know the kind by none: "OB" for
    // the ledger opening balance.
    QLatin1String postedAs = {};
    // Its value stands in the ledger as an opening balance of the company's closing-stock
    // ledger (`SystemControl.ClosingBS`), posted with the ledger rows of its Source: the
    // stock opening, whose goods the opening capital includes.
    bool opensClosingStock = false;
    bool irdQueue = false; // queued and sent to the tax authority
    // The column of the queue's record that holds its number: "invoice_number".
    QLatin1String irdNumber = {};
    // The stem of its print views: "SalesBill" gives DocSalesBillMaster, ...Details,
    // ...TermDetails and ...Info ("RecPay" of a voucher the first two); empty for a kind
    // printed without them.
    QLatin1String printViews = {};
    VoucherLines voucherLines = VoucherLines::None;
    bool debitsParty = false; // a note that debits its party (a debit note); else it credits it
    // The rows of its lines name the cash or bank ledger of a row they face (a journal's);
    // a cash or bank voucher's rows name its own ledger whatever this says.
    bool namesFacingCashBank = false;

    // What a stock or production document keeps besides its products, godowns, quantities
    // and values; its tables and its postings follow.
    bool costCentre = false; // a cost centre on the header and on every line
    bool reference = false; // a reference number and date
    QLatin1String returnOf = {}; // the Source of the documents it takes back: "MI"
    bool byBillOfMaterial = false; // issued by a bill of material: its memo number and factor
    bool recipe = false; // the bill of material itself, whose number the issues quote
    // The pair of the stock analysis's columns its movements feed ("Purchase"); an
    // adjustment's receipts feed "<it> In" and its issues "<it> Out". Empty: the analysis
    // shows none of its movements, which must then bring nothing in and take nothing out
    // (a godown transfer).
    QLatin1String stockAnalysis = {};

    bool numbered = false; // numbered from the schemes of Documentnumbering
    // The list of saved ones: the documents list with this third column, or a voucher
    // list; neither for kinds without a list.
    bool documentList = false;
    pick::ThirdColumn third = pick::ThirdColumn::None;
    QLatin1String thirdHeading = {};
    std::optional<pick::VoucherList> voucherList = std::nullopt;
    QLatin1String listTitle = {}; // where the list names the kind otherwise: "Finished Goods Receive"
    QLatin1String emptyMessage = {}; // where an empty list says more than "<title> Not Exists."
    // Where the module lists (the numbering schemes, the particulars of the reports) name the
    // kind otherwise than its list does: "Material Return".
    QLatin1String moduleTitle = {};
    // The input box's copy mode ("SalesInvoiceCopy"); empty when the kind is not copied.
    QLatin1String copyMode = {};
    QLatin1String copyTitle = {}; // where it is not "Copy <title>"
    // The entry form that keeps it ("FrmCashBank"); the rights name it by the form.
    QLatin1String form = {};
    // What the places that do not name it as the module lists do call it.
    QList<KindName> namesElsewhere = {};

    QString listName() const; // the title as the lists give it
    QLatin1String moduleName() const; // the title as the module lists give it
    // What `place` calls it: its own name there, else the module lists' (for the design
    // setting's code: the Source).
    QLatin1String nameIn(KindPlace place) const;
    QString copyCaption() const;

    // The Source of its postings: `postedAs`, else `source`.
    QString postingSource() const;

    bool sales() const { return cycle == Cycle::Sales; }
    bool isTrading() const { return family == DocumentFamily::Trading; }
    // A return of goods, expired and broken ones included.
    bool isReturn() const { return role == DocumentRole::Return || role == DocumentRole::ExpReturn; }

    // The tables of a sales or purchase document besides its master and lines, from the
    // master's stem: "SalesInvoiceOtherDetails", "SalesInvoiceTerm".
    QString stem() const;
    QString otherDetails() const { return stem() + QLatin1String("OtherDetails"); }
    QString terms() const { return stem() + QLatin1String("Term"); }
    // The billing term master of its cycle and the columns named after it: "Code" gives
    // "STCode" in sales and "PTCode" in purchase.
    QString termMaster() const;
    QString termColumn(QLatin1String what) const;

    // The words of a voucher line's two amounts in the order its table keeps them: "Dr"
    // and "Cr", or "Rec" and "Pay" on a cash or bank voucher; none where a line has one.
    QStringList amountSides() const;
};

// `text` as a Latin-1 name that stays valid for the program's life, for names the kinds
// make from their stems ("SalesInvoice" + "Master").
QLatin1String lastingName(const QByteArray &text);

const QList<MasterKind> &masterKinds();
const QList<DocumentKind> &documentKinds();

// The Sources the kinds that `posts` picks post under: the cycles in `order` (Cycle::None
// for the kinds of neither), each cycle's kinds in the order of the catalogue.
QStringList postingSources(const std::function<bool(const DocumentKind &)> &posts, const QList<Cycle> &order);

// The kinds whose documents take back the documents of `kind` and name them in their
// RefInvNo: the returns of a cycle's invoice, the stock returns of `returnOf`.
QList<const DocumentKind *> returnsOf(const DocumentKind &kind);

// The kinds of one cycle in the order of the catalogue: order, challan, invoice, return,
// expiry/breakage return.
QList<const DocumentKind *> cycleKinds(Cycle cycle);
// The kind of `role` in `cycle`; nullptr when the cycle has none.
const DocumentKind *cycleKind(Cycle cycle, DocumentRole role);

// The numbered kinds in the order of the module lists: the vouchers in the order of their
// lists (the journal first), then the documents in the order of the catalogue.
const QList<const DocumentKind *> &moduleKinds();

} // namespace vantrel
