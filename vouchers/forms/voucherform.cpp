#include "vouchers/forms/voucherform.h"

#include "button/testbutton.h"
#include "core/company/companysettings.h"
#include "core/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/documentprint.h"
#include "core/kit/entryfields.h"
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
#include "core/entryroutines.h"
#include "core/labels.h"
#include "core/lookups.h"
#include "core/masternames.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/pick/masterpickers.h"
#include "core/session.h"
#include "core/validators.h"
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

// The editors in the order of the grid's columns 1 to 6.
const char *const EditorNames[] = { "TxtGrdGeneralLedger", "TxtGrdSubLedger", "TxtGrdAgent", "TxtGrdClass" };

QString formatAmount(const Amount &amount)
{
    return amount.format(session().AmountFormat);
}

pick::MasterPick listOf(int searchKey, bool byShortName = false)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.byShortName = byShortName;
    return list;
}

} // namespace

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

VoucherForm::VoucherForm(const vouchers::VoucherKind &kind, db::Connection &company, db::Connection &local,
                         AmountNames names, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_company(company)
    , m_local(local)
    , m_names(std::move(names))
{
    setObjectName(kind.form);
}

VoucherForm::~VoucherForm() = default;

RecordMode VoucherForm::mode() const
{
    return m_modes->mode();
}

QLineEdit *VoucherForm::currencyBox() const
{
    return m_currency;
}

QLineEdit *VoucherForm::rateBox() const
{
    return m_rate;
}

QLineEdit *VoucherForm::lineLedgerEditor() const
{
    return m_editors.at(0);
}

QString VoucherForm::cellText(int row, Column column) const
{
    const int col = m_columnAt[column];
    return col < 0 ? QString() : m_grid->model().text(row, col);
}

void VoucherForm::setCellText(int row, Column column, const QString &text)
{
    const int col = m_columnAt[column];
    if (col >= 0)
        m_grid->model().setText(row, col, text);
}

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
    m_gridColumns = next;
}

bool VoucherForm::prepareSave(vouchers::Voucher &)
{
    return true;
}

VoucherAdjustmentDialog &VoucherForm::adjustmentDialog()
{
    if (!m_dialog) {
        m_ownDialog = std::make_unique<WindowVoucherAdjustment>(m_company, this);
        m_dialog = m_ownDialog.get();
    }
    return *m_dialog;
}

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

AmountTotal VoucherForm::secondTotal() const
{
    return m_totSecond ? columnTotal(SecondAmount) : AmountTotal {};
}

AmountTotal VoucherForm::columnTotal(Column column) const
{
    // Each cell was refused at its box unless a column keeps it; their sum may be more.
    AmountTotal total;
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row)
        total += vouchers::leadingAmount(cellText(row, column));
    return total;
}

void VoucherForm::setNewMasterForms(const QString &ledger, const QString &subLedger, const QString &agent,
                                    const QString &currency)
{
    const QString forms[] = { ledger, subLedger, agent };
    for (int i = 0; i < 3; ++i) {
        if (m_editors.at(i))
            m_keys->setMasterForm(m_editors.at(i), forms[i]);
    }
    m_keys->setMasterForm(m_currency, currency);
}

void VoucherForm::dropCopyAndPrint()
{
    m_copy->hide();
    m_print->hide();
}

bool VoucherForm::checkFinishedLine(const vouchers::VoucherLine &, const QList<vouchers::VoucherLine> &)
{
    return true;
}

void VoucherForm::setupDocumentForm()
{
    // The voucher switches decide the grid's columns, the currency and the narration.
    try {
        LoadEntryControl(m_company, u"Voucher"_s);
    } catch (const db::Error &) {
        // The switches stay as they were; the form works without its optional columns.
    }
    build();
    setWhiteBackground(this);
    setWindowTitle(m_kind.browseCaption());
    SetToolbarTips(*this);
    m_modes->setEditMode(true, false);
    setEntryMode(RecordMode::Browse);
    layoutItemGrid();
    clearDocumentForm();
}

