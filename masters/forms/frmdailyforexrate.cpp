/*
 * Shows the currencies beside the daily rates of the current one, and edits one day's rates in a
 * modal dialog. Moving in the currency grid refills the rate grid through GridRateSetting(); Enter
 * on a rate row hands that row's date text to the dialog as Dt, and an empty text means a new day.
 * The dialog reads its currency, date mode and amount format from the list, so the list must
 * outlive it. After a save the dialog calls GridRateSetting() on the list, then stays open for the
 * following day.
 */
#include "masters/forms/frmdailyforexrate.h"

#include "core/calendar/dates.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "masters/forexrates.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

using ui::CellAlignment;

namespace {

// Both grids show at least ten body rows below their heading.
constexpr int ShownRows = 11;

// One grid column as layOut() sets it up; the width is handed to the grid model in twips,
// unconverted.
struct Column
{
    const char *heading;
    int twips;
    CellAlignment alignment;
};

// Wipes a grid and gives it its headings, leaving the body rows blank for the caller to fill from
// row 1.
void layOut(ui::Grid &grid, const QList<Column> &columns, int bodyRows)
{
    ui::GridModel &model = grid.model();
    model.clear();
    model.setCols(int(columns.size()));
    model.setFixedCols(0);
    // The heading is counted in: 3 rates give max(4, 11) = 11 rows, the last seven blank, while 12
    // rates give 13.
    model.setRows(std::max(1 + bodyRows, ShownRows));
    model.setFixedRows(1);
    for (int c = 0; c < columns.size(); ++c) {
        model.setColWidth(c, columns.at(c).twips);
        model.setColAlignment(c, columns.at(c).alignment);
        model.setFixedAlignment(c, CellAlignment::CentreCentre);
        model.setText(0, c, QString::fromLatin1(columns.at(c).heading));
    }
}

ui::Grid *makeGrid(QWidget *parent, const char *name)
{
    auto *grid = new ui::Grid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFixedBackColour(0xFFFFFF);
    // The current row is marked while the user works in the other grid.
    grid->setRowHighlight(ui::Grid::RowHighlight::WhenInactive);
    return grid;
}

// A rate in the amount format; a missing rate shows empty.
QString rateText(const std::optional<Amount> &rate, const QString &format)
{
    // A rate that is absent differs from a stored 0, which is shown as a formatted figure.
    if (!rate)
        return {};
    return rate->rounded(decimal::decimalsOfFormat(format)).format(format);
}

// A rate box's value: the number typed, rounded to the amount format; nothing typed is 0.
Amount boxValue(const QLineEdit *box, const QString &format)
{
    // Both leaving a rate box and OK read it through here, so the figure saved is the one
    // displayed. Rounding comes before the zero test in ok(): with a two-decimal format a typed
    // 0.004 becomes 0 and is refused.
    return Amount::typed(box->text()).rounded(decimal::decimalsOfFormat(format));
}

} // namespace

