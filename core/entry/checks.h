#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vantrel::db {
class Connection;
}

// Guards that keep a user from driving stock, a party's balance or a cash/bank book where
// the company does not want them to go. Each reads the posted tables and the company's
// setting for it, and answers go on, ask, or stop; the form shows the message: a
// question with Yes and No for Ask (No stops, Yes goes on), information for Stop. A
// refused step is cancelled: the line editor keeps the focus, OK returns without saving.
// Names are short names or descriptions as the caller says (LedgerStName, ProductStName). Database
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
                                const QString &batchNo, const std::optional<EditedDocument> &editing,
                                bool productsByShortName);

// One line of a document as a save sees it when it meets the rules of line entry again.
struct EnteredLine
{
    int row = 0; // the grid row, named in the messages
    QString product; // as the line names it (ProductStName)
    Quantity qty;
    QString batchNo;
    // Filled or copied from another document: the line never met the stock check.
    bool fromOtherDocument = false;
};

// What a kind asks of its lines at the save.
struct LineRules
{
    bool batches = false; // the kind keeps batches
    bool stockCheck = false; // the kind issues from stock
    bool productsByShortName = false;
    std::optional<EditedDocument> editing;
    // Asks the batch of the line of grid row `row` into the caller's line and gives the
    // batch number the line then holds; without it the line keeps none.
    std::function<QString(int row)> batch;
};

// The rules of line entry for the lines of a document at its save, where lines filled or
// copied from other documents (and lines whose batch was never asked) would otherwise
// pass them by. A line of a batch-kept product without a batch is asked for one and keeps
// what the user leaves it (an empty batch too); with no one to ask, the save stops with
// "Line 3 (Product Three): Batch No Cannot Left Blank.". The lines taken from other
// documents, and the lines whose batch was picked here, meet CheckStockAvailable (on
// that batch), and the lines short of
// stock are named in one answer ("Line 1 (Soap), line 2 (Oil): Stock Is Not
// Available."): Ask or Stop as StockWarn says. Go on otherwise.
CheckAnswer CheckEnteredLines(db::Connection &company, const QList<EnteredLine> &lines, const LineRules &rules);

// A stock limit set to stop (StockWarn 'B') held at the save, inside its unit of work,
// before anything is written: the lines that take stock out (a kind with `stockCheck`)
// meet the stock stored now, what other desks saved since the lines were typed included,
// the edited document's own stored rows left out. Each product of the lines is held first
// (its lock on PostgreSQL, taken in one order on every desk; on SQLite the write lock that a
// unit begun as Transaction::Write holds), so that two saves taking out the same product
// check one after the other. The lines of one product and batch take from its stock in
// their order, and the lines it does not cover are named in one refusal with the words of
// the entry check ("Line 2 (Flour): Stock Is Not Available."). Any other StockWarn goes on.
CheckAnswer CheckStockAtSave(db::Connection &company, const QList<EnteredLine> &lines,
                             const LineRules &rules);

// Whether a party's balance with the document stays within its ledger's CreditLimite.
// `amount` is the document's net amount in its currency and `exchangeRate` its rate (a
// rate of 0 or less counts as 1). For module "SB" the balance is what the customer owes,
// for any other module what the company owes; the document being edited is left out. A
// limit below the exposure meets SBCrAmtWarn ("SB") or PBCrAmtWarn: 'W' asks, 'B' stops,
// anything else goes on. An empty name, an unknown party, or a party without a limit goes
// on.
CheckAnswer CheckCreditLimit(db::Connection &company, const QString &partyName, Amount amount,
                             Amount exchangeRate, const QString &module,
                             const std::optional<EditedDocument> &editing, bool ledgersByShortName);

// Whether paying `amount` out of a cash/bank book leaves its balance (every posting of
// every date) at 0 or above. Below 0 meets `negativeCashBalance` (the company's
// NegativeCashBalance): 1 asks, 2 stops, 0 goes on without reading anything.
CheckAnswer CheckCashBalance(db::Connection &company, const QString &ledgerName, const AmountTotal &amount,
                             int negativeCashBalance, bool ledgersByShortName);

} // namespace vantrel
