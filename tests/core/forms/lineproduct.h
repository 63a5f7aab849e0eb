#pragma once

#include "tests/core/forms/masterchoice.h"

namespace vantrel::test {

// Types `name` over the product of the open line of the document form in `window` and leaves
// it, as a user does with the company's automatic lists on (`popUp`: its first letter opens the
// product list, and the rest of the name and Enter, typed on while the list opens, search in it
// and take the product found) or off (typed into the box, then Enter). The lists are off again
// afterwards, so that the rest of the line is typed into its boxes.
inline void typeLineProduct(QWindow *window, DialogScript &dialogs, const QString &name, bool popUp)
{
    ASSERT_EQ(focusedName(), QStringLiteral("TxtGrdDescription"));
    typeIntoListField(window, dialogs, name, popUp);
}

} // namespace vantrel::test
