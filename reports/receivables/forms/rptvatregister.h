#pragma once

#include "reports/receivables/forms/receivablesform.h"
#include "reports/receivables/vatregister.h"

class QCheckBox;
class QLineEdit;

namespace vantrel {

// The form of the four VAT registers, as `OpenFor` says: the period, the sort and the
// billing term that is the VAT (a general bill-wise term of the register's side), which the
// form proposes from the company's settings and without which it runs nothing.
class RptVatRegister : public ReceivablesReportForm
{
    Q_OBJECT
public:
    RptVatRegister(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    // The tables the variant reads (fixed at set-up); null before it or for an unknown variant.
    const reports::VatVariant *variant() const { return m_variant; }

protected:
    void initializeVariant() override;
    std::optional<report::ReportBuilder> prepareReport() override;
    void showEvent(QShowEvent *event) override;

private:
    bool sales() const { return !m_variant || m_variant->sales; }
    void proposeTerm();
    void openTermList(int searchKey);
    bool checkTerm();

    QLineEdit *TxtVat = nullptr;
    QCheckBox *ChkClass = nullptr;
    const reports::VatVariant *m_variant = nullptr;
};

} // namespace vantrel
