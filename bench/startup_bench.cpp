// The program's start, from its process being made to the log-in window shown on the screen,
// beside a Qt program of one dialog (startfloor.cpp) started the same way.
//
// Both run under a private X server (Xvfb, no window manager) on the xcb platform plugin. The
// benchmark watches the server's root window and stops the clock at the map of the first
// top-level window titled "User Login": the moment the server shows it. Then the process is
// killed and the next one started. "Fresh" starts each run in an empty home and data folder;
// "again" runs in a folder that a start has already used.
//
// VANTREL_BENCH_DISPLAY=n puts the server on display :n; otherwise it takes a free one.
#include "bench/interleave.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const std::string LoginTitle = "User Login";
constexpr int WindowWaitMs = 60'000;

pid_t spawn(const std::string &program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment, int stdoutFd = -1)
{
    std::vector<char *> argv { const_cast<char *>(program.c_str()) };
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void end(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private X server and a connection to it that hears every top-level window mapped.
class XServer
{
public:
    XServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const char *wanted = std::getenv("VANTREL_BENCH_DISPLAY");
        std::vector<std::string> arguments;
        if (wanted && *wanted)
            arguments.push_back(std::string(":") + wanted);
        // The server writes its display number to the descriptor once it takes connections.
        for (const char *argument : { "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp" })
            arguments.emplace_back(argument);
        std::vector<std::string> environment;
        for (char **entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        m_server = spawn("Xvfb", arguments, environment, ready[1]);
        close(ready[1]);
        std::string number;
        pollfd readable { ready[0], POLLIN, 0 };
        char c = 0;
        while (m_server > 0 && poll(&readable, 1, 20'000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (number.empty())
            return;
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }

    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        end(m_server);
    }

    bool ready() const { return m_ready; }
    const std::string &display() const { return m_display; }

    // Waits for the map of a top-level window titled `title`, or for `pid` to end: true for
    // the window.
    bool waitForWindow(const std::string &title, pid_t pid)
    {
        const int fd = xcb_get_file_descriptor(m_connection);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < WindowWaitMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (mapped && titleOf(window) == title)
                    return true;
            }
            if (xcb_connection_has_error(m_connection) || waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            pollfd readable { fd, POLLIN, 0 };
            poll(&readable, 1, 100);
        }
        return false;
    }

    // Drops what earlier runs left in the queue.
    void drain()
    {
        roundTrip();
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

private:
    // Every event the server sent before it answers is in the queue afterwards.
    void roundTrip()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    std::string titleOf(xcb_window_t window)
    {
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        std::string title;
        if (reply) {
            title.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return title;
    }

    pid_t m_server = -1;
    std::string m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_ready = false;
};

XServer &server()
{
    static XServer instance;
    return instance;
}

// The environment of a start: this one's, with the display, the platform plugin and the
// home and data folders its own.
std::vector<std::string> startEnvironment(const QString &home)
{
    static const char *const own[] = { "DISPLAY=",        "WAYLAND_DISPLAY=",     "QT_QPA_PLATFORM=", "HOME=",
                                       "VANTREL_HOME=",   "VANTREL_PROGRAM_DIR=", "XDG_DATA_HOME=",   "XDG_CONFIG_HOME=",
                                       "XDG_CACHE_HOME=", "XDG_STATE_HOME=" };
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        bool replaced = false;
        for (const char *prefix : own)
            replaced = replaced || std::strncmp(*entry, prefix, std::strlen(prefix)) == 0;
        if (!replaced)
            environment.emplace_back(*entry);
    }
    environment.push_back("DISPLAY=" + server().display());
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("HOME=" + home.toStdString());
    environment.push_back("VANTREL_HOME=" + home.toStdString() + "/data");
    return environment;
}

// One start of `program` in `home`, up to its log-in window: false where it never showed.
bool startOnce(const std::string &program, const QString &home)
{
    server().drain();
    const pid_t pid = spawn(program, {}, startEnvironment(home));
    const bool shown = pid > 0 && server().waitForWindow(LoginTitle, pid);
    end(pid);
    return shown;
}

std::string beside(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative).toStdString();
}

enum class Home { Fresh, Again };

void ProgramStart(benchmark::State &state, Home kind)
{
    if (!server().ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    const std::string program = beside(QStringLiteral("../bin/vantrel"));
    const std::string floor = beside(QStringLiteral("floor/startfloor"));
    QTemporaryDir folders;
    int made = 0;
    const auto home = [&](const char *which) {
        if (kind == Home::Again)
            return folders.filePath(QString::fromLatin1(which));
        return folders.filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(which)).arg(++made));
    };
    bool failed = false;
    const auto run = [&](const std::string &path, const char *which) {
        if (!startOnce(path, home(which)))
            failed = true;
    };
    if (kind == Home::Again) {
        // The first start makes the folders; the timed ones find them made.
        run(program, "program");
        run(floor, "floor");
    }
    vantrel::bench::interleaved(state, [&] { run(program, "program"); }, [&] { run(floor, "floor"); });
    if (failed)
        state.SkipWithError("a start did not show its log-in window");
}

BENCHMARK_CAPTURE(ProgramStart, fresh, Home::Fresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(61);
BENCHMARK_CAPTURE(ProgramStart, again, Home::Again)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(61);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
