#pragma once

#include "reports/receivables/forms/receivablesform.h"

class QCheckBox;

namespace vantrel {

// "Stock Analysis": each product's opening, movements by kind, totals and balance.
class RptStockAnalysis : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptStockAnalysis(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *ChkDocValue = nullptr;
    QCheckBox *ChkClass = nullptr;
};

} // namespace vantrel
