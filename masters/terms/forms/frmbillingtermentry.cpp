/*
 * Lets the user change the rates and amounts of one line's billing terms in a grid, with edit
 * boxes laid over the current row. WindowTermDialog fills the dialog's public fields before
 * showing it, and the first show builds a TermSheet from them and fills the grid. The sheet holds
 * the figures and does the arithmetic; the grid and the boxes hold their text. A figure passes
 * through three stages: leaving a changed rate recomputes the amount in its box, taking in the row
 * commits both to the sheet, and OK writes the sheet back into the caller's set.
 */
#include "masters/terms/forms/frmbillingtermentry.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/keyboard.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/screen.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The grid's columns: what each shows, its heading, width in twips and alignment.
enum Column { Desc, Basis, Sign, Rate, Amt, Formula, Rounded, ColumnCount };
// One column's look. The entries of Columns must stand in the order of the enum Column, because
// FillTermGrid looks them up by column number.
struct ColumnLayout
{
    const char *heading;
    int width;
    ui::CellAlignment alignment;
};
constexpr ColumnLayout Columns[ColumnCount] = {
    { "Description", 2500, ui::CellAlignment::LeftCentre }, { "Basis", 600, ui::CellAlignment::LeftCentre },
    { "Sign", 600, ui::CellAlignment::LeftCentre },         { "Rate", 1000, ui::CellAlignment::RightCentre },
    { "Amount", 1500, ui::CellAlignment::RightCentre },     { "Formula", 0, ui::CellAlignment::RightCentre },
    { "Rounded", 0, ui::CellAlignment::RightCentre },
};
// Sized by Formula, the first column without an editor: Desc to Amt, 0 to 4, have one. A new
// column with an editor must go before Formula and needs a name here.
constexpr const char *EditorNames[Formula]
    = { "TxtGrdDesc", "TxtGrdBasis", "TxtGrdSign", "TxtGrdRate", "TxtGrdAmt" };

// The design, in twips.
constexpr int Margin = 120;
constexpr int BoxHeight = 330;
constexpr int LabelWidth = 1300;
constexpr int BoxWidth = 1500;
constexpr int GridTop = 600;
constexpr int GridWidth = 6500;
constexpr int GridHeight = 3000;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 495;
constexpr int FormWidth = GridWidth + 2 * Margin;

// A box that holds no number counts as 0.
Amount valueOf(const QLineEdit *box)
{
    return Amount::typed(box->text());
}

} // namespace

