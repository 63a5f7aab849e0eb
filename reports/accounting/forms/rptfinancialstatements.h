#pragma once

#include "reportwindow/forms/reportparameterform.h"

class QCheckBox;
class QComboBox;

namespace vantrel {

// The one design of the profit and loss and the balance sheet forms: as on a date or for
// a period, at one of three levels, with the closing stock when asked for. The profit and
// loss form also runs the layout statements, as on a date or for a period.
class StatementForm : public ReportParameterForm
{
    Q_OBJECT
public:
    StatementForm(const QString &name, bool profitAndLoss, db::Connection &company, db::Connection &local,
                  QWidget *parent);

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;

    QComboBox *Cbotype = nullptr;
    QComboBox *CboBalOf = nullptr;
    QCheckBox *ChkClosingStock = nullptr;
    QCheckBox *ChkIncludeZero = nullptr;

private:
    // The profit and loss form opened for the company's own income statement ("INCOME")
    // or balance sheet ("BALANCE"), drawn by their layouts.
    bool isLayoutStatement() const;

    const bool m_profitAndLoss;
};

// "Profit And Loss".
class RptLedgerProfitAndLoss : public StatementForm
{
    Q_OBJECT
public:
    RptLedgerProfitAndLoss(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

// "Balance Sheet".
class RptLedgerBalanceSheet : public StatementForm
{
    Q_OBJECT
public:
    RptLedgerBalanceSheet(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

} // namespace vantrel