void VoucherForm::build()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    m_toolbar = new RecordToolbar(this);
    auto *toolbarRow = new QHBoxLayout;
    toolbarRow->addWidget(m_toolbar);
    m_copy = makeButton(this, u"TrbCopy"_s, QString());
    m_copy->setToolTip(u"Copy"_s);
    m_print = makeButton(this, u"TrbPrint"_s, QString());
    m_print->setToolTip(u"Print"_s);
    for (pressel::TestButton *button : { m_copy, m_print }) {
        button->setFixedSize(px(450), py(450));
        toolbarRow->addWidget(button);
    }
    m_copy->setCaption(u"Cp"_s);
    m_print->setCaption(u"Pr"_s);
    connect(m_print, &QAbstractButton::clicked, this, [this] {
        if (DocumentPrinting *printing = documentPrinting())
            printing->printButton(this, m_kind.source, m_vno->text());
    });
    toolbarRow->addStretch();

    auto *header = new QFrame(this);
    header->setObjectName(u"FraHeader"_s);
    header->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(header);
    auto *grid = new QGridLayout(header);
    const auto label = [header](const QString &text) { return new QLabel(text, header); };
    const auto listButton = [&](const QString &name) {
        auto *button = makeButton(header, name, u"..."_s);
        button->setFixedSize(px(300), py(300));
        return button;
    };
    const auto withButton = [&](QWidget *box, QWidget *button) {
        auto *cell = new QHBoxLayout;
        cell->addWidget(box);
        cell->addWidget(button);
        cell->addStretch();
        return cell;
    };

    m_vno = new ui::MaskedBox(header);
    m_vno->setObjectName(u"TxtVNo"_s);
    m_vno->setFixedWidth(px(1800));
    m_dumpVno = listButton(u"DumpVno"_s);
    m_date = new ui::MaskedBox(header);
    m_date->setObjectName(u"TxtVdate"_s);
    m_date->setFixedWidth(px(1300));
    m_date->setEditMask(DateMask);
    int row = 0;
    grid->addWidget(label(m_kind.numberLabel), row, 0);
    grid->addLayout(withButton(m_vno, m_dumpVno), row, 1);
    grid->addWidget(label(m_kind.dateLabel), row, 2);
    grid->addWidget(m_date, row, 3);
    ++row;
    buildHeader(grid, row);

    m_currency = new QLineEdit(header);
    m_currency->setObjectName(u"TxtCurrency"_s);
    m_currency->setFixedWidth(px(1300));
    m_dumpCurrency = listButton(u"DumpCurrency"_s);
    m_rate = new QLineEdit(header);
    m_rate->setObjectName(u"TxtCurrRate"_s);
    m_rate->setFixedWidth(px(1300));
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label(u"Currency"_s), row, 0);
    grid->addLayout(withButton(m_currency, m_dumpCurrency), row, 1);
    grid->addWidget(label(m_kind.rateLabel), row, 2);
    grid->addWidget(m_rate, row, 3);
    ++row;
    m_remarks = new QLineEdit(header);
    m_remarks->setObjectName(u"TxtRemarks"_s);
    m_remarks->setMaxLength(1024);
    grid->addWidget(label(u"Remarks"_s), row, 0);
    grid->addWidget(m_remarks, row, 1, 1, 3);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"Grid"_s);
    const int amounts = m_singleAmount ? 1 : 2;
    m_grid->setFixedSize(px(m_widths.lineNumber + m_widths.lineColumns + amounts * m_widths.amount + 400), py(3600));
    m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);
    if (m_whiteFixedCells)
        m_grid->setFixedBackColour(0xFFFFFF);
    m_grid->setProperty(ui::Grid::HandlesEnterProperty, true);
    m_editor = new ui::GridRowEditor(m_grid);
    for (int col = Particulars; col <= SecondAmount; ++col) {
        if (m_columnAt[col] < 0) {
            m_editors << nullptr;
            continue;
        }
        QLineEdit *box = col == Class ? new ui::MaskedBox : new QLineEdit;
        const QString name = col == FirstAmount ? m_names.firstEditor
            : col == SecondAmount               ? m_names.secondEditor
                                                : QLatin1String(EditorNames[col - Particulars]);
        box->setObjectName(name);
        m_editor->addEditor(m_columnAt[col], box);
        m_editors << box;
    }
    m_grid->installEventFilter(this);
    m_itemInfo = new QLabel(this);
    m_itemInfo->setObjectName(u"LblItemInfo"_s);

    auto *totals = new QHBoxLayout;
    const auto total = [&](const QString &name, const QString &caption) {
        QLineEdit *box = figureBox(this, name, px(1300));
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(box);
        return box;
    };
    totals->addWidget(m_itemInfo, 1);
    m_totFirst = total(m_names.firstTotalBox, m_names.firstTotalLabel);
    if (!m_singleAmount)
        m_totSecond = total(m_names.secondTotalBox, m_names.secondTotalLabel);

    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(toolbarRow);
    outer->addWidget(header);
    outer->addWidget(m_grid);
    outer->addLayout(totals);
    outer->addLayout(buttons.row);

    m_keys = FormConventions::install(this);
    m_modes = new RecordModes(*this, *m_toolbar, *m_keys,
                              { m_kind.name, m_kind.browseCaption(), m_ok, m_cancel, true });
    // The grid stays open in every mode, so that its scroll bars show a browsed voucher's
    // every line; lines are opened only in NEW and EDIT.
    QList<QWidget *> fields { m_vno, m_dumpVno, m_date, m_remarks, m_totFirst };
    if (m_totSecond)
        fields << m_totSecond;
    fields << headerFields();
    QList<QWidget *> closed { m_rate };
    closed << closedHeaderFields();
    (session().Currency ? fields : closed) << m_currency << m_dumpCurrency;
    m_modes->setFields(fields);
    m_modes->setClosedByEditMode(closed);
    m_modes->setFocusField(m_vno);
    m_modes->setDeleteFields({ m_vno, m_dumpVno });
    m_modes->setToolbarExtras({ m_copy });
    m_modes->setClear([this] { clearDocumentForm(); });
    m_modes->setShow([this](const db::Rows::Row &record) {
        try {
            loadDocument(m_kind.load(m_company, record));
        } catch (const db::Error &error) {
            showPlain(error.serverText());
        }
    });
    m_modes->setBrowse(m_company, [this] { return m_kind.browseQuery(); });
    m_modes->setCancelGuard([this] {
        QWidget *focus = QApplication::focusWidget();
        if (!m_editor->isShown() || !m_editors.contains(focus))
            return false;
        hideRowEditor();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    });
    connect(m_modes, &RecordModes::modeChanged, this, [this](RecordMode mode) {
        setEntryMode(mode);
        if (mode == RecordMode::New)
            newVoucher();
    });
    connect(m_copy, &QAbstractButton::clicked, this, &VoucherForm::copy);
    connect(m_ok, &QAbstractButton::clicked, this, &VoucherForm::ok);

    m_keys->setListField(
        m_vno, [this](int key) { openNumberList(key); }, m_dumpVno);
    m_keys->setPopUpTyping(m_vno, [] { return false; });
    m_keys->setCheck(m_vno, [this] { return checkNumber(); });
    m_keys->setCheck(m_date, [this] { return checkDate(); });
    m_keys->setListField(
        m_currency,
        [this](int key) {
            const QString picked = pickListed(this, m_company, pick::Master::Currency, listOf(key));
            if (!picked.isEmpty()) {
                m_currency->setText(picked);
                fillCurrencyRate();
            }
        },
        m_dumpCurrency);
    m_keys->setCheck(m_currency, [this] { return checkCurrency(); });
    connect(m_currency, &QLineEdit::textChanged, this, &VoucherForm::currencyChanged);
    m_keys->setNumeric(m_rate, true);
    m_keys->setCheck(m_rate, [this] {
        if (!m_rate->text().trimmed().isEmpty())
            m_rate->setText(formatAmount(vouchers::leadingAmount(m_rate->text())));
        return true;
    });
    m_keys->setListField(m_remarks, [this](int key) {
        takePick(m_remarks, pickListed(this, m_company, pick::Master::Narration, listOf(key)));
    });
    m_keys->setPopUpTyping(m_remarks, [] { return false; });

    // The line editors: lists, checks, numbers, and Enter handled here.
    for (QLineEdit *editor : std::as_const(m_editors)) {
        if (!editor)
            continue;
        m_keys->setOwnsEnter(editor);
        m_keys->setCheck(editor, [this, editor] { return editorCheck(editor); });
    }
    m_keys->setListField(m_editors.at(0), [this](int key) { openLineLedgerList(key); });
    m_keys->setListField(m_editors.at(1), [this](int key) {
        takePick(m_editors.at(1),
                 pickListed(this, m_company, pick::Master::SubLedger, listOf(key, session().LedgerStName)));
    });
    if (m_editors.at(2)) {
        m_keys->setListField(m_editors.at(2), [this](int key) {
            takePick(m_editors.at(2), pickListed(this, m_company, pick::Master::Agent, listOf(key)));
        });
    }
    if (m_editors.at(3))
        m_keys->setListField(m_editors.at(3), [this](int) { pickClassField(m_company, m_editors.at(3)); });
    for (QLineEdit *editor : { m_editors.at(4), m_editors.at(5) }) {
        if (editor)
            m_keys->setNumeric(editor, true);
    }
    for (QLineEdit *editor : { m_editors.at(3), m_editors.at(4), m_editors.at(5) }) {
        if (editor)
            editor->installEventFilter(this);
    }
    connect(m_editor, &ui::GridRowEditor::enterPressed, this, &VoucherForm::editorEnter);
    connect(m_editor, &ui::GridRowEditor::hidden, this, [this] {
        m_narrationBuffer.clear();
        if (m_grid->isEnabled())
            m_ok->setEnabled(true);
    });
    connect(m_grid, &ui::Grid::returnPressed, this, [this] {
        if (m_grid->isEnabled() && (mode() == RecordMode::New || mode() == RecordMode::Edit))
            showRowEditor();
    });
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int clickedRow, int col) {
        // A line's cell: below the headings and right of the line numbers.
        if (m_doubleClickOpensLine && clickedRow >= 1 && col >= Particulars && m_grid->isEnabled()
            && (mode() == RecordMode::New || mode() == RecordMode::Edit))
            showRowEditor();
    });
    connect(m_grid, &ui::Grid::enterCell, this, [this](int current, int) {
        if (!m_editor->isShown())
            showLineLedgerInfo(cellText(current, Particulars));
    });
}

