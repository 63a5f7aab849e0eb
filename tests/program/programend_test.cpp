// The program run to its end: every way out ends it cleanly, its connections closed in
// order, on either engine.
#include "core/localsettings/localsettingsfile.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "tests/support/dbtest.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class ProgramEnd : public test::DbTest
{
protected:
    // Runs the program on the test's server with a user who does `does`; gives how it ended.
    std::pair<QProcess::ExitStatus, int> run(const QString &does)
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
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"VANTREL_HOME"_s, home.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"LD_PRELOAD"_s, QStringLiteral(VANTREL_TEST_USER));
        environment.insert(u"VANTREL_TEST_USER_DOES"_s, does);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VANTREL_PROGRAM), {});
        EXPECT_TRUE(program.waitForStarted(30000));
        if (!program.waitForFinished(120000)) {
            ADD_FAILURE() << "the program did not end";
            program.kill();
            program.waitForFinished();
        }
        return { program.exitStatus(), program.exitCode() };
    }
};

TEST_P(ProgramEnd, EveryWayOutEndsTheProgramCleanly)
{
    const struct
    {
        const char *does;
        int code;
    } cases[] = {
        { "exit", 0 }, // File > Exit after logging in
        { "fail-login", 1 }, // the third failed log-in
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.does);
        const auto [status, code] = run(QString::fromLatin1(c.does));
        EXPECT_EQ(status, QProcess::NormalExit) << "the program crashed";
        EXPECT_EQ(code, c.code);
    }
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
