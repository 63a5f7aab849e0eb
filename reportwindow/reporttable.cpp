/*
 * Keeps a report's rows compactly: the cells of a row lie in column order as length-prefixed UTF-8
 * in large shared blocks, and a small record per row says where they start, which style it has and
 * whether it is merged. The row appended last stays open in a buffer of its own, where cells may
 * be set in any order, until another change to the rows seals it into a block. Reads of texts
 * therefore look at the open row first. Equal row styles are stored once and shared by number,
 * with 0 for a plain row.
 */
#include "reportwindow/reporttable.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QStringEncoder>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantrel::report {

namespace {

// Rows are written into blocks of this size; a row larger than a block gets one of its own.
constexpr quint32 BlockSize = 64 * 1024;

// Given out by reference for cells without a style of their own, so it has to outlive the call.
const CellStyle plainStyle;

// The seed carries the hash of the cells before, so the same styles in another order hash
// differently. Whether a colour is set is hashed beside its value, to tell an unset colour from
// 0xFFFFFFFF.
size_t hashOf(const CellStyle &s, size_t seed)
{
    return qHashMulti(seed, s.bold, s.italic, s.fore.value_or(0xFFFFFFFFu), s.fore.has_value(),
                      s.back.value_or(0xFFFFFFFFu), s.back.has_value(),
                      s.alignment ? int(*s.alignment) : -1, s.fontName, s.fontSize);
}

// The bytes writeVarint needs at seven bits a byte: 127 takes one, 128 takes two, and the largest
// value five. The two must agree, since `store` reserves its room by this count.
int varintSize(quint32 value)
{
    int size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Low seven bits first, with the high bit set on each byte that has another after it: 300 becomes
// 0xAC 0x02.
char *writeVarint(char *out, quint32 value)
{
    while (value >= 0x80) {
        *out++ = char((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

// Writes the UTF-8 of `text` at `out`, which has room for three bytes a unit, and gives
// the end: the ASCII most report texts are made of byte by byte, the rest through the codec.
char *writeUtf8(char *out, QStringView text)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    for (; in != end; ++in) {
        if (*in >= 0x80)
            break;
        *out++ = char(*in);
    }
    if (in == end)
        return out;
    // Kept per thread to spare making an encoder for each text. Being stateless, it carries
    // nothing over from a text that ends in half a surrogate pair.
    thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    return encoder.appendToBuffer(out, QStringView(in, end));
}

// Undoes writeVarint and gives the position after the number, which is where the cell's text
// begins: 0xAC 0x02 is 0x2C + (2 << 7) = 300.
const char *readVarint(const char *in, quint32 &value)
{
    value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = quint8(*in++);
        value |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return in;
        shift += 7;
    }
}

} // namespace

ReportTable::ReportTable()
{
    // Takes number 0, which stands for a plain row, so that the numbers of real styles start at 1.
    m_styles.emplace_back();
    setHeadingRows(1);
}

ReportTable::~ReportTable() = default;
ReportTable::ReportTable(ReportTable &&) noexcept = default;
ReportTable &ReportTable::operator=(ReportTable &&) noexcept = default;

ReportTable ReportTable::emptyCopy() const
{
    ReportTable copy;
    copy.m_columns = m_columns;
    copy.m_headings = m_headings;
    copy.m_headingStyles = m_headingStyles;
    copy.m_mergeHeadings = m_mergeHeadings;
    return copy;
}

void ReportTable::setColumns(const QList<ReportColumn> &columns)
{
    // A stored row holds one length per column and no count of its own, so another number of
    // columns would misread the rows already written.
    if (!m_rows.empty())
        throw std::logic_error("The columns of a report are set before its rows.");
    m_columns.assign(columns.begin(), columns.end());
    // Headings set earlier stay, cut or filled up with empty ones to the new number of columns.
    for (QStringList &texts : m_headings)
        texts.resize(columns.size());
    for (auto &styles : m_headingStyles)
        styles.resize(columns.size());
}

void ReportTable::setColumnWidth(int col, int twips)
{
    m_columns.at(col).width = std::max(twips, 0);
}

void ReportTable::setColumnAlignment(int col, CellAlignment alignment)
{
    m_columns.at(col).alignment = alignment;
}

void ReportTable::setHeadingRows(int rows)
{
    // A report has one or two heading rows: 0 is taken as 1, and 5 as 2. Going back to one drops
    // the second row's texts and styles.
    rows = std::clamp(rows, 1, 2);
    m_headings.resize(size_t(rows), QStringList());
    m_headingStyles.resize(size_t(rows));
    for (QStringList &texts : m_headings)
        texts.resize(columnCount());
    for (auto &styles : m_headingStyles)
        styles.resize(m_columns.size());
}

QString ReportTable::heading(int headingRow, int col) const
{
    // A column outside the list reads as an empty text, whereas setHeading throws for it.
    return m_headings.at(size_t(headingRow)).value(col);
}

void ReportTable::setHeading(int headingRow, int col, const QString &text)
{
    QStringList &texts = m_headings.at(size_t(headingRow));
    if (col < 0 || col >= texts.size())
        throw std::out_of_range("No such report column.");
    texts[col] = text;
}

void ReportTable::setHeadings(const QStringList &texts, int headingRow)
{
    // Texts beyond the last column are ignored, and columns beyond the last text keep their
    // headings.
    for (int col = 0; col < texts.size() && col < columnCount(); ++col)
        setHeading(headingRow, col, texts.at(col));
}

const CellStyle &ReportTable::headingStyle(int headingRow, int col) const
{
    return m_headingStyles.at(size_t(headingRow)).at(size_t(col));
}

void ReportTable::setHeadingStyle(int headingRow, int col, const CellStyle &style)
{
    m_headingStyles.at(size_t(headingRow)).at(size_t(col)) = style;
}

void ReportTable::checkRow(qsizetype row) const
{
    if (row < 0 || row >= rowCount())
        throw std::out_of_range("No such report row.");
}

qsizetype ReportTable::appendRow()
{
    // There is one open-row buffer, so the row before must reach its block before the buffer is
    // used again.
    sealOpenRow();
    m_rows.emplace_back();
    // The open row's room is kept from row to row.
    m_openUsed = 0;
    m_openStarts.assign(size_t(columnCount()), 0);
    m_openLengths.assign(size_t(columnCount()), 0);
    m_hasOpen = true;
    return rowCount() - 1;
}

void ReportTable::appendEmptyRows(qsizetype count)
{
    // The rows added are not open, so a text set in one of them later takes the slower path
    // through `decode` and `encode`.
    sealOpenRow();
    if (count > 0)
        m_rows.resize(m_rows.size() + size_t(count));
}

void ReportTable::sealOpenRow() const
{
    if (!m_hasOpen)
        return;
    m_hasOpen = false;
    // Formatting the open row writes to its record directly, while `store` gives a fresh record,
    // so the style and merge flag are carried across.
    const quint32 style = m_rows.back().style;
    const bool merge = m_rows.back().merge;
    m_rows.back() = store(m_openBytes.data(), m_openStarts.data(), m_openLengths.data());
    m_rows.back().style = style;
    m_rows.back().merge = merge;
}

ReportTable::RowRecord ReportTable::encode(const QStringList &texts) const
{
    // The texts as UTF-8 one after another, then stored as one row; the scratch space is
    // kept from row to row.
    thread_local std::vector<char> scratch;
    thread_local std::vector<quint32> starts;
    thread_local std::vector<quint32> lengths;
    // Columns without a text keep length 0 and so become empty cells; texts beyond the last column
    // are left out.
    starts.assign(size_t(columnCount()), 0);
    lengths.assign(size_t(columnCount()), 0);
    // The whole room is reserved beforehand at three bytes a unit, because growing the buffer
    // between cells would move it from under `end`.
    qsizetype room = 0;
    for (int col = 0; col < columnCount() && col < texts.size(); ++col)
        room += 3 * texts.at(col).size();
    if (scratch.size() < size_t(room))
        scratch.resize(size_t(room));
    char *end = scratch.data();
    for (int col = 0; col < columnCount() && col < texts.size(); ++col) {
        char *const start = end;
        end = writeUtf8(start, texts.at(col));
        starts[size_t(col)] = quint32(start - scratch.data());
        lengths[size_t(col)] = quint32(end - start);
    }
    return store(scratch.data(), starts.data(), lengths.data());
}

ReportTable::RowRecord ReportTable::store(const char *bytes, const quint32 *starts, const quint32 *lengths) const
{
    RowRecord record;
    // The size is worked out before anything is written, so that a row lies whole within one
    // block.
    quint32 size = 0;
    for (int col = 0; col < columnCount(); ++col)
        size += quint32(varintSize(lengths[col])) + lengths[col];
    // Such a row takes no room in a block, and isRowEmpty relies on this to answer from the record
    // alone.
    if (size == quint32(columnCount())) // every cell empty: one byte of length each
        return record;
    // What is left of the old block stays unused: with 65,000 bytes used, a row of 1,000 would
    // pass 65,536 and starts a new block.
    if (m_blocks.empty() || m_used + size > m_blockSizes.back()) {
        const quint32 capacity = std::max(BlockSize, size);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(capacity));
        m_blockSizes.push_back(capacity);
        m_used = 0;
    }
    // A block number and an offset rather than a pointer, so that appendRows can renumber the
    // blocks it takes over.
    record.block = quint32(m_blocks.size() - 1);
    record.offset = m_used;
    char *out = m_blocks.back().get() + m_used;
    for (int col = 0; col < columnCount(); ++col) {
        out = writeVarint(out, lengths[col]);
        std::memcpy(out, bytes + starts[col], lengths[col]);
        out += lengths[col];
        // Counts the text alone, without the length bytes; setText and removeRow subtract by the
        // same measure.
        m_textBytes += lengths[col];
    }
    m_used += size;
    return record;
}

QString ReportTable::openText(int col) const
{
    return QString::fromUtf8(m_openBytes.data() + m_openStarts[size_t(col)],
                             qsizetype(m_openLengths[size_t(col)]));
}

QStringList ReportTable::decode(const RowRecord &record) const
{
    QStringList texts;
    texts.resize(columnCount());
    // Comes after the resize, so an empty row still gives one empty text per column.
    if (record.block == EmptyRow)
        return texts;
    const char *in = m_blocks[record.block].get() + record.offset;
    for (int col = 0; col < columnCount(); ++col) {
        quint32 length = 0;
        in = readVarint(in, length);
        texts[col] = QString::fromUtf8(in, qsizetype(length));
        in += length;
    }
    return texts;
}

QString ReportTable::text(qsizetype row, int col) const
{
    checkRow(row);
    if (col < 0 || col >= columnCount())
        return {};
    // Has to come before the record is looked at: until it is sealed, the open row's record still
    // says it is empty.
    if (m_hasOpen && row == rowCount() - 1)
        return openText(col);
    const RowRecord &record = m_rows[size_t(row)];
    if (record.block == EmptyRow)
        return {};
    const char *in = m_blocks[record.block].get() + record.offset;
    quint32 length = 0;
    // Cells have no index, so the ones before are stepped over by their lengths without being
    // decoded. For a whole row, rowTexts does this walk once.
    for (int skip = 0; skip < col; ++skip) {
        in = readVarint(in, length);
        in += length;
    }
    in = readVarint(in, length);
    return QString::fromUtf8(in, qsizetype(length));
}

QStringList ReportTable::rowTexts(qsizetype row) const
{
    checkRow(row);
    if (m_hasOpen && row == rowCount() - 1) {
        QStringList texts;
        for (int col = 0; col < columnCount(); ++col)
            texts.append(openText(col));
        return texts;
    }
    return decode(m_rows[size_t(row)]);
}

bool ReportTable::isRowEmpty(qsizetype row) const
{
    checkRow(row);
    if (m_hasOpen && row == rowCount() - 1)
        return std::all_of(m_openLengths.begin(), m_openLengths.end(), [](quint32 length) { return length == 0; });
    return m_rows[size_t(row)].block == EmptyRow;
}

void ReportTable::setText(qsizetype row, int col, const QString &text)
{
    checkRow(row);
    if (col < 0 || col >= columnCount())
        throw std::out_of_range("No such report column.");
    // Setting a cell of the open row again writes the new text behind the others and points the
    // cell at it; sealing copies just the text pointed at.
    if (m_hasOpen && row == rowCount() - 1) {
        char *const start = openRoom(3 * text.size());
        openCell(col, start, writeUtf8(start, text));
        return;
    }
    RowRecord &record = m_rows[size_t(row)];
    QStringList texts = decode(record);
    // An unchanged text spares the row being written again.
    if (texts.at(col) == text)
        return;
    // `encode` counts the whole row's text afresh, so the old count goes first: "ab", "c" changed
    // to "ab", "cde" takes off 3 and adds 5.
    for (const QString &old : std::as_const(texts))
        m_textBytes -= old.toUtf8().size();
    texts[col] = text;
    // The old bytes stay in their block: rows are rarely written twice.
    const RowRecord rewritten = encode(texts);
    // Just the place changes; the row keeps its style and merge flag.
    record.block = rewritten.block;
    record.offset = rewritten.offset;
}

void ReportTable::setLatin1Text(qsizetype row, int col, QLatin1StringView text)
{
    // The direct way works for the open row alone. Other rows, and a row or column out of range,
    // go through setText with its checks.
    if (!(m_hasOpen && row == rowCount() - 1) || col < 0 || col >= columnCount()) {
        setText(row, col, QString(text));
        return;
    }
    // A Latin-1 character takes two bytes of UTF-8 at most: 0xE9 becomes 0xC3 0xA9.
    char *const start = openRoom(2 * text.size());
    char *end = start;
    for (const char c : text) {
        const auto unit = uchar(c);
        if (unit < 0x80) {
            *end++ = char(unit);
        } else {
            *end++ = char(0xC0 | (unit >> 6));
            *end++ = char(0x80 | (unit & 0x3F));
        }
    }
    openCell(col, start, end);
}

// Texts of the open row are written after the ones set before; the row is stored in column
// order when it is sealed.
char *ReportTable::openRoom(qsizetype units) const
{
    // `units` counts bytes, the most the text can take. Growing may move the buffer, so cells are
    // kept as offsets and the pointer returned holds until the next call.
    const auto room = size_t(m_openUsed + units);
    if (m_openBytes.size() < room)
        m_openBytes.resize(std::max(room, 2 * m_openBytes.size()));
    return m_openBytes.data() + m_openUsed;
}

void ReportTable::openCell(int col, const char *start, const char *end) const
{
    m_openStarts[size_t(col)] = quint32(start - m_openBytes.data());
    m_openLengths[size_t(col)] = quint32(end - start);
    // Moves on by what was written, not by what was reserved: "abc" asks for 9 bytes and uses 3.
    m_openUsed = qsizetype(end - m_openBytes.data());
}

const ReportTable::RowStyle *ReportTable::rowStyle(qsizetype row) const
{
    checkRow(row);
    const quint32 style = m_rows[size_t(row)].style;
    return style == 0 ? nullptr : &m_styles[style];
}

const CellStyle &ReportTable::style(qsizetype row, int col) const
{
    const RowStyle *styles = rowStyle(row);
    // A column out of range counts as plain, though a row out of range throws in rowStyle.
    if (!styles || col < 0 || size_t(col) >= styles->size())
        return plainStyle;
    return (*styles)[size_t(col)];
}

// Gives the number of an equal style already stored, or stores this one. A row whose cells are all
// default gets 0 and adds nothing.
quint32 ReportTable::internStyle(const RowStyle &style) const
{
    bool plain = true;
    for (const CellStyle &cell : style)
        plain = plain && cell.isDefault();
    if (plain)
        return 0;
    size_t hash = 0;
    for (const CellStyle &cell : style)
        hash = hashOf(cell, hash);
    // Different styles can share a hash, so the candidates are compared in full.
    std::vector<quint32> &candidates = m_styleIndex[hash];
    for (quint32 candidate : candidates)
        if (m_styles[candidate] == style)
            return candidate;
    m_styles.push_back(style);
    const auto number = quint32(m_styles.size() - 1);
    candidates.push_back(number);
    return number;
}

void ReportTable::changeStyles(qsizetype row, int first, int last,
                               const std::function<void(CellStyle &)> &change)
{
    checkRow(row);
    const RowStyle *current = rowStyle(row);
    // Other rows may share the stored style, so the change is made to a copy, which is then looked
    // up or stored as a style in its own right.
    RowStyle styles = current ? *current : RowStyle(size_t(columnCount()));
    styles.resize(size_t(columnCount()));
    for (int col = std::max(first, 0); col <= last && col < columnCount(); ++col)
        change(styles[size_t(col)]);
    m_rows[size_t(row)].style = internStyle(styles);
}

void ReportTable::formatRow(qsizetype row, bool bold, bool italic, bool blue, const QString &alignment,
                            int firstCol, int lastCol, double fontSize)
{
    // 0 stands for the last column, so 0 to 0 formats the whole row; setStyle reaches the first
    // cell alone.
    if (lastCol == 0)
        lastCol = columnCount() - 1;
    // Case does not matter, and a text other than left or right, an empty one included, centres
    // the cells.
    const QString side = alignment.toUpper();
    const CellAlignment align = side == QLatin1String("LEFT") ? CellAlignment::LeftCentre
        : side == QLatin1String("RIGHT")                       ? CellAlignment::RightCentre
                                                               : CellAlignment::CentreCentre;
    // Bold, italic and alignment are overwritten at each call, while a colour, background or font
    // size set earlier stays when its argument does not ask for a new one.
    changeStyles(row, firstCol, lastCol, [&](CellStyle &cell) {
        cell.bold = bold;
        cell.italic = italic;
        if (blue)
            cell.fore = BlueMark;
        if (bold)
            cell.back = BoldBack;
        cell.alignment = align;
        if (fontSize != 0)
            cell.fontSize = fontSize;
    });
}

void ReportTable::setStyle(qsizetype row, int col, const CellStyle &style)
{
    changeStyles(row, col, col, [&style](CellStyle &cell) { cell = style; });
}

CellAlignment ReportTable::alignment(qsizetype row, int col) const
{
    const CellStyle &cell = style(row, col);
    // The cell's own alignment goes before its column's.
    return cell.alignment ? *cell.alignment : m_columns.at(size_t(col)).alignment;
}

bool ReportTable::mergeRow(qsizetype row) const
{
    checkRow(row);
    return m_rows[size_t(row)].merge;
}

void ReportTable::setMergeRow(qsizetype row, bool merge)
{
    checkRow(row);
    m_rows[size_t(row)].merge = merge;
}

void ReportTable::appendRows(ReportTable &&other)
{
    // The bytes are taken over as they are and read by this table's number of columns, so the two
    // must match.
    if (other.columnCount() != columnCount())
        throw std::logic_error("Report rows appended to a table of other columns.");
    // Both open rows are sealed first: this table's would no longer be the last row, and the
    // other's texts are not in a block yet.
    sealOpenRow();
    other.sealOpenRow();
    // The other's blocks go behind these: with three blocks here, its block 0 becomes block 3.
    const auto blockBase = quint32(m_blocks.size());
    // Each table numbers its styles for itself, so the other's numbers are translated; 0 means
    // plain in both and maps to itself.
    std::vector<quint32> styleMap(other.m_styles.size(), 0);
    for (size_t s = 1; s < other.m_styles.size(); ++s)
        styleMap[s] = internStyle(other.m_styles[s]);
    // No reserve of the exact size: a report gathered from its parts would move all its
    // rows to new memory at every part.
    for (const RowRecord &record : other.m_rows) {
        RowRecord moved = record;
        if (moved.block != EmptyRow)
            moved.block += blockBase;
        moved.style = styleMap[record.style];
        m_rows.push_back(moved);
    }
    // When the other brings no blocks, `m_used` still belongs to this table's own last block and
    // must stay.
    if (!other.m_blocks.empty()) {
        for (auto &block : other.m_blocks)
            m_blocks.push_back(std::move(block));
        m_blockSizes.insert(m_blockSizes.end(), other.m_blockSizes.begin(), other.m_blockSizes.end());
        // New rows go on in the last block taken over.
        m_used = other.m_used;
    }
    m_textBytes += other.m_textBytes;
    // Leaves the other table with its columns and headings but no rows, ready to be filled again.
    other = other.emptyCopy();
}

void ReportTable::insertRow(qsizetype row)
{
    if (row < 0 || row > rowCount())
        throw std::out_of_range("No such report row.");
    // The open row is recognised by being the last, which a row inserted at the end would change.
    sealOpenRow();
    m_rows.insert(m_rows.begin() + row, RowRecord {});
}

void ReportTable::removeRow(qsizetype row)
{
    checkRow(row);
    // Puts the last row's texts where `decode` finds them, and leaves no row marked open once it
    // is removed.
    sealOpenRow();
    // The text count goes down, but the bytes stay in their block.
    for (const QString &text : decode(m_rows[size_t(row)]))
        m_textBytes -= text.toUtf8().size();
    m_rows.erase(m_rows.begin() + row);
}

qsizetype ReportTable::memoryBytes() const
{
    // An estimate of the memory held rather than used: blocks count at full size, with their
    // unused ends and the texts since replaced.
    qsizetype bytes = qsizetype(m_rows.capacity() * sizeof(RowRecord));
    for (quint32 size : m_blockSizes)
        bytes += size;
    bytes += qsizetype(m_blocks.capacity() * (sizeof(void *) + sizeof(quint32)));
    for (const RowStyle &style : m_styles)
        bytes += qsizetype(sizeof(RowStyle) + style.capacity() * sizeof(CellStyle));
    // The starts count twice to cover the lengths, which have as many entries.
    if (m_hasOpen)
        bytes += qsizetype(m_openBytes.capacity() + 2 * m_openStarts.capacity() * sizeof(quint32));
    return bytes;
}

} // namespace vantrel::report
