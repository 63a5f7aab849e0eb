// A user at the desk, for tests that run the real program: preloaded into it, this library
// answers the log-in, accepts every message box and, when asked, chooses File > Exit. What
// it does is chosen by VANTREL_TEST_USER_DOES: "exit" logs in as Admin and exits;
// "fail-login" gives a wrong password until the program ends.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

bool exitChosen = false;

void act()
{
    // The next look comes even while this one's click runs a dialog of its own.
    QTimer::singleShot(20, act);
    const QByteArray does = qgetenv("VANTREL_TEST_USER_DOES");
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *button = box->defaultButton())
            button->click();
        else
            box->accept();
        return;
    }
    if (modal && modal->objectName() == QLatin1String("frmLogin")) {
        auto *user = modal->findChild<QLineEdit *>(QStringLiteral("txtUserName"));
        auto *password = modal->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("Cmdok"));
        if (!user || !password || !ok)
            return;
        user->setText(QStringLiteral("Admin"));
        password->setText(does == "exit" ? QString() : QStringLiteral("not the password"));
        ok->click();
        return;
    }
    if (modal || does != "exit" || exitChosen)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("MDIForm1") || !window->isVisible())
            continue;
        for (QAction *action : window->findChildren<QAction *>()) {
            if (action->text().startsWith(QLatin1String("E&xit")) && action->isEnabled()) {
                exitChosen = true;
                action->trigger();
                return;
            }
        }
    }
}

void start()
{
    QTimer::singleShot(20, act);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
