/*
 * Shows one group's rights as a menu tree and a grid of forms, and saves them when OK is pressed.
 * The constructor builds the tree and then the grid, and in Edit fills both from the database and
 * keeps the stamp read with them. The user's changes live only in tick states and cell texts,
 * which are read back when OK collects the rights. That save carries the stamp from loading, and
 * the dialog closes as accepted only after it succeeds.
 */
#include "admin/forms/frmsecurityrights.h"

#include "admin/forms/adminfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/connection.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// An entry is identified by its name and index together, stored on column 0. Lookup and saving use
// this pair and not the caption, which has lost its ampersands.
constexpr int NameRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

// The menus of the menu bar that have a "Select" and an "UnSelect" button, by the order
// of their buttons.
const QStringList kButtonMenus { u"MnuFile"_s, u"MnuMaster"_s,    u"MnuTransaction"_s, u"MnuAccounts"_s,
                                 u"MnuARAP"_s, u"MnuInventory"_s, u"MnuSetting"_s,     u"MnuHousekeep"_s };

// A menu caption as a tree shows it: the access keys' ampersands dropped, "&&" one "&".
QString shownCaption(const QString &caption)
{
    // "&File" becomes "File" and "A && B" becomes "A & B", because the character after an
    // ampersand is copied without being tested itself. A lone ampersand at the very end has
    // nothing after it and is kept.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption.at(i);
    }
    return shown;
}

// The cells that can be turned over are columns 2 to 4, with Edit at 3 between these two.
// showRights() and rights() use the plain numbers 2, 3 and 4, so moving a column means changing
// them as well.
constexpr int NewColumn = 2;
constexpr int DeleteColumn = 4;

} // namespace

