#include "masters/forms/registration.h"

#include "core/connections.h"
#include "core/forms/formregistry.h"
#include "core/kit/masterforms.h"
#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"

namespace vantrel {

void registerMasterForms()
{
    for (const masters::Master &master : masters::catalogue()) {
        const QString name = master.form;
        FormRegistry::instance().add(name, [&master](QWidget *parent) -> QWidget * {
            return new MasterEntryForm(master, companyConnection(), parent);
        });
        registerMasterForm(name, [name] {
            QWidget *form = FormRegistry::instance().show(name, ShowMode::Child);
            if (auto *entryForm = qobject_cast<MasterEntryForm *>(form))
                entryForm->openForNew();
        });
    }
}

} // namespace vantrel
