// The main of every test program. GUI test programs get a QApplication (on the offscreen
// platform that CTest sets), the others a QCoreApplication. A message box that no test
// expected fails the test that showed it, and so does a modal window that holds a GUI test in
// its own event loop, unanswered.
#include "tests/support/childprocess.h"
#include "tests/support/dbtest.h"
#include "tests/support/messagescript.h"
#include "platform/db/localzone.h"
#include "platform/db/memory.h"

#include <gtest/gtest.h>

#ifdef VANTREL_TEST_GUI
#include "core/kit/guardedapplication.h"
#include "tests/support/guiwait.h"
// The program's own application, with its guard against exceptions escaping a handler.
using TestApplication = vantrel::GuardedApplication;
#else
#include <QtCore/QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // A test that runs part of itself in a child process starts the program again for it.
    if (const std::optional<int> child = vantrel::test::runChildJobIfAsked())
        return *child;
    vantrel::test::MessageScript noMessageExpected;
#ifdef VANTREL_TEST_GUI
    const vantrel::test::ModalWatch unansweredWindows;
#endif
    const int result = RUN_ALL_TESTS();
    vantrel::test::dropTestDatabases();
    return result;
}
