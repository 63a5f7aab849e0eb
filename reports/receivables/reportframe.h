#pragma once

#include "platform/db/decimal.h"
#include "reports/accounting/bookrows.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/report.h"
#include "reportwindow/reportcolumns.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>

namespace vantrel::db {
class Connection;
}

// What the receivables, payables and stock reports share behind their parameter forms: the
// values a form hands its builder, the filter clauses made from the picks, and the row
// kinds of their grids (group headings, subtotals, the grand total).
namespace vantrel::reports {

// The values every such report takes from its form (a report's own parameters add theirs).
struct FrameParams
{
    QString openFor; // the menu variant
    QString sortOn; // the sort and grouping item
    QDate dateFrom;
    QDate dateTo;
    // The date boxes' texts, as typed (AD or Miti), for the heading line.
    QString fromText;
    QString toText;
    // The currency chosen by its description; empty or "Local" for local amounts.
    QString currency;
    bool dateMiti = false; // the rows' dates in the other calendar
    // The picks of the sort dimension (empty lists: no restriction).
    report::LedgerFilterLists parties;
    report::ProductFilterLists products;
    // The parties were picked by their short names (a company that types ledgers so).
    bool partiesByShortName = false;
    // The class clauses of F3, in segment order.
    std::array<report::SqlFilter, 4> classFilters;
    // Session values copied in: the calendar of the dates and the number formats.
    bool adDates = true;
    QString amountFormat = QStringLiteral("0.00");
    QString quantityFormat = QStringLiteral("0.000");
    int screenTwips = report::DesignScreenTwips;
};

// The columns the filter clauses compare, as the report's statement names them.
struct FilterColumns
{
    QString ledger = QStringLiteral("GeneralLedger.GlDesc");
    QString ledgerShortName = QStringLiteral("GeneralLedger.GlShortName");
    QString agent = QStringLiteral("AgentDesc");
    QString area = QStringLiteral("AreaDesc");
    QString product = QStringLiteral("PDesc");
    QString productGroup = QStringLiteral("GrpDesc");
    QString productSubGroup = QStringLiteral("SGrpDesc");
};

// ReportFilterClause: the party side (parties, agents with "No Agent", areas with "No
// Area") and the product side (products, groups with "No Group", sub groups with "No Sub
// Group"), every picked value bound. Parties picked by short name compare the short name.
report::SqlFilter ledgerFilterClause(const FrameParams &params, const FilterColumns &columns = {});
report::SqlFilter productFilterClause(const FrameParams &params, const FilterColumns &columns = {});

// The document-number filter: numbers that contain the typed text, where "*" stands for
// any one character. Nothing for an empty text.
report::SqlFilter documentNumberFilter(const QString &column, const QString &typed);

// Whether the currency chosen means local amounts, and the code of a foreign one.
bool isLocalCurrency(const QString &currency);
QString currencyCodeOf(db::Connection &company, const QString &currency);

// "Date From <from> To <to>", the dates as the user typed them.
QString periodHeader(const FrameParams &params);
// A row's date: AD ("dd/MM/yyyy") or the Miti text, by the calendar and "Miti"/"Date".
QString dateCell(const FrameParams &params, const QDate &date, const QString &miti);

// The grid's columns are laid out with layOutColumns, amounts written with shown and
// dates with DateCells (reports/accounting/bookrows.h), as in the accounting books.

// The grid rows the reports share. The first data row stands ready until something takes
// it: a heading or a record may, a total never starts the grid.
class FrameRows
{
public:
    FrameRows(report::ReportWriter &out, const QString &amountFormat)
        : m_out(out)
        , m_amountFormat(amountFormat)
    { }

    report::ReportWriter &out() { return m_out; }
    const QString &amountFormat() const { return m_amountFormat; }

    // A new row; `mayTakeFirst`: the first data row if still free.
    qsizetype newRow(bool mayTakeFirst = true);
    // "<Dimension> ->> " right-aligned in `labelCol`, the description in `descCol`; the
    // whole row bold, left-aligned but for the label.
    qsizetype groupHeading(int labelCol, int descCol, const QString &dimension, const QString &description,
                           bool mayTakeFirst);
    // A subtotal or total: `label` in each of `labelCols`, the amounts (rounded as shown) from
    // `firstAmountCol` on; the whole row bold and right-aligned.
    qsizetype totalRow(const QList<int> &labelCols, const QString &label, int firstAmountCol,
                       const QList<Amount> &amounts, bool merge = false);
    // A long text (a narration, remarks) cut into pieces of `width` characters, a row each
    // in small print and merged, the piece in columns `firstCol` to `lastCol`; `label` in
    // column 0 of the first piece's row.
    void noteRows(const QString &text, int width, const QString &label, int firstCol, int lastCol);
    // The class row of a document: "    Rem ->>" right-aligned in `labelCol` and its class
    // code text in the next column, unless the text holds nothing but "|" and blanks.
    void classRow(db::Connection &company, const std::array<QString, 4> &shortNames, int labelCol);

private:
    report::ReportWriter &m_out;
    QString m_amountFormat;
    bool m_firstRowFree = true;
};

} // namespace vantrel::reports
