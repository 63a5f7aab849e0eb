// The chart of accounts, currency and class forms worked as the user works them: records
// typed box by box with Tab and Enter, F1 to pick, the rules that open and carry boxes,
// and each record found again in its table.
#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "tests/masters/masterformtest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Each test drives one form at a time through the base fixture's `form`. A test that needs a
// second form calls form.reset() before the next open(), and every lookup by name then goes to the
// new form.
class AccountForms : public MasterFormTest
{
protected:
    // Looks the control up on each call rather than keeping a pointer, so it follows whichever
    // form is open. It dereferences `form`, so it must not be called between form.reset() and the
    // next open().
    QComboBox *list(const char *name) const { return control<QComboBox>(*form, name); }
    QCheckBox *check(const char *name) const { return control<QCheckBox>(*form, name); }

    // Picks from the list that opens the row its search text finds, after checking what it
    // offers.
    static ModalDriver pick(const QString &search, const QStringList &offered = {})
    {
        // Captures both arguments by value, because the driver runs later, when a key press opens
        // the list, and by then pick() has returned and its parameters are gone.
        return [search, offered](QDialog &dialog) {
            auto *grid = control<ui::Grid>(dialog, "Grid");
            // An empty `offered` means the rows are not checked, so most callers pass only a
            // search text.
            if (!offered.isEmpty()) {
                QStringList shown;
                // Starts at row 1, so row 0 never counts as an offered entry. The comparison is
                // exact and in order: an extra, missing or moved row fails it.
                for (int row = 1; row < grid->model().rows(); ++row)
                    shown << grid->model().text(row, 0);
                // EXPECT rather than ASSERT: an early return here would skip the search and the
                // click on Cmdok below.
                EXPECT_EQ(shown, offered);
            }
            QTest::keyClicks(control<QLineEdit>(dialog, "TxtDesc"), search);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    }
};

TEST_P(AccountForms, GroupsAndSubGroups)
{
    open("FrmAccountGroup");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Account Group Master"));
    click("TrbNew");
    enter(QStringLiteral("Fixed Assets"));
    // Leaving the description proposes a code, here F followed by 1 padded to nine digits. It is
    // only a default: the FA typed next replaces it, and the row is later found under FA.
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("F000000001"));
    enter(QStringLiteral("FA"));
    enter(QStringLiteral("12"));
    EXPECT_EQ(focused(), list("CboType"));
    EXPECT_EQ(list("CboType")->currentText(), QStringLiteral("Income"));
    // The list opens on Income and two steps down reach Assets, so this depends on the order of
    // the entries.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(list("CboType")->currentText(), QStringLiteral("Assets"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), button("Cmdok"));
    press(Qt::Key_Return);
    db::Rows rows = company->select(QStringLiteral("SELECT GrpDesc, GrpSchedule, PrimaryGrp FROM AccountGroup "
                                                   "WHERE GrpCode = 'FA'"));
    // ASSERT, because rows.first() below needs a row to read. The three columns are then joined
    // and compared at once: Fixed Assets, 12 and Assets.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0) + rows.first().text(1) + rows.first().text(2),
              QStringLiteral("Fixed Assets12Assets"));
    // The next new group proposes the primary group chosen last; after Cancel and New, Income.
    EXPECT_EQ(list("CboType")->currentText(), QStringLiteral("Assets"));
    // No question is announced before this Escape, since nothing has been typed since the save.
    press(Qt::Key_Escape);
    click("TrbNew");
    EXPECT_EQ(list("CboType")->currentText(), QStringLiteral("Income"));
    press(Qt::Key_Escape);

    // Deleting a group that ledgers use keeps it.
    addLedger({ .code = QStringLiteral("RAM"), .desc = QStringLiteral("Ram Traders") });
    click("TrbDelete");
    enter(QStringLiteral("Sundry Debtors"));
    // Expected messages are queued before the action, in the order they should appear, because
    // they come up inside the click itself. verify() afterwards checks that they were shown. That
    // the group survived shows further down, where a sub group still picks it.
    messages.question(QStringLiteral("Do You Want To Delete This Record ?"), Answer::Yes);
    messages.information(QStringLiteral("Account Group Already In Used."));
    click("Cmdok");
    messages.verify();

    form.reset();
    open("FrmAccountSubGroup");
    click("TrbNew");
    enter(QStringLiteral("Local Debtors"));
    // The box after the description is passed with Tab alone, so nothing is typed there.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("TxtMainGrp"));
    messages.information(QStringLiteral("Account Group Does Not Exists."));
    enter(QStringLiteral("Nobody"));
    messages.verify();
    EXPECT_EQ(focused(), box("TxtMainGrp"));
    // Emptied so that the name found in the box after F1 can only have come from the pick.
    box("TxtMainGrp")->clear();
    dialogs.expect(QStringLiteral("FrmPickList"), pick(QStringLiteral("Sund")));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtMainGrp")->text(), QStringLiteral("Sundry Debtors"));
    click("Cmdok");
    // Several sub groups of one group in a row.
    EXPECT_EQ(box("TxtMainGrp")->text(), QStringLiteral("Sundry Debtors"));
    enter(QStringLiteral("Foreign Debtors"));
    click("Cmdok");
    // Counting by group code shows that the main group carried over to the second record was
    // really saved with it, not merely displayed.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT COUNT(*) FROM AccountSubGroup WHERE GrpCode = 'DEBTORS'")).toInt(),
              2);
    press(Qt::Key_Escape);
    // Foreign Debtors was saved second yet is browsed first, so the order is alphabetical and not
    // that of entry.
    click("TrbFirst");
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Foreign Debtors"));
    EXPECT_EQ(box("TxtMainGrp")->text(), QStringLiteral("Sundry Debtors"));
}

