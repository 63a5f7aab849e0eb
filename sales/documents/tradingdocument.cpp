/*
 * Works out the figures of a trading document, from line amounts through basic and net totals to
 * the local currency amount and the shares of terms over lines. Totals are summed from the lines
 * on each call, while the term totals and the typed amounts are stored. A changed line therefore
 * needs recalcLine, which settles the line's terms first and then the bill's, because the bill is
 * reckoned on the lines' net amounts. A typed amount is dropped once the figure it stood on is
 * worked out anew or changes.
 */
#include "sales/documents/tradingdocument.h"

#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::trading {

Amount effectiveRate(Amount rate)
{
    return rate > Amount {} ? rate : Amount::fromInt(1);
}

// The rate is rounded before it is multiplied, so the amount agrees with the rate at its stored
// decimals: 1000 at 1.004 with two decimals gives 1000.00, not 1004.00.
Amount lineAmount(Quantity qty, Amount rate, int amountDecimals)
{
    // A line's amount is stored and posted: one that no column keeps is refused.
    return (rate.rounded(amountDecimals) * qty).rounded(amountDecimals).requireColumn();
}

Quantity altToMainQuantity(Quantity altQty, Quantity mainUnits, Quantity altUnits, int quantityDecimals)
{
    // altUnits is the divisor below, so a zero must return first. With 12 main units to 1
    // alternate unit, 5 alternates give 5 × 12 / 1 = 60.
    if (mainUnits.isZero() || altUnits.isZero())
        return {};
    return multiplyDivide(altQty, mainUnits, altUnits).rounded(quantityDecimals);
}

Quantity AltToMainQuantity(db::Connection &company, const QString &product, Quantity altQty,
                           const EntrySettings &settings)
{
    const bool byShort = settings.names.productsByShortName;
    const db::Rows rows = company.select(byShort ? u"SELECT Qty, AltQty FROM Product WHERE PShortName = ?"_s
                                                 : u"SELECT Qty, AltQty FROM Product WHERE PDesc = ?"_s,
                                         { product.trimmed() });
    if (rows.isEmpty())
        return {};
    // Column 0 is the main figure and column 1 the alternate one, so the SELECT list must keep its
    // order.
    return altToMainQuantity(altQty, rows.first().quantity(0), rows.first().quantity(1),
                             decimal::decimalsOfFormat(settings.formats.quantity));
}

namespace {

// The sum of one figure over the document's lines; rows without a product count nothing.
template<typename Total, typename Figure>
Total sumOfLines(const TradingDocument &doc, Figure figure)
{
    Total total;
    for (const TradingLine &line : doc.lines) {
        if (line.isLine())
            total += figure(line);
    }
    return total;
}

} // namespace

Amount basicAmount(const TradingDocument &doc)
{
    return sumOfLines<Amount>(doc, [](const TradingLine &line) { return line.netAmt(); });
}

Quantity totalQty(const TradingDocument &doc)
{
    return sumOfLines<Quantity>(doc, [](const TradingLine &line) { return line.qty; });
}

Quantity totalAltQty(const TradingDocument &doc)
{
    return sumOfLines<Quantity>(doc, [](const TradingLine &line) { return line.altQty; });
}

Amount netAmount(const TradingDocument &doc)
{
    return basicAmount(doc) + doc.billTermAmt;
}

Amount localAmount(const TradingDocument &doc, int amountDecimals)
{
    // With a net amount of 100.00 at rate 1.6 and 161.00 typed, this gives 161.00; once the net
    // amount is 110.00, it gives 176.00.
    if (doc.localAmt && doc.localAmt->net == netAmount(doc))
        return doc.localAmt->amount;
    return (netAmount(doc) * effectiveRate(doc.header.currRate)).rounded(amountDecimals);
}

void requireFittingTotals(const TradingDocument &doc, int amountDecimals)
{
    basicAmount(doc).requireColumn();
    netAmount(doc).requireColumn();
    localAmount(doc, amountDecimals).requireColumn();
}

// The present net amount is recorded beside the typed one, so the bill terms must be up to date
// before this is called, or their next change makes the typed amount lapse.
void typeLocalAmount(TradingDocument &doc, std::optional<Amount> amount)
{
    if (amount)
        doc.localAmt = TypedLocalAmount { *amount, netAmount(doc) };
    else
        doc.localAmt.reset();
}

