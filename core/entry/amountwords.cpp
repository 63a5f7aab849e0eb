#include "core/entry/amountwords.h"

#include <cmath>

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
    if (amount < Amount() || amount >= Amount::fromInt(1'000'000'000))
        return {};
    const QString text = amount.toPlainString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString integer = (point < 0 ? text : text.left(point)).rightJustified(9, QLatin1Char('0'));
    if (integer.size() > 9) // 999999999.9999999 reads as 1000000000
        return {};
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);

    QString words;
    words += group(QStringView(integer).mid(0, 2).toInt(), QLatin1String(" Crore"));
    words += group(QStringView(integer).mid(2, 2).toInt(), QLatin1String(" Lakh"));
    words += group(QStringView(integer).mid(4, 2).toInt(), QLatin1String(" Thousand"));
    const int hundreds = QStringView(integer).mid(6, 1).toInt();
    if (hundreds > 0)
        words += word(hundreds) + QLatin1String(" Hundred");
    words += pairWords(QStringView(integer).mid(7, 2).toInt());

    // A single digit after the point counts as tens of paisa (10.2 is twenty paisa). A
    // fraction whose first two digits are zero has no paisa to word, so it adds nothing.
    const int paisa = fraction.left(2).leftJustified(2, QLatin1Char('0')).toInt();
    if (paisa > 0)
        words += QLatin1String(" and") + pairWords(paisa) + QLatin1String(" Paisa");

    words = words.trimmed();
    return words.isEmpty() ? words : words + QLatin1String(" only");
}

} // namespace vantrel
