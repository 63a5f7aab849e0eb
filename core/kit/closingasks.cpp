/*
 * Finds out whether a form, or an object anywhere below it, would ask before closing.
 */
#include "core/kit/closingasks.h"

#include <QtWidgets/QWidget>
#include <algorithm>

namespace vantrel {

bool closingWouldAsk(const QWidget &form)
{
    const auto asks = [](const QObject *part) {
        // ClosingAsks is no QObject, so qobject_cast could not find it.
        const auto *closing = dynamic_cast<const ClosingAsks *>(part);
        return closing && closing->asksBeforeClosing();
    };
    if (asks(&form))
        return true;
    const QList<QObject *> parts = form.findChildren<QObject *>();
    return std::any_of(parts.cbegin(), parts.cend(), asks);
}

} // namespace vantrel
