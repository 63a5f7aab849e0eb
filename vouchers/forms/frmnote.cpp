/*
 * Debit and credit notes share one form, and a vouchers::NoteKind supplies what sets them apart.
 * The header holds the party, sub ledger, agent and class, while the lines carry a ledger and one
 * amount. A party typed or picked passes through checkParty and then has its agent, currency and
 * rate filled in by partyTaken. On saving, gatherHeader copies the boxes into the voucher, and
 * prepareSave has the user settle the party's bills before the save goes on. The settlements
 * accepted there stay in m_settlements until clearHeader drops them.
 */
#include "vouchers/forms/frmnote.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/labels.h"
#include "core/catalogue/lookups.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "core/entry/validators.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Agent and class are entered once in the header, so their line columns get no width here. Adding
// and deleting lines share one row count for the scroll bar, so the columns change width at the
// same point in both directions.
VoucherForm::GridWidths noteWidths(const vouchers::NoteKind &kind)
{
    VoucherForm::GridWidths widths;
    widths.lineColumns = 6900; // Particulars and Sub Ledger together
    widths.subLedger = 2900;
    widths.agent = 0;
    widths.classes = 0;
    widths.amount = 1750;
    widths.scrollBarRowsAdding = kind.scrollBarRows;
    widths.scrollBarRowsDeleting = kind.scrollBarRows;
    return widths;
}

} // namespace

// The kind is kept by reference in m_note and read again at each save, so it must outlive the
// form. Virtual calls made while this constructor runs reach FrmNote's overrides, not those of a
// class derived from it.
FrmNote::FrmNote(const vouchers::NoteKind &kind, db::Connection &company, db::Connection &local, QWidget *parent)
    : VoucherForm(kind, company, local,
                  { u"Amount"_s, {}, u"TxtGrdAmt"_s, {}, kind.totalLabel, {}, u"TxtTotAmt"_s, {} },
                  parent)
    , m_note(kind)
{
    useSingleAmountGrid(noteWidths(kind), kind.whiteFixedCells, false);
    setupDocumentForm();
    // The tax authority's edition keeps debit notes once saved; the buttons after Delete close up.
    if (kind.keptInTaxEdition && session().EditionCode == u"ZENK-IRD"_s) {
        if (QWidget *button = findChild<QWidget *>(u"TrbDelete"_s))
            button->hide();
    }
}

FrmNote::~FrmNote() = default;

