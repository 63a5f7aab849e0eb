#include "core/forms/frmlogin.h"

#include "core/session/connections.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/session/login.h"
#include "core/entry/messages.h"
#include "core/session/programend.h"
#include "core/session/session.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The press of OK that ends the program when it fails.
constexpr int LastAttempt = 3;

QLabel *makeLabel(QWidget *parent, int index, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(u"lblLabels"_s);
    label->setProperty("index", index);
    return label;
}

} // namespace

FrmLogin::FrmLogin(QWidget *parent)
    : QDialog(parent)
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
{
    setObjectName(u"frmLogin"_s);
    setWindowTitle(u"User Login"_s);
    setModal(true);
    setWhiteBackground(this);
    m_user->setObjectName(u"txtUserName"_s);
    m_password->setObjectName(u"txtPassword"_s);
    showPasswordAsStars(m_password);

    auto *userLabel = makeLabel(this, 0, u"User Name:"_s);
    auto *passwordLabel = makeLabel(this, 1, u"Password:"_s);
    auto *note = makeLabel(this, 2, u"Please enter the correct username and password to access."_s);
    note->setWordWrap(true);
    userLabel->setBuddy(m_user);
    passwordLabel->setBuddy(m_password);
    auto *okButton = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    auto *cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);

    auto *grid = new QGridLayout(this);
    grid->addWidget(note, 0, 0, 1, 2);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(m_user, 1, 1);
    grid->addWidget(passwordLabel, 2, 0);
    grid->addWidget(m_password, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, okButton);
    setTabOrder(okButton, cancel);
    resize(380, sizeHint().height());

    connect(okButton, &QAbstractButton::clicked, this, &FrmLogin::ok);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(cancel);
    // Enter in the password box presses OK instead of moving on.
    keys->setOwnsEnter(m_password);
    connect(m_password, &QLineEdit::returnPressed, okButton, &QAbstractButton::click);
    m_user->setFocus();
}

void FrmLogin::ok()
{
    const int attempt = ++session().LoginAttempts;
    const QString user = m_user->text();
    try {
        const QString failure = checkLogin(systemConnection(), user, m_password->text());
        if (failure.isEmpty()) {
            session().CurrentUser = loginName(user);
            accept();
            return;
        }
        showInformation(failure);
    } catch (const db::Error &e) {
        // The users cannot be read (the server went away): no one is let in.
        showPlain(e.serverText());
    }
    m_user->setFocus();
    // From the third counted press on, every failure ends the program: a log-in on the
    // third press must not open the way to unlimited guesses after a Log Off.
    if (attempt >= LastAttempt) {
        endProgram(1);
        reject();
    }
}

} // namespace vantrel
