/*
 * Runs the entry form of every stock and production kind from one class, the kind's table entry
 * deciding its boxes, columns and rules. A box the kind lacks stays null, and most steps test the
 * pointer, not the kind. A stored document comes in through showDocument, showLoaded and
 * showLines; OK goes the other way, document() reading boxes and cells for SaveStockDocument. The
 * open row's narration and batch have no editor and wait in members from rowShown to rowWritten.
 * m_fromOtherDocument runs beside the grid, row 1 at index 0, and must follow its rows.
 */
#include "inventory/forms/stockdocumentform.h"

#include "button/testbutton.h"
#include "core/entry/checks.h"
#include "core/company/companysettings.h"
#include "core/schema/widths.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/focusreturns.h"
#include "core/kit/frmbatch.h"
#include "core/kit/frmnumberingschem.h"
#include "core/kit/keyboard.h"
#include "core/kit/pickers.h"
#include "core/entry/labels.h"
#include "core/entry/messages.h"
#include "core/numbering/numbering.h"
#include "core/pick/documentlists.h"
#include "core/pick/masterpickers.h"
#include "core/pick/products.h"
#include "core/session/formsettings.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "inventory/documents/stockentry.h"
#include "inventory/forms/godowncolumns.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <memory>

using namespace Qt::StringLiterals;

namespace vantrel {

using inventory::LineField;
using inventory::StockKind;

namespace {

DocumentEntryFrame::Setup frameSetup(const inventory::StockKindInfo &k)
{
    DocumentEntryFrame::Setup s;
    s.formName = k.form;
    s.browseCaption = k.browseCaption;
    s.stem = k.stem;
    s.numberLabel = k.numberLabel;
    // Without rates there is no net amount to show, and recalcNetAmount then finds no box and does
    // nothing.
    s.netAmount = k.rates;
    s.itemInfo = k.kind != StockKind::BOM;
    // Rights apply to every kind, the opening stock included.
    s.applyRights = true;
    s.numberLength = inventory::DocumentNumberLength;
    return s;
}

// The grid's columns for the kind and the entry switches.
QList<DocumentEntryFrame::Column> gridColumns(const inventory::StockKindInfo &k, bool godown, bool altUnit)
{
    QList<DocumentEntryFrame::Column> columns;
    // Adds up the widths of the switched columns that are in use; one switched off counts as 0, so
    // the product keeps that room.
    int shrink = 0;
    for (const inventory::GridColumn &c : k.columns) {
        int twips = c.twips;
        if ((c.shownBy == inventory::GridColumn::WhenGodown && !godown)
            || (c.shownBy == inventory::GridColumn::WhenAltUnit && !altUnit))
            twips = 0;
        // The product column gives up the room of the columns the switches show.
        if (c.shownBy != inventory::GridColumn::Always)
            shrink += twips;
        columns << DocumentEntryFrame::Column { c.heading, twips, c.rightAligned, c.editor, c.shownOnly };
    }
    // Index 1 is the product in every kind's list. With both switches on, the stock adjustment
    // gives up 800 for the godown and 600 + 900 for the alternate unit and quantity, so its
    // product column goes from 6825 to 4525 twips; with both off it stays at 6825.
    columns[1].twips -= shrink;
    return columns;
}

// The values go in by position, so their order must stay that of LineBatch: number, expiry,
// manufacture, then the four free fields. showBatch is the way back to the grid.
pick::LineBatch batchOf(const inventory::StockLine &l)
{
    return { l.batchNo, l.expDate, l.mfgDate, l.fields[0], l.fields[1], l.fields[2], l.fields[3] };
}

// A null widget is allowed and gives an empty text, since qobject_cast passes null through.
// document() relies on this for boxes the kind does not have.
QString text(const QWidget *w)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(w))
        return box->text();
    return {};
}

} // namespace

// The order of the steps matters: the header boxes must exist before buildHeaderRules ties checks
// to them, and the columns must be laid out before the line rules ask for their row editors.
StockDocumentForm::StockDocumentForm(const inventory::StockKindInfo &kind, db::Connection &company, QWidget *parent)
    : DocumentEntryFrame(frameSetup(kind), company, parent)
    , m_kind(kind)
{
    try {
        LoadEntryControl(company, u"Inventory"_s);
    } catch (const db::Error &) {
        // The switches keep their values: the form still works with fewer columns.
    }
    // The switches are read once, for this form: a form of another module opened later
    // reads its own and changes none of this one's columns and boxes.
    const EntrySwitches switches = entrySwitches(session());
    m_classes = switches.classes;
    const bool godown = switches.godown;
    const bool altUnit = switches.altUnit;
    buildHeader();
    QList<DocumentEntryFrame::Column> columns = gridColumns(kind, godown, altUnit);
    // The form is its QObject parent and deletes it. It widens `columns` in place, so it has to
    // come before setColumns; follow then takes the same widened list as the base it spreads from.
    auto *godownColumns = new GodownColumns(*this, kind, company, columns);
    setColumns(columns);
    godownColumns->follow(columns);
    buildHeaderRules();
    buildLineRules();
    setWindowTitle(kind.browseCaption);
    if (itemInfo())
        itemInfo()->clear();
    modes().setEditMode(true, false);
    clearDocument();
}

StockDocumentForm::~StockDocumentForm() = default;

// Loading, filling and saving take their formats from here, so a quantity is written the same way
// whichever path brought it into the grid.
inventory::ShowSettings StockDocumentForm::showSettings() const
{
    return { productsByShortName(), formats().quantity, formats().amount };
}

