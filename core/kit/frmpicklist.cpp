/*
 * Shows query rows in a grid, searches them as the user types, and gives back the row picked or
 * the rows ticked. showPickList() drives it: it fills and sizes the grid, runs the form and reads
 * the result from it. Keys pass through eventFilter() before the control that has the focus, and
 * search text moves the current row. Grid row 0 holds the headings, so record n of RsList is grid
 * row n + 1; where rows are ticked, column 0 holds the ticks and the fields start at column 1. A
 * hidden current row stands for "nothing chosen".
 */
#include "core/kit/frmpicklist.h"

#include "core/entry/fixedwidth.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedtext.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <algorithm>

namespace vantrel {

namespace {

// What a ticked row shows in column 0. isMarked() takes a text of any kind there as a tick.
const QString Marked = QStringLiteral(">>");
constexpr int SearchLimit = 50;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 495;
// The list keeps the current row within this many rows of its top row.
constexpr int RowsBelowTop = 13;

QRect toPixels(const QRect &twips, const QWidget *reference)
{
    return QRect(ui::twipsToPixelsX(twips.x(), reference), ui::twipsToPixelsY(twips.y(), reference),
                 ui::twipsToPixelsX(twips.width(), reference), ui::twipsToPixelsY(twips.height(), reference));
}

// The columns a list was given are widened to the texts they show, headings and rows
// alike (a short name of fifteen capitals does not fit 1500 twips), as far as the screen
// leaves room for the form: the widened columns share what room there is.
void fitColumnsToTexts(ui::Grid &grid)
{
    ui::GridModel &model = grid.model();
    const QFontMetrics metrics(grid.font());
    // The grid's indent on either side of a text, and a pixel of the cell's line.
    constexpr int Padding = 2 * 3 + 2;
    // The rows measured: enough for any list a user reads through.
    constexpr int MeasuredRows = 2000;
    // One more than the measured records, for the heading row: a list of 5000 records has 5001
    // rows, of which 2001 are measured.
    const int rows = std::min(model.rows(), MeasuredRows + 1);
    int sum = 0;
    int wanted = 0;
    // How many twips each column lacks; 0 for one that keeps its width.
    QList<int> more(model.cols(), 0);
    for (int col = 0; col < model.cols(); ++col) {
        const int width = model.colWidth(col) < 0 ? ui::Grid::DefaultColumnTwips : model.colWidth(col);
        // Summed before columns are skipped, since the tick column takes room on the screen too. A
        // column of width 0 stays hidden and a fixed one keeps its width.
        sum += width;
        if (width == 0 || col < model.fixedCols())
            continue;
        int pixels = 0;
        for (int row = 0; row < rows; ++row)
            pixels = std::max(pixels, metrics.horizontalAdvance(model.text(row, col)));
        const int needed = ui::pixelsToTwipsX(pixels + Padding, &grid);
        if (needed > width) {
            more[col] = needed - width;
            wanted += needed - width;
        }
    }
    if (wanted == 0)
        return;
    const QScreen *screen = grid.screen() ? grid.screen() : QGuiApplication::primaryScreen();
    // The form is 500 twips wider than its columns; a window frame takes a little more.
    const int room = screen ? ui::pixelsToTwipsX(screen->availableGeometry().width(), &grid) - sum - 800 : wanted;
    // A screen 15360 twips wide and columns of 12000 leave 15360 - 12000 - 800 = 2560. With no
    // room left, the columns keep the widths they were given.
    if (room <= 0)
        return;
    for (int col = 0; col < model.cols(); ++col) {
        if (more[col] == 0)
            continue;
        const int width = model.colWidth(col) < 0 ? ui::Grid::DefaultColumnTwips : model.colWidth(col);
        // If the columns lack 3000 twips and there is room for 2000, one that lacks 1200 gets 1200
        // * 2000 / 3000 = 800. The division rounds down, so the shares together do not exceed the
        // room, and 64 bits keep the product from overflowing. `wanted` is above 0 here.
        const int added = wanted <= room ? more[col] : int(qint64(more[col]) * room / wanted);
        model.setColWidth(col, width + added);
    }
}

// Three columns give F0, F1 and F2. At least F0 is named, so that a result has a first field even
// for a grid without columns.
QStringList fieldNames(int columns)
{
    QStringList names;
    for (int i = 0; i < std::max(1, columns); ++i)
        names.append(QStringLiteral("F%1").arg(i));
    return names;
}

} // namespace

FrmPickList::FrmPickList(QWidget *parent)
    : QDialog(parent)
    , RsSelectData(QStringList { QStringLiteral("F0") })
    , m_listFrame(new QFrame(this))
    , m_lowerFrame(new QFrame(this))
{
    setObjectName(QStringLiteral("FrmPickList"));
    setModal(true);
    m_listFrame->setFrameShape(QFrame::Box);
    m_lowerFrame->setFrameShape(QFrame::Box);

    m_grid = new ui::Grid(m_listFrame);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setFont(QFont(QStringLiteral("Arial"), 9));
    m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);

