/*
 * Lets the user spread a voucher's amount over a ledger's outstanding bills in a modal dialog.
 * WindowVoucherAdjustment::run fills the public fields, and the first showEvent loads the bills
 * from them into the grid. A row is changed in editors laid over it and reaches the grid through
 * writeRow, which holds the amount to the bill's due. OK settles any open row and hands all rows
 * to acceptAdjustments, and SaveMode tells the caller whether they were accepted. Amounts are kept
 * as formatted text in the grid and boxes and parsed again for each sum.
 */
#include "vouchers/forms/frmvoucheradj.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/focusreturns.h"
#include "core/kit/keyboard.h"
#include "core/kit/modal.h"
#include "core/kit/openedits.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/pick/outstanding.h"
#include "core/session/session.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/screen.h"
#include "vouchers/entry/adjustmentsheet.h"
#include "vouchers/entry/voucherentry.h"
#include "vouchers/forms/voucherform.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// How one grid column looks and which editor lies over it. The editor name becomes the object name
// of the line edit, and enabled is passed on to the row editor.
struct ColumnLayout
{
    const char *heading;
    int width;
    ui::CellAlignment alignment;
    const char *editor;
    bool enabled;
};
// The order must match the Column values, which index this table, the grid's cells and m_editors
// alike. Sno comes last, with no width and no editor: it carries the bill's serial for the code,
// and the loop that makes editors stops before it.
constexpr ColumnLayout Columns[] = {
    { "Voucher Type", 1800, ui::CellAlignment::LeftCentre, "TxtVoucherType", true },
    { "Voucher No", 1450, ui::CellAlignment::LeftCentre, "TxtVoucherNo", false },
    { "Date", 1100, ui::CellAlignment::LeftCentre, "TxtDate", false },
    { "Total Amt", 1300, ui::CellAlignment::RightCentre, "TxtTotalAmt", false },
    { "Due Amt", 1300, ui::CellAlignment::RightCentre, "TxtDueAmt", false },
    { "Adjust Amt", 1300, ui::CellAlignment::RightCentre, "TxtAdjustAmt", true },
    { "Balance Amt", 1300, ui::CellAlignment::RightCentre, "TxtBalanceamt", false },
    { "Sno", 0, ui::CellAlignment::LeftCentre, nullptr, false },
};

Amount valueOf(const QString &text)
{
    return vouchers::leadingAmount(text);
}

} // namespace

// Turns an amount into the text that valueOf later parses, so cells and boxes should be filled
// through here.
QString FrmVoucherAdj::shown(const Amount &amount) const
{
    return amount.format(m_settings.formats.amount);
}

