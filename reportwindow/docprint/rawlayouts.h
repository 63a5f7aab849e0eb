#pragma once

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "reportwindow/docprint/dockinds.h"
#include "reportwindow/docprint/rawprint.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// The text layouts of the sales invoice for dot-matrix printers: the continuous bill, the
// customer's bill and the letter-paper draft (and its variant with a discount column). Each is a function of the invoice and the
// printing's values alone, so what it prints can be compared byte by byte.
namespace vantrel::docprint {

struct RawInvoice
{
    QString vno;
    QString date; // the Miti, or the AD date as "dd/mm/yyyy", as DateMode says
    QString party; // the name on the bill, else the party ledger's description
    QString ledger; // the party ledger's description
    QString transport;

    struct Line
    {
        int sno = 0; // the line's number, which its terms name
        QString product;
        QString unit; // short names; a blank when the product has none
        QString altUnit;
        Quantity qty;
        std::optional<Quantity> altQty; // absent when Null
        Amount rate;
        Amount amount;
    };
    QList<Line> lines; // in their order

    struct Term
    {
        int sno = 0; // 0 for a bill term, else its line
        QString description;
        Amount rate;
        QString sign;
        Amount amount;
        int code = 0; // the term's code: one term however many lines it stands on
        // A bill term's share of the line `sno` (TrmType 'PB'), written beside the bill term
        // itself: no term of the line's own.
        bool apportioned = false;
    };
    QList<Term> terms; // every term row, in line order and then by term

    std::optional<QString> note; // the sales invoice's note, when there is one
};

// What a layout prints besides the invoice.
struct RawValues
{
    QString companyName;
    QString companyAddress;
    QString companyPhone;
    QString user;
    QString time; // "hh:mm AM"
    QString amountFormat = QStringLiteral("0.00");
    QString quantityFormat = QStringLiteral("0.000");
    bool adDates = true;
};

// "Sales Invoice Continue".
QList<RawLine> continuousBill(const RawInvoice &invoice, const RawValues &values);
// "Quelbrook Billing".
QList<RawLine> customerBill(const RawInvoice &invoice, const RawValues &values);
// "Sales Invoice Draff Letter Full".
QList<RawLine> draftBill(const RawInvoice &invoice, const RawValues &values);
// The letter-paper layout with a discount column (each line's first term) in place of the
// packing columns. No design leads to it.
QList<RawLine> discountBill(const RawInvoice &invoice, const RawValues &values);

QList<RawLine> rawBill(RawLayout layout, const RawInvoice &invoice, const RawValues &values);

// The sales invoice `number` as the text layouts read it, its lines and terms in their order,
// or nothing when there is no such invoice. Throws db::Error.
std::optional<RawInvoice> readRawInvoice(db::Connection &company, const QString &number, bool adDates);

} // namespace vantrel::docprint