void VoucherForm::setEntryMode(RecordMode mode)
{
    // The record modes have set the toolbar, the fields, OK and Cancel; the form's own part.
    m_copy->setEnabled(mode == RecordMode::Browse);
    m_print->setEnabled(mode == RecordMode::Browse && documentPrints(m_kind.source));
    hideRowEditor();
    m_ok->setEnabled(mode != RecordMode::Browse);
}

void VoucherForm::clearDocumentForm()
{
    m_vno->setEditMask(ui::Mask());
    m_vno->clear();
    m_itemInfo->clear();
    const bool keep = mode() == RecordMode::New;
    if (!keep) {
        m_date->setEditMask(DateMask);
        m_currency->clear();
        m_rate->clear();
    }
    clearHeader(keep);
    m_remarks->clear();
    m_totFirst->clear();
    if (m_totSecond)
        m_totSecond->clear();
    hideRowEditor();
    layoutItemGrid();
    m_adjustments.clear();
}

void VoucherForm::newVoucher()
{
    try {
        m_date->setText(SetDefaultEntryDate(m_company, m_local, m_kind.masterTable, u"VDate"_s, m_date->text()));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    m_numberingScheme.clear();
    proposeNumber();
    if (!m_vno->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
    afterNew();
}

void VoucherForm::proposeNumber()
{
    m_numberTakenAtSave = false;
    if (!m_kind.numbered)
        return;
    try {
        const DocumentNumber number
            = GenerateDocumentNo(m_company, m_kind.source, m_numberingScheme, chooseNumberingScheme,
                                 m_kind.readDate(m_local, m_date->text()).day);
        m_numberingScheme = number.schemeName;
        if (number.schemeApplied) {
            m_vno->setEditMask(number.mask.isNone() ? ui::Mask()
                                                    : ui::Mask::numbering(number.mask.prefix, number.mask.places,
                                                                          number.mask.place, number.mask.suffix));
            m_vno->setText(number.number);
            m_vno->setEnabled(number.boxEnabled);
            m_numberTakenAtSave = !number.boxEnabled;
        } else {
            SelectAllText(m_vno);
        }
        if (!number.message.isEmpty())
            showInformation(number.message);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

void VoucherForm::openForNew()
{
    m_modes->openForNew();
}

void VoucherForm::openNumberList(int searchKey)
{
    WindowPickerUi ui(this);
    try {
        const QString picked
            = pick::ShowVoucherList(ui, m_company, m_kind.voucherList, pick::Single, {}, searchKey).first();
        if (!picked.isEmpty() && mode() != RecordMode::New)
            m_vno->setText(picked);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
    if (m_vno->isEnabled())
        m_vno->setFocus(Qt::OtherFocusReason);
}

bool VoucherForm::checkNumber()
{
    const QString number = m_vno->text();
    if (number.trimmed().isEmpty()) {
        showInformation(m_kind.numberBlank());
        return false;
    }
    try {
        const std::optional<vouchers::Voucher> found = vouchers::findVoucher(m_company, m_kind, number);
        if (mode() == RecordMode::New) {
            if (found) {
                showInformation(m_kind.numberDuplicate());
                return false;
            }
            return true;
        }
        if (!found) {
            showInformation(m_kind.numberMissing());
            return false;
        }
        loadDocument(*found);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
    return true;
}

bool VoucherForm::checkDate()
{
    const vouchers::VoucherDate date = m_kind.readDate(m_local, m_date->text());
    if (date.refusal)
        showInformation(date.refusal->message);
    return !date.refusal;
}

bool VoucherForm::checkCurrency()
{
    return fieldAccepted([this] { return ValidateCurrency(m_company, m_currency->text(), false); });
}

void VoucherForm::currencyChanged()
{
    m_rate->setEnabled(m_currency->isEnabled() && !m_currency->text().isEmpty());
}

void VoucherForm::fillCurrencyRate()
{
    m_dumpCurrency->setEnabled(m_currency->isEnabled());
    currencyChanged();
    if (m_currency->text().isEmpty())
        return;
    try {
        m_rate->setText(GetCurrencyRate(m_company, m_currency->text()));
    } catch (const db::Error &error) {
        showPlain(error.serverText());
    }
}

bool VoucherForm::acceptLineLedger(const LedgerFilter &filter)
{
    QLineEdit *ledger = lineLedgerEditor();
    if (!fieldAccepted([&] {
            return ValidateLedger(m_company, ledger->text(), true, QString(), session().LedgerStName, filter);
        }))
        return false;
    showLineLedgerInfo(ledger->text());
    return true;
}

void VoucherForm::showLineLedgerInfo(const QString &ledger)
{
    try {
        m_itemInfo->setText(ShowLedgerInfo(m_company, ledger, true));
    } catch (const db::Error &) {
        m_itemInfo->clear();
    }
}

void VoucherForm::copy()
{
    FrmInputBox box(&m_company, this);
    box.OpenFor = m_kind.copyWord;
    runModal(box);
    box.OpenFor.clear();
    const QString number = box.FldDesc;
    if (number.isEmpty())
        return;
    std::optional<vouchers::Voucher> found;
    try {
        found = vouchers::findVoucher(m_company, m_kind, number);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return;
    }
    if (!found) {
        showInformation(m_kind.copyNotFound);
        return;
    }
    m_modes->enterNew();
    const QString proposed = m_vno->text();
    loadDocument(m_kind.copy(*found));
    m_vno->setText(proposed);
    if (m_vno->isEnabled())
        m_vno->setFocus(Qt::OtherFocusReason);
}

void VoucherForm::loadDocument(const vouchers::Voucher &voucher)
{
    clearDocumentForm();
    m_vno->setText(voucher.vno);
    m_date->setText(voucher.date);
    showHeader(voucher);
    if (!voucher.currency.isEmpty()) {
        m_currency->setText(voucher.currency);
        m_rate->setText(voucher.rate);
    }
    m_remarks->setText(voucher.remarks);
    ui::GridModel &model = m_grid->model();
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
        setCellText(row, FirstAmount, line.firstAmount > Amount {} ? formatAmount(line.firstAmount) : QString());
        setCellText(row, SecondAmount, line.secondAmount > Amount {} ? formatAmount(line.secondAmount) : QString());
        setCellText(row, Narration, line.narration);
    }
    m_adjustments = voucher.adjustments;
    setParticularsWidth(m_widths.scrollBarRowsAdding);
    recalcTotals();
    afterLoad();
}

// ---- The grid and its editors ----

void VoucherForm::layoutItemGrid()
{
    const Session &s = session();
    ui::GridModel &model = m_grid->model();
    model.clear();
    model.setCols(m_gridColumns);
    model.setFixedCols(1);
    model.setFixedRows(1);
    model.setRows(2);
    const int sub = s.SubLedger ? m_widths.subLedger : 0;
    const int agent = s.Agent ? m_widths.agent : 0;
    const int classes = s.Class ? m_widths.classes : 0;
    m_particularsWidth = m_widths.lineColumns - sub - agent - classes;
    struct Layout
    {
        QString heading;
        int width;
        ui::CellAlignment alignment;
    };
    const Layout columns[ColumnCount] = {
        { u"S.No"_s, m_widths.lineNumber, ui::CellAlignment::RightCentre },
        { u"Particulars"_s, m_particularsWidth, ui::CellAlignment::LeftCentre },
        { u"Sub Ledger"_s, sub, ui::CellAlignment::LeftCentre },
        { u"Agent"_s, agent, ui::CellAlignment::LeftCentre },
        { u"Class"_s, classes, ui::CellAlignment::LeftCentre },
        { m_names.firstHeading, m_widths.amount, ui::CellAlignment::RightCentre },
        { m_names.secondHeading, m_widths.amount, ui::CellAlignment::RightCentre },
        { u"Narration"_s, 0, ui::CellAlignment::LeftCentre },
    };
    for (int logical = 0; logical < ColumnCount; ++logical) {
        const int col = m_columnAt[logical];
        if (col < 0)
            continue;
        model.setText(0, col, columns[logical].heading);
        model.setColWidth(col, columns[logical].width);
        model.setColAlignment(col, columns[logical].alignment);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    m_grid->setCurrentCell(1, Particulars);
    hideRowEditor();
}

void VoucherForm::setParticularsWidth(int threshold)
{
    const int rows = m_grid->model().rows();
    m_grid->model().setColWidth(Particulars,
                                rows >= threshold ? m_particularsWidth - m_widths.scrollBarRoom : m_particularsWidth);
}

void VoucherForm::setAmountTabOrder(bool firstInOrder, bool secondInOrder)
{
    if (m_editors.at(4))
        m_editors.at(4)->setFocusPolicy(firstInOrder ? Qt::StrongFocus : Qt::ClickFocus);
    if (m_editors.at(5))
        m_editors.at(5)->setFocusPolicy(secondInOrder ? Qt::StrongFocus : Qt::ClickFocus);
}

void VoucherForm::showRowEditor()
{
    const int row = m_grid->row();
    if (row < 1)
        return;
    setCellText(row, SNo, QString::number(row));
    if (auto *classBox = static_cast<ui::MaskedBox *>(m_editors.at(3))) {
        classBox->setEditMask(ui::Mask());
        classBox->setEditMask(session().ClassMask);
    }
    m_narrationBuffer = cellText(row, Narration);
    m_editor->show(m_editors.at(0));
    if (!m_okWhileEditing)
        m_ok->setEnabled(false);
}

void VoucherForm::commitRowEditor()
{
    const int row = m_editor->row();
    if (row < 1)
        return;
    m_editor->commit();
    setCellText(row, Narration, m_narrationBuffer);
    recalcTotals();
}

void VoucherForm::hideRowEditor()
{
    if (m_editor)
        m_editor->hide();
    m_narrationBuffer.clear();
    if (m_ok && m_grid && m_grid->isEnabled())
        m_ok->setEnabled(true);
}

void VoucherForm::recalcTotals()
{
    m_totFirst->setText(firstTotal().format(session().AmountFormat));
    if (m_totSecond)
        m_totSecond->setText(secondTotal().format(session().AmountFormat));
}

void VoucherForm::deleteRow()
{
    ui::GridModel &model = m_grid->model();
    const int row = m_grid->row();
    if (row < 1)
        return;
    removeLineAdjustments(m_adjustments, row);
    if (model.rows() < 3) {
        layoutItemGrid();
    } else {
        model.removeItem(row);
        setParticularsWidth(m_widths.scrollBarRowsDeleting);
        for (int r = 1; r < model.rows(); ++r)
            setCellText(r, SNo, QString::number(r));
    }
    m_grid->setCurrentCell(std::min(row, model.rows() - 1), Particulars);
    m_grid->setFocus(Qt::OtherFocusReason);
    recalcTotals();
}

QLineEdit *VoucherForm::nextEditor(QLineEdit *from) const
{
    for (qsizetype i = m_editors.indexOf(from) + 1; i < m_editors.size(); ++i) {
        QLineEdit *editor = m_editors.at(i);
        if (editor && editor->isVisible() && editor->isEnabled() && (editor->focusPolicy() & Qt::TabFocus))
            return editor;
    }
    return nullptr;
}

bool VoucherForm::editorCheck(QLineEdit *editor)
{
    const qsizetype index = m_editors.indexOf(editor);
    try {
        switch (index) {
        case 0:
            return checkLineLedger();
        case 1:
        case 2: {
            const Validation check = index == 1
                ? ValidateSubLedger(m_company, editor->text(), false, session().LedgerStName)
                : ValidateAgent(m_company, editor->text(), false);
            if (!check.accepted && !check.message.isEmpty())
                showInformation(check.message);
            return check.accepted;
        }
        case 3:
            return validateClassField(m_company, editor);
        case 4:
        case 5: {
            const Amount value = vouchers::leadingAmount(editor->text());
            if (!editor->text().trimmed().isEmpty()) {
                editor->setText(formatAmount(value));
                QLineEdit *other = m_editors.at(index == 4 ? 5 : 4);
                if (value > Amount {} && other)
                    other->clear();
            }
            if (!m_kind.amountNotPositive.isEmpty() && value <= Amount {}) {
                showInformation(m_kind.amountNotPositive);
                return false;
            }
            return true;
        }
        default:
            return true;
        }
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return false;
    }
}

void VoucherForm::editorEnter(QLineEdit *editor)
{
    const qsizetype index = m_editors.indexOf(editor);
    if (index == 0 && editor->text().isEmpty() && !cellText(1, Particulars).isEmpty()) {
        // Enter on an empty line ends the entry of lines.
        hideRowEditor();
        m_ok->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (index == 4 && m_singleAmount) {
        // The one amount finishes the line; an amount of 0 or less is refused there.
        if (!editor->text().trimmed().isEmpty())
            editor->setText(formatAmount(vouchers::leadingAmount(editor->text())));
        finishLine();
        return;
    }
    if (!editorCheck(editor)) {
        editor->setFocus(Qt::OtherFocusReason);
        SelectAllText(editor);
        return;
    }
    if (index == 4) {
        if (m_firstAmountFinishesLine && !vouchers::leadingAmount(editor->text()).isZero()) {
            finishLine();
            return;
        }
        m_editors.at(5)->setFocus(Qt::OtherFocusReason);
        SelectAllText(m_editors.at(5));
        return;
    }
    if (index == 5) {
        finishLine();
        return;
    }
    QLineEdit *next = nextEditor(editor);
    if (!next)
        next = m_editors.at(5) ? m_editors.at(5) : m_editors.at(4);
    next->setFocus(Qt::OtherFocusReason);
    SelectAllText(next);
}

void VoucherForm::finishLine()
{
    const int row = m_editor->row();
    if (row < 1)
        return;
    vouchers::VoucherLine line;
    line.sno = row;
    line.ledger = m_editors.at(0)->text();
    QLineEdit *second = secondAmountEditor();
    line.firstAmount = vouchers::leadingAmount(m_editors.at(4)->text());
    if (second)
        line.secondAmount = vouchers::leadingAmount(second->text());
    if (!checkFinishedLine(line, gather().lines))
        return;
    // A kind without a blank-amount message (the notes) lets a line stand with no amount.
    if (!m_kind.lineAmountBlank.isEmpty() && line.firstAmount <= Amount {} && line.secondAmount <= Amount {}) {
        showInformation(m_kind.lineAmountBlank);
        QLineEdit *amount = second ? second : m_editors.at(4);
        if (amount->isVisible() && amount->isEnabled()) {
            amount->setFocus(Qt::OtherFocusReason);
            SelectAllText(amount);
        }
        return;
    }

    // The line's settlements, worked on a copy of the set: what no longer fits its ledger
    // or side goes, then the dialog opens for a ledger settled bill by bill. Only a line
    // that is committed changes the set; Cancel, or a line abandoned, leaves it as it was.
    AdjustmentSet adjustments = m_adjustments;
    const QString side = m_kind.adjustmentSide(line);
    if (m_kind.writesAdjustments && m_kind.settlesLines && !side.isEmpty()) {
        try {
            vouchers::dropStaleAdjustments(m_company, adjustments, line, side);
        } catch (const db::Error &error) {
            showPlain(error.serverText());
        }
        Amount rate = vouchers::leadingAmount(m_rate->text());
        const Amount amount = line.firstAmount > Amount {} ? line.firstAmount : line.secondAmount;
        if (!openVoucherAdjustment(m_company, adjustmentDialog(), line.ledger, side, m_vno->text(),
                                   m_kind.source, QString::number(row), amount, adjustments, rate)) {
            m_editors.at(line.firstAmount > Amount {} ? 4 : 5)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (session().Desc) {
        m_narrationBuffer = editLineNarration(m_company, this, m_kind.narrationCaption, m_narrationBuffer);
    }

    ui::GridModel &model = m_grid->model();
    if (row == model.rows() - 1) {
        model.setRows(model.rows() + 1);
        setParticularsWidth(m_widths.scrollBarRowsAdding);
    }
    m_adjustments = adjustments;
    commitRowEditor();
    m_editor->hide();
    m_grid->setCurrentCell(row + 1, Particulars);
    showRowEditor();
}

bool VoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (mode() == RecordMode::New || mode() == RecordMode::Edit)
            deleteRow();
        return true;
    }
    if (watched == m_grid && !m_rowStaysMarked) {
        if (event->type() == QEvent::FocusOut) {
            m_grid->setRowHighlight(ui::Grid::RowHighlight::None);
            m_itemInfo->clear();
        } else if (event->type() == QEvent::FocusIn) {
            m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);
            if (!m_editor->isShown())
                showLineLedgerInfo(cellText(m_grid->row(), Particulars));
        }
    }
    if (event->type() == QEvent::FocusIn) {
        auto *editor = qobject_cast<QLineEdit *>(watched);
        if (editor && m_editors.indexOf(editor) >= 3)
            SelectAllText(editor);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Save ----

vouchers::Voucher VoucherForm::gather() const
{
    vouchers::Voucher voucher;
    voucher.vno = m_vno->text();
    voucher.date = m_date->text();
    voucher.currency = m_currency->text();
    voucher.rate = m_rate->text();
    voucher.remarks = m_remarks->text();
    gatherHeader(voucher);
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row) {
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
    voucher.adjustments = m_adjustments;
    return voucher;
}

void VoucherForm::focusOn(vouchers::Focus focus)
{
    QWidget *target = nullptr;
    switch (focus) {
    case vouchers::Focus::Number:
        target = m_vno;
        break;
    case vouchers::Focus::Date:
        target = m_date;
        break;
    case vouchers::Focus::Grid:
        target = m_grid;
        break;
    case vouchers::Focus::Party:
        target = partyBox();
        break;
    case vouchers::Focus::ChequeDate:
    case vouchers::Focus::None:
        return;
    }
    if (target && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        SelectAllText(target);
    }
}

void VoucherForm::ok()
{
    const RecordMode current = mode();
    const vouchers::Voucher voucher = gather();
    if (const auto refusal = vouchers::checkVoucher(m_local, m_kind, voucher, current)) {
        showInformation(refusal->message);
        focusOn(refusal->focus);
        return;
    }
    // Every question is answered before the unit of work begins, so that no lock is held
    // while the user thinks.
    try {
        const CheckAnswer answer = m_kind.question(m_company, voucher, current);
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

    vouchers::SaveResult saved;
    try {
        vouchers::Voucher toSave = voucher;
        if (current != RecordMode::Delete && !prepareSave(toSave))
            return;
        saved = vouchers::saveVoucher(m_company, m_local, m_kind, toSave, current,
                                      { m_numberTakenAtSave, m_numberingScheme });
    } catch (const db::Error &error) {
        showError(documentSaveFailure(error));
        return;
    } catch (const decimal::FigureTooLarge &) {
        // A local amount (the line's amount at the voucher's rate) that no column keeps.
        showInformation(decimal::tooLargeMessage());
        return;
    }
    if (!saved.refusal.isEmpty()) {
        showInformation(saved.refusal);
        return;
    }
    if (current == RecordMode::New && m_numberTakenAtSave && saved.vno != masters::typedName(voucher.vno))
        showInformation(m_kind.name + u" saved as "_s + saved.vno + u"."_s);
    if (current != RecordMode::Delete) {
        if (DocumentPrinting *printing = documentPrinting())
            printing->afterSave(this, m_kind.source, saved.vno);
    }

    m_modes->saved();
    if (current == RecordMode::New)
        proposeNumber();
    if (m_vno->isEnabled())
        m_vno->setFocus(Qt::OtherFocusReason);
    else if (m_date->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
}

void VoucherForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnMainWindow(this);
    }
}

void VoucherForm::closeEvent(QCloseEvent *event)
{
    // A voucher half typed is not dropped without a word.
    bool entered = false;
    if (m_editor->isShown()) {
        for (QLineEdit *box : std::as_const(m_editors))
            entered = entered || (box && !box->text().trimmed().isEmpty());
    }
    for (int row = 1; row < m_grid->model().rows() && !entered; ++row)
        entered = !cellText(row, Particulars).isEmpty();
    if (!m_modes->mayClose(entered)) {
        event->ignore();
        return;
    }
    m_modes->browseSet().close();
    event->accept();
}

} // namespace vantrel
