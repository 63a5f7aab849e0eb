/*
 * Turns the choices on the statement forms into a report builder. The constructor creates the
 * controls, initializeReport fills them and adapts them to what the form was opened for, and
 * prepareReport reads them into a parameter set. The profit and loss form can branch to the layout
 * statements instead, and isLayoutStatement decides this in both later steps, so the controls
 * shown and the builder returned agree.
 */
#include "reports/accounting/forms/rptfinancialstatements.h"

#include "core/calendar/dates.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "reports/accounting/financialstatements.h"
#include "reports/accounting/layoutstatements.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

using namespace Qt::StringLiterals;

namespace vantrel {

using reports::BalanceLevel;

namespace {

// The levels the statements offer, in the order of "Balance Of".
constexpr BalanceLevel Levels[] = { BalanceLevel::GroupSubGroup, BalanceLevel::GroupLedger,
                                    BalanceLevel::GroupSubGroupLedger };

} // namespace

StatementForm::StatementForm(const QString &name, bool profitAndLoss, db::Connection &company,
                             db::Connection &local, QWidget *parent)
    : ReportParameterForm(name, { .dates = true }, company, local, parent)
    , m_profitAndLoss(profitAndLoss)
{
    setWindowTitle(profitAndLoss ? u"Profit And Loss"_s : u"Balance Sheet"_s);
    Cbotype = new QComboBox;
    Cbotype->setObjectName(u"Cbotype"_s);
    addField(u"LblPrimaryGrp"_s, u"Balance For"_s, Cbotype, 0);
    CboBalOf = new QComboBox;
    CboBalOf->setObjectName(u"CboBalOf"_s);
    addField(u"Label3"_s, u"Balance Of"_s, CboBalOf);
    ChkClosingStock = addOption(u"ChkClosingStock"_s, u"Include Closing Stock"_s);
    ChkIncludeZero = addOption(u"ChkIncludeZero"_s, u"Include Zero Balance"_s);
    // Index 1 is "Periodically", the only choice that needs a start date. The same index is tested
    // in prepareReport, so the order of the two items must stay as it is.
    connect(Cbotype, &QComboBox::currentIndexChanged, this,
            [this](int index) { TxtDateFrom->setEnabled(index == 1); });
}

void StatementForm::initializeReport()
{
    if (isLayoutStatement()) {
        setWindowTitle(OpenFor() == u"INCOME"_s ? u"Income Statement"_s : u"Balance Sheet"_s);
        // A layout decides its own rows: the level and the zero rows do not apply.
        CboBalOf->hide();
        if (QWidget *caption = findChild<QWidget *>(u"Label3"_s))
            caption->hide();
        ChkIncludeZero->hide();
        ChkClosingStock->setText(u"Summary"_s);
        adjustSize();
    }
    Cbotype->addItems({ u"As On"_s, u"Periodically"_s });
    Cbotype->setCurrentIndex(0);
    // Set directly because setCurrentIndex emits no change signal when the index is already 0, so
    // the handler cannot be relied on here.
    TxtDateFrom->setEnabled(false);
    // The items follow the order of Levels, which lets prepareReport turn the chosen index
    // straight back into a level.
    for (BalanceLevel level : Levels)
        CboBalOf->addItem(reports::balanceLevelText(level));
    // Index 1 is GroupLedger, the same default that StatementParams has.
    CboBalOf->setCurrentIndex(1);
}

std::optional<report::ReportBuilder> StatementForm::prepareReport()
{
    if (isLayoutStatement()) {
        reports::LayoutStatementParams params;
        params.kind = OpenFor() == u"INCOME"_s ? reports::LayoutKind::Income : reports::LayoutKind::Balance;
        params.periodic = Cbotype->currentIndex() == 1;
        params.dateFrom = DateFrom();
        params.dateTo = DateTo();
        params.toText = TxtDateTo->text();
        params.toMiti = DateToMiti(local(), DateTo());
        params.amountFormat = settings().formats.amount;
        params.screenTwips = screenTwips();
        return reports::layoutStatement(std::move(params));
    }
    reports::StatementParams params;
    params.kind = m_profitAndLoss ? reports::StatementKind::ProfitAndLoss : reports::StatementKind::BalanceSheet;
    params.periodic = Cbotype->currentIndex() == 1;
    // An empty selection gives index -1, which the clamp turns into 0, so GroupSubGroup is used;
    // index 2 gives GroupSubGroupLedger. The upper bound must follow the size of Levels.
    params.level = Levels[std::clamp(CboBalOf->currentIndex(), 0, 2)];
    // Filled for an as-on statement too: its sums ignore the start date, but the report still
    // passes it to setPeriod.
    params.dateFrom = DateFrom();
    params.dateTo = DateTo();
    params.fromText = TxtDateFrom->text();
    params.toText = TxtDateTo->text();
    params.toMiti = DateToMiti(local(), DateTo());
    params.closingStock = ChkClosingStock->isChecked();
    params.includeZero = ChkIncludeZero->isChecked();
    params.amountFormat = settings().formats.amount;
    params.screenTwips = screenTwips();
    // The builder keeps its own copy of the parameters, so later changes on the form do not reach
    // a report already prepared.
    return reports::statement(std::move(params));
}

// Only the profit and loss form can answer true, even for "BALANCE"; the balance sheet form runs
// the ordinary statement whatever it was opened for.
bool StatementForm::isLayoutStatement() const
{
    return m_profitAndLoss && (OpenFor() == u"INCOME"_s || OpenFor() == u"BALANCE"_s);
}

RptLedgerProfitAndLoss::RptLedgerProfitAndLoss(db::Connection &company, db::Connection &local, QWidget *parent)
    : StatementForm(u"RptLedgerProfitAndLoss"_s, true, company, local, parent)
{ }

RptLedgerBalanceSheet::RptLedgerBalanceSheet(db::Connection &company, db::Connection &local, QWidget *parent)
    : StatementForm(u"RptLedgerBalanceSheet"_s, false, company, local, parent)
{ }

} // namespace vantrel
