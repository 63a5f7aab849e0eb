/*
 * Shows the open company's one settings row on five tabs and writes it back on OK. The constructor
 * builds the tabs first, then reads the stamp and the row, and showRow() spreads the row over the
 * boxes; row() gathers the boxes again for ok(), so the two must mirror each other field by field.
 * Ledger boxes and warning lists sit in arrays indexed like the row's own arrays, and both methods
 * go through every slot, so each slot needs its box before either runs. After a save the program's
 * settings are loaded again before the form closes.
 */
#include "admin/forms/frmsystemcontrol.h"

#include "admin/forms/adminfields.h"
#include "core/company/companysettings.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/typedwork.h"
#include "core/entry/messages.h"
#include "core/forms/mainwindow.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "platform/db/connection.h"
#include "platform/ui/screen.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtGui/QShowEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

using admin::ControlLedger;

namespace {

// The formats run from no decimals to eight. The chosen text itself is what row() puts in the
// settings row, not its place in the list.
const QStringList kFormats { u"0"_s,       u"0.0"_s,      u"0.00"_s,      u"0.000"_s,     u"0.0000"_s,
                             u"0.00000"_s, u"0.000000"_s, u"0.0000000"_s, u"0.00000000"_s };
// The first letter of each item is the stored mode: row() takes N, W or B from it, and
// warningIndex() turns that letter back into the item's place. Reordering or rewording the items
// means changing both.
const QStringList kWarningItems { u"No"_s, u"Warning"_s, u"Block"_s };

// Chooses `text` in a list of formats, adding it when the list lacks it.
void chooseFormat(QComboBox *combo, const QString &text)
{
    // findText() matches the whole text, case included, so a stored format such as "#,##0.00" is
    // appended as an item of its own and a later save writes it back unchanged.
    if (combo->findText(text) < 0)
        combo->addItem(text);
    // Looked up again because the item may have been added just above; either way the index is now
    // valid.
    combo->setCurrentIndex(combo->findText(text));
}

// Gives the place of a stored mode in kWarningItems: 'W' is 1, 'B' is 2, and anything else, a null
// character included, falls to 0, "No".
int warningIndex(QChar mode)
{
    return mode == u'W' ? 1 : mode == u'B' ? 2 : 0;
}

// A tab of the form: a white frame whose grid takes the fields from the top.
std::pair<QFrame *, QGridLayout *> systemControlPage(QTabWidget *tabs, const QString &title,
                                                     const QString &frameName)
{
    // The frame is both the tab's page and the parent of its fields, so callers need it together
    // with the grid.
    QFrame *frame = admin::whiteFrame(tabs, frameName);
    tabs->addTab(frame, title);
    auto *grid = new QGridLayout;
    auto *outer = new QVBoxLayout(frame);
    outer->addLayout(grid);
    outer->addStretch();
    return { frame, grid };
}

// Adds a labelled list to the grid and returns it, so that the caller can keep it for showRow()
// and row().
QComboBox *systemControlCombo(QWidget *parent, QGridLayout *grid, const QString &name, const QString &label,
                              const QStringList &items)
{
    QComboBox *c = admin::listBox(parent, name, items, 1600);
    admin::addRow(grid, label, c);
    return c;
}

// A check box carries its own caption, so it takes the next row across all three columns instead
// of a label and a field.
QCheckBox *systemControlCheck(QWidget *parent, QGridLayout *grid, const QString &name, const QString &caption)
{
    QCheckBox *c = admin::checkBox(parent, name, caption);
    grid->addWidget(c, grid->rowCount(), 0, 1, 3);
    return c;
}

} // namespace

