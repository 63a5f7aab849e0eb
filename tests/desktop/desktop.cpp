#include "tests/desktop/desktop.h"
#include "tests/support/guiwait.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantrel::test {

namespace {

// Starts `argv` with its output to /dev/null (and `keepFd` left open for it).
pid_t spawn(const QList<QByteArray> &argv, int keepFd = -1)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int quiet = ::open("/dev/null", O_RDWR);
    if (quiet >= 0) {
        ::dup2(quiet, STDIN_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd)
            ::close(fd);
    }
    std::vector<char *> args;
    for (const QByteArray &arg : argv)
        args.push_back(const_cast<char *>(arg.constData()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        QThread::msleep(20);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The number xdotool prints for `arguments` (a window, a desktop), or nothing when it fails.
std::optional<qulonglong> xdotoolNumber(const QStringList &arguments)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), arguments);
    if (!xdo.waitForFinished(20000) || xdo.exitCode() != 0)
        return std::nullopt;
    bool read = false;
    const qulonglong number = xdo.readAllStandardOutput().trimmed().toULongLong(&read);
    return read ? std::optional(number) : std::nullopt;
}

// The first key typed through the X server's test extension makes the server announce a
// new keyboard map, and the window manager answers it by letting go of its key bindings and
// taking them again: a key pressed meanwhile (the Alt+F4 of a test) passes it by and reaches
// the window below, and the window stays open with nothing asked. So the desk is not handed
// over until the manager's bindings act on typed keys: Super+F2 shows the second desktop,
// Super+F1 the first again, each pressed until it has.
bool managerTakesItsKeys(QString &error)
{
    QElapsedTimer waited;
    waited.start();
    for (const auto &[key, desktop] :
         { std::pair(QStringLiteral("super+F2"), 1ULL), std::pair(QStringLiteral("super+F1"), 0ULL) }) {
        for (;;) {
            xdotool({ QStringLiteral("key"), key });
            QElapsedTimer pressed;
            pressed.start();
            while (xdotoolNumber({ QStringLiteral("get_desktop") }) != desktop && pressed.elapsed() < 1000)
                QThread::msleep(50);
            if (xdotoolNumber({ QStringLiteral("get_desktop") }) == desktop)
                break;
            if (waited.elapsed() > 60000) {
                error = QStringLiteral(
                            "openbox's key bindings did not act within a minute: %1 never showed desktop %2")
                            .arg(key)
                            .arg(desktop + 1);
                return false;
            }
        }
    }
    return true;
}

} // namespace

Desktop::~Desktop()
{
    end(m_manager);
    end(m_server);
    if (!m_folder.isEmpty()) {
        ::unlink(m_mark.constData());
        ::rmdir(m_folder.constData());
    }
}

bool Desktop::start(QString &error)
{
    // The server takes the first free display and writes its number into the pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        error = QStringLiteral("no pipe for the X server");
        return false;
    }
    m_server = spawn({ "Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", "1366x768x24", "-nolisten",
                       "tcp" },
                     fds[1]);
    ::close(fds[1]);
    QByteArray number;
    pollfd wait { fds[0], POLLIN, 0 };
    QElapsedTimer started;
    started.start();
    while (!number.endsWith('\n') && started.elapsed() < 20000) {
        if (::poll(&wait, 1, 500) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1)
                break;
            number += c;
        }
    }
    ::close(fds[0]);
    if (m_server <= 0 || number.trimmed().isEmpty()) {
        error = QStringLiteral("Xvfb did not start (is the package xvfb installed?)");
        return false;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    ::setenv("DISPLAY", m_display.toLocal8Bit().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    // The manager has its key bindings (Alt+F4 among them) and manages windows only once it
    // has started; it runs its start-up command then, which leaves a mark in a folder of ours.
    char folder[] = "/tmp/vantrel-desk.XXXXXX";
    if (!::mkdtemp(folder)) {
        error = QStringLiteral("no folder for the window manager's start");
        return false;
    }
    m_folder = folder;
    m_mark = m_folder + "/started";
    m_manager = spawn({ "openbox", "--sm-disable", "--startup", "touch " + m_mark });
    started.restart();
    while (::access(m_mark.constData(), F_OK) != 0) {
        const bool ended = ::waitpid(m_manager, nullptr, WNOHANG) != 0;
        if (ended)
            m_manager = -1;
        if (ended || started.elapsed() > 60000) {
            error = QStringLiteral("openbox did not start on %1 (is openbox installed?)").arg(m_display);
            return false;
        }
        QThread::msleep(50);
    }
    if (std::system("xdotool version >/dev/null 2>&1") != 0) {
        error = QStringLiteral("xdotool cannot be run");
        return false;
    }
    return managerTakesItsKeys(error);
}

bool typeText(const QString &text)
{
    return xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text });
}