// Builds only the boxes of this kind; the members of the others stay null. The number given to
// add() is the header row, and several boxes may share one.
void StockDocumentForm::buildHeader()
{
    QWidget *parent = headerParent();
    HeaderRows rows(*this);
    const auto add = [&rows](int index, const QString &label, QWidget *field, QWidget *button = nullptr) {
        rows.add(index, label, field, button);
    };
    // Sets two members at once: the class box as the result and its button through the last
    // argument. Every kind calls this once, so both can be used together wherever m_class is set.
    const auto classRow = [&](int index) { m_class = classBox(rows, index, m_classButton); };
    const auto costCentre = [&](int index) {
        m_costCentre = textBox(parent, u"TxtCostCenter"_s, 2400);
        add(index, u"Cost Center"_s, m_costCentre, listButton(u"DumpCostCenter"_s));
    };

    rows.row(0);
    if (m_kind.hasDate()) {
        m_date = dateBox(parent, u"TxtVdate"_s);
        add(0, m_kind.dateLabel, m_date);
    }
    switch (m_kind.kind) {
    case StockKind::SA:
    case StockKind::GT:
        // m_refNo and m_refDate serve two purposes. Here they are a reference the user types; for
        // the production receipt and the returns further down they are the RefInv boxes.
        m_refNo = textBox(parent, u"TxtRefNo"_s, 900, inventory::ReferenceBoxLength);
        add(0, u"Ref No"_s, m_refNo);
        m_refDate = dateBox(parent, u"TxtRefDate"_s);
        add(0, u"Ref Date"_s, m_refDate);
        classRow(1);
        if (m_kind.kind == StockKind::SA) {
            m_adjType = new QComboBox(parent);
            m_adjType->setObjectName(u"CboAdjType"_s);
            m_adjType->addItems({ u"In"_s, u"Out"_s });
            // The combo box is made by hand, so it is entered among the form's fields by hand as
            // well; the loop at the end gives the modes only what entryFields() lists.
            addEntryField(m_adjType);
            add(1, u"Adjust Type"_s, m_adjType);
        }
        break;
    case StockKind::OB:
        classRow(0);
        break;
    case StockKind::BOM: {
        // The box takes at most 50 characters of description.
        m_desc = textBox(parent, u"txtDesc"_s, 4000, 50);
        add(0, u"Memo Description"_s, m_desc);
        m_product = textBox(parent, u"TxtProduct"_s, 2400);
        m_productOther = textBox(parent, u"TxtProductStName"_s, 2400);
        add(1, u"Product"_s, m_product);
        add(1, QString(), m_productOther, listButton(u"DumpProduct"_s));
        m_altQty = textBox(parent, u"TxtAltQty"_s, 1000);
        // Only a first caption: the check of the product box puts the product's own units into
        // this label and the one beside the quantity.
        m_altUmo = new QLabel(u"Alt Umo"_s, parent);
        m_altUmo->setObjectName(u"LblAltUmo"_s);
        add(2, u"Alt Qty"_s, m_altQty, m_altUmo);
        m_factor = textBox(parent, u"TxtFactor"_s, 800);
        add(2, u"Factor"_s, m_factor);
        m_qty = textBox(parent, u"TxtQty"_s, 1000);
        m_umo = new QLabel(u" Umo"_s, parent);
        m_umo->setObjectName(u"LblUmo"_s);
        add(2, u"Qty"_s, m_qty, m_umo);
        classRow(2);
        break;
    }
    case StockKind::MI:
        costCentre(0);
        m_memoNo = textBox(parent, u"TxtMemoNo"_s, 1400, inventory::DocumentNumberLength);
        add(1, u"Memo No"_s, m_memoNo);
        m_memoDesc = textBox(parent, u"txtMemoDesc"_s, 2400);
        // Filled by takeBill from the bill's number and never typed, so the description always
        // belongs to the bill named beside it.
        m_memoDesc->setReadOnly(true);
        add(1, QString(), m_memoDesc, listButton(u"DumpMemo"_s));
        m_factor = textBox(parent, u"TxtFactor"_s, 800);
        add(1, u"Factor"_s, m_factor);
        classRow(1);
        break;
    case StockKind::MR:
    case StockKind::FR:
    case StockKind::FI:
        // The length comes from the column itself, because a return keeps here all the numbers it
        // was made against, joined by commas. pickReturnSources measures the joined text against
        // the same column.
        m_refNo = textBox(parent, u"TxtRefInvNo"_s, 1600, columnWidth(m_kind.masterTable, u"RefInvNo"_s));
        if (m_kind.returnReference)
            add(0, u"Ref Inv No"_s, m_refNo, listButton(u"DumpRefInvNo"_s));
        else
            add(0, u"Ref Inv No"_s, m_refNo);
        m_refDate = dateBox(parent, u"TxtRefInvDate"_s);
        add(0, u"Ref Date"_s, m_refDate);
        costCentre(1);
        classRow(1);
        break;
    }
    rows.finish();

    chainHeaderTabOrder();
    for (QWidget *field : entryFields())
        modes().addField(field);
    if (m_memoDesc)
        modes().setClosedByEditMode({ m_memoDesc });
}

void StockDocumentForm::buildHeaderRules()
{
    FormConventions &k = keys();
    connect(&modes(), &RecordModes::modeChanged, this, &StockDocumentForm::modeEntered);

    // Number box and its list.
    k.setCheck(numberBox(), [this] { return checkNumber(); });
    setNumberList(m_kind.code);

    if (m_date)
        k.setCheck(m_date, [this] { return checkDate(m_date, false); });
    // The receipt's reference date is left without a check, because modeEntered keeps that box
    // disabled.
    if (m_refDate && !m_kind.shownReference)
        k.setCheck(m_refDate, [this] { return checkDate(m_refDate, true); });
    if (m_refNo && m_kind.reference) {
        // A reference date has no meaning without its number, so the box opens and closes with the
        // text of the number. modeEntered applies the same rule again when the mode changes.
        connect(m_refNo, &QLineEdit::textChanged, this,
                [this](const QString &t) { m_refDate->setEnabled(!t.trimmed().isEmpty()); });
    }
    setRemarksList();

    if (m_costCentre) {
        bindMasterField(*this, { .box = m_costCentre,
                                 .master = pick::Master::CostCenter,
                                 .button = findChild<QAbstractButton *>(u"DumpCostCenter"_s),
                                 .masterForm = u"FrmCostCenter"_s,
                                 .validate = [this](const QString &t) {
                                     return ValidateCostCenter(company(), t, true);
                                 } });
    }

    if (m_kind.kind == StockKind::BOM)
        buildBillOfMaterialRules();
    if (m_factor) {
        k.setNumeric(m_factor, false);
        k.setFigure(m_factor);
        // The filter is what notes the factor's text in m_editorOldValue when the box gains the
        // focus; the check below compares with it.
        m_factor->installEventFilter(this);
        k.setCheck(m_factor, [this] {
            // Leaving the factor as it was must do nothing: for an issue, filling again would
            // replace lines the user has since changed by hand.
            if (m_factor->text() == m_editorOldValue)
                return true;
            // The new text becomes the old one at once, so a second check without a fresh visit
            // does not fill the lines a second time.
            m_editorOldValue = m_factor->text();
            // Only BOM and MI have a factor. A bill works its quantity out from the factor and the
            // alternate quantity, while an issue fills its lines again from the bill, provided one
            // is named; m_memoNo exists whenever this is not a bill.
            if (m_kind.kind == StockKind::BOM)
                m_qty->setText(
                    inventory::factorQuantityText(m_factor->text(), m_altQty->text(), formats().quantity));
            else if (!m_memoNo->text().isEmpty())
                fillIssueFromBill();
            return true;
        });
    }
    if (m_memoNo) {
        k.setListField(
            m_memoNo,
            [this](int searchKey) {
                WindowPickerUi ui(this);
                try {
                    const pick::Picked picked
                        = pick::ShowDocumentList(ui, company(), pick::Single, u"BOM"_s,
                                                 companySettings().dates.adDates, {}, searchKey);
                    // An empty pick means that nothing was chosen, and the bill and its lines
                    // stay.
                    if (!picked.first().isEmpty())
                        takeBill(picked.first());
                } catch (const db::Error &e) {
                    showError(e.serverText());
                }
            },
            findChild<QAbstractButton *>(u"DumpMemo"_s));
        k.setCheck(m_memoNo, [this] {
            try {
                const Validation v = ValidateBomMemo(company(), m_memoNo->text(), false);
                if (!v.accepted)
                    return refuse(m_memoNo, v.message);
                // This runs each time the check accepts the box, also when the text has not
                // changed. It does no harm to edited lines, because takeBill fills them only for a
                // bill other than the one they came from.
                takeBill(takenKey(v, m_memoNo->text()));
                return true;
            } catch (const db::Error &e) {
                return refuse(m_memoNo, e.serverText());
            }
        });
    }
    if (m_refNo && m_kind.returnReference) {
        // Only returns get this list: pickReturnSources needs the source kind, which no other kind
        // has.
        k.setListField(m_refNo, [this](int searchKey) { pickReturnSources(searchKey); },
                       findChild<QAbstractButton *>(u"DumpRefInvNo"_s));
        k.setPopUpTyping(m_refNo, [] { return false; });
    }

}

