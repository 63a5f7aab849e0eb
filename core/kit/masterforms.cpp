#include "core/kit/masterforms.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

namespace vantrel {

namespace {

// The master forms that a field may open for a new record.
const QStringList &masterFormNames()
{
    static const QStringList names = {
        QStringLiteral("FrmAccountGroup"),
        QStringLiteral("FrmAccountSubGroup"),
        QStringLiteral("FrmGeneralLedger"),
        QStringLiteral("FrmSubLedger"),
        QStringLiteral("FrmProduct"),
        QStringLiteral("FrmProductGroup"),
        QStringLiteral("FrmProductSubGroup"),
        QStringLiteral("FrmGodown"),
        QStringLiteral("FrmCostCenter"),
        QStringLiteral("FrmUnit"),
        QStringLiteral("FrmArea"),
        QStringLiteral("FrmAgent"),
        QStringLiteral("FrmCurrency"),
        QStringLiteral("FrmClass"),
    };
    return names;
}

QHash<QString, MasterFormOpener> &openers()
{
    static QHash<QString, MasterFormOpener> registered;
    return registered;
}

} // namespace

void registerMasterForm(const QString &formName, MasterFormOpener opener)
{
    if (masterFormNames().contains(formName))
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
