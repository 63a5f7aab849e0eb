/*
 * Gathers the choices for the ledger statements, runs the pick lists and hands back the detail or
 * the summary report. `OpenFor` decides which arrangements are offered, which options stay
 * disabled, and whether `prepareReport` branches off to the multi-company path.
 * `arrangementChosen` and `summaryTicked` keep the options in step with the two choices that
 * govern them, and `ticked` ignores a disabled box. `fillShared` fills the fields that both
 * parameter types have in common.
 */
#include "reports/accounting/forms/rptledgerstatement.h"

#include "core/kit/pickers.h"
#include "core/catalogue/lookups.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "reports/accounting/ledgerstatement.h"
#include "reports/accounting/multicompany.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

const QString MultiCompany = u"Multi Company General Ledger"_s;

// A disabled option counts as not ticked, whatever its box shows.
bool ticked(const QCheckBox *box)
{
    return box->isEnabled() && box->isChecked();
}

// The tick is removed as well, so the option comes back empty when it is enabled again.
void disable(QCheckBox *box)
{
    box->setChecked(false);
    box->setEnabled(false);
}

} // namespace

RptLedgerStatement::RptLedgerStatement(db::Connection &company, db::Connection &local, db::Connection &system,
                                       QWidget *parent)
    : ReportParameterForm(
        u"RptLedgerStatement"_s,
        { .sortOn = true, .currency = true, .dateMiti = true, .selectAll = true, .summary = true }, company,
        local, parent)
    , m_system(system)
{
    // The captions of the sort and currency boxes are named as this form names them.
    if (auto *label = findChild<QLabel *>(u"LblSortOn"_s))
        label->setObjectName(u"LblPrimaryGrp"_s);
    if (auto *label = findChild<QLabel *>(u"LblCurrency"_s))
        label->setObjectName(u"Label3"_s);
    ChkDetail = addOption(u"ChkDetail"_s, u"Item Detail"_s);
    ChkDocAgent = addOption(u"ChkDocAgent"_s, u"Document Agent"_s);
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);
    ChkRemarks = addOption(u"ChkRemarks"_s, u"Remarks"_s);
    ChkSubLedger = addOption(u"ChkSubLedger"_s, u"Sub Ledger"_s);
    connect(CboSortOn, &QComboBox::currentIndexChanged, this, &RptLedgerStatement::arrangementChosen);
    connect(ChkSummary, &QCheckBox::toggled, this, &RptLedgerStatement::summaryTicked);
}

bool RptLedgerStatement::isMultiCompany() const
{
    return OpenFor() == MultiCompany;
}

void RptLedgerStatement::initializeReport()
{
    // The variants are matched by their exact text. "General Ledger" has no branch of its own here
    // and gets the last set, as does any unknown text.
    const QString variant = OpenFor();
    setWindowTitle(variant);
    if (variant == u"Customer Ledger"_s)
        CboSortOn->addItems({ u"Customer"_s, u"Agent"_s, u"Area"_s });
    else if (variant == u"Vendor Ledger"_s)
        CboSortOn->addItems({ u"Vendor"_s, u"Agent"_s, u"Area"_s });
    else if (variant == u"Sub Ledger"_s)
        CboSortOn->addItems({ u"Ledger Wise"_s, u"Sub Ledger"_s });
    else if (variant == MultiCompany)
        CboSortOn->addItems({ u"Consolidated"_s, u"Company Wise"_s });
    else
        CboSortOn->addItems({ u"Ledger"_s, u"Account Group"_s, u"Account Sub Group"_s });
    // `summaryTicked` makes the same exception when it enables the options again, so the two
    // conditions must be changed together.
    if (variant == u"Sub Ledger"_s || variant == MultiCompany) {
        disable(ChkClass);
        disable(ChkSubLedger);
    }
    // Adding entries to the empty box has already moved its index from -1 to 0 and called
    // `arrangementChosen`, so this normally changes nothing.
    CboSortOn->setCurrentIndex(0);
    disable(ChkDocAgent);
}

// Document Agent is open only under the arrangement "Agent", which just the customer and vendor
// variants offer. Going from Agent to Area clears its tick and disables it.
void RptLedgerStatement::arrangementChosen()
{
    if (CboSortOn->currentText() == u"Agent"_s) {
        ChkDocAgent->setEnabled(true);
    } else {
        disable(ChkDocAgent);
    }
}

