#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel::ui {

// The input mask of a masked box, held as its positions: fixed characters and places the
// user fills. Masks are written in the system's own notation ("99/99/9999" for dates,
// "CCC|CC" for the class code):
//   9  a digit, optional        #  a digit
//   C  any character, optional  &  any character
//   A  a letter or digit        a  a letter or digit, optional
//   ?  a letter                 \  the next character stands as itself
// Every other character stands as itself. Numbering masks are built from their parts, so
// a prefix such as "SB-" or "CA/" stays fixed text even where it holds mask letters.
class Mask
{
public:
    enum class Place {
        Fixed, // a fixed character
        Digit,
        OptionalDigit,
        Character,
        OptionalCharacter,
        LetterOrDigit,
        OptionalLetterOrDigit,
        Letter,
    };
    struct Position
    {
        Place place = Place::Fixed;
        QChar fixed; // for Place::Fixed

        bool operator==(const Position &) const = default;
    };

    // How far a box has been filled.
    enum class Fill {
        Blank, // no place filled (the box still shows its bare mask)
        Partial, // some places filled, some not
        Full, // every place filled
    };

    // The blank shown in a place not yet filled.
    static constexpr char16_t Blank = u'_';

    Mask() = default;
    // Reads a mask in the system's notation; the empty text is no mask.
    static Mask fromPattern(const QString &pattern);
    // A document number: `prefix`, then `places` positions of `place` (the system's "9"
    // or "C"), then `suffix`; prefix and suffix stay fixed text whatever they hold.
    static Mask numbering(const QString &prefix, int places, QChar place, const QString &suffix);

    bool isEmpty() const { return m_positions.isEmpty(); }
    const QList<Position> &positions() const { return m_positions; }
    qsizetype placeCount() const;

    // The mask in the system's notation, fixed characters escaped where needed.
    QString pattern() const;
    // The mask as a Qt input mask, every fixed character escaped, blanks shown as "_";
    // empty when there is no mask.
    QString qtInputMask() const;

    // How far `displayText` (the box as shown, blanks as "_") fills the places.
    Fill fill(const QString &displayText) const;
    // The characters typed into the places, without the fixed text and the blanks.
    QString clipText(const QString &displayText) const;

    bool operator==(const Mask &) const = default;

private:
    QList<Position> m_positions;
};

} // namespace vantrel::ui
