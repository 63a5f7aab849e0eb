/*
 * Moves a record form between browsing, NEW, EDIT and DELETE. A toolbar click lands in one of the
 * enter methods, in exit() or in navigate(). Each change of mode first opens and closes controls
 * in setEditMode(), then stores and announces the mode in setMode(), and ends in begin(), which
 * takes the fields as the baseline for typed work. Because the baseline comes last, a date or
 * number the form fills in on modeChanged is not counted as typed. Questions about typed work go
 * to TypedWork.
 */
#include "core/kit/recordmodes.h"

#include "button/testbutton.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/placement.h"
#include "core/kit/recordtoolbar.h"
#include "core/kit/typedwork.h"
#include "core/catalogue/masternames.h"
#include "core/entry/messages.h"
#include "core/entry/notice.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace vantrel {

RecordModes::RecordModes(QWidget &form, RecordToolbar &toolbar, FormConventions &keys, Setup setup)
    : QObject(&form)
    , m_form(form)
    , m_toolbar(toolbar)
    , m_keys(keys)
    , m_setup(std::move(setup))
    , m_typed(new TypedWork(form))
{
    form.installEventFilter(this);
    // Typed work counts in NEW and EDIT; its filter, installed last, sees the close first.
    m_typed->setCounts([this] { return m_mode == RecordMode::New || m_mode == RecordMode::Edit; });
    m_typed->guardClose();
    // The lambdas are connected with this object as context, so Qt drops the connections when it
    // is destroyed. The four browse buttons differ only in the step function they hand to
    // navigate().
    const auto on = [this, &toolbar](RecordToolbar::Button which, auto slot) {
        connect(toolbar.button(which), &QAbstractButton::clicked, this, slot);
    };
    on(RecordToolbar::New, [this] { enterNew(); });
    on(RecordToolbar::Edit, [this] { enterEdit(); });
    on(RecordToolbar::Delete, [this] { enterDelete(); });
    on(RecordToolbar::Exit, [this] { exit(); });
    on(RecordToolbar::First, [this] { navigate(&MoveFirstRecord); });
    on(RecordToolbar::Previous, [this] { navigate(&MovePreviousRecord); });
    on(RecordToolbar::Next, [this] { navigate(&MoveNextRecord); });
    on(RecordToolbar::Last, [this] { navigate(&MoveLastRecord); });
    // A pick in a look-up box's list in EDIT or DELETE names the record to show: the box is left
    // as Enter leaves it, and its check shows the record (or asks about the typed work first).
    connect(&m_keys, &FormConventions::picked, this, [this](QWidget *field) {
        // In NEW and while browsing a pick names no record to load, so the focus stays where it
        // is.
        if (m_mode != RecordMode::Edit && m_mode != RecordMode::Delete)
            return;
        // The boxes are held as QPointer: one that has been deleted reads as null and no longer
        // matches the picked field.
        if (std::any_of(m_lookUpBoxes.cbegin(), m_lookUpBoxes.cend(),
                        [field](const auto &box) { return box == field; }))
            m_keys.moveOn(field);
    });
    // Cancel leaves the record as Esc does: a field's refusal never holds the click back.
    if (m_setup.cancel) {
        connect(m_setup.cancel, &QAbstractButton::clicked, this, &RecordModes::cancel);
        m_keys.setCausesValidation(m_setup.cancel, false);
    }
}

// The connection is kept by address, both here and inside the key comparison, so it must stay
// alive until another call replaces the two together.
void RecordModes::setBrowse(db::Connection &connection, std::function<QString()> query)
{
    m_connection = &connection;
    m_query = std::move(query);
    // The look-up boxes name records of these books, which tell keys apart as they store them.
    m_typed->setSameKey([&connection](const QString &one, const QString &other) {
        return masters::sameName(connection, one, other);
    });
}

void RecordModes::clear()
{
    if (m_clear)
        m_clear();
}

void RecordModes::setEditMode(bool toolbar, bool fields)
{
    // New is enabled ahead of the loop because a disabled widget cannot take the focus. It takes
    // the focus before the fields are closed, so Qt does not have to move the focus on from a
    // field being disabled.
    QAbstractButton *newButton = m_toolbar.button(RecordToolbar::New);
    newButton->setEnabled(toolbar);
    if (toolbar)
        newButton->setFocus(Qt::OtherFocusReason);
    for (QAbstractButton *button : m_toolbar.buttons())
        button->setEnabled(toolbar);
    for (QWidget *extra : std::as_const(m_toolbarExtras))
        extra->setEnabled(toolbar);
    if (toolbar)
        m_keys.setCancelButton(m_toolbar.button(RecordToolbar::Exit));

    // Works on a copy, so OK and Cancel are not added to m_fields again at every change of mode.
    // Either button may be null in the setup, hence the check in the loop.
    QList<QWidget *> controls = m_fields;
    controls << m_setup.ok << m_setup.cancel;
    for (QWidget *control : std::as_const(controls)) {
        if (control)
            control->setEnabled(fields);
    }
    // Runs after the fields loop, so a control in both lists ends up closed even when the fields
    // flag is on.
    for (QWidget *control : std::as_const(m_closed))
        control->setEnabled(false);
    if (fields && m_setup.cancel)
        m_keys.setCancelButton(m_setup.cancel);

    // In NEW and EDIT an open focus field takes the focus here. When the loops above closed it,
    // the focus New was given stands.
    if (m_focusField && m_focusField->isEnabled())
        m_focusField->setFocus(Qt::OtherFocusReason);
    m_browse.close();
    if (m_setup.applyRights)
        ApplyFormRights(m_form);
}

