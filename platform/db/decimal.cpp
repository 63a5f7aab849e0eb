#include "platform/db/decimal.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

namespace vantrel::decimal {

FigureTooLarge::FigureTooLarge()
    : std::overflow_error(tooLargeMessage().toStdString())
{ }

QString tooLargeMessage()
{
    return QStringLiteral("The figure is too large: amounts, rates and quantities must stay below "
                          "10,000,000,000.");
}

qint64 requireColumn(qint64 raw)
{
    if (!fitsColumn(raw))
        throw FigureTooLarge();
    return raw;
}

namespace {

constexpr qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The largest magnitude a total holds: 38 digits of hundred-millionths.
constexpr int WideDigits = 38;

[[noreturn]] void outOfRange()
{
    throw FigureTooLarge();
}

qint64 narrow(Wide value)
{
    if (value > Wide(std::numeric_limits<qint64>::max()) || value < Wide(std::numeric_limits<qint64>::min()))
        outOfRange();
    return qint64(value);
}

// n / d rounded half away from zero.
Wide divideRounded(Wide n, Wide d)
{
    // Figures of a column and their sums fit 64 bits, whose division costs a fraction of
    // the 128-bit one.
    constexpr Wide Low = -Wide(std::numeric_limits<qint64>::max());
    constexpr Wide High = Wide(std::numeric_limits<qint64>::max());
    if (n >= Low && n <= High && d >= Low && d <= High) {
        const qint64 a = qint64(n);
        const qint64 b = qint64(d);
        qint64 q = a / b;
        const qint64 r = a % b;
        const qint64 rest = r < 0 ? -r : r;
        if (rest >= (b < 0 ? -b : b) - rest)
            q += ((a < 0) == (b < 0)) ? 1 : -1;
        return q;
    }
    Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice >= (d < 0 ? -d : d))
        q += ((n < 0) == (d < 0)) ? 1 : -1;
    return q;
}

// Decimal text, with an optional exponent, to hundred-millionths rounded half away
// from zero. Leading and trailing blanks are allowed. Nothing when the text is no figure
// or one of more than 38 digits of hundred-millionths (`tooLarge` then tells the two apart).
std::optional<Wide> parseText(const QByteArray &bytes, bool *tooLarge = nullptr)
{
    if (tooLarge)
        *tooLarge = false;
    const auto beyond = [tooLarge]() -> std::optional<Wide> {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    };
    const QByteArray text = bytes.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    int fraction = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (digits.empty() && c == '0') {
                if (point)
                    ++fraction;
                continue;
            }
            digits += c;
            if (point)
                ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i >= text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            if (exponent > 1000)
                return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    if (digits.empty())
        return Wide(0);

    // value = digits x 10^(exponent - fraction); in hundred-millionths the power is
    // `shift`.
    const int shift = exponent - fraction + Places;
    std::string kept = digits;
    bool roundUp = false;
    if (shift < 0) {
        const qsizetype drop = -shift;
        if (drop > qsizetype(kept.size())) {
            kept.clear();
        } else {
            roundUp = kept[kept.size() - std::size_t(drop)] >= '5';
            kept.resize(kept.size() - std::size_t(drop));
        }
    } else {
        if (kept.size() + std::size_t(shift) > WideDigits)
            return beyond();
        kept.append(std::size_t(shift), '0');
    }
    if (kept.size() > WideDigits)
        return beyond();
    Wide value = 0;
    for (char c : kept)
        value = value * 10 + (c - '0');
    if (roundUp)
        ++value;
    return negative ? -value : value;
}

// A double's figure, read through its 15-significant-digit decimal form. Figures below ten
// million (nearly every stored one) are worked out from the double itself: when the value
// times 10^8 lies within a thousandth of a whole number, that number is what the decimal
// form gives, and a SUM over a million postings should not format a million numbers.
Wide doubleToWide(double value)
{
    if (!std::isfinite(value))
        outOfRange();
    if (value == 0.0)
        return 0;
    if (std::fabs(value) < 1e7) {
        const double scaled = value * double(Scale);
        const double whole = std::nearbyint(scaled);
        if (std::fabs(scaled - whole) < 1e-3)
            return Wide(qint64(whole));
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    if (const auto raw = parseText(QByteArray(buffer)))
        return *raw;
    outOfRange();
}

// Text as the database hands it back: a figure beyond the type is refused as too large,
// anything else that is no figure as not a number.
Wide storedText(const QString &text)
{
    bool tooLarge = false;
    if (const auto raw = parseText(text.toLatin1(), &tooLarge))
        return *raw;
    if (tooLarge)
        outOfRange();
    throw std::invalid_argument("Not a number: " + text.toStdString());
}

// The text of a figure with `decimals` places, written from the right into `text` (a
// report formats a figure per cell): the places shown, the point, the whole part's digits,
// the sign. A whole part of 128 bits has at most 39 digits. Gives where the text starts.
template<typename Unit> Unit *formatInto(Unit (&text)[FigureChars], Wide raw, int decimals)
{
    decimals = std::clamp(decimals, 0, Places);
    const Wide r = wideRound(raw, decimals);
    const bool negative = r < 0;
    const unsigned __int128 magnitude
        = negative ? (unsigned __int128)(0) - (unsigned __int128)(r) : (unsigned __int128)(r);
    unsigned __int128 whole;
    quint64 part;
    if (magnitude <= std::numeric_limits<quint64>::max()) {
        whole = quint64(magnitude) / quint64(Scale);
        part = quint64(magnitude) % quint64(Scale);
    } else {
        whole = magnitude / unsigned(Scale);
        part = quint64(magnitude % unsigned(Scale));
    }
    Unit *at = text + FigureChars;
    if (decimals > 0) {
        for (int place = Places; place > 0; --place, part /= 10)
            if (place <= decimals)
                *--at = Unit('0' + part % 10);
        *--at = Unit('.');
    }
    while (whole > std::numeric_limits<quint64>::max()) {
        *--at = Unit('0' + int(whole % 10));
        whole /= 10;
    }
    quint64 small = quint64(whole);
    do {
        *--at = Unit('0' + small % 10);
        small /= 10;
    } while (small != 0);
    if (negative)
        *--at = Unit('-');
    return at;
}

QString formatWide(Wide raw, int decimals)
{
    char16_t text[FigureChars];
    const char16_t *start = formatInto(text, raw, decimals);
    return QString(reinterpret_cast<const QChar *>(start), qsizetype(text + FigureChars - start));
}

} // namespace

qint64 add(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        outOfRange();
    return r;
}

qint64 subtract(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_sub_overflow(a, b, &r))
        outOfRange();
    return r;
}