// The bill of material's header: its description, the product it makes and the
// quantities.
void StockDocumentForm::buildBillOfMaterialRules()
{
    FormConventions &k = keys();
    k.setCheck(m_desc, [this] {
        // Tested trimmed, so a description of blanks alone is refused too.
        if (m_desc->text().trimmed().isEmpty())
            return refuse(m_desc, u"Memo Description Cannot Left Blank."_s);
        try {
            // A new bill leaves out no stored bill, whatever number its box shows.
            if (inventory::billOfMaterialDescriptionTaken(company(), m_desc->text(),
                                                          mode() == RecordMode::Edit ? m_loadedAs : QString()))
                return refuse(m_desc, u"Memo Descriptiont Cannot be Duplicate."_s);
        } catch (const db::Error &e) {
            return refuse(m_desc, e.serverText());
        }
        return true;
    });
    // The product made, picked or typed, by the masters' one rule: another product shows its
    // other name beside the box; its units show whenever the box is left.
    const auto product = std::make_shared<MasterTaking>(*this, m_product);
    // Both lambdas hold the same `product` object, so a product picked from the list is already
    // known to the check that runs when the box is left. The shared pointer keeps it alive as long
    // as either of them.
    k.setListField(
        m_product,
        [this, product](int searchKey) {
            WindowPickerUi ui(this);
            try {
                pick::ProductPick p;
                p.byShortName = productsByShortName();
                p.searchKey = searchKey;
                p.query = inventory::billOfMaterialProductsQuery(productsByShortName());
                const pick::Picked picked = pick::ShowProductList(ui, company(), p);
                // The query puts the name the products go by in the first column and the other
                // name in the second, whichever way round that is, so field 1 is always the text
                // for the box beside.
                if (!picked.first().isEmpty() && product->take(picked.first()))
                    m_productOther->setText(picked.field(1));
            } catch (const db::Error &e) {
                showError(e.serverText());
            }
        },
        findChild<QAbstractButton *>(u"DumpProduct"_s), u"FrmProduct"_s);
    k.setCheck(m_product, [this, product] {
        try {
            const Validation v = ValidateProduct(company(), m_product->text(), true, productsByShortName());
            if (!v.accepted)
                return refuse(m_product, v.message);
            // take() tells whether a product was newly taken; only then is the other name looked
            // up. The name asked for is the opposite of the one typed: the description when
            // products go by short name, otherwise the short name.
            if (product->take(takenKey(v, m_product->text()))) {
                const bool shortNames = productsByShortName();
                m_productOther->setText(LookupFieldValue(company(), m_product->text(), u"Product"_s,
                                                         shortNames ? u"PDesc"_s : u"PShortName"_s, u"PDesc"_s,
                                                         u"PShortName"_s, shortNames));
            }
            const pick::ProductLineDefaults d = pick::productLineDefaults(
                company(), m_product->text(), u"P"_s, productsByShortName(), formats().amount);
            // A label changes only when the lookup brings a unit; otherwise it keeps the text it
            // has.
            if (d.altUnit)
                m_altUmo->setText(*d.altUnit);
            if (d.unit)
                m_umo->setText(*d.unit);
        } catch (const db::Error &e) {
            return refuse(m_product, e.serverText());
        }
        return true;
    });
    k.setNumeric(m_qty, true);
    k.setNumeric(m_altQty, true);
    k.setCheck(m_qty, [this] {
        if (inventory::quantityValue(m_qty->text()) <= Quantity())
            return refuse(m_qty, u"Quantity Cannot Be Less Than Zero."_s);
        return true;
    });
}