TEST_P(AccountForms, ALedgerTypedOnBothPages)
{
    addGroup(QStringLiteral("CA"), QStringLiteral("Current Assets"), QStringLiteral("Assets"));
    addGroup(QStringLiteral("CRED"), QStringLiteral("Sundry Creditors"), QStringLiteral("Liabilities"));
    company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('KTM', "
                                    "'Kathmandu', 'KTM')"));
    open("FrmGeneralLedger");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("General Ledger Master"));
    EXPECT_EQ(box("TxtAcGrp")->text(), QStringLiteral("Current Assets")) << "the first group proposed";

    click("TrbNew");
    EXPECT_EQ(box("TxtAcGrp")->text(), QStringLiteral("Current Assets"));
    EXPECT_EQ(focused(), box("TxtDesc"));
    // Customer: the party fields are open.
    EXPECT_TRUE(box("TxtArea")->isEnabled());
    EXPECT_FALSE(box("TxtAcType")->isEnabled());
    enter(QStringLiteral("Hari Suppliers"));
    enter(QStringLiteral("HARI"));
    EXPECT_EQ(focused(), list("CboCatagory"));
    press(Qt::Key_Down);
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Vendor"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("TxtAcGrp"));
    // A vendor is offered the balance-sheet groups only.
    box("TxtAcGrp")->clear();
    // The search goes as far as the C because "Sundry " alone would fit both Sundry Creditors and
    // Sundry Debtors.
    dialogs.expect(QStringLiteral("FrmPickList"),
                   pick(QStringLiteral("Sundry C"), { QStringLiteral("Current Assets"), QStringLiteral("Sundry Creditors"),
                                                       QStringLiteral("Sundry Debtors") }));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_EQ(box("TxtAcGrp")->text(), QStringLiteral("Sundry Creditors"));
    press(Qt::Key_Return);
    // The type is never typed, as its box is closed. It follows the group: CRED was inserted above
    // with Liabilities as its primary group.
    EXPECT_EQ(box("TxtAcType")->text(), QStringLiteral("Liabilities"));
    EXPECT_EQ(focused(), box("TxtAcSubGrp"));
    // The sub group is left empty on purpose; the saved row must then hold NULL in SGrpCode, not
    // an empty text.
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), check("ChkSubLedger"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), check("ChkDocAdj"));
    // Space ticks the box and Enter only moves on. The tick is read back below as DocumentAdj 1.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("TxtArea"));
    // Kathmandu is the only area inserted, so Pokhara is refused. The next name is typed without
    // clicking back, which relies on the refusal keeping the focus in the area box.
    messages.information(QStringLiteral("Area Does Not Exists."));
    enter(QStringLiteral("Pokhara"));
    messages.verify();
    enter(QStringLiteral("Kathmandu"));
    EXPECT_EQ(focused(), box("TxtAgent"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), list("CboCrWarning"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("TxtCrLimite"));
    // Typing and Enter are separate steps here so the amount can be checked once the box is left:
    // 1500 becomes 1500.00.
    type(QStringLiteral("1500"));
    press(Qt::Key_Return);
    EXPECT_EQ(box("TxtCrLimite")->text(), QStringLiteral("1500.00"));
    // Goes into the box after the credit limit, and is checked through CreditDay in the saved row.
    type(QStringLiteral("30"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("TxtInterestRate"));
    type(QStringLiteral("12.5"));
    // Enter in the interest rate opens the other page with the focus on the country.
    press(Qt::Key_Return);
    EXPECT_EQ(box("TxtInterestRate")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(control<QTabWidget>(*form, "TabPages")->currentIndex(), 1);
    EXPECT_EQ(focused(), box("TxtCountry"));
    enter(QStringLiteral("Nepal"));
    EXPECT_EQ(focused(), box("TxtState"));
    clickInto("txtPanNo");
    type(QStringLiteral("301234567"));
    // Others closes the party fields; the area typed is still saved.
    control<QTabWidget>(*form, "TabPages")->setCurrentIndex(0);
    list("CboCatagory")->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(list("CboCatagory")->currentText(), QStringLiteral("Others"));
    EXPECT_FALSE(box("TxtArea")->isEnabled());
    EXPECT_FALSE(button("DumpArea")->isEnabled());
    click("Cmdok");

    db::Rows rows = company->select(QStringLiteral("SELECT * FROM GeneralLedger WHERE GlCode = 'HARI'"));
    ASSERT_EQ(rows.size(), 1);
    const db::Rows::Row saved = rows.first();
    EXPECT_EQ(saved.text(u"GlDesc"), QStringLiteral("Hari Suppliers"));
    EXPECT_EQ(saved.text(u"Catagory"), QStringLiteral("Others"));
    EXPECT_EQ(saved.text(u"GrpCode"), QStringLiteral("CRED"));
    EXPECT_TRUE(saved.isNull(u"SGrpCode"));
    EXPECT_EQ(saved.text(u"AreaCode"), QStringLiteral("KTM"));
    EXPECT_EQ(saved.text(u"DocumentAdj"), QStringLiteral("1"));
    EXPECT_EQ(saved.text(u"CreditType"), QStringLiteral("N"));
    EXPECT_EQ(saved.amount(u"CreditLimite"), Amount::fromInt(1500));
    EXPECT_EQ(saved.integer(u"CreditDay"), 30);
    // Both values were typed on the second page while the save was made from the first, so this
    // shows that one save covers both pages.
    EXPECT_EQ(saved.text(u"Country") + saved.text(u"PanNo"), QStringLiteral("Nepal301234567"));
    // The mode stays; group and links carry over; the page is the first again.
    EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    EXPECT_EQ(box("TxtAcGrp")->text(), QStringLiteral("Sundry Creditors"));
    EXPECT_EQ(box("TxtArea")->text(), QStringLiteral("Kathmandu"));
    EXPECT_TRUE(box("TxtCrLimite")->text().isEmpty());
    EXPECT_FALSE(check("ChkDocAdj")->isChecked());

    // Browsing to a ledger and pressing New proposes its group and links.
    press(Qt::Key_Escape);
    click("TrbFirst");
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Hari Suppliers"));
    EXPECT_EQ(box("TxtCrLimite")->text(), QStringLiteral("1500.00"));
    click("TrbNew");
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    EXPECT_EQ(box("TxtAcGrp")->text(), QStringLiteral("Sundry Creditors"));
    EXPECT_EQ(box("TxtAcType")->text(), QStringLiteral("Liabilities"));
    EXPECT_EQ(list("CboCrWarning")->currentText(), QStringLiteral("None"));
}

// The description check that other forms call, in each mode of the form.
TEST_P(AccountForms, TheLedgerDescriptionCheckActsByMode)
{
    addLedger({ .code = QStringLiteral("RAM"), .desc = QStringLiteral("Ram Traders") });
    open("FrmGeneralLedger");
    bool cancel = false;
    // The text is set directly rather than typed, so the check runs through the explicit call
    // below and not by leaving the box.
    box("TxtDesc")->setText(QStringLiteral("Ram Traders"));
    form->validateDescription(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("RAM")) << "browsing shows the record";

    box("TxtDesc")->setText(QStringLiteral("Nobody"));
    messages.information(QStringLiteral("General Ledger Does Not Exists."));
    form->validateDescription(cancel);
    messages.verify();
    EXPECT_TRUE(cancel);

    click("TrbNew");
    box("TxtDesc")->setText(QStringLiteral("Ram Traders"));
    // New turns the rule round: while browsing an unknown description is refused, here an existing
    // one is.
    messages.information(QStringLiteral("General Ledger Description Cannot be Duplicate."));
    form->validateDescription(cancel);
    messages.verify();
    EXPECT_TRUE(cancel);

    // The name typed is not dropped without the user's word.
    messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    click("TrbEdit");
    box("TxtDesc")->setText(QStringLiteral("Ram Traders"));
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) { dialog.reject(); });
    // `cancel` is still true from the refusal above, so finding it false afterwards shows that the
    // check writes the flag itself. Rejecting the input box does not count as a refusal, and the
    // record is loaded.
    form->validateDescription(cancel);
    dialogs.verify();
    EXPECT_FALSE(cancel);
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("RAM"));
}

