#pragma once

#include "reports/receivables/forms/receivablesform.h"
#include "reports/stock/stockregister.h"

class QCheckBox;

namespace vantrel {

// The registers of the six stock and production document kinds, as `OpenFor` says: the
// documents with their lines, the quantities per product, or the lines under each product.
class RptStockRegister : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptStockRegister(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    // The tables the kind reads (fixed at set-up); null before it or for an unknown kind.
    const reports::StockRegisterKind *kind() const { return m_kind; }

protected:
    void initializeVariant() override;
    void sortChanged() override;
    void summaryChanged(bool atSetUp) override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QCheckBox *ChkItemDesc = nullptr;
    QCheckBox *ChkClass = nullptr;
    const reports::StockRegisterKind *m_kind = nullptr;
};

// One list of the stock reports' own picks: shows `list` (its message instead when it has
// no row) and gives every row picked, all of them too; false, without a message, when
// nothing was picked.
bool pickEveryRow(pick::PickerUi &ui, const pick::PickList &list, report::ValueList &values);

// Widens a form so that its caption (the variant's name) shows whole in its title bar.
void fitCaption(QWidget &form);

} // namespace vantrel
