#pragma once

#include <functional>

class QObject;
class QWidget;

namespace vantrel {

// An editor left open (a grid row's line editors, a child grid's figure) shows what the
// user typed but is not yet what the form saves. Every way out of a form that keeps or
// leaves its record (OK, Save, a record move, a tab that swaps what the form shows) first
// settles the form's open editors: each is taken in through the same checks Enter runs, or
// the way out is refused, the refusal having left the focus in that editor with the typed
// text. One rule for every form: a holder of open editors registers how it takes them in,
// and every way out asks `settleOpenEdits`.
//
// `commit` is called only while `holder` lives; it gives true when nothing was open or the
// editors were taken in, false when a check refused them.
void addOpenEdit(QWidget &form, const QObject *holder, std::function<bool()> commit);

// Takes in every open editor of `form`, in the order registered; false at the first that a
// check refused (the focus is left there and nothing after it is tried).
bool settleOpenEdits(QWidget &form);

} // namespace vantrel
