/*
 * Lays named columns out on a report's grid, adds columns to a list made as the report runs, and
 * finds where a report's groups break. A listed column's heading and name are views into texts the
 * list keeps itself, so the texts are stored before the column is. Group breaks compare a record's
 * keys with the last ones remembered, outermost level first.
 */
#include "reportwindow/reportcolumns.h"

#include "reportwindow/formatting.h"

#include <QtCore/QStringList>

namespace vantrel::report {

void layOutColumns(ReportWriter &out, std::span<const ColumnSpec> specs, int screenTwips,
                   const std::function<int(int column, int listed)> &widthOf)
{
    QList<ReportColumn> grid;
    QStringList headings;
    grid.reserve(qsizetype(specs.size()));
    headings.reserve(qsizetype(specs.size()));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ColumnSpec &spec = specs[i];
        // The caller's width replaces the listed one before scaling, so it is given in design
        // twips too.
        const int width = widthOf ? widthOf(int(i), spec.width) : spec.width;
        // A column of width 0 stays hidden whatever the screen.
        grid.append({ width > 0 ? (spec.scales ? ScaleToScreen(width, screenTwips) : width) : 0, spec.alignment });
        headings.append(QStringView(spec.heading.data(), qsizetype(spec.heading.size())).toString());
    }
    out.layout().setColumns(grid);
    out.layout().setHeadings(headings);
}

void ReportColumns<std::dynamic_extent>::append(const QString &heading, int width, CellAlignment alignment,
                                                const QString &name, bool scales)
{
    // Stores a copy of the text and gives a view of that copy, since the caller's string may be
    // gone before the column is used. An empty text needs no copy.
    const auto kept = [this](const QString &text) {
        if (text.isEmpty())
            return std::u16string_view();
        return columnName(m_texts.emplace_back(text));
    };
    ColumnSpec spec { kept(heading), width, alignment, kept(name), scales };
    if (find(spec.key()) >= 0)
        throw std::invalid_argument("two columns of one report share a name");
    m_specs.push_back(spec);
}

int GroupBreaks::opens(std::span<const QString> keys)
{
    const int levels = int(m_keys.size());
    // While `opened` equals `levels`, no difference has been found. After the first one, the inner
    // keys are overwritten without being compared: with (A, X) remembered, (B, X) gives 0 and (A,
    // Y) gives 1.
    int opened = levels;
    for (int level = 0; level < levels; ++level) {
        std::optional<QString> &seen = m_keys[std::size_t(level)];
        const QString &key = keys[std::size_t(level)];
        if (opened == levels && (!seen || *seen != key))
            opened = level;
        if (opened <= level)
            seen = key;
    }
    return opened;
}

void GroupBreaks::reset(int level)
{
    // An emptied key differs from any text, even an empty one.
    for (std::size_t i = std::size_t(level); i < m_keys.size(); ++i)
        m_keys[i].reset();
}

int GroupBreaks::firstDifference(std::span<const QString> keys, std::span<const QString> other)
{
    const std::size_t levels = std::min(keys.size(), other.size());
    for (std::size_t level = 0; level < levels; ++level) {
        if (keys[level] != other[level])
            return int(level);
    }
    return int(levels);
}

} // namespace vantrel::report
