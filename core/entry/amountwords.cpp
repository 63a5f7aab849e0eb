#include "core/entry/amountwords.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vantrel {

namespace {

QString word(int value)
{
    static const char *const units[]
        = { "",          " One",     " Two",     " Three",     " Four",     " Five",     " Six",
            " Seven",    " Eight",   " Nine",    " Ten",       " Eleven",   " Twelve",   " Thirteen",
            " Fourteen", " Fifteen", " Sixteen", " Seventeen", " Eighteen", " Nineteen", " Twenty" };
    static const char *const tens[]
        = { " Thirty", " Forty", " Fifty", " Sixty", " Seventy", " Eighty", " Ninety" };
    if (value >= 1 && value <= 20)
        return QString::fromLatin1(units[value]);
    if (value >= 30 && value <= 90 && value % 10 == 0)
        return QString::fromLatin1(tens[value / 10 - 3]);
    return {};
}

// A two-digit group: one word up to twenty and for whole tens, else tens and units
// joined by a hyphen ("Thirty-Four"). Zero gives nothing.
QString pairWords(int value)
{
    if (value <= 20 || value % 10 == 0)
        return word(value);
    return word(value / 10 * 10) + QLatin1Char('-') + word(value % 10).mid(1);
}

QString group(int value, QLatin1String name)
{
    return value == 0 ? QString() : pairWords(value) + name;
}

} // namespace

QString NumberWord(const QString &number)
{
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || value != std::floor(value))
        return {};
    return word(int(value));
}

QString AmountInWords(Amount amount)
{
    if (amount < Amount()) {
        const QString words = AmountInWords(-amount);
        return words.isEmpty() ? words : QLatin1String("Minus ") + words;
    }
    const QString text = amount.toPlainString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Nine digits at least: Crore, Lakh, Thousand, Hundred and the last two; the digits
    // above the crores go on in pairs, each pair a place higher.
    const QString integer = (point < 0 ? text : text.left(point)).rightJustified(9, QLatin1Char('0'));
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const QStringView digits(integer);
    const qsizetype high = digits.size() - 9; // the digits above the ten crores

    // The places above Crore in pairs of digits, lowest first. An amount keeps ten whole
    // digits in its columns and eleven at most in a sum, so Kharab is never reached.
    static const QLatin1String above[]
        = { QLatin1String(" Arab"), QLatin1String(" Kharab"), QLatin1String(" Neel"), QLatin1String(" Padma"),
            QLatin1String(" Shankha") };
    QString words;
    for (qsizetype end = high; end > 0; end -= 2) {
        const qsizetype begin = std::max<qsizetype>(0, end - 2);
        const qsizetype place = (high - end) / 2;
        if (place >= qsizetype(std::size(above)))
            return {};
        words.prepend(group(digits.mid(begin, end - begin).toInt(), above[place]));
    }
    words += group(digits.mid(high, 2).toInt(), QLatin1String(" Crore"));
    words += group(digits.mid(high + 2, 2).toInt(), QLatin1String(" Lakh"));
    words += group(digits.mid(high + 4, 2).toInt(), QLatin1String(" Thousand"));
    const int hundreds = digits.mid(high + 6, 1).toInt();
    if (hundreds > 0)
        words += word(hundreds) + QLatin1String(" Hundred");
    words += pairWords(digits.mid(high + 7, 2).toInt());

    // A single digit after the point counts as tens of paisa (10.2 is twenty paisa). A
    // fraction whose first two digits are zero has no paisa to word, so it adds nothing.
    const int paisa = fraction.left(2).leftJustified(2, QLatin1Char('0')).toInt();
    if (paisa > 0)
        words += QLatin1String(" and") + pairWords(paisa) + QLatin1String(" Paisa");

    words = words.trimmed();
    return words.isEmpty() ? words : words + QLatin1String(" only");
}

} // namespace vantrel
