#pragma once

#include "core/session/menus.h"

#include <QtCore/QHash>
#include <QtWidgets/QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QMenu;

namespace vantrel {

// The program's main window `MDIForm1`: the menu bar that is the only way into the
// system's functions, the area the child forms live in, and the status bar with the
// company, its period, the user and the short keys.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // What a menu command does; `argument` is the entry's argument ("INCOME" ...).
    using Command = std::function<void(MainWindow &window, const QString &argument)>;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Commands that are not forms ("FileOpen", "LogOff", "BackupCompany", ...) are given by
    // the subsystem that owns them; entries without a form or command stay disabled, and
    // so do those whose `available` answers false (a program that is not installed).
    static void registerCommand(const QString &name, Command command, std::function<bool()> available = {});
    // Runs the registered command `name` with `argument` as its menu entry would; false, and
    // nothing run, when no command of that name is registered and available.
    bool runCommand(const QString &name, const QString &argument);

    // Enables or disables the company menus (and File > Edit, for a user who may edit the
    // company, as the last MenuSetting found) as a whole; File stays.
    void ControlMenuBar(bool mode);
    void FixMenuVisibility();
    // Status panel 3 shows the current user.
    void SetUserPanel();
    // Applies the current user's menu rights (after a company has been opened). File > New,
    // Close, Log Off and Exit stay for everyone; File > Edit is the administrator's.
    void MenuSetting();
    // After a log-in (true) or a cancelled one (false): File > Open, New and Close, and the
    // caption "Log Off" or "Log On".
    void setLoggedIn(bool loggedIn);
    // File > Close: the forms open on the company close first (a form loaded from one
    // company must never save into another), then the company menus go off and the
    // company panels are cleared. False, and nothing else changes, when a form refused to
    // close.
    bool closeCompany();
    // File > Exit and the window's close: the forms close first, each holding typed work
    // asking the user; then the program ends. False, the program going on with every form
    // still open as it was, when the user kept a form's work.
    bool endProgramWhenFormsClose();

    // The choice made in the grid pop-up menu: "Add" or "Delete".
    QString PopupMnutype;
    QMenu *popupMenu() const { return m_popup; }

    QMdiArea *mdiArea() const { return m_area; }
    // The action of a menu item by control name and, for an array entry, index.
    QAction *menuAction(const QString &name, int index = -1) const;
    // Status panels are numbered 1 to 6.
    void setStatusPanel(int panel, const QString &text);
    QString statusPanel(int panel) const;
    // Panels 1 and 2 show the open company and its period in the date mode now in force;
    // false (the panels written all the same) when a day of the period has no Miti.
    bool showCompanyPanels();

    // Runs the entry as a click on it would.
    void runEntry(const MenuItem &item);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void fillWindowMenu();
    bool isAvailable(const MenuItem &item) const;
    qsizetype itemIndex(const QString &name, int index) const;
    // Enables `item`'s action when `allowed` and something answers the entry.
    void setItemEnabled(qsizetype itemIndex, bool allowed);
    // File > Open, New and Close, which need a logged-in user.
    void setUserEntriesEnabled(bool enabled);

    QMdiArea *m_area = nullptr;
    QMenu *m_popup = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_actions; // one per item of mainMenu(), in its order
    QList<QLabel *> m_panels;
    bool m_firstShow = true;
    bool m_mayEditCompany = false;
};

} // namespace vantrel
