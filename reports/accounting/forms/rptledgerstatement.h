#pragma once

#include "reportwindow/forms/reportparameterform.h"

class QCheckBox;

namespace vantrel {

// The parameter form of the ledger statements, one form for five menu entries told apart
// by `OpenFor`: "General Ledger", "Customer Ledger", "Vendor Ledger", "Sub Ledger" and
// "Multi Company General Ledger". It offers the arrangements of the variant, a currency,
// and the options of the detail statement; OK runs the pick lists of the arrangement (the
// merged ledgers for the multi-company statement) and then the detail or the summary.
class RptLedgerStatement : public ReportParameterForm
{
    Q_OBJECT
public:
    // `system` is the system database's connection, which names the companies of the
    // multi-company statement.
    RptLedgerStatement(db::Connection &company, db::Connection &local, db::Connection &system,
                       QWidget *parent = nullptr);

protected:
    void initializeReport() override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    bool isMultiCompany() const;
    // The Click handlers of the arrangement and of the summary option.
    void arrangementChosen();
    void summaryTicked();
    std::optional<report::ReportBuilder> prepareMultiCompany();
    // What both kinds of statement take alike: the currency, the dates and their heading,
    // the calendar and the remarks, the session's formats.
    template<class Params> void fillShared(Params &params);

    db::Connection &m_system;
    QCheckBox *ChkDetail;
    QCheckBox *ChkDocAgent;
    QCheckBox *ChkClass;
    QCheckBox *ChkRemarks;
    QCheckBox *ChkSubLedger;
};

} // namespace vantrel
