#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vantrel::print {

// A number box's value as the engine's windows read it: the digits its text starts with, 0
// when none.
int typedNumber(const QString &text);

// The engine's print dialog "Print": printer, page range (all, or pages from and to, and all,
// odd or even pages among them), copies and collation, orientation. Print checks the entries
// and gives them to the engine's shared job; isPrint says whether to go on.
class frmPrint : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrint(PrintEngine &engine, QWidget *parent = nullptr);

    bool isPrint() const { return m_isPrint; }
    // Fills the boxes from the job before the dialog is shown.
    void presetFrom(const clsPrint &job);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillPrinters();
    void showCollatePicture();
    void rangeChosen();
    void print();
    void cancel();

    PrintEngine &m_engine;
    bool m_isPrint = false;
    QComboBox *m_printers;
    QRadioButton *m_all;
    QRadioButton *m_pages;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QWidget *m_fromUpDown;
    QWidget *m_toUpDown;
    QLabel *m_toLabel;
    QComboBox *m_range;
    QLineEdit *m_copies;
    QCheckBox *m_collate;
    QLabel *m_collatePicture;
    QLabel *m_collateLabel;
    QLabel *m_allLabel;
    QLabel *m_pagesLabel;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QAbstractButton *m_print;
    QAbstractButton *m_cancel;
};

} // namespace vantrel::print
