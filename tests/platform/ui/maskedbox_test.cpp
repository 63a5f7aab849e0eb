// The masked box as the user types into it.
#include "platform/ui/maskedbox.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace vantrel::ui;

namespace {

TEST(MaskedBox, FixedTextOfANumberingMaskIsNeverTyped)
{
    MaskedBox box;
    box.setEditMask(Mask::numbering(QStringLiteral("SB-"), 6, u'9', {}));
    box.setFocus();
    // The cursor stands on the fixed "S", so the first key has to skip to the first place; the six
    // digits then fill all six.
    box.setCursorPosition(0);
    QTest::keyClicks(&box, QStringLiteral("000042"));
    EXPECT_EQ(box.text(), QStringLiteral("SB-000042"));
    EXPECT_EQ(box.fill(), Mask::Fill::Full);
    EXPECT_EQ(box.clipText(), QStringLiteral("000042"));

    // Setting a mask again empties the box.
    box.setEditMask(Mask::numbering(QStringLiteral("CA/"), 4, u'C', {}));
    // Qt's text() leaves out unfilled places, so the underscores can be checked only through
    // displayText().
    EXPECT_EQ(box.displayText(), QStringLiteral("CA/____"));
    EXPECT_EQ(box.fill(), Mask::Fill::Blank);
    box.setCursorPosition(0);
    // A place made with C takes a letter as well as a digit; two of four filled is Partial.
    QTest::keyClicks(&box, QStringLiteral("x1"));
    EXPECT_EQ(box.displayText(), QStringLiteral("CA/x1__"));
    EXPECT_EQ(box.fill(), Mask::Fill::Partial);
}

TEST(MaskedBox, DateBoxTakesDigitsOnly)
{
    MaskedBox box;
    box.setEditMask(QStringLiteral("99/99/9999"));
    EXPECT_EQ(box.displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(box.fill(), Mask::Fill::Blank);
    box.setCursorPosition(0);
    // Nine keys for eight places: the "a" is refused without using one up, and the slashes are
    // passed over untyped.
    QTest::keyClicks(&box, QStringLiteral("1a2012080"));
    EXPECT_EQ(box.text(), QStringLiteral("12/01/2080"));
    EXPECT_EQ(box.fill(), Mask::Fill::Full);

    // Without a mask there are no places to count, so an empty box is Blank and a single character
    // makes it Full.
    MaskedBox plain;
    EXPECT_EQ(plain.fill(), Mask::Fill::Blank);
    plain.setText(QStringLiteral("x"));
    EXPECT_EQ(plain.fill(), Mask::Fill::Full);
}

} // namespace
