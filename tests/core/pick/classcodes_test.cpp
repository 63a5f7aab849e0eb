#include "core/pick/classcodes.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

class ClassCodesTest : public test::PickerTest
{
protected:
    void segment(int number, const QString &name, int width)
    {
        insert(u"ClassSetup"_s,
               { { u"Segment"_s, number }, { u"ClassSegDesc"_s, name }, { u"Lenght"_s, width } });
    }
    void klass(const QString &code, const QString &shortName, int segment, const QString &desc = {})
    {
        insert(u"Class"_s,
               { { u"ClassCode"_s, code },
                 { u"ClassDesc"_s, desc.isEmpty() ? u"Class "_s + shortName : desc },
                 { u"ClassShortName"_s, shortName },
                 { u"Segment"_s, QString::number(segment) } });
    }

    // Three segments of widths 3, 2 and 4: A (code 5) in the first, K1 (code 7) in the
    // second, XY (code 9) in the third; the second also has XY of its own (code 8).
    void threeSegments()
    {
        segment(1, u"Branch"_s, 3);
        segment(2, u"Project"_s, 2);
        segment(3, u"Region"_s, 4);
        klass(u"5"_s, u"A"_s, 1);
        klass(u"7"_s, u"K1"_s, 2);
        klass(u"8"_s, u"XY"_s, 2);
        klass(u"9"_s, u"XY"_s, 3);
    }
};

TEST_P(ClassCodesTest, TextValuesAndCheck)
{
    EXPECT_EQ(FormatClassCode(*company, { u"A"_s, {}, {}, {} }), QString()) << "no segments set up";
    threeSegments();

    const QString text = FormatClassCode(*company, { u"A"_s, {}, u"XY"_s, {} });
    EXPECT_EQ(text, u"A  |  |XY  "_s);
    // A short name longer than its segment is kept whole.
    EXPECT_EQ(FormatClassCode(*company, { u"LONG"_s, u"K1"_s, {}, {} }), u"LONG|K1|    "_s);

    const struct
    {
        QString text;
        std::array<QVariant, 4> values;
    } values[] = {
        { text, { u"5"_s, QVariant(), u"9"_s, QVariant() } },
        { u"   |K1|    "_s, { QVariant(), u"7"_s, QVariant(), QVariant() } },
        // The same short name in another segment is another class.
        { u"   |XY|XY  "_s, { QVariant(), u"8"_s, u"9"_s, QVariant() } },
        { u"ZZ |K1"_s, { QVariant(), u"7"_s, QVariant(), QVariant() } },
        { QString(), { QVariant(), QVariant(), QVariant(), QVariant() } },
    };
    for (const auto &v : values) {
        SCOPED_TRACE(v.text.toStdString());
        EXPECT_EQ(ClassCodeToSqlValues(*company, v.text), v.values);
    }

    const struct
    {
        QString text;
        bool valid;
        int messages;
    } checks[] = {
        { text, true, 0 },
        { u"A  |ZZ|XY  "_s, false, 1 }, // ZZ is no class of segment 2
        { u"K1 |A |XY  "_s, false, 2 }, // each class sits in another segment
        { u"   |  |    "_s, true, 0 },
        { QString(), true, 0 },
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.text.toStdString());
        const ClassCodeCheck check = ValidateClassCode(*company, c.text);
        EXPECT_EQ(check.valid, c.valid);
        EXPECT_EQ(check.messages, QStringList(c.messages, u"Invalid Class Selected."_s));
    }
}

TEST_P(ClassCodesTest, PickSegmentBySegment)
{
    threeSegments();
    klass(u"6"_s, u"ABCD"_s, 1, u"Another branch"_s);

    // The first segment's list: ABCD (cut to 3), the second cancelled, XY in the third.
    ui.willPick(0);
    ui.willCancel();
    ui.willPick(0);
    EXPECT_EQ(PickClassCode(ui, *company), u"ABC|  |XY  "_s);
    ASSERT_EQ(ui.lists.size(), 3);
    for (const PickList &list : ui.lists) {
        EXPECT_EQ(list.caption, u"Class List"_s);
        EXPECT_EQ(test::layoutOf(list), (QStringList { u"Code:1750"_s, u"Description:3900"_s }));
    }
    EXPECT_EQ(test::rowsOf(ui.lists.at(0)), (QStringList { u"ABCD|Another branch"_s, u"A|Class A"_s }));
    EXPECT_EQ(test::rowsOf(ui.lists.at(1)), (QStringList { u"K1|Class K1"_s, u"XY|Class XY"_s }));

    // Every segment at once, and several classes at once.
    EXPECT_EQ(test::layoutOf(classPickList(*company, Single, {}, {})),
              (QStringList { u"Code:1750"_s, u"Description:2500"_s, u"Segment:1400"_s }));
    EXPECT_EQ(test::layoutOf(classPickList(*company, Multiple, {}, u"1"_s)),
              (QStringList { u"Code:2000"_s, u"Description:3150"_s }));

    // A segment without classes says so and gives blanks.
    segment(4, u"Unused"_s, 2);
    ui.messages.clear();
    ui.willPick(1);
    ui.willPick(0);
    ui.willPick(0);
    EXPECT_EQ(PickClassCode(ui, *company), u"A  |K1|XY  |  "_s);
    EXPECT_EQ(ui.messages, QStringList { u"Class Not Exists."_s });
}

} // namespace

VANTREL_ON_BOTH_ENGINES(ClassCodesTest);
