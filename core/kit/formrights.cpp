/*
 * Fits a form to the rights of the session's current user, read over the system connection under
 * the form's name. Buttons are found by objectName. They are only switched off here, so a form
 * that enables them again must have ApplyFormRights run afterwards.
 */
#include "core/kit/formrights.h"

#include "core/entry/messages.h"
#include "core/session/connections.h"
#include "core/session/rights.h"
#include "core/session/session.h"

#include <QtWidgets/QWidget>

namespace vantrel {

namespace {

// Rights only ever take a button away: a button the form has switched off (the toolbar
// in the middle of an entry) stays off whatever the rights grant.
void setButtonEnabled(QWidget &form, const QString &name, const std::optional<bool> &granted)
{
    // A right without a value counts as granted; only an explicit false switches the button off.
    if (!granted || *granted)
        return;
    if (QWidget *button = form.findChild<QWidget *>(name))
        button->setEnabled(false);
}

} // namespace

void ApplyFormRights(QWidget &form)
{
    const ToolbarRights rights = Connections::instance().hasSystem()
        ? formRights(systemConnection(), session().CurrentUser, form.objectName())
        : ToolbarRights { false, false, false };
    setButtonEnabled(form, QStringLiteral("TrbNew"), rights.newRecord);
    setButtonEnabled(form, QStringLiteral("TrbEdit"), rights.editRecord);
    setButtonEnabled(form, QStringLiteral("TrbDelete"), rights.deleteRecord);
}

bool userMayOpenForm(const QString &formName)
{
    // Without a system connection the && stops before systemConnection() is called, and the answer
    // is a refusal.
    const bool allowed = Connections::instance().hasSystem()
        && mayOpenForm(systemConnection(), session().CurrentUser, formName);
    if (!allowed)
        showInformation(noRightsMessage());
    return allowed;
}

void SetToolbarTips(QWidget &form)
{
    for (const char *name :
         { "TrbNew", "TrbEdit", "TrbDelete", "TrbExit", "TrbFirst", "TrbPrevious", "TrbNext", "TrbLast" }) {
        const QString buttonName = QLatin1String(name);
        if (QWidget *button = form.findChild<QWidget *>(buttonName))
            button->setToolTip(toolbarTip(buttonName));
    }
}

} // namespace vantrel
