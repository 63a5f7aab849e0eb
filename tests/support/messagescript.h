#pragma once

#include "core/entry/messages.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::test {

// Answers the program's messages in a test: every message is recorded, each must be the
// next one the test expects (kind and text, and whether it came late or in a box that
// waits), and a question gets the answer the test scripted. A message the test did not
// expect, or an expected one that never came, fails the test. Installed for the lifetime
// of the object.
class MessageScript final : public MessageService
{
public:
    struct Message
    {
        MessageKind kind;
        QString text;
        bool late = false; // shown through showLateMessage
        // The answer Return gives on the box (its default button); Ok for a late message.
        Answer byDefault = Answer::Ok;
    };

    MessageScript();
    ~MessageScript() override;

    MessageScript &expect(MessageKind kind, const QString &text, Answer answer = Answer::Ok);
    MessageScript &information(const QString &text) { return expect(MessageKind::Information, text); }
    MessageScript &question(const QString &text, Answer answer)
    {
        return expect(MessageKind::Question, text, answer);
    }
    MessageScript &plain(const QString &text) { return expect(MessageKind::Plain, text); }
    MessageScript &okCancel(const QString &text, Answer answer)
    {
        return expect(MessageKind::OkCancel, text, answer);
    }
    // An error box with whatever text the server gave.
    MessageScript &anyError();
    MessageScript &anyPlain();
    MessageScript &anyInformation();
    // A question with whatever text, answered `answer`.
    MessageScript &anyQuestion(Answer answer);
    // A late message (showLateMessage): with `text`, or with whatever text.
    MessageScript &late(MessageKind kind, const QString &text);
    MessageScript &anyLate(MessageKind kind);

    // The messages shown so far, in order.
    const QList<Message> &shown() const { return m_shown; }
    QStringList shownTexts() const;
    // Checks that every expected message came; the destructor does it too.
    void verify();

    Answer show(MessageKind kind, const QString &text, Answer byDefault) override;
    void showLate(MessageKind kind, const QString &text) override;

private:
    struct Expected
    {
        MessageKind kind;
        std::optional<QString> text;
        Answer answer;
        bool late = false;
    };
    // Records a message and takes it off the expected ones; the expected answer when it was
    // the one expected, else nothing.
    std::optional<Answer> take(const Message &message);
    QList<Expected> m_expected;
    QList<Message> m_shown;
    ScopedMessageService m_install;
};

} // namespace vantrel::test