void followNetAmount(TradingDocument &doc)
{
    // localAmount already passes over a mismatch, but without this reset a net amount going from
    // 100 to 110 and back to 100 would revive the old figure.
    if (doc.localAmt && doc.localAmt->net != netAmount(doc))
        doc.localAmt.reset();
}

QList<Amount> apportion(Amount total, const QList<Amount> &weights, int decimals)
{
    QList<Amount> shares;
    shares.reserve(weights.size());
    Amount sum;
    for (Amount w : weights)
        sum += w;
    // This also keeps a zero sum from becoming the divisor below. The shares need not add up to
    // the total here: 10 over the weights 2 and -2 gives 20 and -20.
    if (sum <= Amount {}) {
        for (Amount w : weights)
            shares << (total * w).rounded(decimals);
        return shares;
    }
    qsizetype last = -1;
    Amount given;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        // The product is kept whole before it is divided: 260,000 shared over lines of a
        // million each is no overflow.
        const Amount share = multiplyDivide(total, weights[i], sum).rounded(decimals);
        shares << share;
        given += share;
        if (!weights[i].isZero())
            last = i;
    }
    // Rounding each share alone leaves a gap: 100.00 over three equal weights gives 33.33 three
    // times, so the last becomes 33.34. Using the last non-zero weight keeps rows without a
    // product at 0.
    if (last >= 0)
        shares[last] += total.rounded(decimals) - given;
    return shares;
}

QList<QList<Amount>> apportionBillTerms(const TradingDocument &doc, int amountDecimals)
{
    QList<Amount> byValue;
    QList<Amount> byQty;
    for (const TradingLine &line : doc.lines) {
        // Rows without a product get a zero weight instead of being skipped, so that share i still
        // belongs to line i.
        byValue << (line.isLine() ? line.basicAmt : Amount {});
        // apportion takes amounts, so the quantity's raw number is carried in one. In a
        // proportional split only the ratio of the weights counts, and their scale cancels out.
        byQty << (line.isLine() ? Amount::fromRaw(line.qty.raw()) : Amount {});
    }
    QList<QList<Amount>> result;
    for (const terms::TermRow &term : doc.terms.rows(0))
        result << apportion(term.Amount, term.Basis == u"V" ? byValue : byQty, amountDecimals);
    return result;
}

std::optional<QList<Amount>> localDifferenceShares(const TradingDocument &doc, int amountDecimals)
{
    const Amount rate = effectiveRate(doc.header.currRate);
    QList<Amount> weights;
    Amount sum;
    for (const TradingLine &line : doc.lines) {
        const Amount w = line.isLine() ? line.basicAmt * rate : Amount {};
        weights << w;
        sum += w;
    }
    // Without a standing typed amount both sides are the same calculation and the difference is 0.
    // A net amount of 100.00 at 1.6 with 161.00 typed leaves 1.00 to share.
    const Amount difference
        = localAmount(doc, amountDecimals) - (netAmount(doc) * rate).rounded(amountDecimals);
    // Tested before the sum, so a document with neither a difference nor amounts gets zero shares
    // rather than the refusal below.
    if (difference.isZero())
        return QList<Amount>(weights.size(), Amount {});
    if (sum.isZero())
        return std::nullopt;
    return apportion(difference, weights, amountDecimals);
}

void typeNetAmount(TradingLine &line, Amount net)
{
    if (net == line.workedNetAmt())
        line.typedNetAmt.reset();
    else
        line.typedNetAmt = net;
}

void setLineTerms(TradingLine &line, Amount termAmt)
{
    // An unchanged total must leave a typed net amount standing, so this returns before the reset.
    // The bill terms are not recomputed here; that is left to the caller.
    if (termAmt == line.termAmt)
        return;
    line.termAmt = termAmt;
    line.typedNetAmt.reset();
}

