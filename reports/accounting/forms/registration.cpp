#include "reports/accounting/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "reports/accounting/forms/rptgeneralledgerlist.h"

namespace vantrel {

void registerAccountingReportForms()
{
    FormRegistry::instance().add(QStringLiteral("RptGeneralLedgerList"), [](QWidget *parent) -> QWidget * {
        return new RptGeneralLedgerList(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
