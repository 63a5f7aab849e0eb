/*
 * Builds the widgets of a trading document form and moves the document between them and the model
 * m_doc. The build methods run from the constructor and leave null the boxes a kind does not have,
 * so the methods that fill and read the header test pointers rather than the role. Loading and
 * copying set m_doc and then call showModel, which fills the header, the grid row by row and the
 * totals. The way back is split: readRowEditors writes the line being typed into m_doc, while
 * document() reads the header boxes over a copy of the model.
 */
#include "sales/forms/tradingdocumentform.h"

#include "core/calendar/dates.h"
#include "core/catalogue/kinds.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/keyboard.h"
#include "core/catalogue/lookups.h"
#include "core/entry/messages.h"
#include "core/schema/widths.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "sales/documents/tradingentry.h"
#include "sales/forms/irdsender.h"
#include "sales/forms/tradingformtext.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace Qt::StringLiterals;

namespace vantrel {

using trading::Role;
using namespace tradingform;

// ---- The widgets ----

void TradingDocumentForm::buildHeader()
{
    QWidget *parent = headerParent();
    HeaderRows rows(*this);
    const auto add = [&rows](int index, const QString &label, QWidget *field, QWidget *button = nullptr) {
        rows.add(index, label, field, button);
    };

    m_date = dateBox(parent, u"TxtVdate"_s);
    add(0, byRole(m_kind, u"Order Date"_s, u"Challan Date"_s, u"Inv  Date"_s), m_date);

    // The party and sub ledger boxes are sized by how ledgers are named.
    const bool shortNames = ledgersByShortName();
    // The two widths change places with the naming, so the pair takes the same room either way: an
    // order gets 1400 + 2500 or 2600 + 1300, both 3900, and an invoice 1200 + 2500 or 2500 + 1200,
    // both 3700. The sub ledger pair below takes the same widths as the party pair.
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

    // Each role makes only its own reference boxes; the others keep the nullptr of their
    // declaration, which is what clearDocument, showModel and readHeader test. Boxes made together
    // here (day and date, number and date) are tested later through one of the two, so a new role
    // must make both or neither.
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
    // Comes after the switch because the boxes of row 4 differ by role and have to exist before
    // the order is chained.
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
    // Makes one titled group and returns its boxes in the order of the list given, which the
    // assignments further down rely on. It also appends every box to m_otherBoxes, so that list
    // holds the address boxes first and the others after them.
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
            // The count before the box is added is its place: the fourth box has at = 3, so it
            // goes to row 1 with its caption in column 2 and the box itself in column 3.
            const int at = int(made.size());
            grid->addWidget(caption, at / 2, (at % 2) * 2);
            grid->addWidget(box, at / 2, (at % 2) * 2 + 1);
            made << box;
            m_otherBoxes << box;
        }
        // The object name decides which member keeps the group, so "FrameAddress" must stay the
        // same here and in the call below.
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
    // The two customs boxes were appended after the seven common ones, so they are entries 7 and
    // 8. For other kinds the list ends at 6 and both members stay null, which showModel and
    // readHeader check through m_ppValue.
    if (m_kind.hasCustomsValue()) {
        m_ppValue = others[7];
        m_ppTax = others[8];
        keys().setNumeric(m_ppValue, true);
        keys().setNumeric(m_ppTax, true);
    }
    // The members are matched to the boxes by position alone. A box inserted in the middle of
    // either list above shifts every index after it, and since all are QLineEdit pointers nothing
    // would fail to compile.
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
    // The frames are switched before the focus is considered: a child of a disabled widget counts
    // as disabled, so m_country could not pass the isEnabled() test below while its frame was
    // still off.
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
    // Captions and boxes enter the footer in the order of the calls, which is why the term button
    // is added between the term and net amounts. Each box is made read-only; the local amount is
    // opened again afterwards because the user may type it.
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
    // What is being reported to the tax authority, while the next document is typed.
    if (m_kind.irdQueue) {
        auto *reporting = new QLabel(parent);
        reporting->setObjectName(u"LblIrdStatus"_s);
        // The reporter is one for the whole program and outlives the form, so the label is given
        // as the context of the connection: Qt drops the connection when the label is destroyed,
        // and the lambda never runs on a dead pointer. The direct call covers reports already
        // under way when the form opens, for which no signal may follow soon.
        const auto show = [reporting] { reporting->setText(IrdReporter::instance().statusText()); };
        connect(&IrdReporter::instance(), &IrdReporter::statusChanged, reporting, show);
        show();
        buttonRow()->insertWidget(0, reporting, 1);
    }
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

QList<DocumentEntryFrame::Column> TradingDocumentForm::gridColumns()
{
    // The widths depend on m_switches and m_productTerms, so the constructor sets both before it
    // asks for the columns.
    const QStringList headings = m_kind.gridColumns();
    const bool godown = m_switches.godown;
    const bool alt = m_switches.altUnit;
    // These three arrays run parallel to the Col enumeration, one entry for each value from SNo to
    // Narration. A column added to the enumeration needs an entry at the same place in all three,
    // and the kind's headings must begin in the same order. A width of 0 is given to the columns
    // whose switch is off.
    const int widths[] = { 550,  0,   godown ? 800 : 0, alt ? 600 : 0, alt ? 900 : 0, 600, 900, 900, 1100,
                           m_productTerms ? 1000 : 0,   m_productTerms ? 1225 : 0,   0 };
    const char *editors[] = { "", "TxtGrdDescription", "TxtGrdGdn", "TxtGrdAltUnit", "TxtGrdAltQty", "TxtGrdUnit",
                              "TxtGrdQty", "TxtGrdRate", "TxtGrdAmt", "TxtGrdTerm", "TxtGrdNetAmt", "" };
    const bool right[] = { true, false, false, false, true, false, true, true, true, true, true, false };
    QList<Column> columns;
    for (qsizetype col = 0; col < headings.size(); ++col) {
        Column c;
        c.heading = headings.at(col);
        // Columns up to Narration are described by the arrays; those after it have no array entry
        // and are known by their heading only, so they get no editor name here.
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
    // Particulars takes the room the optional columns leave, so that the fixed total stays 6825.
    // With none of them it is 6825 wide, with godowns alone 6025, and with godown, alternate unit
    // and terms all on 6825 - (800 + 600 + 900 + 1000 + 1225) = 2300, which is just the minimum.
    const int optional = columns[Godown].twips + columns[AltUnit].twips + columns[AltQty].twips
        + columns[Term].twips + columns[NetAmt].twips;
    columns[Particulars].twips = std::max(2300, 6825 - optional);
    return columns;
}

// ---- The document shown ----

void TradingDocumentForm::clearDocument()
{
    // In New the date, party, sub ledger, agent, class, currency and rate stay for the next
    // document; in every other mode they are emptied with the rest.
    const bool keep = mode() == RecordMode::New;
    resetNumberBox();
    m_loadedAs.clear();
    const QList<QWidget *> kept { m_date,      m_party, m_partyOther, m_subLedger, m_subLedgerOther,
                                  m_agent,     m_class, m_currency,   m_currRate };
    for (QWidget *field : entryFields()) {
        auto *box = qobject_cast<QLineEdit *>(field);
        if (box && !(keep && kept.contains(field)))
            box->clear();
    }
    // A kind without one of these dates has a null pointer here, hence the test. The masks are set
    // after the loop above has cleared the boxes.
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
    // The header and the numbering scheme are copied out first because m_doc.clear() comes
    // between. The scheme returns in every mode, so that proposeNumber can go on with it; the
    // header returns only in New, where acceptDocument has already put the saved one into m_doc.
    const trading::TradingHeader header = m_doc.header;
    const QString scheme = m_doc.schemeName;
    m_doc.clear();
    m_doc.schemeName = scheme;
    if (keep)
        m_doc.header = header;
    // The row remembered belongs to the document just dropped; restoring it later would put an old
    // line into the new model.
    m_rowBefore.reset();
    layoutItemGrid();
    m_basicAmt->clear();
    m_termAmt->clear();
    m_netAmt->clear();
    if (m_localAmt)
        m_localAmt->clear();
    // The party kept for the next document brings its own particulars again, as passing its
    // box fills them; what was typed over them on the last document is not carried. Its
    // balance is the one the books hold now, the document just saved in it.
    if (keep && !m_party->text().trimmed().isEmpty()) {
        // Both calls read the database. A failure is told and leaves the form cleared and usable;
        // if the particulars fail, the balance is not tried.
        try {
            showPartyParticulars(m_party->text(), false);
            showPartyBalance(m_party->text());
        } catch (const db::Error &e) {
            showError(e.serverText());
        }
    }
}

QString TradingDocumentForm::browseQuery() const
{
    return trading::browseStatement(m_kind);
}

void TradingDocumentForm::showDocument(const db::Rows::Row &row)
{
    // The document is read into a local first, so the form is touched only after the read has
    // ended. A thrown error is kept as text and handled like one the loader returns: what was read
    // is still shown, and loadFailed is told last.
    trading::TradingDocument doc;
    trading::LoadResult loaded;
    try {
        loaded = trading::loadTradingDocument(company(), m_kind, row.text(0), doc, companySettings());
    } catch (const db::Error &e) {
        loaded.error = e.serverText();
    }
    // Clearing has to come before the assignment, since it empties m_doc and m_loadedAs; the
    // loaded number is therefore set only after it.
    clearDocument();
    m_doc = doc;
    showModel();
    m_loadedAs = doc.header.number;
    if (!loaded.error.isEmpty())
        loadFailed(loaded.error);
    else
        loadSucceeded(doc.stamp);
}

void TradingDocumentForm::showModel()
{
    // showDocument and copyDocument replace m_doc just before they call this, so a row remembered
    // from the former document must not be put back into the new one.
    m_rowBefore.reset();
    const trading::TradingHeader &h = m_doc.header;
    numberBox()->setText(h.number);
    m_date->setEditMask(u"99/99/9999"_s);
    m_date->setText(shownDate(h.date));
    m_party->setText(h.party);
    try {
        const bool shortNames = ledgersByShortName();
        // The read-only box shows the name the user does not type: the description when ledgers
        // are entered by short name, the short name otherwise.
        m_partyOther->setText(LookupFieldValue(company(), h.party, u"GeneralLedger"_s,
                                               shortNames ? u"GlDesc"_s : u"GlShortName"_s, u"GlDesc"_s,
                                               u"GlShortName"_s, shortNames));
        if (!h.party.isEmpty())
            showPartyBalance(h.party);
    } catch (const db::Error &) {
        // Only what is shown beside the party: the document itself was read whole.
    }
    m_subLedger->setText(h.subLedger);
    m_agent->setText(h.agent);
    m_currency->setText(h.currency);
    // A zero rate is shown as an empty box, as are a zero due day and zero customs amounts below,
    // so that "not given" does not look like a figure.
    m_currRate->setText(h.currRate == Amount() ? QString() : amountText(h.currRate));
    // The rate shown is the document's own, proposed for no day.
    m_rateProposal->forget();
    m_class->setEditMask(session().ClassMask);
    m_class->setText(h.classText);
    remarks()->setText(h.remarks);
    if (m_orderNo)
        m_orderNo->setText(h.orderNo);
    if (m_challanNo)
        m_challanNo->setText(h.challanNo);
    // The due date box is made together with the due day, so one test covers both; the reference
    // and O/A pairs below work in the same way.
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
    // Grid rows and model lines are both counted from 1. lastRow() is asked again on each pass
    // because appendRow moves it, so rows are added only where the document is longer than the
    // grid.
    for (int row = 1; row <= m_doc.rowCount(); ++row) {
        if (row > lastRow())
            appendRow();
        showRow(row);
    }
    applyParticularsWidth();
    // The totals come last because this call also tells the failures the terms have gathered, and
    // those messages should find the document already on the screen.
    showTotals();
}

void TradingDocumentForm::showRow(int row)
{
    // A row with no line in the model is left as it is, so the call is harmless for the empty row
    // at the end of the grid.
    if (row < 1 || row > m_doc.rowCount())
        return;
    const trading::TradingLine &l = m_doc.line(row);
    // When isLine() is false the texts are still shown but every figure is left blank instead of
    // printing zeros. On a real line a zero quantity or rate does print; only the alternate
    // quantity is blank at zero.
    const bool line = l.isLine();
    const auto amount = [this, line](Amount a) { return line ? amountText(a) : QString(); };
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
    // Columns past the net amount differ by kind and are found by heading, with each spelling the
    // kinds use given in the list. A heading the kind lacks gives -1, which fails the test against
    // Narration and is skipped; the same test keeps these values out of the fixed columns.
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
    // The model counts the free fields from 0 and the headings from 1: i = 0 fills "Udf1" or
    // "UDF1" from udf[0], and i = 3 fills the fourth.
    for (int i = 0; i < 4; ++i)
        put({ u"Udf%1"_s.arg(i + 1), u"UDF%1"_s.arg(i + 1) }, l.udf[size_t(i)]);
}

void TradingDocumentForm::showTotals()
{
    // Separates an empty form from a document worth zero: with no rows and no amount the boxes are
    // blank, while a single row of amount zero shows formatted zeros.
    const bool any = trading::basicAmount(m_doc) != Amount() || m_doc.rowCount() > 0;
    m_basicAmt->setText(any ? amountText(trading::basicAmount(m_doc)) : QString());
    m_termAmt->setText(any ? amountText(m_doc.billTermAmt) : QString());
    m_netAmt->setText(any ? amountText(trading::netAmount(m_doc)) : QString());
    // The local amount follows every change of the net amount, after a load as in NEW: a
    // typed (or stored) one stands only while the net amount it stood against does.
    trading::followNetAmount(m_doc);
    if (m_localAmt) {
        // The local amount is worked out to the decimals of the company's amount format, the same
        // format it is then shown in.
        const int decimals = decimal::decimalsOfFormat(formats().amount);
        m_localAmt->setText(any ? amountText(trading::localAmount(m_doc, decimals)) : QString());
    }
    // Every change the terms follow ends here: what the term engine could not do
    // meanwhile is told now, each in a plain box.
    for (const QString &failure : m_doc.terms.takeFailures())
        showPlain(failure);
}

QStringList TradingDocumentForm::shownFigures() const
{
    // The list has four entries for every kind, with an empty text where there is no local amount
    // box, so a figure keeps its place whatever the kind.
    return { m_basicAmt->text(), m_termAmt->text(), m_netAmt->text(), m_localAmt ? m_localAmt->text() : QString() };
}

// ---- The document read back ----

void TradingDocumentForm::readHeader(trading::TradingDocument &doc) const
{
    // Only fields that have a box are overwritten. For a kind without a reference box the value
    // already in `doc` stands, which is why document() starts from a copy of the model and not
    // from an empty document.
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
        // toInt gives 0 for an empty box or for text that is no number, and 0 is what showModel
        // shows as empty, so the pair agrees in both directions.
        h.dueDay = m_dueDay->text().toInt();
        // A mask with nothing typed in it is not passed to dateOf: it becomes a null QDate,
        // meaning that no date was given.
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
    // Filled by position, so the order must be that of the fields of trading::OtherDetails. All
    // the values are strings, and two of them exchanged would compile and be stored under each
    // other's name.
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
    // Works on a copy, so reading the form never changes m_doc. acceptDocument relies on this:
    // after a refused save it takes back from its copy only the settlements and the batches.
    trading::TradingDocument doc = m_doc;
    doc.stamp = loadedStamp();
    readHeader(doc);
    // The model can be longer than the grid; lines past the last grid row are dropped from the
    // copy. With four lines in the model and lastRow() at 3, the fourth is not saved.
    while (doc.rowCount() > lastRow())
        doc.lines.removeLast();
    return doc;
}

void TradingDocumentForm::readRowEditors(int row)
{
    // The model grows up to the row asked for: row 3 of a model with one line appends two empty
    // lines. This is done before the reference below is taken, since appending to a QList may move
    // its elements.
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
    // The term and net amount editors are not read here; the line's other values, such as its
    // batch and references, stay as the model has them.
    l.basicAmt = amountOf(editor(BasicAmt)->text());
}

} // namespace vantrel
