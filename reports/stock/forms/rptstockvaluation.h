#pragma once

#include "reports/receivables/forms/receivablesform.h"

class QCheckBox;

namespace vantrel {

// "Stock Valuation": every product's stock, rate and value as on one date.
class RptStockValuation : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptStockValuation(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *ChkZeroBal = nullptr;
    QCheckBox *ChkClass = nullptr;
};

} // namespace vantrel
