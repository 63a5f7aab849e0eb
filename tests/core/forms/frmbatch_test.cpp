// The batch dialog: the fields a product uses, the two sides, the list and OK.
#include "core/kit/conventions.h"
#include "core/kit/frmbatch.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/modal.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "tests/core/forms/formfixture.h"
#include "tests/core/pick/pickertest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::control;

namespace {

const char *const allBoxes[]
    = { "TxtBatch", "TxtExpDate", "TxtMfgdate", "TxtUdf1", "TxtUdf2", "TxtUdf3", "TxtUdf4" };

class FrmBatchTest : public test::PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        if (HasFatalFailure())
            return;
        // Expiry dates and no values of its own.
        product(u"MED"_s, u"Paracetamol"_s, u"PCM"_s, { { u"Batch"_s, u"1"_s }, { u"PExpDate"_s, u"1"_s } });
        // Expiry dates, and a caption for value 3 only.
        product(u"SYR"_s, u"Syrup"_s, u"SY"_s,
                { { u"Batch"_s, u"1"_s }, { u"PExpDate"_s, u"1"_s }, { u"PCol3"_s, u"Flavour"_s } });
        insert(u"StockTransaction"_s,
               { { u"Source"_s, u"PB"_s },
                 { u"VNo"_s, u"1"_s },
                 { u"Sno"_s, 1 },
                 { u"VDate"_s, QDate(2024, 7, 16) },
                 { u"PCode"_s, u"MED"_s },
                 { u"InQty"_s, 5.0 },
                 { u"OutQty"_s, 0.0 },
                 { u"BatchNo"_s, u"B1"_s },
                 { u"ExpDate"_s, u"31/12/2026"_s } });
    }

    int twipsY(const QWidget *w) const { return ui::pixelsToTwipsY(w->y(), w); }

    // Which of the seven boxes the dialog shows, as their names.
    static QStringList shownBoxes(const QDialog &dialog)
    {
        QStringList shown;
        for (const char *name : allBoxes) {
            if (control(dialog, name)->isVisible())
                shown.append(QLatin1String(name));
        }
        return shown;
    }

    test::DialogScript dialogs;
    test::MessageScript messages;
};

TEST_P(FrmBatchTest, ShowsTheFieldsTheProductUses)
{
    FrmBatch dialog(*company);
    dialog.Product = u"Paracetamol"_s;
    dialog.OpenFor = u"I"_s;
    int okTop = 0;
    int height = 0;
    dialogs.expect(u"FrmBatch"_s, [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Batch Information"_s);
        EXPECT_EQ(shownBoxes(d), (QStringList { u"TxtBatch"_s, u"TxtExpDate"_s }));
        okTop = twipsY(control(d, "Cmdok"));
        height = ui::pixelsToTwipsY(d.height(), &d);
    });
    runModal(dialog);
    // Two rows of 330 with 100 between them below the batch box at 360, then the buttons.
    EXPECT_NEAR(okTop, 360 + 430 + 430 + 50, 15);
    EXPECT_NEAR(height, okTop + 495 + 500, 15);

    // Values 1 and 2 unused: the row of value 3 follows the dates.
    FrmBatch syrup(*company);
    syrup.Product = u"SY"_s;
    session().ProductStName = true;
    dialogs.expect(u"FrmBatch"_s, [&](QDialog &d) {
        EXPECT_EQ(shownBoxes(d), (QStringList { u"TxtBatch"_s, u"TxtExpDate"_s, u"TxtUdf3"_s }));
        EXPECT_EQ(control<QLabel>(d, "LblVal3")->text(), u"Flavour"_s);
        EXPECT_NEAR(twipsY(control(d, "TxtUdf3")), 360 + 430 + 430, 15);
        EXPECT_NEAR(twipsY(control(d, "Cmdok")), 360 + 430 * 3 + 50, 15);
    });
    runModal(syrup);
}

