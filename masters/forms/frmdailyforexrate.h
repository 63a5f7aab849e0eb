#pragma once

#include "core/kit/typedwork.h"
#include "core/session/settings.h"
#include "masters/forexrates.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class Grid;
class MaskedBox;
}

class FormConventions;

// "Daily Forex Rate": the currencies on the left (`GridCurrency`), the rates of the one
// chosen on the right (`GridRate`), a row per day in date order. Enter in the currency
// grid moves to the rates; Enter on a rate row opens the entry dialog for that day, or
// for a new day on a blank row. `CmdCancel` ("&Ok") closes the list.
class FrmDailyForexRate : public QWidget
{
    Q_OBJECT
public:
    FrmDailyForexRate(db::Connection &company, db::Connection &local, QWidget *parent = nullptr);

    // Refills the rate grid for the current currency row.
    void GridRateSetting();

    ui::Grid &currencyGrid() const { return *m_currencies; }
    ui::Grid &rateGrid() const { return *m_rates; }
    // The company's settings as the list was opened with them; its entry dialog takes them too.
    const DateSettings &dates() const { return m_dates; }
    const QString &amountFormat() const { return m_amountFormat; }

private:
    void fillCurrencies();
    void openEntry();

    db::Connection &m_company;
    db::Connection &m_local;
    const DateSettings m_dates;
    const QString m_amountFormat;
    ui::Grid *m_currencies;
    ui::Grid *m_rates;
    QAbstractButton *m_close;
};

// "Daily Forex Rate Entry": the rates of the list's current currency for one day. OK
// replaces that day's row as one unit of work (refused when the entry was opened on that
// day and another desk replaced its rates since) and stays open with the next day proposed;
// Cancel closes it, asking first when a rate or the day was changed since.
class FrmDailyForexRateEntry : public TypedDialog
{
    Q_OBJECT
public:
    FrmDailyForexRateEntry(FrmDailyForexRate &list, db::Connection &company, db::Connection &local);

    // The day to change as the list shows it; empty for a new day. Set before showing.
    QString Dt;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    QString dayText(const QDate &day) const;
    bool checkDate();
    void ok();

    FrmDailyForexRate &m_list;
    db::Connection &m_company;
    db::Connection &m_local;
    QString m_code; // the currency being edited
    QLineEdit *m_shortName;
    QLineEdit *m_desc;
    ui::MaskedBox *m_date;
    QLineEdit *m_localRate;
    QLineEdit *m_salesRate;
    QLineEdit *m_buyRate;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    FormConventions *m_keys;
    bool m_loaded = false;
    // The day's rates the entry was opened on, with their stamp; none for a new day.
    std::optional<masters::DayRate> m_opened;
};

} // namespace vantrel
