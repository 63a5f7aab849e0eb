// The trading forms' Print button and the print dialog after a save.
#include "tests/sales/tradingformtest.h"
#include "tests/support/printingscript.h"

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class TradingPrintTest : public TradingFormTest
{
protected:
    PrintingScript printing;
};

TEST_P(TradingPrintTest, PrintOpensTheDialogAndASaveOffersItWhenTheKindPrintsAfterEachSave)
{
    trading(u"SalesInvoice"_s, u"SB1"_s, 5, u"PARTY"_s, { { u"PartyName"_s, u"Ram Bahadur"_s } });
    tradingLine(u"SalesInvoice"_s, u"SB1"_s, 1, u"P1"_s, 2, 50);

    open("SB");
    click("TrbFirst");
    ASSERT_TRUE(button("TrbPrint")->isEnabled());
    click("TrbPrint");
    EXPECT_EQ(printing.calls, QStringList { u"button SB SB1"_s });

    // Saved again without "On Line Document Printing": nothing opens; with it, the dialog.
    printing.calls.clear();
    const auto edit = [this] {
        click("TrbEdit");
        box("TxtVNo")->setFocus();
        typeAndEnter(u"SB1"_s);
    };
    edit();
    click("Cmdok");
    messages.verify();
    EXPECT_TRUE(printing.calls.isEmpty());
    click("CmdCancel");
    company->execute(u"INSERT INTO DocDesignOnline (Source) VALUES ('Sales Invoice')"_s);
    edit();
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(printing.calls, QStringList { u"after SB SB1"_s });

    // A delete never offers it.
    printing.calls.clear();
    click("CmdCancel");
    click("TrbDelete");
    typeAndEnter(u"SB1"_s);
    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_TRUE(printing.calls.isEmpty());

    // A sales order prints nothing: its button stays off.
    click("CmdCancel");
    open("SO");
    EXPECT_FALSE(button("TrbPrint")->isEnabled());
}

VANTREL_ON_BOTH_ENGINES(TradingPrintTest);

} // namespace
} // namespace vantrel::test
