#include "vouchers/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "vouchers/forms/frmcashbank.h"

namespace vantrel {

void registerVoucherForms()
{
    FormRegistry::instance().add(QStringLiteral("FrmCashBank"), [](QWidget *parent) -> QWidget * {
        return new FrmCashBank(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
