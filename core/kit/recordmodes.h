#pragma once

#include "core/entry/navigation.h"
#include "core/entry/recordmode.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

namespace vantrel {

namespace db {
class Connection;
}

class FormConventions;
class RecordToolbar;
class TypedWork;

// The record modes of a master, voucher or document form: browsing, NEW, EDIT and DELETE,
// chosen on the record toolbar, shown in the caption ("Area [EDIT]", the browse caption
// while browsing) and held as the form's tag. The controller owns what every such form
// does alike:
//
// - SetEditMode(toolbar, fields): the eight toolbar buttons follow the toolbar flag, New
//   taking the focus when it is on and Exit answering Esc; the form's fields, OK, Cancel
//   and list buttons follow the fields flag, Cancel answering Esc; the focus field takes
//   the focus when it is open; the browse set is closed; then, for forms under rights,
//   `ApplyFormRights` takes New, Edit and Delete away from a user without them.
// - New: SetEditMode(off, on), the form's clear, mode NEW. Edit: SetEditMode(off, on),
//   mode EDIT, the fields keep the record shown. Delete: SetEditMode(off, off), then only
//   the delete fields, OK and Cancel are open, mode DELETE. Cancel: SetEditMode(on, off),
//   browsing, the form's clear. Exit closes the form (its MDI window when it has one).
// - First, Previous, Next, Last browse a snapshot of the form's browse query and hand the
//   record under the cursor to the form's show.
//
// The form keeps its own fields, save and checks; `modeChanged` tells it when a mode was
// entered, so that it can add rules of its own (a category that closes boxes).
//
// Every way out of a record holding typed work is the same way out, the kit's `TypedWork`
// over the form: Cancel, Esc, the window's close button, Exit, and the program's own closing
// (ending, closing the company, Log Off) drop a record in NEW or EDIT with something typed or
// filled since it was begun, shown or saved only on the user's word ("Do You Want To Close
// Without Saving ?"), and so does a look-up in EDIT that would show another record over it
// (`mayShowLookedUp`). What was typed is taken as each record is begun or saved and as the
// form says it showed one (`recordShown`). OK in EDIT or DELETE saves or deletes the record
// shown under its own key, never under another key its look-up boxes were given and not
// looked up by (`mayWriteShown`).
class RecordModes : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QString stem; // "Area": the record modes' captions "Area [NEW]" ...
        QString browseCaption; // "Area Master"
        QAbstractButton *ok = nullptr;
        QAbstractButton *cancel = nullptr;
        // Whether the user's rights on the form narrow New, Edit and Delete (the voucher,
        // document and stock forms; the masters are not under rights).
        bool applyRights = false;
        // New empties the fields after the mode is set, so that what the form keeps in
        // NEW is kept from the record shown while browsing.
        bool clearAfterNewMode = false;
    };

    RecordModes(QWidget &form, RecordToolbar &toolbar, FormConventions &keys, Setup setup);

    // The controls the fields flag opens and closes: entry fields and list buttons (OK and
    // Cancel are always among them).
    void setFields(const QList<QWidget *> &fields) { m_fields = fields; }
    void addField(QWidget *field) { m_fields << field; }
    // The control that takes the focus when it is open after a change of mode: the box
    // records are found by, or the number box of a voucher.
    void setFocusField(QWidget *field) { m_focusField = field; }
    // Controls that SetEditMode closes whatever its fields flag (a form's rule opens them).
    void setClosedByEditMode(const QList<QWidget *> &controls) { m_closed = controls; }
    // What DELETE leaves open besides OK and Cancel (by default the focus field).
    void setDeleteFields(const QList<QWidget *> &fields) { m_deleteFields = fields; }

    // Asked first when Cancel is pressed: true when the form has dealt with it itself (a
    // voucher's Cancel only closes an open line editor, a master's grid leaves its row),
    // and the mode stays.
    void setCancelGuard(std::function<bool()> guard) { m_cancelGuard = std::move(guard); }
    // Buttons of the form's own beside the record toolbar that follow its flag (Copy).
    void setToolbarExtras(const QList<QWidget *> &extras) { m_toolbarExtras = extras; }

    // The form's own part: emptying its fields, showing a record of the browse set.
    void setClear(std::function<void()> clear) { m_clear = std::move(clear); }
    void setShow(std::function<void(const db::Rows::Row &)> show) { m_show = std::move(show); }
    // Where the toolbar's browse buttons read; the query is asked for at each opening.
    void setBrowse(db::Connection &connection, std::function<QString()> query);

    RecordMode mode() const { return m_mode; }
    // "NEW", "EDIT", "DELETE", or empty while browsing.
    QString tag() const { return recordModeTag(m_mode); }

    void setEditMode(bool toolbar, bool fields);
    void enterNew();
    void enterEdit();
    void enterDelete();
    void cancel();
    void exit();
    // After a successful OK: the fields are emptied, the focus field takes the focus when
    // open, the mode stays.
    void saved();
    // Ctrl+N in another form: New is pressed unless the form is in a record mode itself.
    void openForNew();

    // The box a record is looked up by (or the boxes, when a record is named by more than
    // one): in EDIT and DELETE what they hold is the look-up's, not the record's, and leaving asks
    // nothing about it. A row picked from such a box's list there looks the record up at once,
    // as the text typed does when the box is left: the Enter that picked it is the Enter that
    // loads it, and the focus moves on as after Enter.
    void setLookUpBox(QWidget *box) { setLookUpBoxes({ box }); }
    void setLookUpBoxes(const QList<QWidget *> &boxes);
    // The record shown was renamed in its look-up box: the box names it as it stands now.
    void lookUpBoxesNameShown();
    // What the form holds typed beyond its boxes and grids: a row typed in line editors and
    // not yet written to its grid.
    void setOpenTyped(std::function<bool()> typed);
    // The form showed a record (browsed to, or looked up): what it shows now is the record
    // as loaded, and only what is typed from here is asked about.
    void recordShown();
    // Something typed or filled since the record was begun, shown or saved.
    bool holdsTypedWork() const;
    // Whether `control` was typed into, chosen, ticked or filled since the record was begun,
    // shown or saved. What the user did not change of a record shown in EDIT is written back
    // as stored, not checked again by the rules for typed values: this tells the two apart.
    bool changed(const QWidget &control) const;
    // Whether leaving the record now would ask: NEW or EDIT with typed work. Asks nothing.
    bool asksBeforeClosing() const;
    // Leaving the record: asks when it would; true when the record may go.
    bool mayClose();
    // A look-up in EDIT is about to show the record its boxes name: true when it may (see
    // `TypedWork::mayShowLookedUp`). On false the form shows nothing: the record on it stays
    // as typed, and the look-up boxes name it.
    bool mayShowLookedUp();
    // OK is about to save: a form's OK asks this first. In EDIT and DELETE the record shown is
    // saved or deleted under its own key only; true when the look-up boxes name it, else the
    // save is refused (see `TypedWork::mayWriteShown`) and the boxes name it again.
    bool mayWriteShown();

    BrowseSet &browseSet() { return m_browse; }
    QWidget &form() const { return m_form; }

