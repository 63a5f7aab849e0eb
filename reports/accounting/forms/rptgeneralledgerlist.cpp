/*
 * Collects the options for a ledger listing and returns its builder. What the form was opened for
 * decides the sort choices and which check boxes are offered; prepareReport then reads the boxes,
 * lets the user pick the ledgers and passes everything on. The CheckBoxes table ties these steps
 * together, since its names are the keys by which the boxes are found again.
 */
#include "reports/accounting/forms/rptgeneralledgerlist.h"

#include "core/kit/pickers.h"
#include "core/session/session.h"
#include "reports/accounting/ledgerlisting.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The check boxes in their order: the two balances, then the party columns.
constexpr std::pair<const char *, const char *> CheckBoxes[] = {
    { "ChkOpening", "Opening Balance" }, { "ChkClosing", "Closing Balance" },
    { "ChkCreditInfo", "Credit Information" }, { "ChkAddress", "Address" },
    { "ChkState", "State" }, { "ChkCountry", "Country" },
    { "ChkPhone", "Phone" }, { "ChkMobile", "Mobile" },
    { "ChkFax", "Fax" }, { "ChkEmail", "Email" },
    { "ChkPanNo", "Pan No" }, { "ChkContactPerson", "Contact Person" },
};

} // namespace

RptGeneralLedgerList::RptGeneralLedgerList(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReportParameterForm(u"RptGeneralLedgerList"_s, { .dates = false, .sortOn = true, .selectAll = true },
                          company, local, parent)
{
    setWindowTitle(u"General Ledger List"_s);
    // Each box is stored under its table name, so a name looked up later must match the table
    // exactly.
    for (const auto &[name, text] : CheckBoxes)
        m_checks.insert(QLatin1String(name), addOption(QLatin1String(name), QLatin1String(text)));
}

void RptGeneralLedgerList::initializeReport()
{
    const QString kind = OpenFor();
    if (kind == u"Customer"_s || kind == u"Vendor"_s) {
        CboSortOn->addItems({ kind, u"Agent"_s, u"Area"_s });
    } else {
        // These labels are more than captions: prepareReport passes the chosen text itself on as
        // the sort key.
        CboSortOn->addItems({ u"Ledger"_s, u"Account Group"_s, u"Account Sub Group"_s });
        // A general ledger listing never offers the party columns.
        for (qsizetype i = 2; i < qsizetype(std::size(CheckBoxes)); ++i) {
            QCheckBox *box = check(CheckBoxes[i].first);
            // Disabling is what keeps the column out of the report, because prepareReport tests
            // isEnabled and not visibility. The loop starts at 2 to spare the opening and closing
            // balance, so indexes 2 to 11 are switched off.
            box->setEnabled(false);
            box->hide();
        }
    }
    CboSortOn->setCurrentIndex(0);
    // Replaces the constructor's title; opened for "Customer", the form reads "Customer Listing".
    setWindowTitle(kind + u" Listing"_s);
}

std::optional<report::ReportBuilder> RptGeneralLedgerList::prepareReport()
{
    reports::LedgerListingParams params;
    params.openFor = OpenFor();
    params.sortOn = CboSortOn->currentText();
    const auto ticked = [this](const char *name) { return check(name)->isEnabled() && check(name)->isChecked(); };
    // The values are matched by position, so a new column must take the same place here as in the
    // list it fills.
    params.show = { ticked("ChkOpening"), ticked("ChkClosing"), ticked("ChkCreditInfo"), ticked("ChkAddress"),
                    ticked("ChkState"),   ticked("ChkCountry"), ticked("ChkPhone"),      ticked("ChkMobile"),
                    ticked("ChkFax"),     ticked("ChkEmail"),   ticked("ChkPanNo"),      ticked("ChkContactPerson") };
    report::LedgerFilterRequest request;
    request.sortOn = params.sortOn;
    request.selectAll = ChkSelectAll->isChecked();
    request.reportKind = params.openFor;
    // The customer and vendor lists offer the cash and bank books too.
    request.withCashAndBank = true;
    WindowPickerUi ui(this);
    // Comes after the sort choice is read, because the request carries it. A false result ends the
    // preparation without a builder.
    if (!report::PickLedgerFilters(ui, company(), request, params.lists))
        return std::nullopt;
    const EntrySettings &s = settings();
    params.companyStartDate = s.dates.companyStart;
    params.amountFormat = s.formats.amount;
    params.screenTwips = screenTwips();
    return reports::ledgerListing(std::move(params));
}

} // namespace vantrel
