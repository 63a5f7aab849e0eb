#pragma once

#include "platform/db/server.h"

#include <QtWidgets/QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace vantrel {

// The connection dialog "DataBase Information": the server's name and log-in. It opens
// filled from the local settings file's DataBaseInfo row; OK tries a connection with the
// values typed and, when it works, sets the session's server values and rewrites the
// row. Callers read CancelMode after the dialog has closed.
class FrmDataBaseInfo final : public QDialog
{
    Q_OBJECT
public:
    // Connects to the server described and closes again; throws db::Error when it cannot.
    using ConnectionTest = std::function<void(const db::ServerInfo &info)>;

    // `local` is the local settings file. Without `test`, the server is reached as the
    // program reaches it.
    explicit FrmDataBaseInfo(db::Connection &local, QWidget *parent = nullptr, ConnectionTest test = {});

    // True from the moment the dialog opens until a connection test succeeds.
    bool CancelMode = true;

private:
    void load();
    void windowsAuthenticationChanged(bool ticked);
    void ok();

    db::Connection &m_local;
    ConnectionTest m_test;
    QLineEdit *m_server;
    QCheckBox *m_windowsAuthentication;
    QLineEdit *m_user;
    QLineEdit *m_password;
};

} // namespace vantrel
