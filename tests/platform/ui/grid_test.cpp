// The grid widget: hidden columns, merged cells as painted, the current row's colour,
// and the line editors laid over the current row.
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/screen.h"
#include "tests/support/guiwait.h"

#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace vantrel::ui;

namespace {

const QColor CurrentRow(204, 204, 153);

// A form holding a term grid (five columns, one heading row, no fixed column) with ten
// rows, and a box outside the grid.
class GridForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        grid = new Grid(&form);
        grid->setObjectName(QStringLiteral("GridTerm"));
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("TxtOther"));
        layout->addWidget(grid);
        layout->addWidget(other);
        GridModel &model = grid->model();
        model.setCols(5);
        model.setFixedCols(0);
        model.setRows(11);
        const int widths[] = { 1600, 550, 550, 500, 1200 };
        const char *headings[] = { "Term Description", "Type", "Basis", "Sign", "Rate" };
        for (int col = 0; col < 5; ++col) {
            model.setColWidth(col, widths[col]);
            model.setText(0, col, QLatin1String(headings[col]));
        }
        for (int row = 1; row <= 10; ++row) {
            model.setText(row, 0, QStringLiteral("Term %1").arg(row));
            model.setText(row, 1, row % 2 ? QStringLiteral("Pur") : QStringLiteral("Sales"));
            model.setText(row, 4, QString::number(row * 1.5, 'f', 2));
        }
        form.resize(600, 400);
        form.show();
        ASSERT_TRUE(vantrel::test::windowExposed(&form));
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(vantrel::test::windowActive(&form));
        grid->setFocus();
        grid->setCurrentCell(1, 0);
    }

    QImage shot() const { return grid->viewport()->grab().toImage(); }

    QWidget form;
    Grid *grid = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(GridForm, WidthsInTwipsAndHiddenColumns)
{
    EXPECT_EQ(grid->columnPixels(0), twipsToPixelsX(1600, grid));
    EXPECT_EQ(grid->cellRect(1, 1).left(), grid->cellRect(1, 0).right() + 1);

    grid->model().setColWidth(2, 0);
    EXPECT_TRUE(grid->cellRect(1, 2).isEmpty());
    EXPECT_EQ(grid->cellRect(1, 3).left(), grid->cellRect(1, 1).right() + 1);
    // Moving right passes over the hidden column.
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->col(), 3);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->col(), 1);
    // A click lands on the cell under the pointer, never on the hidden one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 3).center());
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), 3);
}

// A column left at the default width is at least as wide as its heading in the heading's
// font, bold included; a narrow heading keeps the default.
TEST_F(GridForm, ADefaultWidthColumnShowsItsWholeHeading)
{
    GridModel &model = grid->model();
    model.setColWidth(3, -1);
    model.setText(0, 3, QStringLiteral("Expiry Date"));
    CellFormat bold;
    bold.bold = true;
    model.setFormat(0, 3, bold);
    QFont font = grid->font();
    font.setBold(true);
    EXPECT_GE(grid->columnPixels(3), QFontMetrics(font).horizontalAdvance(QStringLiteral("Expiry Date")) + 6);
    model.setText(0, 3, QStringLiteral("No"));
    EXPECT_EQ(grid->columnPixels(3), twipsToPixelsX(Grid::DefaultColumnTwips, grid));
}

// Cells joined in a marked row are painted as one: no grid line between them, and the
// text once across their width.
TEST_F(GridForm, MergedCellsArePaintedAsOne)
{
    GridModel &model = grid->model();
    model.setMergeCells(MergeMode::RestrictRows);
    for (int col = 0; col < 4; ++col)
        model.setText(3, col, col == 3 ? QString() : QStringLiteral("Narr ->>"));
    model.setText(4, 0, QStringLiteral("Narr ->>"));
    model.setText(4, 1, QStringLiteral("Narr ->>"));
    model.setMergeRow(3, true);
    grid->setCurrentCell(6, 0);

    const QImage image = shot();
    const int y = grid->cellRect(3, 0).top() + 2; // above the text
    const QColor gridLine(0xC0, 0xC0, 0xC0);
    EXPECT_NE(image.pixelColor(grid->cellRect(3, 0).right(), y), gridLine) << "no line between merged cells";
    EXPECT_NE(image.pixelColor(grid->cellRect(3, 1).right(), y), gridLine) << "no line between merged cells";
    EXPECT_EQ(image.pixelColor(grid->cellRect(3, 2).right(), y), gridLine) << "the block ends with a line";
    // Row 4 is not marked, so its equal cells keep their line.
    EXPECT_EQ(image.pixelColor(grid->cellRect(4, 0).right(), grid->cellRect(4, 0).top() + 2), gridLine);
}

