/*
 * Runs the entry window the voucher kinds share, on top of the document frame: header, grid of
 * lines, bill settlements and save. setupDocumentForm has to run first, because it builds the
 * controls the rest relies on. A voucher then goes round in a circle: loadDocument spreads it over
 * boxes and cells, editorEnter, finishRow and rowWritten change one line, and gather collects it
 * again for acceptDocument to check and save. Between those steps the cells and m_adjustments hold
 * the voucher, tied together by the row number. What differs between kinds comes from m_kind and
 * from hooks such as prepareSave.
 */
#include "vouchers/forms/voucherform.h"

#include "button/testbutton.h"
#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/company/companysettings.h"
#include "core/entry/entryroutines.h"
#include "core/entry/labels.h"
#include "core/entry/messages.h"
#include "core/entry/typednames.h"
#include "core/entry/validators.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/documentprint.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/focusreturns.h"
#include "core/kit/formrights.h"
#include "core/kit/frminputbox.h"
#include "core/kit/frmnumberingschem.h"
#include "core/kit/frmtranswisedetails.h"
#include "core/kit/keyboard.h"
#include "core/kit/modal.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/numbering/numbering.h"
#include "core/pick/masterpickers.h"
#include "core/session/formsettings.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "vouchers/forms/frmvoucheradj.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

const QString DateMask = u"99/99/9999"_s;
// The grid's own colour of the heading row and number column, which the frame paints white.
constexpr quint32 GreyFixedCells = 0xE0E0E0;

} // namespace

// Makes a box for a figure the program works out: read-only and without focus, so neither typing
// nor Tab reaches it and its text changes by code alone.
QLineEdit *figureBox(QWidget *parent, const QString &name, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(width);
    return box;
}

