#pragma once

#include "core/company/settingsrow.h"
#include "core/entry/saveoutcome.h"
#include "core/entry/validators.h"
#include "core/pick/picklist.h"

#include <QtCore/QDate>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <array>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The company's settings as the administration edits them: the one SystemControl row,
// the entry switches of EntryControl and the active date range. Each editor replaces its
// table's rows wholesale (every row deleted, the new ones inserted) in one unit of work:
// a failure leaves the rows as they were and reaches the form as db::Error, whose text it
// shows. A table's rows are one record, which its editor loads with the stamp they carry
// and its save hands back: when another desk saved the table since, the save is refused
// with nothing written.
namespace vantrel::admin {

// The tables the settings editors replace.
enum class SettingsTable { SystemControl, EntryControl, ActiveDateRange };
// The stamp the table carries (core/entry/recordstamps.h), read before its rows as the
// editor loads them.
QString settingsStamp(db::Connection &company, SettingsTable table);

// ---- System control ----

// The eleven control ledgers, in the order the row holds them.
enum class ControlLedger {
    PLCode,
    CBCode,
    SBCode,
    SRCode,
    DebtorsCode,
    PBCode,
    PRCode,
    CreditorsCode,
    OpeningPL,
    ClosingPL,
    ClosingBS,
};
inline constexpr int ControlLedgerCount = 11;

// The ledgers a control ledger's box lists: balance-sheet ledgers of category Others,
// profit-and-loss ledgers of category Others, or the cash and bank books.
enum class LedgerList { BalanceSheet, ProfitAndLoss, Cash };
LedgerList ledgerListOf(ControlLedger ledger);
// The pick list of such a box: description, short name and category by description.
pick::Query ledgerListQuery(LedgerList list);
// What the box admits when it is left: the ledgers of its list, except that the purchase
// ledger must belong to an expenditure group although it lists the income groups too.
LedgerFilter admittedLedgers(ControlLedger ledger);

// The five warning modes, in the order the row holds them.
enum class Warning { SalesCreditBalance, SalesCreditDays, PurchaseCreditBalance, PurchaseCreditDays, Stock };
inline constexpr int WarningCount = 5;

// The SystemControl row as its editor shows it: ledgers and VAT terms by description.
struct SystemControlRow : SettingsValues
{
    bool stored = false; // the company has a row
    std::array<QString, ControlLedgerCount> ledgers; // by ControlLedger
    QString salesVat; // STDesc
    QString purchaseVat; // PTDesc
    // 'N' no check, 'W' warn and ask, 'B' block; by Warning.
    std::array<QChar, WarningCount> warnings { u'N', u'N', u'N', u'N', u'N' };
};

// The row of the open company. A company without one gets the defaults, with the date
// format of the calendar in use (`dateMode`), so that saving it untouched keeps the
// calendar the user works in. A stored code whose ledger or term is gone shows empty.
// Throws db::Error.
SystemControlRow readSystemControl(db::Connection &company, const QString &dateMode);
// Replaces the row, unless another desk saved it since `loadedStamp` was read. A ledger or
// term box whose text names no record is stored as Null. Throws db::Error; nothing is
// changed then.
SaveOutcome saveSystemControl(db::Connection &company, const SystemControlRow &row,
                              const QString &loadedStamp);

// ---- Entry control ----

// One switch of the entry forms: its key in EntryControl, its check box and caption, and
// the frame the box sits in.
struct EntrySwitch
{
    QLatin1String key;
    QLatin1String checkBox;
    QLatin1String caption;
    QLatin1String frame; // the frame's objectName
};
// The 23 switches in the order they are saved.
const QList<EntrySwitch> &entrySwitches();

// The keys of the switches that are on: a row of the key with Mode 'Y' (a second row of
// the key saying otherwise does not turn it off). Rows of other keys are passed over.
QSet<QString> readEntryControl(db::Connection &company);
// Writes exactly one row per switch, 'Y' for those in `on`, 'N' for the others; rows of
// other keys are gone afterwards. Refused when another desk saved the switches since
// `loadedStamp` was read. Throws db::Error; nothing is changed then.
SaveOutcome saveEntryControl(db::Connection &company, const QSet<QString> &on, const QString &loadedStamp);

// ---- Active date range ----

struct DateRange
{
    QDate from;
    QDate to;
};

std::optional<DateRange> readActiveDateRange(db::Connection &company);
// The refusal of a range: "Active Date From Cannot be Greater Than Active Date To." when
// the first day comes after the last; empty when accepted. Each day is checked against
// the company's period where it is typed.
QString activeRangeRefusal(const DateRange &range);
// Replaces the row, unless another desk saved it since `loadedStamp` was read. Throws
// db::Error; nothing is changed then.
SaveOutcome saveActiveDateRange(db::Connection &company, const DateRange &range, const QString &loadedStamp);

} // namespace vantrel::admin
