#include "core/entry/checks.h"

#include "core/balances/ledgertotals.h"
#include "core/catalogue/masternames.h"
#include "core/pick/batches.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

namespace vantrel {

namespace {

// The space of the products' stock locks among the program's advisory locks.
constexpr int kStockLocks = 1381258325;

// The sum that `sql` gives, less what the edited document's own rows add to it: the same
// sum over the posted table of alias `t` (`rowsSql`) narrowed to the document. The whole
// sum is answered from the kept balances and the document's rows from the index on its
// number, so neither reads more than its own rows.
template<typename Figure>
Figure sumLeavingOut(db::Connection &company, const QString &sql, const QString &rowsSql, const QVariantList &params,
                     const std::optional<EditedDocument> &editing)
{
    Figure sum = Figure::fromVariant(company.scalar(sql, params));
    if (editing) {
        QVariantList own = params;
        own << editing->source << editing->number;
        sum -= Figure::fromVariant(company.scalar(rowsSql + QStringLiteral(" AND t.Source = ? AND t.VNo = ?"), own));
    }
    return sum;
}

// The company's warning mode in `column` of its settings row; empty when there is none.
QString warningMode(db::Connection &company, const QString &column)
{
    const db::Rows rows
        = company.select(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SystemControl LIMIT 1"));
    return rows.isEmpty() ? QString() : rows.first().text(0).trimmed();
}

CheckAnswer byMode(const QString &mode, const QString &stopMessage)
{
    if (mode == QLatin1String("W"))
        return { CheckAnswer::Action::Ask, stopMessage + QStringLiteral(" Do You Want to Continue ?") };
    if (mode == QLatin1String("B"))
        return { CheckAnswer::Action::Stop, stopMessage };
    return {};
}

// The product's stock in its main unit: every godown and document counts, the document
// being edited aside, but only the movements of `batchNo` (or, without a batch, only those
// without one).
QuantityTotal storedStock(db::Connection &company, const QString &productName, const QString &batchNo,
                          const std::optional<EditedDocument> &editing, bool productsByShortName)
{
    QVariantList params { masters::typedName(productName) };
    const QString product = productsByShortName ? QStringLiteral(" WHERE p.PShortName = ?")
                                                    : QStringLiteral(" WHERE p.PDesc = ?");
    // The product's stock from its kept balances, a row per batch and day it moved on.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(b.InQty), 0) - COALESCE(SUM(b.OutQty), 0) FROM StockBalance b "
                                 "JOIN Product p ON p.PCode = b.PCode")
        + product;
    QString rowsSql = QStringLiteral(
                          "SELECT COALESCE(SUM(t.InQty), 0) - COALESCE(SUM(t.OutQty), 0) FROM StockTransaction t "
                          "JOIN Product p ON p.PCode = t.PCode")
        + product;
    if (batchNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND b.BatchNo = ''");
        rowsSql += QStringLiteral(" AND (t.BatchNo = '' OR t.BatchNo IS NULL)");
    } else {
        sql += QStringLiteral(" AND b.BatchNo = ?");
        rowsSql += QStringLiteral(" AND t.BatchNo = ?");
        params << masters::typedName(batchNo);
    }
    return sumLeavingOut<QuantityTotal>(company, sql, rowsSql, params, editing);
}

const QString stockShortMessage = QStringLiteral("Stock Is Not Available.");

// The lines named in one answer: "Line 1 (Soap), line 2 (Oil)".
QString namedLine(const EnteredLine &line, bool first)
{
    const QString named = QStringLiteral("Line %1 (%2)").arg(line.row).arg(line.product.trimmed());
    return first ? named : named.at(0).toLower() + named.mid(1);
}

} // namespace

CheckAnswer CheckStockAvailable(db::Connection &company, const QString &productName, Quantity quantity,
                                const QString &batchNo, const std::optional<EditedDocument> &editing,
                                bool productsByShortName)
{
    if (productName.isEmpty())
        return {};
    if (storedStock(company, productName, batchNo, editing, productsByShortName) >= quantity)
        return {};
    return byMode(warningMode(company, QStringLiteral("StockWarn")), stockShortMessage);
}

CheckAnswer CheckEnteredLines(db::Connection &company, const QList<EnteredLine> &lines, const LineRules &rules)
{
    if (!rules.batches && !rules.stockCheck)
        return {};
    QHash<QString, bool> keptByBatch;
    QStringList shortLines;
    CheckAnswer shortAnswer;
    for (const EnteredLine &line : lines) {
        const QString product = line.product.trimmed();
        QString batchNo = line.batchNo;
        bool batchAsked = false;
        if (rules.batches && batchNo.trimmed().isEmpty()) {
            auto kept = keptByBatch.constFind(product);
            if (kept == keptByBatch.cend())
                kept = keptByBatch.insert(product, pick::isBatchProduct(company, product, rules.productsByShortName));
            if (*kept) {
                // Asked, the user may leave the batch empty as at line entry (the stock then
                // stands under the batch "-"); with no one to ask, the line is refused.
                if (!rules.batch)
                    return { CheckAnswer::Action::Stop,
                             namedLine(line, true) + QStringLiteral(": Batch No Cannot Left Blank.") };
                batchNo = rules.batch(line.row);
                batchAsked = !batchNo.trimmed().isEmpty();
            }
        }
        // A batch picked now was not there when the line met the stock check at entry: its
        // own stock is checked as a line's is.
        if (rules.stockCheck && (line.fromOtherDocument || batchAsked)) {
            const CheckAnswer answer = CheckStockAvailable(company, line.product, line.qty, batchNo, rules.editing,
                                                           rules.productsByShortName);
            if (answer.action != CheckAnswer::Action::GoOn) {
                shortLines << namedLine(line, shortLines.isEmpty());
                shortAnswer = answer;
            }
        }
    }
    if (shortLines.isEmpty())
        return {};
    // One question (or refusal) for every line short of stock.
    shortAnswer.message = shortLines.join(QStringLiteral(", ")) + QStringLiteral(": ") + shortAnswer.message;
    return shortAnswer;
}

CheckAnswer CheckStockAtSave(db::Connection &company, const QList<EnteredLine> &lines, const LineRules &rules)
{
    if (!rules.stockCheck || lines.isEmpty()
        || warningMode(company, QStringLiteral("StockWarn")) != QLatin1String("B"))
        return {};
    // Every desk holds the products in the same order, so that two saves of the same
    // products wait for each other instead of each holding what the other needs.
    const QString code = rules.productsByShortName
        ? QStringLiteral("SELECT PCode FROM Product WHERE PShortName = ? ORDER BY PCode LIMIT 1")
        : QStringLiteral("SELECT PCode FROM Product WHERE PDesc = ? ORDER BY PCode LIMIT 1");
    // Each text is looked up as typed: the engine says which product it names, and two
    // spellings it keeps apart are two products here too.
    QHash<QString, QString> codes;
    for (const EnteredLine &line : lines) {
        const QString name = masters::typedName(line.product);
        if (!codes.contains(name))
            codes.insert(name, company.scalar(code, { name }).toString());
    }
    QStringList held;
    for (const QString &product : std::as_const(codes)) {
        if (!product.isEmpty())
            held << product.toCaseFolded();
    }
    held.sort();
    held.removeDuplicates();
    for (const QString &product : std::as_const(held))
        company.lockKey(kStockLocks, product);
    // The lines of one product and batch take from its stock in their order: the product as
    // found, the batch as the engine compares batch numbers.
    QHash<QString, QString> batches;
    QHash<QString, QuantityTotal> left;
    QStringList shortLines;
    for (const EnteredLine &line : lines) {
        const QString name = masters::typedName(line.product);
        const QString batch = masters::typedName(line.batchNo);
        if (!batches.contains(batch))
            batches.insert(batch, masters::comparedName(company, batch));
        // A name that finds no product (refused later by its own check) is a key of its own.
        QString product = codes.value(name);
        if (product.isEmpty())
            product = QLatin1Char('\n') + name;
        const QString key = product + QLatin1Char('\n') + batches.value(batch);
        auto stock = left.find(key);
        if (stock == left.end())
            stock = left.insert(
                key,
                storedStock(company, line.product, line.batchNo, rules.editing, rules.productsByShortName));
        *stock -= line.qty;
        if (*stock < QuantityTotal())
            shortLines << namedLine(line, shortLines.isEmpty());
    }
    if (shortLines.isEmpty())
        return {};
    return { CheckAnswer::Action::Stop,
             shortLines.join(QStringLiteral(", ")) + QStringLiteral(": ") + stockShortMessage };
}

CheckAnswer CheckCreditLimit(db::Connection &company, const QString &partyName, Amount amount,
                             Amount exchangeRate, const QString &module,
                             const std::optional<EditedDocument> &editing, bool ledgersByShortName)
{
    if (partyName.isEmpty())
        return {};
    // One statement: the ledger's limit and its balance, less the edited document's own
    // rows, each sum answered from the ledger's index. A credit check runs while the user
    // types, so it costs one round trip, not one per figure.
    const QString balance = QStringLiteral(
        "(SELECT COALESCE(SUM(t.LocalDrAmt), 0) - COALESCE(SUM(t.LocalCrAmt), 0) FROM ACTransaction t "
        "WHERE t.GLCode = g.GLCode%1)");
    QString sql = QStringLiteral("SELECT g.CreditLimite, ") + balance.arg(QString());
    QVariantList params;
    if (editing) {
        sql += QStringLiteral(", ") + balance.arg(QStringLiteral(" AND t.Source = ? AND t.VNo = ?"));
        params << editing->source << editing->number;
    }
    sql += ledgersByShortName ? QStringLiteral(" FROM GeneralLedger g WHERE g.GLShortName = ?")
                                  : QStringLiteral(" FROM GeneralLedger g WHERE g.GLDesc = ?");
    sql += QStringLiteral(" ORDER BY g.GLCode LIMIT 1");
    params << masters::typedName(partyName);
    const db::Rows ledger = company.select(sql, params);
    if (ledger.isEmpty() || ledger.first().isNull(0))
        return {};
    AmountTotal balanceNow = AmountTotal::fromVariant(ledger.first().value(1));
    if (editing)
        balanceNow -= AmountTotal::fromVariant(ledger.first().value(2));
    const bool sales = module == QLatin1String("SB");
    const AmountTotal owed = sales ? balanceNow : -balanceNow;
    const AmountTotal exposure = owed + amount * (exchangeRate > Amount() ? exchangeRate : Amount::fromInt(1));
    if (ledger.first().amount(0) >= exposure)
        return {};
    return byMode(warningMode(company, sales ? QStringLiteral("SBCrAmtWarn") : QStringLiteral("PBCrAmtWarn")),
                  QStringLiteral("Credit Balance is Over Than Credit Limit."));
}

CheckAnswer CheckCashBalance(db::Connection &company, const QString &ledgerName, const AmountTotal &amount,
                             int negativeCashBalance, bool ledgersByShortName)
{
    const int mode = negativeCashBalance;
    if (mode != 1 && mode != 2)
        return {};
    const std::optional<LedgerTotals> ledger = ledgerTotals(company, ledgerName, ledgersByShortName);
    if (!ledger || ledger->balance >= amount)
        return {};
    const QString book = QStringLiteral("Cash/Bank Book ") + ledger->description + QStringLiteral(" (")
        + ledger->shortName + QStringLiteral(")");
    if (mode == 1)
        return { CheckAnswer::Action::Ask,
                 book + QStringLiteral(" is going to Negative Balance, Do you want to be continue?") };
    return { CheckAnswer::Action::Stop, book + QStringLiteral(" be Negative Balance.") };
}

} // namespace vantrel