// The order matters: build() creates the boxes that showRow() fills, and the typed work is taken
// only after the stored values are in them. If the reading fails, the server's text is shown and
// the form still opens, with its boxes as build() left them.
FrmSystemControl::FrmSystemControl(db::Connection &company, db::Connection &system, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
    , m_system(system)
{
    setObjectName(u"FrmSystemControl"_s);
    setWindowTitle(u"System Control"_s);
    setWhiteBackground(this);
    build();
    try {
        // The stamp is read before the row. If another desk saves between the two reads, the form
        // holds an older stamp with newer values, which a comparison at saving can notice; the
        // other way round, old values would carry the new stamp.
        m_loadedStamp = admin::settingsStamp(m_company, admin::SettingsTable::SystemControl);
        showRow(admin::readSystemControl(m_company, session().DateMode));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    m_tabs->setCurrentIndex(0);
    // Cancel, Esc, the close button and the program's closing ask before a changed setting goes.
    m_typed = new TypedWork(*this);
    m_typed->guardClose();
    // Taken after showRow(), so that filling the boxes does not itself count as a change.
    m_typed->take();
    placeWhenFirstShown(this);
}

// Makes one ledger box with its "..." button, list and check, all three governed by the same
// ControlLedger value. The lambdas keep the box's pointer and read its text when they run, not
// when they are set up.
QWidget *FrmSystemControl::ledgerBox(QWidget *page, QGridLayout *grid, ControlLedger ledger,
                                     const QString &box, const QString &dump, const QString &label)
{
    QLineEdit *edit = admin::textBox(page, box, 50, 3600);
    auto *button = makeButton(page, dump, u"..."_s);
    // Without a focus policy the button is skipped by Tab, and clicking it does not take the focus
    // away from the box.
    button->setFocusPolicy(Qt::NoFocus);
    admin::addRow(grid, label, edit, button);
    // The enum value is the slot, and showRow() and row() use every slot up to ControlLedgerCount
    // without a null test. A ledger added to the enum needs its ledgerBox() call in
    // buildLedgerPages() too.
    m_ledgers[std::size_t(ledger)] = edit;
    auto *keys = FormConventions::install(this);
    keys->setListField(
        edit,
        [this, edit, ledger](int searchKey) {
            // The search key is passed on to the picker, and the query limits the list to the
            // ledgers that belong to this box.
            pick::MasterPick p;
            p.searchKey = searchKey;
            p.query = admin::ledgerListQuery(admin::ledgerListOf(ledger));
            takePick(edit, admin::pickFrom(this, m_company, pick::Master::Ledger, p).first());
        },
        button);
    // Ledgers are named by description here, whatever LedgerStName says.
    keys->setCheck(edit, admin::validatorCheck([this, edit, ledger] {
                       // admittedLedgers() gives the check the set that this particular box
                       // accepts, so a ledger typed by hand is held to the box's own rule just as
                       // the list is.
                       return ValidateLedger(m_company, edit->text(), false, QString(), false,
                                             admin::admittedLedgers(ledger));
                   }));
    return edit;
}

// The billing-term counterpart of ledgerBox(). The sales flag decides three things that must
// agree: which member holds the box, which master the list opens, and which validator runs.
QWidget *FrmSystemControl::termBox(QWidget *page, QGridLayout *grid, bool sales, const QString &box,
                                   const QString &dump)
{
    QLineEdit *edit = admin::textBox(page, box, 50, 3600);
    auto *button = makeButton(page, dump, u"..."_s);
    button->setFocusPolicy(Qt::NoFocus);
    admin::addRow(grid, u"Vat"_s, edit, button);
    (sales ? m_salesVat : m_purchaseVat) = edit;
    auto *keys = FormConventions::install(this);
    keys->setListField(
        edit,
        [this, edit, sales](int searchKey) {
            pick::MasterPick p;
            p.searchKey = searchKey;
            // An empty first field means nothing was picked, and the box then keeps its text.
            const pick::Picked picked = admin::pickFrom(
                this, m_company, sales ? pick::Master::SalesBillingTerm : pick::Master::PurchaseBillingTerm,
                p);
            // The list gives the term's code; the box shows its description.
            if (!picked.first().isEmpty())
                takePick(edit, picked.field(1));
        },
        button);
    // Both validators take the description, which is what the box holds after a pick as well.
    keys->setCheck(edit, admin::validatorCheck([this, edit, sales] {
                       return sales ? ValidateSalesBillingTerm(m_company, edit->text(), false)
                                    : ValidatePurchaseBillingTerm(m_company, edit->text(), false);
                   }));
    return edit;
}

// The pages come before buildTabKeys(), which collects ledger boxes that exist only once
// buildLedgerPages() has run.
void FrmSystemControl::build()
{
    auto *keys = FormConventions::install(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"SsTab1"_s);
    buildOptionPage(keys);
    buildLedgerPages();
    buildTabKeys();

    const OkCancel buttons = makeOkCancel(this);
    keys->setCancelButton(buttons.cancel);
    // Cancel must work while a box holds a ledger or term that fails its check; otherwise the user
    // could not leave without first correcting it.
    keys->setCausesValidation(buttons.cancel, false);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmSystemControl::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, [this] { closeForm(this); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons.row);
    resize(ui::twipsToPixelsX(8400, this), ui::twipsToPixelsY(6600, this));
}

// Only the first page needs the conventions object handed in, for its numeric box; the ledger and
// term boxes fetch theirs themselves.
void FrmSystemControl::buildOptionPage(FormConventions *keys)
{
    const auto combo = systemControlCombo;
    const auto check = systemControlCheck;
    auto [option, optionGrid] = systemControlPage(m_tabs, u"Option"_s, u"FrameOption"_s);
    auto *dateFrame = new QGroupBox(u"Date Format"_s, option);
    setWhiteBackground(dateFrame);
    m_date = new QRadioButton(u"Date"_s, dateFrame);
    m_date->setObjectName(u"Optdate"_s);
    m_miti = new QRadioButton(u"Miti"_s, dateFrame);
    m_miti->setObjectName(u"OptMiti"_s);
    // Each radio button is given the white background as well as the frame around the two.
    for (QRadioButton *option_ : { m_date, m_miti })
        setWhiteBackground(option_);
    auto *dateLayout = new QHBoxLayout(dateFrame);
    dateLayout->addWidget(m_date);
    dateLayout->addWidget(m_miti);
    // The date frame is put in row 0 by hand, across the three columns; the rows added afterwards
    // go below it.
    optionGrid->addWidget(dateFrame, 0, 0, 1, 3);
    m_currFormat = combo(option, optionGrid, u"CboCurrFormat"_s, u"Currency Format"_s, kFormats);
    m_qtyFormat = combo(option, optionGrid, u"CboQtyFormat"_s, u"Quantity Format"_s, kFormats);
    m_carry = check(option, optionGrid, u"ChkDateCarry"_s, u"Carry Last Voucher Date"_s);
    m_audit = check(option, optionGrid, u"ChkAudit"_s, u"Audit Trial"_s);
    m_popUp = check(option, optionGrid, u"ChkPopup"_s, u"Auto Popup"_s);
    m_ledgerStName = check(option, optionGrid, u"ChkLedgerStName"_s, u"Ledger Short Name Wise"_s);
    m_productStName = check(option, optionGrid, u"ChkProStName"_s, u"Product Short Name Wise"_s);
    m_gridLines = check(option, optionGrid, u"ChkRptGridline"_s, u"Reports Gridline"_s);
    m_gridFont = admin::textBox(option, u"TxtGridFnt"_s, 4, 800);
    m_gridFont->setAlignment(Qt::AlignRight);
    keys->setNumeric(m_gridFont, false);
    admin::addRow(optionGrid, u"Grid Font Size"_s, m_gridFont);
    auto *currencyFrame = new QGroupBox(u"Default Currency"_s, option);
    setWhiteBackground(currencyFrame);
    auto *currencyGrid = new QGridLayout(currencyFrame);
    m_currCode = admin::textBox(currencyFrame, u"TxtCurrCode"_s, 5, 900);
    m_currDesc = admin::textBox(currencyFrame, u"TxtCurrDesc"_s, 15, 2000);
    m_currUnit = admin::textBox(currencyFrame, u"TxtUnit"_s, 5, 900);
    admin::addRow(currencyGrid, u"Currency Code"_s, m_currCode);
    admin::addRow(currencyGrid, u"Currency"_s, m_currDesc);
    admin::addRow(currencyGrid, u"Unit"_s, m_currUnit);
    optionGrid->addWidget(currencyFrame, optionGrid->rowCount(), 0, 1, 3);
}

// The pages are added in the order that buildTabKeys() relies on: P/L and cash is tab 1, sales 2,
// purchase 3 and inventory 4, after the Option tab at 0.
void FrmSystemControl::buildLedgerPages()
{
    const auto page = [this](const QString &title, const QString &frameName) {
        return systemControlPage(m_tabs, title, frameName);
    };
    const auto combo = systemControlCombo;
    const auto check = systemControlCheck;

    // Profit and loss, cash and bank
    auto [pl, plGrid] = page(u"Pl/Cash Bank"_s, u"FramePl"_s);
    ledgerBox(pl, plGrid, ControlLedger::PLCode, u"TxtPlAccount"_s, u"DumpPL"_s, u"Profit & Loss"_s);
    ledgerBox(pl, plGrid, ControlLedger::CBCode, u"TxtCashBank"_s, u"DumpCashBank"_s, u"Cash Book"_s);
    // Unlike the other warnings this one is stored as its index, 0 to 2, not as a letter, so it
    // has its own items and no slot in m_warnings.
    m_negativeCash = combo(pl, plGrid, u"CboNegCashBalance"_s, u"Negative Cash Balance"_s,
                           { u"Ignore"_s, u"Warning"_s, u"Block"_s });

    // Sales
    auto [sales, salesGrid] = page(u"Sales"_s, u"FrameSales"_s);
    ledgerBox(sales, salesGrid, ControlLedger::SBCode, u"TxtSales"_s, u"DumpSales"_s, u"Sales A/C"_s);
    ledgerBox(sales, salesGrid, ControlLedger::SRCode, u"TxtSalesRet"_s, u"DumpSalesRet"_s,
              u"Sales Return A/C"_s);
    ledgerBox(sales, salesGrid, ControlLedger::DebtorsCode, u"TxtDebtors"_s, u"DumpDebtors"_s,
              u"Sundry Debtors"_s);
    termBox(sales, salesGrid, true, u"TxtSalesVat"_s, u"DumpSalesVat"_s);
    // The slots of m_warnings are fixed by number and must match the row's warnings: 0 and 1 are
    // the sales credit balance and days, 2 and 3 those of purchase, 4 the stock warning.
    m_warnings[0] = combo(sales, salesGrid, u"CboSalesCrBal"_s, u"Credit Balance"_s, kWarningItems);
    m_warnings[1] = combo(sales, salesGrid, u"CboSalesCrDay"_s, u"Credit Days"_s, kWarningItems);
    m_tender = check(sales, salesGrid, u"ChkTenderAmt"_s, u"Tender Amount"_s);

    // Purchase
    auto [purchase, purchaseGrid] = page(u"Purchase"_s, u"FramePurchase"_s);
    ledgerBox(purchase, purchaseGrid, ControlLedger::PBCode, u"TxtPurchase"_s, u"DumpPurchase"_s,
              u"Purchase A/C"_s);
    ledgerBox(purchase, purchaseGrid, ControlLedger::PRCode, u"TxtPurchaseRet"_s, u"DumpPurchaseRet"_s,
              u"Purchase Return A/C"_s);
    ledgerBox(purchase, purchaseGrid, ControlLedger::CreditorsCode, u"TxtCreditors"_s, u"DumpCreditors"_s,
              u"Sundry Creditors"_s);
    termBox(purchase, purchaseGrid, false, u"TxtPurVat"_s, u"DumpPurchaseVat"_s);
    m_warnings[2] = combo(purchase, purchaseGrid, u"CboPurCrBal"_s, u"Credit Balance"_s, kWarningItems);
    m_warnings[3] = combo(purchase, purchaseGrid, u"CboPurCrday"_s, u"Credit Days"_s, kWarningItems);

    // Inventory
    auto [inventory, inventoryGrid] = page(u"Inventory"_s, u"FrameInv"_s);
    ledgerBox(inventory, inventoryGrid, ControlLedger::OpeningPL, u"TxtOPPL"_s, u"DumpOPPL"_s,
              u"Opening Stock P/L"_s);
    ledgerBox(inventory, inventoryGrid, ControlLedger::ClosingPL, u"TxtClosingPL"_s, u"DumpClosingPL"_s,
              u"Closing Stock P/L"_s);
    ledgerBox(inventory, inventoryGrid, ControlLedger::ClosingBS, u"TxtClosingBS"_s, u"DumpClosingBS"_s,
              u"Closing Stock B/S"_s);
    m_warnings[4] = combo(inventory, inventoryGrid, u"CboStockWarning"_s, u"Stock Warning"_s, kWarningItems);
    m_batch = check(inventory, inventoryGrid, u"ChkBatch"_s, u"Batch"_s);
    // The order of the items is the stored value less one: "Product" is 1, "Group" 2 and "Sub
    // Group" 3.
    m_popupType = combo(inventory, inventoryGrid, u"CboProPoupType"_s, u"Product Popup"_s,
                        { u"Product"_s, u"Group"_s, u"Sub Group"_s });
}

void FrmSystemControl::buildTabKeys()
{
    // Indexed by tab number, so the order here must follow the order in which the pages were
    // added.
    m_firstFields
        = { m_date, m_ledgers[std::size_t(ControlLedger::PLCode)],
            m_ledgers[std::size_t(ControlLedger::SBCode)], m_ledgers[std::size_t(ControlLedger::PBCode)],
            m_ledgers[std::size_t(ControlLedger::OpeningPL)] };
    // Connected only now because a tab widget already reports a change of tab when its first page
    // is added, before the fields to focus exist.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FrmSystemControl::focusFirstField);
    // Ctrl+Page Down and Ctrl+Page Up turn the tabs from any field (inside the main window
    // the tab strip never sees them).
    for (const auto &[keys_, step] : { std::pair { QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1 },
                                       std::pair { QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1 } }) {
        auto *turn = new QShortcut(keys_, this);
        // The keys work while the focus is in the form or in one of its children, and leave other
        // forms alone.
        turn->setContext(Qt::WidgetWithChildrenShortcut);
        connect(turn, &QShortcut::activated, this, [this, step] {
            // Adding the count keeps the sum from going negative, so the tabs wrap both ways: with
            // five tabs, back from 0 gives (0 - 1 + 5) % 5 = 4, and on from 4 gives (4 + 1 + 5) %
            // 5 = 0.
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
        });
    }
}

void FrmSystemControl::showEvent(QShowEvent *event)
{
    // The base class handles the event first. A spontaneous show, such as the window being
    // restored after minimising, leaves the focus where the user had it.
    QWidget::showEvent(event);
    // The form opens with the focus in its current tab's first field.
    if (!event->spontaneous())
        focusFirstField(m_tabs->currentIndex());
}

// Runs on each change of tab and when the form is shown.
void FrmSystemControl::focusFirstField(int tab)
{
    // value() gives a null pointer for an index outside the list, such as -1 when no tab is
    // current, and nothing is then focused.
    QWidget *field = m_firstFields.value(tab);
    // On the Option tab the focus goes to the radio button that is checked, not to a fixed one.
    if (tab == 0)
        field = m_miti->isChecked() ? static_cast<QWidget *>(m_miti) : m_date;
    // The Tab reason makes a line edit select its text, as if the user had tabbed into it, so
    // typing replaces the old value.
    if (field && field->isEnabled())
        field->setFocus(Qt::TabFocusReason);
}

// Spreads a settings row over the boxes; anything added here needs its counterpart in row().
void FrmSystemControl::showRow(const admin::SystemControlRow &r)
{
    (r.dateFormat == QLatin1String("M") ? m_miti : m_date)->setChecked(true);
    chooseFormat(m_currFormat, r.currFormat);
    chooseFormat(m_qtyFormat, r.qtyFormat);
    m_carry->setChecked(r.carryLastDate);
    m_tender->setChecked(r.tenderAmt);
    m_audit->setChecked(r.audit);
    m_popUp->setChecked(r.popUp);
    m_ledgerStName->setChecked(r.ledgerStName);
    m_productStName->setChecked(r.productStName);
    m_gridLines->setChecked(r.rptGridline);
    m_batch->setChecked(r.batch);
    m_currCode->setText(r.currCode);
    m_currDesc->setText(r.currDesc);
    m_currUnit->setText(r.currUnit);
    // A company without a stored row shows a blank font size instead of a number nobody chose.
    m_gridFont->setText(r.stored ? QString::number(r.gridFontSize) : QString());
    for (int i = 0; i < admin::ControlLedgerCount; ++i)
        m_ledgers[std::size_t(i)]->setText(r.ledgers[std::size_t(i)]);
    m_salesVat->setText(r.salesVat);
    m_purchaseVat->setText(r.purchaseVat);
    for (int i = 0; i < admin::WarningCount; ++i)
        m_warnings[std::size_t(i)]->setCurrentIndex(warningIndex(r.warnings[std::size_t(i)]));
    // The stored type counts from 1 and the list from 0, so 2 selects "Group"; 0 becomes -1, which
    // selects nothing, and row() turns that back into 0.
    m_popupType->setCurrentIndex(r.proPopupType - 1);
    m_negativeCash->setCurrentIndex(r.negativeCashBalance);
}

// Reads the boxes as they stand and checks nothing; the ledger and term checks belong to the
// fields.
admin::SystemControlRow FrmSystemControl::row() const
{
    admin::SystemControlRow r;
    r.dateFormat = m_date->isChecked() ? u"D"_s : u"M"_s;
    r.carryLastDate = m_carry->isChecked();
    r.tenderAmt = m_tender->isChecked();
    r.currFormat = m_currFormat->currentText();
    r.qtyFormat = m_qtyFormat->currentText();
    r.audit = m_audit->isChecked();
    r.popUp = m_popUp->isChecked();
    r.ledgerStName = m_ledgerStName->isChecked();
    r.productStName = m_productStName->isChecked();
    r.rptGridline = m_gridLines->isChecked();
    r.currCode = m_currCode->text();
    r.currDesc = m_currDesc->text();
    r.currUnit = m_currUnit->text();
    for (int i = 0; i < admin::ControlLedgerCount; ++i)
        r.ledgers[std::size_t(i)] = m_ledgers[std::size_t(i)]->text();
    r.salesVat = m_salesVat->text();
    r.purchaseVat = m_purchaseVat->text();
    // Stores the first letter of the chosen item, so "Warning" becomes W. A list with no selection
    // has index -1, which qMax() raises to 0, giving N.
    for (int i = 0; i < admin::WarningCount; ++i)
        r.warnings[std::size_t(i)]
            = kWarningItems.at(qMax(0, m_warnings[std::size_t(i)]->currentIndex())).at(0);
    r.batch = m_batch->isChecked();
    r.gridFontSize = m_gridFont->text().toInt();
    r.proPopupType = m_popupType->currentIndex() + 1;
    r.negativeCashBalance = m_negativeCash->currentIndex();
    return r;
}

// Saves, reloads and closes, in that order; a refused or failed save returns early and leaves both
// the form and the loaded settings as they were.
void FrmSystemControl::ok()
{
    try {
        // The stamp read at opening goes along with the new values, so the save can tell whether
        // the row is still the one the form was filled from.
        const SaveOutcome saved = admin::saveSystemControl(m_company, row(), m_loadedStamp);
        if (!saved.saved()) {
            // The form stays with what was typed.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    // Must come before the status bar is refreshed, since the panels are to show the settings just
    // saved.
    LoadSystemControl(m_company, m_system);
    // The period in the status bar follows the date mode just saved.
    if (auto *window = qobject_cast<MainWindow *>(programMainWindow()))
        window->showCompanyPanels();
    // The saved values become the new starting point; without this, closeForm() would ask about
    // changes that are already stored.
    m_typed->take();
    closeForm(this);
}

} // namespace vantrel
