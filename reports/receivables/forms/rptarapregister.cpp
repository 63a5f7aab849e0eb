/*
 * Adapts one parameter form to the registers that OpenFor selects and hands its values to
 * registerBuilder. The constructor makes the option boxes before the variant is known;
 * initializeVariant then looks the variant up, fills the sort list and relabels or hides boxes.
 * From there sortChanged and summaryChanged enable and clear boxes, and sortChanged can set off
 * summaryChanged by clearing Summary. prepareReport counts a box only while it is enabled, so the
 * state the handlers leave decides what reaches the report.
 */
#include "reports/receivables/forms/rptarapregister.h"

#include "core/session/session.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

using reports::RegisterGroup;

namespace {

// The parties of the note, receipt and payment and outstanding registers; a company that
// types ledgers by short name picks them by it.
const QString PartiesByDescription
    = u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger "
      u"WHERE Catagory IN ('Customer', 'Vendor', 'Customer/Vendor') ORDER BY GlDesc"_s;
const QString PartiesByShortName
    = u"SELECT GlShortName, GlDesc, Catagory FROM GeneralLedger "
      u"WHERE Catagory IN ('Customer', 'Vendor', 'Customer/Vendor') ORDER BY GlShortName"_s;

} // namespace

RptARAPRegister::RptARAPRegister(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptARAPRegister"_s,
                            { .dates = true,
                              .sortOn = true,
                              .currency = true,
                              .dateMiti = true,
                              .selectAll = true,
                              .summary = true },
                            company, local, parent)
{
    setWindowTitle(u"Ar/Ap Register"_s);
    TxtFilter = new QLineEdit;
    TxtFilter->setObjectName(u"TxtFilter"_s);
    addField(u"LblFilter"_s, u"Filter Document No"_s, TxtFilter);
    ChkItemDesc = addOption(u"ChkItemDesc"_s, u"Item Description"_s);
    ChkRemarks = addOption(u"ChkRemarks"_s, u"Remarks"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
    ChkBatch = addOption(u"ChkBatch"_s, u"Batch Info"_s);
    ChkDocAgent = addOption(u"ChkDocAgent"_s, u"Document Agent"_s);
    offerClassFilters();
}

void RptARAPRegister::initializeVariant()
{
    // An unknown OpenFor leaves this null: each isGroup test is then false, the form gets the
    // sorts and captions of the document registers, and prepareReport returns no builder.
    m_variant = reports::registerVariant(OpenFor());
    const bool notes = isGroup(RegisterGroup::Notes);
    const bool receipts = isGroup(RegisterGroup::ReceiptsPayments);
    CboSortOn->addItems({ u"Date"_s, u"Invoice No"_s, u"Party"_s, u"Agent"_s, u"Area"_s });
    if (!notes && !receipts)
        CboSortOn->addItems({ u"Product"_s, u"Product Group"_s, u"Product Sub Group"_s });
    if (receipts) {
        ChkSummary->setText(u"Sub Ledger"_s);
        ChkItemDesc->setText(u"Narration"_s);
        ChkRemarks->setText(u"Cheque No/Date"_s);
    }
    if (notes)
        ChkItemDesc->setText(u"Sub Ledger"_s);
    if (notes || receipts) {
        ChkBatch->setEnabled(false);
        ChkBatch->hide();
    }
    setWindowTitle(OpenFor() + u" Register"_s);
    // A new register form starts without the class filters picked earlier.
    report::classFilters() = {};
    // With the list disabled, fillFrame passes an empty currency whatever entry it shows.
    if (isGroup(RegisterGroup::Outstanding))
        CboCurrency->setEnabled(false);
}

void RptARAPRegister::sortChanged()
{
    const QString sort = CboSortOn->currentText();
    const bool product = reports::isProductSort(sort);
    // With Date or Invoice No, Select All is cleared, so pickFilters passes it on as false.
    // Document Agent applies to the Agent sort alone.
    setOption(ChkSelectAll, sort != u"Date"_s && sort != u"Invoice No"_s);
    setOption(ChkDocAgent, sort == u"Agent"_s);
    // Summary must come first: clearing its tick runs summaryChanged, which enables the other
    // boxes, and the rest of the loop then disables them again for a product sort.
    for (QCheckBox *box : { ChkSummary, ChkRemarks, ChkItemDesc, ChkClass })
        setOption(box, !product);
    // The outstanding orders of customers have a product summary and no options by document.
    if (OpenFor() == u"Outstanding Sales Order"_s) {
        // Turns the loop's result round for Summary: with Product it is enabled, with Party it is
        // cleared and disabled. It again comes before the other boxes, because clearing it can
        // enable them.
        setOption(ChkSummary, product);
        for (QCheckBox *box : { ChkRemarks, ChkItemDesc, ChkClass })
            setOption(box, false);
    }
}

void RptARAPRegister::summaryChanged(bool atSetUp)
{
    // For receipts and payments the box means "Sub Ledger": it disables nothing.
    if (isGroup(RegisterGroup::ReceiptsPayments)) {
        // Only the set-up call enables the boxes; ticking Sub Ledger later leaves them as they
        // are.
        if (atSetUp && !ChkSummary->isChecked())
            for (QCheckBox *box : { ChkClass, ChkRemarks, ChkItemDesc, ChkBatch })
                box->setEnabled(true);
        return;
    }
    const bool summary = ChkSummary->isChecked();
    // Ticking Summary unticks and disables these boxes; unticking it brings them back enabled but
    // empty, since their earlier ticks are not kept.
    for (QCheckBox *box : { ChkClass, ChkRemarks, ChkItemDesc, ChkBatch })
        setOption(box, !summary);
    // The loop enables Batch when Summary is unticked, but notes hide that box, so it is disabled
    // again.
    if (isGroup(RegisterGroup::Notes))
        ChkBatch->setEnabled(false);
}

std::optional<report::ReportBuilder> RptARAPRegister::prepareReport()
{
    if (!m_variant)
        return std::nullopt;
    reports::RegisterParams params;
    fillFrame(params);
    const auto ticked = [](const QCheckBox *box) { return box->isEnabled() && box->isChecked(); };
    params.numberFilter = TxtFilter->text();
    params.docAgent = ticked(ChkDocAgent);
    params.summary = ticked(ChkSummary);
    params.itemDesc = ticked(ChkItemDesc);
    params.remarks = ticked(ChkRemarks);
    params.byClass = ticked(ChkClass);
    params.batch = ticked(ChkBatch);

    report::LedgerFilterRequest parties;
    parties.caption = u"Party List"_s;
    if (isGroup(RegisterGroup::Documents)) {
        // The document registers ask for the parties of their side, cash and bank books too.
        parties.reportKind = m_variant->sales ? u"Customer"_s : u"Vendor"_s;
        // The ledger pick gets the side's name for the Party sort: a sales variant sorted by Party
        // passes Customer, a purchase one Vendor, while Agent or Area goes through unchanged.
        // params.sortOn itself keeps Party for the report.
        parties.sortOn = params.sortOn == u"Party"_s ? parties.reportKind : params.sortOn;
        parties.withCashAndBank = true;
    } else {
        parties.sortOn = params.sortOn;
        params.partiesByShortName = settings().names.ledgersByShortName;
        // The categories stand in the query text, so its parameter list is empty. The same setting
        // goes to the report in params, which keeps the pick list and the register in step.
        parties.partyQuery = { params.partiesByShortName ? PartiesByShortName : PartiesByDescription, {} };
    }
    // A list left without a pick ends the run before a builder exists. Products are asked for only
    // with a product sort, which notes and receipts do not offer.
    if (!pickFilters(params, parties, reports::isProductSort(params.sortOn)))
        return std::nullopt;
    return reports::registerBuilder(params);
}

} // namespace vantrel