// Ties each row editor the kind has to its rule. A field without a column gives no editor, which
// is why most are tested before they are bound; the bill of material, for one, has neither rate
// nor amount.
void StockDocumentForm::buildLineRules()
{
    // A rate put in by the program does not raise textEdited, which Qt sends for typing only. The
    // rateFilled hook calls followFigures instead, so that amount and net amount keep up with a
    // rate filled from the product.
    bindProductLine(*this,
                    { .product = editor(m_kind.column(LineField::Product)),
                      .altUnit = editor(m_kind.column(LineField::AltUnit)),
                      .unit = editor(m_kind.column(LineField::Unit)),
                      .rate = editor(m_kind.column(LineField::Rate)),
                      .rateModule = u"P"_s,
                      .query = inventory::lineProductsQuery(m_kind, productsByShortName()),
                      .checkFillsLine = m_kind.kind != StockKind::BOM,
                      .rateFilled = [this] { followFigures(); } });
    for (LineField f : { LineField::Godown, LineField::InGodown }) {
        if (QLineEdit *box = editor(m_kind.column(f))) {
            // A transfer must name both the godown the goods leave and the one they enter; in the
            // other kinds a line may do without.
            const bool mandatory = m_kind.kind == StockKind::GT;
            bindMasterField(*this, { .box = box,
                                     .master = pick::Master::Godown,
                                     .masterForm = f == LineField::Godown ? u"FrmGodown"_s : QString(),
                                     .validate = [this, mandatory](const QString &t) {
                                         return ValidateGodown(company(), t, mandatory);
                                     } });
        }
    }
    if (QLineEdit *box = editor(m_kind.column(LineField::CostCentre))) {
        // The bill of material's lines list the cost centres without searching by the key typed.
        bindMasterField(*this, { .box = box,
                                 .master = pick::Master::CostCenter,
                                 .searchTyped = m_kind.kind != StockKind::BOM,
                                 .validate = [this](const QString &t) {
                                     return ValidateCostCenter(company(), t, false);
                                 } });
    }
    // A changed quantity or rate works the line's amount out again.
    if (QLineEdit *qty = editor(m_kind.column(LineField::Qty))) {
        // The amount is worked out first and the stock check follows, so the line already shows
        // the new amount when the check puts its question or refuses.
        bindFigureBox(*this, qty,
                      { .figure = Figure::QuantityFigure,
                        .changed = [this] { return workOutAmount(); },
                        .then = [this] { return checkLineStock(); } });
    }
    if (QLineEdit *rate = editor(m_kind.column(LineField::Rate)))
        bindFigureBox(*this, rate, { .changed = [this] { return workOutAmount(); } });
    if (QLineEdit *alt = editor(m_kind.column(LineField::AltQty)))
        bindFigureBox(*this, alt, { .figure = Figure::QuantityFigure });
    // No `changed` step here: an amount typed over stays as typed until the quantity or the rate
    // changes again.
    if (QLineEdit *amount = editor(m_kind.column(LineField::Amount)))
        bindFigureBox(*this, amount);
    followTyping();
}

// The open line's amount and the net amount follow the figures as they are typed, so that
// the screen shows at every moment what OK would save: the quantity or rate left for OK
// works the amount out the same way.
void StockDocumentForm::followTyping()
{
    QLineEdit *amount = editor(m_kind.column(LineField::Amount));
    // Without an amount column, as for the bill of material, there is nothing to follow.
    if (!amount)
        return;
    // textEdited is raised by the user's typing and not by setText, so the amount that
    // followFigures writes does not set off the amount's own handler below.
    for (LineField f : { LineField::Qty, LineField::Rate }) {
        if (QLineEdit *box = editor(m_kind.column(f)))
            connect(box, &QLineEdit::textEdited, this, &StockDocumentForm::followFigures);
    }
    connect(amount, &QLineEdit::textEdited, this, &StockDocumentForm::recalcNetAmount);
    // Editors put away without their row being written: the net is the rows' again.
    connect(rowEditor(), &ui::GridRowEditor::hidden, this, &StockDocumentForm::recalcNetAmount);
}

void StockDocumentForm::followFigures()
{
    try {
        // Half-typed figures pass through here on every keystroke, so a figure too large is
        // dropped quietly and not reported while the user is still typing.
        workOutAmount();
    } catch (const decimal::FigureTooLarge &) {
        // The amount stays as it was; leaving the box refuses the figure.
    }
    recalcNetAmount();
}

bool StockDocumentForm::eventFilter(QObject *watched, QEvent *event)
{
    // A box remembers its text as it is visited afresh, to tell whether it was changed; its
    // window coming back is no new visit.
    if (event->type() == QEvent::FocusIn && !focusComesBack(qobject_cast<QWidget *>(watched))) {
        // One member serves every watched box, so it holds the text of the box visited last and is
        // of use only until the next one gains the focus.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            m_editorOldValue = box->text();
    }
    // Delete on the grid: the row's mark goes with it.
    if (watched == grid() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && (mode() == RecordMode::New || mode() == RecordMode::Edit)) {
        // The mark is removed before the event is passed on, while the grid's current row is still
        // the one to be deleted. Deleting row 3 drops index 2, and the marks of later rows move up
        // with them. The list may be shorter than the grid, as rows typed by hand add no mark,
        // hence the upper bound.
        const int row = grid()->row();
        if (row >= 1 && row <= m_fromOtherDocument.size())
            m_fromOtherDocument.removeAt(row - 1);
    }
    return DocumentEntryFrame::eventFilter(watched, event);
}

// ---- Modes ----

void StockDocumentForm::modeEntered(RecordMode mode)
{
    // Sets again what a change of mode may have opened: the modes handle the header fields all
    // alike and know nothing of the reference number, the class switch or the boxes that are for
    // show. The part after the return is for a new document only.
    if (m_refDate && m_kind.reference)
        m_refDate->setEnabled(mode != RecordMode::Browse && !m_refNo->text().trimmed().isEmpty());
    if (m_class && !m_classes) {
        m_class->setEnabled(false);
        m_classButton->setEnabled(false);
    }
    if (m_kind.shownReference) {
        // The receipt's reference boxes are shown only.
        m_refNo->setEnabled(false);
        m_refDate->setEnabled(false);
    }
    if (mode != RecordMode::New)
        return;
    try {
        if (m_kind.kind == StockKind::OB) {
            // Opening stock is dated the day before the company's first day: with a start of 1
            // April the box shows 31 March. That is also the latest date checkDate accepts.
            const QDate day = companySettings().dates.companyStart.addDays(-1);
            m_date->setText(shownDate(day, DateToMiti(localConnection(), day)));
        } else if (m_date) {
            // The text already in the box goes in as well, and clearDocument keeps that text in
            // New mode so that the last date can serve the next document.
            m_date->setText(SetDefaultEntryDate(company(), localConnection(), m_kind.masterTable, u"VDate"_s,
                                                m_date->text(), companySettings().dates));
        }
    } catch (const db::Error &e) {
        showInformation(e.serverText());
    }
    // Entering New starts without a numbering scheme. After a save acceptDocument proposes the
    // next number without this step, so a run of documents stays in the scheme it began with.
    m_numberingScheme.clear();
    proposeNumber();
    // A number box that is closed cannot take the focus, so entry starts at the date, or at the
    // description for a bill of material, which has no date.
    if (!numberBox()->isEnabled()) {
        if (m_date && m_date->isEnabled())
            m_date->setFocus(Qt::OtherFocusReason);
        else if (m_desc)
            m_desc->setFocus(Qt::OtherFocusReason);
    }
}

