// The voucher forms' Print button and the print dialog after a save.
#include "tests/support/printingscript.h"
#include "tests/vouchers/voucherformtest.h"
#include "vouchers/forms/frmjournalvoucher.h"

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// Drives a journal voucher form through browsing, an edit and a delete, and compares the print
// requests recorded in `printing.calls` after each. The list is cleared between steps, so each
// comparison sees only what its own step added.
class VoucherPrintTest : public VoucherFormTest<VoucherForm>
{
protected:
    PrintingScript printing;
};

TEST_P(VoucherPrintTest, PrintOpensTheDialogWhileBrowsingAndEverySaveButADeleteOffersIt)
{
    header(u"JournalMaster"_s, u"J1"_s, 4, { { u"CurrRate"_s, 0 }, { u"UserCode"_s, 0 } });
    twoSidedLine(u"Journal"_s, u"J1"_s, 1, u"EXP"_s, 10, 0);
    // The credit of 10 balances the debit of 10 on row 1.
    twoSidedLine(u"Journal"_s, u"J1"_s, 2, u"CASH"_s, 0, 10);
    open<FrmJournalVoucher>();
    // A failed assertion inside `open` returns only from `open`, so the test must stop here itself
    // before it uses the form.
    ASSERT_FALSE(HasFatalFailure());
    auto *print = control<QAbstractButton>("TrbPrint");
    EXPECT_TRUE(print->isEnabled());
    click("TrbLast");
    click("TrbPrint");
    EXPECT_EQ(printing.calls, QStringList { u"button JV J1"_s });

    printing.calls.clear();
    click("TrbEdit");
    EXPECT_FALSE(print->isEnabled()) << "only while browsing";
    retype(u"J1"_s);
    press(Qt::Key_Tab);
    click("Cmdok");
    EXPECT_EQ(printing.calls, QStringList { u"after JV J1"_s });

    printing.calls.clear();
    press(Qt::Key_Escape);
    click("TrbDelete");
    retype(u"J1"_s);
    press(Qt::Key_Tab);
    // The answer is scripted before the click, because the question comes up while the click is
    // still being handled.
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_TRUE(printing.calls.isEmpty()) << "a delete prints nothing";

    // The opening balance prints nothing at all.
    open<FrmOpeningBalance>();
    // Looked up afresh, since `print` belonged to the journal form that `open` has just replaced.
    EXPECT_TRUE(control<QAbstractButton>("TrbPrint")->isHidden());
}

VANTREL_ON_BOTH_ENGINES(VoucherPrintTest);

} // namespace
