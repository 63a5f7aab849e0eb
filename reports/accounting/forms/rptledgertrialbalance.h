#pragma once

#include "reportwindow/forms/reportparameterform.h"

class QCheckBox;
class QComboBox;

namespace vantrel {

// "Trial Balance": as on a date, for a period, or the opening trial balance at the
// company's start date, at one of five levels.
class RptLedgerTrialBalance : public ReportParameterForm
{
    Q_OBJECT
public:
    RptLedgerTrialBalance(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    void typeChosen();
    void levelChosen();

    QComboBox *Cbotype = nullptr;
    QComboBox *CboBalOf = nullptr;
    QCheckBox *ChkCombineCUVE = nullptr;
    QCheckBox *ChkIncludeZero = nullptr;
};

} // namespace vantrel
