#pragma once

class QWidget;

namespace vantrel {

// The current user's New, Edit and Delete rights on an entry form, applied to its
// toolbar buttons TrbNew, TrbEdit and TrbDelete (found by objectName; a button the form
// lacks is passed over). Runs after the form has set its buttons itself and only takes
// away: a button follows the form's own state AND the right, so a user never gets New,
// Edit or Delete in the middle of an entry. An Administrator, or a group without a row
// for the form, keeps them as the form set them. When the rights cannot be read the
// three buttons are disabled.
void ApplyFormRights(QWidget &form);

// Whether the current user may open the form `formName` by a way other than its menu entry
// (a field's Ctrl+N, a drill-down): only with the right to an entry that shows it. When
// not, he is told so. Rights that cannot be read refuse.
bool userMayOpenForm(const QString &formName);

// Gives each record toolbar button the form has (TrbNew ... TrbLast) its tool tip.
void SetToolbarTips(QWidget &form);

} // namespace vantrel
