#pragma once

#include "reports/receivables/forms/receivablesform.h"
#include "reports/receivables/salesanalysis.h"

class QCheckBox;

namespace vantrel {

// The one design behind "Monthly Sales Summary" (`RptMonthlySalesPurchase`) and "Sales
// Analysis" (`RptSalesPurchaseAnalysis`): the period, the sort, "Select All", the quantity
// columns and the option that breaks each party down by product or each product by party.
// `OpenFor` names the variant and the caption.
class SalesAnalysisForm : public ReceivablesReportForm
{
    Q_OBJECT
public:
    SalesAnalysisForm(const QString &name, db::Connection &company, db::Connection &local,
                      QWidget *parent = nullptr);

    // The variant (fixed at set-up); null before it or for a text no menu sets.
    const reports::AnalysisVariant *variant() const { return m_variant; }

protected:
    void initializeVariant() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *ChkQty = nullptr;
    QCheckBox *ChkAlt = nullptr;
    QCheckBox *ChkIncludeCustomer = nullptr;
    const reports::AnalysisVariant *m_variant = nullptr;
};

class RptMonthlySalesPurchase : public SalesAnalysisForm
{
    Q_OBJECT
public:
    RptMonthlySalesPurchase(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

class RptSalesPurchaseAnalysis : public SalesAnalysisForm
{
    Q_OBJECT
public:
    RptSalesPurchaseAnalysis(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

} // namespace vantrel
