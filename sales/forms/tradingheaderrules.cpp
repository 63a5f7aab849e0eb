#include "sales/forms/tradingdocumentform.h"

#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/modal.h"
#include "core/kit/pickers.h"
#include "core/entry/labels.h"
#include "core/catalogue/lookups.h"
#include "core/entry/messages.h"
#include "core/pick/documentlists.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "sales/documents/tradingentry.h"
#include "sales/forms/frmcashcustomer.h"
#include "sales/forms/tradingformtext.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

using trading::Role;
using namespace tradingform;

void TradingDocumentForm::buildHeaderRules()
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
        try {
            m_rateProposal->followDate();
        } catch (const db::Error &e) {
            showError(e.serverText());
        }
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

    // The party, picked or typed, is taken one way: its other name, agent, currency, rate and
    // particulars. A refused party keeps its text unselected.
    bindMasterField(*this, { .box = m_party,
                             .master = pick::Master::Ledger,
                             .otherName = m_partyOther,
                             .button = m_partyButton,
                             .masterForm = u"FrmGeneralLedger"_s,
                             .ledgerNames = true,
                             .query = [this](bool shortNames) { return trading::partyListQuery(m_kind, shortNames); },
                             .caption = u"Party List"_s,
                             .validate = [this](const QString &) { return checkParty(); },
                             .taken = [this](const QString &party) { partyTaken(party); },
                             .selectsRefused = false });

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
                                 return ValidateSubLedger(company(), t, false,
                                                          ledgersByShortName());
                             } });
    bindMasterField(*this,
                    { .box = m_currency,
                      .master = pick::Master::Currency,
                      .button = m_currencyButton,
                      .masterForm = u"FrmCurrency"_s,
                      .ledgerNames = true,
                      .validate = [this](const QString &t) { return ValidateCurrency(company(), t, false); },
                      .taken = [this](const QString &) { proposeRate(); } });
    connect(m_currency, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_currRate->setEnabled(m_currency->isEnabled() && !t.trimmed().isEmpty() && mode() != RecordMode::Browse
                               && mode() != RecordMode::Delete);
    });
    bindFigureBox(*this, m_currRate);
    // The local amount shown follows the rate the box holds, proposed or typed, as OK saves it.
    connect(m_currRate, &QLineEdit::textChanged, this, [this](const QString &rate) {
        m_doc.header.currRate = amountOf(rate);
        showTotals();
    });
    // The rate of the document's own day, however long ago that is.
    m_rateProposal.emplace(m_currRate, [this] {
        return GetCurrencyRate(company(), m_currency->text(), formats().amount, dateOf(m_date->text()));
    });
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
        const trading::LoadResult loaded
            = trading::loadTradingDocument(company(), m_kind, number, doc, companySettings());
        if (!loaded.found && loaded.error.isEmpty())
            return refuse(numberBox(), m_kind.notExistsMessage());
        if (!mayShowLookedUp())
            return true;
        m_doc = doc;
        showModel();
        m_loadedAs = doc.header.number;
        if (!loaded.error.isEmpty()) {
            loadFailed(loaded.error);
            return refuse(numberBox(), QString());
        }
        loadSucceeded(doc.stamp);
        return true;
    });
}

std::optional<trading::PartyParticulars> TradingDocumentForm::showPartyParticulars(const QString &party,
                                                                                  bool onlyEmpty)
{
    const std::optional<trading::PartyParticulars> p
        = trading::partyParticulars(company(), party, ledgersByShortName());
    if (!p)
        return p;
    // Each box takes the party's own value, empty where the party has none, so that
    // nothing of a previous party is saved with this one.
    const std::pair<QLineEdit *, QString> boxes[] = { { m_address, p->address }, { m_country, p->country },
                                                      { m_mobile, p->mobile },   { m_phone, p->phone },
                                                      { m_contact, p->contactPerson }, { m_vatNo, p->vatNo } };
    for (const auto &[box, value] : boxes) {
        if (!onlyEmpty || box->text().trimmed().isEmpty())
            box->setText(value);
    }
    return p;
}

