#pragma once

class QWidget;

namespace vantrel {

// A form whose close would ask before it drops typed work ("Do You Want To Close Without
// Saving ?"): a record in NEW or EDIT with something typed or filled since it was begun or
// loaded (every form with record modes, through its `RecordModes`), a settings window changed
// (both through their `TypedWork`, core/kit/typedwork.h), a layout edited and not saved. When
// the program, the company or the user's session is closed, the main window asks these forms
// first, each brought to the front, so that a No keeps every form as it was.
class ClosingAsks
{
public:
    // Whether closing the form now would ask; asks nothing itself.
    virtual bool asksBeforeClosing() const = 0;

protected:
    ~ClosingAsks() = default;
};

// Whether closing `form` now would ask: the form itself or a part of it (its record modes)
// holds work the user typed. Asks nothing.
bool closingWouldAsk(const QWidget &form);

} // namespace vantrel