// Date settings and amount format are copied from the session here, so the list and its dialogs
// keep using the same ones while the list is open.
FrmDailyForexRate::FrmDailyForexRate(db::Connection &company, db::Connection &local, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
    , m_local(local)
    , m_dates(dateSettings(session()))
    , m_amountFormat(session().AmountFormat)
{
    setObjectName(QStringLiteral("FrmDailyForexRate"));
    setWindowTitle(QStringLiteral("Daily Forex Rate"));
    setWhiteBackground(this);
    placeWhenFirstShown(this);

    m_currencies = makeGrid(this, "GridCurrency");
    m_rates = makeGrid(this, "GridRate");
    // The widths follow the columns given to layOut(): 850 + 1500 = 2350 twips here and 1275 + 3 *
    // 1400 = 5475 for the rates, each with 400 to spare. A changed column width has to be carried
    // over to these sums.
    m_currencies->setFixedSize(ui::twipsToPixelsX(2350 + 400, this), ui::twipsToPixelsY(3600, this));
    m_rates->setFixedSize(ui::twipsToPixelsX(1275 + 3 * 1400 + 400, this), ui::twipsToPixelsY(3600, this));
    m_close = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Ok"));
    m_close->setFixedSize(ui::twipsToPixelsX(975, this), ui::twipsToPixelsY(450, this));

    auto *grids = new QHBoxLayout;
    grids->addWidget(m_currencies);
    grids->addWidget(m_rates);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(grids);
    outer->addLayout(buttons);
    QWidget::setTabOrder(m_currencies, m_rates);
    QWidget::setTabOrder(m_rates, m_close);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_close);
    connect(m_close, &QAbstractButton::clicked, this, [this] { closeForm(this); });
    // The grids are connected before fillCurrencies() runs, so a cell change made while filling
    // already reaches the rate grid.
    connect(m_currencies, &ui::Grid::enterCell, this, [this] { GridRateSetting(); });
    connect(m_currencies, &ui::Grid::returnPressed, this, [this] { m_rates->setFocus(Qt::OtherFocusReason); });
    connect(m_rates, &ui::Grid::returnPressed, this, [this] { openEntry(); });

    fillCurrencies();
}

