// The one rule of typed key text, which every key path asks: any script's characters are
// typed as ASCII ones are, control characters and halves of characters are not.
#include "platform/ui/typedtext.h"

#include <gtest/gtest.h>

using namespace vantrel::ui;

namespace {

QString text(const char16_t *units)
{
    return QString::fromUtf16(units);
}

TEST(TypedText, EveryScriptIsTypedAndNoControlCharacter)
{
    const struct
    {
        const char *what;
        QString text;
        bool typed;
    } cases[] = {
        { "an ASCII letter", text(u"a"), true },
        { "the space", text(u" "), true },
        { "the exclamation mark", text(u"!"), true },
        { "the tilde", text(u"~"), true },
        { "a Latin letter with its accent", text(u"È"), true },
        { "a Devanagari letter", text(u"च"), true },
        { "a Devanagari vowel sign, a mark", text(u"\u093F"), true },
        { "the virama", text(u"\u094D"), true },
        { "the zero-width joiner of a conjunct", text(u"\u200D"), true },
        { "a Devanagari figure", text(u"५"), true },
        { "a conjunct a keyboard brings in one key", text(u"क्ष"), true },
        { "a character beyond the basic plane, both halves", text(u"\U0001F600"), true },
        { "a private-use character", text(u"\uE000"), true },
        { "nothing", QString(), false },
        { "Backspace", text(u"\b"), false },
        { "Tab", text(u"\t"), false },
        { "Enter", text(u"\r"), false },
        { "Esc", text(u"\x1b"), false },
        { "Delete", text(u"\x7f"), false },
        { "a control character above Latin-1's letters", text(u"\u0085"), false },
        { "Ctrl+V's text", text(u"\x16"), false },
        { "a first half alone", QString(QChar(0xD83D)), false },
        { "a second half alone", QString(QChar(0xDE00)), false },
        { "a letter and a control character", text(u"a\r"), false },
        { "a code no character has", QString(QChar(0x0378)), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isTypedText(c.text), c.typed);
    }
}

// A list's search key is the code of one character: it comes back as that character's text
// when it is typed text, and as nothing for F1's shift state or a code no character has.
TEST(TypedText, ASearchKeyIsOneWholeCharacter)
{
    const struct
    {
        int code;
        QString text;
    } cases[] = {
        { 'p', text(u"p") },
        { ' ', text(u" ") },
        { 0x091A, text(u"च") },
        { 0x093F, text(u"\u093F") },
        { 0x1F600, text(u"\U0001F600") },
        { 0, {} },
        { 1, {} }, // F1 with Shift
        { 7, {} },
        { 127, {} },
        { 0xD83D, {} },
        { 0x110000, {} },
        { -5, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(typedCharacter(c.code), c.text);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(firstCharacter(c.text), char32_t(c.code)) << "and back";
        }
    }
}

// Backspace takes the last character: a vowel sign leaves its letter, a character of two
// halves goes whole; the first character splits off whole the same way.
TEST(TypedText, CharactersGoWhole)
{
    EXPECT_EQ(withoutLastCharacter(text(u"चि")), text(u"च"));
    EXPECT_EQ(withoutLastCharacter(text(u"a\U0001F600")), text(u"a"));
    EXPECT_EQ(withoutLastCharacter(text(u"a")), QString());
    EXPECT_EQ(withoutLastCharacter(QString()), QString());
    EXPECT_EQ(afterFirstCharacter(text(u"\U0001F600b")), text(u"b"));
    EXPECT_EQ(afterFirstCharacter(text(u"क्ष")), text(u"्ष"));
    EXPECT_EQ(firstCharacter(text(u"क्ष")), char32_t(0x0915));
    EXPECT_TRUE(afterFirstCharacter(text(u"च")).isEmpty());
}

} // namespace
