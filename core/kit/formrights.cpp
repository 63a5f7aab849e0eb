#include "core/kit/formrights.h"

#include "core/connections.h"
#include "core/rights.h"
#include "core/session.h"

#include <QtWidgets/QWidget>

namespace vantrel {

namespace {

// A right only ever takes a button away: a granted one keeps the state the form's mode
// gave it, so a user with the right never finds New, Edit or Delete open in the middle of
// an entry.
void setButtonEnabled(QWidget &form, const QString &name, const std::optional<bool> &granted)
{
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