void RptLedgerStatement::summaryTicked()
{
    // The summary shows no line, so none of the options of the lines applies to it.
    if (ChkSummary->isChecked()) {
        for (QCheckBox *box : { ChkRemarks, ChkDetail, ChkClass, ChkSubLedger, ChkDateMiti })
            disable(box);
        return;
    }
    // The options are opened again without the ticks they had before the summary.
    for (QCheckBox *box : { ChkRemarks, ChkDetail, ChkDateMiti })
        box->setEnabled(true);
    if (OpenFor() != u"Sub Ledger"_s && !isMultiCompany()) {
        ChkClass->setEnabled(true);
        ChkSubLedger->setEnabled(true);
    }
    // Document Agent depends on the arrangement, so its state is worked out from the current entry
    // instead of simply being enabled.
    arrangementChosen();
}

// Used with both `LedgerStatementParams` and `MultiCompanyParams`, so each field named here must
// exist in both under the same name.
template<class Params> void RptLedgerStatement::fillShared(Params &params)
{
    // Index 0 or -1 means no foreign currency, and `currencyCode` then keeps its default.
    // Otherwise the text of the box is translated into the `CurrCode` of the Currency table.
    params.foreignCurrency = CboCurrency->currentIndex() > 0;
    if (params.foreignCurrency)
        params.currencyCode = LookupFieldValue(company(), CboCurrency->currentText(), u"Currency"_s,
                                               u"CurrCode"_s, u"CurrDesc"_s, u"CurrShortName"_s, false);
    params.otherCalendar = ticked(ChkDateMiti);
    params.remarks = ticked(ChkRemarks);
    params.dateFrom = DateFrom();
    params.dateTo = DateTo();
    params.header = periodHeader();
    params.subHeader = currencyHeader();
    const EntrySettings &s = settings();
    params.adDates = s.dates.adDates;
    params.amountFormat = s.formats.amount;
    params.screenTwips = screenTwips();
}

std::optional<report::ReportBuilder> RptLedgerStatement::prepareReport()
{
    // The multi-company statement has its own parameter type and its own pick list, so it leaves
    // before any of the ordinary ones is prepared.
    if (isMultiCompany())
        return prepareMultiCompany();

    reports::LedgerStatementParams params;
    params.openFor = OpenFor();
    params.sortOn = CboSortOn->currentText();
    // For "Sub Ledger" and any text not named below, the kind, the caption and the cash and bank
    // flag keep their defaults.
    report::LedgerFilterRequest request;
    request.sortOn = params.sortOn;
    request.selectAll = ChkSelectAll->isChecked();
    if (params.openFor == u"Customer Ledger"_s) {
        request.reportKind = u"Customer"_s;
        request.caption = u"Party List"_s;
    } else if (params.openFor == u"Vendor Ledger"_s) {
        request.reportKind = u"Vendor"_s;
        request.caption = u"Party List"_s;
    } else if (params.openFor == u"General Ledger"_s) {
        request.withCashAndBank = true;
    }
    WindowPickerUi ui(this);
    // The picker writes straight into `params.lists`; false ends the run without a report.
    if (!report::PickLedgerFilters(ui, company(), request, params.lists))
        return std::nullopt;

    fillShared(params);
    params.itemDetail = ticked(ChkDetail);
    params.classes = ticked(ChkClass);
    params.subLedgerRows = ticked(ChkSubLedger);
    params.documentAgent = ticked(ChkDocAgent);
    // Ticking the summary has disabled the options for lines, so `itemDetail`, `classes`,
    // `subLedgerRows`, `remarks` and `otherCalendar` are all false here.
    if (ChkSummary->isChecked())
        return reports::ledgerStatementSummary(std::move(params));
    return reports::ledgerStatement(std::move(params));
}

// The steps build on each other: the picked ledgers determine the companies, and with no companies
// the system database is not read at all.
std::optional<report::ReportBuilder> RptLedgerStatement::prepareMultiCompany()
{
    // The list of merged ledgers opens whether Select All is ticked or not.
    reports::MultiCompanyParams params;
    WindowPickerUi ui(this);
    if (!report::PickMergeLedgers(ui, company(), params.mergedLedgers))
        return std::nullopt;
    // Merged ledgers that no company line maps: nothing to report, and nothing to say.
    params.companies = reports::mappedCompanies(company(), params.mergedLedgers);
    if (params.companies.isEmpty())
        return std::nullopt;
    // The names are stored under the trimmed, upper-case initial, so " abc " is found as "ABC"; a
    // lookup has to use the same form. A company without a description gets no entry.
    for (const db::Rows::Row row : m_system.select(u"SELECT Initial, CompDesc FROM CompanyMaster"_s))
        if (!row.isNull(1))
            params.companyNames.insert(row.text(0).trimmed().toUpper(), row.text(1));

    params.companyWise = CboSortOn->currentText() == u"Company Wise"_s;
    fillShared(params);
    // Here the summary is a flag to one function, not a choice between two as in `prepareReport`.
    return reports::multiCompanyStatement(std::move(params), ChkSummary->isChecked());
}

} // namespace vantrel
