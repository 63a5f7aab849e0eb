/*
 * Turns amounts, column widths and narrations into the texts and sizes a report shows, and reads
 * an amount back from a cell. The functions keep no state. Balances and bracketed amounts are
 * written without a sign, so the side or the brackets alone carry it.
 */
#include "reportwindow/formatting.h"

#include "core/catalogue/kinds.h"

#include <cmath>

namespace vantrel::report {

int ScaleToScreen(int width, int screenTwips)
{
    if (screenTwips <= DesignScreenTwips)
        return width;
    // Exact: the product fits in 64 bits, and the remainder decides the half.
    const qint64 product = qint64(width) * screenTwips;
    qint64 quotient = product / DesignScreenTwips;
    // Doubling the remainder finds the half without fractions: width 5 on 13750 twips is 5.5 and
    // goes up to 6, width 15 is 16.5 and stays 16.
    const qint64 twice = 2 * (product % DesignScreenTwips);
    if (twice > DesignScreenTwips || (twice == DesignScreenTwips && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

QString amountText(Amount value, const QString &amountFormat)
{
    return value.format(amountFormat);
}

QString balanceText(Amount value, const QString &amountFormat, BalanceStyle style)
{
    return balanceText(value, decimal::decimalsOfFormat(amountFormat), style);
}

QString balanceText(Amount value, int decimals, BalanceStyle style)
{
    // Zero is judged after rounding, so -0.004 at two decimals gives "Nill", not "0.00Cr".
    const bool zero = value.rounded(decimals).isZero();
    if (zero && style == BalanceStyle::DrCrNill)
        return QStringLiteral("Nill");
    const QString text = value.abs().toString(decimals);
    switch (style) {
    case BalanceStyle::DrCrNill:
        return text + (value.sign() > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
    case BalanceStyle::SpacedDrCr:
        return text + (value.sign() > 0 && !zero ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    case BalanceStyle::SpacedDrCrZeroPlain:
        if (zero)
            return text;
        return text + (value.sign() > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    }
    return text;
}

QString bracketText(Amount value, const QString &amountFormat)
{
    // An amount that rounds to zero gets no brackets, however negative it was.
    const bool negative = !value.rounded(decimal::decimalsOfFormat(amountFormat)).isZero() && value.sign() < 0;
    const QString text = value.abs().format(amountFormat);
    return negative ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

Amount shownAmount(const QString &cellText)
{
    const QString text = cellText.trimmed();
    // The bracket stands for the minus sign. A Dr or Cr side is not turned into a sign: "150.00Cr"
    // reads as 150.
    if (text.startsWith(QLatin1Char('(')))
        return -Amount::typed(QStringView(text).mid(1));
    return Amount::typed(text);
}

QStringList SplitTextToRows(const QString &text, int width)
{
    QStringList pieces;
    // A width of zero or less would keep the loop below from advancing, so the text stays in one
    // piece.
    if (width <= 0)
        return text.isEmpty() ? pieces : QStringList { text };
    for (qsizetype at = 0; at < text.size(); at += width)
        pieces.append(text.mid(at, width));
    return pieces;
}

QString GetModuleName(const QString &source)
{
    const DocumentKind *kind = findDocumentKind(source);
    return kind && kind->numbered ? QString(kind->moduleName()) : QString();
}

} // namespace vantrel::report
