#pragma once

#include "core/entry/messages.h"

#include <QtCore/QPointer>

namespace vantrel {

class LateMessagesWindow;

// The message service of the running program: a modal message box over the active
// window, captioned with the program's title, with the icon and buttons of its kind, the
// button of the answer asked for as its default (Return presses it, and it has the focus). Late
// messages go to the window of late messages (core/kit/latemessages.h), one for all of
// them, made over the main window when the first comes; it goes with the service or the
// main window, whichever goes first.
class WindowMessages final : public MessageService
{
public:
    WindowMessages();
    ~WindowMessages() override;
    WindowMessages(const WindowMessages &) = delete;
    WindowMessages &operator=(const WindowMessages &) = delete;

    Answer show(MessageKind kind, const QString &text, Answer byDefault) override;
    void showLate(MessageKind kind, const QString &text) override;

private:
    QPointer<LateMessagesWindow> m_late;
};

// The program's title, the caption of every message box.
QString programTitle();

} // namespace vantrel
