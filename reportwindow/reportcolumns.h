#pragma once

#include "platform/db/decimal.h"
#include "reportwindow/report.h"

#include <QtCore/QString>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

// A report's columns, named once: the list gives the grid its widths, alignments and
// headings, and the builder writes its cells by the same names. A name is turned into its
// column's number while compiling, so writing a cell by name costs what writing it by
// number did, and a name the list lacks is a build error rather than a misplaced cell.
namespace vantrel::report {

struct ColumnSpec
{
    std::u16string_view heading;
    // Twips, as designed for a screen 12,500 twips wide (scaled up to the screen's, never
    // down); 0 hides the column whatever the screen, and it still holds its values.
    int width = 0;
    CellAlignment alignment = CellAlignment::LeftCentre;
    // What the builder calls the column when its heading does not name it alone (two
    // columns headed "Value"); empty: the heading.
    std::u16string_view name = {};
    // False: the width as designed on any screen, never scaled up (a group of columns made
    // for each month, wider than any screen however it is scaled).
    bool scales = true;

    constexpr std::u16string_view key() const { return name.empty() ? heading : name; }
};

inline constexpr CellAlignment Left = CellAlignment::LeftCentre;
inline constexpr CellAlignment Right = CellAlignment::RightCentre;

// The grid's columns of `specs`, their widths scaled to `screenTwips`, and their headings
// as the first heading row. `widthOf`, when given, decides each column's designed width
// from the listed one (a column left out by an option gives 0, which hides it).
void layOutColumns(ReportWriter &out, std::span<const ColumnSpec> specs, int screenTwips,
                   const std::function<int(int column, int listed)> &widthOf = {});

// The column of `name` among `specs`, or -1 when none is of that name.
constexpr int findColumn(std::span<const ColumnSpec> specs, std::u16string_view name)
{
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].key() == name)
            return int(i);
    }
    return -1;
}

// The column of `name` among `specs`; a name none has throws std::invalid_argument.
constexpr int columnAt(std::span<const ColumnSpec> specs, std::u16string_view name)
{
    const int column = findColumn(specs, name);
    if (column < 0)
        throw std::invalid_argument("the report has no column of that name");
    return column;
}

// A text as a column's name to look up.
inline std::u16string_view columnName(const QString &text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

// A report's columns named once. The list is written while compiling (ReportColumns<N>);
// a report whose columns depend on its rows (a group per month found) makes its list as it
// runs (ReportColumns<>) and finds its columns in it once with `at`.
template<std::size_t N = std::dynamic_extent> class ReportColumns;

template<std::size_t N> class ReportColumns
{
public:
    consteval explicit ReportColumns(const ColumnSpec (&specs)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (specs[i].key() == specs[j].key())
                    throw "two columns of one report share a name";
            }
            m_specs[i] = specs[i];
        }
    }

    static constexpr int count() { return int(N); }
    constexpr const ColumnSpec &spec(int column) const { return m_specs[std::size_t(column)]; }

    // The column of `name`, or -1 when the report has none of that name (a column only one
    // of a report's layouts has).
    constexpr int find(std::u16string_view name) const { return findColumn(m_specs, name); }

    // The column of `name`; a name the report lacks throws std::invalid_argument (where
    // a builder picks one of its layouts as it runs).
    constexpr int at(std::u16string_view name) const { return columnAt(m_specs, name); }

    // The column of `name`, found while compiling: a name the report lacks does not build.
    consteval int operator[](std::u16string_view name) const { return at(name); }

    void layOut(ReportWriter &out, int screenTwips,
                const std::function<int(int column, int listed)> &widthOf = {}) const
    {
        layOutColumns(out, m_specs, screenTwips, widthOf);
    }

private:
    std::array<ColumnSpec, N> m_specs {};
};

// The list made as the report runs: it keeps the texts its columns are headed and named by.
template<> class ReportColumns<std::dynamic_extent>
{
public:
    ReportColumns() = default;
    // Moving keeps the texts where they are, so the columns' views stay valid.
    ReportColumns(ReportColumns &&) noexcept = default;
    ReportColumns &operator=(ReportColumns &&) noexcept = default;
    ReportColumns(const ReportColumns &) = delete;
    ReportColumns &operator=(const ReportColumns &) = delete;

    // Adds a column after the others; a name (or, without one, a heading) the list already
    // has throws std::invalid_argument.
    void append(const QString &heading, int width, CellAlignment alignment = Left, const QString &name = {},
                bool scales = true);

    int count() const { return int(m_specs.size()); }
    const ColumnSpec &spec(int column) const { return m_specs.at(std::size_t(column)); }
    int find(std::u16string_view name) const { return findColumn(m_specs, name); }
    int at(std::u16string_view name) const { return columnAt(m_specs, name); }

    void layOut(ReportWriter &out, int screenTwips,
                const std::function<int(int column, int listed)> &widthOf = {}) const
    {
        layOutColumns(out, m_specs, screenTwips, widthOf);
    }

private:
    std::deque<QString> m_texts; // a deque: its texts never move as it grows
    std::vector<ColumnSpec> m_specs;
};

// Sums of a report's grouping: a subtotal of each level (outermost first) and the grand
// total, over `N` amounts at once. Every amount is added unrounded, so that each total is
// rounded once where it is shown and agrees with the books, though the cells above it, as
// shown, may add to a unit of the last place more or less.
template<std::size_t N> class GroupTotals
{
public:
    using Amounts = std::array<Amount, N>;

    explicit GroupTotals(int levels = 0)
        : m_levels(std::size_t(levels))
    { }

    int levels() const { return int(m_levels.size()); }

    // Adds a record's amounts to every level and to the grand total.
    void add(const Amounts &amounts)
    {
        for (Amounts &sums : m_levels)
            addTo(sums, amounts);
        addTo(m_grand, amounts);
    }

    const Amounts &level(int level) const { return m_levels.at(std::size_t(level)); }
    const Amounts &grand() const { return m_grand; }

    // A level's subtotal, cleared for the level's next group.
    Amounts take(int level)
    {
        Amounts sums = m_levels.at(std::size_t(level));
        m_levels[std::size_t(level)] = {};
        return sums;
    }

private:
    static void addTo(Amounts &sums, const Amounts &more)
    {
        for (std::size_t i = 0; i < N; ++i)
            sums[i] += more[i];
    }

    std::vector<Amounts> m_levels;
    Amounts m_grand {};
};

// Where the groups of a report break. Keys are a record's group keys, outermost first; a
// change at one level starts every level inside it afresh (a ledger listed under two agents
// is headed under each).
class GroupBreaks
{
public:
    explicit GroupBreaks(int levels)
        : m_keys(std::size_t(levels))
    { }

    // The outermost level a record opens (its heading and every heading inside it are
    // written), or the number of levels when it opens none. The first record opens level 0.
    int opens(std::span<const QString> keys);

    // Forgets the keys from `level` inward, so that the next record heads them again.
    void reset(int level);

    // The outermost level whose keys differ between two records, or the number of levels
    // when they agree: the level a record closes, given the next one (the last record
    // closes level 0).
    static int firstDifference(std::span<const QString> keys, std::span<const QString> other);

private:
    std::vector<std::optional<QString>> m_keys;
};

} // namespace vantrel::report
