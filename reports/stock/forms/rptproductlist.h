#pragma once

#include "reports/receivables/forms/receivablesform.h"

#include <array>

class QCheckBox;

namespace vantrel {

// "Product Item List": the product master listed, by description or under its groups, with
// the rate, bonus and stock columns ticked.
class RptProductList : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptProductList(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    bool checksDates() const override { return false; }
    std::optional<report::ReportBuilder> prepareReport() override;
    void showEvent(QShowEvent *event) override;

private:
    std::array<QCheckBox *, 8> m_columns {};
    bool m_restored = false;
};

} // namespace vantrel
