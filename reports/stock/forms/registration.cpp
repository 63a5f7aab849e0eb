/*
 * Hands the form registry a factory for each stock report form, keyed by form name. A factory
 * takes the parent widget and returns a new form built on the company and local connections. Those
 * connections are fetched inside the lambda, so they are looked up when a form is created, not at
 * registration.
 */
#include "reports/stock/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "reports/stock/forms/rptproductlist.h"
#include "reports/stock/forms/rptstockanalysis.h"
#include "reports/stock/forms/rptstockledger.h"
#include "reports/stock/forms/rptstockregister.h"
#include "reports/stock/forms/rptstockstatus.h"
#include "reports/stock/forms/rptstockvaluation.h"

namespace vantrel {

void registerStockReportForms()
{
    FormRegistry &registry = FormRegistry::instance();
    registry.add(QStringLiteral("RptStockRegister"), [](QWidget *parent) -> QWidget * {
        return new RptStockRegister(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptStockStatus"), [](QWidget *parent) -> QWidget * {
        return new RptStockStatus(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptProductList"), [](QWidget *parent) -> QWidget * {
        return new RptProductList(companyConnection(), localConnection(), parent);
    });
    // The ledger, valuation and analysis forms are also added by registerStockLedgerReportForms()
    // under these same names, so a changed name or constructor has to be carried into both
    // functions.
    registry.add(QStringLiteral("RptStockLedger"), [](QWidget *parent) -> QWidget * {
        return new RptStockLedger(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptStockValuation"), [](QWidget *parent) -> QWidget * {
        return new RptStockValuation(companyConnection(), localConnection(), parent);
    });
    registry.add(QStringLiteral("RptStockAnalysis"), [](QWidget *parent) -> QWidget * {
        return new RptStockAnalysis(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
