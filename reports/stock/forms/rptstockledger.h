#pragma once

#include "reports/receivables/forms/receivablesform.h"
#include "reports/stock/stockledger.h"

class QCheckBox;

namespace vantrel {

// "Stock Ledger": the detail ledger or its summary for the three menu variants (by
// product, by godown, by product and godown). The godown variants pick their godowns
// too: the godown-wise ledger before the products, the product/godown-wise one after.
class RptStockLedger : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptStockLedger(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    void summaryChanged(bool atSetUp) override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    // The godown list; false when nothing was picked (no message) or there is no godown.
    bool pickGodowns(reports::StockLedgerParams &params);

    QCheckBox *ChkBatch = nullptr;
    QCheckBox *ChkValue = nullptr;
    QCheckBox *ChkClass = nullptr;
    QCheckBox *ChkItemDesc = nullptr;
};

} // namespace vantrel