TEST_F(GridForm, CurrentRowColour)
{
    grid->setRowHighlight(Grid::RowHighlight::Always);
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(grid->cellBackground(2, 0), CurrentRow);
    EXPECT_EQ(grid->cellBackground(2, 4), CurrentRow);
    EXPECT_EQ(grid->cellBackground(3, 0), QColor(Qt::white));
    EXPECT_NE(grid->cellBackground(0, 0), CurrentRow) << "the heading row keeps its colour";
    EXPECT_EQ(shot().pixelColor(grid->cellRect(2, 4).center() + QPoint(0, -3)), CurrentRow);

    // The product's term grid colours its row only while another control is active.
    grid->setRowHighlight(Grid::RowHighlight::WhenInactive);
    EXPECT_EQ(grid->cellBackground(2, 0), QColor(Qt::white));
    other->setFocus();
    EXPECT_EQ(grid->cellBackground(2, 0), CurrentRow);
    grid->setEditing(true);
    EXPECT_EQ(grid->cellBackground(2, 0), QColor(Qt::white));
}

TEST_F(GridForm, ScrollsByWholeRowsKeepingTheHeading)
{
    form.resize(600, 160);
    QApplication::processEvents();
    const int visible = grid->visibleRows();
    ASSERT_LT(visible, 10);
    grid->setCurrentCell(10, 0);
    EXPECT_EQ(grid->topRow(), 10 - visible + 1);
    EXPECT_EQ(grid->cellRect(0, 0).top(), 0) << "the heading row stays in place";
    grid->setTopRow(1);
    EXPECT_EQ(grid->cellRect(1, 0).top(), grid->rowPixels(0));
    grid->setTopRow(99);
    EXPECT_EQ(grid->topRow(), 10 - visible + 1) << "no empty space below the last row";
}

class RowEditorTest : public GridForm
{
protected:
    void SetUp() override
    {
        GridForm::SetUp();
        editor = new GridRowEditor(grid);
        const char *names[] = { "TxtGrdTerm", "TxtGrdType", "TxtGrdBasis", "TxtGrdSign", "TxtGrdRate" };
        for (int col = 0; col < 5; ++col) {
            auto *box = new QLineEdit;
            box->setObjectName(QLatin1String(names[col]));
            editor->addEditor(col, box, col == 4);
        }
        rate = form.findChild<QLineEdit *>(QStringLiteral("TxtGrdRate"));
        ASSERT_NE(rate, nullptr);
        grid->setCurrentCell(3, 0);
        editor->show(rate);
    }

    GridRowEditor *editor = nullptr;
    QLineEdit *rate = nullptr;
};

TEST_F(RowEditorTest, LiesOverTheCurrentRowWithItsCells)
{
    EXPECT_TRUE(editor->isShown());
    EXPECT_EQ(editor->row(), 3);
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_EQ(rate->selectedText(), QStringLiteral("4.50"));
    for (int col = 0; col < 5; ++col) {
        QLineEdit *box = editor->editorOf(col);
        EXPECT_EQ(box->text(), grid->model().text(3, col));
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(grid->cellRect(3, col).contains(box->geometry())) << col;
        EXPECT_EQ(box->isEnabled(), col == 4);
    }
    EXPECT_TRUE(grid->isEditing());
}

TEST_F(RowEditorTest, CommitWritesBackAndHideWritesNothing)
{
    QSignalSpy committed(editor, &GridRowEditor::committed);
    rate->setText(QStringLiteral("7.25"));
    EXPECT_TRUE(editor->isModified());
    editor->commit();
    EXPECT_EQ(grid->model().text(3, 4), QStringLiteral("7.25"));
    EXPECT_EQ(committed.count(), 1);

    rate->setText(QStringLiteral("99"));
    editor->hide();
    EXPECT_EQ(grid->model().text(3, 4), QStringLiteral("7.25"));
    EXPECT_FALSE(rate->isVisible());
    EXPECT_TRUE(rate->text().isEmpty());
    EXPECT_FALSE(grid->isEditing());
}

