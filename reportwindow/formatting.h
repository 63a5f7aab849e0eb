#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The texts every report writes into its grid: amounts, balances with their side, column
// widths for the screen, narrations cut into rows, and the names of the document kinds.
namespace vantrel::report {

// A report column width, designed for a screen 12500 twips wide, on a screen
// `screenTwips` wide: wider screens widen it in proportion (to the nearest whole twip,
// halves to the even one); narrower ones never shrink it.
inline constexpr int DesignScreenTwips = 12500;
int ScaleToScreen(int width, int screenTwips);

// An amount in the company's amount format ("0.00"); zero prints too ("0.00").
QString amountText(Amount value, const QString &amountFormat);

// How a balance shows its side.
enum class BalanceStyle {
    // "150.00Dr", "150.00Cr", and "Nill" for zero: the common rule of the reports.
    DrCrNill,
    // "150.00 Dr", "150.00 Cr", and zero as "0.00 Cr": the ledger listing.
    SpacedDrCr,
    // "150.00 Dr", "150.00 Cr", and zero as a plain "0.00".
    SpacedDrCrZeroPlain,
};
QString balanceText(Amount value, const QString &amountFormat, BalanceStyle style = BalanceStyle::DrCrNill);
// The same with the format's decimals given (decimal::decimalsOfFormat), for a report that
// writes a balance on every row.
QString balanceText(Amount value, int decimals, BalanceStyle style = BalanceStyle::DrCrNill);

// A negative amount in brackets without its sign ("(150.00)"), any other as it is.
QString bracketText(Amount value, const QString &amountFormat);

// The amount a report cell shows, read back from its text: the number the text starts
// with ("150.00Dr" is 150, "(150.00)" is -150, "Nill" and an empty cell are 0).
Amount shownAmount(const QString &cellText);

// A narration cut into pieces of `width` characters, in the middle of words too; an
// empty text gives none. The pieces are numbered 1, 2, ... in their order.
QStringList SplitTextToRows(const QString &text, int width);

// The name of a document kind by its Source code ("SB" "Sales Invoice"); any other code,
// "OB" among them, gives the empty text.
QString GetModuleName(const QString &source);

} // namespace vantrel::report
