#pragma once

#include "reports/receivables/forms/receivablesform.h"

class QCheckBox;

namespace vantrel {

// The stock on hand as on a date: per product, per godown or per product and godown, as
// `OpenFor` says.
class RptStockStatus : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptStockStatus(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *ChkClass = nullptr;
};

} // namespace vantrel