QList<terms::GroupTotal> BuildGroupTotals(db::Connection &company, const TradingDocument &doc,
                                          const ShownNames &names)
{
    const bool byShort = names.productsByShortName;
    QHash<QString, QString> groupOf; // each product looked up once per call
    QList<terms::GroupTotal> totals;
    for (const TradingLine &line : doc.lines) {
        if (!line.isLine())
            continue;
        const QString product = line.product.trimmed();
        auto found = groupOf.constFind(product);
        if (found == groupOf.cend()) {
            const QVariant code
                = company.scalar(byShort ? u"SELECT GrpCode FROM Product WHERE PShortName = ?"_s
                                         : u"SELECT GrpCode FROM Product WHERE PDesc = ?"_s,
                                 { product });
            // A null code is kept as an empty string, so later lines of the same product run no
            // second query and are passed over as well.
            found = groupOf.insert(product, code.isNull() ? QString() : code.toString().trimmed());
        }
        if (found->isEmpty())
            continue;
        // Codes that differ only in letter case share one total, under the spelling met first.
        auto total = std::find_if(totals.begin(), totals.end(), [&](const terms::GroupTotal &t) {
            return t.GrpCode.compare(*found, Qt::CaseInsensitive) == 0;
        });
        if (total == totals.end()) {
            totals.append(terms::GroupTotal { *found, {}, {}, {} });
            // Appending can move the list's storage, so the iterator is taken again.
            total = totals.end() - 1;
        }
        total->Amount += line.netAmt();
        total->AltQty += line.altQty;
        total->Qty += line.qty;
    }
    return totals;
}

terms::TermCall termCall(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                         int row, QList<terms::GroupTotal> &groups, const EntrySettings &settings)
{
    terms::TermCall call;
    call.documentKind = QString(kind.termEngineKind);
    call.sno = row;
    call.amountDecimals = decimal::decimalsOfFormat(settings.formats.amount);
    if (row == 0) {
        call.basicAmount = basicAmount(doc);
        call.altQty = totalAltQty(doc);
        call.qty = totalQty(doc);
    } else {
        const TradingLine &line = doc.line(row);
        // A line's terms work on its amount before terms, whereas the bill above works on net
        // amounts that already include the line terms.
        call.basicAmount = line.basicAmt;
        call.altQty = line.altQty;
        call.qty = line.qty;
    }
    if (kind.groupTotals) {
        groups = BuildGroupTotals(company, doc, settings.names);
        // The call keeps a pointer to the caller's list, so that list must live until the engine
        // has run.
        call.groupTotals = &groups;
    }
    return call;
}

void recalcBillTerms(db::Connection &company, const TradingKind &kind, TradingDocument &doc,
                     const EntrySettings &settings)
{
    QList<terms::GroupTotal> groups;
    doc.billTermAmt
        = terms::CalculateBillingTerms(company, doc.terms, termCall(company, kind, doc, 0, groups, settings));
    // Must follow the assignment, since the net amount it compares includes billTermAmt.
    followNetAmount(doc);
}

void recalcLine(db::Connection &company, const TradingKind &kind, TradingDocument &doc, int row,
                const EntrySettings &settings, bool amountTyped)
{
    TradingLine &line = doc.line(row);
    // Done before the terms, because termCall reads basicAmt from the line.
    if (!amountTyped)
        line.basicAmt = lineAmount(line.qty, line.rate, decimal::decimalsOfFormat(settings.formats.amount));
    if (line.isLine()) {
        QList<terms::GroupTotal> groups;
        line.termAmt = terms::CalculateBillingTerms(
            company, doc.terms, termCall(company, kind, doc, row, groups, settings));
    } else {
        doc.terms.takeRows(row);
        line.termAmt = {};
    }
    // Cleared before the bill terms are worked out; otherwise the old typed figure would still
    // count in the basic amount they start from.
    line.typedNetAmt.reset();
    recalcBillTerms(company, kind, doc, settings);
}

void removeRow(db::Connection &company, const TradingKind &kind, TradingDocument &doc, int row,
               const EntrySettings &settings)
{
    // Row 0 stands for the bill in the term set, so it is turned away like a row past the end.
    if (row < 1 || row > doc.rowCount())
        return;
    // Rows count from 1 and the list from 0. Lines and terms both drop the row before the
    // recalculation, so that their numbering still agrees when it runs.
    doc.lines.removeAt(row - 1);
    doc.terms.removeLine(row);
    recalcBillTerms(company, kind, doc, settings);
}

} // namespace vantrel::trading
