// The input box: renaming a master's description, and asking for a number to copy.
#include "core/kit/frminputbox.h"
#include "core/kit/placement.h"
#include "platform/ui/screen.h"
#include "core/kit/modal.h"
#include "platform/db/schema.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dbtest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using vantrel::test::control;

namespace {

void click(QDialog &dialog, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(dialog, button), Qt::LeftButton);
}

// Clears the box first, since typed keys would otherwise be added to the description already
// there. Real key presses also pass through the box's length limit.
void retype(QDialog &dialog, const QString &text)
{
    auto *box = control<QLineEdit>(dialog, "TxtDesc");
    box->clear();
    QTest::keyClicks(box, text);
}

// Gives the tests one company database with a small Area table, and two scripts: one works the
// modal dialog, the other answers its messages.
class InputBox : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        company = &database(QStringLiteral("AB001"));
        // The company's text columns compare without regard to case.
        namespace schema = db::schema;
        const schema::Table area { QStringLiteral("Area"),
                                   { { QStringLiteral("AreaCode"), schema::varChar(15), true, {} },
                                     { QStringLiteral("AreaDesc"), schema::varChar(50), true, {} } },
                                   { QStringLiteral("AreaCode") },
                                   { { QStringLiteral("AreaDesc") } },
                                   {} };
        // One table can take several statements, its index among them, and each is run on its own.
        for (const QString &statement : schema::createTable(engine(), area))
            company->executeDdl(statement);
        // South is there to be collided with, and Ram's Shop puts an apostrophe into the duplicate
        // check.
        for (const auto &[code, desc] :
             { std::pair { "N", "North" }, { "S", "South" }, { "R", "Ram's Shop" } })
            company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc) VALUES (?, ?)"),
                             { QLatin1String(code), QLatin1String(desc) });
    }

    // A rename dialog for a record of `table` whose description is `current`.
    std::unique_ptr<FrmInputBox> renameBox(const QString &table, const QString &code, const QString &desc,
                                           const QString &current)
    {
        auto box = std::make_unique<FrmInputBox>(company);
        // OpenFor picks the dialog's job; it has to be set before the dialog is run.
        box->OpenFor = QStringLiteral("ChangeDesc");
        box->MTable = table;
        box->FldCode = code;
        // FldDesc works both ways: it goes in as the name of the description column and comes out
        // as the accepted text, or empty when nothing was accepted.
        box->FldDesc = desc;
        box->MDesc = current;
        return box;
    }

    // Renames area N ("North") through the dialog; `drive` works it.
    QString rename(ModalDriver drive)
    {
        auto box = renameBox(QStringLiteral("Area"), QStringLiteral("AreaCode"), QStringLiteral("AreaDesc"),
                             QStringLiteral("North"));
        // Names the record being renamed, so that its own description is not taken for a
        // duplicate.
        box->MCode = QStringLiteral("N");
        dialogs.expect(QStringLiteral("FrmInputBox"), std::move(drive));
        runModal(*box);
        // Only FldDesc outlives the closing, since it carries the answer; a dialog used again must
        // not find the last job's values.
        EXPECT_TRUE(box->OpenFor.isEmpty() && box->MTable.isEmpty() && box->MCode.isEmpty()
                    && box->MDesc.isEmpty() && box->MaxLength == 0)
            << "closing empties the members";
        return box->FldDesc;
    }

    db::Connection *company = nullptr;
    test::DialogScript dialogs;
    test::MessageScript messages;
};

TEST_P(InputBox, RenameAcceptsANewOrTheRecordsOwnDescription)
{
    // OK without typing gives North back: a record may keep its own description.
    EXPECT_EQ(rename([](QDialog &dialog) {
                  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input Box"));
                  EXPECT_EQ(control<QLabel>(dialog, "LblDesc")->text(), QStringLiteral("Description"));
                  EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), QStringLiteral("North"));
                  click(dialog, "Cmdok");
              }),
              QStringLiteral("North"));
    // The blanks at both ends come back untouched, although the duplicate check ignores trailing
    // ones.
    EXPECT_EQ(rename([](QDialog &dialog) {
                  retype(dialog, QStringLiteral(" Northern Hills "));
                  click(dialog, "Cmdok");
              }),
              QStringLiteral(" Northern Hills "))
        << "the text is kept as typed";
}

