// The pick list: single and multiple choice, marks, search as you type, and its layout.
#include "core/kit/conventions.h"
#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <string_view>

using namespace vantrel;
using vantrel::test::control;

namespace {

// Areas with their short names; the short names are what the search in the second
// column finds.
db::Rows areas(int count = 10)
{
    static const char *names[] = { "Birgunj",   "Butwal",   "Dharan",    "Hetauda", "Itahari",   "Janakpur",
                                   "Kathmandu", "Lalitpur", "Nepalgunj", "Pokhara", "Ramechhap", "Tansen" };
    static const char *shorts[]
        = { "BRG", "BTW", "DHR", "HTD", "ITH", "JNK", "KTM", "ABX", "NPJ", "ABC", "RMC", "TNS" };
    db::Rows rows(QStringList { QStringLiteral("AreaDesc"), QStringLiteral("AreaShortName") });
    for (int i = 0; i < count; ++i)
        rows.append({ QLatin1String(names[i]), QLatin1String(shorts[i]) });
    return rows;
}

PickList areaList(const QString &mode, int searchKey = 0)
{
    return { mode,
             QStringLiteral("Area List"),
             searchKey,
             { { QStringLiteral("Description"), mode == QLatin1String("MULTIPAL") ? 3400 : 3900 },
               { QStringLiteral("Short Name"), 1750 } },
             QStringLiteral("Area Not Exists."),
             {} };
}

FrmPickList &pickListIn(QDialog &dialog)
{
    return static_cast<FrmPickList &>(dialog);
}

QStringList firstFields(const db::Rows &rows)
{
    QStringList texts;
    for (const auto row : rows)
        texts.append(row.text(0));
    return texts;
}

void clickOn(QDialog &dialog, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(dialog, button), Qt::LeftButton);
}

void markRows(FrmPickList &list, std::initializer_list<int> rows)
{
    for (const int row : rows) {
        list.grid()->setCurrentCell(row, 1);
        QTest::keyClick(list.grid(), Qt::Key_Return);
    }
}

// A form with one list field of areas, shown and focused, its list opened by typing.
struct AreaBoxForm
{
    AreaBoxForm()
        : field(new QLineEdit(&form))
    {
        field->setObjectName(QStringLiteral("TxtArea"));
        FormConventions::install(&form)->setListField(field, [this](int key) {
            const QString picked = showPickList(areas(), areaList(QStringLiteral("SINGLE"), key)).first();
            if (!picked.isEmpty())
                field->setText(picked);
        });
    }
    bool show()
    {
        if (!test::showActive(form))
            return false;
        field->setFocus();
        FormConventions::setAutoPopupSource([] { return true; });
        return true;
    }
    QWidget form;
    QLineEdit *field;
};

class PickListTest : public ::testing::Test
{
protected:
    void TearDown() override { FormConventions::setAutoPopupSource({}); }
    test::DialogScript dialogs;
    test::MessageScript messages;
};

TEST_F(PickListTest, SingleChoiceGivesTheCurrentRowsColumns)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Area List"));
        EXPECT_FALSE(control(dialog, "CmdSelectAll")->isVisible());
        EXPECT_EQ(list.grid()->row(), 1) << "the list opens on the first row";
        QTest::keyClick(list.grid(), Qt::Key_Down);
        QTest::keyClick(list.grid(), Qt::Key_Down);
        QTest::keyClick(list.grid(), Qt::Key_Return);
    });
    const PickResult picked = showPickList(areas(), areaList(QStringLiteral("SINGLE")));
    ASSERT_EQ(picked.selected.size(), 1);
    EXPECT_EQ(picked.selected.columns(), (QStringList { QStringLiteral("F0"), QStringLiteral("F1") }));
    EXPECT_EQ(picked.first(), QStringLiteral("Dharan"));
    EXPECT_EQ(picked.selected.first().text(QStringLiteral("F1")), QStringLiteral("DHR"));
    EXPECT_FALSE(picked.selectAll);

    // A list of one row: the pick is every row.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) { clickOn(dialog, "Cmdok"); });
    const PickResult only = showPickList(areas(1), areaList(QStringLiteral("SINGLE")));
    EXPECT_EQ(only.selected.size(), 1);
    EXPECT_TRUE(only.selectAll);

    // A double click picks too.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        QTest::mouseDClick(list.grid()->viewport(), Qt::LeftButton, {}, list.grid()->cellRect(4, 0).center());
    });
    EXPECT_EQ(showPickList(areas(), areaList(QStringLiteral("SINGLE"))).first(), QStringLiteral("Hetauda"));
}

