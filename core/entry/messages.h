#pragma once

#include <QtCore/QString>

namespace vantrel {

// The kinds of message box the program shows. Checks that fail use Information,
// confirmations Question (Yes/No), failures Error with the server's own text, and
// shared routines that meet a database failure the Plain box without an icon. A few
// confirmations ask OK or Cancel without an icon (OkCancel).
enum class MessageKind {
    Information,
    Question,
    Error,
    Plain,
    OkCancel,
};

enum class Answer {
    Ok,
    Yes,
    No,
    Cancel,
};

// What a question's Yes (or OK) loses. A Yes that replaces a file or throws away work the user
// typed (or the books as they stand, which a restore replaces) is never the answer Return or
// Space gives: such a question takes No (Cancel) as its default, as Qt's own question over a
// file does, so a user who learned to press Return to keep a file keeps it in every dialog.
enum class YesLoses {
    Nothing,
    Work,
};

// Every message of the program goes through one service, so that no form calls a
// message box itself and tests can answer in advance. The window system's service is
// installed at start-up; tests install a scripted one.
class MessageService
{
public:
    virtual ~MessageService();
    // Shows `text` (a fixed text, passed as it stands) and waits for the answer: Yes or
    // No for a question, Ok or Cancel for OkCancel, Ok otherwise. `byDefault` is the answer
    // the box gives to Return (and Space, on the button that has the focus), decided by
    // defaultAnswer.
    virtual Answer show(MessageKind kind, const QString &text, Answer byDefault) = 0;
    // Puts a late message before the user (showLateMessage) and returns at once. Writes it
    // to the log unless a service shows it.
    virtual void showLate(MessageKind kind, const QString &text);
};

// The service in use. Before any is installed, messages are written to the log and
// questions answered No (Cancel), the harmless answer.
MessageService &messageService();
// Installs `service` (not owned) and gives back the one it replaces; nullptr restores the
// log-only default.
MessageService *setMessageService(MessageService *service);

// Installs a service for the lifetime of the guard.
class ScopedMessageService
{
public:
    explicit ScopedMessageService(MessageService *service)
        : m_previous(setMessageService(service))
    { }
    ~ScopedMessageService() { setMessageService(m_previous); }
    ScopedMessageService(const ScopedMessageService &) = delete;
    ScopedMessageService &operator=(const ScopedMessageService &) = delete;

private:
    MessageService *m_previous;
};

// How many messages were shown so far: a form tells by it whether the user was shown
// something (and looked at the form behind it) between two moments. Late messages are not
// counted: they stand beside the form, which keeps the keyboard.
int messagesShown();

// The answer a message of `kind` gives to Return: Yes (OK) unless that Yes loses work, then No
// (Cancel); Ok for a message that asks nothing. The one rule of every box's default.
Answer defaultAnswer(MessageKind kind, YesLoses loses);

void showInformation(const QString &text);
// True when the user answers Yes.
bool askYesNo(const QString &text, YesLoses loses = YesLoses::Nothing);
void showError(const QString &text);
void showPlain(const QString &text);
// True when the user answers OK to a box of OK and Cancel without an icon.
bool askOkCancel(const QString &text, YesLoses loses = YesLoses::Nothing);
// Closing over typed work that was not saved: true when the user answers Yes to "Do You
// Want To Close Without Saving ?", the one wording every form asks it in. Its Yes throws the
// work away, so Return keeps it.
bool askCloseWithoutSaving();

// A late message: one that arrives after a reply or a timer (the tax authority's refusal of
// a bill saved seconds before, a report failing after its window opened), not as the answer
// to what the user has just done. By then the user types other work, so it never takes the
// keyboard: it stands beside that work until the user acknowledges it, and several stay
// readable. It asks nothing (Information, Error or Plain) and returns at once. Every
// message that comes late goes through here, never through a box that waits.
void showLateMessage(MessageKind kind, const QString &text);

} // namespace vantrel
