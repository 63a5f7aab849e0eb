#include "sales/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "sales/forms/frmird.h"

namespace vantrel {

void registerSalesForms()
{
    FormRegistry::instance().add(QStringLiteral("FrmIRD"), [](QWidget *parent) -> QWidget * {
        return new FrmIRD(companyConnection(), parent);
    });
}

} // namespace vantrel
