#pragma once

#include "platform/ui/gridmodel.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The report grid without any widget: what every report writes, the window shows, and the
// printout, the export and the find read.
namespace vantrel::report {

using ui::CellAlignment;

// The marks a report gives a row (FormatGridRow): a "blue" cell is written in pure blue,
// a bold one on a light grey.
inline constexpr quint32 BlueMark = 0x0000FF; // RRGGBB
inline constexpr quint32 BoldBack = 0xF8F8F8; // RGB(248, 248, 248)

// The look of one cell where it differs from the grid's. Colours are 0xRRGGBB.
struct CellStyle
{
    bool bold = false;
    bool italic = false;
    std::optional<quint32> fore;
    std::optional<quint32> back;
    std::optional<CellAlignment> alignment; // unset: the column's
    QString fontName; // empty: the grid's
    double fontSize = 0; // points; 0: the grid's

    bool isDefault() const { return *this == CellStyle {}; }
    // Printing and export show the blue mark as bold.
    bool printsBold() const { return bold || fore == BlueMark; }
    bool operator==(const CellStyle &) const = default;
};

struct ReportColumn
{
    int width = 0; // twips; 0 hides the column, which still holds its values
    CellAlignment alignment = CellAlignment::LeftCentre; // of the data cells
    CellAlignment headingAlignment = CellAlignment::CentreCentre;
};

// One or two fixed heading rows over the data rows; the data rows are counted from 0.
// Rows are kept compactly (a report can hold a whole company's ledgers): the texts of a
// row as UTF-8 in blocks of a shared arena, and its look as one entry of a small table of
// row styles, since reports give the same few marks to many rows. The last row stays open
// as plain texts while the report writes it; any other row can still be changed, at the
// cost of writing it again.
class ReportTable
{
public:
    ReportTable();
    ~ReportTable();
    ReportTable(ReportTable &&) noexcept;
    ReportTable &operator=(ReportTable &&) noexcept;
    ReportTable(const ReportTable &) = delete;
    ReportTable &operator=(const ReportTable &) = delete;

    // A table with the same columns and headings and no rows.
    ReportTable emptyCopy() const;

    // Columns can be set while the table has no rows.
    int columnCount() const { return int(m_columns.size()); }
    void setColumns(const QList<ReportColumn> &columns);
    const ReportColumn &column(int col) const { return m_columns.at(col); }
    void setColumnWidth(int col, int twips);
    void setColumnAlignment(int col, CellAlignment alignment);
    bool isColumnHidden(int col) const { return m_columns.at(col).width == 0; }

    // Heading rows: 1 or 2; cells merge where neighbouring texts of the first row are equal,
    // unless the report heads each column on its own.
    int headingRows() const { return int(m_headings.size()); }
    bool mergesHeadings() const { return m_mergeHeadings; }
    void setMergesHeadings(bool merge) { m_mergeHeadings = merge; }
    void setHeadingRows(int rows);
    QString heading(int headingRow, int col) const;
    void setHeading(int headingRow, int col, const QString &text);
    void setHeadings(const QStringList &texts, int headingRow = 0);
    const CellStyle &headingStyle(int headingRow, int col) const;
    void setHeadingStyle(int headingRow, int col, const CellStyle &style);

    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    // Appends one empty row and gives its number.
    qsizetype appendRow();
    // Appends `count` empty rows (the pad of a short report).
    void appendEmptyRows(qsizetype count);
    // Appends the rows of `other`, which has the same columns; `other` is left empty.
    void appendRows(ReportTable &&other);
    // Inserts an empty row before `row` (at the end for `row` equal to the row count), and
    // removes a row: the rows below move (a statement layout edited in the window).
    void insertRow(qsizetype row);
    void removeRow(qsizetype row);

    QString text(qsizetype row, int col) const;
    void setText(qsizetype row, int col, const QString &text);
    // The same for a text at hand as Latin-1 (a figure formatted without a string made).
    void setLatin1Text(qsizetype row, int col, QLatin1StringView text);
    QStringList rowTexts(qsizetype row) const;
    // Whether every cell of the row is empty.
    bool isRowEmpty(qsizetype row) const;

    const CellStyle &style(qsizetype row, int col) const;
    void setStyle(qsizetype row, int col, const CellStyle &style);
    // Changes the style of columns `first` to `last` of a row by `change`.
    void changeStyles(qsizetype row, int first, int last, const std::function<void(CellStyle &)> &change);
    // FormatGridRow: marks columns `firstCol` to `lastCol` of a row (a `lastCol` of 0
    // means the last column): bold (with the grey back colour), italic, blue; alignment
    // "LEFT" or "RIGHT" (any letter case), anything else centres; a non-zero font size.
    // False flags leave marks given earlier.
    void formatRow(qsizetype row, bool bold, bool italic, bool blue, const QString &alignment, int firstCol = 0,
                   int lastCol = 0, double fontSize = 0);
    // The alignment a data cell shows with: its own, else its column's.
    CellAlignment alignment(qsizetype row, int col) const;

    // Rows marked to merge: neighbouring cells of equal text show as one.
    bool mergeRow(qsizetype row) const;
    void setMergeRow(qsizetype row, bool merge);

    // The UTF-8 size of every cell text, and what the table holds in memory for its rows.
    qsizetype textBytes() const { return m_textBytes; }
    qsizetype memoryBytes() const;

private:
    struct RowRecord
    {
        quint32 block = EmptyRow; // EmptyRow: every cell empty
        quint32 offset = 0;
        quint32 style = 0; // 0: plain
        bool merge = false;
    };
    static constexpr quint32 EmptyRow = 0xFFFFFFFF;
    using RowStyle = std::vector<CellStyle>;

    void sealOpenRow() const;
    QStringList decode(const RowRecord &record) const;
    RowRecord encode(const QStringList &texts) const;
    // A row's cells, each given by where its UTF-8 starts and its length, written into a
    // block as one row.
    RowRecord store(const char *bytes, const quint32 *starts, const quint32 *lengths) const;
    QString openText(int col) const;
    // Room in the open row's bytes for `units` more UTF-8 bytes, where they go.
    char *openRoom(qsizetype units) const;
    void openCell(int col, const char *start, const char *end) const;
    quint32 internStyle(const RowStyle &style) const;
    const RowStyle *rowStyle(qsizetype row) const;
    void checkRow(qsizetype row) const;

    std::vector<ReportColumn> m_columns;
    std::vector<QStringList> m_headings;
    std::vector<std::vector<CellStyle>> m_headingStyles;
    bool m_mergeHeadings = true;

    // Rows are mutable through const reads only in the sense of sealing the open row.
    mutable std::vector<RowRecord> m_rows;
    mutable std::vector<std::unique_ptr<char[]>> m_blocks;
    mutable std::vector<quint32> m_blockSizes; // capacity of each block
    mutable quint32 m_used = 0; // bytes used in the last block
    mutable std::vector<RowStyle> m_styles; // m_styles[0] is the plain style (empty)
    mutable QHash<size_t, std::vector<quint32>> m_styleIndex; // hash -> style numbers
    // The open (last) row: its texts as UTF-8, each written after the ones before as it is
    // set (a cell set again leaves its old bytes), and where each cell's bytes are.
    mutable std::vector<char> m_openBytes;
    mutable qsizetype m_openUsed = 0;
    mutable std::vector<quint32> m_openStarts;
    mutable std::vector<quint32> m_openLengths;
    mutable bool m_hasOpen = false;
    mutable qsizetype m_textBytes = 0;
};

} // namespace vantrel::report
