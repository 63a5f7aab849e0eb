#pragma once

class QWidget;

namespace vantrel {

// The current user's New, Edit and Delete rights on an entry form, applied to its
// toolbar buttons TrbNew, TrbEdit and TrbDelete (found by objectName; a button the form
// lacks is passed over). Runs after the form has set its buttons itself and only ever
// disables: a button whose right is granted keeps the state the form set it to, so a
// right never opens New, Edit or Delete that the mode closed. An Administrator, or a
// group without a row for the form, keeps them as the form set them. When the rights
// cannot be read the three buttons are disabled.
void ApplyFormRights(QWidget &form);

// Gives each record toolbar button the form has (TrbNew ... TrbLast) its tool tip.
void SetToolbarTips(QWidget &form);

} // namespace vantrel