// Builds the widgets and their connections only. The fields that describe the terms are not set
// yet at this point, so everything that depends on them waits for showEvent.
FrmBillingTermEntry::FrmBillingTermEntry(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmBillingTermEntry"_s);
    setWindowTitle(u"Billing Term"_s);
    setModal(true);
    setWhiteBackground(this);

    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    const auto figureBox = [this](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setReadOnly(true);
        return box;
    };

    auto *basisLabel = new QLabel(u"Basic Amount"_s, this);
    m_basisAmt = figureBox(u"TxtBasisAmt"_s);
    basisLabel->setGeometry(px(Margin), py(150), px(LabelWidth), py(BoxHeight));
    m_basisAmt->setGeometry(px(Margin + LabelWidth), py(120), px(BoxWidth), py(BoxHeight));

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setGeometry(px(Margin), py(GridTop), px(GridWidth), py(GridHeight));
    m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);
    m_grid->setFixedBackColour(0xFFFFFF);
    m_editor = new ui::GridRowEditor(m_grid);
    for (int col = 0; col < Formula; ++col) {
        auto *box = new QLineEdit;
        box->setObjectName(QLatin1StringView(EditorNames[col]));
        m_editor->addEditor(col, box, col == Rate || col == Amt);
    }
    m_rate = m_editor->editorOf(Rate);
    m_amount = m_editor->editorOf(Amt);
    // Both boxes are watched so that eventFilter learns when they gain or lose the focus;
    // recomputing and reformatting hang on that.
    m_rate->installEventFilter(this);
    m_amount->installEventFilter(this);

    const int totalTop = GridTop + GridHeight + 120;
    auto *totalLabel = new QLabel(u"Total Amount"_s, this);
    m_totAmt = figureBox(u"TxtTotAmt"_s);
    const int totalLeft = Margin + GridWidth - BoxWidth;
    totalLabel->setGeometry(px(totalLeft - LabelWidth), py(totalTop + 30), px(LabelWidth), py(BoxHeight));
    m_totAmt->setGeometry(px(totalLeft), py(totalTop), px(BoxWidth), py(BoxHeight));

    const int buttonsTop = totalTop + BoxHeight + 200;
    m_ok = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    m_cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);
    // OK and Cancel end flush with the grid's right edge: OK starts at 120 + 6500 - 1950 - 100 =
    // 4570, Cancel at 4570 + 975 + 100 = 5645, and Cancel ends at 6620, which is Margin +
    // GridWidth.
    const int okLeft = Margin + GridWidth - 2 * ButtonWidth - 100;
    m_ok->setGeometry(px(okLeft), py(buttonsTop), px(ButtonWidth), py(ButtonHeight));
    m_cancel->setGeometry(px(okLeft + ButtonWidth + 100), py(buttonsTop), px(ButtonWidth), py(ButtonHeight));
    setFixedSize(px(FormWidth), py(buttonsTop + ButtonHeight + 500));

    setTabOrder(m_grid, m_ok);
    setTabOrder(m_ok, m_cancel);
    connect(m_ok, &QAbstractButton::clicked, this, &FrmBillingTermEntry::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &FrmBillingTermEntry::cancel);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_cancel);
    keys->setNumeric(m_amount, true);
    keys->setFigure(m_rate);

    connect(m_grid, &ui::Grid::returnPressed, this, [this] { ShowTermRowEditor(); });
    // A double click edits the cell clicked: the amount's, else the rate's.
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int row, int col) {
        // A double click on the heading row or on a description opens nothing.
        if (row >= m_grid->model().fixedRows() && col != Desc)
            ShowTermRowEditor(col == Amt ? m_amount : m_rate);
    });
    // OK takes the open row in before it writes the terms; Cancel drops them all. Any other
    // move away from the row takes it in as Enter in its amount does.
    m_editor->keepOpenFor(m_ok);
    m_editor->keepOpenFor(m_cancel);
    m_editor->setTakeIn([this] { return takeInRow(); });
    // Enter in the rate only moves the focus. The rate's focus-out then reaches eventFilter, which
    // computes the amount.
    connect(m_editor, &ui::GridRowEditor::enterPressed, this, [this](QLineEdit *editor) {
        if (editor == m_rate)
            m_amount->setFocus(Qt::TabFocusReason);
        else if (editor == m_amount)
            amountEntered();
    });
}

FrmBillingTermEntry::~FrmBillingTermEntry() = default;