// Builds the widgets and wires the keys, but reads no voucher data: the public fields are still to
// be set by the caller, and showEvent reads them.
FrmVoucherAdj::FrmVoucherAdj(db::Connection &company, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_settings(entrySettings(session()))
{
    setObjectName(u"FrmVoucherAdj"_s);
    setWindowTitle(u"Voucher Adjustment"_s);
    setModal(true);
    // A row still open in the editors is not in the grid yet, so editorTyped reports it to the
    // check made before closing.
    m_typed->setOpenTyped([this] { return editorTyped(); });
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    auto *top = new QGridLayout;
    const auto figure = [&](const QString &name, const QString &caption, int column) {
        QLineEdit *box = figureBox(this, name, px(1500));
        top->addWidget(new QLabel(caption, this), 0, column);
        top->addWidget(box, 0, column + 1);
        return box;
    };
    m_amount = figure(u"TxtAmt"_s, u"Voucher Amount"_s, 0);
    m_remainder = figure(u"TxtTotAdjAmt"_s, u"Total Adj  Amount"_s, 2);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setFixedSize(px(10000), py(3200));
    m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);
    m_grid->setFixedBackColour(0xFFFFFF);
    m_grid->installEventFilter(this);
    m_editor = new ui::GridRowEditor(m_grid);
    // Editors are appended in column order, so m_editors.at(col) is the editor of that column for
    // every column before BillSno.
    for (int col = 0; col < BillSno; ++col) {
        auto *box = new QLineEdit;
        box->setObjectName(QLatin1StringView(Columns[col].editor));
        m_editor->addEditor(col, box, Columns[col].enabled);
        m_editors << box;
    }
    // Bills are picked, never typed.
    m_editors.at(Type)->setReadOnly(true);
    m_editors.at(No)->setReadOnly(true);

    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    // OK taking the focus keeps the open row for OK to write.
    m_editor->keepOpenFor(m_ok);
    // Leaving the row and settling open edits in ok both go through commitOpenRow, so an amount
    // over the due is refused either way.
    m_editor->setTakeIn([this] { return commitOpenRow(); });
    addOpenEdit(*this, this, [this] { return commitOpenRow(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_cancel);
    // Enter has its own meaning in these editors, handled by the enterPressed connection below:
    // from the type to the amount, and from the amount to the next row.
    for (QLineEdit *editor : std::as_const(m_editors))
        keys->setOwnsEnter(editor);
    keys->setListField(m_editors.at(Type), [this](int key) { pickBill(key); });
    keys->setPopUpTyping(m_editors.at(Type), [] { return false; });
    // Row 1 may not be left blank. On later rows a blank type is accepted, since Enter there is
    // how the user ends the entry.
    keys->setCheck(m_editors.at(Type), [this] {
        if (m_editor->row() == 1 && m_editors.at(Type)->text().isEmpty()) {
            showInformation(u"Voucher cannot Left Blank."_s);
            return false;
        }
        return true;
    });
    keys->setNumeric(m_editors.at(Adjust), true);
    // This check refuses nothing and just refreshes the remainder. The limit on the amount is
    // enforced in writeRow.
    keys->setCheck(m_editors.at(Adjust), [this] {
        recalcAdjustRemainder();
        return true;
    });
    m_editors.at(Adjust)->installEventFilter(this);

    connect(m_editor, &ui::GridRowEditor::enterPressed, this, [this](QLineEdit *editor) {
        if (editor == m_editors.at(Type))
            typeEnter();
        else if (editor == m_editors.at(Adjust))
            adjustEnter();
    });
    connect(m_grid, &ui::Grid::returnPressed, this, &FrmVoucherAdj::showRowEditor);
    // Row 0 is the heading, and a double click in the type column does not open the editors from
    // here.
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int row, int col) {
        if (row >= 1 && col > Type)
            showRowEditor();
    });
    // The editors lie over one row's cells, so they are closed when the grid scrolls under them.
    connect(m_grid, &ui::Grid::scrolled, this, [this] { m_editor->leave(); });
    connect(m_ok, &QAbstractButton::clicked, this, &FrmVoucherAdj::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &FrmVoucherAdj::cancel);
}

FrmVoucherAdj::~FrmVoucherAdj() = default;

AdjustmentRequest FrmVoucherAdj::request() const
{
    return { RsAdj, GlDesc, Source, Vno, VSno, Amt, AmtType };
}

// Loads on the first show alone. A dialog can be shown again after being hidden, and loading then
// would overwrite the amounts entered.
void FrmVoucherAdj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    SaveMode = false;
    setWhiteBackground(this);
    m_amount->setText(shown(Amt));
    layoutItemGrid();
    QList<vouchers::BillRow> rows;
    try {
        rows = vouchers::billRows(m_company, request(), m_settings);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    ui::GridModel &model = m_grid->model();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const vouchers::BillRow &bill = rows.at(i);
        const int row = int(i) + 1;
        // The grid starts with the heading and one blank row. The first bill takes row 1, the
        // second finds two rows and grows the grid to three, and with no bills the blank row stays
        // for picking.
        if (row >= model.rows())
            model.setRows(row + 1);
        model.setText(row, Type, bill.source);
        model.setText(row, No, bill.vno);
        model.setText(row, Date, bill.date);
        // A bill without a total leaves its cell blank, not zero.
        model.setText(row, Total, bill.total ? shown(*bill.total) : QString());
        model.setText(row, Due, shown(bill.due));
        model.setText(row, Adjust, shown(bill.adjust));
        model.setText(row, Balance, shown(bill.balance()));
        model.setText(row, BillSno, bill.refSno);
    }
    recalcAdjustRemainder();
    // Taken after the grid and the remainder are filled, so that the loaded amounts are the
    // starting point and do not count as typed.
    m_typed->take();
    placeOnMainWindow(this);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void FrmVoucherAdj::layoutItemGrid()
{
    ui::GridModel &model = m_grid->model();
    model.clear();
    model.setFixedCols(0);
    model.setCols(ColumnCount);
    model.setFixedRows(1);
    model.setRows(2);
    for (int col = 0; col < ColumnCount; ++col) {
        model.setText(0, col, QLatin1StringView(Columns[col].heading));
        model.setColWidth(col, Columns[col].width);
        model.setColAlignment(col, Columns[col].alignment);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    m_grid->setCurrentCell(1, Type);
}

// The serial has no editor, so it is copied from the row on opening. Committing the same bill
// again then writes back the same serial.
void FrmVoucherAdj::showRowEditor()
{
    if (m_grid->row() < 1)
        return;
    m_pickedBillSno = m_grid->model().text(m_grid->row(), BillSno);
    m_editor->show(m_editors.at(Type));
}

// Leaves out the open row, so that its own amount is free again when its bill is changed. With a
// voucher of 1000, another row at 300 and the open row at 200, pickBill has 700 to propose from.
Amount FrmVoucherAdj::adjustedElsewhere() const
{
    Amount sum;
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row) {
        if (row != m_editor->row())
            sum += valueOf(model.text(row, Adjust));
    }
    return sum;
}

