/*
 * Passes a report on in parts while it is still being written. Rows gather in an open part; when
 * addRow finds it full, handOn gives it to the sink and goes on with an empty table of the same
 * layout. Callers keep using row numbers counted from the start of the report, which local() maps
 * into the open part. finish() must be called at the end, or the last rows never reach the sink.
 */
#include "reportwindow/report.h"

#include <stdexcept>

namespace vantrel::report {

ReportCancelled::ReportCancelled()
    : std::runtime_error("The report was closed before it was read to its end.")
{ }

ReportWriter::ReportWriter(Sink sink, qsizetype partRows, qsizetype largestPartRows)
    : m_sink(std::move(sink))
    , m_partRows(std::max<qsizetype>(partRows, 1))
    , m_largestPartRows(std::max(largestPartRows, m_partRows))
{ }

void ReportWriter::setPeriod(const QDate &from, const QDate &to)
{
    m_part.dateFrom = from;
    m_part.dateTo = to;
}

void ReportWriter::throwIfCancelled() const
{
    // Relaxed order is enough because only the flag itself is read, no data published along with
    // it.
    if (m_cancel && m_cancel->load(std::memory_order_relaxed))
        throw ReportCancelled();
}

qsizetype ReportWriter::local(qsizetype row) const
{
    // With 4096 rows handed on, row 4100 is row 4 of the open part, while row 4000 is gone and
    // raises the logic error.
    const qsizetype at = row - m_handedOn;
    if (at < 0)
        throw std::logic_error("A report row was changed after the next rows were written.");
    if (at >= m_part.table.rowCount())
        throw std::out_of_range("No such report row.");
    return at;
}

qsizetype ReportWriter::addRow()
{
    throwIfCancelled();
    // Every row but the open one is final: hand them on once there are enough.
    if (m_part.table.rowCount() >= m_partRows)
        handOn();
    return m_handedOn + m_part.table.appendRow();
}

void ReportWriter::handOn()
{
    // A report that opens without rows still sends one empty first part, and only one, as
    // m_started is set after it.
    const bool emptyWindow = !m_started && m_part.opensWithoutRows;
    // Without a sink nothing is handed on, so all rows stay in the open part and can still be
    // changed.
    if ((m_part.table.rowCount() == 0 && !emptyWindow) || !m_sink)
        return;
    Report part;
    part.table = m_part.table.emptyCopy();
    if (!m_started) {
        part.titles = m_part.titles;
        part.dateFrom = m_part.dateFrom;
        part.dateTo = m_part.dateTo;
        part.opensWithoutRows = m_part.opensWithoutRows;
        part.padded = m_part.padded;
    }
    // The counts and the swap come before the sink is called, so the writer is already set for the
    // next part if the sink throws or asks for rowCount(). The count must be taken before the swap
    // empties the table.
    m_handedOn += m_part.table.rowCount();
    std::swap(part.table, m_part.table);
    m_started = true;
    // Starting at 100 with a largest size of 800, the parts are full at 100, 200, 400, 800 and 800
    // rows.
    m_partRows = std::min(m_partRows * 2, m_largestPartRows);
    m_sink(std::move(part));
}

void ReportWriter::setText(qsizetype row, int col, const QString &text)
{
    m_part.table.setText(local(row), col, text);
}

void ReportWriter::setFigure(qsizetype row, int col, Amount value, int decimals)
{
    char text[decimal::FigureChars];
    m_part.table.setLatin1Text(local(row), col, decimal::writeText(text, value.raw(), decimals));
}

QString ReportWriter::text(qsizetype row, int col) const
{
    return m_part.table.text(local(row), col);
}

void ReportWriter::setMergeRow(qsizetype row, bool merge)
{
    m_part.table.setMergeRow(local(row), merge);
}

void ReportWriter::setCellStyle(qsizetype row, int col, const CellStyle &style)
{
    m_part.table.setStyle(local(row), col, style);
}

void ReportWriter::formatRow(qsizetype row, bool bold, bool italic, bool blue, const QString &alignment,
                             int firstCol, int lastCol, double fontSize)
{
    m_part.table.formatRow(local(row), bold, italic, blue, alignment, firstCol, lastCol, fontSize);
}

void ReportWriter::finish()
{
    handOn();
}

ReportResult collectReport(const ReportBuilder &builder, db::Connection &connection)
{
    ReportResult result;
    // Only the first part carries titles and dates, so it becomes the report and later parts add
    // just their rows.
    ReportWriter writer([&result](Report &&part) {
        if (!result.report)
            result.report = std::move(part);
        else
            result.report->table.appendRows(std::move(part.table));
    });
    builder(connection, writer);
    writer.finish();
    // Still empty after finish() means no row was written and the report does not open without
    // rows.
    if (!result.report)
        result.noRowsMessage = writer.noRowsMessage();
    return result;
}

void padReport(ReportTable &table)
{
    // 2 heading rows and 5 rows make 7, so 14 empty rows are added. Report::padded is not looked
    // at here; that is up to the caller.
    const qsizetype rows = table.headingRows() + table.rowCount();
    if (rows < MinimumGridRows)
        table.appendEmptyRows(MinimumGridRows - rows);
}

} // namespace vantrel::report
