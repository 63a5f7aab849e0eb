#include "sales/forms/tradingdocumentform.h"

#include "button/testbutton.h"
#include "core/amount.h"
#include "core/company/companysettings.h"
#include "core/connections.h"
#include "core/dates.h"
#include "core/kinds.h"
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/documentprint.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/frmbatch.h"
#include "core/kit/frminputbox.h"
#include "core/kit/frmnumberingschem.h"
#include "core/kit/frmtranswisedetails.h"
#include "core/kit/keyboard.h"
#include "core/kit/modal.h"
#include "core/kit/pickers.h"
#include "core/kit/recordtoolbar.h"
#include "core/labels.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/pick/batches.h"
#include "core/pick/documentlists.h"
#include "core/pick/masterpickers.h"
#include "core/pick/products.h"
#include "core/session.h"
#include "core/validators.h"
#include "masters/terms/forms/frmbillingtermentry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "sales/documents/tradingentry.h"
#include "sales/forms/frmcashcustomer.h"
#include "sales/forms/frmtenderamt.h"
#include "sales/forms/irdsender.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

using trading::Role;

namespace {

QString numberLabel(const trading::TradingKind &k)
{
    switch (k.role) {
    case Role::Order:
        return u"Order No"_s;
    case Role::Challan:
        return u"Challan No"_s;
    default:
        return u"Invoice No"_s;
    }
}

QString dateLabel(const trading::TradingKind &k)
{
    switch (k.role) {
    case Role::Order:
        return u"Order Date"_s;
    case Role::Challan:
        return u"Challan Date"_s;
    default:
        return u"Inv  Date"_s;
    }
}

DocumentEntryFrame::Setup frameSetup(const trading::TradingKind &k)
{
    DocumentEntryFrame::Setup s;
    s.formName = QString(k.form);
    s.browseCaption = QString(k.title) + u" Entry"_s;
    s.stem = QString(k.title);
    s.numberLabel = numberLabel(k);
    s.netAmount = false; // the kind's own totals row
    s.itemInfo = true;
    s.applyRights = true;
    s.numberLength = 15;
    return s;
}

bool masterHasRows(db::Connection &company, const trading::TradingKind &k, const QString &type)
{
    try {
        return trading::termsExist(company, k, type);
    } catch (const db::Error &) {
        return false;
    }
}

QString amountText(Amount a)
{
    return a.format(session().AmountFormat);
}

QString quantityText(Quantity q)
{
    return q.format(session().QuantityFormat);
}

// A typed number is read as its leading value (group separators of the number formats
// left out); a blank reads as 0.
Amount amountOf(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    return leadingAmount(t);
}

Quantity quantityOf(const QString &text)
{
    return Quantity::fromRaw(amountOf(text).raw());
}

bool blankDate(const ui::MaskedBox *box)
{
    return box->fill() == ui::Mask::Fill::Blank;
}

} // namespace

TradingDocumentForm::TradingDocumentForm(const trading::TradingKind &kind, db::Connection &company, QWidget *parent)
    : DocumentEntryFrame(frameSetup(kind), company, parent)
    , m_kind(kind)
{
    // The entry switches are read once, for this form: a form opened later for the other
    // cycle does not change this one's columns and boxes.
    try {
        LoadEntryControl(company, kind.sales ? u"Sales"_s : u"Purchase"_s);
    } catch (const db::Error &) {
    }
    const Session &s = session();
    m_switches = { s.SubLedger, s.Agent, s.Class, s.Currency, s.Desc, s.Godown, s.AltUnit };
    m_productTerms = masterHasRows(company, kind, u"P"_s);
    m_billTermsExist = masterHasRows(company, kind, u"B"_s);

    buildHeader();
    buildOtherPage();
    buildTotals();
    setColumns(gridColumns());
    buildToolbarExtras();
    buildRules();
    setWindowTitle(frameSetup(kind).browseCaption);
    modes().setEditMode(true, false);
    tabs()->setCurrentIndex(0);
    switchTabPage();
    clearDocument();
    gateToolbar();
}

TradingDocumentForm::~TradingDocumentForm() = default;

// ---- Building ----

void TradingDocumentForm::buildHeader()
{
    QWidget *parent = headerParent();
    HeaderRows rows(*this);
    const auto add = [&rows](int index, const QString &label, QWidget *field, QWidget *button = nullptr) {
        rows.add(index, label, field, button);
    };

    m_date = dateBox(parent, u"TxtVdate"_s);
    add(0, dateLabel(m_kind), m_date);

    // The party and sub ledger boxes are sized by how ledgers are named.
    const bool shortNames = session().LedgerStName;
    const bool wide = m_kind.role == Role::Order || m_kind.role == Role::Challan;
    const int typed = wide ? (shortNames ? 1400 : 2600) : (shortNames ? 1200 : 2500);
    const int other = wide ? (shortNames ? 2500 : 1300) : (shortNames ? 2500 : 1200);
    m_party = textBox(parent, u"TxtParty"_s, typed);
    m_partyOther = textBox(parent, u"TxtPartyStName"_s, other);
    m_partyOther->setReadOnly(true);
    m_partyButton = listButton(u"DumpParty"_s);
    add(1, u"Party Name"_s, m_party);
    add(1, QString(), m_partyOther, m_partyButton);
    m_balance = new QLabel(parent);
    m_balance->setObjectName(u"LblBalanceAmt"_s);
    rows.row(1)->addWidget(m_balance);

    m_subLedger = textBox(parent, u"TxtSubLedger"_s, typed);
    m_subLedgerOther = textBox(parent, u"TxtSubledgerStName"_s, other);
    m_subLedgerOther->setReadOnly(true);
    m_subLedgerButton = listButton(u"DumpSubLedger"_s);
    add(2, u"Sub Ledger"_s, m_subLedger);
    add(2, QString(), m_subLedgerOther, m_subLedgerButton);
    m_agent = textBox(parent, u"TxtAgent"_s, 2000);
    m_agentButton = listButton(u"DumpAgent"_s);
    add(2, u"Agent"_s, m_agent, m_agentButton);

    m_class = classBox(rows, 3, m_classButton);
    m_currency = textBox(parent, u"TxtCurrency"_s, 900);
    m_currencyButton = listButton(u"DumpCurrency"_s);
    add(3, u"Currency"_s, m_currency, m_currencyButton);
    m_currRate = textBox(parent, u"TxtCurrRate"_s, 900);
    m_currRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(3, u"Curr Rate"_s, m_currRate);

    switch (m_kind.role) {
    case Role::Order:
        m_aoNo = textBox(parent, u"TxtAONo"_s, 1400, columnWidth(m_kind.master(), u"OANO"_s));
        add(4, u"O/A No"_s, m_aoNo);
        m_aoDate = dateBox(parent, u"TxtAODate"_s);
        add(4, u"O/A Date"_s, m_aoDate);
        break;
    case Role::Challan:
        m_orderNo = textBox(parent, u"TxtOrderNo"_s, 2400);
        m_orderButton = listButton(u"DumpOrderNo"_s);
        add(4, u"Order No"_s, m_orderNo, m_orderButton);
        break;
    case Role::Invoice:
        m_orderNo = textBox(parent, u"TxtOrderNo"_s, 2000);
        m_orderButton = listButton(u"DumpOrderNo"_s);
        add(4, u"Order No"_s, m_orderNo, m_orderButton);
        m_challanNo = textBox(parent, u"TxtChallanNo"_s, 2000);
        m_challanButton = listButton(u"DumpChallanNo"_s);
        add(4, u"Challan No"_s, m_challanNo, m_challanButton);
        m_dueDay = textBox(parent, u"TxtDueDay"_s, 600);
        add(4, u"Due Day"_s, m_dueDay);
        m_dueDate = dateBox(parent, u"TxtDueDate"_s);
        add(4, u"Date"_s, m_dueDate);
        break;
    case Role::Return:
    case Role::ExpReturn:
        m_refInvNo = textBox(parent, u"TxtRefInvNo"_s, 2400, columnWidth(m_kind.master(), u"RefInvNo"_s));
        m_refInvButton = listButton(u"DumpRefInvNo"_s);
        add(4, u"Ref Inv No"_s, m_refInvNo, m_refInvButton);
        m_refInvDate = dateBox(parent, u"TxtRefInvDate"_s);
        add(4, u"Ref Date"_s, m_refInvDate);
        break;
    }
    rows.finish();
    chainHeaderTabOrder();
}

