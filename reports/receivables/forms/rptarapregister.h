#pragma once

#include "reports/receivables/documentregister.h"
#include "reports/receivables/forms/receivablesform.h"

class QCheckBox;
class QLineEdit;

namespace vantrel {

// "Ar/Ap Register": the one form of the document, note, receipt and payment and
// outstanding registers, as `OpenFor` says. F3 picks the class filters of the document
// registers.
class RptARAPRegister : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptARAPRegister(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    // The tables the variant reads (fixed at set-up); null before it or for an unknown variant.
    const reports::RegisterVariant *variant() const { return m_variant; }

protected:
    void initializeVariant() override;
    void sortChanged() override;
    void summaryChanged(bool atSetUp) override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    bool isGroup(reports::RegisterGroup group) const { return m_variant && m_variant->group == group; }

    QLineEdit *TxtFilter = nullptr;
    QCheckBox *ChkItemDesc = nullptr;
    QCheckBox *ChkRemarks = nullptr;
    QCheckBox *ChkClass = nullptr;
    QCheckBox *ChkBatch = nullptr;
    QCheckBox *ChkDocAgent = nullptr;
    const reports::RegisterVariant *m_variant = nullptr;
};

} // namespace vantrel
