#pragma once

#include "admin/users.h"

#include "core/kit/typedwork.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class Grid;
}

// The rights of one group (caption "Security Rights"): the main window's menus as a tree
// whose entries are ticked for the menu items the group's users may open (a ticked
// branch ticks its entries; "Select" and "UnSelect" tick or clear a whole menu), and a
// grid of the entry forms whose New, Edit and Delete cells show "Y" where the group may
// use the button (a click, or Space, turns a cell over). The tree is made from the main
// window's own menu table, so every item can be granted and the rows name the items as
// the main window does. OK replaces the group's rows in one unit of work; a failure shows
// its text and the dialog stays, and so does a refusal (in EDIT, another desk changed or
// deleted the group since the dialog read its rights), with the ticks as they are. Cancel
// writes nothing; it, Esc and the close button ask first when a tick or a cell was changed
// since the dialog opened.
class FrmSecurityRights : public TypedDialog
{
    Q_OBJECT
public:
    // In EDIT the dialog shows the group's stored rights; in NEW nothing is ticked.
    FrmSecurityRights(db::Connection &system, const QString &group, RecordMode mode,
                      QWidget *parent = nullptr);

    QTreeWidget *menuTree() const { return m_tree; }
    ui::Grid *grid() const { return m_grid; }
    // The tree item of a menu item (`index` for array entries), or nullptr.
    QTreeWidgetItem *menuItem(const QString &name, int index = -1) const;
    // The rights as the dialog shows them.
    admin::GroupRights rights() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTree();
    void buildGrid();
    void showRights(const admin::GroupRights &rights);
    void markMenu(int topMenu, bool on);
    void toggleCell(int row, int col);
    void ok();

    db::Connection &m_system;
    QString m_group;
    RecordMode m_mode;
    QString m_loadedStamp; // read with the rights shown
    QTreeWidget *m_tree = nullptr;
    ui::Grid *m_grid = nullptr;
    QList<QTreeWidgetItem *> m_topItems; // the menus of the menu bar, in order
};

} // namespace vantrel
