#include "inventory/forms/godowncolumns.h"

#include "inventory/documents/stockkinds.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// At the form's own size a godown column grows no wider than this: the form would
// otherwise outgrow the screen for one long name.
constexpr int MostGodownTwips = 3600;
// The cell's text indent on both sides and the editor's frame.
constexpr int CellRoom = 14;

} // namespace

GodownColumns::GodownColumns(DocumentEntryFrame &form, const inventory::StockKindInfo &kind,
                             db::Connection &company, QList<DocumentEntryFrame::Column> &columns)
    : QObject(&form)
    , m_form(form)
{
    for (inventory::LineField f : { inventory::LineField::Godown, inventory::LineField::InGodown }) {
        const int col = kind.column(f);
        if (col > 1 && col < columns.size() && columns.at(col).twips > 0)
            m_godownColumns << col;
    }
    if (m_godownColumns.isEmpty())
        return;
    ui::Grid &grid = *form.grid();
    int widest = 0;
    try {
        const db::Rows names = company.select(u"SELECT GodownDesc FROM Godown"_s);
        for (const db::Rows::Row row : names)
            widest = std::max(widest, grid.fontMetrics().horizontalAdvance(row.text(0)));
    } catch (const db::Error &) {
        return; // without the names the columns keep their design width
    }
    m_wantedTwips = ui::pixelsToTwipsX(widest + CellRoom, &grid);
    const int atLeast = std::min(m_wantedTwips, MostGodownTwips);
    int grown = 0;
    for (int col : std::as_const(m_godownColumns)) {
        const int more = std::max(atLeast - columns.at(col).twips, 0);
        columns[col].twips += more;
        grown += more;
    }
    if (grown == 0)
        return;
    // The grid grows with its godown columns: the product keeps its room. The form is not
    // shown yet, and Qt leaves the layouts around a widget not shown to learn of its new
    // least width by themselves: each is told.
    grid.setMinimumWidth(grid.minimumWidth() + ui::twipsToPixelsX(grown, &grid));
    for (QWidget *w = &grid; w != &form; w = w->parentWidget()) {
        w->updateGeometry();
        if (QLayout *around = w->parentWidget()->layout())
            around->invalidate();
    }
}

void GodownColumns::follow(const QList<DocumentEntryFrame::Column> &columns)
{
    m_baseTwips.clear();
    for (const DocumentEntryFrame::Column &c : columns)
        m_baseTwips << c.twips;
    m_form.grid()->installEventFilter(this);
    if (!m_godownColumns.isEmpty() && m_wantedTwips > 0)
        m_form.installEventFilter(this);
    spread();
}

bool GodownColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.grid() && event->type() == QEvent::Resize)
        spread();
    if (watched == &m_form && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        // The child window takes its place in the main window as it shows: the room beside
        // it is known once it has.
        QTimer::singleShot(0, this, &GodownColumns::widenIntoTheRoomBeside);
    }
    return QObject::eventFilter(watched, event);
}

void GodownColumns::widenIntoTheRoomBeside()
{
    auto *window = qobject_cast<QMdiSubWindow *>(m_form.parentWidget());
    if (!window || !window->mdiArea() || window->isMaximized() || window->isMinimized())
        return;
    ui::Grid &grid = *m_form.grid();
    const int wanted = ui::twipsToPixelsX(m_wantedTwips, &grid);
    int lacking = 0;
    for (int col : std::as_const(m_godownColumns)) {
        // A pixel more for each column than the name's own: the widths go through twips.
        if (grid.columnPixels(col) < wanted)
            lacking += wanted - grid.columnPixels(col) + 1;
    }
    const int room = window->mdiArea()->viewport()->width() - (window->geometry().right() + 1);
    const int more = std::min(lacking, room);
    if (more > 0)
        window->resize(window->width() + more, window->height());
}

void GodownColumns::spread()
{
    ui::Grid &grid = *m_form.grid();
    if (m_baseTwips.size() != grid.model().cols() || m_baseTwips.size() < 2)
        return;
    QList<int> widths = m_baseTwips;
    // The room past the grid's least width, where the columns stand as laid out.
    int room = std::max(ui::pixelsToTwipsX(grid.width() - grid.minimumWidth(), &grid), 0);
    if (!m_godownColumns.isEmpty()) {
        const int each = room / int(m_godownColumns.size());
        for (int col : std::as_const(m_godownColumns)) {
            const int more = std::clamp(m_wantedTwips - widths.at(col), 0, each);
            widths[col] += more;
            room -= more;
        }
    }
    widths[1] += room;
    ui::GridModel &model = grid.model();
    for (int col = 0; col < widths.size(); ++col) {
        m_form.setColumnTwips(col, widths.at(col));
        if (col != 1 && model.colWidth(col) != widths.at(col))
            model.setColWidth(col, widths.at(col));
    }
    m_form.applyParticularsWidth();
}

} // namespace vantrel
