#pragma once

#include "reportwindow/forms/reportparameterform.h"

class QCheckBox;
class QLineEdit;

namespace vantrel {

// "Cash/Bank Book": the form of the cash/bank book, its summary and the cash flow of one
// cash or bank ledger, as `OpenFor` says. Refresh in its window runs the report again
// into the same window.
class RptLedgerCashBook : public ReportParameterForm
{
    Q_OBJECT
public:
    RptLedgerCashBook(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    bool hasCallReport() const override { return true; }
    void CallReport(FrmReportDisplay &window) override;

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;
    void showEvent(QShowEvent *event) override;

private:
    bool isFlow() const;
    void openLedgerList(int searchKey);
    bool checkLedger();
    void summaryTicked(bool ticked);

    QLineEdit *TxtCashBank = nullptr;
    QCheckBox *ChkNarration = nullptr;
    QCheckBox *ChkSubLedger = nullptr;
    QCheckBox *ChkClass = nullptr;
    // The variant the form was loaded with, kept for its whole life.
    QString m_variant;
};

} // namespace vantrel
