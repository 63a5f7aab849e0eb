// The numbering scheme chooser: what it lists and what it gives back.
#include "core/kit/frmnumberingschem.h"
#include "core/session/session.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace vantrel;
using vantrel::test::control;

namespace {

NumberingScheme scheme(const char *desc, const char *type, QDate start, QDate end)
{
    NumberingScheme s;
    s.Module = QStringLiteral("SB");
    s.DocDesc = QString::fromLatin1(desc);
    s.NumberingType = QString::fromLatin1(type);
    s.StartDate = start;
    s.ENDDate = end;
    return s;
}

const QList<NumberingScheme> schemes {
    scheme("Counter Sales", "A", QDate(2025, 7, 17), QDate(2026, 7, 16)),
    scheme("Export Sales", "N", QDate(2025, 7, 17), QDate(2026, 7, 16)),
    scheme("Manual Books", "", QDate(2025, 7, 17), QDate(2026, 7, 16)),
};

QStringList row(QTreeWidget *list, int index)
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts.append(list->topLevelItem(index)->text(c));
    return texts;
}

// The chooser belongs to the form the number is for, also while another window is active
// (or none is, as the keyboard changes hands): the window system keeps it above the form, and
// the form has the keys again once it closes.
TEST(NumberingSchemeChooser, ListsTheSchemesAndGivesBackThePickedOne)
{
    session() = Session {};
    QWidget form;
    QWidget other;
    ASSERT_TRUE(test::showActive(other));
    test::DialogScript script;
    script.expect(QStringLiteral("FrmNumberingSchem"), [&form](QDialog &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &form);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sales Invoice Document Numbering Schem"));
        auto *list = control<QTreeWidget>(dialog, "ListView1");
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Description"));
        // The headings are read on the band: dark text on a light band, not a dark band.
        const QImage band = list->header()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < band.height(); ++y) {
            for (int x = 0; x < band.width(); ++x)
                dark += QColor(band.pixel(x, y)).lightness() < 100 ? 1 : 0;
        }
        EXPECT_GT(dark, 0);
        EXPECT_LT(dark, band.width() * band.height() / 4);
        EXPECT_EQ(row(list, 0),
                  (QStringList { QStringLiteral("Counter Sales"), QStringLiteral("Auto"),
                                 QStringLiteral("17/07/2025"), QStringLiteral("16/07/2026") }));
        // A scheme of no known kind still has its line, with an empty Type.
        EXPECT_EQ(row(list, 2).at(1), QString());
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    EXPECT_EQ(chooseNumberingScheme(schemes, QStringLiteral("Sales Invoice Document Numbering Schem"), &form),
              QStringLiteral("Export Sales"));
}

TEST(NumberingSchemeChooser, CancelEscapeAndTheCloseBoxChooseNothing)
{
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        },
        [](QDialog &dialog) { QTest::keyClick(control<QTreeWidget>(dialog, "ListView1"), Qt::Key_Escape); },
        [](QDialog &dialog) { dialog.close(); },
    };
    for (const auto &way : ways) {
        test::DialogScript script;
        script.expect(QStringLiteral("FrmNumberingSchem"), [&](QDialog &dialog) {
            // Without a title the chooser names itself.
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Document Numbering Schem"));
            way(dialog);
        });
        EXPECT_EQ(chooseNumberingScheme(schemes, QString(), nullptr), QString());
    }
}

} // namespace
