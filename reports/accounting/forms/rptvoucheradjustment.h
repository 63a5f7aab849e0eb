#pragma once

#include "reportwindow/forms/reportparameterform.h"
#include "reportwindow/pickfilters.h"

class QComboBox;
class QLineEdit;

namespace vantrel {

// "Voucher Adjustment" of the A/r-A/p menu: a period, an arrangement, a voucher type, a
// document number and the Miti and Select All options. Its OK checks the dates and runs
// the pick lists of the arrangement, and shows no report: the form stays open with its
// values. One instance is shown at a time; Cancel or the close box ends it, and the next
// menu choice makes it afresh.
class RptVoucherAdjustment : public ReportParameterForm
{
    Q_OBJECT
public:
    RptVoucherAdjustment(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    // The picks of the last OK.
    const report::LedgerFilterLists &lists() const { return m_lists; }

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QComboBox *CboVoucherType;
    QLineEdit *TxtFilter;
    report::LedgerFilterLists m_lists;
};

} // namespace vantrel
