#pragma once

#include "core/entry/recordmode.h"
#include "core/entry/validators.h"
#include "core/kit/documentframe.h"
#include "core/kit/fieldbinders.h"
#include "core/pick/masterpickers.h"
#include "core/session/formsettings.h"
#include "vouchers/entry/voucherentry.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace pressel {
class TestButton;
}

namespace vantrel {

class VoucherAdjustmentDialog;

namespace ui {
class MaskedBox;
} // namespace ui

// Opens the list of a master over `parent` and gives what the user picked, or the empty
// text (nothing picked, or a failure, shown in a plain box).
QString pickListed(QWidget *parent, db::Connection &company, pick::Master master, const pick::MasterPick &list);

// Runs a field's check as the voucher forms do: a refusal shows its message (information),
// a database failure its text in a plain box; true when the field may be left.
bool fieldAccepted(const std::function<Validation()> &check);

// A read-only figure of the voucher screens (a total, a bill's amounts): right-aligned,
// out of the tab order, `width` pixels wide.
QLineEdit *figureBox(QWidget *parent, const QString &name, int width);

// The voucher entry form every voucher kind shares: the document entry frame laid out
// without tabs, with Copy and Print on the toolbar, the date, currency and rate boxes and
// the remarks in the header, the totals under the grid. The frame runs the line cycle;
// the form gives its rules (when Enter ends a line, the settlements and the narration of
// a finished line). A kind's form adds its own header controls and the rules of its ledger
// column; the save, the checks and the statements come from its `VoucherKind`.
class VoucherForm : public DocumentEntryFrame
{
    Q_OBJECT
public:
    // The grid's columns; 5 and 6 are the kind's two amounts (cash/bank: receipt and
    // payment), 7 the hidden narration.
    enum Column { SNo, Particulars, SubLedger, Agent, Class, FirstAmount, SecondAmount, Narration, ColumnCount };

    // Widths of the grid in twips, and the row counts (heading row counted) from which the
    // Particulars column leaves room for the scroll bar.
    struct GridWidths
    {
        int lineNumber = 550;
        int lineColumns = 7600; // Particulars, Sub Ledger, Agent and Class together
        int subLedger = 1800;
        int agent = 1800;
        int classes = 1500;
        int amount = 1300;
        int scrollBarRoom = 250;
        int scrollBarRowsAdding = 10;
        int scrollBarRowsDeleting = 92;
    };

    // The names a kind gives its amount columns and totals. A grid of one amount
    // (`useSingleAmountGrid`) uses only the first of each.
    struct AmountNames
    {
        QString firstHeading; // "Rec Amount"
        QString secondHeading; // "Pay Amount"
        QString firstEditor; // "TxtGrdRecAmt"
        QString secondEditor; // "txtGrdPayAmt"
        QString firstTotalLabel; // "Total Rec Amt"
        QString secondTotalLabel; // "Total Pay Amt"
        QString firstTotalBox = QStringLiteral("TxtTotDr");
        QString secondTotalBox = QStringLiteral("TxtTotCr");
    };

    VoucherForm(const vouchers::VoucherKind &kind, db::Connection &company, db::Connection &local,
                AmountNames names, QWidget *parent = nullptr);
    ~VoucherForm() override;

    const vouchers::VoucherKind &kind() const { return m_kind; }
    const AdjustmentSet &adjustments() const { return m_adjustments; }

protected:
    // Run once by the kind's constructor, after its own members exist.
    void setupDocumentForm();

