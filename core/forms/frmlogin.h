#pragma once

#include <QtWidgets/QDialog>

class QLineEdit;

namespace vantrel {

// The log-in dialog "User Login". OK checks the user name and password against the
// system database and, when they are right, makes the user the current user and closes
// accepted. Every press of OK counts, over the whole run; a failure on the third counted
// press ends the program. Cancel, and closing the window, close it rejected.
class FrmLogin final : public QDialog
{
    Q_OBJECT
public:
    explicit FrmLogin(QWidget *parent = nullptr);

private:
    void ok();

    QLineEdit *m_user;
    QLineEdit *m_password;
};

} // namespace vantrel
