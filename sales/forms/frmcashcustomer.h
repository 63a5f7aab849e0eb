#pragma once

#include "core/kit/typedwork.h"

class QAbstractButton;
class QLineEdit;

namespace vantrel {

namespace ui {
class MaskedBox;
}

// "Cash Party Information": who bought or sold when a document's party is a cash or
// bank book, and how the payment was made. The caller sets the four members, shows the
// dialog modally, takes them back when `OkBtn` says so, and empties them. The members are
// emptied as the dialog opens, so a caller finds them empty after a cancel. Cancel, Esc and
// the close button ask before details changed since it opened go.
class FrmCashCustomer : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmCashCustomer(QWidget *parent = nullptr);
    ~FrmCashCustomer() override;

    QString PartyDesc;
    QString ChqNo;
    QString ChqDate; // as typed: Miti or dd/mm/yyyy as the date mode says; empty when none
    QString VatNo;
    bool OkBtn = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();
    bool checkChequeDate();

    QLineEdit *m_desc;
    QLineEdit *m_vatNo;
    QLineEdit *m_chqNo;
    ui::MaskedBox *m_chqDate;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
};

} // namespace vantrel
