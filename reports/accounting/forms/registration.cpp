#include "reports/accounting/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "reports/accounting/forms/rptgeneralledgerlist.h"
#include "reports/accounting/forms/rptledgerstatement.h"
#include "reports/accounting/forms/rptvoucheradjustment.h"

namespace vantrel {

void registerAccountingReportForms()
{
    FormRegistry &registry = FormRegistry::instance();
    registry.add(QStringLiteral("RptGeneralLedgerList"), [](QWidget *parent) -> QWidget * {
        return new RptGeneralLedgerList(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptLedgerStatement"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerStatement(companyConnection(), localConnection(), systemConnection(), parent);
    });
    registry.add(QStringLiteral("RptVoucherAdjustment"), [](QWidget *parent) -> QWidget * {
        return new RptVoucherAdjustment(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