void TradingDocumentForm::buildOtherPage()
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(page);
    struct OtherBox
    {
        QString name;
        QString label;
        QString column; // of the kind's other-details table, whose width the box takes
    };
    const QString table = m_kind.otherDetails();
    const auto frame = [&](const QString &name, const QString &title, const QList<OtherBox> &boxes) {
        auto *group = new QGroupBox(title, page);
        group->setObjectName(name);
        // Two boxes to a row, so that the page is no taller than the item grid's on a
        // screen of 768 lines; the boxes follow each other across and then down.
        auto *grid = new QGridLayout(group);
        QList<QLineEdit *> made;
        for (const auto &[boxName, label, column] : boxes) {
            QLineEdit *box = textBox(group, boxName, 0, columnWidth(table, column));
            auto *caption = new QLabel(label, group);
            caption->setBuddy(box);
            const int at = int(made.size());
            grid->addWidget(caption, at / 2, (at % 2) * 2);
            grid->addWidget(box, at / 2, (at % 2) * 2 + 1);
            made << box;
            m_otherBoxes << box;
        }
        layout->addWidget(group);
        (name == u"FrameAddress"_s ? m_addressFrame : m_otherFrame) = group;
        return made;
    };
    const QList<QLineEdit *> address = frame(u"FrameAddress"_s, u"Address Details"_s,
                                             { { u"TxtCountry"_s, u"Country"_s, u"Country"_s },
                                               { u"TxtCity"_s, u"City"_s, u"City"_s },
                                               { u"TxtAddress"_s, u"Address"_s, u"Address"_s },
                                               { u"TxtPhone"_s, u"Phone No"_s, u"Phone"_s },
                                               { u"TxtMobile"_s, u"Mobile No"_s, u"Mobile"_s },
                                               { u"TxtContactPerson"_s, u"Contact Person"_s, u"ContactPerson"_s } });
    QList<OtherBox> otherBoxes { { u"TxtPPNo"_s, u"P.P No"_s, u"PPNo"_s },
                                 { u"TxtPPDate"_s, u"P.P Date"_s, u"PPDate"_s },
                                 { u"TxtVatNo"_s, u"Vat No"_s, u"Vat"_s },
                                 { u"TxtTransport"_s, u"Transport"_s, u"Transport"_s },
                                 { u"TxtVehicleNo"_s, u"Vehicle No"_s, u"Vehicle"_s },
                                 { u"TxtCNNo"_s, u"CN No"_s, u"CNNO"_s },
                                 { u"TxtCnDate"_s, u"CN Date"_s, u"CNDate"_s } };
    // The purchase invoice keeps the customs (pragyapan) value and tax.
    if (m_kind.hasCustomsValue())
        otherBoxes << OtherBox { u"TxtPPValue"_s, u"P.P Value"_s, u"PPValue"_s }
                   << OtherBox { u"TxtPPTax"_s, u"P.P Tax"_s, u"PPTax"_s };
    const QList<QLineEdit *> others = frame(u"FrameOtherDet"_s, u"Others Details"_s, otherBoxes);
    if (m_kind.hasCustomsValue()) {
        m_ppValue = others[7];
        m_ppTax = others[8];
        keys().setNumeric(m_ppValue, true);
        keys().setNumeric(m_ppTax, true);
    }
    m_country = address[0];
    m_city = address[1];
    m_address = address[2];
    m_phone = address[3];
    m_mobile = address[4];
    m_contact = address[5];
    m_ppNo = others[0];
    m_ppDate = others[1];
    m_vatNo = others[2];
    m_transport = others[3];
    m_vehicleNo = others[4];
    m_cnNo = others[5];
    m_cnDate = others[6];
    tabs()->setTabText(0, u"&General Information"_s);
    tabs()->addTab(page, u"Other &Information"_s);
    // The page shown brings its frames to life, by the user's choice of page and whenever
    // the tab control takes the focus.
    connect(tabs(), &QTabWidget::currentChanged, this, &TradingDocumentForm::switchTabPage);
    tabs()->tabBar()->installEventFilter(this);
}

void TradingDocumentForm::switchTabPage()
{
    // The address and other details take part only while their page is shown; the focus
    // goes to the page's first control where it can be given.
    const bool otherPage = tabs()->currentIndex() == 1;
    m_addressFrame->setEnabled(otherPage);
    m_otherFrame->setEnabled(otherPage);
    QWidget *first = otherPage ? static_cast<QWidget *>(m_country) : grid();
    // The grid is open in every mode (its scroll bars serve browsing); it takes the focus
    // only while lines are typed.
    const bool entering = mode() == RecordMode::New || mode() == RecordMode::Edit;
    if (first->isEnabled() && (otherPage || entering))
        first->setFocus(Qt::OtherFocusReason);
}

void TradingDocumentForm::buildTotals()
{
    QWidget *parent = headerParent();
    const auto total = [&](const QString &name, const QString &label) {
        auto *caption = new QLabel(label, parent);
        QLineEdit *box = textBox(parent, name, 1400);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(box);
        footer()->addWidget(caption);
        footer()->addWidget(box);
        return box;
    };
    footer()->addStretch();
    m_basicAmt = total(u"TxtBasicAmt"_s, u"Basic Amt"_s);
    m_termAmt = total(u"txtTermAmt"_s, u"Term Amt"_s);
    m_termButton = listButton(u"DumpTerm"_s);
    footer()->addWidget(m_termButton);
    m_netAmt = total(u"TxtNetAmt"_s, u"Net Amt"_s);
    if (m_kind.localShare) {
        m_localAmt = total(u"TxtLocalAmt"_s, u"Local Curr Amt"_s);
        m_localAmt->setReadOnly(false);
    }
    for (QWidget *field : entryFields())
        modes().addField(field);
    modes().setDeleteFields({ numberBox(), numberButton() });
}

