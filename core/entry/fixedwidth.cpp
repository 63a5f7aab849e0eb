#include "core/entry/fixedwidth.h"

namespace vantrel {

QString PadLeft(const QString &text, int width)
{
    if (width <= 0)
        return {};
    return text.size() >= width ? text.left(width) : text.leftJustified(width, QLatin1Char(' '));
}

QString PadRight(const QString &text, int width)
{
    if (width <= 0)
        return {};
    return text.size() >= width ? text.left(width) : text.rightJustified(width, QLatin1Char(' '));
}

} // namespace vantrel