    m_searchLabel = new QLabel(QStringLiteral("Search"), m_lowerFrame);
    m_search = new QLineEdit(m_lowerFrame);
    m_search->setObjectName(QStringLiteral("TxtDesc"));
    m_search->setReadOnly(true);
    m_search->setMaxLength(SearchLimit);
    // The box only displays the search text. The keys reach it through eventFilter(), and the
    // focus stays with the grid.
    m_search->setFocusPolicy(Qt::NoFocus);

    m_markFrame = new QFrame(m_lowerFrame);
    m_markFrame->setFrameShape(QFrame::Box);
    m_selectAll = makeButton(m_markFrame, QStringLiteral("CmdSelectAll"), QStringLiteral("Select &All"));
    m_unselectAll
        = makeButton(m_markFrame, QStringLiteral("CmdUnSelectAll"), QStringLiteral("&UnSelect All"));
    m_inverse = makeButton(m_markFrame, QStringLiteral("CmdInver"), QStringLiteral("&Inverse"));
    m_ok = makeButton(m_lowerFrame, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
    m_cancel = makeButton(m_lowerFrame, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));

    // The focus goes back to the grid after each of the mark buttons, because Space and Enter tick
    // rows only there.
    connect(m_selectAll, &QAbstractButton::clicked, this, [this] {
        markAll(true);
        m_grid->setFocus();
    });
    connect(m_unselectAll, &QAbstractButton::clicked, this, [this] {
        markAll(false);
        m_grid->setFocus();
    });
    connect(m_inverse, &QAbstractButton::clicked, this, [this] {
        invertMarks();
        m_grid->setFocus();
    });
    connect(m_ok, &QAbstractButton::clicked, this, &FrmPickList::pick);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_grid, &ui::Grid::enterCell, this, [this](int row, int) { enterCell(row); });
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int, int) {
        if (isMultiple())
            toggleCurrent();
        else if (m_grid->model().fixedCols() == 0)
            pick();
    });

    // The form sees every key first, whichever of its controls has the focus.
    const auto controls = findChildren<QWidget *>();
    // Runs last in the constructor: a control created later would not be watched. The search goes
    // through all levels, so it finds the grid's viewport too, whose mouse presses tickClicked()
    // needs.
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

FrmPickList::~FrmPickList() = default;

int FrmPickList::dataRows() const
{
    return std::max(0, m_grid->model().rows() - m_grid->model().fixedRows());
}

void FrmPickList::bindList()
{
    ui::GridModel &model = m_grid->model();
    const int fixedCols = model.fixedCols();
    // An empty RsList leaves the grid with the heading row alone, so no more than one row may stay
    // fixed before the fill.
    model.setFixedRows(std::min(model.fixedRows(), 1));
    // The whole list in one reset of the model: a change per cell costs more than the
    // list's query.
    const int records = int(RsList.size());
    const int fields = int(RsList.columnCount());
    // The grid's new size, then the cell where the block starts, then the block's size. Twenty
    // records of three fields behind a tick column make 21 rows by 4 columns, with the first field
    // of record 0 at row 1, column 1.
    model.fillBlock(1 + records, fixedCols + fields, 1, fixedCols, records, fields,
                    [this](int record, int field) { return RsList[record].text(field); });
    model.setFixedRows(1);
}