namespace {

// The window xdotool's `query` names (getwindowfocus: the X server's keyboard focus;
// getactivewindow: the window the window manager has focused, the one its key bindings act on).
qulonglong windowOf(const QString &query)
{
    return xdotoolNumber({ query }).value_or(0);
}

} // namespace

bool keysGoTo(const QWidget &window)
{
    const qulonglong id = window.window()->winId();
    return windowOf(QStringLiteral("getwindowfocus")) == id && windowOf(QStringLiteral("getactivewindow")) == id;
}

QString whatHoldsTheKeyboard()
{
    // An X window is named by the program's top-level window it is, if any.
    const auto named = [](qulonglong id) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto it = std::find_if(windows.cbegin(), windows.cend(),
                                     [id](const QWidget *w) { return id && w->internalWinId() == id; });
        if (it != windows.cend())
            return describe(*it);
        return id ? QStringLiteral("window 0x%1, none of the program's").arg(id, 0, 16)
                  : QStringLiteral("none");
    };
    return QStringLiteral(
               "the active window is %1, the modal one %2; the X server sends the keys to %3, the window "
               "manager has %4 focused")
        .arg(describe(QApplication::activeWindow()), describe(QApplication::activeModalWidget()),
             named(windowOf(QStringLiteral("getwindowfocus"))),
             named(windowOf(QStringLiteral("getactivewindow"))));
}

::testing::AssertionResult holdsTheKeyboard(QWidget &window, int ms)
{
    QElapsedTimer waited;
    waited.start();
    const auto notHeld = [&] {
        return ::testing::AssertionFailure()
            << "waited " << ms << " ms for " << describe(&window).toStdString() << " to hold the keyboard; "
            << whatHoldsTheKeyboard().toStdString();
    };
    if (!QTest::qWaitForWindowActive(&window, ms))
        return notHeld();
    // A window the manager has not taken for focused is asked for again, as a user clicks on it.
    const QString id = QString::number(window.window()->winId());
    while (!keysGoTo(window)) {
        if (waited.elapsed() > ms)
            return notHeld();
        QTest::qWait(200);
        if (!keysGoTo(window))
            xdotool({ QStringLiteral("windowactivate"), id });
        QTest::qWait(200);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult everythingTypedArrived()
{
    // Each call presses the other Shift than the call before: a marker of that call that
    // arrives only now (it was pressed again before its first press came through) is then not
    // taken for this call's, which the keys typed since may still be behind.
    static bool left = false;
    left = !left;
    const QString key = left ? QStringLiteral("Shift_L") : QStringLiteral("Shift_R");
    constexpr quint32 ShiftL = 0xffe1; // the window system's own numbers of the two keys
    constexpr quint32 ShiftR = 0xffe2;

    // Takes every Shift alone on its way in, before any window sees it, and notes when this
    // call's marker has been released.
    class Marker : public QObject
    {
    public:
        explicit Marker(quint32 key)
            : m_key(key)
        { }
        bool released = false;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
                || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Shift)
                return false;
            if (type == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->nativeVirtualKey() == m_key)
                released = true;
            return true;
        }

    private:
        quint32 m_key;
    } marker(left ? ShiftL : ShiftR);
    QApplication::instance()->installEventFilter(&marker);
    // A press can be lost while the keyboard changes hands (a box closing gives it back to
    // the window below): the marker is pressed again every second until one arrives.
    QElapsedTimer waited;
    waited.start();
    bool pressed = true;
    while (waited.elapsed() < EventWaitMs) {
        pressed = xdotool({ QStringLiteral("key"), key });
        if (!pressed || QTest::qWaitFor([&] { return marker.released; }, 1000))
            break;
    }
    QApplication::instance()->removeEventFilter(&marker);
    if (!marker.released)
        return ::testing::AssertionFailure() << (pressed ? "the marker key never reached the program; "
                                                         : "xdotool could not press the marker key; ")
                                             << whatHoldsTheKeyboard().toStdString();
    if (!queuedWorkRan())
        return ::testing::AssertionFailure() << "the work queued never ran";
    return ::testing::AssertionSuccess();
}

bool clickAt(const QPoint &global, int clicks)
{
    return xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                     QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1") });
}

bool pressKeys(const QStringList &keys)
{
    return xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20") } + keys);
}

::testing::AssertionResult frameOnTheScreen(QWidget &window, const QRect &frame)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    window.setGeometry(
        frame.marginsRemoved(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                      outer.right() - inner.right(), outer.bottom() - inner.bottom())));
    return test::waitForValue(
        QStringLiteral("the main window's frame"), [&] { return window.frameGeometry(); }, frame);
}

} // namespace vantrel::test