TEST_P(AccountForms, SubLedgersOfOneLedger)
{
    addLedger({ .code = QStringLiteral("STAFF"), .desc = QStringLiteral("Staff Advance"),
                .category = QStringLiteral("Others") });
    open("FrmSubLedger");
    click("TrbNew");
    enter(QStringLiteral("Hari Prasad"));
    enter(QStringLiteral("HARI"));
    EXPECT_EQ(focused(), box("TxtGl"));
    messages.information(QStringLiteral("General Ledger Does Not Exists."));
    // The beginning of a ledger's description is not enough: Staff is refused although Staff
    // Advance exists.
    enter(QStringLiteral("Staff"));
    messages.verify();
    enter(QStringLiteral("Staff Advance"));
    enter(QStringLiteral("Nepal"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("Txtmobile"));
    enter(QStringLiteral("9841"));
    enter(QStringLiteral("01-44"));
    click("Cmdok");
    EXPECT_EQ(box("TxtGl")->text(), QStringLiteral("Staff Advance")) << "the ledger carries over";
    enter(QStringLiteral("Gita"));
    // Queued before the click back into the description, because the duplicate check comes up when
    // Hari Prasad is entered there.
    messages.information(QStringLiteral("Sub Ledger Description Cannot Be Duplicate."));
    clickInto("TxtDesc");
    enter(QStringLiteral("Hari Prasad"));
    messages.verify();
    retype(QStringLiteral("Gita Devi"));
    press(Qt::Key_Tab);
    click("Cmdok");
    // Sorting by description fixes the indexes: Gita Devi is row 0 although it was saved second,
    // and Hari Prasad is row 1.
    const db::Rows rows
        = company->select(QStringLiteral("SELECT SlDesc, GLCode, Mobile, Fax FROM SubLedger ORDER BY SlDesc"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("Gita Devi"));
    EXPECT_EQ(rows[1].text(1) + rows[1].text(2) + rows[1].text(3), QStringLiteral("STAFF984101-44"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("STAFF"));
}

TEST_P(AccountForms, CurrenciesAndClasses)
{
    open("FrmCurrency");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Currency Master"));
    click("TrbNew");
    EXPECT_EQ(focused(), box("TxtStName"));
    enter(QStringLiteral("USD"));
    enter(QStringLiteral("US Dollar"));
    EXPECT_EQ(focused(), box("txtRate"));
    type(QStringLiteral("132.456"));
    press(Qt::Key_Return);
    // The rate is rounded to two places on leaving the box, 132.456 to 132.46, and the row saved
    // below holds the rounded figure.
    EXPECT_EQ(box("txtRate")->text(), QStringLiteral("132.46"));
    enter(QStringLiteral("Cent"));
    press(Qt::Key_Return);
    EXPECT_EQ(company->select(QStringLiteral("SELECT CurrRate FROM Currency WHERE CurrCode = 'USD'")).first().amount(0),
              *Amount::parse(u"132.46"));
    messages.information(QStringLiteral("Currency Code Cannot be Duplicate."));
    // After the save the form is ready for another new currency with the focus back on the code,
    // so the same code can be typed at once. In New it is refused; under Edit below it loads the
    // record.
    enter(QStringLiteral("USD"));
    messages.verify();
    messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    click("TrbEdit");
    enter(QStringLiteral("USD"));
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("US Dollar"));
    EXPECT_EQ(box("TxtUnit")->text(), QStringLiteral("Cent"));

    // Classes: the code is checked within the segment chosen, and is unique across segments.
    company->execute(QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (1, 'Region', 3)"));
    company->execute(QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (2, 'Dept', 3)"));
    form.reset();
    open("FrmClass");
    EXPECT_EQ(list("Cbotype")->count(), 2);
    click("TrbNew");
    EXPECT_EQ(focused(), list("Cbotype"));
    press(Qt::Key_Return);
    enter(QStringLiteral("KTM"));
    enter(QStringLiteral("Kathmandu"));
    click("Cmdok");
    EXPECT_EQ(focused(), box("TxtStName"));
    list("Cbotype")->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(list("Cbotype")->currentText(), QStringLiteral("II"));
    press(Qt::Key_Return);
    enter(QStringLiteral("KTM"));
    enter(QStringLiteral("Kathmandu"));
    messages.information(QStringLiteral("Class Code Already Exists."));
    click("Cmdok");
    messages.verify();
    // Another segment chosen empties code and description.
    list("Cbotype")->setFocus();
    press(Qt::Key_Up);
    EXPECT_TRUE(box("TxtStName")->text().isEmpty());
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    press(Qt::Key_Escape);
    click("TrbLast");
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("KTM"));
    EXPECT_EQ(list("Cbotype")->currentText(), QStringLiteral("I"));
    const db::Rows rows = company->select(QStringLiteral("SELECT ClassCode, ClassShortName, Segment FROM Class"));
    // One row shows that the refused class left nothing behind. The code typed once fills both
    // ClassCode and ClassShortName, hence KTM, KTM and 1 joined.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0) + rows.first().text(1) + rows.first().text(2), QStringLiteral("KTMKTM1"));
}

// A TEST_P body runs only once its suite is instantiated. This line does so for the whole fixture,
// so a test added above needs no registration of its own.
VANTREL_ON_BOTH_ENGINES(AccountForms);

} // namespace
