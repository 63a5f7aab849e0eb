#pragma once

#include "platform/db/decimal.h"
#include "reportwindow/reporttable.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vantrel::db {
class Connection;
}

namespace vantrel::report {

// The texts over the grid: the window's caption, the report title and the two heading
// lines (as a rule the period, and a currency or an option).
struct ReportTitles
{
    QString caption;
    QString title;
    QString header;
    QString subHeader;
};

// One report as a builder writes it: its titles, the period it covers (the next report
// form proposes it; invalid dates leave the last one), and its grid.
struct Report
{
    ReportTitles titles;
    QDate dateFrom;
    QDate dateTo;
    ReportTable table;
    // A report that opens its window even without a row (a statement layout), and one
    // whose grid holds exactly the rows written, without the pad to 21 grid rows (the
    // layout edited row for row).
    bool opensWithoutRows = false;
    bool padded = true;
};

// Thrown out of a builder when the window it fills was closed while it ran.
class ReportCancelled : public std::runtime_error
{
public:
    ReportCancelled();
};

// What a builder writes into: the titles and columns first, then the rows one after
// another. A row is final once the next one is added: the writer may then hand it on (to
// the window, which shows the rows while the report goes on reading). The marks of a row
// (FormatGridRow) are given after its texts, before the next row.
class ReportWriter
{
public:
    // Receives the report in parts: the first part carries the titles, the columns and the
    // first rows; every further part more rows of the same columns.
    using Sink = std::function<void(Report &&part)>;

    // Rows are handed on in parts of about `partRows` rows; with a larger `largestPartRows`,
    // each part is twice the one before up to that size, so that the first rows come at
    // once and a long report is handed on in few parts (each costs the window a repaint).
    explicit ReportWriter(Sink sink, qsizetype partRows = 4096, qsizetype largestPartRows = 0);

    ReportTitles &titles() { return m_part.titles; }
    void setPeriod(const QDate &from, const QDate &to);
    // The grid's columns and headings; rows are added through the writer.
    ReportTable &layout() { return m_part.table; }
    // See Report: a window even without a row; the grid without its pad.
    void setOpensWithoutRows(bool opens) { m_part.opensWithoutRows = opens; }
    void setPadded(bool padded) { m_part.padded = padded; }
    // The message shown instead of a window when the report ends without a row.
    void setNoRowsMessage(const QString &message) { m_noRowsMessage = message; }
    const QString &noRowsMessage() const { return m_noRowsMessage; }

    // Adds an empty row and gives its number (counted from the first row of the report).
    qsizetype addRow();
    qsizetype rowCount() const { return m_handedOn + m_part.table.rowCount(); }
    void setText(qsizetype row, int col, const QString &text);
    // A figure with `decimals` places, as Amount::toString(decimals) shows it, written
    // without a string made (a report writes figures in every row).
    void setFigure(qsizetype row, int col, Amount value, int decimals);
    QString text(qsizetype row, int col) const;
    void setMergeRow(qsizetype row, bool merge);
    // FormatGridRow: marks columns `firstCol` to `lastCol` of a row (a `lastCol` of 0
    // means the last column): bold (with the grey back colour), italic, blue; alignment
    // "LEFT" or "RIGHT" (any letter case), anything else centres; a non-zero font size.
    // False flags leave marks given earlier.
    void formatRow(qsizetype row, bool bold, bool italic, bool blue, const QString &alignment,
                   int firstCol = 0, int lastCol = 0, double fontSize = 0);
    void setCellStyle(qsizetype row, int col, const CellStyle &style);

    // Stops the report at its next row once `flag` is set (the window was closed).
    void setCancelFlag(const std::atomic<bool> *flag) { m_cancel = flag; }
    void throwIfCancelled() const;

    // Hands on the rows not handed on yet; a report without any row hands on nothing.
    void finish();
    bool hasRows() const { return rowCount() > 0; }

private:
    qsizetype local(qsizetype row) const;
    void handOn();

    Sink m_sink;
    qsizetype m_partRows;
    qsizetype m_largestPartRows;
    Report m_part;
    qsizetype m_handedOn = 0;
    bool m_started = false;
    QString m_noRowsMessage;
    const std::atomic<bool> *m_cancel = nullptr;
};

// A report: reads its rows on `connection` and writes them into the writer. Builders take
// every value they need from their parameters (never from a window or the session), so
// they run on any thread with a connection of their own.
using ReportBuilder = std::function<void(db::Connection &connection, ReportWriter &out)>;

// A builder's whole result: the report, or the message of a report without rows.
struct ReportResult
{
    std::optional<Report> report;
    QString noRowsMessage;
};

// Runs `builder` to its end and gathers its rows into one report.
ReportResult collectReport(const ReportBuilder &builder, db::Connection &connection);

// ShowReportWindow's pad: a grid of fewer than 21 rows, the heading rows counted, gets
// empty rows up to 21.
inline constexpr int MinimumGridRows = 21;
void padReport(ReportTable &table);

} // namespace vantrel::report
