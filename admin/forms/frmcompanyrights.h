#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

namespace db {
class Connection;
}

// Setting > User > Company Rights: the users (Admin aside, who opens every company) and
// the companies with a check box each. Choosing a user ticks his companies; ticking or
// clearing a box stores that user's companies at once, in one unit of work. A failure
// shows its text and the boxes show the stored companies again. A tick over another desk's
// change of the user's companies (or its delete of the user) since they were shown is
// refused with the boxes as ticked; choosing the user again shows what is stored. Every tick is stored as it
// is made, so Esc closes the window as every other one closes with it.
class FrmCompanyRights : public QWidget
{
    Q_OBJECT
public:
    explicit FrmCompanyRights(db::Connection &system, QWidget *parent = nullptr);

    QTreeWidget *users() const { return m_users; }
    QTreeWidget *companies() const { return m_companies; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void showCompaniesOf(const QString &user);
    void store();

    db::Connection &m_system;
    QTreeWidget *m_users = nullptr;
    QTreeWidget *m_companies = nullptr;
    bool m_showing = false;
    QString m_loadedStamp; // of the shown user's companies, as read with them or left by this form's save
};

} // namespace vantrel
