#pragma once

#include "core/entry/saveoutcome.h"
#include "reportwindow/formatting.h"
#include "reportwindow/report.h"
#include "reportwindow/reportcolumns.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

// The company's own income statement and balance sheet, drawn by their layouts: the rows
// of `IncomeStatementLayout` (captions, account groups, ledgers and totals, in the order
// of their keys) and `IncomeStatementLayoutTotal` (the account groups each total adds),
// one set per kind. The layout view lays a layout into a report window for editing; the
// layout statement fills it with the amounts as on a date or for a period; the refresh
// renumbers a layout and brings each account group's ledger rows up to date; the save
// writes an edited layout back.
namespace vantrel::reports {

enum class LayoutKind { Income, Balance };
// The layout's `MType`: "Income" or "Balance".
QString layoutType(LayoutKind kind);

// The grid a layout passes through between the view, the window's editing and the save:
// nine columns, the first three shown.
inline constexpr report::ReportColumns LayoutViewColumns({
    // the caption, the group's or ledger's description, the total's text
    { u"", 7475, report::Left, u"Description" },
    { u"", 2000, report::Right, u"Col1" }, // the first amount column, else the row's first text
    { u"", 2000, report::Right, u"Col2" }, // the second amount column, else the row's second text
    { u"", 0, report::Left, u"Type" }, // "Caption", "Account Group", "Ledger", "Total"
    { u"", 0, report::Left, u"Bold" }, // "True" or "False"
    { u"", 0, report::Left, u"Align" }, // "Left", "Center", "Right"
    { u"", 0, report::Left, u"TotKey" }, // a total row's key
    { u"", 0, report::Left, u"TotOf" }, // a total row's account groups, joined by apostrophes
    { u"", 0, report::Left, u"AmtType" }, // "Dr" or "Cr"
});

// The columns of that grid by the names the editor and the save use.
enum LayoutColumn {
    LayoutText = LayoutViewColumns[u"Description"],
    LayoutCol1 = LayoutViewColumns[u"Col1"],
    LayoutCol2 = LayoutViewColumns[u"Col2"],
    LayoutType = LayoutViewColumns[u"Type"],
    LayoutBold = LayoutViewColumns[u"Bold"],
    LayoutAlign = LayoutViewColumns[u"Align"],
    LayoutTotKey = LayoutViewColumns[u"TotKey"],
    LayoutTotOf = LayoutViewColumns[u"TotOf"],
    LayoutAmtType = LayoutViewColumns[u"AmtType"],
    LayoutColumnCount = LayoutViewColumns.count(),
};

// One row of that grid.
struct LayoutGridRow
{
    QStringList cells; // LayoutColumnCount texts
};

// RefreshStatementLayout: in one unit of work, the layout's rows with a numeric key are
// written again with keys 0, 1, 2, ... in their order, without their ledger rows, and each
// account group row is followed by one ledger row for each of its ledgers (customers and
// vendors excepted), ordered by short name; each total keeps its groups under its new key.
// Rows whose key is not a number go.
void RefreshStatementLayout(db::Connection &company, LayoutKind kind);

// The stamp of a kind's layout (core/entry/recordstamps.h): the layout is one record under
// its `MType`, which no save deletes. The editor reads it as it opens the layout, before
// the rows; the refresh, the program's own bookkeeping, leaves it alone.
QString statementLayoutStamp(db::Connection &company, LayoutKind kind);

// SaveStatementLayout: in one unit of work, the layout is replaced by the grid's rows, in
// their order, empty rows too; refused with nothing written when another desk saved the
// layout since `loadedStamp` was read. A ledger row stores its ledger's code and an account group
// row its group's code (found by description; a description that names none is stored as
// it is), any other row its text. The layout keeps its texts, never the amounts shown at
// the moment: a ledger row's first amount column and the second of a total row that adds
// groups hold amounts in the view, so nothing of them is stored.
SaveOutcome SaveStatementLayout(db::Connection &company, LayoutKind kind, const QList<LayoutGridRow> &rows,
                                const QString &loadedStamp);

// The ledger rows that an account group row brings along in the editor: the descriptions
// of the group's ledgers (customers and vendors excepted), by short name.
QStringList layoutGroupLedgers(db::Connection &company, const QString &groupDescription);

// BuildLayoutStatement: the layout view, one grid row per layout row with each ledger's
// and total's balance over all postings; no date, no closing entries. An empty layout
// gives a window with its titles alone.
void buildLayoutView(LayoutKind kind, const QString &amountFormat, db::Connection &company,
                     report::ReportWriter &out);

inline report::ReportBuilder layoutView(LayoutKind kind, QString amountFormat)
{
    return [kind, amountFormat = std::move(amountFormat)](db::Connection &company, report::ReportWriter &out) {
        buildLayoutView(kind, amountFormat, company, out);
    };
}

struct LayoutStatementParams
{
    LayoutKind kind = LayoutKind::Income;
    bool periodic = false;
    QDate dateFrom;
    QDate dateTo;
    QString toText;
    QString toMiti; // the Miti the temporary rows bear
    QString amountFormat = QStringLiteral("0.00");
    int screenTwips = report::DesignScreenTwips;
};

// The layout statement: the layout refreshed first (committed), then filled as on the
// end date (with an opening column for a period) inside a transaction that holds the
// temporary closing stock and, for the balance sheet, the net result, and that is always
// rolled back. Customers' and vendors' balances show on the debtors' and creditors'
// control ledgers. An empty layout gives an empty statement, without a message.
void buildLayoutStatement(const LayoutStatementParams &params, db::Connection &company,
                          report::ReportWriter &out);

inline report::ReportBuilder layoutStatement(LayoutStatementParams params)
{
    return [params = std::move(params)](db::Connection &company, report::ReportWriter &out) {
        buildLayoutStatement(params, company, out);
    };
}

} // namespace vantrel::reports
