/*
 * Asks for the database server and log-in, tries them and keeps them only if the connection
 * succeeds. The constructor builds the form and fills it from the local database through load();
 * ok() checks the boxes, runs the connection test, then hands the details to the session and the
 * local database before closing. An empty user name stands for Windows authentication in the
 * stored row, and the tick box keeps the user and password boxes in step with it.
 */
#include "core/forms/frmdatabaseinfo.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/entry/messages.h"
#include "core/session/startup.h"
#include "platform/db/connection.h"
#include "platform/db/paths.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

constexpr int BoxLimit = 256;

QLineEdit *makeBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(BoxLimit);
    return box;
}

// Returns nothing: ok() learns of a failure only through the db::Error thrown, so a replacement
// test must report failures the same way.
void connectAsTheProgramDoes(const db::ServerInfo &info)
{
    db::Server::connect(db::Server::locate(info, paths::dataFolder()));
}

// A check on leaving a box: a blank (after trimming) box shows `message` and keeps the focus.
FormConventions::Check notBlank(QLineEdit *box, const QString &message)
{
    // The box is held by pointer and the message by copy. The trimmed text is only tested, never
    // written back, so a box holding "   " is refused with its blanks still in it.
    return [box, message] {
        if (!box->text().trimmed().isEmpty())
            return true;
        showInformation(message);
        return false;
    };
}

// Shared by the checks on leaving a box and by ok(), so both refuse with the same words.
const QString ServerBlank = u"SQL Server Name Cannot Left Blank."_s;
const QString UserBlank = u"User Name Cannot Left Blank."_s;

} // namespace

// An empty `test` falls back to a real connection attempt; passing one lets the form run without a
// server.
FrmDataBaseInfo::FrmDataBaseInfo(db::Connection &local, QWidget *parent, ConnectionTest test)
    : QDialog(parent)
    , m_local(local)
    , m_test(test ? std::move(test) : ConnectionTest(connectAsTheProgramDoes))
    , m_server(makeBox(this, u"TxtDbInfo"_s))
    , m_windowsAuthentication(new QCheckBox(u"Windows Authentication"_s, this))
    , m_user(makeBox(this, u"TxtName"_s))
    , m_password(makeBox(this, u"TxtPws"_s))
{
    setObjectName(u"FrmDataBaseInfo"_s);
    setWindowTitle(u"DataBase Information"_s);
    setModal(true);
    m_windowsAuthentication->setObjectName(u"ChkWinAuthe"_s);
    // The log-in's password is never shown on the screen.
    m_password->setEchoMode(QLineEdit::Password);

    auto *note = new QLabel(
        u"Please enter the SQL Server database name, username, and password to establish a connection with "
        u"the database."_s,
        this);
    note->setObjectName(u"Label3"_s);
    note->setWordWrap(true);
    auto *okButton = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    auto *cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);

    auto *grid = new QGridLayout(this);
    grid->addWidget(note, 0, 0, 1, 2);
    const auto addRow = [&](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(1, u"SQL Server Name"_s, m_server);
    grid->addWidget(m_windowsAuthentication, 2, 1);
    addRow(3, u"User Name"_s, m_user);
    addRow(4, u"Password"_s, m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Each call starts from the widget the previous one ended on, which chains the whole order;
    // the grid positions have no effect on it.
    setTabOrder(m_server, m_windowsAuthentication);
    setTabOrder(m_windowsAuthentication, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, okButton);
    setTabOrder(okButton, cancel);
    resize(460, sizeHint().height());

    connect(m_windowsAuthentication, &QCheckBox::toggled, this,
            &FrmDataBaseInfo::windowsAuthenticationChanged);
    connect(okButton, &QAbstractButton::clicked, this, &FrmDataBaseInfo::ok);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(cancel);
    keys->setCheck(m_server, notBlank(m_server, ServerBlank));
    keys->setCheck(m_user, notBlank(m_user, UserBlank));
    // Cancel is never held back by a blank box: at start-up it is how the program ends.
    keys->setCausesValidation(cancel, false);

    // Runs after the signals are connected and the boxes exist, since it ticks the box and fills
    // the fields.
    load();
    m_server->setFocus();
}

void FrmDataBaseInfo::load()
{
    // Stays true until ok() has seen the connection test pass, so a dialog dismissed before that
    // reads as cancelled.
    CancelMode = true;
    try {
        const db::Rows rows = m_local.select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s);
        if (rows.isEmpty())
            return;
        const db::Rows::Row row = rows.first();
        m_server->setText(row.text(0));
        // A row with server "SRV1" and no user name ticks Windows authentication and leaves the
        // log-in boxes empty; one with user "admin" leaves it unticked and fills both.
        const bool integrated = row.text(1).isEmpty();
        m_windowsAuthentication->setChecked(integrated);
        // setChecked signals only a change, and the box starts unticked, so a stored user name
        // would raise no signal; the direct call sets the boxes in both cases.
        windowsAuthenticationChanged(integrated);
        if (!integrated) {
            m_user->setText(row.text(1));
            m_password->setText(row.text(2));
        }
    } catch (const db::Error &) {
        // The boxes stay empty for the user to fill.
    }
}

void FrmDataBaseInfo::windowsAuthenticationChanged(bool ticked)
{
    // ok() builds the details from the box texts and not from the tick, so the texts must be
    // emptied here for Windows authentication to be used. Unticking enables the boxes again but
    // does not bring the old texts back.
    if (ticked) {
        m_user->clear();
        m_password->clear();
    }
    m_user->setEnabled(!ticked);
    m_password->setEnabled(!ticked);
}

void FrmDataBaseInfo::ok()
{
    // The check on leaving a box covers only a box that had the focus, so blanks are tested again
    // here for boxes the user never visited.
    if (m_server->text().trimmed().isEmpty()) {
        showInformation(ServerBlank);
        m_server->setFocus();
        return;
    }
    // The user name is needed only without Windows authentication; an empty password is let
    // through to the connection test.
    if (!m_windowsAuthentication->isChecked() && m_user->text().trimmed().isEmpty()) {
        showInformation(UserBlank);
        m_user->setFocus();
        return;
    }
    const db::ServerInfo typed { m_server->text(), m_user->text(), m_password->text() };
    try {
        // The test must come before the two stores below: when it throws, the session and the
        // local database keep their earlier details, and the dialog stays open with the typed text
        // for another try.
        m_test(typed);
        CancelMode = false;
        setSessionServerInfo(typed);
        writeDataBaseInfo(m_local, typed);
    } catch (const db::Error &e) {
        showPlain(u"Invalid database connection\n"_s + e.serverText() + u"\nPlease enter database detail."_s);
        return;
    }
    accept();
}

} // namespace vantrel