// All measures are in twips. The heights depend only on whether rows are ticked; the width follows
// the columns.
FrmPickList::Layout FrmPickList::layoutFor(bool multiple, int columnWidthSum)
{
    const int s = columnWidthSum;
    Layout layout;
    layout.form = QSize(s + 500, multiple ? 6925 : 6200);
    const int okTop = multiple ? 1525 : 690;
    const int cancelTop = multiple ? 1530 : 690;
    const int lowerHeight = okTop + ButtonHeight + 150;
    // The list gets what the lower part leaves. Without ticks that part is 690 + 495 + 150 = 1335
    // high and the list 6200 - 1335 = 4865; with ticks they are 2170 and 4755.
    const int listHeight = layout.form.height() - lowerHeight;
    layout.listFrame = QRect(0, 0, s + 500, listHeight);
    layout.grid = QRect(100, 100, s + 300, listHeight - 200);
    layout.lowerFrame = QRect(0, listHeight, s + 500, lowerHeight);
    layout.markFrame = QRect(250, 550, s, 850);
    // For columns of 6000 the form is 6500 wide: OK starts at (6500 - 1950) / 2 - 100 = 2175, and
    // Cancel at 3250, after a gap of 100.
    const int okLeft = (layout.form.width() - ButtonWidth - ButtonWidth) / 2 - 100;
    layout.ok = QRect(okLeft, okTop, ButtonWidth, ButtonHeight);
    layout.cancel = QRect(okLeft + ButtonWidth + 100, cancelTop, ButtonWidth, ButtonHeight);
    return layout;
}

// Reads the column widths and the mode, so both must be final before the call.
void FrmPickList::FormSetting()
{
    setWhiteBackground(this);
    setWhiteBackground(m_listFrame);
    setWhiteBackground(m_lowerFrame);
    setWhiteBackground(m_markFrame);
    m_grid->setFixedBackColour(0xFFFFFF);
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("Search List"));

    const ui::GridModel &model = m_grid->model();
    int sum = 0;
    for (int col = 0; col < model.cols(); ++col) {
        const int width = model.colWidth(col);
        // A negative width stands for the grid's default and has to be counted as such, or the
        // form would come out too narrow.
        sum += width < 0 ? ui::Grid::DefaultColumnTwips : width;
    }
    const Layout layout = layoutFor(isMultiple(), sum);
    setFixedSize(ui::twipsToPixelsX(layout.form.width(), this),
                 ui::twipsToPixelsY(layout.form.height(), this));
    m_listFrame->setGeometry(toPixels(layout.listFrame, this));
    m_grid->setGeometry(toPixels(layout.grid, this));
    m_lowerFrame->setGeometry(toPixels(layout.lowerFrame, this));
    m_searchLabel->setGeometry(toPixels(QRect(250, 150, 700, 255), this));
    // The search box is 800 narrower than the columns, but within 600 and 3000: columns of 2000
    // give 1200, and columns of 5000 give 3000.
    m_search->setGeometry(toPixels(QRect(1000, 100, std::min(3000, std::max(600, sum - 800)), 315), this));
    m_markFrame->setGeometry(toPixels(layout.markFrame, this));
    // Three buttons and four gaps of 100 share the frame. A frame of 3400 gives buttons of 1000;
    // the width stays between 300 and 1300.
    const int markWidth = std::max(300, std::min(1300, (layout.markFrame.width() - 400) / 3));
    const QList<QAbstractButton *> marks = { m_selectAll, m_unselectAll, m_inverse };
    for (int i = 0; i < marks.size(); ++i)
        marks[i]->setGeometry(toPixels(QRect(100 + i * (markWidth + 100), 200, markWidth, 450), this));
    m_markFrame->setVisible(isMultiple());
    m_ok->setGeometry(toPixels(layout.ok, this));
    m_cancel->setGeometry(toPixels(layout.cancel, this));
}

void FrmPickList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show sets the starting row and search; a later one keeps where the user was.
    if (m_opened)
        return;
    m_opened = true;
    if (isMultiple())
        m_grid->model().setColAlignment(0, ui::CellAlignment::RightCentre);
    // The first record, in the first column behind the ticks, which makes that field the one
    // searched.
    m_grid->setCurrentCell(1, m_grid->model().fixedCols());
    m_grid->setFocus(Qt::OtherFocusReason);
    // A space opens the list without being searched for: no name starts with one, and the
    // letters typed next would find nothing behind it. Any other character typed, of any
    // script, starts the search.
    const QString key = ui::typedCharacter(SerchKey);
    if (FormConventions::autoPopup() && !key.isEmpty() && key != QLatin1String(" "))
        setSearchText(key);
    // After the show has finished: Enter among them closes the form.
    if (!m_typedAhead.empty())
        QMetaObject::invokeMethod(this, &FrmPickList::handleKeysTypedAhead, Qt::QueuedConnection);
}