// Lays out four grid rows (party, sub ledger, agent with class, balance) and moves row past them,
// so that whatever is placed next starts below. The boxes must all exist before the bindings at
// the end, which take their pointers.
void FrmNote::buildHeader(QGridLayout *grid, int &row)
{
    QWidget *header = grid->parentWidget();
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const bool byShortName = ledgersByShortName();
    const auto listButton = [&](const QString &name) {
        auto *button = makeButton(header, name, u"..."_s);
        button->setFixedSize(px(300), ui::twipsToPixelsY(300, this));
        return button;
    };
    // A name box, its other name (display only) and its list button on one row; the list
    // buttons stand at one place whichever name is typed.
    const auto nameRow = [&](const QString &caption, const QString &name, const QString &otherName,
                             const QString &button, QLineEdit *&box, QLineEdit *&other, QAbstractButton *&dump) {
        // box, other and dump are references to the member pointers, so this lambda is what sets
        // m_party, m_subLedger and their companions.
        box = new QLineEdit(header);
        box->setObjectName(name);
        // Short names need 1300 twips and descriptions 3100. The two boxes swap widths with the
        // mode, so they add up to 4400 either way and the list button does not move.
        box->setFixedWidth(px(byShortName ? 1300 : 3100));
        other = new QLineEdit(header);
        other->setObjectName(otherName);
        other->setReadOnly(true);
        other->setFocusPolicy(Qt::NoFocus);
        other->setFixedWidth(px(byShortName ? 3100 : 1300));
        setWhiteBackground(other);
        dump = listButton(button);
        auto *cell = new QHBoxLayout;
        cell->addWidget(box);
        cell->addWidget(other);
        cell->addWidget(dump);
        cell->addStretch();
        grid->addWidget(new QLabel(caption, header), row, 0);
        grid->addLayout(cell, row, 1, 1, 3);
        ++row;
    };
    nameRow(u"Party Name"_s, u"TxtParty"_s, u"TxtPartyStName"_s, u"DumpParty"_s, m_party, m_partyOther, m_dumpParty);
    nameRow(u"Sub Ledger"_s, u"TxtSubLedger"_s, u"TxtSubledgerStName"_s, u"DumpSubLedger"_s, m_subLedger,
            m_subLedgerOther, m_dumpSubLedger);

    m_agent = new QLineEdit(header);
    m_agent->setObjectName(u"TxtAgent"_s);
    m_agent->setFixedWidth(px(3100));
    m_dumpAgent = listButton(u"DumpAgent"_s);
    auto *agent = new QHBoxLayout;
    agent->addWidget(m_agent);
    agent->addWidget(m_dumpAgent);
    agent->addStretch();
    m_class = new ui::MaskedBox(header);
    m_class->setObjectName(u"TxtClass"_s);
    m_class->setFixedWidth(px(1300));
    m_class->setEditMask(session().ClassMask);
    m_dumpClass = listButton(u"DumpClass"_s);
    auto *classes = new QHBoxLayout;
    classes->addWidget(m_class);
    classes->addWidget(m_dumpClass);
    classes->addStretch();
    grid->addWidget(new QLabel(u"Agent"_s, header), row, 0);
    grid->addLayout(agent, row, 1);
    grid->addWidget(new QLabel(u"Class"_s, header), row, 2);
    grid->addLayout(classes, row, 3);
    ++row;
    m_balance = new QLabel(header);
    m_balance->setObjectName(u"LblBalanceAmt"_s);
    grid->addWidget(m_balance, row, 1, 1, 3);
    ++row;

    // The party picked or typed is taken one way: its other name, agent, currency and rate.
    bindMasterField(*this,
                    { .box = m_party,
                      .master = pick::Master::Ledger,
                      .otherName = m_partyOther,
                      .button = m_dumpParty,
                      .masterForm = u"FrmGeneralLedger"_s,
                      .ledgerNames = true,
                      .query = [](bool shortNames) { return vouchers::notePartyQuery(shortNames); },
                      .caption = u"Party List"_s,
                      .validate = [this](const QString &) { return checkParty(); },
                      .taken = [this](const QString &party) { partyTaken(party); } });
    // No taken handler here: a sub ledger brings no agent, currency or balance with it, unlike the
    // party.
    bindMasterField(*this, { .box = m_subLedger,
                             .master = pick::Master::SubLedger,
                             .otherName = m_subLedgerOther,
                             .button = m_dumpSubLedger,
                             .masterForm = u"FrmSubLedger"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) {
                                 return ValidateSubLedger(company(), t, false, ledgersByShortName());
                             } });
    bindMasterField(*this, { .box = m_agent,
                             .master = pick::Master::Agent,
                             .button = m_dumpAgent,
                             .masterForm = u"FrmAgent"_s,
                             .validate = [this](const QString &t) { return ValidateAgent(company(), t, false); } });
    bindClassField(*this, m_class, m_dumpClass, u"FrmClass"_s);
}

// Each box is followed by its list button. The other-name boxes and the balance are left out
// because they only display.
QList<QWidget *> FrmNote::headerFields() const
{
    return { m_party, m_dumpParty, m_subLedger, m_dumpSubLedger, m_agent, m_dumpAgent, m_class, m_dumpClass };
}