TEST_F(PickListTest, MarkedRowsComeBackInGridOrder)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        EXPECT_TRUE(control(dialog, "CmdSelectAll")->isVisible());
        markRows(list, { 5, 2, 9 });
        EXPECT_EQ(list.grid()->model().text(5, 0), QStringLiteral(">>"));
        EXPECT_EQ(list.grid()->row(), 10) << "Enter moves on to the next row";
        clickOn(dialog, "Cmdok");
    });
    const PickResult picked = showPickList(areas(), areaList(QStringLiteral("MULTIPAL")));
    EXPECT_EQ(
        firstFields(picked.selected),
        (QStringList { QStringLiteral("Butwal"), QStringLiteral("Itahari"), QStringLiteral("Nepalgunj") }));
    // Every field of a marked row holds its first data column.
    EXPECT_EQ(picked.selected.columnCount(), 3);
    EXPECT_EQ(picked.selected[1].text(2), QStringLiteral("Itahari"));
    EXPECT_FALSE(picked.selectAll);
    EXPECT_EQ(picked.first(), QStringLiteral("Butwal"));
}

TEST_F(PickListTest, MarkingKeysAndButtons)
{
    const struct
    {
        const char *what;
        std::function<void(FrmPickList &)> mark;
        int expected;
        bool all;
    } cases[] = {
        { "nothing marked", [](FrmPickList &) {}, 0, false },
        { "Ctrl+A", [](FrmPickList &l) { QTest::keyClick(l.grid(), Qt::Key_A, Qt::ControlModifier); }, 10,
          true },
        { "Ctrl+A then Ctrl+D",
          [](FrmPickList &l) {
              QTest::keyClick(l.grid(), Qt::Key_A, Qt::ControlModifier);
              QTest::keyClick(l.grid(), Qt::Key_D, Qt::ControlModifier);
          },
          0, false },
        { "Select All", [](FrmPickList &l) { clickOn(l, "CmdSelectAll"); }, 10, true },
        { "Inverse of two",
          [](FrmPickList &l) {
              markRows(l, { 1, 3 });
              clickOn(l, "CmdInver");
          },
          8, false },
        { "UnSelect All",
          [](FrmPickList &l) {
              markRows(l, { 1, 3 });
              clickOn(l, "CmdUnSelectAll");
          },
          0, false },
        { "double click toggles",
          [](FrmPickList &l) {
              const QPoint at = l.grid()->cellRect(6, 1).center();
              QTest::mouseDClick(l.grid()->viewport(), Qt::LeftButton, {}, at);
          },
          1, false },
        { "Space ticks the current row",
          [](FrmPickList &l) {
              l.grid()->setCurrentCell(4, 1);
              QTest::keyClick(l.grid(), Qt::Key_Space);
              EXPECT_EQ(l.grid()->model().text(4, 0), QStringLiteral(">>"));
              EXPECT_EQ(l.grid()->row(), 4) << "Space stays on the row";
              EXPECT_TRUE(l.searchText().isEmpty()) << "Space does not search where rows are ticked";
          },
          1, false },
        { "Space again unticks it",
          [](FrmPickList &l) {
              QTest::keyClick(l.grid(), Qt::Key_Space);
              QTest::keyClick(l.grid(), Qt::Key_Space);
          },
          0, false },
        { "a click on tick cells ticks those rows",
          [](FrmPickList &l) {
              for (const int row : { 3, 7 })
                  QTest::mouseClick(l.grid()->viewport(), Qt::LeftButton, {}, l.grid()->cellRect(row, 0).center());
              EXPECT_EQ(l.grid()->row(), 7);
          },
          2, false },
        { "a second click on a tick unticks it",
          [](FrmPickList &l) {
              for (int i = 0; i < 2; ++i)
                  QTest::mouseClick(l.grid()->viewport(), Qt::LeftButton, {}, l.grid()->cellRect(3, 0).center());
          },
          0, false },
        { "a click on a name only moves there",
          [](FrmPickList &l) {
              QTest::mouseClick(l.grid()->viewport(), Qt::LeftButton, {}, l.grid()->cellRect(3, 1).center());
              EXPECT_EQ(l.grid()->row(), 3);
          },
          0, false },
        { "Enter on the last row reaches OK",
          [](FrmPickList &l) {
              markRows(l, { 10 });
              EXPECT_TRUE(control(l, "Cmdok")->hasFocus());
          },
          1, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expect(QStringLiteral("FrmPickList"), [&c](QDialog &dialog) {
            c.mark(pickListIn(dialog));
            clickOn(dialog, "Cmdok");
        });
        const PickResult picked = showPickList(areas(), areaList(QStringLiteral("MULTIPAL")));
        EXPECT_EQ(picked.selected.size(), c.expected);
        EXPECT_EQ(picked.selectAll, c.all);
        if (c.expected == 0) {
            EXPECT_TRUE(picked.first().isEmpty());
        }
    }
}

TEST_F(PickListTest, CancelGivesNoRow)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        markRows(pickListIn(dialog), { 2, 4 });
        clickOn(dialog, "CmdCancel");
    });
    const PickResult picked = showPickList(areas(), areaList(QStringLiteral("MULTIPAL")));
    EXPECT_TRUE(picked.selected.isEmpty());
    EXPECT_EQ(picked.selected.columns(), QStringList { QStringLiteral("F0") });
    EXPECT_TRUE(picked.first().isEmpty());
}

