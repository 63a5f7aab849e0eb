#pragma once

#include "core/kit/conventions.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"

#include <QtWidgets/QDialog>

namespace vantrel::test {

// Types `name` over the product of the open line of the document form in `window` and leaves
// it, as a user does with the company's automatic lists on (`popUp`: its first letter opens the
// product list, and the rest of the name and Enter, typed on while the list opens, search in it
// and take the product found) or off (typed into the box, then Enter). The lists are off again
// afterwards, so that the rest of the line is typed into its boxes.
inline void typeLineProduct(QWindow *window, DialogScript &dialogs, const QString &name, bool popUp)
{
    ASSERT_EQ(focusedName(), QStringLiteral("TxtGrdDescription"));
    FormConventions::setAutoPopupSource([popUp] { return popUp; });
    if (popUp) {
        typeAhead(window, name.mid(1) + u'\r');
        dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
            EXPECT_FALSE(dialog.isVisible()) << "Enter typed ahead took the product found";
        });
        type(name.left(1));
        dialogs.verify();
    } else {
        typeAndEnter(name);
    }
    FormConventions::setAutoPopupSource([] { return false; });
}

} // namespace vantrel::test
