/*
 * Registers the ledger, valuation and analysis forms on their own, apart from the fuller stock
 * report registration. Each entry is a factory that creates the form for a given parent.
 */
#include "reports/stock/forms/stockledgerregistration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "reports/stock/forms/rptstockanalysis.h"
#include "reports/stock/forms/rptstockledger.h"
#include "reports/stock/forms/rptstockvaluation.h"

namespace vantrel {

void registerStockLedgerReportForms()
{
    FormRegistry &registry = FormRegistry::instance();
    // The lambda captures nothing and fetches both connections on each call, so a form gets those
    // current at its creation.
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