TEST_F(PickListTest, SearchAsYouTypeInTheCurrentColumn)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        ui::Grid *grid = list.grid();
        auto *search = control<QLineEdit>(dialog, "TxtDesc");
        EXPECT_TRUE(search->isReadOnly());
        EXPECT_EQ(search->maxLength(), 50);

        QTest::keyClick(grid, Qt::Key_Right); // search the short names
        QTest::keyClicks(grid, QStringLiteral("a"));
        EXPECT_EQ(grid->row(), 8) << "ABX, the first short name starting with a";
        QTest::keyClicks(grid, QStringLiteral("bc"));
        EXPECT_EQ(grid->row(), 10) << "ABC";
        QTest::keyClicks(grid, QStringLiteral("z'"));
        EXPECT_EQ(list.searchText(), QStringLiteral("abcz")) << "the apostrophe never reaches the search";
        EXPECT_EQ(grid->row(), 10) << "no match leaves the cursor where it was";
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_EQ(list.searchText(), QStringLiteral("abc"));
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_TRUE(list.searchText().isEmpty());
        EXPECT_EQ(grid->row(), 1) << "an empty search goes back to the first row";
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_TRUE(list.searchText().isEmpty());

        QTest::keyClick(grid, Qt::Key_Left); // back to the descriptions
        QTest::keyClicks(grid, QStringLiteral("LA"));
        EXPECT_EQ(grid->row(), 8) << "Lalitpur, found without regard to case";
        QTest::keyClicks(grid, QStringLiteral("l"));
        EXPECT_EQ(grid->row(), 8);
        clickOn(dialog, "CmdCancel");
    });
    showPickList(areas(), areaList(QStringLiteral("SINGLE")));
}

