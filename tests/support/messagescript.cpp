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
        ADD_FAILURE() << "expected " << kindName(expected.kind) << " message never shown: \""
                      << expected.text.value_or(QStringLiteral("<any>")).toStdString() << "\"";
    }
    m_expected.clear();
}

Answer MessageScript::show(MessageKind kind, const QString &text)
{
    m_shown.append({ kind, text });
    const bool asks = kind == MessageKind::Question || kind == MessageKind::OkCancel;
    const Answer fallback = kind == MessageKind::Question ? Answer::No
        : kind == MessageKind::OkCancel                   ? Answer::Cancel
                                                          : Answer::Ok;
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " message: \"" << text.toStdString() << "\"";
        return fallback;
    }
    const Expected expected = m_expected.takeFirst();
    if (expected.kind != kind || (expected.text && *expected.text != text)) {
        ADD_FAILURE() << "expected " << kindName(expected.kind) << " message \""
                      << expected.text.value_or(QStringLiteral("<any>")).toStdString() << "\", got "
                      << kindName(kind) << " \"" << text.toStdString() << "\"";
        return fallback;
    }
    return asks ? expected.answer : Answer::Ok;
}

} // namespace vantrel::test
