#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>

#include <compare>
#include <optional>

namespace vantrel {

// Exact decimal figures. Amounts and quantities are kept as whole numbers of
// hundred-millionths (the columns are DECIMAL(18,8)), so sums, differences and
// comparisons are exact; products and quotients are worked in 128 bits and rounded
// back to eight places, half away from zero, the program's one rounding rule.
namespace decimal {

inline constexpr int Places = 8;
inline constexpr qint64 Scale = 100'000'000;

// The raw helpers behind Fixed; each throws std::overflow_error when a result does
// not fit, and std::domain_error on a division by zero.
qint64 add(qint64 a, qint64 b);
qint64 subtract(qint64 a, qint64 b);
qint64 multiply(qint64 a, qint64 b); // both scaled
qint64 multiplyByInteger(qint64 a, qint64 n);
qint64 divide(qint64 a, qint64 b); // both scaled
qint64 divideByInteger(qint64 a, qint64 n);
qint64 round(qint64 raw, int decimals);
qint64 fromDouble(double value);
std::optional<qint64> parse(QStringView text);
qint64 fromVariant(const QVariant &value);
QString toString(qint64 raw, int decimals);
QString toPlainString(qint64 raw);
int decimalsOfFormat(const QString &numberFormat);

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
    // rounded. Anything else gives nothing.
    static std::optional<Fixed> parse(QStringView text)
    {
        if (auto raw = decimal::parse(text))
            return Fixed(*raw);
        return std::nullopt;
    }
    // A value as the database hands it back: Null or empty is zero.
    static Fixed fromVariant(const QVariant &value) { return Fixed(decimal::fromVariant(value)); }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(decimal::Scale); }
    // For binding as a statement parameter; the database layer writes it exactly.
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    Fixed rounded(int decimals) const { return Fixed(decimal::round(m_raw, decimals)); }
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

} // namespace vantrel

Q_DECLARE_METATYPE(vantrel::Amount)
Q_DECLARE_METATYPE(vantrel::Quantity)