    // The kind's part of the header, laid out in `grid` from `row` on.
    virtual void buildHeader(QGridLayout *grid, int &row) = 0;
    // The header controls the fields flag opens, besides number, date and remarks.
    virtual QList<QWidget *> headerFields() const = 0;
    // The controls that entry closes whatever the flag (rules of the kind open them).
    virtual QList<QWidget *> closedHeaderFields() const { return {}; }
    // Empties the kind's header; `keepLedger` in NEW after a save.
    virtual void clearHeader(bool keepLedger) = 0;
    virtual void gatherHeader(vouchers::Voucher &voucher) const = 0;
    virtual void showHeader(const vouchers::Voucher &voucher) = 0;
    // After New has proposed date and number; after a voucher is shown.
    virtual void afterNew() { }
    virtual void afterLoad() { }
    // The lines' ledger list and check.
    virtual void openLineLedgerList(int searchKey) = 0;
    virtual bool checkLineLedger() = 0;
    // The kind's own rule on a line being finished, before its settlements and narration,
    // against the voucher's other lines; false keeps the line open in the editors.
    virtual bool checkFinishedLine(const vouchers::VoucherLine &line, const QList<vouchers::VoucherLine> &others);
    // The amount editors' order follows the kind (the cash/bank voucher's type).
    void setAmountTabOrder(bool firstInOrder, bool secondInOrder);

    // The grid's widths and scroll-bar rules of the kind; before `setupDocumentForm`.
    void setGridWidths(const GridWidths &widths) { m_widths = widths; }
    // Whether a double click on a line's cell opens the editors over it, as Enter does.
    void setDoubleClickOpensLine(bool opens) { lineRules().doubleClickOpensRow = opens; }
    // Whether the current row stays marked, and its ledger shown, when the grid loses the
    // focus (it does unless set).
    void setRowStaysMarked(bool stays) { m_rowStaysMarked = stays; }

    // The master forms Ctrl+N opens for a new record from the line's ledger, sub ledger and
    // agent editors and from the currency box; none where the name is empty.
    void setNewMasterForms(const QString &ledger, const QString &subLedger, const QString &agent,
                           const QString &currency);

    // A kind without copying and printing.
    void dropCopyAndPrint();
    // Before `setupDocumentForm`: a grid of one amount (the notes, the budget): S.No,
    // Particulars, Sub Ledger, the agent and class columns when `agentAndClass` (the
    // budget), the amount and the hidden narration; no second amount, one total, and Enter
    // on the amount always finishes the line. `whiteFixedCells` paints the heading row and
    // number column white.
    void useSingleAmountGrid(const GridWidths &widths, bool whiteFixedCells, bool agentAndClass);
    // Before the unit of work of a NEW or EDIT save, after every check and question: the
    // kind's last word on the voucher to save (the note settles its party); false stops
    // the save and the form keeps everything.
    virtual bool prepareSave(vouchers::Voucher &voucher);
    // The header box a refusal of the header sends the user to.
    virtual QWidget *partyBox() const { return nullptr; }
    // The adjustment dialog the form opens (created on first use).
    VoucherAdjustmentDialog &adjustmentDialog();
    // Enter on a first amount above 0 finishes the line (else it moves on like Tab).
    void setFirstAmountFinishesLine(bool finishes) { m_firstAmountFinishesLine = finishes; }
    ui::MaskedBox *dateBox() const { return m_date; }
    // The voucher entry switches as the form was opened with them.
    const EntrySwitches &switches() const { return m_switches; }
    QLineEdit *currencyBox() const;
    QLineEdit *rateBox() const;
    QLineEdit *lineLedgerEditor() const;
    QLineEdit *lineAgentEditor() const;
    QLineEdit *firstAmountEditor() const;
    // Nullptr on a kind of one amount.
    QLineEdit *secondAmountEditor() const;
    // The totals as the form shows them.
    AmountTotal firstTotal() const;
    AmountTotal secondTotal() const;
    db::Connection &local() const { return m_local; }
    void fillCurrencyRate();
    // Shows the information of the line ledger in the item label.
    void showLineLedgerInfo(const QString &ledger);
    // The line's ledger editor holds a ledger that `filter` lets through (mandatory); its
    // information is shown when it does.
    bool acceptLineLedger(const LedgerFilter &filter);
    // The line's ledger checked by `filter` (a refusal shown) and, accepted, put in its editor
    // as the books store its name, the one text the line's look-ups and save then read.
    bool takeLineLedger(const LedgerFilter &filter);
    // The same in two steps, for a kind that checks more before the line takes the ledger: the
    // name as the books store it (nothing when refused), then put into the editor.
    std::optional<QString> lineLedgerKey(const LedgerFilter &filter);
    void putLineLedger(const QString &key);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The frame's hooks.
    void clearDocument() override;
    void showDocument(const db::Rows::Row &row) override;
    QString browseQuery() const override;
    void acceptDocument() override;
    // None: Enter on an amount ends a line as editorEnter decides.
    QLineEdit *rowEndEditor() const override { return nullptr; }
    void rowShown(int row) override;
    bool editorEnter(QLineEdit *editor) override;
    bool finishRow(int row) override;
    void rowWritten(int row) override;
    void rowsChanged() override;
    void rowRemoving(int row) override;
    QStringList shownFigures() const override;

private:
    void build();
    // The checks, lists and number rules of the header boxes and the line editors.
    void wireFields();
    QList<DocumentEntryFrame::Column> gridColumns() const;
    void chainHeader();
    void setEntryMode(RecordMode mode);
    void loadDocument(const vouchers::Voucher &voucher);
    void newVoucher();
    void proposeNumber();
    void copy();
    void openNumberList(int searchKey);
    bool checkNumber();
    bool checkDate();
    void currencyChanged();

