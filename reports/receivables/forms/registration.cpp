#include "reports/receivables/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "reports/receivables/forms/frmbalanceconfirmation.h"
#include "reports/receivables/forms/rptarapregister.h"

namespace vantrel {

void registerReceivablesReportForms()
{
    FormRegistry::instance().add(QStringLiteral("RptARAPRegister"), [](QWidget *parent) -> QWidget * {
        return new RptARAPRegister(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmBalanceConfirmation"), [](QWidget *parent) -> QWidget * {
        return new FrmBalanceConfirmation(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