TEST_F(PickListTest, OpensSearchingForTheKeyThatOpenedIt)
{
    FormConventions::setAutoPopupSource([] { return true; });
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        EXPECT_EQ(pickListIn(dialog).searchText(), QStringLiteral("p"));
        EXPECT_EQ(pickListIn(dialog).grid()->row(), 10);
        clickOn(dialog, "Cmdok");
    });
    EXPECT_EQ(showPickList(areas(), areaList(QStringLiteral("SINGLE"), 'p')).first(),
              QStringLiteral("Pokhara"));

    // A space opens the list searching for nothing, so that the letters typed next find.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        EXPECT_TRUE(pickListIn(dialog).searchText().isEmpty());
        QTest::keyClicks(pickListIn(dialog).grid(), QStringLiteral("po"));
        EXPECT_EQ(pickListIn(dialog).grid()->row(), 10);
        clickOn(dialog, "Cmdok");
    });
    EXPECT_EQ(showPickList(areas(), areaList(QStringLiteral("SINGLE"), ' ')).first(),
              QStringLiteral("Pokhara"));

    // F1's shift state is no character, and without automatic lists nothing is searched.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        EXPECT_TRUE(pickListIn(dialog).searchText().isEmpty());
        clickOn(dialog, "Cmdok");
    });
    showPickList(areas(), areaList(QStringLiteral("SINGLE"), 1));
    FormConventions::setAutoPopupSource({});
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        EXPECT_TRUE(pickListIn(dialog).searchText().isEmpty());
        clickOn(dialog, "Cmdok");
    });
    showPickList(areas(), areaList(QStringLiteral("SINGLE"), 'p'));
}

TEST_F(PickListTest, AnEmptyListIsNeverShown)
{
    messages.information(QStringLiteral("Area Not Exists."));
    const PickResult picked = showPickList(areas(0), areaList(QStringLiteral("SINGLE")));
    EXPECT_TRUE(picked.first().isEmpty());
    EXPECT_EQ(dialogs.opened(), 0);
}

// A list field of a form, end to end: with automatic lists on, typing opens the list
// searching for the typed character, and the picked description lands in the field.
TEST_F(PickListTest, ListFieldPicksThroughTheList)
{
    AreaBoxForm areaForm;
    ASSERT_TRUE(areaForm.show());
    QLineEdit *field = areaForm.field;
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        EXPECT_EQ(list.searchText(), QStringLiteral("K"));
        QTest::keyClick(list.grid(), Qt::Key_Return);
    });
    QTest::keyClicks(field, QStringLiteral("K"));
    EXPECT_EQ(field->text(), QStringLiteral("Kathmandu"));
    EXPECT_TRUE(field->hasFocus());

    // F1 opens it without a search; Cancel leaves the field as it was.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        EXPECT_TRUE(pickListIn(dialog).searchText().isEmpty());
        clickOn(dialog, "CmdCancel");
    });
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(field->text(), QStringLiteral("Kathmandu"));
}

// Keys the window system has handed over but the program not yet handled when a typed
// letter opens the list were typed for the list: they search in it, in order, instead of
// being dropped by the form the list blocks (or typed into it).
TEST_F(PickListTest, KeysTypedWhileTheListOpensSearchInIt)
{
    AreaBoxForm areaForm;
    ASSERT_TRUE(areaForm.show());
    QWidget &form = areaForm.form;
    QLineEdit *field = areaForm.field;
    const struct
    {
        const char *typed; // after the letter that opens the list
        const char *search;
        const char *picked;
    } cases[] = {
        { "ok", "Pok", "Pokhara" },
        { "x", "Px", "" }, // finds nothing: Enter takes nothing, the field stays
        { "o\r", "Po", "Pokhara" }, // Enter typed ahead picks
        { "\x1b", "P", "" }, // and Esc typed ahead cancels
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        field->clear();
        for (const char ch : std::string_view(c.typed)) {
            const Qt::Key key = ch == '\r' ? Qt::Key_Return
                : ch == '\x1b'             ? Qt::Key_Escape
                                           : Qt::Key(QChar::fromLatin1(ch).toUpper().unicode());
            const QString text = ch == '\x1b' ? QString() : QString(QChar::fromLatin1(ch));
            for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease })
                QCoreApplication::postEvent(form.windowHandle(), new QKeyEvent(type, key, Qt::NoModifier, text));
        }
        // Enter and Esc typed ahead have closed the list already; otherwise the test
        // presses Enter, and cancels what Enter does not close.
        dialogs.expect(QStringLiteral("FrmPickList"), [&c](QDialog &dialog) {
            EXPECT_EQ(pickListIn(dialog).searchText(), QLatin1String(c.search));
            if (dialog.isVisible())
                QTest::keyClick(pickListIn(dialog).grid(), Qt::Key_Return);
            if (dialog.isVisible())
                click(dialog, "CmdCancel");
        });
        QTest::keyClicks(field, QStringLiteral("P"));
        dialogs.verify();
        EXPECT_EQ(field->text(), QLatin1String(c.picked));
        EXPECT_TRUE(field->hasFocus());
    }
}