void FrmDailyForexRate::fillCurrencies()
{
    // Stays empty when the read fails; the grid is then laid out with its headings and blank rows
    // all the same.
    QList<masters::CurrencyEntry> currencies;
    try {
        currencies = masters::currencyList(m_company);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    layOut(*m_currencies,
           { { "Code", 850, CellAlignment::LeftCentre }, { "Description", 1500, CellAlignment::LeftCentre } },
           int(currencies.size()));
    for (int i = 0; i < currencies.size(); ++i) {
        m_currencies->model().setText(i + 1, 0, currencies.at(i).shortName);
        m_currencies->model().setText(i + 1, 1, currencies.at(i).description);
    }
    m_currencies->setCurrentCell(1, 1);
    // Called outright, so the rate grid gets its headings and first rows without depending on the
    // cell change above raising a signal.
    GridRateSetting();
}

// Refills from the database, taking the currency from the short name in column 0 of the current
// row. A blank row, or a failed read, gives an empty rate grid, so rates of the previous currency
// never remain beside another one.
void FrmDailyForexRate::GridRateSetting()
{
    const QString shortName = m_currencies->model().text(m_currencies->row(), 0);
    QList<masters::DayRate> rates;
    if (!shortName.isEmpty()) {
        try {
            rates = masters::ratesOfCurrency(m_company, shortName);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    }
    layOut(*m_rates,
           { { "Date", 1275, CellAlignment::LeftCentre },
             { "Foreign Curr", 1400, CellAlignment::RightCentre },
             { "F C Sales Rate", 1400, CellAlignment::RightCentre },
             { "F C Buy Rate", 1400, CellAlignment::RightCentre } },
           int(rates.size()));
    // Decides which calendar the date column is written in. openEntry() passes that same text on,
    // and load() reads it back under the same setting.
    const bool ad = m_dates.adDates;
    for (int i = 0; i < rates.size(); ++i) {
        const masters::DayRate &rate = rates.at(i);
        ui::GridModel &model = m_rates->model();
        model.setText(i + 1, 0, ShownDate(rate.day, rate.miti, ad));
        // The local rate stands under the "Foreign Curr" heading; sales and buy follow in the
        // order of the headings above.
        model.setText(i + 1, 1, rateText(rate.local, m_amountFormat));
        model.setText(i + 1, 2, rateText(rate.sales, m_amountFormat));
        model.setText(i + 1, 3, rateText(rate.buy, m_amountFormat));
    }
    // The selection returns to the first body row after each refill, which is the earliest day
    // since the rates come in date order.
    m_rates->setCurrentCell(1, 1);
}

void FrmDailyForexRate::openEntry()
{
    // Without a currency on the current row there is nothing to enter rates for.
    if (m_currencies->model().text(m_currencies->row(), 0).isEmpty())
        return;
    FrmDailyForexRateEntry entry(*this, m_company, m_local);
    // Must be set before the dialog is shown, because its first show event loads from it. On a
    // blank rate row the text is empty, which opens a new day.
    entry.Dt = m_rates->model().text(m_rates->row(), 0);
    runModal(entry);
}

// Builds the boxes and their checks but loads nothing, since Dt is set by the caller after
// construction.
FrmDailyForexRateEntry::FrmDailyForexRateEntry(FrmDailyForexRate &list, db::Connection &company,
                                               db::Connection &local)
    : TypedDialog(&list)
    , m_list(list)
    , m_company(company)
    , m_local(local)
{
    setObjectName(QStringLiteral("FrmDailyForexRateEntry"));
    setWindowTitle(QStringLiteral("Daily Forex Rate Entry"));
    setWhiteBackground(this);

    const auto box = [this](const char *name, int maxLength, bool right) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        if (right)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    // The currency is only shown.
    m_shortName = box("TxtStName", 5, false);
    m_desc = box("TxtDesc", 50, false);
    // Read-only and out of the focus order, so neither Tab nor a click lands on them.
    for (QLineEdit *shown : { m_shortName, m_desc }) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    m_date = new ui::MaskedBox(this);
    m_date->setObjectName(QStringLiteral("TxtDate"));
    m_date->setEditMask(QStringLiteral("99/99/9999"));
    m_localRate = box("TxtLocalRate", 12, true);
    m_salesRate = box("txtFCSalesRate", 12, true);
    m_buyRate = box("TxtFCBuyRate", 12, true);

    auto *grid = new QGridLayout;
    const auto label = [this](const char *text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Currency"), 0, 0);
    auto *currency = new QHBoxLayout;
    currency->addWidget(m_shortName, 1);
    currency->addWidget(m_desc, 3);
    grid->addLayout(currency, 0, 1, 1, 3);
    grid->addWidget(label("Date"), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(label("Foreign Currency"), 1, 2);
    grid->addWidget(m_localRate, 1, 3);
    grid->addWidget(label("F C Sales Rate"), 2, 0);
    grid->addWidget(m_salesRate, 2, 1);
    grid->addWidget(label("F C Buy Rate"), 2, 2);
    grid->addWidget(m_buyRate, 2, 3);
    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons.row);
    const QList<QWidget *> order { m_date, m_localRate, m_salesRate, m_buyRate, m_ok, m_cancel };
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    m_keys = FormConventions::install(this);
    m_keys->setCancelButton(m_cancel);
    m_keys->setCheck(m_date, [this] { return checkDate(); });
    for (QLineEdit *rate : { m_localRate, m_salesRate, m_buyRate }) {
        // The three rate boxes share this treatment; the lambda captures its own box pointer by
        // value, so each check rewrites the box it was set for.
        m_keys->setNumeric(rate, true);
        // Leaving a rate writes it in the amount format; it never refuses.
        m_keys->setCheck(rate, [this, rate] {
            const QString &format = m_list.amountFormat();
            rate->setText(boxValue(rate, format).format(format));
            return true;
        });
    }
    connect(m_ok, &QAbstractButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void FrmDailyForexRateEntry::showEvent(QShowEvent *event)
{
    TypedDialog::showEvent(event);
    // A dialog can receive further show events, and loading again would overwrite what the user
    // has typed. The flag limits the loading to the first one.
    if (!m_loaded) {
        m_loaded = true;
        placeOnMainWindow(this);
        load();
        // Comes after load(), so the loaded or proposed values are the state that later changes
        // are measured against.
        typedWork().take();
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
}

// Writes an AD day in the calendar the list uses, with the local database at hand for the
// conversion.
QString FrmDailyForexRateEntry::dayText(const QDate &day) const
{
    return ShownDate(m_local, day, m_list.dates().adDates);
}

void FrmDailyForexRateEntry::load()
{
    const ui::Grid &currencies = m_list.currencyGrid();
    const QString shortName = currencies.model().text(currencies.row(), 0);
    try {
        if (const std::optional<masters::CurrencyEntry> currency = masters::currencyByShortName(m_company, shortName)) {
            // The code is what the rates are read and saved under; the short name serves for
            // finding the currency and for display.
            m_code = currency->code;
            m_shortName->setText(currency->shortName);
            m_desc->setText(currency->description);
        }
        // This path returns with m_opened still empty, which tells the save that no existing row
        // was being edited.
        if (Dt.isEmpty()) {
            // A new day: the day after the currency's latest rate, or today.
            m_date->setText(dayText(masters::proposedRateDay(m_company, m_code, QDate::currentDate())));
            return;
        }
        // Dt is in the list's calendar. In AD mode it is parsed to a day and the row is found by
        // that day; otherwise the day is left null and the text itself is matched as the Miti.
        const bool ad = m_list.dates().adDates;
        const std::optional<masters::DayRate> rate
            = masters::rateOfDay(m_company, m_code, ad ? readDate(Dt) : QDate(), Dt, !ad);
        // Kept with its stamp for ok(), where the save uses it to notice that another desk
        // replaced the day's rates meanwhile.
        m_opened = rate;
        if (!rate)
            return;
        m_date->setText(ad ? FormatDateDMY(Dt) : Dt);
        // Shown through the same formatting as the list, so a missing rate opens as an empty box,
        // which OK will count as 0.
        m_localRate->setText(rateText(rate->local, m_list.amountFormat()));
        m_salesRate->setText(rateText(rate->sales, m_list.amountFormat()));
        m_buyRate->setText(rateText(rate->buy, m_list.amountFormat()));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

// Runs as the date box's check and reports just the refusals. ok() validates again because it also
// needs the day and the Miti from the result.
bool FrmDailyForexRateEntry::checkDate()
{
    const EntryDateCheck check = ValidateEntryDate(m_local, m_date->text(), m_list.dates());
    if (!check.accepted)
        showInformation(check.message);
    return check.accepted;
}

// Works in a fixed order: rates, then date, then the write. Each refusal returns before anything
// is written and puts the focus on the box concerned.
void FrmDailyForexRateEntry::ok()
{
    const Amount local = boxValue(m_localRate, m_list.amountFormat());
    const Amount sales = boxValue(m_salesRate, m_list.amountFormat());
    const Amount buy = boxValue(m_buyRate, m_list.amountFormat());
    const QString refusal = masters::zeroRateRefusal(local, sales, buy);
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        // Follows the order in which zeroRateRefusal() checks, so the focus matches the message:
        // with local 1.60 and both others 0, the sales box is chosen.
        QLineEdit *box = local.isZero() ? m_localRate : sales.isZero() ? m_salesRate : m_buyRate;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // The day as the date box names it, in the calendar of the date mode.
    const EntryDateCheck check = ValidateEntryDate(m_local, m_date->text(), m_list.dates());
    if (!check.accepted) {
        showInformation(check.message);
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
        return;
    }
    // Both forms of the date are passed; the flag says which one finds the old row, the Miti when
    // the list does not use AD dates.
    const SaveOutcome saved = masters::replaceDayRate(m_company, m_code, check.day, check.miti,
                                                      !m_list.dates().adDates, local, sales, buy, m_opened);
    if (!saved.saved()) {
        // The boxes keep their values, so that OK can be pressed again.
        showSaveOutcome(saved);
        return;
    }
    m_localRate->clear();
    m_salesRate->clear();
    m_buyRate->clear();
    // The next day proposed is a new entry, so the row opened before must not be compared with it.
    m_opened.reset();
    m_list.GridRateSetting();
    // One day is added to the AD day and the result then written in the list's calendar, so month
    // ends need no care here: 31 March leads to 1 April.
    m_date->setText(dayText(check.day.addDays(1)));
    // Taken once the boxes are cleared and the new date is in place, so Cancel straight after a
    // save has no changes to ask about.
    typedWork().take();
    m_date->setFocus(Qt::OtherFocusReason);
    m_date->selectAll();
}

} // namespace vantrel
