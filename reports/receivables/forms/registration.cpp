/*
 * Binds form names to factories in the shared FormRegistry, so that a form can be made from a
 * string. Each factory asks for the company and local connections when it runs, not when it is
 * registered, so registration itself touches neither. The new form gets the parent handed to the
 * factory, and Qt deletes it with that parent; with a null parent it belongs to whoever asked for
 * it.
 */
#include "reports/receivables/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "reports/receivables/forms/asonreportform.h"
#include "reports/receivables/forms/frmbalanceconfirmation.h"
#include "reports/receivables/forms/rptarapregister.h"
#include "reports/receivables/forms/rptsalesanalysis.h"
#include "reports/receivables/forms/rptvatregister.h"

namespace vantrel {

void registerReceivablesReportForms()
{
    // The string is the look-up key, and the compiler does not compare it with the class name:
    // renaming a class must leave its key as the openers use it.
    FormRegistry::instance().add(QStringLiteral("RptARAPRegister"), [](QWidget *parent) -> QWidget * {
        return new RptARAPRegister(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptLedgerOutstandBal"), [](QWidget *parent) -> QWidget * {
        return new RptLedgerOutstandBal(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptCustomerVendorAgeing"), [](QWidget *parent) -> QWidget * {
        return new RptCustomerVendorAgeing(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptVatRegister"), [](QWidget *parent) -> QWidget * {
        return new RptVatRegister(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptMonthlySalesPurchase"), [](QWidget *parent) -> QWidget * {
        return new RptMonthlySalesPurchase(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("RptSalesPurchaseAnalysis"), [](QWidget *parent) -> QWidget * {
        return new RptSalesPurchaseAnalysis(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmBalanceConfirmation"), [](QWidget *parent) -> QWidget * {
        return new FrmBalanceConfirmation(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
