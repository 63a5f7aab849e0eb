#pragma once

#include "reportwindow/forms/reportparameterform.h"

#include <QtCore/QHash>

class QCheckBox;

namespace vantrel {

// "General Ledger List": the parameter form of the ledger listing, for the general
// ledgers, the customers or the vendors as `OpenFor` says.
class RptGeneralLedgerList : public ReportParameterForm
{
    Q_OBJECT
public:
    RptGeneralLedgerList(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *check(const char *name) const { return m_checks.value(QLatin1String(name)); }

    QHash<QString, QCheckBox *> m_checks;
};

} // namespace vantrel