void TradingDocumentForm::buildToolbarExtras()
{
    // Copy and Print stand apart at the right end of the toolbar.
    auto *row = qobject_cast<QBoxLayout *>(toolbar().layout());
    m_copy = makeButton(&toolbar(), u"TrbCopy"_s, u"Copy"_s);
    m_print = makeButton(&toolbar(), u"TrbPrint"_s, u"Print"_s);
    if (row) {
        row->addStretch();
        row->addWidget(m_copy);
        row->addWidget(m_print);
    }
    connect(m_copy, &QAbstractButton::clicked, this, &TradingDocumentForm::copyDocument);
    connect(m_print, &QAbstractButton::clicked, this, [this] {
        if (DocumentPrinting *printing = documentPrinting())
            printing->printButton(this, QString(m_kind.source), numberBox()->text());
    });
}

QList<DocumentEntryFrame::Column> TradingDocumentForm::gridColumns()
{
    const QStringList headings = m_kind.gridColumns();
    const bool godown = m_switches.godown;
    const bool alt = m_switches.altUnit;
    const int widths[] = { 550,  0,   godown ? 800 : 0, alt ? 600 : 0, alt ? 900 : 0, 600, 900, 900, 1100,
                           m_productTerms ? 1000 : 0,   m_productTerms ? 1225 : 0,   0 };
    const char *editors[] = { "", "TxtGrdDescription", "TxtGrdGdn", "TxtGrdAltUnit", "TxtGrdAltQty", "TxtGrdUnit",
                              "TxtGrdQty", "TxtGrdRate", "TxtGrdAmt", "TxtGrdTerm", "TxtGrdNetAmt", "" };
    const bool right[] = { true, false, false, false, true, false, true, true, true, true, true, false };
    QList<Column> columns;
    for (qsizetype col = 0; col < headings.size(); ++col) {
        Column c;
        c.heading = headings.at(col);
        if (col <= Narration) {
            c.twips = widths[col];
            c.rightAligned = right[col];
            c.editor = QString::fromLatin1(editors[col]);
            c.shownOnly = col == AltUnit || col == Unit;
        } else {
            // The batch and free fields of the invoice stand beyond the net amount.
            const bool batchPart = m_kind.role == Role::Invoice && headings.at(col) != u"Order No"_s
                && headings.at(col) != u"Order Sno"_s && headings.at(col) != u"Challan No"_s
                && headings.at(col) != u"Challan Sno"_s;
            c.twips = batchPart ? -1 : 0;
        }
        columns << c;
    }
    const int optional = columns[Godown].twips + columns[AltUnit].twips + columns[AltQty].twips
        + columns[Term].twips + columns[NetAmt].twips;
    columns[Particulars].twips = std::max(2300, 6825 - optional);
    return columns;
}

void TradingDocumentForm::buildRules()
{
    FormConventions &k = keys();
    connect(&modes(), &RecordModes::modeChanged, this, &TradingDocumentForm::modeEntered);

    k.setCheck(numberBox(), [this] { return checkNumber(); });
    setNumberList(QString(m_kind.source));

    k.setCheck(m_date, [this] {
        if (!checkEntryDate(m_date, false))
            return false;
        if (m_dueDay)
            computeDueDate();
        return true;
    });
    for (ui::MaskedBox *box : { m_dueDate, m_aoDate, m_refInvDate }) {
        if (box)
            k.setCheck(box, [this, box] { return checkEntryDate(box, true); });
    }
    if (m_dueDay) {
        k.setNumeric(m_dueDay, false);
        k.setCheck(m_dueDay, [this] {
            computeDueDate();
            return true;
        });
    }
    if (m_aoNo)
        connect(m_aoNo, &QLineEdit::textChanged, this, [this](const QString &t) {
            m_aoDate->setEnabled(m_aoNo->isEnabled() && !t.trimmed().isEmpty());
        });

    // The party.
    k.setListField(m_party, [this](int searchKey) { pickParty(searchKey); }, m_partyButton, u"FrmGeneralLedger"_s);
    k.setCheck(m_party, [this] { return checkParty(); });

    bindMasterField(*this, { .box = m_agent,
                             .master = pick::Master::Agent,
                             .button = m_agentButton,
                             .masterForm = u"FrmAgent"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) { return ValidateAgent(company(), t, false); } });
    bindMasterField(*this, { .box = m_subLedger,
                             .master = pick::Master::SubLedger,
                             .otherName = m_subLedgerOther,
                             .button = m_subLedgerButton,
                             .masterForm = u"FrmSubLedger"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) {
                                 return ValidateSubLedger(company(), t, false, session().LedgerStName);
                             } });
    bindMasterField(*this, { .box = m_currency,
                             .master = pick::Master::Currency,
                             .button = m_currencyButton,
                             .masterForm = u"FrmCurrency"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) { return ValidateCurrency(company(), t, false); },
                             .picked = [this](const pick::Picked &picked) {
                                 m_currRate->setText(GetCurrencyRate(company(), picked.first()));
                             } });
    connect(m_currency, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_currRate->setEnabled(m_currency->isEnabled() && !t.trimmed().isEmpty() && mode() != RecordMode::Browse
                               && mode() != RecordMode::Delete);
    });
    bindFigureBox(*this, m_currRate);
    setRemarksList();

    // The reference boxes and their multi-pick lists.
    if (m_orderNo)
        k.setListField(m_orderNo, [this](int searchKey) { pickReferences(0, searchKey); }, m_orderButton);
    if (m_challanNo)
        k.setListField(m_challanNo, [this](int searchKey) { pickReferences(1, searchKey); }, m_challanButton);
    if (m_refInvNo)
        k.setListField(m_refInvNo, [this](int searchKey) { pickReferences(2, searchKey); }, m_refInvButton);
    // An invoice refers to orders or to challans, never to both: a reference box that
    // holds a number closes the other one with its list button.
    if (m_orderNo && m_challanNo) {
        connect(m_orderNo, &QLineEdit::textChanged, this, [this] { excludeReferences(); });
        connect(m_challanNo, &QLineEdit::textChanged, this, [this] { excludeReferences(); });
    }
    connect(m_termButton, &QAbstractButton::clicked, this, &TradingDocumentForm::billTerms);
    if (m_localAmt) {
        k.setNumeric(m_localAmt, true);
        k.setCheck(m_localAmt, [this] {
            const QString t = m_localAmt->text().trimmed();
            trading::typeLocalAmount(m_doc, t.isEmpty() ? std::nullopt : std::optional<Amount>(amountOf(t)));
            showTotals();
            return true;
        });
    }

    // The line editors.
    editor(Particulars)->setMaxLength(50);
    bindProductLine(*this, { .product = editor(Particulars),
                             .altUnit = editor(AltUnit),
                             .unit = editor(Unit),
                             .rate = editor(Rate),
                             .rateModule = m_kind.sales ? u"S"_s : u"P"_s });
    QLineEdit *godown = editor(Godown);
    bindMasterField(*this, { .box = godown,
                             .master = pick::Master::Godown,
                             .masterForm = u"FrmGodown"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) { return ValidateGodown(company(), t, false); } });
    for (int col : { int(AltQty), int(Qty), int(Rate), int(BasicAmt), int(NetAmt) }) {
        k.setNumeric(editor(col), true);
        editor(col)->installEventFilter(this);
    }
    editor(Qty)->setMaxLength(12);
    editor(Rate)->setMaxLength(12);
    editor(NetAmt)->setMaxLength(12);
    editor(AltUnit)->setEnabled(false);
    editor(Unit)->setEnabled(false);
    k.setCheck(editor(AltQty), [this] {
        QLineEdit *alt = editor(AltQty);
        const int row = rowEditor()->row();
        if (!alt->text().trimmed().isEmpty()) {
            alt->setText(quantityText(quantityOf(alt->text())));
            // The net amount is the amount plus the terms again.
            readRowEditors(row);
            m_doc.line(row).typedNetAmt.reset();
            editor(NetAmt)->setText(amountText(m_doc.line(row).netAmt()));
        }
        if (alt->text() == m_editorOldValue)
            return true;
        // The quantity follows the alternate one and the line is worked out on it.
        QLineEdit *qty = editor(Qty);
        const QString before = qty->text();
        const Quantity mainQty
            = trading::AltToMainQuantity(company(), editor(Particulars)->text(), quantityOf(alt->text()));
        if (!mainQty.fitsColumn())
            return refuse(alt, decimal::tooLargeMessage());
        qty->setText(quantityText(mainQty));
        if (qty->text() != before && !recomputeLine(false)) {
            qty->setText(before);
            return refuse(alt, decimal::tooLargeMessage());
        }
        return true;
    });
    // A changed quantity, rate or amount works the line out again; a typed amount keeps
    // the rate and the quantity, and the line's terms follow it.
    bindFigureBox(*this, editor(Qty),
                  { .figure = Figure::QuantityFigure,
                    .blankIsZero = true,
                    .changed = [this] { return recomputeLine(false); },
                    .then = [this] { return checkLineStock(); } });
    bindFigureBox(*this, editor(Rate), { .blankIsZero = true, .changed = [this] { return recomputeLine(false); } });
    bindFigureBox(*this, editor(BasicAmt),
                  { .blankIsZero = true, .changed = [this] { return recomputeLine(true); } });
    k.setCheck(editor(NetAmt), [this] {
        const trading::TradingDocument before = m_doc;
        try {
            takeTypedNetAmount(rowEditor()->row());
            trading::requireFittingTotals(m_doc, terms::amountDecimals());
        } catch (const decimal::FigureTooLarge &) {
            m_doc = before;
            return refuse(editor(NetAmt), decimal::tooLargeMessage());
        }
        showTotals();
        return true;
    });
}

