#pragma once

#include "platform/db/engine.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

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

QString createView(db::Engine engine, const View &view);
QString dropView(db::Engine engine, const View &view);

} // namespace vantrel::tables