void FrmPickList::takeUpKeys(std::vector<std::unique_ptr<QKeyEvent>> keys)
{
    // Takes over the events. This must happen before the form is shown, since showEvent() decides
    // then whether to handle them.
    m_typedAhead = std::move(keys);
}

void FrmPickList::handleKeysTypedAhead()
{
    // Moved out of the member first, so the events live until the loop ends and a second call
    // finds none.
    const std::vector<std::unique_ptr<QKeyEvent>> keys = std::move(m_typedAhead);
    m_typedAhead.clear();
    for (const auto &key : keys) {
        // A key may have closed the form, as Enter does on a pick; the keys after it are dropped.
        if (!isVisible())
            return;
        // Asked anew for each key, because the one before may have moved the focus, for instance
        // from the last row to OK.
        QWidget *receiver = focusWidget() ? focusWidget() : m_grid;
        key->setAccepted(true);
        // Sent to the control directly, the event still passes the form's filter, so a key typed
        // early acts like one typed now.
        QCoreApplication::sendEvent(receiver, key.get());
    }
}

QString FrmPickList::searchText() const
{
    return m_search->text();
}

void FrmPickList::setSearchText(const QString &text)
{
    m_search->setText(cutToLength(text, SearchLimit));
    search();
}

void FrmPickList::search()
{
    const QString text = m_search->text();
    // No search text, or only blanks, goes back to the first record and shows the current row
    // again.
    if (text.trimmed().isEmpty()) {
        m_grid->setCurrentCell(1, m_grid->col());
        m_grid->setTopRow(1);
        m_grid->setCurrentHidden(false);
        return;
    }
    if (RsList.isEmpty())
        return;
    // The column the user stands in is the one searched. Behind a tick column, grid column 1 is
    // field 0; the check below refuses a column that has no field.
    const qsizetype field = m_grid->col() - m_grid->model().fixedCols();
    if (field < 0 || field >= RsList.columnCount())
        return;
    const qsizetype found = firstStartingWith(field, text);
    if (found >= 0) {
        m_grid->setCurrentCell(int(found) + 1, m_grid->col());
        m_grid->setCurrentHidden(false);
        return;
    }
    // Nothing starts with the search text: no row is shown as chosen, so that Enter cannot
    // take a row the user did not ask for. Backspace, or a move, brings one back.
    m_grid->setCurrentHidden(true);
}

// Gives the index of the first matching record, counted from 0 without the heading row, or -1.
qsizetype FrmPickList::firstStartingWith(qsizetype field, const QString &text)
{
    if (!FoldTexts)
        return RsList.findPrefix(field, text);
    try {
        // A column is folded once, at its first search, and then kept, so that further letters
        // fold only the search text. The kept texts belong to RsList as it was then; it must not
        // change afterwards.
        auto folded = m_folded.find(field);
        if (folded == m_folded.end()) {
            QStringList texts;
            texts.reserve(RsList.size());
            for (qsizetype row = 0; row < RsList.size(); ++row)
                texts.append(RsList[row].text(field));
            // Stored only after the folding succeeded. If it throws, nothing is kept and the next
            // search tries again.
            folded = m_folded.insert(field, FoldTexts(texts));
        }
        const QStringList searched = FoldTexts({ text });
        const QString prefix = searched.isEmpty() ? text : searched.first();
        for (qsizetype row = 0; row < folded->size(); ++row) {
            if (folded->at(row).startsWith(prefix))
                return row;
        }
        return -1;
    } catch (const db::Error &) {
        // The books did not answer: the search folds no more than both engines do, so it
        // never takes one name for another.
        return RsList.findPrefix(field, text);
    }
}

bool FrmPickList::nothingChosen() const
{
    return m_grid->isCurrentHidden();
}

