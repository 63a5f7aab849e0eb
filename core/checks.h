#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// Guards that keep a user from driving stock, a party's balance or a cash/bank book where
// the company does not want them to go. Each reads the posted tables and the company's
// setting for it, and answers go on, ask, or stop; the form shows the message: a
// question with Yes and No for Ask (No stops, Yes goes on), information for Stop. A
// refused step is cancelled: the line editor keeps the focus, OK returns without saving.
// Names are short names or descriptions as LedgerStName and ProductStName say. Database
// failures throw db::Error: the form shows the error's text and goes on, so a broken check
// never blocks the user.
namespace vantrel {

struct CheckAnswer
{
    enum class Action { GoOn, Ask, Stop };
    Action action = Action::GoOn;
    // The question (Ask) or the information (Stop).
    QString message;

    bool operator==(const CheckAnswer &) const = default;
};

// The saved document being edited, whose own postings do not count against it.
struct EditedDocument
{
    QString source; // "SB", "SC", "PR" ...
    QString number;
};

// Whether the stock of a product covers `quantity` in its main unit: every godown and
// document counts, the document being edited aside, but only the movements of `batchNo`
// (or, without a batch, only those without one). Equal is enough. A short stock meets
// StockWarn: 'W' asks "Stock Is Not Available. Do You Want to Continue ?", 'B' stops with
// "Stock Is Not Available.", anything else goes on. An empty product name goes on.
CheckAnswer CheckStockAvailable(db::Connection &company, const QString &productName, Quantity quantity,
                                const QString &batchNo, const std::optional<EditedDocument> &editing);

// Whether a party's balance with the document stays within its ledger's CreditLimite.
// `amount` is the document's net amount in its currency and `exchangeRate` its rate (a
// rate of 0 or less counts as 1). For module "SB" the balance is what the customer owes,
// for any other module what the company owes; the document being edited is left out. A
// limit below the exposure meets SBCrAmtWarn ("SB") or PBCrAmtWarn: 'W' asks, 'B' stops,
// anything else goes on. An empty name, an unknown party, or a party without a limit goes
// on.
CheckAnswer CheckCreditLimit(db::Connection &company, const QString &partyName, Amount amount,
                             Amount exchangeRate, const QString &module,
                             const std::optional<EditedDocument> &editing);

// Whether paying `amount` out of a cash/bank book leaves its balance (every posting of
// every date) at 0 or above. Below 0 meets NegativeCashBalance: 1 asks, 2 stops, 0 goes on
// without reading anything.
CheckAnswer CheckCashBalance(db::Connection &company, const QString &ledgerName, const AmountTotal &amount);

} // namespace vantrel
