// The main of the desktop tests: an X server and a window manager of their own first, then
// the application on them, then the tests as every test program runs them.
#include "platform/db/localzone.h"
#include "platform/db/memory.h"
#include "tests/desktop/desktop.h"
#include "tests/support/dbtest.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>
#include <iostream>

int main(int argc, char **argv)
{
    vantrel::db::fixLocalTimeZone();
    vantrel::db::keepFreedMemory();
    ::testing::InitGoogleTest(&argc, argv);
    vantrel::test::Desktop desktop;
    QString error;
    // Nothing is skipped: without its desktop the program fails.
    if (!desktop.start(error)) {
        std::cerr << "FATAL: " << error.toStdString() << std::endl;
        return 1;
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        vantrel::test::MessageScript noMessageExpected;
        const vantrel::test::ModalWatch unansweredWindows;
        result = RUN_ALL_TESTS();
        vantrel::test::dropTestDatabases();
    }
    return result;
}
