#include "core/kit/masterforms.h"

#include "core/catalogue/catalogue.h"

#include <QtCore/QHash>

namespace vantrel {

namespace {

// Whether a field may open the master form `formName` for a new record: the form of a
// master kind that takes part in it.
bool openedFromFields(const QString &formName)
{
    for (const MasterKind &kind : masterKinds()) {
        if (kind.uses.testFlag(MasterUse::NewFromField) && formName == kind.form)
            return true;
    }
    return false;
}

QHash<QString, MasterFormOpener> &openers()
{
    static QHash<QString, MasterFormOpener> registered;
    return registered;
}

} // namespace

void registerMasterForm(const QString &formName, MasterFormOpener opener)
{
    if (openedFromFields(formName))
        openers().insert(formName, std::move(opener));
}

void OpenMasterForNew(const QString &formName, QWidget *callingForm, QWidget *callingField)
{
    Q_UNUSED(callingForm);
    Q_UNUSED(callingField);
    // A copy, since the opener may register forms while it runs.
    const MasterFormOpener opener = openers().value(formName);
    if (opener)
        opener();
}

} // namespace vantrel