// Products named in Devanagari and beyond the basic plane, after one in ASCII.
db::Rows productsOfEveryScript()
{
    db::Rows rows(QStringList { QStringLiteral("PDesc"), QStringLiteral("PShortName") });
    for (const char16_t *name : { u"Basmati Rice", u"चिया पत्ती", u"चिया मसला", u"मकै", u"\U0001F4E6 Parcel" })
        rows.append({ QString::fromUtf16(name), QStringLiteral("S") });
    return rows;
}

// A name of any script is searched as it is typed: its letters, the vowel signs and virama
// typed after them, the space between two words; Backspace takes the last character typed.
TEST_F(PickListTest, SearchesForNamesOfAnyScript)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        ui::Grid *grid = list.grid();
        const struct
        {
            const char16_t *typed;
            int backspaces;
            const char16_t *search;
            int row; // 0: no row chosen
        } steps[] = {
            { u"चिया म", 0, u"चिया म", 3 },
            { u"", 2, u"चिया", 2 },
            { u" प", 0, u"चिया प", 2 },
            { u"x", 0, u"चिया पx", 0 },
            { u"", 1, u"चिया प", 2 },
            { u"", 6, u"", 1 },
            { u"मकै", 0, u"मकै", 4 },
            { u"", 1, u"मक", 4 }, // the vowel sign goes, its letter stays
            { u"", 2, u"", 1 },
            { u"\U0001F4E6", 0, u"\U0001F4E6", 5 },
            { u"", 1, u"", 1 }, // both halves go
        };
        for (const auto &step : steps) {
            SCOPED_TRACE(QString::fromUtf16(step.search).toStdString());
            test::typeInto(grid, QString::fromUtf16(step.typed));
            for (int i = 0; i < step.backspaces; ++i)
                QTest::keyClick(grid, Qt::Key_Backspace);
            EXPECT_EQ(list.searchText(), QString::fromUtf16(step.search));
            EXPECT_EQ(grid->isCurrentHidden(), step.row == 0);
            if (step.row != 0) {
                EXPECT_EQ(grid->row(), step.row);
            }
        }
        test::typeInto(grid, QStringLiteral("चिया प"));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(showPickList(productsOfEveryScript(), areaList(QStringLiteral("SINGLE"))).first(),
              QStringLiteral("चिया पत्ती"));
}

// With the automatic lists, any typed text in a list field opens the list searching for it, as
// an ASCII letter does: a letter with its accent, a Devanagari letter, a character beyond the
// basic plane, and a keyboard's one key for a conjunct, whole.
TEST_F(PickListTest, AnyScriptTypedInAListFieldOpensTheListSearchingForIt)
{
    AreaBoxForm areaForm;
    ASSERT_TRUE(areaForm.show());
    const struct
    {
        const char16_t *key;
        const char16_t *search;
    } cases[] = {
        { u"p", u"p" },
        { u"È", u"È" },
        { u"च", u"च" },
        { u"\U0001F4E6", u"\U0001F4E6" },
        { u"क्ष", u"क्ष" },
        { u"!", u"!" },
    };
    for (const auto &c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString());
        QString searched;
        dialogs.expect(QStringLiteral("FrmPickList"), [&searched](QDialog &dialog) {
            searched = pickListIn(dialog).searchText();
            clickOn(dialog, "CmdCancel");
        });
        // One key bringing the whole text, named by its first character's code.
        QTest::sendKeyEvent(QTest::Click, areaForm.field, Qt::Key(key.toUcs4().first()), key, Qt::NoModifier);
        dialogs.verify();
        EXPECT_EQ(searched, QString::fromUtf16(c.search));
        EXPECT_TRUE(areaForm.field->text().isEmpty()) << "the key went to the list, not into the box";
    }
}

