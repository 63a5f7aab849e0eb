#pragma once

#include <QtWidgets/QDialog>

class QComboBox;

namespace vantrel::docprint {

// "Print Voucher": the older print dialog of vouchers, which nothing opens any more. It
// lists the printers and, for sales invoices, its one design; its boxes and buttons do
// nothing. It is registered by name all the same.
class FrmVoucherPrinting : public QDialog
{
    Q_OBJECT
public:
    explicit FrmVoucherPrinting(QWidget *parent = nullptr);

    // The documents it was opened for; loading sets it to "Sales Invoice".
    const QString &openFor() const { return m_openFor; }

private:
    QString m_openFor;
    QComboBox *m_printers = nullptr;
    QComboBox *m_designs = nullptr;
};

} // namespace vantrel::docprint
