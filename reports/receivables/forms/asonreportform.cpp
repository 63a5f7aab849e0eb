/*
 * Builds the parameter forms of two party reports on a shared base and turns what the user enters
 * into a report builder. The base fills the lists in initializeVariant, which needs OpenFor set
 * beforehand, and checks and collects the shared values. Each prepareReport starts with an empty
 * params object, passes it through acceptAsOn and then pickParties, and gives back std::nullopt as
 * soon as one of them refuses. That order matters, because pickParties reads the sort that was put
 * into params before it.
 */
#include "reports/receivables/forms/asonreportform.h"

#include "core/calendar/dates.h"
#include "core/kit/conventions.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

AsOnReportForm::AsOnReportForm(const QString &name, db::Connection &company, db::Connection &local,
                               QWidget *parent)
    : ReceivablesReportForm(name, { .dates = true, .sortOn = true, .dateMiti = true, .selectAll = true },
                            company, local, parent)
{
    CboOpening = new QComboBox;
    CboOpening->setObjectName(u"CboOpening"_s);
    addField(u"LblOpening"_s, u"Opening"_s, CboOpening, 0);
    TxtAsOn = new ui::MaskedBox;
    TxtAsOn->setObjectName(u"TxtAsOn"_s);
    TxtAsOn->setEditMask(u"99/99/9999"_s);
    // After "Date To", before the sort.
    addField(u"LblAsOn"_s, u"Date As On"_s, TxtAsOn, 3);
}

void AsOnReportForm::initializeVariant()
{
    // Filled and set before the signal is connected, so openingChanged does not run while the list
    // is being built; the direct call below sets the first state, "Include" with "Date From"
    // disabled.
    CboOpening->addItems({ u"Include"_s, u"Exclude"_s });
    CboOpening->setCurrentIndex(0);
    connect(CboOpening, &QComboBox::currentIndexChanged, this, [this] { openingChanged(); });
    openingChanged();
    // Any OpenFor other than "Vendor" counts as a customer, here and in pickParties alike.
    CboSortOn->addItem(OpenFor() == u"Vendor"_s ? u"Vendor"_s : u"Customer"_s);
    CboSortOn->addItems(groupItems());
    TxtAsOn->setText(ShownDate(local(), session().ReportDateTo, settings().dates.adDates));
    setWindowTitle(OpenFor() + captionSuffix());
    // The caption is the report's name: wide enough to be read whole.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    // The first field takes the focus, though "Date From" stands before it in the making.
    CboOpening->setFocus();
}

void AsOnReportForm::openingChanged()
{
    // "Date From" counts only when the lines before it are left out.
    const QString opening = CboOpening->currentText();
    // The choice is told by its shown text, so a change to the items in initializeVariant must be
    // made here and in acceptAsOn too.
    if (opening == u"Include"_s)
        TxtDateFrom->setEnabled(false);
    else if (opening == u"Exclude"_s)
        TxtDateFrom->setEnabled(true);
}

bool AsOnReportForm::acceptAsOn(reports::PartyBalanceParams &params)
{
    QDate asOn;
    if (!acceptDate(TxtAsOn, asOn))
        return false;
    // Reached after the date has passed, so a refused date leaves params untouched.
    fillFrame(params);
    params.asOn = asOn;
    params.asOnText = TxtAsOn->text();
    params.excludeOpening = CboOpening->currentText() == u"Exclude"_s;
    return true;
}

bool AsOnReportForm::pickParties(reports::PartyBalanceParams &params)
{
    report::LedgerFilterRequest parties;
    parties.reportKind = OpenFor() == u"Vendor"_s ? u"Vendor"_s : u"Customer"_s;
    parties.sortOn = params.sortOn;
    parties.withCashAndBank = true;
    parties.caption = u"Party List"_s;
    return pickFilters(params, parties, false);
}

RptLedgerOutstandBal::RptLedgerOutstandBal(db::Connection &company, db::Connection &local, QWidget *parent)
    : AsOnReportForm(u"RptLedgerOutstandBal"_s, company, local, parent)
{
    setWindowTitle(u"Outstanding Balance"_s);
}

QStringList RptLedgerOutstandBal::groupItems() const
{
    return { u"Agent"_s, u"Area"_s };
}

QString RptLedgerOutstandBal::captionSuffix() const
{
    // The leading space joins it to OpenFor: "Vendor" gives "Vendor Outstanding Balance".
    return u" Outstanding Balance"_s;
}

std::optional<report::ReportBuilder> RptLedgerOutstandBal::prepareReport()
{
    reports::PartyBalanceParams params;
    if (!acceptAsOn(params) || !pickParties(params))
        return std::nullopt;
    return reports::outstandingBalanceBuilder(params);
}

RptCustomerVendorAgeing::RptCustomerVendorAgeing(db::Connection &company, db::Connection &local,
                                                 QWidget *parent)
    : AsOnReportForm(u"RptCustomerVendorAgeing"_s, company, local, parent)
{
    setWindowTitle(u"Ageing Report"_s);
    TxtSlab = new QLineEdit;
    TxtSlab->setObjectName(u"TxtSlab"_s);
    addField(u"LblSlab"_s, u"Slab"_s, TxtSlab);
    FormConventions::of(this)->setNumeric(TxtSlab, false);
    ChkDetails = addOption(u"ChkDetails"_s, u"Details"_s);
    ChkDueDate = addOption(u"ChkDueDate"_s, u"Due Date Wise"_s);
}

void RptCustomerVendorAgeing::initializeVariant()
{
    // The base step must stay: it fills the lists, connects the opening choice and sets the
    // caption.
    AsOnReportForm::initializeVariant();
    TxtSlab->setText(u"30"_s);
}

QStringList RptCustomerVendorAgeing::groupItems() const
{
    return { u"Area"_s, u"Agent"_s, u"Document Agent"_s };
}

QString RptCustomerVendorAgeing::captionSuffix() const
{
    return u" Wise Ageing Report"_s;
}

std::optional<report::ReportBuilder> RptCustomerVendorAgeing::prepareReport()
{
    reports::AgeingParams params;
    if (!acceptAsOn(params))
        return std::nullopt;
    bool number = false;
    // An empty box or text such as "3x" leaves number false, while " 45 " is trimmed and read as
    // 45. The range itself is left to slabAccepted.
    const int slab = TxtSlab->text().trimmed().toInt(&number);
    if (!number || !reports::slabAccepted(slab)) {
        showInformation(reports::AgeingSlabMessage);
        TxtSlab->setFocus();
        TxtSlab->selectAll();
        return std::nullopt;
    }
    // The party list comes after the slab check, so a wrong slab is refused before the user has
    // picked anything.
    if (!pickParties(params))
        return std::nullopt;
    params.slab = slab;
    params.details = ChkDetails->isChecked();
    params.dueDateWise = ChkDueDate->isChecked();
    return reports::ageingBuilder(params);
}

} // namespace vantrel
