#pragma once

#include "core/entry/saveoutcome.h"

#include "core/kit/documentframe.h"
#include "core/pick/batches.h"
#include "inventory/documents/stockdocument.h"

class QComboBox;
class QLabel;

namespace vantrel {

namespace ui {
class MaskedBox;
}

// The entry form of one kind of stock or production document (`FrmStockAdjustment`,
// `FrmGodownTransfer`, `FrmStockOpeningBalance`, `FrmBillOfMaterial`, `FrmMaterialIssue`,
// `FrmMaterialIssueReturn`, `FrmFinishedGoodsReceive`, `FrmFinishedGoodsReturn`): the
// document frame with the kind's header, grid columns and rules, all read from the kind's
// description; the checks, the save, the loading and the fills are the document engine's.
class StockDocumentForm : public DocumentEntryFrame
{
    Q_OBJECT
public:
    StockDocumentForm(const inventory::StockKindInfo &kind, db::Connection &company, QWidget *parent = nullptr);
    ~StockDocumentForm() override;

    const inventory::StockKindInfo &kind() const { return m_kind; }
    // What the form holds, as the save takes it.
    inventory::StockDocument document() const;

protected:
    void clearDocument() override;
    void showDocument(const db::Rows::Row &row) override;
    QString browseQuery() const override;
    void acceptDocument() override;
    QLineEdit *rowEndEditor() const override;
    void rowShown(int row) override;
    bool editorEnter(QLineEdit *editor) override;
    bool finishRow(int row) override;
    void rowWritten(int row) override;
    void rowsChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildHeaderRules();
    void buildBillOfMaterialRules();
    // The line editors: the product, the godowns and cost centre, the figures.
    void buildLineRules();
    void modeEntered(RecordMode mode);
    void proposeNumber();
    // The company's names and formats as the form took them, as the document engine shows
    // lines with them.
    inventory::ShowSettings showSettings() const;

    bool checkNumber();
    bool checkDate(ui::MaskedBox *box, bool mayBeEmpty);
    // Sends the user to the control a refused save names (the number box for any other).
    void focusOn(SaveFocus focus);
    void showLoaded(const inventory::StockDocument &doc);
    void showLines(const QList<inventory::StockLine> &lines);
    void recalcNetAmount();
    // Writes a cell of `row` by what it holds; a field the kind lacks is passed over.
    void putCell(int row, inventory::LineField field, const QString &value);
    void showBatch(int row, const pick::LineBatch &batch);

    // Line rules.
    // "I" when the kind's lines receive (their batch typed), "O" when they issue (picked).
    QString batchDirection() const;
    void selectBatch(const QString &product, pick::LineBatch &batch);
    // The line's amount worked out on its quantity and rate (kinds with rates).
    bool workOutAmount();
    // The line's amount and the net amount as the figures are typed.
    void followTyping();
    // The open line's amount and the net amount worked out again from its figures.
    void followFigures();
    // The stock check of the line's quantity, on the kinds (and the adjust type) that issue.
    bool checkLineStock();
    // The bill of material the memo box names, taken: its description beside the box, its
    // factor, and the lines filled from it. Throws db::Error.
    // A bill of material taken into the memo box, picked or typed (its number as stored): the
    // box shows it and its description; another bill than the one the lines were last filled
    // from brings its factor and fills the lines from it, while the same bill under any
    // spelling, or the box emptied, keeps the lines, the factor and all typed over them.
    void takeBill(const QString &bill);
    void fillIssueFromBill();
    void pickReturnSources(int searchKey);

    const inventory::StockKindInfo &m_kind;
    // The module's class switch as the form was opened with it.
    bool m_classes = false;
    ui::MaskedBox *m_date = nullptr;
    ui::MaskedBox *m_class = nullptr;
    QAbstractButton *m_classButton = nullptr;
    QLineEdit *m_refNo = nullptr; // SA, GT: TxtRefNo; MR, FI, FR: TxtRefInvNo
    // The number of the document shown as it was loaded; empty once the form is cleared.
    QString m_loadedAs;
    ui::MaskedBox *m_refDate = nullptr; // TxtRefDate, TxtRefInvDate
    QComboBox *m_adjType = nullptr;
    QLineEdit *m_costCentre = nullptr;
    QLineEdit *m_memoNo = nullptr;
    QString m_linesBill; // the bill the lines were last filled from, or loaded with
    QLineEdit *m_memoDesc = nullptr;
    QLineEdit *m_factor = nullptr;
    QLineEdit *m_desc = nullptr; // BOM
    QLineEdit *m_product = nullptr;
    QLineEdit *m_productOther = nullptr;
    QLineEdit *m_qty = nullptr;
    QLineEdit *m_altQty = nullptr;
    QLabel *m_umo = nullptr;
    QLabel *m_altUmo = nullptr;

    QString m_numberingScheme;
    bool m_automaticNumber = false;
    QString m_editorOldValue;
    QString m_lineNarration;
    pick::LineBatch m_rowBatch;
    // Per grid row from row 1: filled from another document and not yet through the stock
    // check of the quantity editor (rows past its end were typed).
    QList<bool> m_fromOtherDocument;
    bool m_rowStockMet = false; // the open row's quantity met the stock check
};

// Registers the eight stock and production forms by name.
void registerInventoryForms();

} // namespace vantrel
