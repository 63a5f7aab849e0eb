#pragma once

#include "core/entry/entryroutines.h"
#include "core/kit/typedwork.h"
#include "core/session/settings.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QLineEdit;

namespace vantrel {

namespace ui {
class Grid;
class GridRowEditor;
} // namespace ui

// "Voucher Adjustment": the bills one voucher line or document settles. F1 in the voucher
// type lists the ledger's open bills; the amount proposed is what is left of the line's
// amount, at most the bill's due. OK replaces the line's settlements in the caller's set;
// Cancel leaves the set as it was.
class FrmVoucherAdj : public QDialog
{
    Q_OBJECT
public:
    explicit FrmVoucherAdj(db::Connection &company, QWidget *parent = nullptr);
    ~FrmVoucherAdj() override;

    // Set by OpenVoucherAdjustment before the dialog is shown.
    AdjustmentSet *RsAdj = nullptr;
    QString GlDesc;
    QString Source;
    QString Vno;
    QString VSno;
    Amount Amt;
    QString AmtType;
    // True after OK.
    bool SaveMode = false;

    ui::Grid *grid() const { return m_grid; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Column { Type, No, Date, Total, Due, Adjust, Balance, BillSno, ColumnCount };

    AdjustmentRequest request() const;
    QString shown(const Amount &amount) const;
    void layoutItemGrid();
    void showRowEditor();
    void recalcAdjustRemainder();
    Amount adjustedElsewhere() const;
    void pickBill(int searchKey);
    void typeEnter();
    void adjustEnter();
    // The open row's amount checked and written as Enter in it does; false when refused.
    bool writeRow();
    // The dialog's open edit (core/kit/openedits.h), which OK settles: the bill left open
    // in the editors written as Enter writes it; false when its amount is refused.
    bool commitOpenRow();
    void deleteRow();
    void ok();
    void cancel();
    // An amount or a source typed in the editors and not yet written to its row.
    bool editorTyped() const;

    db::Connection &m_company;
    // The company's settings as the dialog opened.
    EntrySettings m_settings;
    QLineEdit *m_amount;
    QLineEdit *m_remainder;
    ui::Grid *m_grid;
    ui::GridRowEditor *m_editor;
    QList<QLineEdit *> m_editors;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    QString m_pickedBillSno;
    bool m_loaded = false;
    // The bills as the dialog opened on them, and what was typed since, written or still in
    // the editors.
    TypedWork *m_typed = new TypedWork(*this);
};

// The adjustment dialog as the voucher and document forms open it.
class WindowVoucherAdjustment : public VoucherAdjustmentDialog
{
public:
    WindowVoucherAdjustment(db::Connection &company, QWidget *parent)
        : m_company(company)
        , m_parent(parent)
    { }
    bool run(const AdjustmentRequest &request) override;

private:
    db::Connection &m_company;
    QWidget *m_parent;
};

} // namespace vantrel
