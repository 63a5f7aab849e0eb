#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace vantrel {

// How a menu entry shows its form.
enum class ShowMode {
    Child, // the form's single instance, inside the main window
    Modal, // the form's single instance, as a dialog
    ModalNew, // a fresh instance as a dialog, discarded when closed
};

// One item of the main window's menu tree: a title on the menu bar, a sub-menu, an entry
// or a separator. Entries of a control array share a name and differ by index; the
// rights rows name them by both.
struct MenuItem
{
    QString name; // control name; empty for an unnamed separator
    int index = -1; // index within its control array; -1 when not an array
    QString caption; // "-" for a separator
    int level = 0; // 0 for a title on the menu bar
    bool hasChildren = false;

    // What choosing the entry does: show `form` (with `openFor` set first), or run
    // `command` (with `argument`) in the main window.
    QString form;
    ShowMode mode = ShowMode::Child;
    QString openFor;
    bool trapped = false; // a failure to show the form is reported with its text
    QString command;
    QString argument;

    bool isSeparator() const { return caption == QLatin1String("-"); }
    // Titles and sub-menus carry no check mark; rights never disable them.
    bool isContainer() const { return level == 0 || hasChildren; }
    // "MnuSales(2)" for an array entry, "MnuArea" otherwise.
    QString key() const;
};

// The whole menu tree of the main window, in the order of its controls.
const QList<MenuItem> &mainMenu();

// A menu entry granted to a rights group (a UserGroupMnu row).
struct MenuGrant
{
    QString name;
    int index = -1;
};

// Which items a user of a rights group may use: an item that is granted (name, and index
// for array entries), and every title and sub-menu. Nothing else: a group without a grant
// gets the titles alone.
QList<bool> menuItemsEnabled(const QList<MenuItem> &items, const QList<MenuGrant> &grants);

} // namespace vantrel