void TradingDocumentForm::showPartyBalance(const QString &party)
{
    m_balance->setText(ShowLedgerBalanceShort(company(), party, companySettings().names, formats()));
}

void TradingDocumentForm::proposeRate()
{
    m_rateProposal->propose();
}

void TradingDocumentForm::partyTaken(const QString &party)
{
    m_agent->setText(GetPartyAgent(company(), party, ledgersByShortName()));
    m_doc.header.party = party;
    partyChanged();
    showPartyParticulars(party, false);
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
        FillPartyCurrency(company(), m_currency, m_party->text(), ledgersByShortName());
    m_currencyButton->setEnabled(m_currency->isEnabled());
    if (!m_currency->text().trimmed().isEmpty() && !m_currency->isEnabled())
        proposeRate();
    m_currRate->setEnabled(open && !m_currency->text().trimmed().isEmpty());
}

Validation TradingDocumentForm::checkParty()
{
    const bool shortNames = ledgersByShortName();
    const QString typed = m_party->text();
    const Validation v = ValidateLedger(company(), typed, true, QString(), shortNames);
    if (typed.trimmed().isEmpty())
        return { false, u"General Ledger Cannot Left Balnk."_s, {}, {}, {} };
    if (!v.accepted || !m_kind.partyCategories().contains(v.category))
        return { false, u"General Ledger Does Not Exists."_s, {}, {}, {} };
    // Everything read of the party below reads it as the books store it, whatever was typed.
    const QString party = takenKey(v, typed);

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
    if (m_agent->text().isEmpty())
        m_agent->setText(GetPartyAgent(company(), party, shortNames));
    showPartyBalance(party);
    // A party whose lock cannot be read is refused (db::Error), not let through unchecked.
    const std::optional<trading::PartyParticulars> p = trading::partyParticulars(company(), party, shortNames);
    if (p && m_kind.locksParties() && p->billingLocked)
        return { false, QString(trading::partyLockedMessage), {}, {}, {} };
    // The particulars the document lacks; another party than the one it was filled for then
    // brings all of its own (partyTaken).
    if (p)
        showPartyParticulars(party, true);
    return v;
}

// ---- The fills from other documents ----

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
    const EntrySettings entry = companySettings();
    const pick::Query query = which == 0 ? trading::openOrdersQuery(m_kind, party, upTo, entry)
        : which == 1                     ? trading::openChallansQuery(m_kind, party, upTo, entry)
                                         : trading::invoicesQuery(m_kind, party, upTo, entry);
    WindowPickerUi ui(this);
    try {
        const pick::Picked picked = pick::ShowDocumentList(
            ui, company(), pick::Multiple, QString(from.source), entry.dates.adDates, query, searchKey);
        if (picked.rows.isEmpty())
            return;
        const QString numbers = picked.firsts().join(u","_s);
        // The invoices a return is made from are kept joined in one reference: more than it
        // holds are refused before anything is filled.
        if (which == 2 && !trading::referencesFit(m_kind, numbers)) {
            refuse(m_refInvNo, trading::referencesTooLongMessage(m_kind));
            return;
        }
        // Filled on a copy: a fill refused keeps the document as it was.
        trading::TradingDocument filled = m_doc;
        filled.header.number = numberBox()->text();
        filled.header.date = upTo;
        if (which == 0)
            trading::fillFromOrders(company(), m_kind, numbers, filled, entry);
        else if (which == 1)
            trading::fillFromChallans(company(), m_kind, numbers, filled, entry);
        else
            trading::fillFromInvoices(company(), m_kind, numbers, filled, entry,
                                      mode() == RecordMode::Edit ? m_loadedAs : QString());
        filled.schemeName = m_doc.schemeName;
        m_doc = std::move(filled);
        const bool numberOpen = numberBox()->isEnabled();
        const bool currencyOpen = m_currency->isEnabled();
        showModel();
        numberBox()->setEnabled(numberOpen);
        m_currency->setEnabled(currencyOpen);
        // The party set by the fill gives its address and VAT number where the document
        // filled from had none.
        if (m_doc.cash.name.isEmpty() && m_doc.cash.vatNo.isEmpty())
            showPartyParticulars(m_party->text(), true);
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

} // namespace vantrel
