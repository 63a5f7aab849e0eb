#pragma once

#include "core/kit/documentframe.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace vantrel {

namespace db {
class Connection;
}
namespace inventory {
struct StockKindInfo;
}

// The godown columns of a stock form's grid show the company's godown names whole. At the
// form's own size they are as wide as the longest name needs, up to a limit, and the grid
// grows with them so that the product keeps its room. A grid made wider than that (a
// larger window) gives its room to the columns: first to the godown columns, up to the
// whole of the longest name, then to the product, so that no room stands unused beside
// the columns while a name is cut. A form that opens as a child window of the main window
// with a name still cut takes the room beside it there, as much as the name needs.
class GodownColumns final : public QObject
{
public:
    // Widens the godown columns of `columns` and the grid's least width, before the form
    // lays its columns out.
    GodownColumns(DocumentEntryFrame &form, const inventory::StockKindInfo &kind, db::Connection &company,
                  QList<DocumentEntryFrame::Column> &columns);

    // From the columns' layout on: the columns follow the grid's width.
    void follow(const QList<DocumentEntryFrame::Column> &columns);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void spread();
    void widenIntoTheRoomBeside();

    DocumentEntryFrame &m_form;
    QList<int> m_godownColumns;
    int m_wantedTwips = 0; // the longest name, whole
    QList<int> m_baseTwips; // the columns at the grid's least width
    bool m_shown = false;
};

} // namespace vantrel
