#pragma once

#include "platform/db/engine.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vantrel {
struct DocumentKind;
}

namespace vantrel::tables {

// A named query of the company database. Its columns are named in the view's own
// header, so each engine exposes exactly these names in this order.
struct View
{
    QString name;
    QStringList columns;
    QString select; // one expression per column, in the same order
};

// The views that printed vouchers and invoices read: header, lines and, for sales and
// purchase documents, terms and net amount. They read the masters at print time, so a
// renamed ledger prints with its new name.
QList<View> documentPrintViews();

// A print view as a printed document reads it: the view's name and the column its rows
// are ordered by (empty for a view of one row per document).
struct PrintRead
{
    QString view;
    QString order;
};

// The print views of one kind, as its printed documents read them: the header first, then
// the lines and, for a sales or purchase document, its net amount; and apart, the bill
// terms of a sales or purchase document. Empty for a kind printed without views.
struct KindPrintReads
{
    QList<PrintRead> views;
    std::optional<PrintRead> terms;
    // The document's bill terms whose master says "Supress if Zero Amount", as the values of
    // the terms' view columns `zeroSuppressedKey` that tell its rows apart; the document's
    // number is its one bound value. Empty when there are no terms.
    QString zeroSuppressedTerms;
    QStringList zeroSuppressedKey;
};
KindPrintReads printReads(const DocumentKind &kind);

QString createView(db::Engine engine, const View &view);
QString dropView(db::Engine engine, const View &view);

} // namespace vantrel::tables
