#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}

// The small modal dialog with one text box ("Input Box") that serves two jobs, chosen by
// OpenFor:
// - "ChangeDesc": a master form in mode EDIT asks for a record's new description; the
//   dialog refuses a blank one and one that another record of the table already has;
// - a copy mode ("SalesInvoiceCopy" ...): a voucher or document form asks which number
//   to copy; F1 lists that kind's documents.
// After it closed, FldDesc holds the text entered when OK confirmed it, else nothing.
class FrmInputBox : public QDialog
{
    Q_OBJECT
public:
    // `company` runs the duplicate check of "ChangeDesc".
    explicit FrmInputBox(db::Connection *company, QWidget *parent = nullptr);
    ~FrmInputBox() override;

    QString OpenFor;
    QString MTable; // "ChangeDesc": the master table
    QString FldCode; // "ChangeDesc": its code column
    QString FldDesc; // "ChangeDesc": its description column; after OK: the text entered
    QString MCode; // "ChangeDesc": the code of the record being renamed
    QString MDesc; // "ChangeDesc": its current description
    // "ChangeDesc": how many characters the form's box that takes the new description back
    // holds; 0 takes the table column's width.
    int MaxLength = 0;

    struct CopyMode
    {
        QString openFor; // "CashBookCopy", "SalesInvoiceCopy", ...
        QString title; // "Copy Cash Bank Book", ...
        QString source; // the document kind's Source code ("CB", "JV", "SB", ...)
    };
    static const QList<CopyMode> &copyModes();
    // The documents list of a copy mode: gives the number picked, or the empty text. The
    // document lists install it; without one, F1 in a copy mode does nothing.
    using CopyList = std::function<QString(const CopyMode &mode, int searchKey)>;
    static void setCopyList(CopyList list);

    QLineEdit *textBox() const { return m_text; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const CopyMode *copyMode() const;
    void ok();
    void cancel();
    void listDocuments(int searchKey);
    bool isDuplicate(const QString &text, bool &failed) const;
    void refuse(const QString &message);

    db::Connection *m_company;
    QLabel *m_label;
    QLineEdit *m_text;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    bool m_confirmed = false;
};

} // namespace vantrel
