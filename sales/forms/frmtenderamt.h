#pragma once

#include "platform/db/decimal.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QLineEdit;

namespace vantrel {

// "Tender Amunt": at a cash counter, the amount the customer hands over and the change to
// give back. It only computes and shows; the invoice is saved before it opens.
class FrmTenderAmt : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTenderAmt(QWidget *parent = nullptr);
    ~FrmTenderAmt() override;

    // The invoice's net amount, shown in the amount format.
    void setBillAmount(Amount amount);

private:
    bool checkTender();
    QString shown(Amount amount) const { return amount.format(m_amountFormat); }

    const QString m_amountFormat;
    QLineEdit *m_billAmt;
    QLineEdit *m_tenderAmt;
    QLineEdit *m_retAmt;
    QAbstractButton *m_ok;
};

} // namespace vantrel
