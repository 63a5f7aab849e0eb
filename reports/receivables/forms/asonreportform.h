#pragma once

#include "reports/receivables/forms/receivablesform.h"
#include "reports/receivables/partybalances.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vantrel {

// The parameter forms of the reports as on a date: the period of the lines ("Opening":
// "Include" takes every line up to "Date To", "Exclude" only those from "Date From"), the
// date the settlements count to and ages are measured to ("Date As On"), the sort, and
// the parties of the sort. The menu sets `OpenFor` to "Customer" or "Vendor".
class AsOnReportForm : public ReceivablesReportForm
{
    Q_OBJECT
public:
    AsOnReportForm(const QString &name, db::Connection &company, db::Connection &local, QWidget *parent);

protected:
    void initializeVariant() override;
    // The sort items after the party item.
    virtual QStringList groupItems() const = 0;
    // The caption after `OpenFor`.
    virtual QString captionSuffix() const = 0;

    // The as-on date accepted and the form's values put into `params`; false when refused.
    bool acceptAsOn(reports::PartyBalanceParams &params);
    // The parties of the sort picked; false when a list was left without a pick.
    bool pickParties(reports::PartyBalanceParams &params);

    QComboBox *CboOpening = nullptr;
    ui::MaskedBox *TxtAsOn = nullptr;

private:
    void openingChanged();
};

// "Customer Outstanding Balance", "Vendor Outstanding Balance": bill by bill.
class RptLedgerOutstandBal : public AsOnReportForm
{
    Q_OBJECT
public:
    RptLedgerOutstandBal(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    QStringList groupItems() const override;
    QString captionSuffix() const override;
    std::optional<report::ReportBuilder> prepareReport() override;
};

// "Customer Wise Ageing Report", "Vendor Wise Ageing Report": the unsettled invoices over
// four slabs of `TxtSlab` days, summed per party or line by line ("Details").
class RptCustomerVendorAgeing : public AsOnReportForm
{
    Q_OBJECT
public:
    RptCustomerVendorAgeing(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

protected:
    void initializeVariant() override;
    QStringList groupItems() const override;
    QString captionSuffix() const override;
    std::optional<report::ReportBuilder> prepareReport() override;

private:
    QLineEdit *TxtSlab = nullptr;
    QCheckBox *ChkDetails = nullptr;
    QCheckBox *ChkDueDate = nullptr;
};

} // namespace vantrel