FrmSecurityRights::FrmSecurityRights(db::Connection &system, const QString &group, RecordMode mode,
                                     QWidget *parent)
    : TypedDialog(parent)
    , m_system(system)
    , m_group(group)
    , m_mode(mode)
{
    setObjectName(u"FrmSecurityRights"_s);
    setWindowTitle(u"Security Rights"_s);
    setWhiteBackground(this);
    build();
    // build() has to come first, since showRights() writes into the tree and grid it creates. In
    // other modes nothing is read and the stamp stays empty.
    if (m_mode == RecordMode::Edit) {
        try {
            const admin::GroupRights stored = admin::readGroupRights(m_system, m_group);
            m_loadedStamp = stored.stamp;
            showRights(stored);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    }
    // The rights as the dialog opened on them.
    typedWork().take();
    placeWhenFirstShown(this);
}

void FrmSecurityRights::build()
{
    auto *keys = FormConventions::install(this);
    // The tree is built before the buttons because their tooltips and captions come from
    // m_topItems. The grid must also exist before it is put into its frame below.
    buildTree();
    buildGrid();

    // Makes one frame of eight buttons, four to a row. With first at 1 the names run from
    // TestButton1 to TestButton8, with first at 9 from TestButton9 to TestButton16. The click
    // passes the position i, not the number in the name, so both frames address the same menus.
    const auto buttonFrame = [this](const QString &name, const QString &caption, int first, bool on) {
        auto *frame = new QGroupBox(this);
        frame->setObjectName(name);
        setWhiteBackground(frame);
        auto *row = new QGridLayout(frame);
        for (int i = 0; i < kButtonMenus.size(); ++i) {
            auto *button = makeButton(frame, u"TestButton%1"_s.arg(first + i), caption);
            button->setToolTip(m_topItems.value(i) ? m_topItems.value(i)->text(0) : QString());
            row->addWidget(button, i / 4, i % 4);
            connect(button, &QAbstractButton::clicked, this, [this, i, on] { markMenu(i, on); });
        }
        return frame;
    };
    QGroupBox *select = buttonFrame(u"Frame1"_s, u"Select"_s, 1, true);
    QGroupBox *unselect = buttonFrame(u"Frame2"_s, u"UnSelect"_s, 9, false);
    // Each pair of buttons names its menu.
    auto *captions = new QGridLayout;
    // Uses the same row and column sums as the buttons, so a caption lines up with its pair:
    // position 5 lands in row 1, column 1. A menu that was not found leaves its place empty.
    for (int i = 0; i < kButtonMenus.size(); ++i) {
        if (QTreeWidgetItem *top = m_topItems.value(i))
            captions->addWidget(new QLabel(top->text(0), this), i / 4, i % 4, Qt::AlignCenter);
    }

    QFrame *gridFrame = admin::whiteFrame(this, u"Frame3"_s);
    auto *gridLayout = new QVBoxLayout(gridFrame);
    auto *heading = new QLabel(u"Entry Rights"_s, gridFrame);
    heading->setObjectName(u"Label1"_s);
    auto *explain = new QLabel(u"Click On Cell to set Permission Y = \"Yes\" And \"  \" = No"_s, gridFrame);
    explain->setObjectName(u"Label2"_s);
    gridLayout->addWidget(heading);
    gridLayout->addWidget(m_grid, 1);
    gridLayout->addWidget(explain);

    const OkCancel buttons = makeOkCancel(this);
    keys->setCancelButton(buttons.cancel);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmSecurityRights::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(m_tree, 1);
    left->addLayout(captions);
    left->addWidget(select);
    left->addWidget(unselect);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(gridFrame, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons.row);
    resize(ui::twipsToPixelsX(14000, this), ui::twipsToPixelsY(8200, this));
}

void FrmSecurityRights::buildTree()
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"TreeMenu"_s);
    m_tree->setHeaderHidden(true);
    QList<QTreeWidgetItem *> open; // the branch at each level
    for (const MenuItem &item : admin::rightsMenuItems()) {
        // Cuts the list back to the ancestors of this item, so its last element is the parent.
        // After a level 0 branch A and a level 1 branch B the list is A, B; another level 1 item
        // shortens it to A and hangs under A. This needs parents listed before their children, and
        // each deeper level opened by a container.
        open.resize(item.level);
        auto *node = item.level == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(open.last());
        node->setText(0, shownCaption(item.caption));
        node->setData(0, NameRole, item.name);
        node->setData(0, IndexRole, item.index);
        // A branch ticks and clears its entries; it shows how many of them are ticked.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (item.isContainer())
            flags |= Qt::ItemIsAutoTristate;
        node->setFlags(flags);
        node->setCheckState(0, Qt::Unchecked);
        if (item.level == 0)
            m_topItems.append(node);
        if (item.isContainer())
            open.append(node);
    }
    // The menus the buttons name, in the buttons' order.
    QList<QTreeWidgetItem *> buttonMenus;
    // Until here m_topItems holds every top level item in tree order. It is now rearranged to
    // match kButtonMenus, with a null where a name is not found, so that later positions do not
    // shift. Code that reads m_topItems must therefore allow for null.
    for (const QString &name : kButtonMenus) {
        QTreeWidgetItem *found = nullptr;
        for (QTreeWidgetItem *top : std::as_const(m_topItems)) {
            if (top->data(0, NameRole).toString() == name)
                found = top;
        }
        buttonMenus.append(found);
    }
    m_topItems = buttonMenus;
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void FrmSecurityRights::buildGrid()
{
    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"Grid"_s);
    ui::GridModel &model = m_grid->model();
    const QList<admin::RightsForm> &forms = admin::rightsForms();
    model.setCols(5);
    // Row 0 is the heading, so form number i of the list sits in row i + 1. Column 0 has width 0
    // and carries the form name, the key by which showRights() finds a row and which rights()
    // hands to the save.
    model.setRows(int(forms.size()) + 1);
    model.setFixedRows(1);
    model.setFixedCols(0);
    const struct
    {
        const char16_t *heading;
        int width;
        ui::CellAlignment alignment;
    } columns[] = { { u"Form Name", 0, ui::CellAlignment::LeftCentre },
                    { u"Module Type", 3800, ui::CellAlignment::LeftCentre },
                    { u"New", 800, ui::CellAlignment::CentreCentre },
                    { u"Edit", 800, ui::CellAlignment::CentreCentre },
                    { u"Delete", 800, ui::CellAlignment::CentreCentre } };
    for (int col = 0; col < 5; ++col) {
        model.setText(0, col, QString::fromUtf16(columns[col].heading));
        model.setColWidth(col, columns[col].width);
        model.setColAlignment(col, columns[col].alignment);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    for (int row = 1; row <= forms.size(); ++row) {
        model.setText(row, 0, forms.at(row - 1).formName);
        model.setText(row, 1, forms.at(row - 1).moduleType);
    }
    m_grid->setCurrentCell(1, NewColumn);
    // Two filters are needed because eventFilter() takes key presses from the grid itself but
    // mouse releases from its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
}