void StockDocumentForm::proposeNumber()
{
    // Cleared first, so that a kind whose number is typed never reaches the save marked as
    // automatically numbered.
    m_automaticNumber = false;
    if (!m_kind.isNumbered()) {
        numberBox()->setEnabled(true);
        return;
    }
    // The bill of material has no date and hands over an invalid one.
    const QDate day = m_date ? dateOf(m_date->text()) : QDate();
    m_automaticNumber
        = proposeDocumentNumber(m_kind.numbering, m_numberingScheme, day) == NumberProposal::Automatic;
}

// Empties the form for the next document or before one is shown. In New mode the date, the class
// and the bill's product stay, so a run of similar documents need not repeat them. Callers that
// still need the number or m_loadedAs must save them first, as pickReturnSources does.
void StockDocumentForm::clearDocument()
{
    const bool keep = mode() == RecordMode::New;
    resetNumberBox();
    m_loadedAs.clear();
    // The lines are about to go, so they belong to no bill any more; without this, choosing the
    // same bill again would leave the grid empty.
    m_linesBill.clear();
    for (QWidget *field : entryFields()) {
        auto *box = qobject_cast<QLineEdit *>(field);
        // The adjust type is a combo box and is passed over here.
        if (!box)
            continue;
        // Members the kind does not have are null and match no box, so one list of exceptions
        // serves every kind.
        const bool kept = keep
            && (box == m_date || box == m_class || box == m_product || box == m_productOther);
        if (!kept)
            box->clear();
    }
    if (m_refDate)
        m_refDate->setEditMask(u"99/99/9999"_s);
    // The adjust type is never reset: a run of "Out" adjustments stays "Out" (only the
    // form's set-up selects "In").
    if (m_class && !keep)
        m_class->setEditMask(session().ClassMask);
    if (m_date && !keep)
        m_date->setEditMask(u"99/99/9999"_s);
    if (itemInfo())
        itemInfo()->clear();
    remarks()->clear();
    m_lineNarration.clear();
    m_rowBatch = {};
    m_fromOtherDocument.clear();
    // Leaves the grid with its first row ready, which showLines counts on when it puts its first
    // line into row 1.
    layoutItemGrid();
    recalcNetAmount();
}

// ---- Number, dates ----

bool StockDocumentForm::checkDate(ui::MaskedBox *box, bool mayBeEmpty)
{
    // The opening balance has a rule of its own: its date must lie before the company's start, and
    // the start day itself is already refused. The other dates go through the common entry check.
    if (m_kind.kind == StockKind::OB && box == m_date) {
        const QDate day = dateOf(box->text(), nullptr);
        if (!day.isValid()) {
            showInformation(u"Invalid Stock Opening Balance Date."_s);
            return false;
        }
        if (day >= companySettings().dates.companyStart) {
            showInformation(u"Opening Balance Date Should Be Less Than Fisical Start Date"_s);
            return false;
        }
        return true;
    }
    return checkEntryDate(box, mayBeEmpty);
}

bool StockDocumentForm::checkNumber()
{
    return checkNumberBox(m_kind.blankNumberMessage(), [this](const QString &number) {
        const std::optional<db::Rows> found = inventory::FindStockDocument(company(), m_kind.kind, number);
        // The same search serves two opposite rules: a new document needs a number nobody has,
        // while the other modes need one that exists.
        if (mode() == RecordMode::New)
            return !found || refuse(numberBox(), m_kind.duplicateMessage());
        if (!found)
            return refuse(numberBox(), m_kind.notFoundMessage());
        // The number stands as accepted, but the document is not loaded over what the form holds.
        if (!mayShowLookedUp())
            return true;
        showDocument(found->first());
        return true;
    });
}

// ---- Loading ----

QString StockDocumentForm::browseQuery() const
{
    return m_kind.browseQuery();
}

void StockDocumentForm::showDocument(const db::Rows::Row &row)
{
    inventory::StockDocument doc;
    try {
        // The whole document is read into a local first, so a database error is caught before a
        // single box has been filled.
        doc = inventory::LoadStockDocument(
            company(), m_kind.kind, row,
            showSettings());
    } catch (const db::Error &e) {
        // Nothing half shown is ever saved: the form is emptied and OK refuses until a
        // document is shown again.
        clearDocument();
        loadFailed(e.serverText());
        return;
    }
    // Must come before showLoaded, since it empties m_loadedAs and m_linesBill, which showLoaded
    // sets.
    clearDocument();
    // Set here whatever the mode, because clearDocument leaves the date box alone in New mode.
    if (m_date)
        m_date->setEditMask(u"99/99/9999"_s);
    showLoaded(doc);
    // The stamp is kept with the form, and document() returns it to the save along with the
    // changed document.
    loadSucceeded(doc.stamp);
}

void StockDocumentForm::showLoaded(const inventory::StockDocument &doc)
{
    numberBox()->setText(doc.vno);
    // The key the document was loaded by, kept apart from the number box, whose text the user may
    // change. The checks for duplicates and stock use it to leave out the document's own stored
    // rows.
    m_loadedAs = doc.vno;
    if (m_date && doc.date.isValid())
        m_date->setText(shownDate(doc.date, doc.miti));
    if (m_class) {
        m_class->setEditMask(session().ClassMask);
        m_class->setText(doc.classText);
    }
    remarks()->setText(doc.remarks);
    if (m_refNo && !m_kind.shownReference) {
        m_refNo->setText(doc.refNo);
        if (doc.refDate.isValid())
            m_refDate->setText(shownDate(doc.refDate, doc.refMiti));
    }
    // The indexes follow the order in which buildHeader adds the items: 0 is In and 1 is Out.
    if (m_adjType)
        m_adjType->setCurrentIndex(doc.adjustIn ? 0 : 1);
    if (m_costCentre)
        m_costCentre->setText(doc.costCentre);
    if (m_memoNo) {
        m_memoNo->setText(doc.memoNo);
        m_memoDesc->setText(doc.memoDesc);
        // Marks the stored lines as this bill's, so merely leaving the memo box does not fill them
        // again over what was saved.
        m_linesBill = doc.memoNo;
    }
    if (m_factor)
        m_factor->setText(doc.factor);
    if (m_desc) {
        m_desc->setText(doc.bomDesc);
        m_product->setText(doc.product);
        m_productOther->setText(doc.productOtherName);
        m_altQty->setText(doc.altQty);
        m_qty->setText(doc.qty);
    }
    showLines(doc.lines);
}

