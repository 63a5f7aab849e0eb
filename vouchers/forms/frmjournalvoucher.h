#pragma once

#include "core/pick/picklist.h"
#include "vouchers/forms/voucherform.h"

namespace vantrel {

// Journal vouchers ("JV"): lines that debit or credit any ledger, saved when the debit
// total equals the credit total. The header has nothing beyond the frame's; a fresh line
// is offered the amount that balances the voucher, and at most two lines, on opposite
// sides, may name a cash or bank book.
class FrmJournalVoucher : public VoucherForm
{
    Q_OBJECT
public:
    FrmJournalVoucher(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
    ~FrmJournalVoucher() override;

protected:
    // A kind built like the journal (the ledger opening balance).
    FrmJournalVoucher(const vouchers::VoucherKind &kind, db::Connection &company, db::Connection &local,
                      QWidget *parent);

    void buildHeader(QGridLayout *grid, int &row) override;
    QList<QWidget *> headerFields() const override;
    void clearHeader(bool keepLedger) override;
    void gatherHeader(vouchers::Voucher &voucher) const override;
    void showHeader(const vouchers::Voucher &voucher) override;
    QString headerLedger() const override;
    void openLineLedgerList(int searchKey) override;
    bool checkLineLedger() override;
    bool checkFinishedLine(const vouchers::VoucherLine &line, const QList<vouchers::VoucherLine> &others) override;
    // Runs the ledger list over `query` into the line's ledger editor.
    void pickLineLedger(int searchKey, const pick::Query &query);
};

// Ledger opening balances ("OB"): the journal's form with a typed number, a date before
// the company's start date, balance-sheet ledgers only, and no balancing: debits and
// credits need not agree, and the lines settle no bills.
class FrmOpeningBalance : public FrmJournalVoucher
{
    Q_OBJECT
public:
    FrmOpeningBalance(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
    ~FrmOpeningBalance() override;

protected:
    void afterNew() override;
    void openLineLedgerList(int searchKey) override;
    bool checkLineLedger() override;
    bool checkFinishedLine(const vouchers::VoucherLine &line, const QList<vouchers::VoucherLine> &others) override;
};

} // namespace vantrel