// Remembered settlements are dropped in both cases, as they belong to the note just left. With
// keepLedger the sub ledger, agent and class stay as well as the party.
void FrmNote::clearHeader(bool keepLedger)
{
    m_settlements.reset();
    m_balance->clear();
    // The party kept for the next note shows its balance with the note just saved.
    if (keepLedger) {
        showBalance(m_party->text());
        return;
    }
    for (QLineEdit *box : { m_party, m_partyOther, m_subLedger, m_subLedgerOther, m_agent })
        box->clear();
    // The class box is reset through its mask, taken off and then set again from the session,
    // where the plain boxes above are simply cleared.
    m_class->setEditMask(ui::Mask());
    m_class->setEditMask(session().ClassMask);
}

// The ledger goes in as the box shows it, a short name or a description according to
// ledgersByShortName. prepareSave therefore has to look up the party's code itself.
void FrmNote::gatherHeader(vouchers::Voucher &voucher) const
{
    voucher.ledger = m_party->text();
    voucher.subLedger = m_subLedger->text();
    voucher.agent = m_agent->text();
    voucher.classText = m_class->text();
}

// Fills the boxes directly, without going through partyTaken, which would replace the note's own
// agent with the party's current one. The voucher carries one name for each ledger, so the other
// is looked up.
void FrmNote::showHeader(const vouchers::Voucher &voucher)
{
    m_party->setText(voucher.ledger);
    m_subLedger->setText(voucher.subLedger);
    m_agent->setText(voucher.agent);
    m_class->setText(voucher.classText);
    showOtherName(m_party, m_partyOther, u"GeneralLedger"_s, u"GLDesc"_s, u"GLShortName"_s);
    showOtherName(m_subLedger, m_subLedgerOther, u"SubLedger"_s, u"SLDesc"_s, u"SLShortName"_s);
}

// Fetches whichever name the user does not type: with short names in use, a box holding a short
// name gets the description beside it, and the other way round. An empty box gives an empty other
// name without a query.
void FrmNote::showOtherName(QLineEdit *box, QLineEdit *other, const QString &table, const QString &description,
                            const QString &shortName)
{
    const bool byShortName = ledgersByShortName();
    try {
        other->setText(box->text().isEmpty() ? QString()
                                             : LookupFieldValue(company(), box->text(), table,
                                                                byShortName ? description : shortName, description,
                                                                shortName, byShortName));
    } catch (const db::Error &) {
        // The other name is for display, so a failed lookup blanks it and raises no message.
        other->clear();
    }
}

QWidget *FrmNote::partyBox() const
{
    return m_party;
}

// A newly taken party replaces the agent even when one is already there, whereas checkParty fills
// an empty agent and keeps a filled one.
void FrmNote::partyTaken(const QString &party)
{
    const bool byShortName = ledgersByShortName();
    try {
        m_agent->setText(GetPartyAgent(company(), party, byShortName));
        FillPartyCurrency(company(), currencyBox(), party, byShortName);
    } catch (const db::Error &error) {
        // A database error is shown and the method goes on, so the rate is still proposed for
        // whatever currency the box then holds. The currency has to be filled before the rate for
        // this to match the party.
        showPlain(error.serverText());
    }
    // The currency's list button follows its box, and its rate is proposed.
    fillCurrencyRate();
}

void FrmNote::showBalance(const QString &party)
{
    const EntrySettings settings = companySettings();
    m_balance->setText(ShowLedgerBalanceShort(company(), party, settings.names, settings.formats));
}

// Reads m_party itself, not the text handed to the binding. A refused party returns at once,
// leaving the balance and agent as they were.
Validation FrmNote::checkParty()
{
    const bool byShortName = ledgersByShortName();
    LedgerFilter filter;
    filter.categories = vouchers::NotePartyCategories;
    const Validation check = ValidateLedger(company(), m_party->text(), true, QString(), byShortName, filter);
    if (!check.accepted)
        return check;
    // The balance and agent of the party as the books store it, whatever was typed.
    const QString party = takenKey(check, m_party->text());
    showBalance(party);
    // An agent the user has already chosen survives a repeated check of the party.
    if (m_agent->text().isEmpty())
        m_agent->setText(GetPartyAgent(company(), party, byShortName));
    return check;
}

