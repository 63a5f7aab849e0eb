/*
 * Works out drawn picture sizes, keeps a table's column records under 1-based numbers and reads
 * one cell's fill from its row's description text.
 */
#include "reportwindow/printengine/attributes.h"

#include "reportwindow/printengine/printerror.h"

using namespace Qt::StringLiterals;

namespace vantrel::print {

PagePicture::~PagePicture() = default;

double clsImageAttributes::drawnWidth() const
{
    if (Width)
        return *Width;
    // Hundredths of a millimetre become millimetres, so 2540 gives 25.4; without a picture the
    // size is 0.
    return Image ? Image->himetricSize().width() / 100.0 : 0.0;
}

double clsImageAttributes::drawnHeight() const
{
    if (Height)
        return *Height;
    return Image ? Image->himetricSize().height() / 100.0 : 0.0;
}

clsColumnAttributes &clsColumns::Add(double ColumnWidth, int TitleAlign, int BodyAlign)
{
    // A deque does not move its elements when one is added at the end, so references returned
    // earlier stay valid until Clear.
    return m_columns.emplace_back(clsColumnAttributes { ColumnWidth, TitleAlign, BodyAlign });
}

clsColumnAttributes &clsColumns::Item(int index)
{
    if (index < 1 || index > Count())
        throw PrintError(ValueOutOfRange, u"Subscript out of range"_s);
    return m_columns[size_t(index - 1)];
}

const clsColumnAttributes &clsColumns::Item(int index) const
{
    return const_cast<clsColumns *>(this)->Item(index);
}

std::optional<CellFill> cellFill(const QString &fillDescription, int column)
{
    if (fillDescription.isEmpty() || column < 1)
        return std::nullopt;
    const QStringList numbers = fillDescription.split(u',');
    // Each column takes four numbers: column 2 starts at index 4 and needs at least eight entries.
    const qsizetype at = qsizetype(4) * (column - 1);
    if (at + 3 >= numbers.size())
        return std::nullopt;
    bool ok = false;
    // toInt sets `ok` before the right-hand test reads it.
    if (numbers.at(at).trimmed().toInt(&ok) != column || !ok)
        return std::nullopt;
    CellFill fill;
    fill.FillStyle = numbers.at(at + 1).trimmed().toInt();
    fill.FillColor = numbers.at(at + 2).trimmed().toUInt();
    fill.BoxColor = numbers.at(at + 3).trimmed().toUInt();
    return fill;
}

} // namespace vantrel::print
