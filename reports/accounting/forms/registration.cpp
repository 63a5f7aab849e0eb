/*
 * Makes the accounting report forms reachable by name: one function hands the form registry a
 * factory for each form and the main window one command. No form is built while it runs. Each
 * factory is a lambda that fetches its connections only when called, then creates the form with
 * the caller's widget as parent.
 */
#include "reports/accounting/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "reports/accounting/forms/rptgeneralledgerlist.h"
#include "reports/accounting/forms/rptfinancialstatements.h"
#include "reports/accounting/forms/rptledgercashbook.h"
#include "reports/accounting/forms/rptledgerdaybook.h"
#include "reports/accounting/forms/rptledgerstatement.h"
#include "reports/accounting/forms/rptledgertrialbalance.h"
#include "reports/accounting/forms/rptvoucheradjustment.h"
#include "reports/accounting/forms/statementlayouteditor.h"

namespace vantrel {

// The strings are lookup keys, so changing one here means changing it wherever a form is opened by
// that name.
void registerAccountingReportForms()
{
    FormRegistry &registry = FormRegistry::instance();
    registry.add(QStringLiteral("RptGeneralLedgerList"), [](QWidget *parent) -> QWidget * {
        return new RptGeneralLedgerList(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptLedgerCashBook"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerCashBook(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptLedgerDayBook"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerDayBook(companyConnection(), localConnection(), parent);
    });
    // This form and the balance sheet below share one base class and differ only in the name and
    // flag they hand to it.
    registry.add(QStringLiteral("RptLedgerProfitAndLoss"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerProfitAndLoss(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptLedgerBalanceSheet"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerBalanceSheet(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptLedgerTrialBalance"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerTrialBalance(companyConnection(), localConnection(), parent);
    });
    // Unlike its neighbours, this form also takes the system connection, placed before the parent.
    registry.add(QStringLiteral("RptLedgerStatement"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerStatement(companyConnection(), localConnection(), systemConnection(), parent);
    });
    registry.add(QStringLiteral("RptVoucherAdjustment"), [](QWidget *parent) -> QWidget * {
        return new RptVoucherAdjustment(companyConnection(), localConnection(), parent);
    });
    // A command, not a form: it passes its text argument on as the kind and fetches the company
    // connection anew on each run.
    MainWindow::registerCommand(QStringLiteral("BuildLayoutStatement"),
                                [](MainWindow &, const QString &kind) { BuildLayoutStatement(kind, companyConnection()); });
}

} // namespace vantrel
