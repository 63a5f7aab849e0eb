/*
 * Builds the one-line balance and stock labels and converts a typed alternate quantity to the main
 * unit. Each public function does its reads on the caller's connection inside one try block and
 * turns a db::Error into an empty text or a zero quantity, while other exceptions pass through.
 * The ledger labels share balanceText; the ledger label with a name and the product label share
 * otherName.
 */
#include "core/entry/labels.h"

#include "core/entry/amount.h"
#include "core/entry/entryroutines.h"
#include "core/balances/ledgertotals.h"
#include "core/catalogue/masternames.h"
#include "platform/db/connection.h"

namespace vantrel {

namespace {

// A ledger's balance with its side: " Dr" after a debit balance, " Cr" after a credit balance
// or one that shows as zero in the format; a ledger without postings shows 0 without a side.
QString balanceText(const LedgerTotals &ledger, const QString &format)
{
    const int decimals = decimal::decimalsOfFormat(format);
    // Rounding comes before the sign test, so the side matches the printed figure: with two
    // decimals a balance of 0.004 becomes 0.00 and takes the Cr branch, not Dr.
    const AmountTotal shown = ledger.balance.rounded(decimals);
    if (!ledger.posted)
        return shown.toString(decimals);
    if (shown > AmountTotal())
        return shown.toString(decimals) + QStringLiteral(" Dr");
    // The figure is zero or negative here; the negation drops the minus sign, so -150 prints as
    // 150.00 Cr.
    return (-shown).toString(decimals) + QStringLiteral(" Cr");
}

// The other name of a record, as a label leads with it.
QString otherName(bool byShortName, const QString &description, const QString &shortName)
{
    return byShortName ? QStringLiteral("Description : ") + description
                       : QStringLiteral("Short Name : ") + shortName;
}

constexpr QLatin1String gap("   ");

} // namespace

QString ShowLedgerBalanceShort(db::Connection &company, const QString &ledgerName, const ShownNames &names,
                               const FigureFormats &formats)
{
    if (ledgerName.isEmpty())
        return {};
    try {
        const std::optional<LedgerTotals> ledger = ledgerTotals(company, ledgerName, names.ledgersByShortName);
        return ledger ? QStringLiteral("Bal Amt : ") + balanceText(*ledger, formats.amount) : QString();
    } catch (const db::Error &) {
        return {};
    }
}

QString ShowLedgerInfo(db::Connection &company, const QString &ledgerName, bool showName, const ShownNames &names,
                       const FigureFormats &formats)
{
    if (ledgerName.isEmpty())
        return {};
    try {
        const std::optional<LedgerTotals> ledger = ledgerTotals(company, ledgerName, names.ledgersByShortName);
        if (!ledger)
            return {};
        // Read only once the ledger is found, and inside the try: a db::Error here blanks the
        // whole label although the balance was already read.
        const QString code = ownCurrency(company);
        QString caption;
        if (showName)
            caption = otherName(names.ledgersByShortName, ledger->description, ledger->shortName) + gap;
        return caption + QStringLiteral("Balance Amount : ") + code + QLatin1Char(' ') + balanceText(*ledger, formats.amount);
    } catch (const db::Error &) {
        return {};
    }
}

QString ShowProductStockInfo(db::Connection &company, const QString &productName, const ShownNames &names,
                              const FigureFormats &formats)
{
    if (productName.isEmpty())
        return {};
    try {
        const bool byShortName = names.productsByShortName;
        // The left join keeps a product without stock rows, and COALESCE turns its null sums into
        // 0. An InQty sum of 10 and an OutQty sum of 4 give 6. Should several products share the
        // name, the lowest PCode wins, as in ToAltQuantity, so both pick the same product. The
        // typed name is bound as a parameter; only the fixed column condition is joined into the
        // SQL.
        const db::Rows rows = company.select(
            QStringLiteral("SELECT p.PDesc, p.PShortName, "
                           "COALESCE(SUM(t.InAltQty), 0) - COALESCE(SUM(t.OutAltQty), 0), "
                           "COALESCE(SUM(t.InQty), 0) - COALESCE(SUM(t.OutQty), 0) "
                           "FROM Product p LEFT JOIN StockTransaction t ON t.PCode = p.PCode WHERE ")
                + (byShortName ? QStringLiteral("p.PShortName = ?") : QStringLiteral("p.PDesc = ?"))
                + QStringLiteral(" GROUP BY p.PCode, p.PDesc, p.PShortName ORDER BY p.PCode LIMIT 1"),
            { masters::typedName(productName) });
        if (rows.isEmpty())
            return {};
        const db::Rows::Row row = rows.first();
        const QString &format = formats.quantity;
        return otherName(byShortName, row.text(0), row.text(1)) + gap + QStringLiteral("Alt Stock Qty : ")
            + QuantityTotal::fromVariant(row.value(2)).format(format) + gap + QStringLiteral("Stock Qty : ")
            + QuantityTotal::fromVariant(row.value(3)).format(format);
    } catch (const db::Error &) {
        return {};
    }
}

Quantity ToAltQuantity(db::Connection &company, const QString &productName, Quantity quantity,
                       const ShownNames &names)
{
    try {
        const db::Rows rows = company.select(
            names.productsByShortName
                ? QStringLiteral(
                    "SELECT AltQty, Qty FROM Product WHERE PShortName = ? ORDER BY PCode LIMIT 1")
                : QStringLiteral("SELECT AltQty, Qty FROM Product WHERE PDesc = ? ORDER BY PCode LIMIT 1"),
            { masters::typedName(productName) });
        if (rows.isEmpty())
            return {};
        const Quantity altQty = rows.first().quantity(0);
        const Quantity qty = rows.first().quantity(1);
        // Checked before the division because altQty is the divisor; a zero qty also ends here.
        // With AltQty 2 and Qty 5, a quantity of 3 becomes 3 × 5 / 2 = 7.5.
        if (altQty.isZero() || qty.isZero())
            return {};
        // The product's relation line reads "AltQty <alternate unit> = Qty <unit>".
        return multiplyDivide(quantity, qty, altQty);
    } catch (const db::Error &) {
        return {};
    }
}

} // namespace vantrel
