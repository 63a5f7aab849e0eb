#pragma once

#include "core/kit/typedwork.h"
#include "masters/terms/termsheet.h"

#include <QtWidgets/QDialog>
#include <memory>

class QAbstractButton;
class QLineEdit;

namespace vantrel {

namespace ui {
class Grid;
class GridRowEditor;
} // namespace ui

// "Billing Term": the modal dialog over the terms of one document line or of the bill.
// The user changes a term's rate or amount in the editors laid over its row; the rows
// below follow, and the total with them. OK writes the rates and amounts into the term
// set; Cancel leaves the set as it was, asking first when a rate or an amount was changed.
class FrmBillingTermEntry : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmBillingTermEntry(db::Connection &company, QWidget *parent = nullptr);
    ~FrmBillingTermEntry() override;

    // Set by the billing-term engine before the dialog is shown.
    terms::TermSet *RssTrm = nullptr; // the document's set, not a copy
    terms::TermKind Kind = terms::TermKind::Sales;
    int Sno = 0;
    QString BasisAmt;
    QString Qty;
    QString AltQty;
    QString FrmCap;
    const QList<terms::GroupTotal> *RsProGrpTotal = nullptr;
    int AmountDecimals = 2; // of the company's amount format

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillTermGrid();
    // The editors over the current term, the focus on `focus` (the rate when null).
    void ShowTermRowEditor(QLineEdit *focus = nullptr);
    // The open term written as Enter in its amount writes it; false when its figure is
    // refused.
    bool takeInRow();
    void CommitTermRow();
    void ComputeTermAmount();
    void ComputeTermTotal();
    void hideEditors();
    void showRow(int row);
    void amountEntered();
    // Says that a figure is too large and gives `box` the focus back.
    void refuseFigure(QLineEdit *box);
    void ok();
    void cancel();

    db::Connection &m_company;
    std::unique_ptr<terms::TermSheet> m_sheet;
    QLineEdit *m_basisAmt;
    ui::Grid *m_grid;
    ui::GridRowEditor *m_editor;
    QLineEdit *m_rate;
    QLineEdit *m_amount;
    QLineEdit *m_totAmt;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    // The rate as it was when its editor got the focus: only a changed rate recomputes.
    QString m_rateOnFocus;
    bool m_loaded = false;
};

// The term dialog as the billing-term engine opens it.
class WindowTermDialog : public terms::TermDialog
{
public:
    explicit WindowTermDialog(db::Connection &company, QWidget *parent = nullptr)
        : m_company(company)
        , m_parent(parent)
    { }
    void run(const terms::TermDialogRequest &request) override;

private:
    db::Connection &m_company;
    QWidget *m_parent;
};

} // namespace vantrel