// The list offers ledgers from noteLineQuery. Cancelling, or picking the ledger already in the
// editor, changes nothing, and the focus returns to the editor in every case.
void FrmNote::openLineLedgerList(int searchKey)
{
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.byShortName = ledgersByShortName();
    list.query = vouchers::noteLineQuery(list.byShortName);
    QLineEdit *ledger = lineLedgerEditor();
    const QString picked = pickListed(this, company(), pick::Master::Ledger, list);
    if (!picked.isEmpty() && picked != ledger->text()) {
        ledger->setText(picked);
        showLineLedgerInfo(picked);
    }
    ledger->setFocus(Qt::OtherFocusReason);
}

// A line's ledger is held to NoteLineCategories, while the party in checkParty is held to
// NotePartyCategories.
bool FrmNote::checkLineLedger()
{
    LedgerFilter filter;
    filter.categories = vouchers::NoteLineCategories;
    return acceptLineLedger(filter);
}

// Returning false means the save must not go on: either the lookups failed or the adjustment
// dialog was not accepted.
bool FrmNote::prepareSave(vouchers::Voucher &voucher)
{
    // The note settles the party's bills once, for its whole amount: what was chosen at an
    // Ok that did not save is offered again; else the settlements stored with the note. Those
    // of another party's bills stay with the note, out of the dialog, for the save to weigh.
    const bool byShortName = ledgersByShortName();
    PartySettlements offered;
    try {
        // Settlements are matched by the ledger's code, which stays the same whether the user
        // works with short names or descriptions.
        const QString party = LookupFieldValue(company(), voucher.ledger, u"GeneralLedger"_s, u"GLCode"_s,
                                               u"GLDesc"_s, u"GLShortName"_s, byShortName);
        std::optional<StoredSettler> stored;
        // A note being added has nothing stored yet, so stored stays empty and the reader below
        // returns the party with no chosen settlements.
        if (mode() == RecordMode::Edit)
            stored = StoredSettler { m_note.source, voucher.vno };
        // The reader captures party and stored by reference, so it is good only for the length of
        // this call.
        offered = settlementsOffered(
            company(), m_settlements, party, m_note.settlesSide,
            [&] {
                PartySettlements read { party, {}, {}, {} };
                if (stored)
                    read.chosen = vouchers::readNoteSettlements(company(), m_note, voucher.vno);
                return read;
            },
            stored);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
    Amount rate = vouchers::leadingAmount(rateBox()->text());
    // The dialog starts from offered.chosen and works against the note's total. If it is not
    // accepted, neither the voucher's adjustments nor m_settlements is touched, so an earlier
    // choice is kept.
    if (!openVoucherAdjustment(company(), adjustmentDialog(), voucher.ledger, m_note.settlesSide, voucher.vno,
                               m_note.source, u"0"_s, firstTotal().value(), offered.chosen, rate, byShortName))
        return false;
    // The voucher receives what handed() returns, while the whole of offered is remembered for
    // another Ok should the save fail after this point.
    voucher.adjustments = offered.handed();
    m_settlements = offered;
    return true;
}

// Everything particular to a debit note comes from its kind: the total's caption, the grid's
// scroll bar row, the side of the bills it settles and its source. The credit note below works the
// same way.
FrmDebitNote::FrmDebitNote(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmNote(vouchers::debitNoteKind(), company, local, parent)
{
}

FrmCreditNote::FrmCreditNote(db::Connection &company, db::Connection &local, QWidget *parent)
    : FrmNote(vouchers::creditNoteKind(), company, local, parent)
{
}

} // namespace vantrel