TEST(PickListLayout, SizesFollowTheColumns)
{
    const FrmPickList::Layout single = FrmPickList::layoutFor(false, 5650);
    EXPECT_EQ(single.form, QSize(6150, 6200));
    EXPECT_EQ(single.grid.width(), 5950);
    EXPECT_EQ(single.listFrame.width(), 6150);
    EXPECT_EQ(single.lowerFrame.width(), 6150);
    EXPECT_EQ(single.ok, QRect((6150 - 975 - 975) / 2 - 100, 690, 975, 495));
    EXPECT_EQ(single.cancel.left(), single.ok.right() + 1 + 100);
    EXPECT_EQ(single.cancel.top(), 690);

    const FrmPickList::Layout multiple = FrmPickList::layoutFor(true, 5650);
    EXPECT_EQ(multiple.form, QSize(6150, 6925));
    EXPECT_EQ(multiple.markFrame.width(), 5650);
    EXPECT_EQ(multiple.ok.top(), 1525);
    EXPECT_EQ(multiple.cancel.top(), 1530);

    // A list shown without a title is the "Search List".
    FrmPickList list;
    list.FormSetting();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Search List"));
}

} // namespace

// A search that finds nothing shows no row as chosen: Enter then takes none (a typo in a
// journal once took another ledger), and the row comes back with the search.
TEST_F(PickListTest, ASearchThatFindsNothingChoosesNoRow)
{
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        ui::Grid *grid = list.grid();
        QTest::keyClicks(grid, QStringLiteral("r"));
        EXPECT_EQ(grid->row(), 11) << "Ramechhap";
        EXPECT_EQ(grid->cellBackground(11, 0), grid->rowHighlightColour());
        QTest::keyClicks(grid, QStringLiteral("n"));
        EXPECT_TRUE(grid->isCurrentHidden());
        EXPECT_NE(grid->cellBackground(11, 0), grid->rowHighlightColour());
        QTest::keyClick(grid, Qt::Key_Return);
        clickOn(dialog, "Cmdok");
        EXPECT_TRUE(dialog.isVisible()) << "neither Enter nor OK takes a row that was not found";
        QTest::keyClick(grid, Qt::Key_Backspace);
        EXPECT_FALSE(grid->isCurrentHidden());
        EXPECT_EQ(grid->row(), 11);
        QTest::keyClicks(grid, QStringLiteral("x"));
        EXPECT_TRUE(grid->isCurrentHidden());
        // A move shows the row moved to, which Enter then takes.
        QTest::keyClick(grid, Qt::Key_Up);
        EXPECT_FALSE(grid->isCurrentHidden());
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(showPickList(areas(12), areaList(QStringLiteral("SINGLE"))).first(), QStringLiteral("Pokhara"));

    // Marking: Enter on a row that was not found marks nothing.
    dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        QTest::keyClicks(list.grid(), QStringLiteral("qq"));
        QTest::keyClick(list.grid(), Qt::Key_Return);
        clickOn(dialog, "Cmdok");
    });
    EXPECT_TRUE(showPickList(areas(), areaList(QStringLiteral("MULTIPAL"))).selected.isEmpty());
}

// The list's columns are as wide as the texts they show, headings and rows alike (a short
// name of fifteen capitals), within the screen.
TEST_F(PickListTest, ColumnsAreAsWideAsTheirTexts)
{
    db::Rows rows(QStringList { QStringLiteral("GLDesc"), QStringLiteral("GLShortName") });
    rows.append({ QStringLiteral("Sundry Debtors"), QStringLiteral("SUNDRYDEBTORSKT") });
    rows.append({ QStringLiteral("Cash"), QStringLiteral("CASH") });
    int formWidth = 0;
    dialogs.expect(QStringLiteral("FrmPickList"), [&](QDialog &dialog) {
        FrmPickList &list = pickListIn(dialog);
        const QFontMetrics metrics(list.grid()->font());
        EXPECT_GE(list.grid()->columnPixels(1), metrics.horizontalAdvance(QStringLiteral("SUNDRYDEBTORSKT")) + 6);
        // A column wide enough keeps its width.
        EXPECT_EQ(list.grid()->model().colWidth(0), 3900);
        formWidth = dialog.width();
        clickOn(dialog, "Cmdok");
    });
    showPickList(rows, areaList(QStringLiteral("SINGLE")));
    EXPECT_LE(formWidth, QGuiApplication::primaryScreen()->availableGeometry().width());
}
