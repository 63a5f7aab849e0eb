#pragma once

#include <QtWidgets/QDialog>

class QAbstractButton;
class QTreeWidget;

namespace vantrel {

class MainWindow;

// File > Open: the companies the user may open, by name with their initials. OK (or a
// double click) opens the chosen company, loads its header and rights, enables the
// company menus and shows the company and its period in the status bar.
class FrmCompanyList : public QDialog
{
    Q_OBJECT
public:
    // `window` receives the menus and the status bar; it may be null (nothing shown).
    explicit FrmCompanyList(MainWindow *window, QWidget *parent = nullptr);
    ~FrmCompanyList() override;

    QTreeWidget *list() const { return m_list; }

private:
    void load();
    void ok();

    MainWindow *m_window;
    QTreeWidget *m_list;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
};

} // namespace vantrel
