#pragma once

#include "reports/receivables/partyoverview.h"
#include "reportwindow/printengine/forms/frmpreview.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class Grid;
class MaskedBox;
} // namespace ui

// Utilites > Party Overview: the customers and vendors with their opening balance, the
// debits and credits of a period and their balance at its end, filtered by the beginning
// of the party's and the area's name and by type. In the grid the user marks parties
// (a click on the mark or Space), opens a party's ledger record ("Party Detail") and
// previews the balance confirmation letters of the marked parties, from where they print
// to a printer or a PDF file. The letters are those of the last search's period, whatever
// the date boxes say since.
class FrmBalanceConfirmation : public QWidget
{
    Q_OBJECT
public:
    // The marks of column 1, in place of the symbol font's checked and empty boxes.
    static const QString Marked;
    static const QString Unmarked;

    FrmBalanceConfirmation(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);
    ~FrmBalanceConfirmation() override;

    ui::Grid *grid() const { return m_grid; }
    bool isMarked(int row) const;
    // The preview of the letters last opened, while it is open.
    print::frmPreview *letterPreview() const { return m_preview; }
    // The record sets of the letters last printed.
    const reports::ConfirmationData &lastLetters() const { return m_letters; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void resetGrid();
    void search();
    bool isPartyRow(int row) const;
    void toggleMark(int row);
    void selectAll();
    void openPartyDetail();
    void printLetters();

    db::Connection &m_company;
    db::Connection &m_local;
    // The company's amount format as the form was opened with it.
    const QString m_amountFormat;
    QLineEdit *m_party = nullptr;
    QLineEdit *m_area = nullptr;
    QComboBox *m_type = nullptr;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QAbstractButton *m_search = nullptr;
    QAbstractButton *m_selectAll = nullptr;
    QAbstractButton *m_partyDetail = nullptr;
    QAbstractButton *m_partyLedger = nullptr;
    QAbstractButton *m_print = nullptr;
    ui::Grid *m_grid = nullptr;
    // The period of the last search and its dates as the user typed them.
    QDate m_dateFrom;
    QDate m_dateTo;
    QString m_fromText;
    QString m_toText;
    reports::ConfirmationData m_letters;
    QPointer<print::frmPreview> m_preview;
    QSize m_ownSize;
    bool m_placed = false;
};

} // namespace vantrel
