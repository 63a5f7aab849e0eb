#pragma once

#include "core/entry/amount.h"
#include "platform/ui/maskedbox.h"
#include "sales/documents/tradingkind.h"

// How the trading document form shows its figures and reads back what was typed, alike in
// its header, its line editors and its view of the document.
namespace vantrel::tradingform {

// A typed number is read as its leading value (group separators of the number formats
// left out); a blank reads as 0.
inline Amount amountOf(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u',');
    return leadingAmount(t);
}

inline Quantity quantityOf(const QString &text)
{
    return Quantity::fromRaw(amountOf(text).raw());
}

// A caption that follows the kind's role: the order's, the challan's, or the invoice's (which
// the returns take too).
inline QString byRole(const trading::TradingKind &k, const QString &order, const QString &challan,
                      const QString &invoice)
{
    switch (k.role) {
    case trading::Role::Order:
        return order;
    case trading::Role::Challan:
        return challan;
    default:
        return invoice;
    }
}

inline bool blankDate(const ui::MaskedBox *box)
{
    return box->fill() == ui::Mask::Fill::Blank;
}

} // namespace vantrel::tradingform
