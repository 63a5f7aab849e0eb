#include "tests/support/messagescript.h"

#include <gtest/gtest.h>

namespace vantrel::test {

namespace {

const char *kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return "information";
    case MessageKind::Question:
        return "question";
    case MessageKind::Error:
        return "error";
    case MessageKind::Plain:
        return "plain";
    case MessageKind::OkCancel:
        return "ok/cancel";
    }
    return "?";
}

} // namespace

MessageScript::MessageScript()
    : m_install(this)
{ }

MessageScript::~MessageScript()
{
    verify();
}

MessageScript &MessageScript::expect(MessageKind kind, const QString &text, Answer answer)
{
    m_expected.append({ kind, text, answer });
    return *this;
}

MessageScript &MessageScript::anyError()
{
    m_expected.append({ MessageKind::Error, std::nullopt, Answer::Ok });
    return *this;
}

MessageScript &MessageScript::anyPlain()
{
    m_expected.append({ MessageKind::Plain, std::nullopt, Answer::Ok });
    return *this;
}

MessageScript &MessageScript::anyQuestion(Answer answer)
{
    m_expected.append({ MessageKind::Question, std::nullopt, answer });
    return *this;
}

MessageScript &MessageScript::anyInformation()
{
    m_expected.append({ MessageKind::Information, std::nullopt, Answer::Ok });
    return *this;
}

MessageScript &MessageScript::late(MessageKind kind, const QString &text)
{
    m_expected.append({ kind, text, Answer::Ok, true });
    return *this;
}

MessageScript &MessageScript::anyLate(MessageKind kind)
{
    m_expected.append({ kind, std::nullopt, Answer::Ok, true });
    return *this;
}

QStringList MessageScript::shownTexts() const
{
    QStringList texts;
    for (const Message &message : m_shown)
        texts.append(message.text);
    return texts;
}

void MessageScript::verify()
{
    for (const Expected &expected : std::as_const(m_expected)) {
        ADD_FAILURE() << "expected " << (expected.late ? "late " : "") << kindName(expected.kind)
                      << " message never shown: \""
                      << expected.text.value_or(QStringLiteral("<any>")).toStdString() << "\"";
    }
    m_expected.clear();
}

std::optional<Answer> MessageScript::take(const Message &message)
{
    m_shown.append(message);
    const MessageKind kind = message.kind;
    const QString &text = message.text;
    const bool late = message.late;
    const char *how = late ? "late " : "";
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected " << how << kindName(kind) << " message: \"" << text.toStdString() << "\"";
        return std::nullopt;
    }
    const Expected expected = m_expected.takeFirst();
    if (expected.kind != kind || expected.late != late || (expected.text && *expected.text != text)) {
        ADD_FAILURE() << "expected " << (expected.late ? "late " : "") << kindName(expected.kind) << " message \""
                      << expected.text.value_or(QStringLiteral("<any>")).toStdString() << "\", got " << how
                      << kindName(kind) << " \"" << text.toStdString() << "\"";
        return std::nullopt;
    }
    return expected.answer;
}

Answer MessageScript::show(MessageKind kind, const QString &text, Answer byDefault)
{
    const bool asks = kind == MessageKind::Question || kind == MessageKind::OkCancel;
    const Answer fallback = kind == MessageKind::Question ? Answer::No
        : kind == MessageKind::OkCancel                   ? Answer::Cancel
                                                          : Answer::Ok;
    const std::optional<Answer> answer = take({ kind, text, false, byDefault });
    return answer && asks ? *answer : fallback;
}

void MessageScript::showLate(MessageKind kind, const QString &text)
{
    take({ kind, text, true });
}

} // namespace vantrel::test
