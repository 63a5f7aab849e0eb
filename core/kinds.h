#pragma once

#include "core/pick/documentlists.h"
#include "core/pick/masterpickers.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QFlags>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QStringView>
#include <optional>

// The kinds of master records and of documents, each described once. The validators,
// the name lookups, the short codes, the pickers, the document lists, the numbering and
// the forms take table and column names, captions and messages from here, and column
// widths from the layout (core/schema), so adding a kind is adding its row below.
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

    // The widths of the text columns, as the layout has them.
    int descriptionWidth() const;
    int shortNameWidth() const;
};

const QList<MasterKind> &masterKinds();
// The kind of `table` (compared without regard to case); nullptr when none is described.
const MasterKind *findMasterKind(QAnyStringView table);
// The kind of `table`, which the program names itself; throws std::logic_error when
// there is none.
const MasterKind &masterKind(QAnyStringView table);

// A kind of voucher or document.
struct DocumentKind
{
    QLatin1String source; // the Source code: "SB"; empty for the vouchers known by their list
    QLatin1String table; // the master table, whose VNo holds the numbers
    QLatin1String title; // "Sales Invoice"
    bool numbered = false; // numbered from the schemes of Documentnumbering
    // The list of saved ones: the documents list with this third column, or a voucher
    // list; neither for kinds without a list.
    bool documentList = false;
    pick::ThirdColumn third = pick::ThirdColumn::None;
    QLatin1String thirdHeading = {};
    std::optional<pick::VoucherList> voucherList = std::nullopt;
    QLatin1String listTitle = {}; // where the list names the kind otherwise: "Finished Goods Receive"
    QLatin1String emptyMessage = {}; // where an empty list says more than "<title> Not Exists."
    // The input box's copy mode ("SalesInvoiceCopy"); empty when the kind is not copied.
    QLatin1String copyMode = {};
    QLatin1String copyTitle = {}; // where it is not "Copy <title>"

    QString listName() const; // the title as the lists give it
    QString copyCaption() const;
};

const QList<DocumentKind> &documentKinds();
// The kind of a Source code; nullptr for any other text, the empty text included.
const DocumentKind *findDocumentKind(QStringView source);

// The width of a text column of the company layout; 0 for a column that is not text or
// not described.
int columnWidth(const QString &table, const QString &column);

} // namespace vantrel
