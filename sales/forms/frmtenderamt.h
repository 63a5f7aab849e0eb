#pragma once

#include "platform/db/decimal.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}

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

    // Whether a saved sales invoice asks for the tender: a new invoice only, with the
    // company's tender setting on, for a party whose ledger is a 'Cash Book' (named by
    // short name or description as `byShortName` says).
    static bool offered(db::Connection &company, const QString &mode, const QString &partyName, bool byShortName);

private:
    bool checkTender();

    QLineEdit *m_billAmt;
    QLineEdit *m_tenderAmt;
    QLineEdit *m_retAmt;
    QAbstractButton *m_ok;
};

} // namespace vantrel
