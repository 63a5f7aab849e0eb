/*
 * Checks the button's properties: the access key taken from the caption, reading and writing the
 * stored set, the caption of a new button and the change signals. readProperties takes a map keyed
 * by property name and fills gaps with defaults, several of which come from the host's palette,
 * font and name for the control. writeProperties goes the other way and leaves out what equals its
 * default, so tests that compare the two depend on the host's state at that moment.
 */
#include "tests/button/buttontest.h"

namespace vantrel::test {
namespace {

using Interface = ButtonTest;

// The key is returned in lower case. In "A&&&B" the first two ampersands are skipped as a pair and
// the third marks B, giving "b"; in "a&&b&" nothing follows the last one, so there is no key.
TEST_F(Interface, AccessKeyIsTheCharacterAfterTheFirstAmpersand)
{
    const struct
    {
        const char16_t *caption;
        const char16_t *key;
    } cases[] = {
        { u"&Ok", u"o" },      { u"&Save", u"s" },
        { u"E&xit", u"x" },    { u"Save && Close", u"" }, // one doubled pair and nothing after it
        { u"A&&B", u"" },      { u"a&&b&c", u"c" },
        { u"a&&b&&c&d", u"" }, // the second pair is not skipped
        { u"A&&&B", u"b" },    { u"a&&b&", u"" },
        { u"", u"" },          { u"&", u"" },
        { u"Ok&", u"" },       { u"Ok", u"" },
    };
    for (const auto &c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        SCOPED_TRACE(caption.toStdString());
        button->setCaption(caption);
        EXPECT_EQ(button->accessKey(), QString::fromUtf16(c.key));
        // The shortcut has to come and go with the key: one left over from the previous caption
        // would fail here.
        EXPECT_EQ(button->shortcut().isEmpty(), button->accessKey().isEmpty());
    }
}

TEST_F(Interface, StoredForeColourWithoutHoverColourHoversInTheForeColour)
{
    const QColor red(255, 0, 0);
    // ForeHover is left out of the set on purpose: it then follows the stored red, not the host's
    // text colour.
    button->readProperties(
        { { u"Caption"_s, u"&Ok"_s }, { u"ForeColor"_s, red }, { u"Font"_s, button->font() } });
    EXPECT_EQ(button->foreHover(), red);
    pointerOver = true;
    moveTo(button, QPoint(30, 11));
    EXPECT_GT(countColour(face(button), red), 0);
    EXPECT_EQ(button->accessKey(), u"o"_s);
}

TEST_F(Interface, ReadingAnEmptySetGivesTheDefaults)
{
    // The host gets its own palette and the button a different hover colour first, so the checks
    // can tell a default taken from the host from a value left behind.
    host->setPalette(QPalette(QColor(10, 20, 30)));
    button->setForeHover(QColor(1, 2, 3));
    button->readProperties({});
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->caption(), u"Cmdok"_s); // the host's name for the control
    EXPECT_EQ(button->foreColor(), host->palette().color(QPalette::WindowText));
    EXPECT_EQ(button->foreHover(), button->foreColor());
    EXPECT_EQ(button->font(), host->font());
    EXPECT_TRUE(button->picture().isNull());

    // Black is a stored colour like any other and must not be taken for a missing entry.
    button->readProperties({ { u"Enabled"_s, false }, { u"ForeHover"_s, QColor(0, 0, 0) } });
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->foreHover(), QColor(0, 0, 0));
}

TEST_F(Interface, WritesOnlyWhatDiffersFromItsDefaultButAlwaysTheForeColour)
{
    button->readProperties({});
    const QColor ambient = host->palette().color(QPalette::WindowText);
    EXPECT_EQ(button->writeProperties(), QVariantMap({ { u"ForeColor"_s, ambient } }));

    // A hover colour equal to the host's fore colour is not written back.
    button->setForeColor(QColor(255, 0, 0));
    // The hover colour is compared with the host's colour, not with the button's own red, so it
    // counts as a default and is left out.
    button->setForeHover(ambient);
    EXPECT_EQ(button->writeProperties().keys(), QStringList({ u"ForeColor"_s }));

    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    QFont font = host->font();
    font.setBold(true);
    button->setForeHover(QColor(0, 0, 255));
    button->setCaption(u"&Ok"_s);
    button->setFont(font);
    button->setPicture(picture);
    button->setEnabled(false);
    const QVariantMap stored = button->writeProperties();
    // A QVariantMap keeps its keys sorted, so this list is alphabetical whatever the order of the
    // setters above.
    EXPECT_EQ(
        stored.keys(),
        QStringList({ u"Caption"_s, u"Enabled"_s, u"Font"_s, u"ForeColor"_s, u"ForeHover"_s, u"Picture"_s }));
    EXPECT_EQ(stored.value(u"Enabled"_s), QVariant(false));
    EXPECT_EQ(stored.value(u"Caption"_s), QVariant(u"&Ok"_s));
    EXPECT_EQ(stored.value(u"ForeHover"_s).value<QColor>(), QColor(0, 0, 255));

    // What is written reads back to the same button.
    auto *copy = new pressel::TestButton(host.get());
    // The default caption comes from the object name, so the copy needs the same name to have the
    // same defaults.
    copy->setObjectName(u"Cmdok"_s);
    copy->readProperties(stored);
    EXPECT_EQ(copy->writeProperties().keys(), stored.keys());
    EXPECT_EQ(copy->caption(), u"&Ok"_s);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(copy->font(), font);
}

// Digits are kept only after "CommandButton": "CommandButton12" gives "Command12", while
// "TestButton1" gives plain "Command". initProperties reads the name when called, so the name is
// set first.
TEST_F(Interface, NewButtonIsCalledCommandAfterItsName)
{
    const struct
    {
        const char16_t *name;
        const char16_t *caption;
    } cases[] = {
        { u"TestButton1", u"Command" },
        { u"CommandButton1", u"Command1" },
        { u"CommandButton12", u"Command12" },
        { u"", u"Command" },
    };
    for (const auto &c : cases) {
        button->setObjectName(QString::fromUtf16(c.name));
        button->initProperties();
        EXPECT_EQ(button->caption(), QString::fromUtf16(c.caption))
            << QString::fromUtf16(c.name).toStdString();
        EXPECT_TRUE(button->isEnabled());
    }
}

// Each setter sends one signal, and the names arrive in call order, unlike the sorted keys of a
// stored set.
TEST_F(Interface, SettersTellTheHostWhatChanged)
{
    QStringList changed;
    QObject::connect(button, &pressel::TestButton::propertyChanged,
                     [&](const QString &name) { changed << name; });
    button->setEnabled(false);
    QFont font = button->font();
    font.setItalic(true);
    button->setFont(font);
    button->setCaption(u"Go"_s);
    button->setForeColor(Qt::red);
    button->setForeHover(Qt::blue);
    button->setPicture(QPixmap(4, 4));
    EXPECT_EQ(
        changed,
        QStringList({ u"Enabled"_s, u"Font"_s, u"Caption"_s, u"ForeColor"_s, u"ForeHover"_s, u"Picture"_s }));
}

} // namespace
} // namespace vantrel::test