TEST_P(InputBox, RenameRefusesBlankAndDuplicateDescriptions)
{
    // Each entry pairs a typed text with the message it must bring. "SOUTH" is refused because the
    // company's text columns ignore letter case.
    const struct
    {
        QString typed;
        QString message;
    } refusals[] = {
        { QStringLiteral("   "), QStringLiteral("Description Cannot Be Blank.") },
        { QStringLiteral("South"), QStringLiteral("Duplicate Description Not Allowed.") },
        { QStringLiteral("SOUTH"), QStringLiteral("Duplicate Description Not Allowed.") },
        // Blanks after the name are dropped by the save, so they make no new name.
        { QStringLiteral("South  "), QStringLiteral("Duplicate Description Not Allowed.") },
        // An apostrophe is kept by this dialog and cannot change the check.
        { QStringLiteral("Ram's Shop"), QStringLiteral("Duplicate Description Not Allowed.") },
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.typed.toStdString());
        messages.information(refusal.message);
        // The result is empty because the driver ends with Cancel, so a refused text never leaks
        // out through FldDesc.
        EXPECT_TRUE(rename([&refusal](QDialog &dialog) {
                        retype(dialog, refusal.typed);
                        click(dialog, "Cmdok");
                        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
                        EXPECT_TRUE(control(dialog, "TxtDesc")->hasFocus());
                        // A refusal does not close the dialog, so the driver has to.
                        click(dialog, "CmdCancel");
                    }).isEmpty());
        messages.verify();
    }
    // An apostrophe is no reason for refusal by itself: a name that is new is taken with it.
    EXPECT_EQ(rename([](QDialog &dialog) {
                  retype(dialog, QStringLiteral("Ram's Corner"));
                  click(dialog, "Cmdok");
              }),
              QStringLiteral("Ram's Corner"));
}

TEST_P(InputBox, CancelAndClosingGiveNothing)
{
    // Escape is sent to the text box, where a user's focus would be, and must still cancel the
    // whole dialog.
    EXPECT_TRUE(rename([](QDialog &dialog) {
                    retype(dialog, QStringLiteral("East"));
                    QTest::keyClick(control(dialog, "TxtDesc"), Qt::Key_Escape);
                }).isEmpty());
    EXPECT_TRUE(rename([](QDialog &dialog) {
                    retype(dialog, QStringLiteral("East"));
                    dialog.close();
                }).isEmpty());
}

// Enter moves on to OK as Tab does; it does not confirm by itself.
TEST_P(InputBox, EnterMovesOn)
{
    EXPECT_EQ(rename([](QDialog &dialog) {
                  // Focus is only given in an active window, so the dialog is made active before
                  // the focus is checked.
                  test::showActive(dialog);
                  control(dialog, "TxtDesc")->setFocus();
                  QTest::keyClick(control(dialog, "TxtDesc"), Qt::Key_Return);
                  EXPECT_TRUE(control(dialog, "Cmdok")->hasFocus());
                  EXPECT_TRUE(dialog.isVisible());
                  // The second Return lands on OK and is the one that confirms.
                  QTest::keyClick(control(dialog, "Cmdok"), Qt::Key_Return);
              }),
              QStringLiteral("North"));
}

// A current description longer than the box's usual 50 characters is never cut.
TEST_P(InputBox, LongDescriptionsAreKeptWhole)
{
    // SetUp makes no Product table. That does not matter here, as the driver never presses OK and
    // so no duplicate is looked up.
    auto box = renameBox(QStringLiteral("Product"), QStringLiteral("PCode"), QStringLiteral("PDesc"),
                         QString(200, u'x'));
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        auto *text = control<QLineEdit>(dialog, "TxtDesc");
        EXPECT_EQ(text->text().size(), 200);
        // The limit grows past the usual 50 to 256, so the 200 characters fit and there is room to
        // edit them.
        EXPECT_EQ(text->maxLength(), 256);
    });
    runModal(*box);
}

// The box holds what the form's box it comes from holds: nothing typed is cut later.
TEST_P(InputBox, RenameHoldsWhatTheFormsBoxHolds)
{
    // This master has no separate code, so the same column serves as code and description.
    auto box = renameBox(QStringLiteral("NarrationMaster"), QStringLiteral("NarrDesc"), QStringLiteral("NarrDesc"),
                         QStringLiteral("Paid in cash"));
    // Passes on the limit of the form's own box, in place of the wider one the dialog would allow.
    box->MaxLength = 50;
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->maxLength(), 50);
        // Of the 80 characters typed, the first 50 stay and the rest are not taken.
        retype(dialog, QString(80, u'n'));
        EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), QString(50, u'n'));
    });
    runModal(*box);
}