    // The frame's layout with the widths the entry switches leave each column.
    void layoutVoucherGrid();
    // The text of a logical column's cell; empty (and not written) where the grid has no
    // such column.
    QString cellText(int row, Column column) const;
    // The sum of an amount column over the grid's rows; `withOpenLine`: the line open in
    // the editors with the amount its editor holds, as the footer shows it.
    AmountTotal columnTotal(Column column, bool withOpenLine = false) const;
    void setCellText(int row, Column column, const QString &text);
    void recalcTotals();
    QLineEdit *nextEditor(QLineEdit *from) const;
    // The rule of an amount editor once its figure is shown.
    bool amountTaken(QLineEdit *editor);

    vouchers::Voucher gather() const;
    void focusOn(SaveFocus focus);

    const vouchers::VoucherKind &m_kind;
    db::Connection &m_local;
    AmountNames m_names;
    GridWidths m_widths;

    pressel::TestButton *m_copy = nullptr;
    pressel::TestButton *m_print = nullptr;
    ui::MaskedBox *m_date = nullptr;
    QLineEdit *m_currency = nullptr;
    QAbstractButton *m_dumpCurrency = nullptr;
    QLineEdit *m_rate = nullptr;
    // The rate last proposed for the currency and the voucher's date; null when the rate
    // shown was not proposed here (a loaded voucher's).
    std::optional<RateProposal> m_rateProposal;
    // Ledger, sub ledger, agent, class, first, second; null where the grid has no column.
    QList<QLineEdit *> m_editors;
    int m_columnAt[ColumnCount] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    bool m_singleAmount = false;
    bool m_whiteFixedCells = true;
    QLineEdit *m_totFirst = nullptr;
    QLineEdit *m_totSecond = nullptr;

    AdjustmentSet m_adjustments;
    AdjustmentSet m_loadedAdjustments; // as the voucher shown was read
    // The settlements of the line being finished, until its row is written.
    AdjustmentSet m_finishedAdjustments;
    QString m_narrationBuffer;
    QString m_numberingScheme;
    bool m_numberTakenAtSave = false;
    std::unique_ptr<VoucherAdjustmentDialog> m_dialog;
    bool m_placed = false;
    bool m_firstAmountFinishesLine = true;
    bool m_rowStaysMarked = true;
    EntrySwitches m_switches;
};

} // namespace vantrel
