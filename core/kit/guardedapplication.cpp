/*
 * Turns an exception that escapes an event handler into a text, logs it and shows it in an error
 * box, then reports the event as not handled.
 */
#include "core/kit/guardedapplication.h"

#include "core/entry/messages.h"
#include "platform/db/decimal.h"
#include "platform/db/error.h"

#include <QtCore/QDebug>
#include <exception>

namespace vantrel {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error &error) {
        text = error.serverText();
    } catch (const decimal::FigureTooLarge &) {
        // The specific types stand before std::exception, because the first matching handler wins
        // and the general one could otherwise take them.
        text = decimal::tooLargeMessage();
    } catch (const std::exception &error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        text = QStringLiteral("The action failed for a reason the program does not know.");
    }
    qWarning().noquote() << "An action ended in a failure no form handled:" << text;
    if (text.trimmed().isEmpty())
        text = QStringLiteral("The action failed for a reason the program does not know.");
    showError(text);
    return false;
}

} // namespace vantrel
