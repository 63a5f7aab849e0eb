#pragma once

#include <QtWidgets/QApplication>

namespace vantrel {

// The program's application object. Every event and every slot that an event runs passes
// through notify(); an exception that a handler let escape ends there as an error box
// (through the message service) with its text, instead of ending the program with the
// user's unsaved work. Nothing the handler had not yet done is done, and nothing is
// closed: the window and what it holds stay as they were.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vantrel