// The copy box is as wide as its title needs, so that the title bar shows it whole
// ("Copy Purchase Expiry/Breakage Return" was cut to "Copy ... nvoice" at 3000 twips).
TEST_P(InputBox, TheCopyBoxShowsItsTitleWhole)
{
    // The three modes have titles of different lengths, so the width is checked against more than
    // one need.
    for (const char *mode : { "SalesInvoiceCopy", "PurchaseExpReturnCopy", "CashBookCopy" }) {
        SCOPED_TRACE(mode);
        FrmInputBox box(company);
        box.OpenFor = QLatin1String(mode);
        dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
            EXPECT_GE(dialog.width(), titleBarWidth(dialog.windowTitle()));
            // The designed width is the least the dialog may have: 3000 twips are 200 pixels at 96
            // dpi, and a short title does not shrink it.
            EXPECT_GE(dialog.width(), ui::twipsToPixelsX(3000, &dialog));
            // The boxes and buttons stay inside, side by side as designed.
            for (const char *name : { "LblDesc", "TxtDesc", "Cmdok", "CmdCancel" }) {
                const QRect place = control(dialog, name)->geometry();
                EXPECT_TRUE(dialog.rect().contains(place)) << name;
            }
            // Widening the dialog must not push OK over Cancel.
            EXPECT_LT(control(dialog, "Cmdok")->geometry().right(), control(dialog, "CmdCancel")->geometry().left());
            click(dialog, "CmdCancel");
        });
        runModal(box);
    }
}

TEST_P(InputBox, CopyModeAsksForANumber)
{
    QList<int> listKeys;
    QString listed = QStringLiteral("SB-000042");
    // The list function is shared by all input boxes and holds references to this test's locals,
    // so it has to be taken out again before the test ends.
    FrmInputBox::setCopyList([&](const FrmInputBox::CopyMode &mode, int key) {
        EXPECT_EQ(mode.source, QStringLiteral("SB"));
        listKeys.append(key);
        return listed;
    });
    // Runs one copy dialog and returns what it leaves in FldDesc: the number to copy, or nothing.
    const auto copy = [this](ModalDriver drive) {
        FrmInputBox box(company);
        box.OpenFor = QStringLiteral("SalesInvoiceCopy");
        dialogs.expect(QStringLiteral("FrmInputBox"), std::move(drive));
        runModal(box);
        return box.FldDesc;
    };

    EXPECT_EQ(copy([](QDialog &dialog) {
                  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy Sales Invoice"));
                  EXPECT_EQ(control<QLabel>(dialog, "LblDesc")->text(), QStringLiteral("Voucher No"));
                  // F1 calls the list function, and the number it returns replaces the text of the
                  // box.
                  QTest::keyClick(control(dialog, "TxtDesc"), Qt::Key_F1);
                  EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), QStringLiteral("SB-000042"));
                  click(dialog, "Cmdok");
              }),
              QStringLiteral("SB-000042"));
    // One call with key 0, since F1 was pressed without Shift.
    EXPECT_EQ(listKeys, QList<int> { 0 });

    // The list cancelled: the box keeps what it had.
    listed.clear();
    EXPECT_EQ(copy([](QDialog &dialog) {
                  QTest::keyClicks(control(dialog, "TxtDesc"), QStringLiteral("SB-7"));
                  // The list now returns an empty text, which stands for a cancelled list and must
                  // not wipe the "SB-7" already typed.
                  QTest::keyClick(control(dialog, "TxtDesc"), Qt::Key_F1, Qt::ShiftModifier);
                  click(dialog, "Cmdok");
              }),
              QStringLiteral("SB-7"));
    EXPECT_EQ(listKeys.last(), 1) << "the shift state goes as the search key";

    // OK with an empty box: nothing to copy.
    EXPECT_TRUE(copy([](QDialog &dialog) { click(dialog, "Cmdok"); }).isEmpty());
    // Removes the function while the locals it refers to still exist.
    FrmInputBox::setCopyList({});

    // Any other job: OK does nothing.
    FrmInputBox box(company);
    // A job the dialog does not know has nothing to accept, so OK must leave it open and not close
    // it as if done.
    box.OpenFor = QStringLiteral("Unknown");
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        click(dialog, "Cmdok");
        EXPECT_TRUE(dialog.isVisible());
    });
    // The driver leaves the dialog open, and runModal then closes it as rejected.
    EXPECT_EQ(runModal(box), QDialog::Rejected);
}

// Runs each test on both engines, which matters most for the duplicate check, as letter case and
// trailing blanks are compared by the database.
VANTREL_ON_BOTH_ENGINES(InputBox);

} // namespace
