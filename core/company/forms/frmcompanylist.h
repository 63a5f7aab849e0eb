#pragma once

#include <QtWidgets/QDialog>

class QAbstractButton;
class QTreeWidget;

namespace vantrel {

class MainWindow;

// File > Open: the companies the user may open, by name with their initials. OK (or a
// double click) opens the chosen company, loads its header and rights, enables the
// company menus and shows the company and its period in the status bar. The list is gone
// while the company opens (its daily backup can take long, and its progress shows on the
// main window); a company that does not open brings the list back for another choice.
class FrmCompanyList : public QDialog
{
    Q_OBJECT
public:
    // `window` receives the menus and the status bar; it may be null (nothing shown).
    explicit FrmCompanyList(MainWindow *window, QWidget *parent = nullptr);
    ~FrmCompanyList() override;

    QTreeWidget *list() const { return m_list; }
    // Whether the companies could be read: when not, the user was told why, and an empty
    // list would only say, wrongly, that he may open none.
    bool listed() const { return m_listed; }

    int exec() override;

private:
    void load();
    void ok();

    MainWindow *m_window;
    QTreeWidget *m_list;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    bool m_showAgain = false;
    bool m_listed = false;
};

} // namespace vantrel