TEST_P(FrmBatchTest, ReceivingTypesTheBatch)
{
    // With the company's automatic lists on, typing a new batch opens no list.
    FormConventions::setAutoPopupSource([] { return true; });
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    FrmBatch dialog(*company);
    dialog.Product = u"Paracetamol"_s;
    dialog.OpenFor = u"I"_s;
    dialog.Batch.BatchNo = u"OLD"_s;
    dialogs.expect(u"FrmBatch"_s, [&](QDialog &d) {
        auto *batch = control<QLineEdit>(d, "TxtBatch");
        EXPECT_EQ(batch->text(), u"OLD"_s);
        EXPECT_TRUE(control(d, "TxtExpDate")->isEnabled());
        batch->clear();
        messages.information(u"Batch No Cannot Left Blank."_s);
        QTest::mouseClick(control<QAbstractButton>(d, "Cmdok"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(batch->hasFocus());
        QTest::keyClicks(batch, u"N9"_s);
        auto *expiry = control<QLineEdit>(d, "TxtExpDate");
        expiry->setFocus();
        expiry->setCursorPosition(0);
        QTest::keyClicks(expiry, u"01012027"_s);
        QTest::mouseClick(control<QAbstractButton>(d, "Cmdok"), Qt::LeftButton);
    });
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.Batch, (pick::LineBatch { u"N9"_s, u"01/01/2027"_s, {}, {}, {}, {}, {} }));

    // Cancel keeps what the line had, once the user lets the change go.
    dialogs.expect(u"FrmBatch"_s, [this](QDialog &d) {
        QTest::keyClicks(control<QLineEdit>(d, "TxtBatch"), u"X"_s);
        messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        QTest::mouseClick(control<QAbstractButton>(d, "CmdCancel"), Qt::LeftButton);
    });
    runModal(dialog);
    EXPECT_EQ(dialog.Batch.BatchNo, u"N9"_s);
}

// A batch number typed is handed to the line as the line stores it: the product's own batch,
// typed in other letters or with a blank after it, in the spelling its rows hold; a new number
// without the blanks after it. Another product's batch of that number is no batch of this one.
TEST_P(FrmBatchTest, ATypedBatchIsTheNumberTheLineStores)
{
    const struct
    {
        const char *name;
        QString product;
        QString typed;
        QString stored;
    } cases[] = {
        { "the product's batch as stored", u"Paracetamol"_s, u"B1"_s, u"B1"_s },
        { "its batch in small letters", u"Paracetamol"_s, u"b1"_s, u"B1"_s },
        { "its batch with a blank after it", u"Paracetamol"_s, u"b1 "_s, u"B1"_s },
        { "a new batch with a blank after it", u"Paracetamol"_s, u"n9 "_s, u"n9"_s },
        { "another product's batch number", u"Syrup"_s, u"b1"_s, u"b1"_s },
        { "blanks before the number count", u"Paracetamol"_s, u" B1"_s, u" B1"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrmBatch dialog(*company);
        dialog.Product = c.product;
        dialog.OpenFor = u"I"_s;
        dialogs.expect(u"FrmBatch"_s, [&](QDialog &d) {
            auto *batch = control<QLineEdit>(d, "TxtBatch");
            batch->setFocus();
            QTest::keyClicks(batch, c.typed);
            QTest::mouseClick(control<QAbstractButton>(d, "Cmdok"), Qt::LeftButton);
        });
        EXPECT_EQ(runModal(dialog), QDialog::Accepted);
        dialogs.verify();
        EXPECT_EQ(dialog.Batch.BatchNo, c.stored);
    }
}

TEST_P(FrmBatchTest, IssuingOnlyPicksFromTheList)
{
    // Typing does nothing here even with the company's automatic lists on: only F1 lists.
    FormConventions::setAutoPopupSource([] { return true; });
    const auto autoPopupOff = qScopeGuard([] { FormConventions::setAutoPopupSource({}); });
    pick::LineBatch line { u"B0"_s, u"01/01/2025"_s, {}, {}, {}, {}, {} };
    dialogs.expect(u"FrmBatch"_s, [&](QDialog &d) {
        auto *batch = control<QLineEdit>(d, "TxtBatch");
        EXPECT_TRUE(batch->isReadOnly());
        for (const char *name : allBoxes) {
            if (qstrcmp(name, "TxtBatch") != 0) {
                EXPECT_FALSE(control(d, name)->isEnabled()) << name;
            }
        }
        batch->setFocus();
        QTest::keyClicks(batch, u"Z7"_s);
        EXPECT_EQ(batch->text(), u"B0"_s);
        QTest::keyClick(batch, Qt::Key_F1);
        EXPECT_EQ(batch->text(), u"B1"_s);
        EXPECT_EQ(control<QLineEdit>(d, "TxtExpDate")->text(), u"31/12/2026"_s);
        QTest::mouseClick(control<QAbstractButton>(d, "Cmdok"), Qt::LeftButton);
    });
    dialogs.expect(u"FrmPickList"_s, [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Batch Information"_s);
        QTest::keyClick(static_cast<FrmPickList &>(d).grid(), Qt::Key_Return);
    });
    selectLineBatch(*company, u"Paracetamol"_s, u"O"_s, line, shownNames(session()),
                    figureFormats(session()));
    EXPECT_EQ(line, (pick::LineBatch { u"B1"_s, u"31/12/2026"_s, {}, {}, {}, {}, {} }));

    // Issuing a line without a batch goes straight to the list.
    pick::LineBatch fresh;
    dialogs.expect(u"FrmPickList"_s,
                   [](QDialog &d) { QTest::keyClick(static_cast<FrmPickList &>(d).grid(), Qt::Key_Return); });
    selectLineBatch(*company, u"Paracetamol"_s, u"O"_s, fresh, shownNames(session()),
                    figureFormats(session()));
    EXPECT_EQ(fresh.BatchNo, u"B1"_s);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(FrmBatchTest);
