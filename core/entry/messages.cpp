#include "core/entry/notice.h"

#include <QtCore/QDebug>

namespace vantrel {

MessageService::~MessageService() = default;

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

} // namespace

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
    messageService().show(MessageKind::Information, text);
}

bool askYesNo(const QString &text)
{
    return messageService().show(MessageKind::Question, text) == Answer::Yes;
}

void showError(const QString &text)
{
    messageService().show(MessageKind::Error, text);
}

void showPlain(const QString &text)
{
    messageService().show(MessageKind::Plain, text);
}

bool askCloseWithoutSaving()
{
    return askYesNo(QStringLiteral("Do You Want To Close Without Saving ?"));
}

bool askOkCancel(const QString &text)
{
    return messageService().show(MessageKind::OkCancel, text) == Answer::Ok;
}

void showNotice(const Notice &notice)
{
    if (!notice.isEmpty())
        messageService().show(notice.kind, notice.text);
}

} // namespace vantrel
