#pragma once

#include "reports/receivables/reportframe.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// The registers of the stock and production documents: one form, six document kinds, a
// layout chosen by the sort item and "Summary". They read the document tables themselves
// (not the posted stock rows) and show quantities only.
namespace vantrel::reports {

// What the kinds differ in beside their tables.
enum class StockRegisterShape {
    MaterialIssue, // the document's cost centre and bill of material
    CostCentre, // the return of material and the finished goods: the document's cost centre
    Adjustment, // the line's godown
    Transfer, // the line's from and to godown
};

// One document kind of the registers. Table names reach a statement only from this fixed
// map of the catalogue's kinds, never from what a user typed.
struct StockRegisterKind
{
    QString openFor; // the menu's text: "Material Issue", "Godown Transfer", ...
    StockRegisterShape shape = StockRegisterShape::Adjustment;
    QString master;
    QString detail;

    bool hasCostCentre() const
    {
        return shape == StockRegisterShape::MaterialIssue || shape == StockRegisterShape::CostCentre;
    }
    // The godown transfer has no summary: its product sorts always list the lines.
    bool hasSummary() const { return shape != StockRegisterShape::Transfer; }
};

// The six kinds in menu order; the kind of a menu text (null for a text no menu sets).
const QList<StockRegisterKind> &stockRegisterKinds();
const StockRegisterKind *stockRegisterKind(const QString &openFor);

// The pseudo-row of the cost centre list: documents without a cost centre.
inline const QString NoCostCenter = QStringLiteral("No Cost Center");

struct StockRegisterParams : FrameParams
{
    bool summary = false;
    bool itemDesc = false; // the lines' narrations
    bool byClass = false; // the class row of each document
    // The cost centres picked under "Cost Center" (empty: every document).
    report::ValueList costCentres;
};

// The sort items of a kind, in the order of the list.
QStringList stockRegisterSortItems(const StockRegisterKind &kind);

// BuildStockRegisterDetail: each document with its lines (sorts "Date", "Invoice No",
// "Cost Center"). BuildStockRegisterSummary: the quantities summed per product.
// BuildProductWiseStockRegister: every line under its product, with totals. Each says
// "Record not Found." when no document of the period passes the filters.
void buildStockRegisterDetail(const StockRegisterParams &params, db::Connection &company,
                              report::ReportWriter &out);
void buildStockRegisterSummary(const StockRegisterParams &params, db::Connection &company,
                               report::ReportWriter &out);
void buildProductWiseStockRegister(const StockRegisterParams &params, db::Connection &company,
                                   report::ReportWriter &out);

// The layout the kind, the sort and "Summary" choose; none for a kind no menu sets.
std::optional<report::ReportBuilder> stockRegisterBuilder(const StockRegisterParams &params);

// What the three layouts share: the period and the picks of the sort as one bound
// condition (` AND ...`), the product columns named as `columns` says.
report::SqlFilter stockRegisterCondition(const StockRegisterParams &params, const FilterColumns &columns);

} // namespace vantrel::reports
