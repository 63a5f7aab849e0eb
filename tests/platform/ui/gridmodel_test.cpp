// The grid's content without a widget: what reports and tests read.
#include "platform/ui/gridmodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace vantrel::ui;

namespace {

// Fills a grid row by row from tab-separated texts, below its heading row.
void fill(GridModel &model, const QStringList &rows)
{
    // Cutting the grid to its heading first matters because addItem appends. A new model starts
    // with two rows, so without this the first text would land in row 2 and the rows the tests
    // count on would shift by one.
    model.setRows(1);
    for (const QString &row : rows)
        model.addItem(row);
}

// The tester listens to the model's signals and re-checks indexes, counts and parents at each
// change, and in Fatal mode ends the run at the first breach. The sequence of calls is therefore
// the real test, and the one expectation only confirms the end state.
TEST(GridModel, ChecksOutAsAnItemModelThroughEveryChange)
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCols(5);
    model.setRows(10);
    model.setFixedRows(2);
    model.setFixedCols(1);
    model.setText(3, 2, QStringLiteral("x"));
    model.setCellBold(3, 2, true);
    model.setCellBackColour(4, 1, 0xCCCC99);
    model.addItem(QStringLiteral("a\tb\tc"), 4);
    model.addItem(QStringLiteral("tail"));
    model.removeItem(2);
    // Shrinking comes after cells have been given text and look, so columns and rows that hold
    // something are removed as well as empty ones.
    model.setCols(3);
    model.setRows(4);
    model.clear();
    // Two fixed rows and one fixed column were set above, so going to zero also takes away the
    // room those counts need.
    model.setRows(0);
    model.setCols(0);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(GridModel, ABlockOfCellsIsFilledInOneReset)
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCols(2);
    model.setFixedCols(1);
    model.setText(0, 1, QStringLiteral("Heading"));
    model.setCellBold(0, 1, true);
    // The counters are connected after the heading is set up, so they see the signals of fillBlock
    // alone.
    int resets = 0;
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // Insertions count as changes too: a fill that grew the grid row by row would show up here
    // even if it wrote its cells silently.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++changes; });

    // 1,000 rows of 3 columns below the heading, right of the fixed column.
    model.fillBlock(1001, 4, 1, 1, 1000, 3,
                    [](int r, int c) { return QStringLiteral("%1:%2").arg(r).arg(c); });
    // The 3,000 cells cost an attached view one refresh, where writing them singly could cost one
    // each.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(model.rows(), 1001);
    EXPECT_EQ(model.cols(), 4);
    EXPECT_EQ(model.text(1, 1), QStringLiteral("0:0"));
    // The callback gets positions counted from the block's own corner. With the block starting at
    // row 1 and column 1, cell (1000, 3) asks for r = 999 and c = 2.
    EXPECT_EQ(model.text(1000, 3), QStringLiteral("999:2"));
    EXPECT_TRUE(model.text(5, 0).isEmpty());
    // What lies outside the block stays.
    EXPECT_EQ(model.text(0, 1), QStringLiteral("Heading"));
    // The look has to outlive the reset as the text does, since a reset only tells views to read
    // again.
    EXPECT_TRUE(model.data(model.index(0, 1), GridModel::BoldRole).toBool());
    EXPECT_EQ(model.fixedCols(), 1);

    // A smaller list: the rows and columns shrink, the fixed ones within them.
    model.setFixedRows(1);
    model.fillBlock(2, 2, 1, 1, 1, 1, [](int, int) { return QStringLiteral("only"); });
    EXPECT_EQ(model.rows(), 2);
    EXPECT_EQ(model.cols(), 2);
    EXPECT_EQ(model.text(1, 1), QStringLiteral("only"));
    // With no rows or columns left, the fixed counts of one each must drop to zero along with
    // them, or they would exceed the grid.
    model.fillBlock(0, 0, 0, 0, 0, 0, [](int, int) { return QString(); });
    EXPECT_EQ(model.fixedRows(), 0);
    EXPECT_EQ(model.fixedCols(), 0);
}