void FrmPickList::enterCell(int row)
{
    // With top row 1, row 14 still fits. Row 15 is 14 rows away and moves the top to 15 - 13 = 2.
    if (row - m_grid->topRow() >= RowsBelowTop + 1)
        m_grid->setTopRow(row - RowsBelowTop);
}

bool FrmPickList::isMarked(int row) const
{
    // The ticks are kept nowhere but in the grid's own text.
    return !m_grid->model().text(row, 0).isEmpty();
}

void FrmPickList::setMark(int row, bool marked)
{
    m_grid->model().setText(row, 0, marked ? Marked : QString());
}

void FrmPickList::markAll(bool marked)
{
    // Ctrl+A and Ctrl+D arrive here from lists without ticks too, where column 0 holds a field
    // that a mark would overwrite.
    if (!isMultiple())
        return;
    for (int row = 1; row < m_grid->model().rows(); ++row)
        setMark(row, marked);
}

void FrmPickList::invertMarks()
{
    if (!isMultiple())
        return;
    for (int row = 1; row < m_grid->model().rows(); ++row)
        setMark(row, !isMarked(row));
}

void FrmPickList::toggleCurrent()
{
    if (nothingChosen())
        return;
    const int row = m_grid->row();
    // Row 0 is the heading and takes no tick.
    if (row >= 1)
        setMark(row, !isMarked(row));
}

bool FrmPickList::tickClicked(QMouseEvent *event)
{
    if (!isMultiple() || event->button() != Qt::LeftButton)
        return false;
    const QPoint cell = m_grid->cellAt(event->position().toPoint());
    const ui::GridModel &model = m_grid->model();
    // Only a press on a record's tick cell counts. Anything else goes on to the grid, which
    // selects the cell itself.
    if (cell.x() < 0 || cell.x() >= model.fixedCols() || cell.y() < model.fixedRows())
        return false;
    // The current cell goes to the first field, not to the tick column, since search() finds no
    // field for a fixed column.
    m_grid->setCurrentCell(cell.y(), model.fixedCols());
    m_grid->setCurrentHidden(false);
    m_grid->setFocus(Qt::MouseFocusReason);
    setMark(cell.y(), !isMarked(cell.y()));
    return true;
}

void FrmPickList::pick()
{
    // A search that found nothing chose no row: the list stays open.
    if (!isMultiple() && nothingChosen())
        return;
    const ui::GridModel &model = m_grid->model();
    // One field for each grid column, taken as the grid shows it and not from RsList.
    db::Rows picked(fieldNames(model.cols()));
    const qsizetype fields = picked.columnCount();
    if (isMultiple()) {
        for (int row = 1; row < model.rows(); ++row) {
            if (!isMarked(row))
                continue;
            QVariantList values;
            for (qsizetype i = 0; i < fields; ++i)
                values.append(model.text(row, 1));
            picked.append(values);
        }
    } else if (m_grid->row() >= 1) {
        // Without ticks there is no column in front of the fields, so grid column i is field i.
        QVariantList values;
        for (qsizetype i = 0; i < fields; ++i)
            values.append(model.text(m_grid->row(), int(i)));
        picked.append(values);
    }
    RsSelectData = picked;
    // True when as many rows were picked as the list has. Picking the one row of a single-row list
    // sets it as well.
    SelectAllData = picked.size() >= dataRows();
    QDialog::accept();
}

