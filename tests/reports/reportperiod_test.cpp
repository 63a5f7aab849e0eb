// Every report form that takes a period refuses one that ends before it starts, at its
// start date, before it asks for a pick list or reads a row; the as-on variants, whose
// start the report does not read, are not held to it.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/forms/rptfinancialstatements.h"
#include "reports/accounting/forms/rptledgercashbook.h"
#include "reports/accounting/forms/rptledgerdaybook.h"
#include "reports/accounting/forms/rptledgerstatement.h"
#include "reports/accounting/forms/rptledgertrialbalance.h"
#include "reports/accounting/forms/rptvoucheradjustment.h"
#include "reports/receivables/forms/asonreportform.h"
#include "reports/receivables/forms/rptarapregister.h"
#include "reports/receivables/forms/rptsalesanalysis.h"
#include "reports/receivables/forms/rptvatregister.h"
#include "reports/stock/forms/rptstockanalysis.h"
#include "reports/stock/forms/rptstockledger.h"
#include "reports/stock/forms/rptstockregister.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>
#include <functional>

using namespace vantrel;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// The refusal text is kept in one place because the first test expects the same wording from every
// form it opens.
const QString ReversedPeriodMessage = u"Date From Cannot be Greater Than Date To."_s;

using MakeReportForm = std::function<QWidget *(db::Connection &, QWidget *)>;

// Builds the factory for a form whose constructor takes two connections and a parent. Both
// connection arguments receive the same object, so such a form reads everything from the one
// company. A form with another constructor shape needs its own lambda, as RptLedgerStatement does
// with its three connections.
template <typename Form>
MakeReportForm reportForm()
{
    return [](db::Connection &c, QWidget *parent) -> QWidget * { return new Form(c, c, parent); };
}

// Registers the report forms under the names by which the tests open them, and holds the scripts
// that answer what those forms show. It is parameterised, so each test body runs once per engine
// named at the end of the file.
class ReportPeriod : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on to use a session and a company that may not have been set
        // up.
        if (HasFatalFailure())
            return;
        Session &s = session();
        // The active dates span 16 July 2024 to 15 July 2025. The tests type 25 September and 10
        // August 2024, both inside that span, so only their order can be at issue.
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        s.ReportDateFrom = QDate(2024, 7, 16);
        s.ReportDateTo = QDate(2024, 8, 15);
        // A local copy of the pointer lets the factories below capture the connection itself
        // instead of the fixture.
        db::Connection *c = company;
        // The strings are the keys the tests use twice, to open a form and to expect its dialog,
        // so a form added to a case table must be listed here too.
        const std::pair<QString, MakeReportForm> forms[] = {
            // The multi-company statement reads the company list of the system database,
            // for which the company's own connection stands.
            { u"RptLedgerStatement"_s,
              [](db::Connection &db, QWidget *parent) -> QWidget * {
                  return new RptLedgerStatement(db, db, db, parent);
              } },
            { u"RptLedgerCashBook"_s, reportForm<RptLedgerCashBook>() },
            { u"RptLedgerDayBook"_s, reportForm<RptLedgerDayBook>() },
            { u"RptLedgerTrialBalance"_s, reportForm<RptLedgerTrialBalance>() },
            { u"RptLedgerProfitAndLoss"_s, reportForm<RptLedgerProfitAndLoss>() },
            { u"RptLedgerBalanceSheet"_s, reportForm<RptLedgerBalanceSheet>() },
            { u"RptVoucherAdjustment"_s, reportForm<RptVoucherAdjustment>() },
            { u"RptARAPRegister"_s, reportForm<RptARAPRegister>() },
            { u"RptLedgerOutstandBal"_s, reportForm<RptLedgerOutstandBal>() },
            { u"RptCustomerVendorAgeing"_s, reportForm<RptCustomerVendorAgeing>() },
            { u"RptVatRegister"_s, reportForm<RptVatRegister>() },
            { u"RptMonthlySalesPurchase"_s, reportForm<RptMonthlySalesPurchase>() },
            { u"RptSalesPurchaseAnalysis"_s, reportForm<RptSalesPurchaseAnalysis>() },
            { u"RptStockRegister"_s, reportForm<RptStockRegister>() },
            { u"RptStockLedger"_s, reportForm<RptStockLedger>() },
            { u"RptStockAnalysis"_s, reportForm<RptStockAnalysis>() },
        };
        // Each factory is captured by value because the array dies when SetUp returns, while the
        // registry calls the factory later, when a test shows the form.
        for (const auto &[name, form] : forms)
            FormRegistry::instance().add(name, [c, form](QWidget *parent) { return form(*c, parent); });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace

