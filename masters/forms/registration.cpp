#include "masters/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/kit/formrights.h"
#include "core/kit/masterforms.h"
#include "core/entry/messages.h"
#include "masters/accountmasters.h"
#include "masters/catalogue.h"
#include "masters/forms/frmclasssetup.h"
#include "masters/forms/frmdailyforexrate.h"
#include "masters/forms/masterentryform.h"
#include "platform/db/error.h"

namespace vantrel {

void registerMasterForms()
{
    // Described when first opened: describing them all reads the whole layout of the tables.
    for (const QString &name : masters::catalogueForms()) {
        FormRegistry::instance().add(name, [name](QWidget *parent) -> QWidget * {
            return new MasterEntryForm(*masters::findMaster(name), companyConnection(), parent);
        });
        registerMasterForm(name, [name] {
            // Ctrl+N opens the master only for a user who holds its menu entry.
            if (!userMayOpenForm(name))
                return;
            QWidget *form = FormRegistry::instance().show(name, ShowMode::Child);
            if (auto *entryForm = qobject_cast<MasterEntryForm *>(form))
                entryForm->openForNew();
        });
    }
    FormRegistry::instance().add(QStringLiteral("FrmClassSetup"), [](QWidget *parent) -> QWidget * {
        return new FrmClassSetup(companyConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmDailyForexRate"), [](QWidget *parent) -> QWidget * {
        return new FrmDailyForexRate(companyConnection(), localConnection(), parent);
    });
    // The class master opens only once a segment is set up.
    MainWindow::registerCommand(QStringLiteral("OpenClass"), [](MainWindow &, const QString &) {
        try {
            if (masters::classSegmentChoices(companyConnection()).isEmpty())
                return;
        } catch (const db::Error &error) {
            showError(error.serverText());
            return;
        }
        FormRegistry::instance().show(QStringLiteral("FrmClass"), ShowMode::Child);
    });
}

} // namespace vantrel
