#pragma once

#include "vouchers/entry/notes.h"
#include "vouchers/forms/voucherform.h"

namespace vantrel {

// Debit and credit notes: the voucher frame with a party header (party, sub ledger,
// agent, class, the party's balance) and a grid of one amount whose lines take ledgers of
// category Others. The save settles the party's bills once for the whole note.
class FrmNote : public VoucherForm
{
    Q_OBJECT
public:
    ~FrmNote() override;

protected:
    FrmNote(const vouchers::NoteKind &kind, db::Connection &company, db::Connection &local, QWidget *parent);

    void buildHeader(QGridLayout *grid, int &row) override;
    QList<QWidget *> headerFields() const override;
    void clearHeader(bool keepLedger) override;
    void gatherHeader(vouchers::Voucher &voucher) const override;
    void showHeader(const vouchers::Voucher &voucher) override;
    void openLineLedgerList(int searchKey) override;
    bool checkLineLedger() override;
    bool prepareSave(vouchers::Voucher &voucher) override;
    QWidget *partyBox() const override;

private:
    // The party's check, which shows its balance (and an empty agent its agent) once passed.
    Validation checkParty();
    // What follows a party picked or typed: its agent, currency and rate.
    void partyTaken(const QString &party);
    // The party's balance as the books hold it now.
    void showBalance(const QString &party);
    void showOtherName(QLineEdit *box, QLineEdit *other, const QString &table, const QString &description,
                       const QString &shortName);

    const vouchers::NoteKind &m_note;
    QLineEdit *m_party = nullptr;
    QLineEdit *m_partyOther = nullptr;
    QAbstractButton *m_dumpParty = nullptr;
    QLineEdit *m_subLedger = nullptr;
    QLineEdit *m_subLedgerOther = nullptr;
    QAbstractButton *m_dumpSubLedger = nullptr;
    QLineEdit *m_agent = nullptr;
    QAbstractButton *m_dumpAgent = nullptr;
    ui::MaskedBox *m_class = nullptr;
    QAbstractButton *m_dumpClass = nullptr;
    QLabel *m_balance = nullptr;
    // The settlements chosen at the last Ok, kept while the note is not saved.
    std::optional<PartySettlements> m_settlements;
};

// Debit notes ("DN"): the party debited, the lines credited.
class FrmDebitNote : public FrmNote
{
    Q_OBJECT
public:
    FrmDebitNote(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

// Credit notes ("CN"): the party credited, the lines debited.
class FrmCreditNote : public FrmNote
{
    Q_OBJECT
public:
    FrmCreditNote(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
};

} // namespace vantrel