TEST_P(ReportPeriod, EveryFormThatTakesAPeriodRefusesOneEndingBeforeItStarts)
{
    // One form can serve several reports, chosen by openFor, so it appears once for each kind
    // worth trying. For example, RptLedgerCashBook is opened both as "Cash/Bank Book" and as "Cash
    // Flow".
    const struct
    {
        const char *form;
        const char *openFor;
        // The list that opens the start date, and its item that does (none: always open).
        const char *variantList;
        const char *periodic;
    } cases[] = {
        { "RptLedgerStatement", "General Ledger", nullptr, nullptr },
        { "RptLedgerStatement", "Multi Company General Ledger", nullptr, nullptr },
        { "RptLedgerCashBook", "Cash/Bank Book", nullptr, nullptr },
        { "RptLedgerCashBook", "Cash Flow", nullptr, nullptr },
        { "RptLedgerDayBook", "Day Book", nullptr, nullptr },
        { "RptLedgerDayBook", "Journal Voucher", nullptr, nullptr },
        { "RptLedgerTrialBalance", "", "Cbotype", "Periodically" },
        { "RptLedgerProfitAndLoss", "", "Cbotype", "Periodically" },
        { "RptLedgerProfitAndLoss", "INCOME", "Cbotype", "Periodically" },
        { "RptLedgerProfitAndLoss", "BALANCE", "Cbotype", "Periodically" },
        { "RptLedgerBalanceSheet", "", "Cbotype", "Periodically" },
        { "RptVoucherAdjustment", "", nullptr, nullptr },
        { "RptARAPRegister", "Sales Invoice", nullptr, nullptr },
        { "RptARAPRegister", "Outstanding Purchase Order", nullptr, nullptr },
        { "RptARAPRegister", "Customer Wise Receipt/Payment", nullptr, nullptr },
        { "RptLedgerOutstandBal", "Customer", "CboOpening", "Exclude" },
        { "RptCustomerVendorAgeing", "Vendor", "CboOpening", "Exclude" },
        { "RptVatRegister", "Sales Vat Register", nullptr, nullptr },
        { "RptMonthlySalesPurchase", "Customer Wise Monthly Sales", nullptr, nullptr },
        { "RptSalesPurchaseAnalysis", "Product Wise Purchase Analysis", nullptr, nullptr },
        { "RptStockRegister", "Material Issue", nullptr, nullptr },
        { "RptStockLedger", "Godown Wise Stock Ledger", nullptr, nullptr },
        { "RptStockAnalysis", "", nullptr, nullptr },
    };
    for (const auto &c : cases) {
        const QString name = QLatin1String(c.form);
        SCOPED_TRACE(name.toStdString() + " " + c.openFor);
        // Set inside the handler and checked after the form closes: the expectations in the
        // handler prove nothing unless it ran.
        bool driven = false;
        // The handler has to be in place before the form is shown, because the modal show does not
        // return until the dialog closes; everything done to the form happens in here.
        dialogs.expect(name, [&](QDialog &form) {
            driven = true;
            // The variant is picked before the dates are touched, since it decides whether the
            // start date is open at all.
            if (c.variantList)
                control<QComboBox>(form, c.variantList)->setCurrentText(QLatin1String(c.periodic));
            auto *from = control<ui::MaskedBox>(form, "TxtDateFrom");
            auto *to = control<ui::MaskedBox>(form, "TxtDateTo");
            ASSERT_TRUE(from->isEnabled());
            // Dates are typed day first: 25 September against 10 August makes a period that ends
            // 46 days before it starts.
            from->setText(u"25/09/2024"_s);
            to->setText(u"10/08/2024"_s);
            // Focus is parked on the end date so that finding it on the start date afterwards
            // shows that the refusal moved it.
            to->setFocus();
            // Announced before the click, because the message comes up while the click is being
            // handled.
            messages.information(ReversedPeriodMessage);
            control<QAbstractButton>(form, "Cmdok")->click();
            messages.verify();
            // A refusal leaves the form open with the whole start date selected, ready to be
            // overtyped, and no report window behind it.
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(from->hasFocus());
            EXPECT_EQ(from->selectedText(), u"25/09/2024"_s);
            EXPECT_EQ(test::openReportWindow(), nullptr);
            // Closing the form is what lets the modal show below return, so that the next case can
            // begin.
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(name, ShowMode::ModalNew, QLatin1String(c.openFor));
        dialogs.verify();
        EXPECT_TRUE(driven);
    }
}

// A start date the variant closes is not the report's: the trial balance as on a day and
// the outstanding balance with the opening included run whatever it holds.
TEST_P(ReportPeriod, AStartTheVariantClosesIsNotCompared)
{
    // The last column is the message each report gives when it finds no rows. Getting that message
    // instead of the refusal shows that the run went past the period check.
    const struct
    {
        const char *form;
        const char *openFor;
        const char *variantList;
        const char *asOn;
        const char *noRows;
    } cases[] = {
        { "RptLedgerTrialBalance", "", "Cbotype", "As On", "Data not found." },
        { "RptLedgerOutstandBal", "Customer", "CboOpening", "Include", "Record not Found." },
    };
    for (const auto &c : cases) {
        const QString name = QLatin1String(c.form);
        SCOPED_TRACE(name.toStdString());
        dialogs.expect(name, [&](QDialog &form) {
            control<QComboBox>(form, c.variantList)->setCurrentText(QLatin1String(c.asOn));
            auto *from = control<ui::MaskedBox>(form, "TxtDateFrom");
            EXPECT_FALSE(from->isEnabled());
            // Qt lets code set the text of a disabled box, so the closed start date can hold the
            // same reversed pair as in the first test; only the variant differs.
            from->setText(u"25/09/2024"_s);
            control<ui::MaskedBox>(form, "TxtDateTo")->setText(u"10/08/2024"_s);
            // Not every form need have this box; findChild returns null where it is absent and the
            // step is skipped.
            if (auto *all = form.findChild<QAbstractButton *>(u"ChkSelectAll"_s))
                all->setChecked(true);
            // The empty books have nothing to show: the report itself says so.
            messages.information(QLatin1String(c.noRows));
            auto *ok = control<QAbstractButton>(form, "Cmdok");
            ok->click();
            // The outcome may arrive after the click returns, so the message is verified only once
            // Ok is enabled again, with up to 20 seconds allowed.
            EXPECT_TRUE(test::waitFor(
                u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
            messages.verify();
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(name, ShowMode::ModalNew, QLatin1String(c.openFor));
        dialogs.verify();
    }
}

// A TEST_P body runs only through an instantiation; this line supplies it for both tests above.
VANTREL_ON_BOTH_ENGINES(ReportPeriod);
