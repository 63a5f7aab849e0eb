#pragma once

#include "platform/db/connection.h"
#include "platform/db/rows.h"
#include "reportwindow/docprint/design.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// Binding a design to a document: the rows a document hands over (the company's row and the
// rows of its print views, each read by the document's number with the number bound), given
// to the design's tables by name, to its subreport, or by position.
namespace vantrel::docprint {

// The rows of one document as its kind hands them to a design.
struct DocumentData
{
    struct Named
    {
        QString name; // the table name that receives them
        db::Rows rows;
    };
    // Compared with the design's table names without regard to case, in this order.
    QList<Named> named;
    // The rows of the subreport "Billterm" (the bill terms), when the kind has one.
    std::optional<db::Rows> subreportRows;
    // Then, whatever the names, the design's table i gets byPosition[i].
    QList<db::Rows> byPosition;
};

// What a print shows besides the rows: its user, the period of a journal, the formats.
struct PrintValues
{
    QString user;
    QString from;
    QString to;
    QString amountFormat = QStringLiteral("0.00");
    QString quantityFormat = QStringLiteral("0.000");
};

// A design with the rows of its tables.
struct BoundDesign
{
    Design design;
    PrintValues values;
    // By the table's name upper-cased; a table that got nothing is absent.
    QHash<QString, db::Rows> rows;

    // The rows bound to `table` (any case), or nullptr when it got none.
    const db::Rows *rowsOf(const QString &table) const;
};

// The name under which the subreport of the bill terms is opened.
inline const QString BillTermSubreport = QStringLiteral("Billterm");

// Gives `data` to the tables of `design`. A field naming a column that its table's rows do not
// have is refused with the line it stands on (DesignError); a table that got no rows prints
// its fields empty.
BoundDesign bindDesign(Design design, const DocumentData &data, PrintValues values);

// The company's row as designs see it: every column but the tax authority's password.
db::Rows companyRow(db::Connection &company);

// The rows of the document `number` of the kind `openFor` ("SB"), its lines and terms in their
// order; nothing when the kind has no saved document of that number. Throws db::Error.
std::optional<DocumentData> readDocumentData(db::Connection &company, const QString &openFor,
                                             const QString &number);

// The sales invoice journal of the days `from` to `to`: one row per day and ledger with the
// net debit (DrAmt) or net credit (CrAmt) of the invoices' postings in document currency,
// largest net debit first. Table 1 of its design gets these rows, table 2 the company's row.
DocumentData readSalesInvoiceJournal(db::Connection &company, const QDate &from, const QDate &to);

} // namespace vantrel::docprint
