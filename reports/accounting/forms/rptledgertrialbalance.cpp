/*
 * Collects the kind, the level and the dates of a trial balance. The positions in the two combo
 * boxes are cast directly to `TrialBalanceKind` and `BalanceLevel`, so the order of the entries
 * must match the values of those enums. A change of kind sets the date boxes and then runs
 * `levelChosen` too, because the combine option depends on both choices.
 */
#include "reports/accounting/forms/rptledgertrialbalance.h"

#include "core/calendar/dates.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/trialbalance.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

using reports::BalanceLevel;
using reports::TrialBalanceKind;

RptLedgerTrialBalance::RptLedgerTrialBalance(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReportParameterForm(u"RptLedgerTrialBalance"_s, { .dates = true, .dateMiti = true }, company, local, parent)
{
    setWindowTitle(u"Trial Balance"_s);
    Cbotype = new QComboBox;
    Cbotype->setObjectName(u"Cbotype"_s);
    addField(u"Label3"_s, u"Balance For"_s, Cbotype, 0);
    CboBalOf = new QComboBox;
    CboBalOf->setObjectName(u"CboBalOf"_s);
    addField(u"Label4"_s, u"Balance Of"_s, CboBalOf);
    ChkCombineCUVE = addOption(u"ChkCombineCUVE"_s, u"Combine Customer/Vendors"_s);
    ChkIncludeZero = addOption(u"ChkIncludeZero"_s, u"Include Zero Balance"_s);
    connect(Cbotype, &QComboBox::currentIndexChanged, this, &RptLedgerTrialBalance::typeChosen);
    connect(CboBalOf, &QComboBox::currentIndexChanged, this, &RptLedgerTrialBalance::levelChosen);
}

void RptLedgerTrialBalance::initializeReport()
{
    // The first entry added to an empty box already changes its index. The blockers keep the slots
    // from running on half-filled boxes; `typeChosen` is called once by hand below.
    const QSignalBlocker typeBlock(Cbotype);
    const QSignalBlocker levelBlock(CboBalOf);
    Cbotype->addItems({ u"As On"_s, u"Periodically"_s, u"Opening"_s });
    Cbotype->setCurrentIndex(0);
    for (BalanceLevel level : { BalanceLevel::Group, BalanceLevel::GroupSubGroup, BalanceLevel::GroupLedger,
                                BalanceLevel::GroupSubGroupLedger, BalanceLevel::Ledger })
        CboBalOf->addItem(reports::balanceLevelText(level));
    CboBalOf->setCurrentIndex(int(BalanceLevel::Ledger));
    typeChosen();
    // Comes after `typeChosen`, since `levelChosen` only ever clears this tick. "As On" by ledger
    // permits combining, so the tick stands.
    ChkCombineCUVE->setChecked(true);
}

// As On opens only the end date, Periodically both dates, Opening neither.
void RptLedgerTrialBalance::typeChosen()
{
    const auto kind = TrialBalanceKind(Cbotype->currentIndex());
    TxtDateFrom->setEnabled(kind == TrialBalanceKind::Periodically);
    TxtDateTo->setEnabled(kind != TrialBalanceKind::Opening);
    levelChosen();
}

void RptLedgerTrialBalance::levelChosen()
{
    // Customers and vendors fold into their control ledgers only in a balance by ledger,
    // as on a date or at the start.
    const bool combines = CboBalOf->currentIndex() == int(BalanceLevel::Ledger)
        && TrialBalanceKind(Cbotype->currentIndex()) != TrialBalanceKind::Periodically;
    // Going from As On to Periodically clears the tick; going back enables the box but leaves it
    // unticked.
    ChkCombineCUVE->setEnabled(combines);
    if (!combines)
        ChkCombineCUVE->setChecked(false);
}

std::optional<report::ReportBuilder> RptLedgerTrialBalance::prepareReport()
{
    reports::TrialBalanceParams params;
    params.kind = TrialBalanceKind(Cbotype->currentIndex());
    params.level = BalanceLevel(CboBalOf->currentIndex());
    // The dates are passed on for every kind, even when their boxes are disabled; `kind` travels
    // with them.
    params.dateFrom = DateFrom();
    params.dateTo = DateTo();
    params.fromText = TxtDateFrom->text();
    params.toText = TxtDateTo->text();
    params.combine = ChkCombineCUVE->isEnabled() && ChkCombineCUVE->isChecked();
    params.includeZero = ChkIncludeZero->isChecked();
    const EntrySettings &s = settings();
    // The company's start date goes along both as a value and as text formatted for display.
    params.companyStartDate = s.dates.companyStart;
    params.startText = ShownDate(local(), s.dates.companyStart, s.dates.adDates);
    params.amountFormat = s.formats.amount;
    params.screenTwips = screenTwips();
    return reports::trialBalance(std::move(params));
}

} // namespace vantrel
