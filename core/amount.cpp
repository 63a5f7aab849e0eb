/*
 * Rounds figures by their decimal digits and converts them to and from text. Formatting takes its
 * number of places from the format string and leaves the rounding to the digit-based function.
 * Reading cuts the leading figure out of the typed text and parses it straight into an Amount,
 * never passing through a double.
 */
#include "core/amount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vantrel {

double roundHalfAwayFromZero(double value, int decimals)
{
    // NaN and infinities have no digits to work on, so they return unchanged; a negative zero
    // loses its sign.
    if (!std::isfinite(value) || value == 0.0)
        return value == 0.0 ? 0.0 : value;
    if (decimals < 0)
        decimals = 0;

    // d.dddddddddddddde±XX: the fifteen significant digits of the value.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

    // How many leading digits stand at or above the last kept decimal place.
    const int keep = exponent + decimals + 1;
    double magnitude;
    // For 130.065 at 2 decimals the exponent is 2, so keep is 5: 13006 stays, the next digit 5
    // raises it to 13007, and 13007e-2 reads back as 130.07.
    if (keep >= int(digits.size())) {
        magnitude = std::strtod(buffer, nullptr);
    } else if (keep <= 0) {
        // With keep 0 the first digit is the first one dropped: 0.007 at 2 decimals gives 0.01.
        // Below that the value is under half a unit.
        magnitude = (keep == 0 && digits[0] >= '5') ? std::pow(10.0, -decimals) : 0.0;
    } else {
        std::string kept = digits.substr(0, std::size_t(keep));
        if (digits[std::size_t(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && kept[std::size_t(i)] == '9')
                kept[std::size_t(i--)] = '0';
            // The carry ran through every digit: 9.995 at 2 decimals turns 999 into 000, then
            // 1000, giving 10.
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[std::size_t(i)];
        }
        // Read back through text so that the result is the double nearest the decimal.
        const std::string text = kept + 'e' + std::to_string(-decimals);
        magnitude = std::strtod(text.c_str(), nullptr);
    }
    if (magnitude == 0.0)
        return 0.0;
    return value < 0 ? -magnitude : magnitude;
}

QString formatNumber(double value, const QString &format)
{
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < format.size(); ++i) {
            // A '#' counts like a '0', so trailing zeros are written for it too.
            if (format.at(i) == QLatin1Char('0') || format.at(i) == QLatin1Char('#'))
                ++decimals;
        }
    }
    return QString::number(roundHalfAwayFromZero(value, decimals), 'f', decimals);
}

namespace {

// The leading numeric part of a box's text: a sign, digits, one point and digits.
QString leadingFigure(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    bool point = false;
    // Stops at the first character that doesn't fit: "-12.5kg" gives "-12.5", "1.2.3" gives "1.2"
    // and "1,200" gives "1".
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        if (c == u'.' && !point)
            point = true;
        else if (!c.isDigit())
            break;
        ++end;
    }
    return trimmed.left(end);
}

} // namespace

Amount leadingAmount(const QString &text)
{
    return Amount::parse(leadingFigure(text)).value_or(Amount {});
}

bool figureFits(const QString &text)
{
    try {
        return leadingAmount(text).fitsColumn();
    } catch (const decimal::FigureTooLarge &) {
        return false;
    }
}

} // namespace vantrel
