// A user at the desk, for tests that run the real program: preloaded into it, this library
// answers the log-in, accepts every message box and, when asked, leaves the program. What
// it does is chosen by VANTREL_TEST_USER_DOES: "exit" logs in as Admin and chooses File >
// Exit; "close" logs in as Admin by the keyboard (Enter from box to box) and closes the main
// window as the window manager's close does; "fail-login" gives a wrong password until the
// program ends. The text of every message box shown is added to the file
// VANTREL_TEST_USER_REPORT names, a line each.
//
// It also stands between the program and its libraries, so that a test can make the
// start's race come out one way: VANTREL_TEST_USER_DELAY_MS holds the application's
// construction back, so that whatever the program began before it (the copy of the
// settings file) is under way; VANTREL_TEST_USER_SLOW_THREADS_MS holds back every SQLite
// file opened on a thread other than main()'s, so that such a thread is still at work when
// the application is made. A program whose application is not made on Qt's main thread
// ends at once with code 3, as it would otherwise sit deaf.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool leaving = false;

void report(const QString &text)
{
    const QString path = qEnvironmentVariable("VANTREL_TEST_USER_REPORT");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(text.toUtf8() + '\n');
}

void pressEnter(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

void logIn(QWidget &login, const QByteArray &does)
{
    auto *user = login.findChild<QLineEdit *>(QStringLiteral("txtUserName"));
    auto *password = login.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    auto *ok = login.findChild<QAbstractButton *>(QStringLiteral("Cmdok"));
    if (!user || !password || !ok)
        return;
    if (does == "close") {
        // Typed as a user types: the name, then Enter from box to box until the log-in takes it.
        if (user->text().isEmpty()) {
            user->setText(QStringLiteral("Admin"));
            user->setFocus(Qt::OtherFocusReason);
        }
        if (QWidget *focused = QApplication::focusWidget(); focused && login.isAncestorOf(focused))
            pressEnter(focused);
        return;
    }
    user->setText(QStringLiteral("Admin"));
    password->setText(does == "exit" ? QString() : QStringLiteral("not the password"));
    ok->click();
}

void leave(QWidget &window, const QByteArray &does)
{
    if (does == "close") {
        leaving = true;
        window.close();
        return;
    }
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text().startsWith(QLatin1String("E&xit")) && action->isEnabled()) {
            leaving = true;
            action->trigger();
            return;
        }
    }
}

void act()
{
    // The next look comes even while this one's click runs a dialog of its own.
    QTimer::singleShot(20, act);
    const QByteArray does = qgetenv("VANTREL_TEST_USER_DOES");
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        report(box->text());
        if (QAbstractButton *button = box->defaultButton())
            button->click();
        else
            box->accept();
        return;
    }
    if (modal && modal->objectName() == QLatin1String("frmLogin")) {
        logIn(*modal, does);
        return;
    }
    if (modal || (does != "exit" && does != "close") || leaving)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("MDIForm1") && window->isVisible() && !modal) {
            // Logged in: the menus the log-in opens are on.
            const QList<QAction *> actions = window->findChildren<QAction *>();
            const bool loggedIn = std::any_of(actions.cbegin(), actions.cend(), [](const QAction *a) {
                return a->text() == QLatin1String("Log Off");
            });
            if (loggedIn)
                leave(*window, does);
            return;
        }
    }
}

void start()
{
    QTimer::singleShot(20, act);
}

// Qt says so when its main thread is not the one that makes the application.
void watchMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (text.contains(QLatin1String("was not created in the main() thread")))
        std::_Exit(3);
}

__attribute__((constructor)) void watchFromTheStart()
{
    qInstallMessageHandler(watchMessages);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)

// QApplication's constructor as the program's own application class calls it, held back
// by VANTREL_TEST_USER_DELAY_MS.
extern "C" void _ZN12QApplicationC2ERiPPci(void *self, int &argc, char **argv, int flags)
{
    if (const char *delay = std::getenv("VANTREL_TEST_USER_DELAY_MS"))
        ::usleep(useconds_t(std::atoi(delay)) * 1000);
    using Constructor = void (*)(void *, int &, char **, int);
    static const auto real = reinterpret_cast<Constructor>(::dlsym(RTLD_NEXT, "_ZN12QApplicationC2ERiPPci"));
    real(self, argc, argv, flags);
}

// SQLite's open, held back on other threads than main()'s by VANTREL_TEST_USER_SLOW_THREADS_MS.
extern "C" int sqlite3_open_v2(const char *file, void **handle, int flags, const char *vfs)
{
    if (const char *delay = std::getenv("VANTREL_TEST_USER_SLOW_THREADS_MS"); delay && ::gettid() != ::getpid())
        ::usleep(useconds_t(std::atoi(delay)) * 1000);
    using Open = int (*)(const char *, void **, int, const char *);
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "sqlite3_open_v2"));
    return real(file, handle, flags, vfs);
}
