#pragma once

#include "platform/db/connection.h"
#include "reportwindow/docprint/dockinds.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vantrel::ui {
class MaskedBox;
}

namespace vantrel::docprint {

struct Destination;

// "Print": the one dialog through which saved vouchers and documents are printed. The entry
// forms open it for their kind (OpenFor, the Source code) with the number of the document
// to print; the user picks one of the kind's enabled designs, a printer, Print or Preview.
// For sales invoices the option "Journal Date" prints the day-wise journal of the invoices'
// postings for a range of dates instead.
class FrmDocPrint : public QDialog
{
    Q_OBJECT
public:
    FrmDocPrint(db::Connection &company, db::Connection &local, const QString &openFor, QWidget *parent = nullptr);
    ~FrmDocPrint() override;

    const QString &openFor() const { return m_openFor; }
    // The document numbers of txtFromNo and txtToNo.
    void setNumbers(const QString &fromNo, const QString &toNo);

private:
    void buildWindow();
    void fillLists();
    void optionChosen();
    void openList(QLineEdit *box, int searchKey);
    void accept() override;
    bool printJournal(const Destination &destination);

    db::Connection &m_company;
    db::Connection &m_local;
    QString m_openFor;
    const PrintKind *m_kind = nullptr;
    // The company's calendar, in which the journal's dates are typed and the lists show them.
    const bool m_adDates;

    QComboBox *m_printers = nullptr;
    QComboBox *m_designs = nullptr;
    QComboBox *m_option = nullptr;
    QComboBox *m_printPreview = nullptr;
    QLineEdit *m_copies = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLineEdit *m_fromNo = nullptr;
    QLineEdit *m_toNo = nullptr;
    ui::MaskedBox *m_fromDate = nullptr;
    ui::MaskedBox *m_toDate = nullptr;
    QAbstractButton *m_fromButton = nullptr;
    QAbstractButton *m_toButton = nullptr;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace vantrel::docprint
