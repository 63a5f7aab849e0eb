/*
 * Reduces a stored reply to its digits; the tests for accepted, unanswered and held records build
 * on that code and on whether a sending date is kept.
 */
#include "core/catalogue/irdreplies.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

using namespace Qt::StringLiterals;

namespace vantrel {

QString irdReplyCode(const QString &reply)
{
    QString code = reply.trimmed();
    if (code.startsWith(u'{')) {
        const QJsonDocument document = QJsonDocument::fromJson(code.toUtf8());
        if (!document.isObject())
            return {};
        const QJsonValue message = document.object().value(u"message"_s);
        // A code sent as a JSON number needs its own branch, since toString() gives an empty text
        // for a number.
        if (message.isDouble())
            return QString::number(message.toInteger());
        code = message.toString().trimmed();
    } else if (code.size() >= 2 && code.startsWith(u'"') && code.endsWith(u'"')) {
        code = code.mid(1, code.size() - 2).trimmed();
    }
    // One character that is no digit rejects the whole text: "200 OK" gives the empty text, not
    // 200.
    for (const QChar c : std::as_const(code)) {
        if (!c.isDigit())
            return {};
    }
    return code;
}

bool irdAccepted(const QVariant &postResponse)
{
    return !postResponse.isNull() && irdReplyCode(postResponse.toString()) == IrdAcceptedCode;
}

bool irdUnanswered(const QVariant &postResponse, const QVariant &sentOn)
{
    return postResponse.isNull() && sentOn.isValid() && !sentOn.isNull();
}

bool irdHeld(const QVariant &postResponse, const QVariant &sentOn)
{
    return irdAccepted(postResponse) || irdUnanswered(postResponse, sentOn);
}

} // namespace vantrel