bool TradingDocumentForm::checkLineStock()
{
    const int row = rowEditor()->row();
    readRowEditors(row);
    if (!meetStockCheck(*this, editor(Qty),
                        [&] { return trading::checkLineStock(company(), m_kind, m_doc, row, saveMode()); }))
        return false;
    // The line has met the stock check as a typed line does.
    m_doc.line(row).fromOtherDocument = false;
    return true;
}

bool TradingDocumentForm::recomputeLine(bool amountTyped)
{
    const int row = rowEditor()->row();
    // A line whose figures, or whose document's totals, no column keeps is refused at the
    // box, and the document stays as it was before the box was typed in.
    const trading::TradingDocument before = m_doc;
    try {
        readRowEditors(row);
        trading::recalcLine(company(), m_kind, m_doc, row, amountTyped);
        trading::requireFittingTotals(m_doc, terms::amountDecimals());
    } catch (const decimal::FigureTooLarge &) {
        m_doc = before;
        return false;
    }
    const trading::TradingLine &l = m_doc.line(row);
    if (!amountTyped)
        editor(BasicAmt)->setText(amountText(l.basicAmt));
    editor(Term)->setText(amountText(l.termAmt));
    editor(NetAmt)->setText(amountText(l.netAmt()));
    showTotals();
    return true;
}

void TradingDocumentForm::takeTypedNetAmount(int row)
{
    // The net amount editor shows only with the line terms; a net amount typed there
    // stands for the line (a blank one reads as 0).
    QLineEdit *net = editor(NetAmt);
    if (!m_productTerms || !net->isVisible())
        return;
    readRowEditors(row);
    trading::typeNetAmount(m_doc.line(row), amountOf(net->text()));
    if (!net->text().trimmed().isEmpty())
        net->setText(amountText(amountOf(net->text())));
}

// ---- Modes and the toolbar ----

void TradingDocumentForm::gateToolbar()
{
    RecordToolbar &bar = toolbar();
    QAbstractButton *newButton = bar.button(RecordToolbar::New);
    QAbstractButton *editButton = bar.button(RecordToolbar::Edit);
    QAbstractButton *deleteButton = bar.button(RecordToolbar::Delete);
    // A company that holds the tax authority's credentials edits and deletes no invoice
    // or return of the kinds queued there.
    if (m_kind.irdQueue) {
        bool credentials = false;
        try {
            credentials = trading::taxCredentialsKept(company());
        } catch (const db::Error &) {
        }
        if (credentials) {
            editButton->setEnabled(false);
            deleteButton->setEnabled(false);
        }
    }
    if (session().EditionCode == u"ZENK-IRD"_s) {
        deleteButton->setVisible(false);
        if (m_kind.sales && (m_kind.role == Role::Invoice || m_kind.role == Role::Return))
            editButton->setVisible(false);
    }
    // Copy starts a new document: only where New is allowed. Print where the kind prints.
    m_copy->setEnabled(newButton->isEnabled());
    m_print->setEnabled(documentPrints(QString(m_kind.source)));
}

