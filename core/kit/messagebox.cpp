#include "core/kit/messagebox.h"

#include "core/kit/latemessages.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>

#include <algorithm>

namespace vantrel {

QString programTitle()
{
    return QCoreApplication::applicationName();
}

namespace {

QMessageBox::StandardButton standardButtonOf(Answer answer)
{
    switch (answer) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

WindowMessages::WindowMessages() = default;

WindowMessages::~WindowMessages()
{
    delete m_late.data();
}

void WindowMessages::showLate(MessageKind kind, const QString &text)
{
    // A window whose messages were all acknowledged has closed: the next message opens a
    // new one, over the main window as it is now.
    if (m_late && m_late->isHidden())
        delete m_late.data();
    if (!m_late)
        m_late = new LateMessagesWindow(programMainWindow());
    m_late->add(kind, text);
}

Answer WindowMessages::show(MessageKind kind, const QString &text, Answer byDefault)
{
    QMessageBox box(QApplication::activeWindow());
    const KeysComeBack place(box);
    box.setWindowTitle(programTitle());
    box.setText(text);
    switch (kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageKind::OkCancel:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    // Set whatever it is: left to itself, Qt takes the first button of an accepting role,
    // Yes or OK, also where that answer throws work away.
    box.setDefaultButton(standardButtonOf(byDefault));
    // Qt sizes the box for its text and buttons and leaves the window system's title bar
    // too little room for the program's name beside its buttons: the box is at least as wide
    // as that bar needs.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    const int pressed = box.exec();
    // The window, child window and control the box was asked from take the keys again before
    // the asker reads the answer; what is typed meanwhile waits for them.
    place.giveBack(KeysComeBack::Awaiting::Activation);
    if (kind == MessageKind::Question)
        return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    if (kind == MessageKind::OkCancel)
        return pressed == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    return Answer::Ok;
}

} // namespace vantrel
