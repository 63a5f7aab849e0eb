// The program run to its end: every way out ends it cleanly, its connections closed in
// order, on either engine.
#include "core/localsettings/localsettingsfile.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "tests/support/dbtest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

struct Ending
{
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QStringList boxes; // the texts of the message boxes the program showed
};

// Runs the program with its data folder in `home` and a user who does `does`, with the
// further `settings` of its environment, `inChild` run in its process before the program starts
// there; gives how it ended.
Ending runProgram(const QString &home, const QString &does, const QList<std::pair<QString, QString>> &settings = {},
                  const std::function<void()> &inChild = {})
{
    QTemporaryDir notes;
    EXPECT_TRUE(notes.isValid());
    const QString boxes = QDir(notes.path()).filePath(u"boxes.txt"_s);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VANTREL_HOME"_s, home);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(VANTREL_TEST_USER));
    environment.insert(u"VANTREL_TEST_USER_DOES"_s, does);
    environment.insert(u"VANTREL_TEST_USER_REPORT"_s, boxes);
    for (const auto &[name, value] : settings)
        environment.insert(name, value);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    if (inChild)
        program.setChildProcessModifier(inChild);
    program.start(QStringLiteral(VANTREL_PROGRAM), {});
    EXPECT_TRUE(program.waitForStarted(30000));
    if (!program.waitForFinished(120000)) {
        ADD_FAILURE() << "the program did not end";
        program.kill();
        program.waitForFinished();
    }
    Ending ending { program.exitStatus(), program.exitCode(), {} };
    QFile shown(boxes);
    if (shown.open(QIODevice::ReadOnly | QIODevice::Text))
        ending.boxes = QString::fromUtf8(shown.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return ending;
}

class ProgramEnd : public test::DbTest
{
protected:
    // Runs the program on the test's server with a user who does `does`.
    Ending run(const QString &does)
    {
        QTemporaryDir home;
        EXPECT_TRUE(home.isValid());
        {
            const QString copy = prepareLocalSettingsFile(paths::programFolder(), home.path());
            auto local = db::Connection::openSqliteFile(copy);
            if (engine() == db::Engine::PostgreSQL) {
                const db::Location &l = location();
                writeDataBaseInfo(*local, { u"%1:%2/%3"_s.arg(l.host).arg(l.port).arg(l.pgDatabase), l.user, l.password });
            } else {
                writeDataBaseInfo(*local, { location().folder, {}, {} });
            }
        }
        return runProgram(home.path(), does);
    }
};

// Nothing typed: File > Exit and the main window's close end the program without a
// question; the third failed log-in ends it too.
TEST_P(ProgramEnd, EveryWayOutEndsTheProgramCleanly)
{
    const struct
    {
        const char *does;
        int code;
    } cases[] = {
        { "exit", 0 }, // File > Exit after logging in
        { "close", 0 }, // the main window closed after logging in by the keyboard
        { "fail-login", 1 }, // the third failed log-in
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.does);
        const Ending ending = run(QString::fromLatin1(c.does));
        EXPECT_EQ(ending.status, QProcess::NormalExit) << "the program crashed";
        EXPECT_EQ(ending.code, c.code);
        EXPECT_FALSE(ending.boxes.contains(u"Do You Want To Close Without Saving ?"_s)) << qPrintable(ending.boxes.join(u" | "_s));
    }
}

// A first start on an empty data folder, the settings file's copy begun ahead of the
// application (its construction held back) and still at work when the application is
// made: Qt's main thread is main()'s, and the log-in takes the name typed and Enter. A
// program whose application is made on another thread than Qt's main one sits deaf; the
// preloaded user ends it with code 3.
TEST(ProgramStart, AFirstStartWithItsCopyAheadTakesTheKeyboard)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Ending ending = runProgram(home.path(), u"close"_s,
                                     { { u"VANTREL_TEST_USER_DELAY_MS"_s, u"300"_s },
                                       { u"VANTREL_TEST_USER_SLOW_THREADS_MS"_s, u"2000"_s } });
    EXPECT_EQ(ending.status, QProcess::NormalExit) << "the program crashed";
    EXPECT_EQ(ending.code, 0);
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(localsettings::FileName)));
}

// A first start under a limit on a file's size smaller than the settings file it copies
// (`ulimit -f`): the program is not ended by the signal a write past the limit raises, whatever
// the process that started it did with that signal, but says that the disk has no room.
TEST(ProgramStart, AFirstStartPastALimitOnAFilesSizeIsToldInWords)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_GT(QFileInfo(QDir(paths::programFolder()).filePath(localsettings::FileName)).size(), 1 << 20)
        << "the shipped local settings file is larger than the limit";
    const Ending ending = runProgram(home.path(), u"close"_s, {}, [] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1 << 20;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_EQ(ending.status, QProcess::NormalExit) << "ended by the signal of a write past the limit";
    EXPECT_TRUE(ending.boxes.contains(
        u"The local settings file cannot be copied into the data folder %1. The disk has no room for it (it is "
        u"full, or a quota or a limit on a file's size is reached)."_s.arg(home.path())))
        << qPrintable(ending.boxes.join(u" | "_s));
}

VANTREL_ON_BOTH_ENGINES(ProgramEnd);

// PostgreSQL's client library and the libraries it brings are loaded on the first connection
// to a server: a start on SQLite does without them.
TEST(ProgramLibraries, ThePostgreSqlClientIsNoLibraryOfTheStart)
{
    QProcess ldd;
    ldd.start(u"ldd"_s, { QStringLiteral(VANTREL_PROGRAM) });
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(u"libQt6Core"_s)) << qPrintable(libraries);
    EXPECT_FALSE(libraries.contains(u"libpq.so"_s)) << qPrintable(libraries);
}

} // namespace
