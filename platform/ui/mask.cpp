/*
 * Converts masks between the system's notation, a list of positions and Qt's input mask, and reads
 * a box's shown text against that list. One table, placeLetters, serves both directions of the
 * conversion. One position stands for one shown character, which fill and clipText rely on.
 */
#include "platform/ui/mask.h"

#include <algorithm>
#include <optional>

namespace vantrel::ui {

namespace {

using Place = Mask::Place;

// Each place with its letter in the system's notation and in a Qt input mask.
struct PlaceLetters
{
    Place place;
    char16_t pattern;
    char16_t qt;
};

// The same letter can differ between the two sides: 9 is an optional digit here but a required one
// in Qt, whose optional digit is 0. Lookups stop at the first match, so places and notation
// letters must stay unique.
constexpr PlaceLetters placeLetters[] = {
    { Place::OptionalDigit, u'9', u'0' },
    { Place::Digit, u'#', u'9' },
    { Place::OptionalCharacter, u'C', u'x' },
    { Place::Character, u'&', u'X' },
    { Place::LetterOrDigit, u'A', u'N' },
    { Place::OptionalLetterOrDigit, u'a', u'n' },
    { Place::Letter, u'?', u'A' },
};

std::optional<Place> placeOf(QChar c)
{
    for (const PlaceLetters &letters : placeLetters) {
        if (letters.pattern == c.unicode())
            return letters.place;
    }
    return std::nullopt;
}

const PlaceLetters &lettersOf(Place place)
{
    for (const PlaceLetters &letters : placeLetters) {
        if (letters.place == place)
            return letters;
    }
    // Reached for Place::Fixed, which has no row; the callers here test for it first.
    return placeLetters[0];
}

// Characters that mean something in a Qt input mask and must be escaped to stand as
// themselves.
bool isQtMaskChar(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return special.contains(c);
}

void appendFixed(QList<Mask::Position> &positions, const QString &text)
{
    for (const QChar c : text)
        positions.append({ Place::Fixed, c });
}

} // namespace

Mask Mask::fromPattern(const QString &pattern)
{
    Mask mask;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\') {
            // The escaped character is consumed here and never looked up as a place; a backslash
            // ending the pattern adds nothing.
            if (i + 1 < pattern.size())
                mask.m_positions.append({ Place::Fixed, pattern.at(++i) });
            continue;
        }
        if (const auto place = placeOf(c))
            mask.m_positions.append({ *place, {} });
        else
            mask.m_positions.append({ Place::Fixed, c });
    }
    return mask;
}

Mask Mask::numbering(const QString &prefix, int places, QChar place, const QString &suffix)
{
    Mask mask;
    // A letter outside the table counts as 9, an optional digit.
    const Place kind = placeOf(place).value_or(Place::OptionalDigit);
    appendFixed(mask.m_positions, prefix);
    for (int i = 0; i < places; ++i)
        mask.m_positions.append({ kind, {} });
    appendFixed(mask.m_positions, suffix);
    return mask;
}

qsizetype Mask::placeCount() const
{
    return std::count_if(m_positions.cbegin(), m_positions.cend(),
                         [](const Position &p) { return p.place != Place::Fixed; });
}

QString Mask::pattern() const
{
    QString out;
    for (const Position &p : m_positions) {
        if (p.place != Place::Fixed) {
            out += QChar(lettersOf(p.place).pattern);
            continue;
        }
        // Escaping lets fromPattern read the same mask back: a fixed C is written \C, or it would
        // return as an optional character.
        if (placeOf(p.fixed) || p.fixed == u'\\')
            out += u'\\';
        out += p.fixed;
    }
    return out;
}

QString Mask::qtInputMask() const
{
    if (isEmpty())
        return {};
    QString out;
    for (const Position &p : m_positions) {
        if (p.place != Place::Fixed) {
            out += QChar(lettersOf(p.place).qt);
            continue;
        }
        // A prefix SB- with three 9 places gives S\B-000;_ because B has a meaning to Qt while S
        // and the hyphen have none.
        if (isQtMaskChar(p.fixed))
            out += u'\\';
        out += p.fixed;
    }
    out += u';';
    out += QChar(Blank);
    return out;
}

Mask::Fill Mask::fill(const QString &displayText) const
{
    qsizetype places = 0;
    qsizetype filled = 0;
    // Optional places count like the rest: 12/__/____ has 2 of 8 filled and is Partial. A place
    // past the end of the text counts as unfilled.
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        if (m_positions.at(i).place == Place::Fixed)
            continue;
        ++places;
        if (i < displayText.size() && displayText.at(i) != QChar(Blank))
            ++filled;
    }
    if (filled == 0)
        return Fill::Blank;
    return filled == places ? Fill::Full : Fill::Partial;
}

QString Mask::clipText(const QString &displayText) const
{
    QString out;
    for (qsizetype i = 0; i < m_positions.size() && i < displayText.size(); ++i) {
        // Gaps close up, so 1_/05/____ gives 105 and no longer tells which place was empty.
        if (m_positions.at(i).place != Place::Fixed && displayText.at(i) != QChar(Blank))
            out += displayText.at(i);
    }
    return out;
}

} // namespace vantrel::ui
