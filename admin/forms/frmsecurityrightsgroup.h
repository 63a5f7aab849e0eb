#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}
class RecordModes;

// Setting > User > Security Rights Group: names, finds and deletes the rights groups on
// the record toolbar. OK in NEW or EDIT opens the group's rights (FrmSecurityRights),
// which saves them itself: the group is saved when they are, and their Cancel keeps it as
// typed. OK in DELETE removes the group's menu and entry-form rights, refused while a
// user belongs to the group or when another desk changed or deleted it since it was shown.
class FrmSecurityRightsGroup : public QWidget
{
    Q_OBJECT
public:
    explicit FrmSecurityRightsGroup(db::Connection &system, QWidget *parent = nullptr);

    RecordModes *modes() const { return m_modes; }

private:
    bool checkName();
    void showGroup();
    void ok();

    db::Connection &m_system;
    RecordModes *m_modes = nullptr;
    QLineEdit *m_name = nullptr;
    QString m_loadedStamp; // the stamp of the group shown, read as it was shown
};

} // namespace vantrel