// Replaces all rows of the grid. Loading, filling an issue from its bill and filling a return all
// end here, so the marks and the net amount are renewed in one place.
void StockDocumentForm::showLines(const QList<inventory::StockLine> &lines)
{
    layoutItemGrid();
    // The marks are rebuilt with exactly one for each line, so that row n finds its own at index n
    // - 1.
    m_fromOtherDocument.clear();
    for (const inventory::StockLine &l : lines)
        m_fromOtherDocument << l.fromOtherDocument;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The fresh grid already has row 1; only the second line and those after it need a new
        // row.
        const int row = i == 0 ? 1 : appendRow();
        const inventory::StockLine &l = lines.at(i);
        // putCell passes over fields without a column, so every line is written the same way
        // whatever the kind.
        const auto put = [&](LineField f, const QString &value) { putCell(row, f, value); };
        put(LineField::Product, l.product);
        put(LineField::Godown, l.godown);
        put(LineField::InGodown, l.inGodown);
        put(LineField::CostCentre, l.costCentre);
        put(LineField::AltUnit, l.altUnit);
        put(LineField::AltQty, l.altQty);
        put(LineField::Unit, l.unit);
        put(LineField::Qty, l.qty);
        put(LineField::Rate, l.rate);
        put(LineField::Amount, l.amount);
        put(LineField::Narration, l.narration);
        showBatch(row, batchOf(l));
    }
    applyParticularsWidth();
    recalcNetAmount();
}

// ---- The document and OK ----

inventory::StockDocument StockDocumentForm::document() const
{
    // Collects the form as it stands, without checking anything. Boxes and columns the kind lacks
    // come out empty or keep the default of the document structure.
    inventory::StockDocument doc;
    doc.kind = m_kind.kind;
    doc.vno = numberBox()->text();
    doc.stamp = loadedStamp();
    if (m_date)
        doc.date = dateOf(m_date->text(), &doc.miti);
    if (m_class)
        doc.classText = m_class->text();
    doc.remarks = remarks()->text();
    // The receipt's reference boxes are only for show, so their content is not handed to the save.
    if (m_refNo && !m_kind.shownReference) {
        doc.refNo = m_refNo->text();
        // An untouched mask would not read as a date; the reference date then stays invalid, which
        // showLoaded takes as none.
        if (m_refDate->fill() != ui::Mask::Fill::Blank)
            doc.refDate = dateOf(m_refDate->text(), &doc.refMiti);
    }
    if (m_adjType)
        doc.adjustIn = m_adjType->currentText() == u"In"_s;
    doc.costCentre = text(m_costCentre);
    doc.memoNo = text(m_memoNo);
    doc.factor = text(m_factor);
    doc.bomDesc = text(m_desc);
    doc.product = text(m_product);
    doc.altQty = text(m_altQty);
    doc.qty = text(m_qty);
    // Row 0 holds the headings, so the lines start at 1. The two unit columns are shown but not
    // read back.
    for (int row = 1; row <= lastRow(); ++row) {
        inventory::StockLine l;
        const auto get = [&](LineField f) {
            const int col = m_kind.column(f);
            return col >= 0 ? cell(row, col) : QString();
        };
        l.product = get(LineField::Product);
        l.godown = get(LineField::Godown);
        l.inGodown = get(LineField::InGodown);
        l.costCentre = get(LineField::CostCentre);
        l.altQty = get(LineField::AltQty);
        l.qty = get(LineField::Qty);
        l.rate = get(LineField::Rate);
        l.amount = get(LineField::Amount);
        l.narration = get(LineField::Narration);
        l.batchNo = get(LineField::BatchNo);
        l.expDate = get(LineField::ExpDate);
        l.mfgDate = get(LineField::MfgDate);
        l.fields = { get(LineField::Fld1), get(LineField::Fld2), get(LineField::Fld3), get(LineField::Fld4) };
        // value() gives false past the end of the list, so a row typed by hand counts as not taken
        // from another document.
        l.fromOtherDocument = m_fromOtherDocument.value(row - 1);
        doc.lines << l;
    }
    return doc;
}

void StockDocumentForm::focusOn(SaveFocus focus)
{
    QWidget *target = nullptr;
    switch (focus) {
    case SaveFocus::Grid:
        target = grid();
        break;
    case SaveFocus::Date:
        target = m_date;
        break;
    case SaveFocus::Description:
        target = m_desc;
        break;
    case SaveFocus::Product:
        target = m_product;
        break;
    case SaveFocus::Qty:
        target = m_qty;
        break;
    case SaveFocus::CostCentre:
        target = m_costCentre;
        break;
    default:
        target = numberBox();
        break;
    }
    // The save may name a box this kind does not have; the focus then stays where it is.
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (target == m_qty)
        SelectAllText(target);
}