TEST(GridModel, CellsAreAddressedWithTheFixedOnesCounted)
{
    GridModel model; // the grid control's start: 2 x 2, one fixed row and column
    EXPECT_EQ(model.rows(), 2);
    EXPECT_EQ(model.cols(), 2);
    EXPECT_TRUE(model.isFixed(0, 1));
    EXPECT_TRUE(model.isFixed(1, 0));
    EXPECT_FALSE(model.isFixed(1, 1));

    model.setCols(3);
    model.setFixedCols(0);
    fill(model, { QStringLiteral("North\tN\textra ignored\tmore"), QStringLiteral("South") });
    EXPECT_EQ(model.rows(), 3);
    // Four texts meet three columns, so only "more" is dropped; the third text is kept in spite of
    // its wording.
    EXPECT_EQ(
        model.rowTexts(1),
        (QStringList { QStringLiteral("North"), QStringLiteral("N"), QStringLiteral("extra ignored") }));
    // A row with fewer texts than columns fills from the left and the remaining cells read as
    // empty.
    EXPECT_EQ(model.text(2, 0), QStringLiteral("South"));
    EXPECT_EQ(model.text(2, 1), QString());
    // Out of range reads give nothing and writes do nothing.
    model.setText(9, 9, QStringLiteral("lost"));
    EXPECT_EQ(model.text(9, 9), QString());
    // Model indexes use the same numbering as text(), heading row included, so no offset is needed
    // between the two.
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("North"));
    // Called without a role, setData writes under Qt's edit role, and the new text must then be
    // what text() returns.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("NO")));
    EXPECT_EQ(model.text(1, 1), QStringLiteral("NO"));

    // Clear empties the text and the look, and keeps the shape and the widths.
    model.setColWidth(0, 1600);
    model.setCellBold(1, 0, true);
    model.clear();
    EXPECT_EQ(model.rows(), 3);
    EXPECT_EQ(model.colWidth(0), 1600);
    EXPECT_TRUE(model.text(1, 0).isEmpty());
    EXPECT_TRUE(model.format(1, 0).isDefault());
}

TEST(GridModel, WidthsAlignmentsAndLook)
{
    GridModel model;
    model.setCols(4);
    model.setRows(3);
    model.setColWidth(3, 0);
    EXPECT_TRUE(model.isColumnHidden(3));
    // Width 0 is what hides a column. One never given a width reports DefaultWidth instead, so the
    // two states stay distinct.
    EXPECT_FALSE(model.isColumnHidden(2)); // no width given yet
    EXPECT_EQ(model.colWidth(2), GridModel::DefaultWidth);

    model.setColAlignment(1, CellAlignment::RightCentre);
    model.setFixedAlignment(1, CellAlignment::CentreCentre);
    model.setText(0, 1, QStringLiteral("Rate"));
    model.setText(1, 1, QStringLiteral("12.50"));
    // Row 0 is fixed from the start, so column 1 shows its fixed alignment there and its ordinary
    // alignment in row 1.
    EXPECT_EQ(model.alignment(0, 1), CellAlignment::CentreCentre);
    EXPECT_EQ(model.alignment(1, 1), CellAlignment::RightCentre);
    // An alignment set on a single cell wins over that of its column.
    model.setCellAlignment(2, 1, CellAlignment::LeftCentre);
    EXPECT_EQ(model.alignment(2, 1), CellAlignment::LeftCentre);

    const struct
    {
        CellAlignment alignment;
        // The text decides only under General: a number goes right, even with a thousands comma as
        // in "1,234.50", and words go left. The other cases leave it empty.
        QString text;
        Qt::Alignment expected;
    } cases[] = {
        { CellAlignment::LeftCentre, {}, Qt::AlignLeft | Qt::AlignVCenter },
        { CellAlignment::CentreCentre, {}, Qt::AlignHCenter | Qt::AlignVCenter },
        { CellAlignment::RightCentre, {}, Qt::AlignRight | Qt::AlignVCenter },
        { CellAlignment::RightBottom, {}, Qt::AlignRight | Qt::AlignBottom },
        { CellAlignment::LeftTop, {}, Qt::AlignLeft | Qt::AlignTop },
        { CellAlignment::General, QStringLiteral("1,234.50"), Qt::AlignRight | Qt::AlignVCenter },
        { CellAlignment::General, QStringLiteral("Cash"), Qt::AlignLeft | Qt::AlignVCenter },
    };
    for (const auto &c : cases)
        EXPECT_EQ(toQtAlignment(c.alignment, c.text), c.expected) << int(c.alignment) << c.text.toStdString();

    model.setCellBackColour(1, 2, 0xCCCC99);
    model.setCellForeColour(1, 2, 0xFF0000);
    model.setCellFont(1, 2, QStringLiteral("Courier New"), 8);
    model.setCellItalic(1, 2, true);
    const QModelIndex cell = model.index(1, 2);
    EXPECT_EQ(model.data(cell, GridModel::BackColourRole).toUInt(), 0xCCCC99u);
    EXPECT_EQ(model.data(cell, GridModel::ForeColourRole).toUInt(), 0xFF0000u);
    EXPECT_EQ(model.data(cell, GridModel::FontNameRole).toString(), QStringLiteral("Courier New"));
    EXPECT_EQ(model.data(cell, GridModel::FontSizeRole).toDouble(), 8.0);
    EXPECT_TRUE(model.data(cell, GridModel::ItalicRole).toBool());
    // A look never set comes back as an invalid value, not as false or zero, so a reader can tell
    // "not set" from "set to off".
    EXPECT_FALSE(model.data(cell, GridModel::BoldRole).isValid());
    EXPECT_FALSE(model.data(model.index(2, 2), GridModel::BackColourRole).isValid());
}

