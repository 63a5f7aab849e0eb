#pragma once

#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/session/programend.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

namespace vantrel::test {

// Records each end of the program instead of ending the test program.
class ProgramEndRecorder
{
public:
    ProgramEndRecorder()
        : m_previous(setProgramEndHandler([this](int code) { codes.append(code); }))
    { }
    ~ProgramEndRecorder() { setProgramEndHandler(std::move(m_previous)); }
    ProgramEndRecorder(const ProgramEndRecorder &) = delete;
    ProgramEndRecorder &operator=(const ProgramEndRecorder &) = delete;

    QList<int> codes;

private:
    ProgramEndHandler m_previous;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QString &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The start-up's commands, registered once for the whole test program as main() does.
inline void registerStartupCommandsOnce()
{
    static const bool registered = [] {
        registerStartupCommands();
        return true;
    }();
    Q_UNUSED(registered);
}

// A child form that can be told to refuse closing, as a form with unsaved work may.
class StubForm : public QWidget
{
public:
    StubForm(const QString &name, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(name);
        setWindowTitle(name);
    }
    static inline bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// Stand-ins for what other subsystems register: a few child forms, and File > Open, New
// and Edit of company opening.
inline void registerStandIns()
{
    for (const QString &name : { QStringLiteral("FrmArea"), QStringLiteral("FrmSalesOrder"),
                                 QStringLiteral("FrmSalesChallan"), QStringLiteral("FrmSalesInvoice") })
        FormRegistry::instance().add(name, [name](QWidget *parent) { return new StubForm(name, parent); });
    for (const QString &name :
         { QStringLiteral("FileOpen"), QStringLiteral("FileNew"), QStringLiteral("FileEdit") })
        MainWindow::registerCommand(name, [](MainWindow &, const QString &) {});
}

inline void click(const QWidget &form, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
}

// Types into the control `name` of `form`, after giving it the focus.
inline void typeInto(QWidget &form, const char *name, const QString &text)
{
    QWidget *box = control(form, name);
    box->setFocus();
    QTest::keyClicks(box, text);
}

inline const MenuItem &menuItem(const QString &name, int index = -1)
{
    for (const MenuItem &item : mainMenu()) {
        if (item.name == name && item.index == index)
            return item;
    }
    throw std::logic_error("no such menu item");
}

// The program's main window, made afresh for each test, with the start-up's commands and the
// stand-ins registered and the messages and dialogs scripted.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session() = Session {};
        InitGlobals();
        registerStartupCommandsOnce();
        registerStandIns();
        StubForm::refuseClose = false;
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        StubForm::refuseClose = false;
        window.reset();
    }

    bool enabled(const QString &name, int index = -1) const
    {
        return window->menuAction(name, index)->isEnabled();
    }
    void run(const QString &name, int index = -1) { window->runEntry(menuItem(name, index)); }
    // The window asks for the log-in once it is first shown.
    void cancelTheLogIn()
    {
        dialogs.expect(QStringLiteral("frmLogin"), [](QDialog &dialog) { click(dialog, "CmdCancel"); });
    }

    std::unique_ptr<MainWindow> window;
    MessageScript messages;
    DialogScript dialogs;
    ProgramEndRecorder ended;
};

} // namespace vantrel::test
