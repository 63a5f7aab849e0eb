/*
 * Adds the cash customer, tender and IRD forms to the registry by name, each with a factory that
 * builds it under the caller's parent, then leaves the trading forms to registerTradingForms.
 */
#include "sales/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "sales/forms/frmcashcustomer.h"
#include "sales/forms/frmird.h"
#include "sales/forms/frmtenderamt.h"
#include "sales/forms/tradingdocumentform.h"

namespace vantrel {

void registerSalesForms()
{
    // The company connection is asked for when the factory runs, not at registration.
    FormRegistry::instance().add(QStringLiteral("FrmIRD"), [](QWidget *parent) -> QWidget * {
        return new FrmIRD(companyConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmCashCustomer"),
                                 [](QWidget *parent) -> QWidget * { return new FrmCashCustomer(parent); });
    FormRegistry::instance().add(QStringLiteral("FrmTenderAmt"),
                                 [](QWidget *parent) -> QWidget * { return new FrmTenderAmt(parent); });
    registerTradingForms();
}

} // namespace vantrel