// Saves what the form shows. The row editor is put away first, because document() reads only the
// cells of the grid. A save that does not go through leaves the document on screen with the
// batches chosen meanwhile; one that succeeds moves on to the next entry.
void StockDocumentForm::acceptDocument()
{
    hideRowEditor();
    const DateSettings dates = companySettings().dates;
    inventory::SaveSettings settings;
    settings.productsByShortName = productsByShortName();
    settings.adDates = dates.adDates;
    settings.companyStartDate = dates.companyStart;
    settings.numberingScheme = m_numberingScheme;
    settings.automaticNumber = m_automaticNumber;
    settings.quantityFormat = showSettings().quantityFormat;
    inventory::SaveSeams seams;
    seams.ask = [](const QString &question) { return askYesNo(question); };
    // A line that reaches the save without the batch its product is kept by is asked for it
    // as at line entry.
    seams.batch = [this](int, inventory::StockLine &line) {
        // The choice starts from the batch the line already has and is written back into the line,
        // that is into `doc`, which the loop after a failed save reads.
        pick::LineBatch batch = batchOf(line);
        selectBatch(line.product, batch);
        line.batchNo = batch.BatchNo;
        line.expDate = batch.ExpDate;
        line.mfgDate = batch.MfgDate;
        line.fields = { batch.Udf1, batch.Udf2, batch.Udf3, batch.Udf4 };
    };
    inventory::StockDocument doc = document();
    // A copy from before the save, so that batches chosen during it can be told from those the
    // rows already had.
    const inventory::StockDocument typed = doc;
    const SaveOutcome outcome = inventory::SaveStockDocument(company(), doc, mode(), settings, seams);
    if (!outcome.saved()) {
        // The batches asked for stay with their rows for the next OK, where their stock is
        // checked again: it was not, or it was answered No.
        for (int row = 1; row <= lastRow() && row <= doc.lines.size(); ++row) {
            showBatch(row, batchOf(doc.lines.at(row - 1)));
            // The same batch number as before means that nothing was chosen for this row, and its
            // mark stays as it was.
            if (doc.lines.at(row - 1).batchNo == typed.lines.value(row - 1).batchNo)
                continue;
            // Rows typed by hand have no entry yet, so the list is first filled up to this row.
            // With three typed rows and a batch chosen for the second, it goes from empty to
            // false, true.
            while (m_fromOtherDocument.size() < row)
                m_fromOtherDocument << false;
            m_fromOtherDocument[row - 1] = true;
        }
        showSaveOutcome(outcome);
        // Only a refusal names a place to correct; for any other outcome the focus is left alone.
        if (outcome.status == SaveOutcome::Refused)
            focusOn(outcome.focus);
        return;
    }
    modes().saved();
    if (numberBox()->isEnabled())
        numberBox()->setFocus(Qt::OtherFocusReason);
    else if (m_date && m_date->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
    else if (m_desc && m_desc->isEnabled())
        m_desc->setFocus(Qt::OtherFocusReason);
    // saved() has decided the mode by now, and only a form still set for new documents needs a
    // further number.
    if (mode() == RecordMode::New)
        proposeNumber();
}

// ---- Lines ----

QLineEdit *StockDocumentForm::rowEndEditor() const
{
    // The last editor of a row is the amount, or the quantity for the bill of material, which has
    // no amount. finishRow formats that same box and splits the two cases by the same flag.
    return editor(m_kind.column(m_kind.rates ? LineField::Amount : LineField::Qty));
}

// Takes over the cells that no editor covers, so rowWritten can put them back with the row.
// Without this, a changed row would be written with the narration and batch of the row edited
// before it.
void StockDocumentForm::rowShown(int row)
{
    const auto get = [&](LineField f) {
        const int col = m_kind.column(f);
        return col >= 0 ? cell(row, col) : QString();
    };
    m_lineNarration = get(LineField::Narration);
    m_rowBatch = { get(LineField::BatchNo), get(LineField::ExpDate), get(LineField::MfgDate), get(LineField::Fld1),
                   get(LineField::Fld2),    get(LineField::Fld3),    get(LineField::Fld4) };
    // The stock check counts only for the row it was made on.
    m_rowStockMet = false;
}

bool StockDocumentForm::editorEnter(QLineEdit *box)
{
    if (box != editor(m_kind.column(LineField::Product)) || !m_kind.hasBatches())
        return false;
    // The batch is asked for only when the product is left with Enter.
    if (box->text().isEmpty())
        return false;
    // The choice goes into m_rowBatch and reaches the grid only when rowWritten writes the row;
    // the stock check uses it before that.
    selectBatch(box->text(), m_rowBatch);
    // The product box gets the focus back after the batch has been asked for, so that Enter goes
    // on from there.
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

// Gives "O" when the lines take stock out and "I" otherwise: always "O" for MI, always "I" for OB,
// and for SA whatever the adjust type says. A form without that box passes In, which issuesStock
// looks at only for kinds that go by the adjust type.
QString StockDocumentForm::batchDirection() const
{
    return m_kind.issuesStock(!m_adjType || m_adjType->currentText() == u"In"_s) ? u"O"_s : u"I"_s;
}

void StockDocumentForm::selectBatch(const QString &product, pick::LineBatch &batch)
{
    selectLineBatch(company(), product, batchDirection(), batch, companySettings().names, formats(), this);
}

// Does nothing for a kind without an amount. A figure too large comes out as an exception, which
// followFigures catches, so a new caller has to allow for it. The result is always true because
// bindFigureBox expects an answer from this step.
bool StockDocumentForm::workOutAmount()
{
    // The line's amount is the quantity as typed times the rate.
    if (QLineEdit *amount = editor(m_kind.column(LineField::Amount)))
        amount->setText(inventory::lineAmountText(editor(m_kind.column(LineField::Qty))->text(),
                                                  editor(m_kind.column(LineField::Rate))->text(),
                                                  formats().amount));
    return true;
}

bool StockDocumentForm::checkLineStock()
{
    // Lines that bring stock in need no check. Returning here also leaves m_rowStockMet false, so
    // rowWritten does not clear their marks.
    if (!m_kind.issuesStock(!m_adjType || m_adjType->currentText() == u"In"_s))
        return true;
    QLineEdit *qty = editor(m_kind.column(LineField::Qty));
    // The document changed leaves its own stored rows out under the key it was loaded by; a
    // new one leaves out no stored document, whatever number its box shows.
    std::optional<EditedDocument> editing;
    if (mode() == RecordMode::Edit && !m_loadedAs.isEmpty())
        editing = EditedDocument { m_kind.code, m_loadedAs };
    // The batch comes from m_rowBatch and not from the grid, whose cells still hold the old one
    // until the row is written.
    const bool stands = meetStockCheck(*this, qty, [&] {
        return CheckStockAvailable(company(), editor(m_kind.column(LineField::Product))->text(),
                                   inventory::quantityValue(qty->text()), m_rowBatch.BatchNo, editing,
                                   productsByShortName());
    });
    if (!stands)
        return false;
    // The line has met the stock check as a typed line does, once the row is written.
    m_rowStockMet = true;
    return true;
}

bool StockDocumentForm::finishRow(int row)
{
    Q_UNUSED(row)
    QLineEdit *end = rowEndEditor();
    // The end box is the amount or the quantity, and each is brought to its own format before the
    // row is written.
    if (m_kind.rates)
        end->setText(inventory::formatAmountText(end->text(), formats().amount));
    else
        end->setText(inventory::formatQuantityText(end->text(), formats().quantity));
    return true;
}

void StockDocumentForm::rowWritten(int row)
{
    // Puts back what rowShown took over, with any batch chosen since.
    putCell(row, LineField::Narration, m_lineNarration);
    showBatch(row, m_rowBatch);
    // A line filled from another document has now been checked like a typed one, so its mark goes.
    // A changed line that did not pass the check keeps it, and a row beyond the list never had
    // one.
    if (m_rowStockMet && row <= m_fromOtherDocument.size())
        m_fromOtherDocument[row - 1] = false;
    recalcNetAmount();
}

void StockDocumentForm::putCell(int row, LineField field, const QString &value)
{
    const int col = m_kind.column(field);
    // Writing to a field the kind does not have is allowed and does nothing; the shared fill
    // methods depend on this.
    if (col >= 0)
        setCell(row, col, value);
}

void StockDocumentForm::showBatch(int row, const pick::LineBatch &batch)
{
    putCell(row, LineField::BatchNo, batch.BatchNo);
    putCell(row, LineField::ExpDate, batch.ExpDate);
    putCell(row, LineField::MfgDate, batch.MfgDate);
    putCell(row, LineField::Fld1, batch.Udf1);
    putCell(row, LineField::Fld2, batch.Udf2);
    putCell(row, LineField::Fld3, batch.Udf3);
    putCell(row, LineField::Fld4, batch.Udf4);
}

void StockDocumentForm::rowsChanged()
{
    recalcNetAmount();
}

void StockDocumentForm::recalcNetAmount()
{
    if (!netAmount())
        return;
    const int col = m_kind.column(LineField::Amount);
    // The line open in the editors counts with the amount its editor shows.
    const QLineEdit *openAmount = editor(col);
    // -1 matches no row, as the rows start at 1, so with no editor open every amount comes from
    // its cell.
    const int open = rowEditor()->isShown() && openAmount ? rowEditor()->row() : -1;
    QStringList cells;
    // With 100, 200 and 300 in the cells and row 2 open showing 250, the list is 100, 250, 300.
    // The cell's 200 is left out, so the open line is never counted twice.
    for (int row = 1; row <= lastRow(); ++row)
        cells << (row == open ? openAmount->text() : cell(row, col));
    netAmount()->setText(inventory::netAmountText(cells, formats().amount));
}

// ---- Fills ----

void StockDocumentForm::takeBill(const QString &bill)
{
    // Written only when different, so a box that already holds this number is left untouched.
    if (m_memoNo->text() != bill)
        m_memoNo->setText(bill);
    // The bill's description, as a stored issue shows it.
    m_memoDesc->setText(inventory::billOfMaterialDescription(company(), bill));
    // The lines stay the last bill's until another is chosen: an emptied box chooses none.
    if (bill.isEmpty() || masters::sameName(company(), m_linesBill, bill))
        return;
    // Noted before the fill, so the next check of the box takes the lines as this bill's.
    m_linesBill = bill;
    // A bill without a stored factor leaves the factor in the box as it is, and the lines are
    // filled with that one.
    if (const std::optional<Amount> factor = inventory::billOfMaterialFactor(company(), bill))
        m_factor->setText(factor->toPlainString());
    // The factor set here counts as already seen, so the check of the factor box does not fill the
    // same lines again.
    m_editorOldValue = m_factor->text();
    fillIssueFromBill();
}

void StockDocumentForm::fillIssueFromBill()
{
    // Without a bill there is nothing to fill from, and the lines already entered stay.
    if (m_memoNo->text().trimmed().isEmpty())
        return;
    try {
        // The lines are fetched before showLines is entered, so a database error leaves the grid
        // as it was. On success all rows are replaced, those typed by hand included.
        showLines(inventory::FillIssueFromBillOfMaterial(
            company(), m_memoNo->text(), m_factor->text(),
            showSettings()));
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

// Fills a return from the documents picked. Everything that can stop it, an invalid date, an empty
// pick, numbers that are too long or a failed read, comes before clearDocument, so the form keeps
// its content in those cases.
void StockDocumentForm::pickReturnSources(int searchKey)
{
    // returnsFrom is read without a test: the list that leads here is set up only for kinds with a
    // return reference, which build() ties to their source.
    const inventory::StockKindInfo &source = inventory::stockKind(*m_kind.returnsFrom);
    const QDate returnDate = dateOf(m_date->text(), nullptr);
    // The list depends on the return's date, so none is shown without a valid one.
    if (!returnDate.isValid())
        return;
    WindowPickerUi ui(this);
    try {
        const bool adDates = companySettings().dates.adDates;
        const pick::Query query = inventory::ReturnSourcesQuery(m_kind.kind, returnDate, adDates);
        const pick::Picked picked
            = pick::ShowDocumentList(ui, company(), pick::Multiple, source.code, adDates, query, searchKey);
        if (picked.rows.isEmpty())
            return;
        // The documents returned against are kept joined in one reference: more than it
        // holds are refused before anything is filled.
        const int width = columnWidth(m_kind.masterTable, u"RefInvNo"_s);
        // The commas count too: three numbers of six characters make 18 + 2 = 20, which fits a
        // width of 20 and is refused at 19. A width of 0 or less sets no limit.
        if (width > 0 && picked.firsts().join(u","_s).size() > width) {
            refuse(m_refNo,
                   u"The document numbers picked do not fit the reference, which keeps %1 characters of numbers "
                   u"joined by commas. Pick fewer documents."_s.arg(width));
            return;
        }
        // A new return leaves out no stored return, whatever number its box shows; a return
        // being changed leaves out its own stored lines.
        const QString loadedAs = m_loadedAs;
        // Read in full before the form is cleared, so an error here loses nothing.
        const inventory::ReturnFill fill
            = inventory::FillReturn(company(), m_kind.kind, picked.firsts(), showSettings(),
                                    mode() == RecordMode::Edit ? loadedAs : QString());
        const QString number = numberBox()->text();
        const QString date = m_date->text();
        // Takes the number, the key of the loaded document and, outside New mode, the date with
        // it; the three are put back from the copies made above. Without m_loadedAs, a return
        // being changed would no longer leave out its own stored rows in later checks.
        clearDocument();
        m_loadedAs = loadedAs;
        numberBox()->setText(number);
        m_date->setText(date);
        m_refNo->setText(fill.refList);
        // With no header found, the boxes stay as clearDocument left them, and only the reference
        // and the lines are filled.
        if (fill.headerFound) {
            m_costCentre->setText(fill.costCentre);
            m_class->setText(fill.classText);
            m_refDate->setText(shownDate(fill.refDate, fill.refMiti));
            remarks()->setText(fill.remarks);
        }
        showLines(fill.lines);
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

// ---- Registration ----

void registerInventoryForms()
{
    for (const inventory::StockKindInfo &kind : inventory::stockKinds()) {
        // The lambda keeps a reference to the kind, which is sound because the table is static and
        // never changes. The company connection is asked for when a form is opened, not when it is
        // registered here.
        FormRegistry::instance().add(kind.form, [&kind](QWidget *parent) -> QWidget * {
            return new StockDocumentForm(kind, companyConnection(), parent);
        });
    }
}

} // namespace vantrel