// The work below runs on the first show only. A later show event would otherwise build a new sheet
// and lose the rows already committed to the old one.
void FrmBillingTermEntry::showEvent(QShowEvent *event)
{
    TypedDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    setWindowTitle(FrmCap);
    // The request holds the set by reference, so a dialog opened without a set needs an empty one
    // that outlives this call.
    static terms::TermSet none;
    m_sheet = std::make_unique<terms::TermSheet>(
        m_company,
        terms::TermDialogRequest { RssTrm ? *RssTrm : none, Kind, Sno,
                                   Amount::typed(BasisAmt), Quantity::typed(AltQty),
                                   Quantity::typed(Qty), FrmCap, RsProGrpTotal, AmountDecimals });
    FillTermGrid();
    m_basisAmt->setText(m_sheet->text(m_sheet->basicAmount()));
    // The terms as they came: a rate or an amount changed since, written to its row or still in
    // the editors, goes only on the user's word.
    typedWork().setOpenTyped([this] { return m_editor->isModified(); });
    typedWork().take();
    placeOnMainWindow(this);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void FrmBillingTermEntry::FillTermGrid()
{
    ui::GridModel &model = m_grid->model();
    model.setFixedCols(0);
    model.setCols(ColumnCount);
    model.setFixedRows(1);
    // There is at least one row under the heading, even for an empty set, so that the current cell
    // set below exists. Term i stands in row i + 1.
    model.setRows(1 + std::max(1, m_sheet->size()));
    for (int col = 0; col < ColumnCount; ++col) {
        model.setText(0, col, QLatin1StringView(Columns[col].heading));
        model.setColWidth(col, Columns[col].width);
        model.setColAlignment(col, Columns[col].alignment);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    for (int i = 0; i < m_sheet->size(); ++i) {
        const terms::TermRow &term = m_sheet->term(i);
        const int row = i + 1;
        model.setText(row, Desc, term.TermDesc);
        model.setText(row, Basis, term.Basis);
        model.setText(row, Sign, m_sheet->signText(i));
        model.setText(row, Formula, term.Formula);
        model.setText(row, Rounded, term.isRounding() ? term.Rounded : QString());
        showRow(row);
    }
    m_grid->setCurrentCell(1, Desc);
    hideEditors();
    ComputeTermTotal();
}

// `row` is a grid row, counted from 1 under the heading; the sheet counts its terms from 0.
void FrmBillingTermEntry::showRow(int row)
{
    ui::GridModel &model = m_grid->model();
    model.setText(row, Rate, m_sheet->text(m_sheet->rate(row - 1)));
    model.setText(row, Amt, m_sheet->text(m_sheet->amount(row - 1)));
}

void FrmBillingTermEntry::ShowTermRowEditor(QLineEdit *focus)
{
    const int row = m_grid->row();
    // With no terms the grid still has its one blank row, and no editor may open over it.
    if (row < 1 || row > m_sheet->size())
        return;
    m_editor->show(focus ? focus : m_rate);
}

void FrmBillingTermEntry::hideEditors()
{
    m_editor->hide();
}

// The rate editor was left with another rate: the row's amount follows it at once.
void FrmBillingTermEntry::ComputeTermAmount()
{
    // The focus can also leave the rate with the editors closed, and then there is no row to
    // compute for.
    if (!m_editor->isShown())
        return;
    const int index = m_editor->row() - 1;
    // The texts are compared, not the values. A rate left as it was keeps an amount typed by hand,
    // while "10" typed over "10.00" counts as a change. When the sheet gives no amount, the box
    // keeps the one it has.
    if (m_rate->text() != m_rateOnFocus) {
        try {
            if (const auto amount = m_sheet->computeAmount(index, valueOf(m_rate)))
                m_amount->setText(m_sheet->text(*amount));
        } catch (const decimal::FigureTooLarge &) {
            // The rate gives an amount no column keeps: the user mends the rate.
            refuseFigure(m_rate);
            return;
        }
    }
    // The rate is put in the sheet's format and remembered in that form, so a second call on the
    // same text computes nothing.
    m_rate->setText(m_sheet->text(valueOf(m_rate)));
    m_rateOnFocus = m_rate->text();
}

// Lets decimal::FigureTooLarge through to the caller; takeInRow catches it.
void FrmBillingTermEntry::CommitTermRow()
{
    const int row = m_editor->row();
    if (row < 1)
        return;
    m_sheet->commit(row - 1, valueOf(m_rate), valueOf(m_amount));
    // Terms further down may build on this one, so the rows from here to the last are shown anew.
    // Rows above keep their text.
    for (int r = row; r <= m_sheet->size(); ++r)
        showRow(r);
    ComputeTermTotal();
}

void FrmBillingTermEntry::ComputeTermTotal()
{
    m_totAmt->setText(m_sheet->text(m_sheet->total()));
}

void FrmBillingTermEntry::refuseFigure(QLineEdit *box)
{
    showInformation(decimal::tooLargeMessage());
    // Also when the box is being left: it takes the focus back once the move is done.
    QPointer<QLineEdit> guard(box);
    // The delay lets the focus change in progress finish first. By then the row may have been
    // closed or the box destroyed, hence both checks.
    QTimer::singleShot(0, this, [this, guard] {
        if (guard && m_editor->isShown()) {
            guard->setFocus(Qt::OtherFocusReason);
            SelectAllText(guard);
        }
    });
}

bool FrmBillingTermEntry::takeInRow()
{
    // A rate changed and not yet left gives its amount first, as leaving the rate does.
    if (focusWidget() == m_rate)
        ComputeTermAmount();
    // The amount is formatted before it is committed, so the sheet gets the figure the user sees.
    m_amount->setText(m_sheet->text(valueOf(m_amount)));
    try {
        CommitTermRow();
    } catch (const decimal::FigureTooLarge &) {
        refuseFigure(m_amount);
        return false;
    }
    // Reached only when the commit went through; a refused figure leaves the editors open for the
    // user to mend.
    hideEditors();
    return true;
}

void FrmBillingTermEntry::amountEntered()
{
    // Read before takeInRow, which closes the editors on success.
    const int row = m_editor->row();
    if (!takeInRow())
        return;
    // With three terms, Enter in the amount of row 2 opens row 3 at its rate, and Enter in row 3
    // moves on to OK.
    if (row < m_sheet->size()) {
        m_grid->setCurrentCell(row + 1, m_grid->col());
        ShowTermRowEditor();
    } else {
        m_ok->setFocus(Qt::OtherFocusReason);
    }
}

// Only observes: each event is passed on to the base class, so the boxes still handle it
// themselves.
bool FrmBillingTermEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rate) {
        if (event->type() == QEvent::FocusIn)
            m_rateOnFocus = m_rate->text();
        else if (event->type() == QEvent::FocusOut)
            ComputeTermAmount();
    } else if (watched == m_amount && event->type() == QEvent::FocusOut && m_editor->isShown()) {
        m_amount->setText(m_sheet->text(valueOf(m_amount)));
    }
    return TypedDialog::eventFilter(watched, event);
}

