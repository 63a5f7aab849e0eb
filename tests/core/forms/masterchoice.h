#pragma once

#include "core/kit/conventions.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <string>

namespace vantrel::test {

// Types `name` into the list field that has the focus, in the form of `window`, and leaves
// it, as a user does with the company's automatic lists on (`popUp`: its first letter opens
// the field's list, and the rest of the name and Enter, typed on while the list opens, search
// in it and take the row found) or off (typed over the box, then Enter). The lists are off
// again afterwards.
inline void typeIntoListField(QWindow *window, DialogScript &dialogs, const QString &name, bool popUp)
{
    FormConventions::setAutoPopupSource([popUp] { return popUp; });
    if (popUp) {
        typeAhead(window, name.mid(1) + u'\r');
        dialogs.expect(QStringLiteral("FrmPickList"), [](QDialog &dialog) {
            EXPECT_FALSE(dialog.isVisible()) << "Enter typed ahead took the row found";
        });
        type(name.left(1));
        dialogs.verify();
    } else {
        typeAndEnter(name);
    }
    FormConventions::setAutoPopupSource([] { return false; });
}

// The ways a user chooses a master in its box.
enum class Choice {
    Typed, // typed over the box with the automatic lists off
    AutomaticList, // typed with the automatic lists on: the list opens on the first letter
    F1, // the list opened with F1 in the box, the row picked
    ListButton, // the box's "..." button clicked from another control, the row picked
    Passed, // the box, holding the name, passed through with Tab
};

inline std::string choiceName(Choice how)
{
    switch (how) {
    case Choice::Typed:
        return "typed";
    case Choice::AutomaticList:
        return "typed into the automatic list";
    case Choice::F1:
        return "picked from the F1 list";
    case Choice::ListButton:
        return "picked from the list of the \"...\" button";
    case Choice::Passed:
        return "passed through with Tab";
    }
    return {};
}

// Chooses `name` in `box` as a user does by `how`, and leaves the box with Enter, which runs
// its check (Tab, passing through a box that holds `name`). A pick takes the row whose first
// column reads `name`. The button is clicked from the control that has the focus; the box has
// it once the list closed.
inline void chooseMaster(QLineEdit *box, QAbstractButton *button, DialogScript &dialogs, const QString &name,
                         Choice how)
{
    switch (how) {
    case Choice::Passed:
        box->setFocus();
        EXPECT_EQ(box->text(), name) << "the box passed through holds the name";
        press(Qt::Key_Tab);
        return;
    case Choice::Typed:
    case Choice::AutomaticList:
        box->setFocus();
        typeIntoListField(box->window()->windowHandle(), dialogs, name, how == Choice::AutomaticList);
        if (how == Choice::AutomaticList && QApplication::focusWidget() == box)
            press(Qt::Key_Return);
        return;
    case Choice::F1:
        box->setFocus();
        dialogs.expect(QStringLiteral("FrmPickList"), pickRow(name));
        press(Qt::Key_F1);
        break;
    case Choice::ListButton:
        dialogs.expect(QStringLiteral("FrmPickList"), pickRow(name));
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    dialogs.verify();
    ASSERT_EQ(QApplication::focusWidget(), box);
    press(Qt::Key_Return);
}

} // namespace vantrel::test
