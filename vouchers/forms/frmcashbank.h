#pragma once

#include "vouchers/forms/voucherform.h"

class QComboBox;

namespace vantrel {

// Cash/bank vouchers ("CB"): money received into or paid out of one cash or bank book
// against the ledgers of the lines. The header adds the voucher type, the book with its
// other name and the cheque boxes.
class FrmCashBank : public VoucherForm
{
    Q_OBJECT
public:
    FrmCashBank(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
    ~FrmCashBank() override;

protected:
    void buildHeader(QGridLayout *grid, int &row) override;
    QList<QWidget *> headerFields() const override;
    QList<QWidget *> closedHeaderFields() const override;
    void clearHeader(bool keepLedger) override;
    void gatherHeader(vouchers::Voucher &voucher) const override;
    void showHeader(const vouchers::Voucher &voucher) override;
    void afterNew() override;
    void afterLoad() override;
    void openLineLedgerList(int searchKey) override;
    bool checkLineLedger() override;

private:
    void typeChosen();
    // The book's check (a cash or bank book), which shows its balance once passed.
    Validation checkCashBank();
    // What follows a book picked or typed: its currency and rate, balance and cheque boxes.
    void cashBankTaken();
    void showBalance(const QString &book);
    void takeLedgerCurrency();
    void applyBankBookRule();
    bool checkChequeDate();

    QComboBox *m_type = nullptr;
    QLineEdit *m_cashBank = nullptr;
    QLineEdit *m_otherName = nullptr;
    QAbstractButton *m_dumpCashBank = nullptr;
    QLineEdit *m_chqNo = nullptr;
    ui::MaskedBox *m_chqDate = nullptr;
    QLabel *m_balance = nullptr;
};

} // namespace vantrel