// Turns a check into yes or no and does the telling. A refusal with a message shows it, one
// without a message refuses silently, and a database error shows the server's text and counts as a
// refusal.
bool fieldAccepted(const std::function<Validation()> &check)
{
    try {
        const Validation result = check();
        if (!result.accepted && !result.message.isEmpty())
            showInformation(result.message);
        return result.accepted;
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
}

// A database error is shown here and gives an empty string, so the caller needs no catch of its
// own and should take empty as nothing picked.
QString pickListed(QWidget *parent, db::Connection &company, pick::Master master, const pick::MasterPick &list)
{
    WindowPickerUi ui(parent);
    try {
        return pick::pickMaster(ui, company, master, list).first();
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return {};
    }
}

namespace {

// A free function because the base class is constructed from its result, before m_kind or any
// other member of VoucherForm exists.
DocumentEntryFrame::Setup frameSetup(const vouchers::VoucherKind &kind)
{
    DocumentEntryFrame::Setup setup;
    setup.formName = kind.form;
    setup.browseCaption = kind.browseCaption();
    setup.stem = kind.name;
    setup.numberLabel = kind.numberLabel;
    setup.netAmount = false;
    setup.numberTwips = 1800;
    setup.remarksLength = 1024;
    setup.tabs = false;
    return setup;
}

} // namespace

// Makes no voucher controls; that waits for setupDocumentForm. Until then the box pointers and the
// editor list are not to be used, but useSingleAmountGrid may and must be called.
VoucherForm::VoucherForm(const vouchers::VoucherKind &kind, db::Connection &company, db::Connection &local,
                         AmountNames names, QWidget *parent)
    : DocumentEntryFrame(frameSetup(kind), company, parent)
    , m_kind(kind)
    , m_local(local)
    , m_names(std::move(names))
{
    // The voucher kinds open lines by Enter only, unless they say otherwise; Enter on an
    // empty line goes on to OK. OK answers while a line is in the editors: it takes the line
    // in through the checks of Enter before it saves.
    lineRules().doubleClickOpensRow = false;
    lineRules().okAfterLastRow = true;
}

VoucherForm::~VoucherForm() = default;

QLineEdit *VoucherForm::currencyBox() const
{
    return m_currency;
}

QLineEdit *VoucherForm::rateBox() const
{
    return m_rate;
}

// The editors stand in m_editors by logical column: 0 ledger, 1 sub ledger, 2 agent, 3 class, 4
// first amount, 5 second amount. The list is filled in build, so at() has nothing to give before
// that.
QLineEdit *VoucherForm::lineLedgerEditor() const
{
    return m_editors.at(0);
}

// Callers name the logical column, and m_columnAt turns it into the grid's own number. A column
// this layout leaves out is marked -1 and reads as empty text.
QString VoucherForm::cellText(int row, Column column) const
{
    const int col = m_columnAt[column];
    return col < 0 ? QString() : cell(row, col);
}

// Writing to a column the layout leaves out does nothing, so loadDocument can write a whole line
// without asking which columns exist.
void VoucherForm::setCellText(int row, Column column, const QString &text)
{
    const int col = m_columnAt[column];
    if (col >= 0)
        setCell(row, col, text);
}

// Has to be called before build, which reads the widths, the amount count and m_columnAt. The
// columns kept are numbered without gaps: with agentAndClass false, the number, ledger, sub
// ledger, first amount and narration get 0 to 4, while agent, class and second amount get -1. With
// it true, agent and class take 3 and 4, the first amount 5 and the narration 6.
void VoucherForm::useSingleAmountGrid(const GridWidths &widths, bool whiteFixedCells, bool agentAndClass)
{
    m_singleAmount = true;
    m_widths = widths;
    m_whiteFixedCells = whiteFixedCells;
    int next = 0;
    for (const Column column : { SNo, Particulars, SubLedger, Agent, Class, FirstAmount, SecondAmount, Narration }) {
        const bool dropped = column == SecondAmount || (!agentAndClass && (column == Agent || column == Class));
        m_columnAt[column] = dropped ? -1 : next++;
    }
}

// The default lets the save go on. acceptDocument calls this on a copy of the voucher, except for
// a deletion; false ends the save without a message, so an override that refuses has to tell the
// user itself.
bool VoucherForm::prepareSave(vouchers::Voucher &)
{
    return true;
}

// The dialog's wrapper is made at the first line that needs it and kept for the later ones.
VoucherAdjustmentDialog &VoucherForm::adjustmentDialog()
{
    if (!m_dialog)
        m_dialog = std::make_unique<WindowVoucherAdjustment>(company(), this);
    return *m_dialog;
}

// Null when the layout has no agent column, so callers test it first; the second amount editor is
// likewise null in the single-amount grid.
QLineEdit *VoucherForm::lineAgentEditor() const
{
    return m_editors.at(2);
}

QLineEdit *VoucherForm::firstAmountEditor() const
{
    return m_editors.at(4);
}

QLineEdit *VoucherForm::secondAmountEditor() const
{
    return m_editors.at(5);
}

AmountTotal VoucherForm::firstTotal() const
{
    return columnTotal(FirstAmount);
}

// With one amount column there is no second total box, and the answer is a total of nothing.
AmountTotal VoucherForm::secondTotal() const
{
    return m_totSecond ? columnTotal(SecondAmount) : AmountTotal {};
}

// Adds up one amount column over the rows below the heading. With withOpenLine, the row open in
// the editors counts with the text of its editor instead of its cell: for cells of 100 and 50 with
// 70 typed in the second row's editor, the total is 170 with it and 150 without.
AmountTotal VoucherForm::columnTotal(Column column, bool withOpenLine) const
{
    const int open = withOpenLine && rowEditor()->isShown() ? rowEditor()->row() : -1;
    const QLineEdit *box = open < 0 ? nullptr : column == FirstAmount ? firstAmountEditor() : secondAmountEditor();
    // Each cell was refused at its box unless a column keeps it; their sum may be more.
    AmountTotal total;
    for (int row = 1; row <= lastRow(); ++row)
        total += vouchers::leadingAmount(row == open && box ? box->text() : cellText(row, column));
    return total;
}

// Needs the editors and the currency box, so it belongs after build. The three names follow the
// editor order ledger, sub ledger, agent, and one whose editor is absent is passed over.
void VoucherForm::setNewMasterForms(const QString &ledger, const QString &subLedger, const QString &agent,
                                    const QString &currency)
{
    const QString forms[] = { ledger, subLedger, agent };
    for (int i = 0; i < 3; ++i) {
        if (m_editors.at(i))
            keys().setMasterForm(m_editors.at(i), forms[i]);
    }
    keys().setMasterForm(m_currency, currency);
}

// The buttons are hidden, not deleted, because setEntryMode goes on enabling and disabling both at
// each change of mode.
void VoucherForm::dropCopyAndPrint()
{
    m_copy->hide();
    m_print->hide();
}

// The default accepts each line. finishRow hands over the line as typed in the editors together
// with the lines read from the cells, so when an existing row is being changed the list can still
// hold its former values.
bool VoucherForm::checkFinishedLine(const vouchers::VoucherLine &, const QList<vouchers::VoucherLine> &)
{
    return true;
}

void VoucherForm::setupDocumentForm()
{
    // The voucher switches decide the grid's columns, the currency and the narration.
    try {
        LoadEntryControl(company(), u"Voucher"_s);
    } catch (const db::Error &) {
        // The switches stay as they were; the form works without its optional columns.
    }
    // Taken once: an entry form opened later loads its own module's switches.
    m_switches = entrySwitches(session());
    // The switches must be read before this, as build decides by them whether the currency can be
    // entered. The mode and the clearing come after it, since both work on the boxes it makes.
    build();
    setWindowTitle(m_kind.browseCaption());
    SetToolbarTips(*this);
    modes().setEditMode(true, false);
    setEntryMode(RecordMode::Browse);
    clearDocument();
}

// Appends the columns in logical order and skips those marked -1, so the position each one gets
// here has to agree with its number in m_columnAt; otherwise cellText would read a neighbouring
// column. The number and the narration have no editor: rowShown writes the one, and finishRow asks
// for the other.
QList<DocumentEntryFrame::Column> VoucherForm::gridColumns() const
{
    // The widths come with each layout (layoutVoucherGrid).
    const QString headings[ColumnCount] = { u"S.No"_s,      u"Particulars"_s,      u"Sub Ledger"_s,        u"Agent"_s,
                                            u"Class"_s,     m_names.firstHeading, m_names.secondHeading, u"Narration"_s };
    const QString editors[ColumnCount] = { QString(),     u"TxtGrdGeneralLedger"_s, u"TxtGrdSubLedger"_s,
                                           u"TxtGrdAgent"_s, u"TxtGrdClass"_s,         m_names.firstEditor,
                                           m_names.secondEditor, QString() };
    QList<DocumentEntryFrame::Column> columns;
    for (int logical = 0; logical < ColumnCount; ++logical) {
        if (m_columnAt[logical] < 0)
            continue;
        DocumentEntryFrame::Column column;
        column.heading = headings[logical];
        column.rightAligned = logical == SNo || logical == FirstAmount || logical == SecondAmount;
        column.editor = editors[logical];
        // rowShown casts the class editor to a MaskedBox without a check, so this column has to
        // stay masked.
        column.masked = logical == Class;
        columns << column;
    }
    return columns;
}

// The order of the steps matters. Header controls are made in the order Tab visits them, the
// columns must exist before their editors are collected, and wireFields comes last but for the
// grid's own signal because it binds to all of these.
void VoucherForm::build()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    // Copy and Print follow the toolbar's buttons.
    m_copy = makeButton(&toolbar(), u"TrbCopy"_s, QString());
    m_copy->setToolTip(u"Copy"_s);
    m_print = makeButton(&toolbar(), u"TrbPrint"_s, QString());
    m_print->setToolTip(u"Print"_s);
    // If the toolbar's layout is not a box layout the cast gives null, and the two buttons stay
    // children of the toolbar without a place in its row.
    auto *toolbarRow = qobject_cast<QBoxLayout *>(toolbar().layout());
    for (pressel::TestButton *button : { m_copy, m_print }) {
        button->setFixedSize(px(450), py(450));
        // Puts each button before the last item of the row. With five items Copy goes in at index
        // 4; the row then has six, so Print goes in at 5, and the former last item stays last at
        // 6.
        if (toolbarRow)
            toolbarRow->insertWidget(toolbarRow->count() - 1, button);
    }
    m_copy->setCaption(u"Cp"_s);
    m_print->setCaption(u"Pr"_s);
    // Prints the number in the box, and does nothing when no document printing is set up.
    connect(m_print, &QAbstractButton::clicked, this, [this] {
        if (DocumentPrinting *printing = documentPrinting())
            printing->printButton(this, m_kind.source, numberBox()->text());
    });

    QWidget *panel = headerParent();
    QGridLayout *grid = header();
    const auto label = [panel](const QString &text) { return new QLabel(text, panel); };
    // The stretch at the end keeps the box and its button together at the left of their cell.
    const auto withButton = [&](QWidget *box, QWidget *button) {
        auto *cell = new QHBoxLayout;
        cell->addWidget(box);
        cell->addWidget(button);
        cell->addStretch();
        return cell;
    };

    // The date is made before the kind's own header controls, and those before the currency,
    // because chainHeader takes the tab order from the order of creation. Moving a block here
    // moves its stop in that order.
    m_date = new ui::MaskedBox(panel);
    m_date->setObjectName(u"TxtVdate"_s);
    m_date->setFixedWidth(px(1300));
    m_date->setEditMask(DateMask);
    int row = 0;
    grid->addWidget(label(m_kind.dateLabel), row, 2);
    grid->addWidget(m_date, row, 3);
    ++row;
    buildHeader(grid, row);

    m_currency = new QLineEdit(panel);
    m_currency->setObjectName(u"TxtCurrency"_s);
    m_currency->setFixedWidth(px(1300));
    m_dumpCurrency = makeButton(panel, u"DumpCurrency"_s, u"..."_s);
    m_dumpCurrency->setFixedSize(px(300), py(300));
    m_rate = new QLineEdit(panel);
    m_rate->setObjectName(u"TxtCurrRate"_s);
    m_rate->setFixedWidth(px(1300));
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label(u"Currency"_s), row, 0);
    grid->addLayout(withButton(m_currency, m_dumpCurrency), row, 1);
    grid->addWidget(label(m_kind.rateLabel), row, 2);
    grid->addWidget(m_rate, row, 3);
    ++row;
    grid->addWidget(label(u"Remarks"_s), row, 0);
    grid->addWidget(remarks(), row, 1, 1, 3);

    // The grid's width depends on the number of amount columns but not on the switches, because
    // layoutVoucherGrid takes the optional columns out of the ledger's share. With widths of 500
    // for the number, 7000 for the line columns and 1500 for an amount, two amounts give 500 +
    // 7000 + 3000 + 400 = 10900 twips and one gives 9400.
    const int amounts = m_singleAmount ? 1 : 2;
    ui::Grid *lines = this->grid();
    lines->setFixedSize(px(m_widths.lineNumber + m_widths.lineColumns + amounts * m_widths.amount + 400), py(3600));
    lines->setRowHighlight(ui::Grid::RowHighlight::Always);
    if (!m_whiteFixedCells)
        lines->setFixedBackColour(GreyFixedCells);
    const auto total = [&](const QString &name, const QString &caption) {
        QLineEdit *box = figureBox(this, name, px(1300));
        footer()->addWidget(new QLabel(caption, this));
        footer()->addWidget(box);
        return box;
    };
    m_totFirst = total(m_names.firstTotalBox, m_names.firstTotalLabel);
    // In the single-amount grid m_totSecond stays null, which is how the totals code later tells
    // the two layouts apart.
    if (!m_singleAmount)
        m_totSecond = total(m_names.secondTotalBox, m_names.secondTotalLabel);

    // Called once the header's controls are all made, since it finds them among the panel's
    // children; one added later would be left out of the chain.
    chainHeader();
    setColumns(gridColumns());
    // A column left out still takes its place in the list, as a null. That keeps the indexes 0 to
    // 5 fixed for each layout, and it is why the code below tests editors 2 to 5 before using
    // them.
    for (int logical = Particulars; logical <= SecondAmount; ++logical)
        m_editors << editor(m_columnAt[logical]);
    for (QLineEdit *amount : { firstAmountEditor(), secondAmountEditor() }) {
        if (!amount)
            continue;
        // textChanged also fires when code fills or clears an editor, so the totals follow those
        // changes too; the focus test keeps them from counting as seen by the user.
        connect(amount, &QLineEdit::textChanged, this, [this, amount] {
            recalcTotals();
            // Typed by the user, the new totals are before his eyes.
            if (amount->hasFocus())
                figuresSeen();
        });
    }
    LineRules &rules = lineRules();
    rules.scrollRowsAdding = m_widths.scrollBarRowsAdding;
    rules.scrollRowsDeleting = m_widths.scrollBarRowsDeleting;
    rules.scrollBarTwips = m_widths.scrollBarRoom;

    // The grid stays open in every mode, so that its scroll bars show a browsed voucher's
    // every line; lines are opened only in NEW and EDIT.
    RecordModes &recordModes = modes();
    QList<QWidget *> fields { m_date, m_totFirst };
    if (m_totSecond)
        fields << m_totSecond;
    fields << headerFields();
    // The rate box belongs here because currencyChanged opens it once a voucher being entered
    // names a currency. The currency and its button join it when the company's currency switch is
    // off.
    QList<QWidget *> closed { m_rate };
    closed << closedHeaderFields();
    (m_switches.currency ? fields : closed) << m_currency << m_dumpCurrency;
    for (QWidget *field : std::as_const(fields))
        recordModes.addField(field);
    recordModes.setClosedByEditMode(closed);
    recordModes.setToolbarExtras({ m_copy });
    // The form is put into the new mode before newVoucher fills it. copy relies on this
    // connection: it reads the proposed number right after enterNew.
    connect(&recordModes, &RecordModes::modeChanged, this, [this](RecordMode mode) {
        setEntryMode(mode);
        if (mode == RecordMode::New)
            newVoucher();
    });
    connect(m_copy, &QAbstractButton::clicked, this, &VoucherForm::copy);
    wireFields();
    // While a line is open, the information shown is that of the ledger accepted in its editor, so
    // moving over the cells must not replace it.
    connect(lines, &ui::Grid::enterCell, this, [this](int current, int) {
        if (!rowEditor()->isShown())
            showLineLedgerInfo(cellText(current, Particulars));
    });
}

