#pragma once

#include "reports/receivables/documentregister.h"
#include "reports/stock/stockregister.h"
#include "reportwindow/lookahead.h"

#include <QtCore/QVariant>
#include <functional>
#include <optional>
#include <vector>

// What the stock reports' builders share in writing their rows.
namespace vantrel::reports {

// A quantity as its cell shows it (a Null as 0), and its unrounded figure, which is what
// the totals add.
ShownAmount shownQuantity(const QVariant &value, const QString &quantityFormat);

// A row of a register read for writing, compared with the next one for the closing rows.
struct StockLine
{
    QString product;
    QString group;
    QString subGroup;
    ShownAmount altQty;
    ShownAmount qty;
    QString shortName;
    QString number;
    QDate date;
    QString miti;
    QString place; // the cost centre or the godown shown beside the product
    QString toPlace; // the godown a transfer goes to
};

// The groups a line of a register sorted on the product side falls in, outermost first:
// its product group (unless sorted by product) and, sorted by sub group, its sub group.
std::vector<QString> productSortKeys(const StockRegisterParams &params, const StockLine &line);

// The product columns as the registers' statements name them.
FilterColumns productColumns();

// Reads `statement` in parts and hands each row to `take`; stops once the window that the
// report fills was closed.
void streamRows(db::Connection &company, const report::SqlFilter &statement, report::ReportWriter &out,
                const std::function<void(const db::Rows::Row &)> &take);

using report::Lookahead;

// "<kind><layout> (<sort> Wise)": "Material Issue Register Summary (Product Wise)".
QString stockRegisterTitle(const StockRegisterParams &params, const QString &layout);

} // namespace vantrel::reports