// Enter belongs to the editor; leaving for the grid keeps the row open; leaving it for any
// other control takes a row with typed changes in through the form's take-in, which may
// refuse it (the row stays open with what was typed, the focus back in it); an untouched
// row is put away.
TEST_F(RowEditorTest, EnterAndLeaveRules)
{
    qRegisterMetaType<QLineEdit *>();
    QSignalSpy enter(editor, &GridRowEditor::enterPressed);
    QTest::keyClick(rate, Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).value<QLineEdit *>(), rate);
    EXPECT_TRUE(rate->hasFocus());

    bool accept = true;
    int takeIns = 0;
    editor->setTakeIn([&] {
        ++takeIns;
        if (!accept) {
            rate->setFocus();
            return false;
        }
        editor->commit();
        editor->hide();
        return true;
    });
    rate->setText(QStringLiteral("1.00"));
    grid->setFocus();
    EXPECT_TRUE(editor->isShown());
    EXPECT_EQ(takeIns, 0);

    for (const bool refused : { true, false }) {
        SCOPED_TRACE(refused ? "refused" : "taken in");
        accept = !refused;
        rate->setFocus();
        other->setFocus();
        EXPECT_EQ(editor->isShown(), refused);
        EXPECT_EQ(rate->hasFocus(), refused);
        EXPECT_EQ(grid->model().text(3, 4), refused ? QStringLiteral("4.50") : QStringLiteral("1.00"));
        EXPECT_EQ(rate->text(), refused ? QStringLiteral("1.00") : QString());
    }
    EXPECT_EQ(takeIns, 2);

    // Nothing typed: put away without a take-in.
    grid->setCurrentCell(3, 0);
    editor->show(rate);
    other->setFocus();
    EXPECT_FALSE(editor->isShown());
    EXPECT_EQ(takeIns, 2);
}

// A press on another row, a key that moves to another row, and Up or Down in an editor
// leave the row first; a refusal keeps the grid on the open row. Up and Down then move
// the grid's current cell, the next key typed going to the row moved to.
TEST_F(RowEditorTest, AnotherRowWaitsForTheOpenRow)
{
    bool accept = false;
    editor->setTakeIn([&] {
        if (!accept)
            return false;
        editor->commit();
        editor->hide();
        return true;
    });
    rate->setText(QStringLiteral("2.00"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 4).center());
    EXPECT_EQ(grid->row(), 3) << "refused: the press chose nothing";
    EXPECT_TRUE(editor->isShown());
    QTest::keyClick(rate, Qt::Key_Up);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(rate->text(), QStringLiteral("2.00"));

    accept = true;
    QTest::keyClick(rate, Qt::Key_Up);
    EXPECT_FALSE(editor->isShown());
    EXPECT_EQ(grid->model().text(3, 4), QStringLiteral("2.00"));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 4);
    EXPECT_TRUE(grid->hasFocus());

    editor->show(rate);
    rate->setText(QStringLiteral("3.00"));
    QTest::keyClick(rate, Qt::Key_Down);
    EXPECT_EQ(grid->model().text(2, 4), QStringLiteral("3.00"));
    EXPECT_EQ(grid->row(), 3);

    editor->show(rate);
    rate->setText(QStringLiteral("4.00"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 4).center());
    EXPECT_EQ(grid->model().text(3, 4), QStringLiteral("4.00"));
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(RowEditorTest, FollowsTheGridWhenItScrolls)
{
    form.resize(600, 160);
    QApplication::processEvents();
    editor->hide();
    grid->setCurrentCell(10, 0);
    editor->show(rate);
    EXPECT_EQ(rate->geometry().top(), grid->cellRect(10, 4).top());
    grid->setTopRow(grid->topRow() - 1);
    EXPECT_EQ(rate->geometry().top(), grid->cellRect(10, 4).top());
}

} // namespace