// Binds each box to its list, its check and what follows when its value is taken. Editors 2 to 5
// may be null and are tested; the ledger and sub ledger exist in both layouts.
void VoucherForm::wireFields()
{
    FormConventions &conventions = keys();
    conventions.setListField(
        numberBox(), [this](int key) { openNumberList(key); }, numberButton());
    conventions.setPopUpTyping(numberBox(), [] { return false; });
    conventions.setCheck(numberBox(), [this] { return checkNumber(); });
    conventions.setCheck(m_date, [this] { return checkDate(); });
    bindMasterField(*this,
                    { .box = m_currency,
                      .master = pick::Master::Currency,
                      .button = m_dumpCurrency,
                      .validate = [this](const QString &t) { return ValidateCurrency(company(), t, false); },
                      .taken = [this](const QString &) { fillCurrencyRate(); } });
    // Listens to the text itself, not just to a finished entry, so the rate box also opens or
    // closes when loadDocument or clearDocument sets the currency.
    connect(m_currency, &QLineEdit::textChanged, this, &VoucherForm::currencyChanged);
    bindFigureBox(*this, m_rate);
    // The rate of the voucher's own day, however long ago that is.
    m_rateProposal.emplace(m_rate, [this] {
        return GetCurrencyRate(company(), m_currency->text(), companySettings().formats.amount,
                               dateOf(m_date->text()));
    });
    bindMasterField(*this, { .box = remarks(), .master = pick::Master::Narration });
    conventions.setPopUpTyping(remarks(), [] { return false; });

    // The line editors: lists, checks and figures; Enter is the form's (editorEnter).
    conventions.setListField(m_editors.at(0), [this](int key) { openLineLedgerList(key); });
    conventions.setCheck(m_editors.at(0), [this] { return checkLineLedger(); });
    bindMasterField(*this, { .box = m_editors.at(1),
                             .master = pick::Master::SubLedger,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) {
                                 return ValidateSubLedger(company(), t, false,
                                                          companySettings().names.ledgersByShortName);
                             } });
    if (m_editors.at(2)) {
        bindMasterField(*this, { .box = m_editors.at(2),
                                 .master = pick::Master::Agent,
                                 .validate = [this](const QString &t) { return ValidateAgent(company(), t, false); } });
    }
    if (m_editors.at(3))
        bindClassField(*this, m_editors.at(3));
    // amountTaken follows the box's own figure check and has the last word on whether the amount
    // stands.
    for (QLineEdit *editor : { m_editors.at(4), m_editors.at(5) }) {
        if (editor)
            bindFigureBox(*this, editor, { .then = [this, editor] { return amountTaken(editor); } });
    }
    // Lets eventFilter see the focus arrive in these editors, where it selects the text.
    for (QLineEdit *editor : { m_editors.at(3), m_editors.at(4), m_editors.at(5) }) {
        if (editor)
            editor->installEventFilter(this);
    }
}