// Equal neighbouring texts join in rows (or columns) marked for it; blanks never join,
// nor do fixed and scrolling cells.
TEST(GridModel, MergedCells)
{
    GridModel model;
    model.setCols(6);
    model.setFixedCols(1);
    fill(model,
         { QStringLiteral("1\tNarr\tNarr\tNarr\t\t5"), QStringLiteral("2\tA\tA\t \t \tB"),
           QStringLiteral("3\tA\tA\tB\tB\tB"), QStringLiteral("3\tA\tC\tC\tD\tD") });
    // Row 4 stays unmarked on purpose: it holds equal neighbours too and shows that equality alone
    // does not join cells.
    for (int row = 1; row <= 3; ++row)
        model.setMergeRow(row, true);

    EXPECT_EQ(model.span(1, 2), (CellSpan { 1, 2, 1, 1 })) << "merging is off by default";
    model.setMergeCells(MergeMode::RestrictRows);
    // A span reads as first row, first column, rows, columns. Asked from the middle cell, it still
    // names the whole group, starting at column 1 and three columns wide.
    EXPECT_EQ(model.span(1, 2), (CellSpan { 1, 1, 1, 3 }));
    EXPECT_EQ(model.span(1, 4), (CellSpan { 1, 4, 1, 1 })) << "a blank cell stands alone";
    // Columns 3 and 4 of this row both hold a single space, so blank covers spaces as well as
    // empty text.
    EXPECT_EQ(model.span(2, 3), (CellSpan { 2, 3, 1, 1 })) << "blank cells do not join";
    EXPECT_EQ(model.span(3, 5), (CellSpan { 3, 3, 1, 3 }));
    EXPECT_EQ(model.span(4, 2), (CellSpan { 4, 2, 1, 1 })) << "row 4 is not marked";
    // The fixed cell now holds the same text as its three neighbours, so only the border between
    // fixed and scrolling cells can keep it out.
    model.setText(1, 0, QStringLiteral("Narr"));
    EXPECT_EQ(model.span(1, 1), (CellSpan { 1, 1, 1, 3 })) << "the fixed column stays apart";

    // Down the marked columns; a cell joined along its row stays out.
    model.setMergeCells(MergeMode::RestrictColumns);
    model.setMergeCol(1, true);
    // Column 1 reads "Narr", "A", "A", "A" below the heading, so the group starts at row 2 and is
    // three rows high.
    EXPECT_EQ(model.span(3, 1), (CellSpan { 2, 1, 3, 1 }));
    EXPECT_EQ(model.span(1, 2), (CellSpan { 1, 2, 1, 1 })) << "rows do not merge in this mode";
    model.setMergeCells(MergeMode::Free);
    // In Free mode the join along the row is settled first: row 2 joins its two "A" cells,
    // although equal cells lie below in the marked column.
    EXPECT_EQ(model.span(2, 1), (CellSpan { 2, 1, 1, 2 }));
    // Row 4 is unmarked, and the "A" above it already belongs to a join along row 3. Nothing is
    // left to join, where the columns-only mode had this cell in a group of three.
    EXPECT_EQ(model.span(4, 1), (CellSpan { 4, 1, 1, 1 }));
}

} // namespace
