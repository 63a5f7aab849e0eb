#include "core/kit/messagebox.h"

#include "core/kit/modal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace vantrel {

QString programTitle()
{
    return QCoreApplication::applicationName();
}

Answer WindowMessages::show(MessageKind kind, const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    const QPointer<QWidget> previous = windowBelow(box);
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
    const int pressed = box.exec();
    // The window the box was over takes the keys again at once, also on a desk without a
    // window manager to give it back the focus.
    if (previous && previous->isVisible())
        previous->activateWindow();
    if (kind == MessageKind::Question)
        return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    if (kind == MessageKind::OkCancel)
        return pressed == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    return Answer::Ok;
}

} // namespace vantrel
