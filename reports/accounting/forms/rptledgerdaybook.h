#pragma once

#include "reportwindow/forms/reportparameterform.h"

class QCheckBox;

namespace vantrel {

// "Day Book": the form of the day book, the journal voucher register and the opening
// detail, as `OpenFor` says. F3 picks the class filters of the three reports.
class RptLedgerDayBook : public ReportParameterForm
{
    Q_OBJECT
public:
    RptLedgerDayBook(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;
    bool checksDates() const override;

private:
    QCheckBox *ChkItemDesc = nullptr;
    QCheckBox *ChkRemarks = nullptr;
    QCheckBox *ChkSubLedger = nullptr;
    QCheckBox *ChkClass = nullptr;
};

} // namespace vantrel