// A left release turns the cell over and is then passed on, so the grid still gets it. Space is
// consumed, which keeps the grid from acting on it too. cellAt() gives the column as x and the row
// as y, hence the swapped arguments.
bool FrmSecurityRights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint cell = m_grid->cellAt(mouse->position().toPoint());
            toggleCell(cell.y(), cell.x());
        }
    } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            toggleCell(m_grid->row(), m_grid->col());
            return true;
        }
    }
    return TypedDialog::eventFilter(watched, event);
}

void FrmSecurityRights::toggleCell(int row, int col)
{
    // Clicks on the heading, on the two name columns or outside the cells end here without effect.
    if (row < 1 || row >= m_grid->model().rows() || col < NewColumn || col > DeleteColumn)
        return;
    ui::GridModel &model = m_grid->model();
    // Only an exact "Y" counts as set; any other text turns into "Y".
    model.setText(row, col, model.text(row, col) == QLatin1String("Y") ? QString() : u"Y"_s);
}

// Walks the whole tree and returns the first entry matching both name and index. Names are
// compared without regard to case, so stored rows may differ in case from the menu table.
QTreeWidgetItem *FrmSecurityRights::menuItem(const QString &name, int index) const
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if ((*it)->data(0, NameRole).toString().compare(name, Qt::CaseInsensitive) == 0
            && (*it)->data(0, IndexRole).toInt() == index)
            return *it;
    }
    return nullptr;
}

void FrmSecurityRights::markMenu(int topMenu, bool on)
{
    QTreeWidgetItem *top = m_topItems.value(topMenu);
    if (!top)
        return;
    // The branch's auto tristate carries the mark to every entry below it.
    top->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void FrmSecurityRights::showRights(const admin::GroupRights &rights)
{
    // Ticks are only added, never cleared, so this relies on the freshly built, unticked tree.
    // Grants that match no entry are passed over, and branches are left to take their state from
    // their entries.
    for (const MenuGrant &grant : rights.menus) {
        QTreeWidgetItem *item = menuItem(grant.name, grant.index);
        // A row for an array entry kept without its index names none of its entries.
        if (item && item->childCount() == 0)
            item->setCheckState(0, Qt::Checked);
    }
    ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row) {
        for (const admin::FormRight &right : rights.forms) {
            // Forms without a stored right keep blank cells. The loop runs on after a match, so
            // the last of several rights for one form wins.
            if (right.formName.compare(model.text(row, 0), Qt::CaseInsensitive) != 0)
                continue;
            model.setText(row, 2, right.newRecord ? u"Y"_s : QString());
            model.setText(row, 3, right.editRecord ? u"Y"_s : QString());
            model.setText(row, 4, right.deleteRecord ? u"Y"_s : QString());
        }
    }
}

admin::GroupRights FrmSecurityRights::rights() const
{
    admin::GroupRights rights;
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        // Only entries without children are collected: a branch with two of its three entries
        // ticked yields two grants and none for itself.
        if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
            rights.menus.append({ (*it)->data(0, NameRole).toString(), (*it)->data(0, IndexRole).toInt() });
    }
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row) {
        const auto yes = [&](int col) { return model.text(row, col) == QLatin1String("Y"); };
        // Every form gives a right, even with all three cells blank.
        rights.forms.append({ model.text(row, 0), model.text(row, 1), yes(2), yes(3), yes(4) });
    }
    return rights;
}

void FrmSecurityRights::ok()
{
    admin::GroupRights shown = rights();
    // rights() leaves the stamp unset, so the one read at loading is added before the save.
    shown.stamp = m_loadedStamp;
    try {
        const SaveOutcome saved = admin::saveGroupRights(m_system, m_mode, m_group, shown);
        if (!saved.saved()) {
            // The ticks and cells stay as the user left them.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    // Reached only after a successful save; the calling form takes Accepted to mean that the group
    // is stored.
    accept();
}

} // namespace vantrel
