// What a text kept in the books may hold, and how a text that may not is made so: as bytes a
// file written before holds, each character as SQLite counts them gives one character back.
#include "platform/db/soundtext.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

TEST(SoundText, ACharacterThatIsNoUtf8BecomesOneReplacementAndNulsGo)
{
    const QByteArray mark("\xEF\xBF\xBD");
    const struct
    {
        const char *what;
        QByteArray text;
        QByteArray sound;
        QByteArray marked;
    } cases[] = {
        { "sound text", QByteArray("नेपाल 🇳🇵 a\tb"), QByteArray("नेपाल 🇳🇵 a\tb"), QByteArray("नेपाल 🇳🇵 a\tb") },
        { "a NUL", QByteArray("Sales\0 Account", 14), "Sales Account", "Sales" + mark + " Account" },
        { "half of a pair at the end", "abc\xED\xA0\x80", "abc" + mark, "abc" + mark },
        { "the two halves apart", "\xED\xA0\x80x\xED\xB0\x80", mark + "x" + mark, mark + "x" + mark },
        { "a stray continuation byte", "a\x80z", "a" + mark + "z", "a" + mark + "z" },
        { "a sequence cut short", "\xE0\xA4", mark, mark },
        { "a NUL and half a pair", QByteArray("R\0\xED\xA0\x80", 5), "R" + mark, "R" + mark + mark },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db::soundText(QByteArrayView(c.text)), c.sound);
        EXPECT_EQ(db::markedText(QByteArrayView(c.text)), c.marked);
        EXPECT_TRUE(db::isSoundText(QByteArrayView(db::soundText(QByteArrayView(c.text)))));
        EXPECT_TRUE(db::isSoundText(QByteArrayView(db::markedText(QByteArrayView(c.text)))));
    }
}

} // namespace