Q_SIGNALS:
    // A mode was entered (New, Edit, Delete, Cancel); the caption and tag are set.
    void modeChanged(vantrel::RecordMode mode);
    // A record was begun: the mode's entry is done, its clear and what the form does on
    // `modeChanged` (a date and number proposed) included.
    void recordBegun();
    // OK saved the record: the fields were emptied for the next one (`saved()`).
    void recordSaved();

protected:
    // The form's close (its close button, Exit, the main window closing it) that its typed
    // work let through closes the browse set.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMode(RecordMode mode);
    // The record of the mode just entered is begun: the baseline is taken, then the form told.
    void begin();
    void navigate(BrowseStep (*move)(BrowseSet &, db::Connection &, const QString &));
    void clear();

    QWidget &m_form;
    RecordToolbar &m_toolbar;
    FormConventions &m_keys;
    Setup m_setup;
    QList<QWidget *> m_fields;
    QList<QWidget *> m_deleteFields;
    QList<QWidget *> m_closed;
    QPointer<QWidget> m_focusField;
    std::function<void()> m_clear;
    std::function<bool()> m_cancelGuard;
    QList<QWidget *> m_toolbarExtras;
    std::function<void(const db::Rows::Row &)> m_show;
    db::Connection *m_connection = nullptr;
    std::function<QString()> m_query;
    BrowseSet m_browse;
    RecordMode m_mode = RecordMode::Browse;
    TypedWork *m_typed = nullptr;
    QList<QPointer<QWidget>> m_lookUpBoxes;
};

} // namespace vantrel
