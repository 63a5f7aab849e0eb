#pragma once

#include "core/kit/closingasks.h"
#include "core/kit/entrybaseline.h"

#include <QtCore/QObject>
#include <QtWidgets/QDialog>
#include <functional>

namespace vantrel {

// The one rule of leaving typed work, for every window that holds it: a record form (through
// its `RecordModes`), a settings window, a dialog a form opens. What the window shows is
// taken as it stood when its work was begun, loaded or saved (`take`); every way out of it
// (Esc, Cancel, the window's close button, and the program's own closing: its end, File >
// Close, Log Off, which ask it as the window's `ClosingAsks`) drops something typed or filled
// since only on the user's word, "Do You Want To Close Without Saving ?": No keeps it as
// typed, Yes lets it go with nothing written. A look-up that would show another record over
// typed work asks the same (`mayShowLookedUp`).
class TypedWork : public QObject, public ClosingAsks
{
public:
    explicit TypedWork(QWidget &window);

    // The window's close (its close button, a Cancel or Esc that closes it, the main window
    // closing it) asks first. A dialog, which Cancel, Esc and its close button leave through
    // reject(), asks there instead (`mayClose`).
    void guardClose();
    // Whether typed work counts now (a record form: only in NEW and EDIT); always when unset.
    void setCounts(std::function<bool()> counts) { m_counts = std::move(counts); }
    // What the window holds typed beyond its boxes, ticks and grids: a row typed in line
    // editors and not yet written to its grid.
    void setOpenTyped(std::function<bool()> typed) { m_openTyped = std::move(typed); }
    // The boxes a record is looked up by: while `setLookingUp` is on, what they hold is the
    // look-up's, not the record's typed work, and they name the record shown.
    void setLookUpBoxes(const QList<QWidget *> &boxes) { m_baseline.setIgnored(boxes); }
    // How the books of the records compare the keys in those boxes (EntryBaseline::setSameKey).
    void setSameKey(EntryBaseline::SameKey same) { m_baseline.setSameKey(std::move(same)); }
    void setLookingUp(bool on) { m_baseline.setIgnoring(on); }
    // The look-up boxes now name the record shown as they stand (it was renamed there).
    void lookUpBoxesNameShown() { m_baseline.takeIgnored(); }

    // What the window shows now is its work as begun, loaded or saved.
    void take() { m_baseline.take(); }
    // Something typed or filled since it was taken.
    bool holdsTypedWork() const;
    // Whether `control` was typed into, chosen, ticked or filled since it was taken.
    bool changed(const QWidget &control) const { return m_baseline.changed(control); }
    // Whether leaving now would ask: typed work while it counts. Asks nothing.
    bool asksBeforeClosing() const override;
    // Leaving: asks when it would; true when the work may go.
    bool mayClose();
    // A look-up is about to show the record its boxes now name. True when it may: nothing
    // typed since the record shown, or the user lets the typed work go. While they still name
    // the record shown it is not read again over what was typed (false, and nothing asked);
    // when the user keeps his work they name the record shown again (false). Named in letters
    // the books take for its own (other ASCII letters), the record shown is the same record: its
    // key is given back to the boxes.
    bool mayShowLookedUp();
    // OK is about to write the record shown. A record is saved only under its own key: true
    // when the look-up boxes (while looking up) name the record shown, whose key they then
    // show as it was shown. When they name another record, which was not looked up, they are
    // given back the key of the record shown and the save is refused with a word saying
    // which record that is.
    bool mayWriteShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    EntryBaseline m_baseline;
    std::function<bool()> m_counts;
    std::function<bool()> m_openTyped;
};

// A dialog that holds typed work (settings, rights, a form's entry dialog). Cancel, Esc and
// its close button, which all leave a dialog through reject(), ask first by the rule above.
// The dialog takes its work (`typedWork().take()`) once it has shown what it opened on.
class TypedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TypedDialog(QWidget *parent = nullptr);

    void reject() override;

protected:
    TypedWork &typedWork() const { return *m_typed; }

private:
    TypedWork *m_typed;
};

} // namespace vantrel
