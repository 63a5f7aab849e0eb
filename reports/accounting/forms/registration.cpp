#include "reports/accounting/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "reports/accounting/forms/rptgeneralledgerlist.h"
#include "reports/accounting/forms/rptledgercashbook.h"
#include "reports/accounting/forms/rptledgerdaybook.h"
#include "reports/accounting/forms/rptledgerstatement.h"
#include "reports/accounting/forms/rptledgertrialbalance.h"

namespace vantrel {

void registerAccountingReportForms()
{
    FormRegistry::instance().add(QStringLiteral("RptGeneralLedgerList"), [](QWidget *parent) -> QWidget * {
        return new RptGeneralLedgerList(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerCashBook"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerCashBook(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerDayBook"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerDayBook(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerProfitAndLoss"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerProfitAndLoss(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerBalanceSheet"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerBalanceSheet(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerTrialBalance"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerTrialBalance(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