void VoucherForm::chainHeader()
{
    // The tab order of the header as laid out: the number, the kind's controls and the
    // currency in the order made, the remarks, then the grid.
    QWidget *previous = numberBox();
    // Qt lists direct children in the order they were added, which gives the order of creation.
    const QList<QWidget *> made = headerParent()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : made) {
        // The number box and the remarks are placed by hand as the first and last stops. Labels
        // and boxes that do not take Tab are skipped, so the chain has no dead stops.
        if (control == numberBox() || control == remarks() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, remarks());
    setTabOrder(remarks(), grid());
}

void VoucherForm::setEntryMode(RecordMode mode)
{
    // The record modes have set the toolbar, the fields, OK and Cancel; the form's own part.
    m_copy->setEnabled(mode == RecordMode::Browse);
    // Print needs both a voucher at rest on the screen and a kind of document that is set up to
    // print.
    m_print->setEnabled(mode == RecordMode::Browse && documentPrints(m_kind.source));
    // Each change of mode closes the line editors, so no open line is carried from one mode into
    // another.
    hideRowEditor();
    okButton()->setEnabled(mode != RecordMode::Browse);
}

// Empties the form for the next voucher. In NEW the date, currency and rate are kept, so a run of
// vouchers of one day need not have them typed again; clearHeader is told the same for the kind's
// own fields. loadDocument starts with this too, and then writes over what was kept.
void VoucherForm::clearDocument()
{
    resetNumberBox();
    numberBox()->clear();
    itemInfo()->clear();
    const bool keep = mode() == RecordMode::New;
    if (!keep) {
        m_date->setEditMask(DateMask);
        m_currency->clear();
        m_rate->clear();
    }
    clearHeader(keep);
    remarks()->clear();
    layoutVoucherGrid();
    // An empty voucher shows no totals (the layout worked them out as 0).
    m_totFirst->clear();
    if (m_totSecond)
        m_totSecond->clear();
    m_adjustments.clear();
    m_loadedAdjustments.clear();
}

