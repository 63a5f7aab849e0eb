#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>

#include <compare>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vantrel {

// Exact decimal figures. Amounts and quantities are kept as whole numbers of
// hundred-millionths (the columns are DECIMAL(18,8)), so sums, differences and
// comparisons are exact; products and quotients are worked in 128 bits and rounded
// back to eight places, half away from zero, the program's one rounding rule.
namespace decimal {

inline constexpr int Places = 8;
inline constexpr qint64 Scale = 100'000'000;
// Every amount, rate and quantity column is DECIMAL(18,8): ten whole places on both
// engines, so a figure that is kept stays below 10,000,000,000 either way (in
// hundred-millionths: below 10^18).
inline constexpr qint64 ColumnLimit = 1'000'000'000'000'000'000;

__extension__ typedef __int128 Wide;

// A figure that cannot be kept: a result beyond the exact type, or a figure that no
// column holds. Its text is what the user is told.
class FigureTooLarge : public std::overflow_error
{
public:
    FigureTooLarge();
};
// "The figure is too large ...": the one message for a figure that does not fit.
QString tooLargeMessage();

// Whether a figure fits the columns (see ColumnLimit).
constexpr bool fitsColumn(qint64 raw)
{
    return raw < ColumnLimit && raw > -ColumnLimit;
}
// `raw` when it fits the columns; throws FigureTooLarge otherwise.
qint64 requireColumn(qint64 raw);

// The raw helpers behind Fixed; each throws FigureTooLarge when a result does not fit
// the type, and std::domain_error on a division by zero.
qint64 add(qint64 a, qint64 b);
qint64 subtract(qint64 a, qint64 b);
qint64 multiply(qint64 a, qint64 b); // both scaled
qint64 multiplyByInteger(qint64 a, qint64 n);
qint64 divide(qint64 a, qint64 b); // both scaled
qint64 divideByInteger(qint64 a, qint64 n);
// a x b / c with the product kept whole in 128 bits and rounded once, so that only a
// result that itself does not fit is refused (all three scaled).
qint64 multiplyDivide(qint64 a, qint64 b, qint64 c);
qint64 round(qint64 raw, int decimals);
qint64 fromDouble(double value);
// Strict decimal text (see Fixed::parse); nothing for any other text. Never throws.
std::optional<qint64> parse(QStringView text);
// A figure typed into a box or a grid cell, as every entry of the program reads one: blanks
// before it, a sign, digits (grouped by commas or not) and at most one point. What follows
// the figure (a unit, a second point, a letter) is not part of it, and a text that begins
// with no figure reads as 0. More than eight decimals are rounded half away from zero. A
// figure beyond the type reads as the largest of its sign, which no column keeps, so that
// the box's check or the save refuses it. Never throws.
qint64 readTyped(QStringView text);
qint64 fromVariant(const QVariant &value);
QString toString(qint64 raw, int decimals);
// toString's text written into `text`, with no string made (a report writes a figure in
// every row); valid as long as `text`.
inline constexpr int FigureChars = 48;
QLatin1StringView writeText(char (&text)[FigureChars], qint64 raw, int decimals);
QString toPlainString(qint64 raw);
int decimalsOfFormat(const QString &numberFormat);

// The same in 128 bits, for totals (see Total).
Wide wideFromDouble(double value);
Wide wideFromVariant(const QVariant &value);
Wide wideRound(Wide raw, int decimals);
QString wideToString(Wide raw, int decimals);
// The double nearest the figure (a total handed back to SQLite).
double wideToDouble(Wide raw);

} // namespace decimal

template<class Tag>
class Fixed
{
public:
    constexpr Fixed() = default;

    static constexpr Fixed fromRaw(qint64 units) { return Fixed(units); }
    static Fixed fromInt(qint64 whole) { return Fixed(decimal::multiplyByInteger(decimal::Scale, whole)); }
    // A double is read through its 15-significant-digit decimal form, so a value that
    // a REAL column or a binary sum holds as 0.30000000000000004 is 0.3.
    static Fixed fromDouble(double value) { return Fixed(decimal::fromDouble(value)); }
    // Plain decimal text ("-1234.5", "12", ".25"); more than eight decimals are
    // rounded. Anything else, a figure beyond the type included, gives nothing.
    static std::optional<Fixed> parse(QStringView text)
    {
        if (auto raw = decimal::parse(text))
            return Fixed(*raw);
        return std::nullopt;
    }
    // What the user typed into a box or a grid cell (see decimal::readTyped); never throws.
    static Fixed typed(QStringView text) { return Fixed(decimal::readTyped(text)); }
    // A value as the database hands it back: Null or empty is zero.
    static Fixed fromVariant(const QVariant &value) { return Fixed(decimal::fromVariant(value)); }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(decimal::Scale); }
    // For binding as a statement parameter; the database layer writes it exactly.
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    Fixed rounded(int decimals) const { return Fixed(decimal::round(m_raw, decimals)); }
    // Whether a column keeps the figure; requireColumn() gives it back when it does and
    // throws decimal::FigureTooLarge when it does not.
    constexpr bool fitsColumn() const { return decimal::fitsColumn(m_raw); }
    Fixed requireColumn() const { return Fixed(decimal::requireColumn(m_raw)); }
    // With exactly `decimals` places ("1500.00"); a value that rounds to zero has no sign.
    QString toString(int decimals) const { return decimal::toString(m_raw, decimals); }
    // Without trailing zeros or exponent ("1017", "0.5", "-2.125").
    QString toPlainString() const { return decimal::toPlainString(m_raw); }
    // In a number format of the settings ("0", "0.00", "0.000"): as many decimals as the
    // format has places after its point.
    QString format(const QString &numberFormat) const
    {
        return toString(decimal::decimalsOfFormat(numberFormat));
    }

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr int sign() const { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }
    Fixed abs() const { return m_raw < 0 ? -*this : *this; }

    friend constexpr auto operator<=>(Fixed, Fixed) = default;
    friend constexpr bool operator==(Fixed, Fixed) = default;

    Fixed operator-() const { return Fixed(decimal::subtract(0, m_raw)); }
    friend Fixed operator+(Fixed a, Fixed b) { return Fixed(decimal::add(a.m_raw, b.m_raw)); }
    friend Fixed operator-(Fixed a, Fixed b) { return Fixed(decimal::subtract(a.m_raw, b.m_raw)); }
    friend Fixed operator*(Fixed a, Fixed b) { return Fixed(decimal::multiply(a.m_raw, b.m_raw)); }
    friend Fixed operator/(Fixed a, Fixed b) { return Fixed(decimal::divide(a.m_raw, b.m_raw)); }
    friend Fixed operator*(Fixed a, qint64 n) { return Fixed(decimal::multiplyByInteger(a.m_raw, n)); }
    friend Fixed operator*(qint64 n, Fixed a) { return a * n; }
    friend Fixed operator/(Fixed a, qint64 n) { return Fixed(decimal::divideByInteger(a.m_raw, n)); }
    Fixed &operator+=(Fixed other) { return *this = *this + other; }
    Fixed &operator-=(Fixed other) { return *this = *this - other; }