bool FrmPickList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_grid->viewport())
        return tickClicked(static_cast<QMouseEvent *>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool alt = key->modifiers() & Qt::AltModifier;
    const QString text = key->text();

    // The apostrophe is dropped whatever control has the focus, so typing cannot bring it into the
    // search text.
    if (text == QLatin1String("'"))
        return true;
    switch (key->key()) {
    case Qt::Key_Delete:
        // Emptying the search text also takes the list back to its first record.
        setSearchText(QString());
        return true;
    case Qt::Key_Backspace:
        // The last character typed goes: a vowel sign leaves its letter, a character of two
        // halves goes whole.
        if (!m_search->text().isEmpty())
            setSearchText(ui::withoutLastCharacter(m_search->text()));
        return true;
    case Qt::Key_A:
    case Qt::Key_D:
        // Ctrl+A ticks all rows and Ctrl+D none. Without Ctrl the letters leave the switch and
        // join the search text. Ctrl with Alt is not taken as Ctrl, as Windows reports AltGr that
        // way.
        if (ctrl && !alt) {
            markAll(key->key() == Qt::Key_A);
            return true;
        }
        break;
    case Qt::Key_Space:
        // Where rows are ticked, Space ticks the current row as a click on its tick does.
        if (isMultiple() && watched == m_grid && !ctrl && !alt) {
            toggleCurrent();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Where one row is chosen, Enter picks it whichever control has the focus; pick() keeps
        // the list open if the search found nothing.
        if (!isMultiple()) {
            pick();
            return true;
        }
        if (watched == m_grid) {
            if (nothingChosen())
                return true;
            // Enter ticks the row and steps down, so holding it ticks a run of rows. In a grid of
            // 4 rows, row 3 is the last record, and from there the focus goes to OK.
            toggleCurrent();
            if (m_grid->row() < m_grid->model().rows() - 1)
                m_grid->setCurrentCell(m_grid->row() + 1, m_grid->col());
            else
                m_ok->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // On a button, Enter is left to the button.
        return false;
    default:
        break;
    }
    if (!ctrl && !alt && ui::isTypedText(text)) {
        // At the limit a further character is used up without effect, and no new search runs.
        if (m_search->text().size() < SearchLimit)
            setSearchText(m_search->text() + text);
        return true;
    }
    return false;
}

QString PickResult::first() const
{
    // Empty when nothing was picked, but also when the first field of the picked row is empty;
    // `selected` tells the two apart.
    return selected.isEmpty() ? QString() : selected.first().text(0);
}

namespace {

// A running count for the whole program, raised in showPickList() and read through
// pickListChoices().
int &choicesMade()
{
    static int choices = 0;
    return choices;
}

} // namespace

int pickListChoices()
{
    return choicesMade();
}

PickResult showPickList(const db::Rows &rows, const PickList &list, QWidget *parent)
{
    // Nothing to list: the message takes the place of the form, and the result has no rows, just
    // as after a cancel.
    if (rows.isEmpty()) {
        showInformation(list.emptyMessage);
        return { db::Rows(QStringList { QStringLiteral("F0") }), false };
    }
    FrmPickList form(parent);
    const bool multiple = list.mode == QLatin1String("MULTIPAL");
    ui::GridModel &model = form.grid()->model();
    // The fixed columns go first, since a list without ticks sets the column count to 0 and none
    // could stay fixed. bindList() then adds the fields behind whatever is fixed.
    model.setFixedCols(0);
    model.setCols(multiple ? 1 : 0);
    model.setFixedCols(multiple ? 1 : 0);
    form.RsList = rows;
    form.bindList();
    const int first = model.fixedCols();
    if (multiple)
        model.setColWidth(0, 500);
    // Headings beyond the fields are ignored. Fields beyond the headings keep their width and are
    // aligned left below.
    for (int i = 0; i < list.columns.size() && first + i < model.cols(); ++i) {
        model.setColWidth(first + i, list.columns.at(i).width);
        model.setText(0, first + i, list.columns.at(i).heading);
    }
    for (int col = 0; col < model.cols(); ++col) {
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
        if (col >= first) {
            const qsizetype i = col - first;
            model.setColAlignment(
                col, i < list.columns.size() ? list.columns.at(i).alignment : ui::CellAlignment::LeftCentre);
        }
    }
    // Needs the widths and headings set above and has to come before FormSetting(), which sizes
    // the form by the final widths.
    fitColumnsToTexts(*form.grid());
    form.TagType = list.mode;
    form.setWindowTitle(list.caption);
    form.SerchKey = list.searchKey;
    form.FoldTexts = list.fold;
    // Comes after the caption, because it puts in a title of its own where that is empty.
    form.FormSetting();
    form.takeUpKeys(takeKeysTypedAhead());
    runModal(form);
    // A cancelled form still holds the empty selection it was built with.
    PickResult result { form.RsSelectData, form.SelectAllData };
    // A cancel is not counted, nor is an OK with no row ticked.
    if (!result.first().isEmpty() || result.selectAll)
        ++choicesMade();
    return result;
}

} // namespace vantrel