// The box captioned Total Adj Amount shows what is still to be adjusted: 1000 with rows of 300 and
// 200 gives 500. It adds up the grid's cells, so an amount in an open editor counts once writeRow
// has committed it.
void FrmVoucherAdj::recalcAdjustRemainder()
{
    Amount sum;
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row)
        sum += valueOf(model.text(row, Adjust));
    m_remainder->setText(shown(valueOf(m_amount->text()) - sum));
}

// Fills the editors from the chosen bill and leaves the grid alone until the row is written. The
// picked fields are 0 type, 1 number, 3 total, 4 due and 5 serial. A cancelled list changes
// nothing.
void FrmVoucherAdj::pickBill(int searchKey)
{
    Q_UNUSED(searchKey);
    const Amount remaining = valueOf(m_amount->text()) - adjustedElsewhere();
    WindowPickerUi ui(this);
    pick::Picked picked;
    try {
        picked = pick::ShowOutstandingVouchers(ui, m_company, GlDesc, AmtType,
                                               { Source, Vno, VSno }, m_settings.names,
                                               m_settings.dates, 0);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return;
    }
    if (picked.rows.isEmpty())
        return;
    const Amount due = valueOf(picked.field(4));
    m_editors.at(Type)->setText(picked.field(0));
    m_editors.at(No)->setText(picked.field(1));
    // The date as the rows read back show it (the calendar of the date mode).
    try {
        m_editors.at(Date)->setText(vouchers::readBill(m_company, request(), picked.field(0), picked.field(1),
                                                       picked.field(5), m_settings)
                                        .date);
    } catch (const db::Error &error) {
        // A failed read costs the date alone: the amounts and serial of the picked bill are still
        // taken.
        showPlain(error.serverText());
    }
    m_editors.at(Total)->setText(shown(valueOf(picked.field(3))));
    m_editors.at(Due)->setText(shown(due));
    m_editors.at(Adjust)->setText(shown(vouchers::proposedAdjustment(remaining, due)));
    m_pickedBillSno = picked.field(5);
    // Focus returns to the type, from where Enter moves on to the proposed amount through
    // typeEnter.
    m_editors.at(Type)->setFocus(Qt::OtherFocusReason);
}

// A row with no bill in either the grid or the editor ends the entry and gives the focus back to
// the grid.
void FrmVoucherAdj::typeEnter()
{
    const bool holdsBill = !m_grid->model().text(m_editor->row(), Type).isEmpty()
        || !m_editors.at(Type)->text().isEmpty();
    if (!holdsBill) {
        m_editor->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_editors.at(Adjust)->setFocus(Qt::OtherFocusReason);
    SelectAllText(m_editors.at(Adjust));
}

// False means the amount exceeds the due and the editors stay open on it. True does not promise a
// write: a zero amount returns true and leaves the grid row as it was.
bool FrmVoucherAdj::writeRow()
{
    QLineEdit *adjust = m_editors.at(Adjust);
    const Amount amount = valueOf(adjust->text());
    if (amount.isZero())
        return true;
    adjust->setText(shown(amount));
    const Amount due = valueOf(m_editors.at(Due)->text());
    // With a due of 500, an amount of 600 is refused, and 500 passes with a balance of 0.
    if (amount > due) {
        showInformation(u"Adjustment Amount Can Not Greater Than Due Amount."_s);
        adjust->setFocus(Qt::OtherFocusReason);
        SelectAllText(adjust);
        return false;
    }
    m_editors.at(Balance)->setText(shown(due - amount));
    // A row without a bill, or with a negative amount, is not committed. The serial is written by
    // hand after the commit because no editor holds it.
    if (!m_editors.at(Type)->text().isEmpty() && amount > Amount {}) {
        const int row = m_editor->row();
        m_editor->commit();
        m_grid->model().setText(row, BillSno, m_pickedBillSno);
    }
    return true;
}

// Enter on a zero amount does nothing, so the user stays in the box. Otherwise the row is written
// and the next one opened: from row 2 of a three-row grid, a fourth row is added and row 3 opens.
void FrmVoucherAdj::adjustEnter()
{
    if (valueOf(m_editors.at(Adjust)->text()).isZero())
        return;
    const int row = m_editor->row();
    if (!writeRow())
        return;
    ui::GridModel &model = m_grid->model();
    // A new row may scroll the grid, which closes the editors: the row is committed first.
    if (row == model.rows() - 1)
        model.setRows(model.rows() + 1);
    recalcAdjustRemainder();
    m_editor->hide();
    // The serial of the row just written must not pass to the next one; showRowEditor reads that
    // row's own.
    m_pickedBillSno.clear();
    m_grid->setCurrentCell(row + 1, Type);
    showRowEditor();
}

void FrmVoucherAdj::deleteRow()
{
    ui::GridModel &model = m_grid->model();
    const int row = m_grid->row();
    if (row < 1)
        return;
    // Another row open in the editors is settled first, and the deletion is given up if that row
    // is refused. Edits open on the deleted row itself are dropped.
    if (m_editor->isShown() && m_editor->row() != row && !m_editor->leave())
        return;
    m_editor->hide();
    // The last remaining row is blanked, not removed, so there is always a row to pick a bill
    // into.
    if (model.rows() <= 2) {
        for (int col = 0; col < ColumnCount; ++col)
            model.setText(row, col, QString());
    } else {
        model.removeItem(row);
    }
    // Deleting the last row moves the selection up: with row 3 of four gone, three rows remain and
    // row 2 is selected.
    m_grid->setCurrentCell(std::min(row, model.rows() - 1), Type);
    recalcAdjustRemainder();
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool FrmVoucherAdj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteRow();
        return true;
    }
    // The grid's filter is installed before the editors exist, so value() is used here: it gives
    // null for a missing entry, where at() requires a valid index.
    if (watched == m_editors.value(Adjust) && event->type() == QEvent::FocusIn)
        selectOnAFreshVisit(m_editors.at(Adjust));
    return QDialog::eventFilter(watched, event);
}

