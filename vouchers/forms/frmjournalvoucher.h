#pragma once

#include "core/pick/picklist.h"
#include "core/entry/validators.h"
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
    // A kind built like the journal (the ledger opening balance, the budget), with its own
    // amount columns and grid widths; the budget's grid has one amount beside the agent and
    // class columns.
    enum class Amounts { DebitAndCredit, One };
    FrmJournalVoucher(const vouchers::VoucherKind &kind, db::Connection &company, db::Connection &local,
                      AmountNames names, const GridWidths &widths, Amounts amounts, QWidget *parent);
    // The debit and credit columns of the journal and the opening balance.
    static AmountNames debitCredit();
    // The journal's grid: Particulars leaves room for the scroll bar from `rows` rows on
    // (heading row counted), whether a line is added, deleted or loaded.
    static GridWidths scrollBarFrom(int rows);

    void buildHeader(QGridLayout *grid, int &row) override;
    QList<QWidget *> headerFields() const override;
    void clearHeader(bool keepLedger) override;
    void gatherHeader(vouchers::Voucher &voucher) const override;
    void showHeader(const vouchers::Voucher &voucher) override;
    void openLineLedgerList(int searchKey) override;
    bool checkLineLedger() override;
    bool checkFinishedLine(const vouchers::VoucherLine &line, const QList<vouchers::VoucherLine> &others) override;
    // Runs the ledger list over `query` into the line's ledger editor.
    void pickLineLedger(int searchKey, const pick::Query &query);
    // New proposes the day before the company's books begin.
    void proposeDayBeforeStart();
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

// Budgets: a typed number, a date of any day, and lines of one amount on any ledger,
// stored without any posting. New proposes the day before the company's start.
class FrmBudget : public FrmJournalVoucher
{
    Q_OBJECT
public:
    FrmBudget(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
    ~FrmBudget() override;

protected:
    void afterNew() override;
    bool checkLineLedger() override;
    bool checkFinishedLine(const vouchers::VoucherLine &line, const QList<vouchers::VoucherLine> &others) override;
};

} // namespace vantrel
