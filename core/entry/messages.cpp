/*
 * Routes messages and questions to the installed MessageService, or to a logging fallback when
 * none is installed. The show and ask functions for immediate messages go through put, which
 * counts the message, works out the default answer and returns the service's reply. The installed
 * service and the count are shared by the whole process.
 */
#include "core/entry/notice.h"

#include <QtCore/QDebug>

namespace vantrel {

MessageService::~MessageService() = default;

void MessageService::showLate(MessageKind, const QString &text)
{
    qWarning().noquote() << "late message without a window to show it:" << text;
}

namespace {

class LogOnlyMessages final : public MessageService
{
public:
    Answer show(MessageKind kind, const QString &text, Answer) override
    {
        qWarning().noquote() << "message without a message service:" << text;
        // The passed default is ignored and a question gets the refusing answer: through this
        // service askYesNo and askOkCancel return false even where the default would be Yes or Ok.
        if (kind == MessageKind::Question)
            return Answer::No;
        return kind == MessageKind::OkCancel ? Answer::Cancel : Answer::Ok;
    }
};

LogOnlyMessages logOnly;
MessageService *current = nullptr;
int shownCount = 0;

// Every message goes out here, counted.
Answer put(MessageKind kind, const QString &text, YesLoses loses = YesLoses::Nothing)
{
    ++shownCount;
    return messageService().show(kind, text, defaultAnswer(kind, loses));
}

} // namespace

int messagesShown()
{
    return shownCount;
}

MessageService &messageService()
{
    return current ? *current : logOnly;
}

// Returns the replaced service so a caller can put it back later; null brings back the logging
// fallback. Nothing is deleted here, so a service must stay alive for as long as it is installed.
MessageService *setMessageService(MessageService *service)
{
    MessageService *previous = current;
    current = service;
    return previous;
}

Answer defaultAnswer(MessageKind kind, YesLoses loses)
{
    const bool keeps = loses == YesLoses::Work;
    switch (kind) {
    case MessageKind::Question:
        return keeps ? Answer::No : Answer::Yes;
    case MessageKind::OkCancel:
        return keeps ? Answer::Cancel : Answer::Ok;
    case MessageKind::Information:
    case MessageKind::Error:
    case MessageKind::Plain:
        break;
    }
    return Answer::Ok;
}

void showInformation(const QString &text)
{
    put(MessageKind::Information, text);
}

bool askYesNo(const QString &text, YesLoses loses)
{
    return put(MessageKind::Question, text, loses) == Answer::Yes;
}

void showError(const QString &text)
{
    put(MessageKind::Error, text);
}

void showPlain(const QString &text)
{
    put(MessageKind::Plain, text);
}

bool askCloseWithoutSaving()
{
    return askYesNo(QStringLiteral("Do You Want To Close Without Saving ?"), YesLoses::Work);
}

bool askOkCancel(const QString &text, YesLoses loses)
{
    return put(MessageKind::OkCancel, text, loses) == Answer::Ok;
}

void showLateMessage(MessageKind kind, const QString &text)
{
    // Bypasses put, so a late message is not counted in messagesShown.
    messageService().showLate(kind, text);
}

void showNotice(const Notice &notice)
{
    if (!notice.isEmpty())
        put(notice.kind, notice.text);
}

} // namespace vantrel
