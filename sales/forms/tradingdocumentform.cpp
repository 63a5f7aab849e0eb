#include "sales/forms/tradingdocumentform.h"

#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/entry/entryroutines.h"
#include "core/company/companysettings.h"
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/documentprint.h"
#include "core/kit/frminputbox.h"
#include "core/kit/modal.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "sales/documents/tradingentry.h"
#include "sales/forms/frmtenderamt.h"
#include "sales/forms/irdsender.h"
#include "sales/forms/tradingformtext.h"
#include "vouchers/forms/frmvoucheradj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

using namespace Qt::StringLiterals;

namespace vantrel {

using trading::Role;
using namespace tradingform;

namespace {

DocumentEntryFrame::Setup frameSetup(const trading::TradingKind &k)
{
    DocumentEntryFrame::Setup s;
    s.formName = QString(k.form);
    s.browseCaption = QString(k.title) + u" Entry"_s;
    s.stem = QString(k.title);
    s.numberLabel = byRole(k, u"Order No"_s, u"Challan No"_s, u"Invoice No"_s);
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

} // namespace

TradingDocumentForm::TradingDocumentForm(const trading::TradingKind &kind, db::Connection &company, QWidget *parent)
    : DocumentEntryFrame(frameSetup(kind), company, parent)
    , m_kind(kind)
    , m_adjustment(std::make_unique<WindowVoucherAdjustment>(company, this))
{
    // The kinds that settle bills (invoices and returns) open "Voucher Adjustment" at the
    // save when the party settles bill by bill.
    // The entry switches are read once, for this form: a form opened later for the other
    // cycle does not change this one's columns and boxes.
    try {
        LoadEntryControl(company, kind.sales ? u"Sales"_s : u"Purchase"_s);
    } catch (const db::Error &e) {
        // The form opens with the switches last read; the user is told why they may differ.
        showError(e.serverText());
    }
    m_switches = entrySwitches(session());
    m_productTerms = masterHasRows(company, kind, u"P"_s);
    m_billTermsExist = masterHasRows(company, kind, u"B"_s);

    buildHeader();
    buildOtherPage();
    buildTotals();
    setColumns(gridColumns());
    buildToolbarExtras();
    buildHeaderRules();
    buildLineRules();
    setWindowTitle(frameSetup(kind).browseCaption);
    modes().setEditMode(true, false);
    tabs()->setCurrentIndex(0);
    switchTabPage();
    clearDocument();
    gateToolbar();
}

TradingDocumentForm::~TradingDocumentForm() = default;

// ---- The toolbar and the modes ----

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

void TradingDocumentForm::gateToolbar()
{
    RecordToolbar &bar = toolbar();
    QAbstractButton *newButton = bar.button(RecordToolbar::New);
    QAbstractButton *editButton = bar.button(RecordToolbar::Edit);
    QAbstractButton *deleteButton = bar.button(RecordToolbar::Delete);
    // A company that holds the tax authority's credentials edits and deletes no invoice
    // or return of the kinds queued there.
    if (m_kind.irdQueue) {
        // Settings that cannot be read count as kept: the buttons stay closed (the save
        // checks again), rather than open a bill the authority may hold.
        bool credentials = true;
        try {
            credentials = trading::taxCredentialsKept(company());
        } catch (const db::Error &) {
            credentials = true;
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
                                            m_date->text(), companySettings().dates));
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

// ---- OK ----

void TradingDocumentForm::acceptDocument()
{
    // The frame has taken a row left open in the editors into the grid before OK came
    // here; what is left in them (the empty row) goes.
    hideRowEditor();
    restoreRowBefore();
    trading::TradingDocument doc = document();
    trading::SaveSeams seams;
    seams.ask = [](const QString &question) { return askYesNo(question); };
    seams.adjustment = m_adjustment.get();
    seams.local = &localConnection();
    // A line that reaches the save without the batch its product is kept by is asked for it
    // as at line entry.
    seams.batch = [this](int, trading::TradingLine &line) { selectBatch(line); };
    const trading::SaveResult result
        = trading::saveTradingDocument(company(), m_kind, doc, saveMode(), companySettings(), seams);
    if (!result.saved()) {
        // The settlements chosen in the dialog stay with the document: the next OK offers them again.
        m_doc.settlements = doc.settlements;
        // The batches asked for stay with their lines for the next OK, where their stock is
        // checked again: it was not, or it was answered No.
        for (int row = 1; row <= m_doc.rowCount() && row <= doc.rowCount(); ++row) {
            trading::TradingLine &l = m_doc.line(row);
            const trading::TradingLine &asked = doc.line(row);
            if (l.batchNo == asked.batchNo)
                continue;
            l.fromOtherDocument = true;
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
        case SaveFocus::Rate:
            focus = m_currRate;
            break;
        default:
            break;
        }
        if (focus && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The bill is saved whatever the tax authority's service does; it is reported while
    // the form goes on, and a bill the service could not take stays pending for the list's
    // resend.
    if (result.irdRecord)
        IrdReporter::instance().report(company(), *result.irdRecord, QString(m_kind.title) + u' ' + result.number,
                                       m_irdService ? *m_irdService : sales::irdService());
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

// ---- Copy ----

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
    const trading::LoadResult loaded
        = trading::copyTradingDocument(company(), m_kind, source, QString(), doc, companySettings());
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