qint64 multiply(qint64 a, qint64 b)
{
    return narrow(divideRounded(Wide(a) * Wide(b), Scale));
}

qint64 multiplyByInteger(qint64 a, qint64 n)
{
    qint64 r;
    if (__builtin_mul_overflow(a, n, &r))
        outOfRange();
    return r;
}

qint64 divide(qint64 a, qint64 b)
{
    if (b == 0)
        throw std::domain_error("Division by zero.");
    return narrow(divideRounded(Wide(a) * Scale, b));
}

qint64 multiplyDivide(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        throw std::domain_error("Division by zero.");
    // |a x b| < 2^126, and a x b x Scale could not be held: the scales of a, b and c
    // leave a x b / c in hundred-millionths as it is.
    return narrow(divideRounded(Wide(a) * Wide(b), Wide(c)));
}

qint64 divideByInteger(qint64 a, qint64 n)
{
    if (n == 0)
        throw std::domain_error("Division by zero.");
    return narrow(divideRounded(a, n));
}

qint64 round(qint64 raw, int decimals)
{
    return narrow(wideRound(raw, decimals));
}

qint64 fromDouble(double value)
{
    return narrow(doubleToWide(value));
}

std::optional<qint64> parse(QStringView text)
{
    const auto raw = parseText(text.toLatin1());
    if (!raw || *raw > Wide(std::numeric_limits<qint64>::max()) || *raw < Wide(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return qint64(*raw);
}

qint64 readTyped(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+'))
        negative = text.at(at++) == u'-';
    QByteArray figure;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        if (c >= u'0' && c <= u'9') {
            figure += char(c);
        } else if (c == u'.' && !point) {
            point = true;
            figure += '.';
        } else if (c == u',' && !point && !figure.isEmpty()) {
            continue; // digits grouped as the program shows them
        } else {
            break;
        }
    }
    bool tooLarge = false;
    const std::optional<Wide> raw = parseText(figure, &tooLarge);
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    if (tooLarge || (raw && *raw > Wide(largest)))
        return negative ? -largest : largest;
    if (!raw)
        return 0;
    return negative ? -qint64(*raw) : qint64(*raw);
}

Wide wideFromDouble(double value)
{
    return doubleToWide(value);
}

Wide wideFromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleToWide(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        return storedText(text);
    }
    default:
        return Wide(fromVariant(value));
    }
}

Wide wideRound(Wide raw, int decimals)
{
    if (decimals >= Places)
        return raw;
    if (decimals < 0)
        decimals = 0;
    const Wide unit = powerOfTen(Places - decimals);
    return divideRounded(raw, unit) * unit;
}

QString wideToString(Wide raw, int decimals)
{
    return formatWide(raw, decimals);
}

double wideToDouble(Wide raw)
{
    const QByteArray text = formatWide(raw, Places).toLatin1();
    return std::strtod(text.constData(), nullptr);
}

qint64 fromVariant(const QVariant &value)
{
    // The figures a database hands back come first: a report reads one for every cell. A
    // typed Null holds a zero.
    switch (value.typeId()) {
    case QMetaType::Double:
        return fromDouble(*static_cast<const double *>(value.constData()));
    case QMetaType::LongLong:
        return multiplyByInteger(Scale, *static_cast<const qlonglong *>(value.constData()));
    default:
        break;
    }
    if (!value.isValid() || value.isNull())
        return 0;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Amount>())
        return value.value<Amount>().raw();
    if (type == QMetaType::fromType<Quantity>())
        return value.value<Quantity>().raw();
    switch (type.id()) {
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        return multiplyByInteger(Scale, value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong: {
        const qulonglong u = value.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            outOfRange();
        return multiplyByInteger(Scale, qint64(u));
    }
    case QMetaType::Bool:
        return value.toBool() ? Scale : 0;
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    return narrow(storedText(text));
}

QString toString(qint64 raw, int decimals)
{
    // Rounded in 128 bits: a figure near the top of the type still shows.
    return formatWide(raw, decimals);
}

QLatin1StringView writeText(char (&text)[FigureChars], qint64 raw, int decimals)
{
    const char *start = formatInto(text, raw, decimals);
    return QLatin1StringView(start, text + FigureChars);
}

QString toPlainString(qint64 raw)
{
    QString out = toString(raw, Places);
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return out;
}

int decimalsOfFormat(const QString &numberFormat)
{
    const qsizetype point = numberFormat.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < numberFormat.size(); ++i) {
            if (numberFormat.at(i) == QLatin1Char('0') || numberFormat.at(i) == QLatin1Char('#'))
                ++decimals;
        }
    }
    return decimals > Places ? Places : decimals;
}

} // namespace vantrel::decimal