// True when no row is open or the open one passed writeRow. On false the editors stay open with
// the refused amount.
bool FrmVoucherAdj::commitOpenRow()
{
    // A bill left open in the editors counts as the screen shows it, through the checks
    // of Enter in its amount.
    if (!m_editor->isShown())
        return true;
    if (!writeRow())
        return false;
    m_editor->hide();
    m_pickedBillSno.clear();
    recalcAdjustRemainder();
    return true;
}

void FrmVoucherAdj::ok()
{
    if (!settleOpenEdits(*this))
        return;
    recalcAdjustRemainder();
    QList<vouchers::BillRow> rows;
    const ui::GridModel &model = m_grid->model();
    // Blank rows are passed along too, so acceptAdjustments has to cope with rows that name no
    // bill.
    for (int row = 1; row < model.rows(); ++row) {
        vouchers::BillRow bill;
        bill.source = model.text(row, Type);
        bill.vno = model.text(row, No);
        bill.adjust = valueOf(model.text(row, Adjust));
        bill.refSno = model.text(row, BillSno);
        rows << bill;
    }
    // A refusal is shown as a message and the dialog stays open with its rows intact.
    if (const auto refusal = vouchers::acceptAdjustments(request(), rows)) {
        showInformation(*refusal);
        return;
    }
    SaveMode = true;
    accept();
}

// While the focus is in an open row, the first Cancel closes just that row and drops its edits.
// The next one goes on to reject.
void FrmVoucherAdj::cancel()
{
    if (m_editor->isShown() && m_editors.at(Adjust)->isVisible()
        && m_editors.contains(QApplication::focusWidget())) {
        m_editor->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    reject();
}

void FrmVoucherAdj::reject()
{
    // Cancel, Esc and the window's close button alike: amounts typed since the dialog opened
    // are not dropped without the user's word.
    if (!m_typed->mayClose())
        return;
    SaveMode = false;
    QDialog::reject();
}

// Compares the editors with the grid's text, so opening a row without changing it does not count
// as typing.
bool FrmVoucherAdj::editorTyped() const
{
    if (!m_editor->isShown())
        return false;
    const int row = m_editor->row();
    for (const Column col : { Type, Adjust }) {
        if (m_editors.at(col)->text() != m_grid->model().text(row, col))
            return true;
    }
    return false;
}

// The fields must be set before runModal, because the first show loads the bills from them. The
// dialog is a local object that outlives the modal run, so SaveMode can still be read afterwards.
bool WindowVoucherAdjustment::run(const AdjustmentRequest &request)
{
    FrmVoucherAdj dialog(m_company, m_parent);
    dialog.RsAdj = request.RsAdj;
    dialog.GlDesc = request.GlDesc;
    dialog.Source = request.Source;
    dialog.Vno = request.Vno;
    dialog.VSno = request.VSno;
    dialog.Amt = request.Amt;
    dialog.AmtType = request.AmtType;
    runModal(dialog);
    return dialog.SaveMode;
}

} // namespace vantrel
