#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class MaskedBox;
}
class RecordModes;

// Setting > User > User Creation: the users of the installation, each with a description,
// a group ("Administrator" or a rights group), a period and a password, on the record
// toolbar of the master forms (NEW, EDIT, DELETE; OK saves by mode and keeps it). The
// password box shows "*" for each character and is never filled from a user: the user is
// stored with the password's hash, and in EDIT a blank box keeps his password.
class FrmUserMaster : public QWidget
{
    Q_OBJECT
public:
    explicit FrmUserMaster(db::Connection &system, QWidget *parent = nullptr);

    RecordModes *modes() const { return m_modes; }

private:
    void build();
    void clearFields();
    void showUser(const QString &name);
    bool checkName();
    bool checkDescription();
    bool checkDate(ui::MaskedBox *box, const QString &message);
    void ok();

    db::Connection &m_system;
    // The open company's period, which a new user's dates propose.
    const QDate m_companyStart;
    const QDate m_companyEnd;
    RecordModes *m_modes = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_desc = nullptr;
    QComboBox *m_group = nullptr;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QLineEdit *m_password = nullptr;
    QString m_loadedStamp; // the stamp of the user shown, which his save hands back
};

} // namespace vantrel
