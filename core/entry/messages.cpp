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
    Answer show(MessageKind kind, const QString &text) override
    {
        qWarning().noquote() << "message without a message service:" << text;
        if (kind == MessageKind::Question)
            return Answer::No;
        return kind == MessageKind::OkCancel ? Answer::Cancel : Answer::Ok;
    }
};

LogOnlyMessages logOnly;
MessageService *current = nullptr;
int shownCount = 0;

// Every message goes out here, counted.
Answer put(MessageKind kind, const QString &text)
{
    ++shownCount;
    return messageService().show(kind, text);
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

MessageService *setMessageService(MessageService *service)
{
    MessageService *previous = current;
    current = service;
    return previous;
}

void showInformation(const QString &text)
{
    put(MessageKind::Information, text);
}

bool askYesNo(const QString &text)
{
    return put(MessageKind::Question, text) == Answer::Yes;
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
    return askYesNo(QStringLiteral("Do You Want To Close Without Saving ?"));
}

bool askOkCancel(const QString &text)
{
    return put(MessageKind::OkCancel, text) == Answer::Ok;
}

void showLateMessage(MessageKind kind, const QString &text)
{
    messageService().showLate(kind, text);
}

void showNotice(const Notice &notice)
{
    if (!notice.isEmpty())
        put(notice.kind, notice.text);
}

} // namespace vantrel