void VoucherForm::showDocument(const db::Rows::Row &row)
{
    try {
        // The browse set was read when it opened, maybe long ago: the voucher is read again
        // as it stands now, with its stamp. One deleted since is shown as the set holds it,
        // and its save is refused.
        const std::optional<vouchers::Voucher> now
            = vouchers::findVoucher(company(), m_kind, row.text(u"VNo"), companySettings());
        loadDocument(now ? *now : m_kind.load(company(), row, companySettings()));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

QString VoucherForm::browseQuery() const
{
    return m_kind.browseQuery();
}

// Runs whenever the record mode changes to NEW. If the default date cannot be read, the error is
// shown and the date box keeps what it had, and the number is still proposed.
void VoucherForm::newVoucher()
{
    try {
        m_date->setText(SetDefaultEntryDate(company(), m_local, m_kind.masterTable, u"VDate"_s, m_date->text(),
                                            companySettings().dates));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    // Emptied so that the proposal for a fresh entry starts without the scheme used before.
    m_numberingScheme.clear();
    proposeNumber();
    // A closed number box cannot take the cursor, so entry starts at the date.
    if (!numberBox()->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
    afterNew();
}

// Works out the next number for the day in the date box, so the date has to be set first. The flag
// is reset at the top so that a kind without numbering, which returns early, is not left with the
// answer of an earlier proposal. It ends up true when the number is assigned automatically, and
// acceptDocument then has the save take the number.
void VoucherForm::proposeNumber()
{
    m_numberTakenAtSave = false;
    if (!m_kind.numbered)
        return;
    const NumberProposal proposal
        = proposeDocumentNumber(m_kind.source, m_numberingScheme,
                                m_kind.readDate(m_local, m_date->text(), companySettings()).day);
    m_numberTakenAtSave = proposal == NumberProposal::Automatic;
}

void VoucherForm::openNumberList(int searchKey)
{
    WindowPickerUi ui(this);
    try {
        const bool adDates = companySettings().dates.adDates;
        const QString picked
            = pick::ShowVoucherList(ui, company(), m_kind.voucherList, pick::Single, adDates, {}, searchKey).first();
        // In NEW the list is for looking only: the number picked belongs to a stored voucher, and
        // checkNumber would refuse it as a duplicate.
        if (!picked.isEmpty() && mode() != RecordMode::New)
            numberBox()->setText(picked);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    if (numberBox()->isEnabled())
        numberBox()->setFocus(Qt::OtherFocusReason);
}

// One lookup serves two opposite rules. In NEW a number that is found is refused as a duplicate;
// in the other modes one that is not found is refused. Outside NEW, leaving the box with a good
// number also loads that voucher.
bool VoucherForm::checkNumber()
{
    return checkNumberBox(m_kind.numberBlank(), [this](const QString &number) {
        const std::optional<vouchers::Voucher> found
            = vouchers::findVoucher(company(), m_kind, number, companySettings());
        if (mode() == RecordMode::New)
            return !found || refuse(numberBox(), m_kind.numberDuplicate());
        if (!found)
            return refuse(numberBox(), m_kind.numberMissing());
        // The number stands even when the voucher may not be shown now; what is on the screen is
        // then left alone.
        if (!mayShowLookedUp())
            return true;
        loadDocument(*found);
        return true;
    });
}

// The date alone decides the answer. When the rate of the new day cannot be read, the error is
// shown and the date is still accepted.
bool VoucherForm::checkDate()
{
    const vouchers::VoucherDate date = m_kind.readDate(m_local, m_date->text(), companySettings());
    if (date.refusal) {
        showInformation(date.refusal->message);
        return false;
    }
    // A rate proposed for another day and left as proposed follows the voucher's date.
    try {
        m_rateProposal->followDate();
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    return true;
}

void VoucherForm::currencyChanged()
{
    // A currency the ledger fixes (its box closed) still takes its rate: the rate box is open
    // whenever a voucher being entered names a currency.
    const bool entering = mode() == RecordMode::New || mode() == RecordMode::Edit;
    // In DELETE and when browsing the rate stays closed, whatever the currency box holds.
    m_rate->setEnabled(entering && !m_currency->text().isEmpty());
}

// Runs after a currency is taken. An emptied currency closes the rate box and asks for no rate;
// otherwise the rate of the voucher's date is proposed.
void VoucherForm::fillCurrencyRate()
{
    m_dumpCurrency->setEnabled(m_currency->isEnabled());
    currencyChanged();
    if (m_currency->text().isEmpty())
        return;
    try {
        m_rateProposal->propose();
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

// Checks the ledger, writes its key into the editor and then shows its information, which is read
// by that key. takeLineLedger does the same without the information, and lineLedgerKey does the
// check alone without changing the editor.
bool VoucherForm::acceptLineLedger(const LedgerFilter &filter)
{
    if (!takeLineLedger(filter))
        return false;
    showLineLedgerInfo(lineLedgerEditor()->text());
    return true;
}

bool VoucherForm::takeLineLedger(const LedgerFilter &filter)
{
    const std::optional<QString> key = lineLedgerKey(filter);
    if (!key)
        return false;
    putLineLedger(*key);
    return true;
}

std::optional<QString> VoucherForm::lineLedgerKey(const LedgerFilter &filter)
{
    QLineEdit *ledger = lineLedgerEditor();
    // Kept outside the lambda because fieldAccepted gives back just yes or no, while takenKey
    // needs the whole result to find the key.
    Validation check;
    if (!fieldAccepted([&] {
            check = ValidateLedger(company(), ledger->text(), true, QString(),
                                   companySettings().names.ledgersByShortName, filter);
            return check;
        }))
        return std::nullopt;
    return takenKey(check, ledger->text());
}

void VoucherForm::putLineLedger(const QString &key)
{
    // Setting the same text again would still move the cursor to the end and drop the selection
    // and the undo history, so an unchanged key is left alone.
    if (lineLedgerEditor()->text() != key)
        lineLedgerEditor()->setText(key);
}

// Runs at moves in the grid and on focus, so a database error just blanks the information and
// opens no message.
void VoucherForm::showLineLedgerInfo(const QString &ledger)
{
    try {
        const EntrySettings settings = companySettings();
        itemInfo()->setText(ShowLedgerInfo(company(), ledger, true, settings.names, settings.formats));
    } catch (const db::Error &) {
        itemInfo()->clear();
    }
}

// Reads the voucher to be copied before anything on the screen changes, so a cancelled, unknown or
// failed choice leaves the form as it was.
void VoucherForm::copy()
{
    FrmInputBox box(&company(), this);
    box.OpenFor = m_kind.copyWord;
    runModal(box);
    box.OpenFor.clear();
    const QString number = box.FldDesc;
    if (number.isEmpty())
        return;
    std::optional<vouchers::Voucher> found;
    try {
        found = vouchers::findVoucher(company(), m_kind, number, companySettings());
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return;
    }
    if (!found) {
        showInformation(m_kind.copyNotFound);
        return;
    }
    modes().enterNew();
    // loadDocument writes the copied voucher's number into the box, so the number proposed by
    // enterNew is held here and put back. Copying voucher 5 while 9 is proposed ends with 9 in the
    // box.
    const QString proposed = numberBox()->text();
    loadDocument(m_kind.copy(*found));
    numberBox()->setText(proposed);
    if (numberBox()->isEnabled())
        numberBox()->setFocus(Qt::OtherFocusReason);
}

// Puts a voucher on the screen. Everything is cleared first, the header follows, then the lines,
// and last what depends on the lines: the column width, the totals and afterLoad.
void VoucherForm::loadDocument(const vouchers::Voucher &voucher)
{
    clearDocument();
    // The stamp loaded here comes back through loadedStamp in gather and goes to the save with the
    // voucher.
    loadSucceeded(voucher.stamp);
    numberBox()->setText(voucher.vno);
    m_date->setText(voucher.date);
    showHeader(voucher);
    // Setting the currency comes first: it fires currencyChanged, which decides whether the rate
    // box is open.
    if (!voucher.currency.isEmpty()) {
        m_currency->setText(voucher.currency);
        m_rate->setText(voucher.rate);
    }
    // The rate shown is the voucher's own, proposed for no day.
    m_rateProposal->forget();
    remarks()->setText(voucher.remarks);
    const QString amounts = companySettings().formats.amount;
    ui::GridModel &model = grid()->model();
    for (qsizetype i = 0; i < voucher.lines.size(); ++i) {
        const vouchers::VoucherLine &line = voucher.lines.at(i);
        const int row = int(i) + 1;
        if (row >= model.rows())
            model.setRows(row + 1);
        setCellText(row, SNo, QString::number(row));
        setCellText(row, Particulars, line.ledger);
        setCellText(row, SubLedger, line.subLedger);
        setCellText(row, Agent, line.agent);
        setCellText(row, Class, line.classText);
        // An amount of 0 or less is shown as an empty cell, so the unused side of a line stays
        // blank.
        setCellText(row, FirstAmount, line.firstAmount > Amount {} ? line.firstAmount.format(amounts) : QString());
        setCellText(row, SecondAmount, line.secondAmount > Amount {} ? line.secondAmount.format(amounts) : QString());
        setCellText(row, Narration, line.narration);
    }
    // Both sets start out equal. Editing changes m_adjustments, while m_loadedAdjustments stays as
    // the voucher was loaded, and gather hands both to the save.
    m_adjustments = voucher.adjustments;
    m_loadedAdjustments = voucher.adjustments;
    applyParticularsWidth();
    recalcTotals();
    afterLoad();
}

// ---- The grid and its editors ----

void VoucherForm::layoutVoucherGrid()
{
    // A column switched off gets width 0, and the ledger column takes what is left. With 7000
    // twips for the line columns, a sub ledger of 1500 and classes of 1000 switched on and agents
    // off, the ledger gets 4500 and the sum is still 7000.
    const int sub = m_switches.subLedger ? m_widths.subLedger : 0;
    const int agent = m_switches.agent ? m_widths.agent : 0;
    const int classes = m_switches.classes ? m_widths.classes : 0;
    // The narration has width 0 whatever the switches say: its cell stores the text, which is
    // typed in a window of its own.
    const int widths[ColumnCount] = { m_widths.lineNumber, m_widths.lineColumns - sub - agent - classes,
                                      sub,                 agent,
                                      classes,             m_widths.amount,
                                      m_widths.amount,     0 };
    for (int logical = 0; logical < ColumnCount; ++logical)
        setColumnTwips(m_columnAt[logical], widths[logical]);
    layoutItemGrid();
}

// A box out of the order still takes a click, but Tab passes it by, and so does Enter, because
// nextEditor looks at the same focus policy.
void VoucherForm::setAmountTabOrder(bool firstInOrder, bool secondInOrder)
{
    if (m_editors.at(4))
        m_editors.at(4)->setFocusPolicy(firstInOrder ? Qt::StrongFocus : Qt::ClickFocus);
    if (m_editors.at(5))
        m_editors.at(5)->setFocusPolicy(secondInOrder ? Qt::StrongFocus : Qt::ClickFocus);
}

void VoucherForm::rowShown(int row)
{
    setCellText(row, SNo, QString::number(row));
    if (auto *classBox = static_cast<ui::MaskedBox *>(m_editors.at(3))) {
        // The class mask may have changed since the last line (Class Setup saved while
        // the form is open): the cell is read again through the mask of now.
        classBox->setEditMask(ui::Mask());
        classBox->setEditMask(session().ClassMask);
        classBox->setText(cellText(row, Class));
    }
    // The narration is worked on in this buffer. finishRow edits it and rowWritten puts it in the
    // cell, so a line given up keeps its old narration.
    m_narrationBuffer = cellText(row, Narration);
}

void VoucherForm::recalcTotals()
{
    // The footer follows what the lines show: the line open in the editors counts with the
    // amounts its editors hold.
    const QString format = companySettings().formats.amount;
    m_totFirst->setText(columnTotal(FirstAmount, true).format(format));
    if (m_totSecond)
        m_totSecond->setText(columnTotal(SecondAmount, true).format(format));
}

// The list has two entries in both layouts, with an empty text standing for an absent second
// total.
QStringList VoucherForm::shownFigures() const
{
    return { m_totFirst->text(), m_totSecond ? m_totSecond->text() : QString() };
}

// m_loadedAdjustments is not touched, since it tells what the voucher was loaded with and not what
// the grid now shows.
void VoucherForm::rowRemoving(int row)
{
    // The later lines' settlements move up with their lines.
    removeLineAdjustments(m_adjustments, row);
}

void VoucherForm::rowsChanged()
{
    recalcTotals();
}

// Finds where Enter goes next: the first later editor that exists, is visible and enabled, and is
// in the tab order. Null means there is none left, and editorEnter then falls back to an amount.
QLineEdit *VoucherForm::nextEditor(QLineEdit *from) const
{
    for (qsizetype i = m_editors.indexOf(from) + 1; i < m_editors.size(); ++i) {
        QLineEdit *editor = m_editors.at(i);
        if (editor && editor->isVisible() && editor->isEnabled() && (editor->focusPolicy() & Qt::TabFocus))
            return editor;
    }
    return nullptr;
}

// Keeps a line one-sided. With 500 typed in the first amount, the second is emptied; a 0 leaves
// the other side as it is. The kinds that give a message for it also refuse an amount of 0 or
// less.
bool VoucherForm::amountTaken(QLineEdit *editor)
{
    const Amount value = vouchers::leadingAmount(editor->text());
    // An amount on one side empties the other.
    QLineEdit *other = editor == m_editors.at(4) ? m_editors.at(5) : m_editors.at(4);
    if (value > Amount {} && other)
        other->clear();
    if (!m_kind.amountNotPositive.isEmpty() && value <= Amount {})
        return refuse(editor, m_kind.amountNotPositive);
    return true;
}

// Decides what Enter does in a line editor. True means it has been dealt with here, even when the
// field was refused and the cursor stays; false passes it on to the frame. The first amount needs
// two treatments, as it is the last field of a single-amount line and the last but one of the
// other.
bool VoucherForm::editorEnter(QLineEdit *editor)
{
    const qsizetype index = m_editors.indexOf(editor);
    // Enter on an empty line ends the entry of lines: the frame's rule.
    if (index == 0 && editor->text().isEmpty() && !cellText(1, Particulars).isEmpty())
        return false;
    // This case returns before the general check below, so the text is put into the amount format
    // here; leaving it to that check would skip the tidy figure when Enter ends the line.
    if (index == 4 && m_singleAmount) {
        // The one amount finishes the line; an amount of 0 or less is refused there.
        if (!editor->text().trimmed().isEmpty())
            editor->setText(figureText(editor->text(), Figure::AmountFigure, companySettings().formats));
        endRow();
        return true;
    }
    // The editor's check runs as leaving it for another editor of the line does (an untouched
    // line is left freely only for a control outside it).
    QLineEdit *withinLine = editor == m_editors.at(0) ? m_editors.at(4) : m_editors.at(0);
    if (!keys().mayLeaveField(editor, withinLine)) {
        editor->setFocus(Qt::OtherFocusReason);
        SelectAllText(editor);
        return true;
    }
    // Just the two-amount grid gets this far with index 4, so the second editor is there. A first
    // amount that is not zero ends the line at once for the kinds set up so; otherwise Enter goes
    // on to the second.
    if (index == 4) {
        if (m_firstAmountFinishesLine && !vouchers::leadingAmount(editor->text()).isZero()) {
            endRow();
            return true;
        }
        m_editors.at(5)->setFocus(Qt::OtherFocusReason);
        SelectAllText(m_editors.at(5));
        return true;
    }
    if (index == 5) {
        endRow();
        return true;
    }
    QLineEdit *next = nextEditor(editor);
    // With both amounts out of the tab order nothing is found, yet a line needs an amount, so the
    // cursor goes to the last amount box the layout has.
    if (!next)
        next = m_editors.at(5) ? m_editors.at(5) : m_editors.at(4);
    next->setFocus(Qt::OtherFocusReason);
    SelectAllText(next);
    return true;
}

// Decides whether the open line may be written: the kind's check, an amount, the settlements, then
// the narration. False keeps the line open. Its results wait in m_finishedAdjustments and
// m_narrationBuffer until rowWritten puts them in place.
bool VoucherForm::finishRow(int row)
{
    // Carries the row number, the ledger and the amounts and nothing more. A checkFinishedLine
    // override cannot read the sub ledger, agent, class or narration from it.
    vouchers::VoucherLine line;
    line.sno = row;
    line.ledger = m_editors.at(0)->text();
    QLineEdit *second = secondAmountEditor();
    line.firstAmount = vouchers::leadingAmount(m_editors.at(4)->text());
    if (second)
        line.secondAmount = vouchers::leadingAmount(second->text());
    if (!checkFinishedLine(line, gather().lines))
        return false;
    // A kind without a blank-amount message (the notes) lets a line stand with no amount.
    if (!m_kind.lineAmountBlank.isEmpty() && line.firstAmount <= Amount {} && line.secondAmount <= Amount {}) {
        showInformation(m_kind.lineAmountBlank);
        QLineEdit *amount = second ? second : m_editors.at(4);
        if (amount->isVisible() && amount->isEnabled()) {
            amount->setFocus(Qt::OtherFocusReason);
            SelectAllText(amount);
        }
        return false;
    }

    // The line's settlements, worked on a copy of the set: what no longer fits its ledger
    // or side goes, then the dialog opens for a ledger settled bill by bill. What the books
    // hold for the stored voucher stays with the line, out of the dialog, for the save to
    // weigh. Only a line that is written changes the set; Cancel, or a line abandoned,
    // leaves it as it was.
    m_finishedAdjustments = m_adjustments;
    // An empty side means that this line settles no bills, and the dialog is passed over.
    const QString side = m_kind.adjustmentSide(line);
    if (m_kind.writesAdjustments && m_kind.settlesLines && !side.isEmpty()) {
        AdjustmentSet away;
        try {
            std::optional<StoredSettler> stored;
            // A stored voucher has settlements in the books under its number when it is being
            // edited; one being entered new has none to name.
            if (mode() == RecordMode::Edit)
                stored = StoredSettler { m_kind.source, numberBox()->text() };
            vouchers::dropStaleAdjustments(company(), m_finishedAdjustments, line, side,
                                           companySettings().names.ledgersByShortName, StaleBills::Dropped, stored,
                                           &away);
        } catch (const db::Error &error) {
            showPlain(error.serverText());
        }
        Amount rate = vouchers::leadingAmount(m_rate->text());
        // amountTaken leaves one side filled, so the first amount is taken when it is above 0 and
        // the second otherwise.
        const Amount amount = line.firstAmount > Amount {} ? line.firstAmount : line.secondAmount;
        if (!openVoucherAdjustment(company(), adjustmentDialog(), line.ledger, side, numberBox()->text(),
                                   m_kind.source, QString::number(row), amount, m_finishedAdjustments, rate,
                                   ledgersByShortName())) {
            // The dialog was left without OK: the cursor goes back to the amount that was to be
            // settled and the line stays open.
            m_editors.at(line.firstAmount > Amount {} ? 4 : 5)->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Added after the dialog has closed, so that these settlements are not offered in it and
        // yet reach the save.
        m_finishedAdjustments << away;
    }
    // Asked last, so the user is not made to type a narration for a line that is then refused.
    if (m_switches.narration)
        m_narrationBuffer = editLineNarration(company(), this, m_kind.narrationCaption, m_narrationBuffer);
    return true;
}

// The one place where a finished line changes the voucher's settlements. It relies on finishRow
// having just accepted the same line, because that is where both buffers were filled.
void VoucherForm::rowWritten(int row)
{
    m_adjustments = m_finishedAdjustments;
    setCellText(row, Narration, m_narrationBuffer);
    recalcTotals();
}

// Looks on and passes each event to the frame afterwards, so nothing is swallowed here. The marked
// row and the ledger information follow the grid's focus, unless m_rowStaysMarked leaves the
// marking alone.
bool VoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    ui::Grid *lines = grid();
    if (watched == lines && !m_rowStaysMarked) {
        if (event->type() == QEvent::FocusOut) {
            lines->setRowHighlight(ui::Grid::RowHighlight::None);
            itemInfo()->clear();
        } else if (event->type() == QEvent::FocusIn) {
            lines->setRowHighlight(ui::Grid::RowHighlight::Always);
            if (!rowEditor()->isShown())
                showLineLedgerInfo(cellText(lines->row(), Particulars));
        }
    }
    if (event->type() == QEvent::FocusIn) {
        auto *editor = qobject_cast<QLineEdit *>(watched);
        // Index 3 and up are the class and the amounts. A line edit that is not in the list gives
        // -1 and fails the test too.
        if (editor && m_editors.indexOf(editor) >= 3)
            selectOnAFreshVisit(editor);
    }
    return DocumentEntryFrame::eventFilter(watched, event);
}

// ---- Save ----

vouchers::Voucher VoucherForm::gather() const
{
    vouchers::Voucher voucher;
    voucher.vno = numberBox()->text();
    voucher.date = m_date->text();
    voucher.currency = m_currency->text();
    voucher.rate = m_rate->text();
    voucher.remarks = remarks()->text();
    voucher.stamp = loadedStamp();
    gatherHeader(voucher);
    for (int row = 1; row <= lastRow(); ++row) {
        // A row without a ledger is no line, but the others keep their grid row as number: with
        // rows 1 and 3 filled, the lines are numbered 1 and 3. The settlements are tied to the
        // same numbers, so closing the gap here would attach them to the wrong line.
        if (cellText(row, Particulars).trimmed().isEmpty())
            continue;
        vouchers::VoucherLine line;
        line.sno = row;
        line.ledger = cellText(row, Particulars);
        line.subLedger = cellText(row, SubLedger);
        line.agent = cellText(row, Agent);
        line.classText = cellText(row, Class);
        line.firstAmount = vouchers::leadingAmount(cellText(row, FirstAmount));
        line.secondAmount = vouchers::leadingAmount(cellText(row, SecondAmount));
        line.narration = cellText(row, Narration);
        voucher.lines << line;
    }
    // Cells and settlements are read as last written; what is still being typed in a line's
    // editors is not part of the result.
    voucher.adjustments = m_adjustments;
    voucher.loadedAdjustments = m_loadedAdjustments;
    return voucher;
}

// Brings the cursor to the field a refusal is about. A kind may have no party box and a field may
// be closed in this mode; then the cursor stays where it is, as it does for a focus not listed.
void VoucherForm::focusOn(SaveFocus focus)
{
    QWidget *target = nullptr;
    switch (focus) {
    case SaveFocus::Number:
        target = numberBox();
        break;
    case SaveFocus::Date:
        target = m_date;
        break;
    case SaveFocus::Grid:
        target = grid();
        break;
    case SaveFocus::Party:
        target = partyBox();
        break;
    case SaveFocus::Rate:
        target = m_rate;
        break;
    default:
        return;
    }
    if (target && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        SelectAllText(target);
    }
}

// Takes the voucher from the screen to the books in steps that can each stop it: the form's
// checks, the currency's rate, the questions, prepareSave and the save itself. Until the save
// succeeds, a return leaves the document on the screen to be corrected.
void VoucherForm::acceptDocument()
{
    const RecordMode current = mode();
    const vouchers::Voucher voucher = gather();
    const EntrySettings settings = companySettings();
    if (const auto refusal = vouchers::checkVoucher(m_local, m_kind, voucher, current, settings)) {
        showInformation(refusal->message);
        focusOn(refusal->focus);
        return;
    }
    // A currency without its rate is sent back to the rate box before any question; the
    // save holds to it again.
    if (current != RecordMode::Delete) {
        try {
            if (const auto refusal = vouchers::checkCurrencyRate(company(), voucher)) {
                showInformation(refusal->message);
                focusOn(refusal->focus);
                return;
            }
        } catch (const UnknownName &unknown) {
            showInformation(unknown.refusal().message);
            return;
        } catch (const db::Error &error) {
            showPlain(error.serverText());
            return;
        }
    }
    // Every question is answered before the unit of work begins, so that no lock is held
    // while the user thinks.
    try {
        // Ask goes on after a yes, Stop ends here with its message, and any other answer passes
        // without a word.
        const CheckAnswer answer = m_kind.question(company(), voucher, current, settings);
        if (answer.action == CheckAnswer::Action::Ask && !askYesNo(answer.message))
            return;
        if (answer.action == CheckAnswer::Action::Stop) {
            showInformation(answer.message);
            return;
        }
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    if (current == RecordMode::Delete && !askYesNo(u"Do You Want To Delete This Record ?"_s))
        return;

    // prepareSave may change this copy. The voucher as typed is kept beside it, because its number
    // is compared with the saved one below.
    vouchers::Voucher toSave = voucher;
    try {
        if (current != RecordMode::Delete && !prepareSave(toSave))
            return;
    } catch (const db::Error &error) {
        showError(documentSaveFailure(error));
        return;
    } catch (const decimal::FigureTooLarge &) {
        // A total or a local amount (an amount at the voucher's rate) that no column keeps.
        showInformation(decimal::tooLargeMessage());
        return;
    }
    // The last argument tells the save whether to take the number itself, and from which scheme.
    const SaveOutcome saved = vouchers::saveVoucher(company(), m_local, m_kind, toSave, current, settings,
                                                    { m_numberTakenAtSave, m_numberingScheme });
    if (!saved.saved()) {
        showSaveOutcome(saved);
        return;
    }
    // A number taken at the save can differ from the one shown: if 12 was proposed and 13 was
    // saved, the user is told so. When both agree there is nothing to tell.
    if (current == RecordMode::New && m_numberTakenAtSave && saved.number != masters::typedName(voucher.vno))
        showInformation(m_kind.name + u" saved as "_s + saved.number + u"."_s);
    // A deleted voucher is not printed; the others are passed on under the number they were saved
    // with.
    if (current != RecordMode::Delete) {
        if (DocumentPrinting *printing = documentPrinting())
            printing->afterSave(this, m_kind.source, saved.number);
    }

    modes().saved();
    // proposeNumber keeps the numbering scheme that newVoucher would clear, so the next voucher
    // can go on in the same one.
    if (current == RecordMode::New)
        proposeNumber();
    if (numberBox()->isEnabled())
        numberBox()->setFocus(Qt::OtherFocusReason);
    else if (m_date->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
}

void VoucherForm::showEvent(QShowEvent *event)
{
    DocumentEntryFrame::showEvent(event);
    // The window is placed at its first showing, so one hidden and shown again stays where the
    // user moved it.
    if (!m_placed) {
        m_placed = true;
        placeOnMainWindow(this);
    }
}

} // namespace vantrel