void TradingDocumentForm::modeEntered(RecordMode mode)
{
    // New, Edit and Delete start on the lines' page, the number box keeping the focus.
    if (mode != RecordMode::Browse) {
        tabs()->setCurrentIndex(0);
        switchTabPage();
        if (numberBox()->isEnabled())
            numberBox()->setFocus(Qt::OtherFocusReason);
    }
    const bool fields = mode == RecordMode::New || mode == RecordMode::Edit;
    if (fields) {
        const auto fieldSwitch = [](bool on, std::initializer_list<QWidget *> controls) {
            if (!on)
                for (QWidget *c : controls)
                    c->setEnabled(false);
        };
        fieldSwitch(m_switches.currency, { m_currency, m_currencyButton });
        fieldSwitch(m_switches.subLedger, { m_subLedger, m_subLedgerOther, m_subLedgerButton });
        fieldSwitch(m_switches.agent, { m_agent, m_agentButton });
        fieldSwitch(m_switches.classes, { m_class, m_classButton });
        m_termButton->setEnabled(m_billTermsExist);
        excludeReferences();
        if (m_aoDate)
            m_aoDate->setEnabled(!m_aoNo->text().trimmed().isEmpty());
    }
    m_currRate->setEnabled(fields && m_currency->isEnabled() && !m_currency->text().trimmed().isEmpty());
    gateToolbar();
    if (mode != RecordMode::New)
        return;
    try {
        m_date->setText(SetDefaultEntryDate(company(), localConnection(), m_kind.master(), u"VDate"_s,
                                            m_date->text()));
    } catch (const db::Error &e) {
        showInformation(e.serverText());
    }
    m_doc.schemeName.clear();
    proposeNumber();
    if (!numberBox()->isEnabled() && m_date->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
}

void TradingDocumentForm::proposeNumber()
{
    // A scheme that does not apply is not kept: the next New asks again.
    if (proposeDocumentNumber(QString(m_kind.source), m_doc.schemeName, dateOf(m_date->text()))
        == NumberProposal::NoScheme)
        m_doc.schemeName.clear();
}

void TradingDocumentForm::clearDocument()
{
    const bool keep = mode() == RecordMode::New;
    resetNumberBox();
    const QList<QWidget *> kept { m_date,      m_party, m_partyOther, m_subLedger, m_subLedgerOther,
                                  m_agent,     m_class, m_currency,   m_currRate };
    for (QWidget *field : entryFields()) {
        auto *box = qobject_cast<QLineEdit *>(field);
        if (box && !(keep && kept.contains(field)))
            box->clear();
    }
    for (ui::MaskedBox *box : { m_dueDate, m_aoDate, m_refInvDate })
        if (box)
            box->setEditMask(u"99/99/9999"_s);
    if (!keep) {
        m_date->setEditMask(u"99/99/9999"_s);
        m_class->setEditMask(session().ClassMask);
    }
    itemInfo()->clear();
    m_balance->clear();
    remarks()->clear();
    const trading::TradingHeader header = m_doc.header;
    const QString scheme = m_doc.schemeName;
    m_doc.clear();
    m_doc.schemeName = scheme;
    if (keep)
        m_doc.header = header;
    m_rowBefore.reset();
    layoutItemGrid();
    m_basicAmt->clear();
    m_termAmt->clear();
    m_netAmt->clear();
    if (m_localAmt)
        m_localAmt->clear();
}

trading::SaveMode TradingDocumentForm::saveMode() const
{
    switch (mode()) {
    case RecordMode::Edit:
        return trading::SaveMode::Edit;
    case RecordMode::Delete:
        return trading::SaveMode::Delete;
    default:
        return trading::SaveMode::New;
    }
}

// ---- Checks ----

bool TradingDocumentForm::refuse(QWidget *field, const QString &message)
{
    // A refused party box keeps its text unselected.
    return DocumentEntryFrame::refuse(field, message, field != m_party);
}

void TradingDocumentForm::computeDueDate()
{
    const QDate day = dateOf(m_date->text());
    if (!day.isValid())
        return;
    bool ok = false;
    QString digits;
    for (QChar c : m_dueDay->text().trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    const int days = digits.toInt(&ok);
    m_dueDate->setText(shownDate(day.addDays(ok ? days : 0)));
}

bool TradingDocumentForm::checkNumber()
{
    return checkNumberBox(QString(m_kind.title) + u" Number Cannot Left Blank."_s, [this](const QString &number) {
        if (mode() == RecordMode::New) {
            return !trading::documentExists(company(), m_kind, number) || refuse(numberBox(), m_kind.duplicateMessage());
        }
        trading::TradingDocument doc;
        const trading::LoadResult loaded = trading::loadTradingDocument(company(), m_kind, number, doc);
        if (!loaded.found && loaded.error.isEmpty())
            return refuse(numberBox(), m_kind.notExistsMessage());
        m_doc = doc;
        showModel();
        if (!loaded.error.isEmpty()) {
            loadFailed(loaded.error);
            return refuse(numberBox(), QString());
        }
        loadSucceeded();
        return true;
    });
}

void TradingDocumentForm::pickParty(int searchKey)
{
    WindowPickerUi ui(this);
    try {
        const bool shortNames = session().LedgerStName;
        pick::MasterPick p;
        p.searchKey = searchKey;
        p.byShortName = shortNames;
        p.caption = u"Party List"_s;
        p.query = trading::partyListQuery(m_kind, shortNames);
        const pick::Picked picked = pick::pickMaster(ui, company(), pick::Master::Ledger, p);
        if (picked.first().isEmpty())
            return;
        if (picked.first() != m_party->text()) {
            m_party->setText(picked.first());
            m_agent->setText(GetPartyAgent(company(), picked.first(), shortNames));
        }
        m_partyOther->setText(picked.field(1));
        partyChanged();
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

void TradingDocumentForm::partyChanged()
{
    // The currency follows the party: its own currency fixes the box; a party without one
    // opens the box again, so that no previous party's currency stays behind.
    const bool open = m_switches.currency && (mode() == RecordMode::New || mode() == RecordMode::Edit);
    if (!m_currency->isEnabled() && open) {
        m_currency->clear();
        m_currRate->clear();
        m_currency->setEnabled(true);
    }
    if (m_currency->isEnabled())
        FillPartyCurrency(company(), m_currency, m_party->text(), session().LedgerStName);
    m_currencyButton->setEnabled(m_currency->isEnabled());
    if (!m_currency->text().trimmed().isEmpty() && !m_currency->isEnabled())
        m_currRate->setText(GetCurrencyRate(company(), m_currency->text()));
    m_currRate->setEnabled(open && !m_currency->text().trimmed().isEmpty());
}

bool TradingDocumentForm::checkParty()
{
    const bool shortNames = session().LedgerStName;
    const QString party = m_party->text();
    Validation v;
    try {
        v = ValidateLedger(company(), party, true, QString(), shortNames);
    } catch (const db::Error &e) {
        return refuse(m_party, e.serverText());
    }
    if (party.trimmed().isEmpty())
        return refuse(m_party, u"General Ledger Cannot Left Balnk."_s);
    if (!v.accepted || !m_kind.partyCategories().contains(v.category))
        return refuse(m_party, u"General Ledger Does Not Exists."_s);

    if (v.category == u"Cash Book"_s || v.category == u"Bank Book"_s) {
        FrmCashCustomer dialog(this);
        dialog.PartyDesc = m_doc.cash.name;
        dialog.ChqNo = m_doc.cash.chqNo;
        dialog.ChqDate = shownDate(m_doc.cash.chqDate);
        dialog.VatNo = m_doc.cash.vatNo;
        runModal(dialog);
        if (dialog.OkBtn)
            m_doc.cash = { dialog.PartyDesc, dialog.ChqNo,
                           dialog.ChqDate.trimmed().isEmpty() ? QDate() : dateOf(dialog.ChqDate), dialog.VatNo };
        dialog.PartyDesc.clear();
        dialog.ChqNo.clear();
        dialog.ChqDate.clear();
        dialog.VatNo.clear();
    }
    try {
        if (m_agent->text().isEmpty())
            m_agent->setText(GetPartyAgent(company(), party, shortNames));
        m_balance->setText(ShowLedgerBalanceShort(company(), party));
        const std::optional<trading::PartyParticulars> p = trading::partyParticulars(company(), party, shortNames);
        if (!p)
            return true;
        if (m_kind.sales && m_kind.role == Role::Invoice && p->billingLocked)
            return refuse(m_party, u"This Party had been Locked, You Cannot Proceed."_s);
        // Each box takes the party's own value, empty where the party has none, so that
        // nothing of a previous party is saved with this one.
        m_address->setText(p->address);
        m_country->setText(p->country);
        m_mobile->setText(p->mobile);
        m_phone->setText(p->phone);
        m_contact->setText(p->contactPerson);
        m_vatNo->setText(p->vatNo);
    } catch (const db::Error &) {
        // The details are filled where they can be read.
    }
    if (m_doc.header.party != party) {
        m_doc.header.party = party;
        partyChanged();
    }
    return true;
}

// ---- Loading and showing ----

QString TradingDocumentForm::browseQuery() const
{
    return trading::browseStatement(m_kind);
}

void TradingDocumentForm::showDocument(const db::Rows::Row &row)
{
    trading::TradingDocument doc;
    trading::LoadResult loaded;
    try {
        loaded = trading::loadTradingDocument(company(), m_kind, row.text(0), doc);
    } catch (const db::Error &e) {
        loaded.error = e.serverText();
    }
    clearDocument();
    m_doc = doc;
    showModel();
    if (!loaded.error.isEmpty())
        loadFailed(loaded.error);
    else
        loadSucceeded();
}

void TradingDocumentForm::showModel()
{
    m_rowBefore.reset();
    const trading::TradingHeader &h = m_doc.header;
    numberBox()->setText(h.number);
    m_date->setEditMask(u"99/99/9999"_s);
    m_date->setText(shownDate(h.date));
    m_party->setText(h.party);
    try {
        const bool shortNames = session().LedgerStName;
        m_partyOther->setText(LookupFieldValue(company(), h.party, u"GeneralLedger"_s,
                                               shortNames ? u"GlDesc"_s : u"GlShortName"_s, u"GlDesc"_s,
                                               u"GlShortName"_s, shortNames));
        if (!h.party.isEmpty())
            m_balance->setText(ShowLedgerBalanceShort(company(), h.party));
    } catch (const db::Error &) {
    }
    m_subLedger->setText(h.subLedger);
    m_agent->setText(h.agent);
    m_currency->setText(h.currency);
    m_currRate->setText(h.currRate == Amount() ? QString() : amountText(h.currRate));
    m_class->setEditMask(session().ClassMask);
    m_class->setText(h.classText);
    remarks()->setText(h.remarks);
    if (m_orderNo)
        m_orderNo->setText(h.orderNo);
    if (m_challanNo)
        m_challanNo->setText(h.challanNo);
    if (m_dueDay) {
        m_dueDay->setText(h.dueDay ? QString::number(h.dueDay) : QString());
        m_dueDate->setText(shownDate(h.dueDate));
    }
    if (m_refInvNo) {
        m_refInvNo->setText(h.refInvNo);
        m_refInvDate->setText(shownDate(h.refInvDate));
    }
    if (m_aoNo) {
        m_aoNo->setText(h.aoNo);
        m_aoDate->setText(shownDate(h.aoDate));
    }
    const trading::OtherDetails &o = m_doc.other;
    const QList<std::pair<QLineEdit *, QString>> others {
        { m_country, o.country }, { m_city, o.city },       { m_address, o.address },     { m_phone, o.phone },
        { m_mobile, o.mobile },   { m_contact, o.contactPerson }, { m_ppNo, o.ppNo },     { m_ppDate, o.ppDate },
        { m_vatNo, o.vatNo },     { m_transport, o.transport },   { m_vehicleNo, o.vehicleNo }, { m_cnNo, o.cnNo },
        { m_cnDate, o.cnDate },
    };
    for (const auto &[box, value] : others)
        box->setText(value);
    if (m_ppValue) {
        m_ppValue->setText(m_doc.ppValue == Amount() ? QString() : amountText(m_doc.ppValue));
        m_ppTax->setText(m_doc.ppTax == Amount() ? QString() : amountText(m_doc.ppTax));
    }
    layoutItemGrid();
    for (int row = 1; row <= m_doc.rowCount(); ++row) {
        if (row > lastRow())
            appendRow();
        showRow(row);
    }
    applyParticularsWidth();
    showTotals();
}

void TradingDocumentForm::showRow(int row)
{
    if (row < 1 || row > m_doc.rowCount())
        return;
    const trading::TradingLine &l = m_doc.line(row);
    const bool line = l.isLine();
    const auto amount = [line](Amount a) { return line ? amountText(a) : QString(); };
    setCell(row, Particulars, l.product);
    setCell(row, Godown, l.godown);
    setCell(row, AltUnit, l.altUnit);
    setCell(row, AltQty, line && l.altQty != Quantity() ? quantityText(l.altQty) : QString());
    setCell(row, Unit, l.unit);
    setCell(row, Qty, line ? quantityText(l.qty) : QString());
    setCell(row, Rate, amount(l.rate));
    setCell(row, BasicAmt, amount(l.basicAmt));
    setCell(row, Term, amount(l.termAmt));
    setCell(row, NetAmt, amount(l.netAmt()));
    setCell(row, Narration, l.narration);
    const QStringList headings = m_kind.gridColumns();
    const auto put = [&](const QStringList &names, const QString &value) {
        for (const QString &name : names) {
            const qsizetype col = headings.indexOf(name);
            if (col > Narration)
                setCell(row, int(col), value);
        }
    };
    put({ u"Order No"_s }, l.orderNo);
    put({ u"Order Sno"_s }, l.orderSNo);
    put({ u"Challan No"_s }, l.challanNo);
    put({ u"Challan Sno"_s }, l.challanSNo);
    put({ u"Batch No"_s, u"Batch"_s }, l.batchNo);
    put({ u"Expiry Date"_s, u"Exp Date"_s }, l.expDate);
    put({ u"Mfg Date"_s }, l.mfgDate);
    for (int i = 0; i < 4; ++i)
        put({ u"Udf%1"_s.arg(i + 1), u"UDF%1"_s.arg(i + 1) }, l.udf[size_t(i)]);
}

void TradingDocumentForm::showTotals()
{
    const bool any = trading::basicAmount(m_doc) != Amount() || m_doc.rowCount() > 0;
    m_basicAmt->setText(any ? amountText(trading::basicAmount(m_doc)) : QString());
    m_termAmt->setText(any ? amountText(m_doc.billTermAmt) : QString());
    m_netAmt->setText(any ? amountText(trading::netAmount(m_doc)) : QString());
    // The local amount follows every change of the net amount, after a load as in NEW: a
    // typed (or stored) one stands only while the net amount it stood against does.
    trading::followNetAmount(m_doc);
    if (m_localAmt)
        m_localAmt->setText(any ? amountText(trading::localAmount(m_doc, terms::amountDecimals())) : QString());
    // Every change the terms follow ends here: what the term engine could not do
    // meanwhile is told now, each in a plain box.
    for (const QString &failure : m_doc.terms.takeFailures())
        showPlain(failure);
}

// ---- The document ----

void TradingDocumentForm::readHeader(trading::TradingDocument &doc) const
{
    trading::TradingHeader &h = doc.header;
    h.number = numberBox()->text();
    h.date = dateOf(m_date->text());
    h.party = m_party->text();
    h.subLedger = m_subLedger->text();
    h.agent = m_agent->text();
    h.currency = m_currency->text();
    h.currRate = amountOf(m_currRate->text());
    h.classText = m_class->text();
    h.remarks = remarks()->text();
    if (m_orderNo)
        h.orderNo = m_orderNo->text();
    if (m_challanNo)
        h.challanNo = m_challanNo->text();
    if (m_dueDay) {
        h.dueDay = m_dueDay->text().toInt();
        h.dueDate = blankDate(m_dueDate) ? QDate() : dateOf(m_dueDate->text());
    }
    if (m_refInvNo) {
        h.refInvNo = m_refInvNo->text();
        h.refInvDate = blankDate(m_refInvDate) ? QDate() : dateOf(m_refInvDate->text());
    }
    if (m_aoNo) {
        h.aoNo = m_aoNo->text();
        h.aoDate = blankDate(m_aoDate) ? QDate() : dateOf(m_aoDate->text());
    }
    doc.other = { m_country->text(),   m_city->text(),      m_address->text(),   m_phone->text(),
                  m_mobile->text(),    m_contact->text(),   m_ppNo->text(),      m_ppDate->text(),
                  m_vatNo->text(),     m_transport->text(), m_vehicleNo->text(), m_cnNo->text(),
                  m_cnDate->text() };
    if (m_ppValue) {
        doc.ppValue = amountOf(m_ppValue->text());
        doc.ppTax = amountOf(m_ppTax->text());
    }
}

trading::TradingDocument TradingDocumentForm::document() const
{
    trading::TradingDocument doc = m_doc;
    readHeader(doc);
    while (doc.rowCount() > lastRow())
        doc.lines.removeLast();
    return doc;
}

void TradingDocumentForm::readRowEditors(int row)
{
    while (m_doc.rowCount() < row)
        m_doc.lines << trading::TradingLine {};
    trading::TradingLine &l = m_doc.line(row);
    l.product = editor(Particulars)->text();
    l.godown = editor(Godown)->text();
    l.altUnit = editor(AltUnit)->text();
    l.unit = editor(Unit)->text();
    l.altQty = quantityOf(editor(AltQty)->text());
    l.qty = quantityOf(editor(Qty)->text());
    l.rate = amountOf(editor(Rate)->text());
    l.basicAmt = amountOf(editor(BasicAmt)->text());
}

void TradingDocumentForm::acceptDocument()
{
    // The grid as it stands is saved: a row left open in the editors is saved as it was
    // written before.
    hideRowEditor();
    restoreRowBefore();
    trading::TradingDocument doc = document();
    trading::SaveSeams seams;
    seams.ask = [](const QString &question) { return askYesNo(question); };
    seams.adjustment = m_adjustment;
    seams.local = &localConnection();
    // A line that reaches the save without the batch its product is kept by is asked for it
    // as at line entry.
    seams.batch = [this](int, trading::TradingLine &line) { selectBatch(line); };
    const trading::SaveResult result = trading::saveTradingDocument(company(), m_kind, doc, saveMode(), seams);
    if (!result.saved()) {
        // The batches asked for stay with their lines for the next OK.
        for (int row = 1; row <= m_doc.rowCount() && row <= doc.rowCount(); ++row) {
            trading::TradingLine &l = m_doc.line(row);
            const trading::TradingLine &asked = doc.line(row);
            if (l.batchNo == asked.batchNo)
                continue;
            l.batchNo = asked.batchNo;
            l.expDate = asked.expDate;
            l.mfgDate = asked.mfgDate;
            l.udf = asked.udf;
            showRow(row);
        }
        showSaveOutcome(result);
        QWidget *focus = nullptr;
        switch (result.focus) {
        case SaveFocus::Number:
            focus = numberBox();
            break;
        case SaveFocus::Date:
            focus = m_date;
            break;
        case SaveFocus::Party:
            focus = m_party;
            break;
        case SaveFocus::Grid:
            focus = grid();
            break;
        case SaveFocus::DueDate:
            focus = m_dueDate;
            break;
        case SaveFocus::RefInvNo:
            focus = m_refInvNo;
            break;
        case SaveFocus::RefInvDate:
            focus = m_refInvDate;
            break;
        case SaveFocus::AODate:
            focus = m_aoDate;
            break;
        default:
            break;
        }
        if (focus && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The bill is saved whatever the tax authority's service does; it is reported now,
    // and a bill it could not take stays pending for the list's resend.
    if (result.irdRecord) {
        const QString failure
            = sendAfterSave(company(), *result.irdRecord, m_irdService ? *m_irdService : sales::irdService());
        if (!failure.isEmpty())
            showError(notReportedMessage(QString(m_kind.title) + u' ' + result.number, failure));
    }
    // The engine decides whether the cash tender is due, then whether the print dialog opens.
    if (result.tender) {
        FrmTenderAmt tender(this);
        tender.setBillAmount(result.tenderAmount);
        runModal(tender);
    }
    if (!result.printModule.isEmpty()) {
        if (DocumentPrinting *printing = documentPrinting())
            printing->afterSave(this, result.printModule, result.number);
    }
    m_doc.header = doc.header;
    modes().saved();
    tabs()->setCurrentIndex(0);
    switchTabPage();
    if (numberBox()->isEnabled())
        numberBox()->setFocus(Qt::OtherFocusReason);
    else if (m_date->isEnabled())
        m_date->setFocus(Qt::OtherFocusReason);
    if (mode() == RecordMode::New)
        proposeNumber();
}

// ---- Lines ----

QLineEdit *TradingDocumentForm::rowEndEditor() const
{
    return m_productTerms ? editor(NetAmt) : editor(BasicAmt);
}

void TradingDocumentForm::rowShown(int row)
{
    // Editors moved away from a row they did not end leave that row as written.
    restoreRowBefore();
    RowBefore before;
    before.row = row;
    if (row <= m_doc.rowCount())
        before.line = m_doc.line(row);
    before.terms = m_doc.terms.rows(row);
    m_rowBefore = before;
    while (m_doc.rowCount() < row)
        m_doc.lines << trading::TradingLine {};
}

bool TradingDocumentForm::editorEnter(QLineEdit *box)
{
    if (box == editor(Particulars)) {
        // The batch is asked for when the product is left with Enter, on the kinds that
        // keep batches: out of the stock on hand, or as received.
        if (m_kind.batch == trading::BatchDirection::None || box->text().isEmpty())
            return false;
        const int row = rowEditor()->row();
        readRowEditors(row);
        selectBatch(m_doc.line(row));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (box != editor(Term))
        return false;
    // Enter on the term editor opens the line's terms.
    const int row = rowEditor()->row();
    readRowEditors(row);
    trading::TradingLine &l = m_doc.line(row);
    if (!l.isLine())
        return false;
    QList<terms::GroupTotal> groups;
    terms::TermCall call = trading::termCall(company(), m_kind, m_doc, row, groups);
    call.recompute = false;
    call.showDialog = true;
    call.caption = m_kind.sales ? u"Product Wise Sales Billing Term"_s : u"Product Wise Purchase Billing Term"_s;
    WindowTermDialog window(company(), this);
    trading::setLineTerms(l, terms::CalculateBillingTerms(company(), m_doc.terms, call,
                                                          m_termDialog ? m_termDialog
                                                                       : static_cast<terms::TermDialog *>(&window)));
    editor(Term)->setText(amountText(l.termAmt));
    editor(NetAmt)->setText(amountText(l.netAmt()));
    // The line is then finished as by Enter in the net amount editor.
    endRow();
    return true;
}

void TradingDocumentForm::selectBatch(trading::TradingLine &l)
{
    pick::LineBatch batch { l.batchNo, l.expDate, l.mfgDate, l.udf[0], l.udf[1], l.udf[2], l.udf[3] };
    WindowPickerUi ui(this);
    WindowBatchDialog dialog(company(), this);
    try {
        pick::SelectProductBatch(ui, dialog, company(), l.product,
                                 m_kind.batch == trading::BatchDirection::FromStock ? u"O"_s : u"I"_s, batch);
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
    l.batchNo = batch.BatchNo;
    l.expDate = batch.ExpDate;
    l.mfgDate = batch.MfgDate;
    l.udf = { batch.Udf1, batch.Udf2, batch.Udf3, batch.Udf4 };
}

bool TradingDocumentForm::finishRow(int row)
{
    readRowEditors(row);
    if (!m_doc.line(row).isLine())
        return false;
    takeTypedNetAmount(row);
    // The line's narration, where the entry switch asks for one.
    if (m_switches.desc) {
        trading::TradingLine &l = m_doc.line(row);
        l.narration = editLineNarration(company(), this, u"Item Description"_s, l.narration);
    }
    // The terms were computed when the amount was left; the bill's follow the line.
    trading::recalcBillTerms(company(), m_kind, m_doc);
    return true;
}

void TradingDocumentForm::rowAbandoned(int row)
{
    Q_UNUSED(row)
    restoreRowBefore();
}

void TradingDocumentForm::restoreRowBefore()
{
    if (!m_rowBefore)
        return;
    const RowBefore before = *m_rowBefore;
    m_rowBefore.reset();
    const auto bases = [this] {
        return std::tuple { trading::basicAmount(m_doc), trading::totalQty(m_doc), trading::totalAltQty(m_doc) };
    };
    const auto basesBefore = bases();
    if (before.line && before.row <= m_doc.rowCount())
        m_doc.line(before.row) = *before.line;
    else if (!before.line)
        while (m_doc.rowCount() >= before.row)
            m_doc.lines.removeLast();
    m_doc.terms.setRows(before.row, before.terms);
    // The bill terms follow only when what they are worked on changed back.
    if (bases() != basesBefore) {
        try {
            trading::recalcBillTerms(company(), m_kind, m_doc);
        } catch (const db::Error &e) {
            showError(e.serverText());
        }
    }
    showTotals();
}

void TradingDocumentForm::rowWritten(int row)
{
    m_rowBefore.reset();
    showRow(row);
    showTotals();
}

void TradingDocumentForm::rowsChanged()
{
    showTotals();
}

bool TradingDocumentForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabs()->tabBar()) {
        if (event->type() == QEvent::FocusIn)
            switchTabPage();
        return DocumentEntryFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            m_editorOldValue = box->text();
            SelectAllText(box);
        }
    }
    // Delete on the grid: the model's row goes with its terms before the grid's.
    if (watched == grid() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && (mode() == RecordMode::New || mode() == RecordMode::Edit)) {
        restoreRowBefore();
        const int row = grid()->row();
        if (row >= 1 && row <= m_doc.rowCount())
            trading::removeRow(company(), m_kind, m_doc, row);
        const bool handled = DocumentEntryFrame::eventFilter(watched, event);
        for (int r = 1; r <= m_doc.rowCount(); ++r)
            showRow(r);
        showTotals();
        return handled;
    }
    return DocumentEntryFrame::eventFilter(watched, event);
}

void TradingDocumentForm::billTerms()
{
    QList<terms::GroupTotal> groups;
    terms::TermCall call = trading::termCall(company(), m_kind, m_doc, 0, groups);
    call.recompute = false;
    call.showDialog = true;
    call.caption = m_kind.sales ? u"Bill Wise Sales Billing Term"_s : u"Bill Wise Purchase Billing Term"_s;
    WindowTermDialog window(company(), this);
    m_doc.billTermAmt = terms::CalculateBillingTerms(
        company(), m_doc.terms, call, m_termDialog ? m_termDialog : static_cast<terms::TermDialog *>(&window));
    showTotals();
}

// ---- Copy and the fills ----

void TradingDocumentForm::copyDocument()
{
    if (mode() != RecordMode::Browse || !toolbar().button(RecordToolbar::New)->isEnabled())
        return;
    // The copy box asks for the number (F1 lists the kind's documents).
    FrmInputBox box(&company(), this);
    box.OpenFor = QString(m_kind.prefix) + u"Copy"_s;
    runModal(box);
    box.OpenFor.clear();
    const QString source = box.FldDesc.trimmed();
    if (source.isEmpty())
        return;
    // The document is read before the mode changes: a number that is not stored leaves
    // the form browsing as it was.
    trading::TradingDocument doc;
    const trading::LoadResult loaded = trading::copyTradingDocument(company(), m_kind, source, QString(), doc);
    if (!loaded.found) {
        showInformation(m_kind.copyNotFoundMessage());
        return;
    }
    modes().enterNew();
    // The copy keeps the source's date and takes the number New proposed.
    doc.header.number = numberBox()->text();
    doc.schemeName = m_doc.schemeName;
    m_doc = doc;
    const bool numberOpen = numberBox()->isEnabled();
    showModel();
    numberBox()->setEnabled(numberOpen);
    if (!loaded.error.isEmpty())
        loadFailed(loaded.error);
    if (numberOpen)
        numberBox()->setFocus(Qt::OtherFocusReason);
}

void TradingDocumentForm::excludeReferences()
{
    // Only while the header is open: a stored invoice shown for browsing keeps its boxes.
    if (!m_orderNo || !m_challanNo || !m_party->isEnabled())
        return;
    const bool orders = !m_orderNo->text().trimmed().isEmpty();
    const bool challans = !m_challanNo->text().trimmed().isEmpty();
    m_challanNo->setEnabled(!orders);
    m_challanButton->setEnabled(!orders);
    m_orderNo->setEnabled(!challans);
    m_orderButton->setEnabled(!challans);
}

void TradingDocumentForm::pickReferences(int which, int searchKey)
{
    const QDate upTo = dateOf(m_date->text());
    if (!upTo.isValid())
        return;
    const QString party = m_party->text();
    const trading::TradingKind &from = which == 0 ? trading::orderKindOf(m_kind)
        : which == 1                              ? trading::challanKindOf(m_kind)
                                                  : trading::invoiceKindOf(m_kind);
    const pick::Query query = which == 0 ? trading::openOrdersQuery(m_kind, party, upTo)
        : which == 1                     ? trading::openChallansQuery(m_kind, party, upTo)
                                         : trading::invoicesQuery(m_kind, party, upTo);
    WindowPickerUi ui(this);
    try {
        const pick::Picked picked
            = pick::ShowDocumentList(ui, company(), pick::Multiple, QString(from.source), query, searchKey);
        if (picked.rows.isEmpty())
            return;
        const QString numbers = picked.firsts().join(u","_s);
        // The invoices a return is made from are kept joined in one reference: more than it
        // holds are refused before anything is filled.
        if (which == 2 && !trading::referencesFit(m_kind, numbers)) {
            refuse(m_refInvNo, trading::referencesTooLongMessage(m_kind));
            return;
        }
        m_doc.header.number = numberBox()->text();
        m_doc.header.date = upTo;
        const QString scheme = m_doc.schemeName;
        if (which == 0)
            trading::fillFromOrders(company(), m_kind, numbers, m_doc);
        else if (which == 1)
            trading::fillFromChallans(company(), m_kind, numbers, m_doc);
        else
            trading::fillFromInvoices(company(), m_kind, numbers, m_doc);
        m_doc.schemeName = scheme;
        const bool numberOpen = numberBox()->isEnabled();
        const bool currencyOpen = m_currency->isEnabled();
        showModel();
        numberBox()->setEnabled(numberOpen);
        m_currency->setEnabled(currencyOpen);
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

// ---- Registration ----

void registerTradingForms()
{
    for (const trading::TradingKind &kind : trading::tradingKinds()) {
        FormRegistry::instance().add(QString(kind.form), [&kind](QWidget *parent) -> QWidget * {
            return new TradingDocumentForm(kind, companyConnection(), parent);
        });
    }
}

} // namespace vantrel
