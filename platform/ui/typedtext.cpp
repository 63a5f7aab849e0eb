/*
 * Tests and cuts text by whole characters rather than UTF-16 units, joining a surrogate pair
 * before looking at it. isTypedText and typedCharacter share one test by Unicode category, so a
 * key's text and a character code are judged alike.
 */
#include "platform/ui/typedtext.h"

namespace vantrel::ui {

namespace {

bool isTypedCharacter(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return false;
    default:
        // Format characters (the zero-width joiner and non-joiner of Devanagari conjuncts)
        // and private-use characters are not printable by QChar's measure, yet typed.
        return true;
    }
}

} // namespace

bool isTypedText(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        // A half without its partner keeps its own code, whose surrogate category then fails the
        // test.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        if (!isTypedCharacter(code))
            return false;
    }
    return true;
}

char32_t firstCharacter(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return text.at(0).unicode();
}

QStringView afterFirstCharacter(QStringView text)
{
    if (text.isEmpty())
        return text;
    // A lone half is below U+10000, so just its one unit is cut.
    return text.mid(QChar::requiresSurrogates(firstCharacter(text)) ? 2 : 1);
}

QString withoutLastCharacter(const QString &text)
{
    const qsizetype n = text.size();
    // One code point goes, not one visible cluster: a Devanagari letter with a vowel sign keeps
    // the letter.
    if (n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate())
        return text.first(n - 2);
    return n == 0 ? text : text.first(n - 1);
}

QString typedCharacter(int code)
{
    if (code <= 0 || char32_t(code) > QChar::LastValidCodePoint || !isTypedCharacter(char32_t(code)))
        return {};
    const char32_t character = char32_t(code);
    return QString::fromUcs4(&character, 1);
}

} // namespace vantrel::ui