void FrmBillingTermEntry::ok()
{
    // When the open row cannot be left, the dialog stays open and nothing is written to the set.
    if (!m_editor->leave())
        return;
    if (RssTrm && m_sheet)
        m_sheet->writeBack(*RssTrm);
    accept();
}

void FrmBillingTermEntry::cancel()
{
    QWidget *focus = focusWidget();
    // With the focus still in the rate or the amount, Cancel closes just the row's editors,
    // without committing their text, and returns to the grid. Cancelling again from there leaves
    // the dialog.
    if (m_editor->isShown() && (focus == m_rate || focus == m_amount)) {
        hideEditors();
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    reject();
}

// Every field must be set before runModal, since showEvent reads them on the first show. The set
// is passed as a pointer to the caller's own, so OK's changes are already in it when this returns
// and no result needs checking.
void WindowTermDialog::run(const terms::TermDialogRequest &request)
{
    FrmBillingTermEntry dialog(m_company, m_parent);
    dialog.RssTrm = &request.RssTrm;
    dialog.Kind = request.kind;
    dialog.Sno = request.Sno;
    dialog.BasisAmt = request.BasisAmt.toPlainString();
    dialog.AltQty = request.AltQty.toPlainString();
    dialog.Qty = request.Qty.toPlainString();
    dialog.FrmCap = request.FrmCap;
    dialog.RsProGrpTotal = request.RsProGrpTotal;
    dialog.AmountDecimals = request.amountDecimals;
    runModal(dialog);
}

} // namespace vantrel