// The mode, the look-up state and the caption are all set before the signal goes out, so a slot
// connected to modeChanged already sees the new mode in mode() and tag().
void RecordModes::setMode(RecordMode mode)
{
    m_mode = mode;
    // In EDIT and DELETE the look-up boxes name the record shown, which Ok saves or deletes
    // under its own key only.
    m_typed->setLookingUp(mode == RecordMode::Edit || mode == RecordMode::Delete);
    m_form.setWindowTitle(mode == RecordMode::Browse ? m_setup.browseCaption
                                                     : recordModeCaption(m_setup.stem, mode));
    Q_EMIT modeChanged(mode);
}

void RecordModes::enterNew()
{
    setEditMode(false, true);
    // The order decides what survives. Here the slots of modeChanged run while the old record is
    // still in the fields, and the clear follows. In the other branch the fields are emptied
    // first, so values proposed on modeChanged stay.
    if (m_setup.clearAfterNewMode) {
        setMode(RecordMode::New);
        clear();
    } else {
        clear();
        setMode(RecordMode::New);
    }
    begin();
}

void RecordModes::enterEdit()
{
    // The fields keep the record shown, if any.
    setEditMode(false, true);
    setMode(RecordMode::Edit);
    begin();
}

void RecordModes::enterDelete()
{
    setEditMode(false, false);
    // Everything was closed just above, so what DELETE needs is reopened one by one. With no
    // delete fields set and a focus field present, the list is the focus field, OK and Cancel.
    QList<QWidget *> open = m_deleteFields;
    if (open.isEmpty() && m_focusField)
        open << m_focusField;
    open << m_setup.ok << m_setup.cancel;
    for (QWidget *control : std::as_const(open)) {
        if (control)
            control->setEnabled(true);
    }
    // setEditMode() hands Esc to Cancel only with the fields flag on, and it skips a closed focus
    // field, so both steps are done here, after the controls are open.
    if (m_setup.cancel)
        m_keys.setCancelButton(m_setup.cancel);
    setMode(RecordMode::Delete);
    if (m_focusField)
        m_focusField->setFocus(Qt::OtherFocusReason);
    begin();
}

// Both questions come before anything changes: if the guard has dealt with the click, or the user
// keeps the typed work, the mode, fields and browse set stay as they were.
void RecordModes::cancel()
{
    if (m_cancelGuard && m_cancelGuard())
        return;
    if (!mayClose())
        return;
    setEditMode(true, false);
    setMode(RecordMode::Browse);
    clear();
    begin();
}

void RecordModes::exit()
{
    closeForm(&m_form);
}

// The baseline is taken after the clear, so the emptied fields count as untouched and the next
// record can be typed in the same mode.
void RecordModes::saved()
{
    clear();
    if (m_focusField && m_focusField->isEnabled())
        m_focusField->setFocus(Qt::OtherFocusReason);
    m_typed->take();
    Q_EMIT recordSaved();
}

// New is disabled during a record mode, and may be for a user without the right to it; the call
// then does nothing. Otherwise the real button is clicked, so the form enters NEW by the same path
// as from the toolbar.
void RecordModes::openForNew()
{
    QAbstractButton *newButton = m_toolbar.button(RecordToolbar::New);
    if (!newButton->isEnabled())
        return;
    newButton->setFocus(Qt::OtherFocusReason);
    newButton->click();
}

void RecordModes::begin()
{
    m_typed->take();
    Q_EMIT recordBegun();
}

void RecordModes::setLookUpBoxes(const QList<QWidget *> &boxes)
{
    // The list is kept twice: here to recognise a pick from a look-up box, and in TypedWork to
    // leave those boxes out of the typed work.
    m_lookUpBoxes.clear();
    for (QWidget *box : boxes)
        m_lookUpBoxes << box;
    m_typed->setLookUpBoxes(boxes);
}

void RecordModes::lookUpBoxesNameShown()
{
    m_typed->lookUpBoxesNameShown();
}

void RecordModes::setOpenTyped(std::function<bool()> typed)
{
    m_typed->setOpenTyped(std::move(typed));
}

void RecordModes::recordShown()
{
    m_typed->take();
}

bool RecordModes::holdsTypedWork() const
{
    return m_typed->holdsTypedWork();
}

bool RecordModes::changed(const QWidget &control) const
{
    return m_typed->changed(control);
}

bool RecordModes::asksBeforeClosing() const
{
    return m_typed->asksBeforeClosing();
}

bool RecordModes::mayClose()
{
    return m_typed->mayClose();
}

bool RecordModes::mayShowLookedUp()
{
    return m_typed->mayShowLookedUp();
}

bool RecordModes::mayWriteShown()
{
    return m_typed->mayWriteShown();
}

bool RecordModes::eventFilter(QObject *watched, QEvent *event)
{
    // A close that TypedWork refuses does not reach this point, because its filter runs first and
    // consumes the event. A form that stays open therefore keeps its browse set.
    if (watched == &m_form && event->type() == QEvent::Close)
        m_browse.close();
    return QObject::eventFilter(watched, event);
}

void RecordModes::navigate(BrowseStep (*move)(BrowseSet &, db::Connection &, const QString &))
{
    if (!m_connection || !m_query)
        return;
    // The query is built anew for each step. The notice is passed on even when the cursor did not
    // move, while the form's show runs only after a move, when there is a current record.
    const BrowseStep step = move(m_browse, *m_connection, m_query());
    showNotice(step.notice);
    if (step.moved && m_show)
        m_show(m_browse.current());
}

} // namespace vantrel
