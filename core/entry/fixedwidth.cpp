/*
 * Cuts and pads text by UTF-16 units without splitting a grapheme cluster. PadLeft and PadRight
 * cut through cutToLength, which asks wholeCharactersEnd for the last allowed cut, and then fill
 * with spaces up to the width.
 */
#include "core/entry/fixedwidth.h"

#include <QtCore/QTextBoundaryFinder>
#include <algorithm>

namespace vantrel {

qsizetype wholeCharactersEnd(const QString &text, qsizetype position)
{
    if (position <= 0)
        return 0;
    if (position >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary())
        return position;
    // Position 3 in two letters followed by a four-unit flag lies inside the flag, so the cut
    // falls back to 2 and a column of width 3 gets one space in its place.
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

qsizetype nextCharacterEnd(const QString &text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(std::max<qsizetype>(position, 0));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? text.size() : next;
}

QString cutToLength(const QString &text, qsizetype length)
{
    return text.size() <= length ? text : text.left(wholeCharactersEnd(text, length));
}

QString PadLeft(const QString &text, int width)
{
    if (width <= 0)
        return {};
    return cutToLength(text, width).leftJustified(width, QLatin1Char(' '));
}

QString PadRight(const QString &text, int width)
{
    if (width <= 0)
        return {};
    return cutToLength(text, width).rightJustified(width, QLatin1Char(' '));
}

} // namespace vantrel