private:
    explicit constexpr Fixed(qint64 raw)
        : m_raw(raw)
    { }

    qint64 m_raw = 0;
};

struct AmountTag;
struct QuantityTag;
using Amount = Fixed<AmountTag>;
using Quantity = Fixed<QuantityTag>;

// A total over many rows (a ledger's postings of a year, a list's column): the same
// hundred-millionths in 128 bits, so that no sum a company can make overflows, exact to
// the last place. It is shown and compared as it is, and taken back as a figure
// (`value()`) only where one must be kept.
template<class Tag>
class Total
{
public:
    constexpr Total() = default;
    constexpr Total(Fixed<Tag> figure)
        : m_raw(figure.raw())
    { }
    // A value as the database hands back a SUM: Null or empty is zero, a double is read
    // through its 15-significant-digit form, decimal text exactly whatever its size.
    static Total fromVariant(const QVariant &value) { return Total(decimal::wideFromVariant(value)); }

    constexpr decimal::Wide raw() const { return m_raw; }
    // The figure, when the exact type holds it; throws decimal::FigureTooLarge otherwise.
    Fixed<Tag> value() const
    {
        if (m_raw > decimal::Wide(std::numeric_limits<qint64>::max())
            || m_raw < decimal::Wide(std::numeric_limits<qint64>::min()))
            throw decimal::FigureTooLarge();
        return Fixed<Tag>::fromRaw(qint64(m_raw));
    }
    bool fitsColumn() const
    {
        return m_raw < decimal::ColumnLimit && m_raw > -decimal::Wide(decimal::ColumnLimit);
    }

    QString toString(int decimals) const { return decimal::wideToString(m_raw, decimals); }
    QString format(const QString &numberFormat) const { return toString(decimal::decimalsOfFormat(numberFormat)); }
    Total rounded(int decimals) const { return Total(decimal::wideRound(m_raw, decimals)); }

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr int sign() const { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }
    Total abs() const { return m_raw < 0 ? -*this : *this; }

    friend constexpr bool operator==(Total a, Total b) { return a.m_raw == b.m_raw; }
    friend constexpr std::strong_ordering operator<=>(Total a, Total b) { return a.m_raw <=> b.m_raw; }

    Total operator-() const { return Total(-m_raw); }
    friend Total operator+(Total a, Total b) { return Total(add(a.m_raw, b.m_raw)); }
    friend Total operator-(Total a, Total b)
    {
        decimal::Wide r;
        if (__builtin_sub_overflow(a.m_raw, b.m_raw, &r))
            throw decimal::FigureTooLarge();
        return Total(r);
    }
    Total &operator+=(Total other) { return *this = *this + other; }
    Total &operator-=(Total other) { return *this = *this - other; }

private:
    explicit constexpr Total(decimal::Wide raw)
        : m_raw(raw)
    { }
    static decimal::Wide add(decimal::Wide a, decimal::Wide b)
    {
        decimal::Wide r;
        if (__builtin_add_overflow(a, b, &r))
            throw decimal::FigureTooLarge();
        return r;
    }

    decimal::Wide m_raw = 0;
};

using AmountTotal = Total<AmountTag>;
using QuantityTotal = Total<QuantityTag>;

// A quantity at a rate is an amount; an amount over a quantity is a rate.
inline Amount operator*(Amount rate, Quantity quantity)
{
    return Amount::fromRaw(decimal::multiply(rate.raw(), quantity.raw()));
}
inline Amount operator*(Quantity quantity, Amount rate)
{
    return rate * quantity;
}
inline Amount operator/(Amount amount, Quantity quantity)
{
    return Amount::fromRaw(decimal::divide(amount.raw(), quantity.raw()));
}

// a x b / c in one step: the product is never cut to the type before it is divided, so
// that sharing 260,000 over lines of 1,000,000 or 13 % of 9 billion work out (the
// result has the type of `a`). Throws decimal::FigureTooLarge only when the result itself
// does not fit, std::domain_error when c is zero.
template<class A, class B, class C>
A multiplyDivide(A a, B b, C c)
{
    return A::fromRaw(decimal::multiplyDivide(a.raw(), b.raw(), c.raw()));
}

} // namespace vantrel

Q_DECLARE_METATYPE(vantrel::Amount)
Q_DECLARE_METATYPE(vantrel::Quantity)
