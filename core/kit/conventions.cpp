#include "core/kit/conventions.h"

#include "button/testbutton.h"

#include "core/entry/amount.h"
#include "core/kit/focusreturns.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/keyboard.h"
#include "core/kit/masterforms.h"
#include "core/kit/modal.h"
#include "core/kit/wholecharacters.h"
#include "core/entry/messages.h"
#include "core/entry/numerickey.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/typedtext.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QShortcut>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vantrel {

namespace {

std::function<bool()> &autoPopupSource()
{
    static std::function<bool()> source;
    return source;
}

QString editText(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return {};
}

// The property that marks a text box whose control characters are dropped.
const char *const ControlFilterProperty = "vantrelDropsControlCharacters";

// Keys that carry a character but are moves or commands rather than typing.
bool isCommandKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

// One application event filter hands every event to the conventions of every open form,
// newest first as the application's own filters would be. A check may open a dialog that
// installs conventions of its own while the application is handing an event round its
// filters; had each form a filter of its own, the list would change under that round and
// the same event would reach the form's conventions a second time.
class FormConventions::Dispatcher : public QObject
{
public:
    static Dispatcher &instance()
    {
        static QPointer<Dispatcher> dispatcher;
        if (!dispatcher) {
            dispatcher = new Dispatcher(qApp);
            qApp->installEventFilter(dispatcher);
        }
        return *dispatcher;
    }

    void add(FormConventions *conventions) { m_conventions.prepend(conventions); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every text box of the program, in a form or not.
        if (event->type() == QEvent::Polish) {
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                keepWholeCharacters(box);
        }
        noteIncomingText(watched, event);
        // Before any form handles it: whether the focus comes back or visits afresh, judged by
        // the user's last key or press.
        noteInput(*watched, *event);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto *widget = qobject_cast<QWidget *>(watched);
            const auto &focusEvent = *static_cast<QFocusEvent *>(event);
            if (widget
                && (event->type() == QEvent::FocusIn ? noteFocusIn(*widget, focusEvent) : noteFocusOut(*widget, focusEvent)))
                return true;
        }
        m_conventions.removeAll(nullptr);
        // A new press anywhere ends the wait for the release of an earlier refused one.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            for (const QPointer<FormConventions> &each : std::as_const(m_conventions)) {
                if (each)
                    each->m_swallowRelease = false;
            }
        }
        // A copy: a handler may open or close forms.
        const QList<QPointer<FormConventions>> conventions = m_conventions;
        for (const QPointer<FormConventions> &each : conventions) {
            if (each && each->eventFilter(watched, event))
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;
    QList<QPointer<FormConventions>> m_conventions;
};

FormConventions::FormConventions(QWidget *form, Options options)
    : QObject(form)
    , m_form(form)
    , m_options(options)
{
    setObjectName(QStringLiteral("FormConventions"));
    Dispatcher::instance().add(this);
}

FormConventions *FormConventions::install(QWidget *form)
{
    return install(form, Options {});
}

FormConventions *FormConventions::install(QWidget *form, Options options)
{
    if (auto *existing = form->findChild<FormConventions *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FormConventions(form, options);
}

FormConventions *FormConventions::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *found = w->findChild<FormConventions *>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    }
    return nullptr;
}

void FormConventions::setAutoPopupSource(std::function<bool()> source)
{
    autoPopupSource() = std::move(source);
}

bool FormConventions::autoPopup()
{
    const auto &source = autoPopupSource();
    return source && source();
}

FormConventions::Control &FormConventions::control(QWidget *widget)
{
    if (!m_controls.contains(widget)) {
        connect(widget, &QObject::destroyed, this, [this, widget] { m_controls.remove(widget); });
    }
    return m_controls[widget];
}

void FormConventions::setCheck(QWidget *field, Check check)
{
    control(field).check = std::move(check);
}

void FormConventions::setLeavesFreely(QWidget *field, std::function<bool(QWidget *target)> free)
{
    control(field).leavesFreely = std::move(free);
}

void FormConventions::setCausesValidation(QWidget *control_, bool causes)
{
    control(control_).causesValidation = causes;
}

void FormConventions::setListField(QWidget *field, OpenList open, QAbstractButton *button,
                                   const QString &masterForm)
{
    Control &c = control(field);
    if (c.list)
        disconnect(c.list->clicked);
    ListField list { std::move(open), c.list ? c.list->popUpTyping : nullptr, masterForm, button, {} };
    if (button) {
        button->setFocusPolicy(Qt::ClickFocus);
        QPointer<QWidget> guard(field);
        list.clicked = connect(button, &QAbstractButton::clicked, this, [this, guard] {
            if (guard)
                openList(guard, 0);
        });
    }
    c.list = std::move(list);
}

void FormConventions::setMasterForm(QWidget *field, const QString &masterForm)
{
    Control &c = control(field);
    if (!c.list)
        c.list = ListField {};
    c.list->masterForm = masterForm;
}

void FormConventions::setPopUpTyping(QWidget *field, std::function<bool()> when)
{
    Control &c = control(field);
    if (!c.list)
        c.list = ListField {};
    c.list->popUpTyping = std::move(when);
}

void FormConventions::setNumeric(QWidget *field, bool allowDecimal)
{
    Control &c = control(field);
    c.numericDecimals = allowDecimal;
    c.figure = allowDecimal;
}

void FormConventions::setFigure(QWidget *field)
{
    control(field).figure = true;
}

void FormConventions::setOwnsEnter(QWidget *control_, bool owns)
{
    control(control_).ownsEnter = owns;
}

void FormConventions::setCancelButton(QAbstractButton *button)
{
    if (auto *previous = qobject_cast<pressel::TestButton *>(m_cancel.data()); previous && previous != button)
        previous->setCancel(false);
    m_cancel = button;
    if (auto *command = qobject_cast<pressel::TestButton *>(button))
        command->setCancel(true);
}

bool FormConventions::inForm(const QWidget *widget) const
{
    return widget && (widget == m_form || m_form->isAncestorOf(widget));
}

QWidget *FormConventions::registered(QWidget *widget, const std::function<bool(const Control &)> &has) const
{
    for (QWidget *w = widget; w && inForm(w); w = w->parentWidget()) {
        const auto found = m_controls.constFind(w);
        if (found != m_controls.cend() && has(*found))
            return w;
        if (w == m_form)
            break;
    }
    return nullptr;
}

bool FormConventions::causesValidation(QWidget *target, QWidget *field) const
{
    const auto list = m_controls.value(field).list;
    for (QWidget *w = target; w && inForm(w); w = w->parentWidget()) {
        if (list && list->button == w)
            return false;
        const auto found = m_controls.constFind(w);
        if (found != m_controls.cend() && !found->causesValidation)
            return false;
        if (w == m_form)
            break;
    }
    return true;
}

bool FormConventions::ownsEnter(QWidget *widget) const
{
    // A check box is ticked by Space; Enter moves on from it as from a text box.
    if (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QCheckBox *>(widget))
        return true;
    // Grids and the line editors laid over them say so themselves.
    for (QWidget *w = widget; w && inForm(w); w = w->parentWidget()) {
        if (w->property(ui::Grid::HandlesEnterProperty).toBool())
            return true;
        if (w == m_form)
            break;
    }
    return registered(widget, [](const Control &c) { return c.ownsEnter; }) != nullptr;
}

// The control that a mouse press on `widget` gives the focus to: the widget itself or
// the nearest parent that takes the focus on a click. Buttons count even when they take
// no focus, since a click on them acts. A disabled control takes nothing.
QWidget *FormConventions::focusTargetOf(QWidget *widget) const
{
    for (QWidget *w = widget; w && inForm(w); w = w->parentWidget()) {
        if (!w->isEnabled())
            return nullptr;
        if (qobject_cast<QAbstractButton *>(w) || (w->focusPolicy() & Qt::ClickFocus))
            return w;
        if (w == m_form)
            break;
    }
    return nullptr;
}

QWidget *FormConventions::nextInTabOrder(QWidget *from, bool forward) const
{
    QWidget *current = from;
    for (int guard = 0; guard < 10000; ++guard) {
        current = forward ? current->nextInFocusChain() : current->previousInFocusChain();
        if (!current || current == from)
            return nullptr;
        if (current->window() != from->window())
            continue;
        if ((current->focusPolicy() & Qt::TabFocus) && current->isEnabled() && current->isVisible())
            return current;
    }
    return nullptr;
}

bool FormConventions::mayLeave(QWidget *target)
{
    return mayLeaveFrom(QApplication::focusWidget(), target);
}

namespace {

QString textOf(const QWidget *field)
{
    const auto *box = qobject_cast<const QLineEdit *>(field);
    return box ? box->text() : QString();
}

} // namespace

bool FormConventions::mayLeaveField(QWidget *field, QWidget *target)
{
    return mayLeaveFrom(field, target);
}

bool FormConventions::moveOn(QWidget *field, bool forward)
{
    if (!field || !inForm(field))
        return false;
    QWidget *target = nextInTabOrder(field, forward);
    if (!target || !mayLeaveFrom(field, target))
        return false;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool FormConventions::mayLeaveFrom(QWidget *focus, QWidget *target)
{
    if (m_checking)
        return true;
    if (!inForm(focus))
        return true;
    if (QWidget *free = registered(focus, [](const Control &c) { return bool(c.leavesFreely); });
        free && m_controls.value(free).leavesFreely(target))
        return true;
    // A figure box refuses a figure no column keeps before its own check reads it.
    if (QWidget *figure = figureBoxAt(focus); figure && leaves(figure, target) && !figureAccepted(figure))
        return false;
    QWidget *field = registered(focus, [](const Control &c) { return bool(c.check); });
    if (!field || !leaves(field, target))
        return true;

    // A check that passed on this visit to the field, with the text it holds now, is not
    // run again: a click whose question took the button's release away is made again.
    if (field == m_passed && textOf(field) == m_passedText)
        return true;
    const Check check = m_controls.value(field).check;
    QPointer<QWidget> guard(field);
    bool accepted = false;
    {
        const QScopedValueRollback<bool> checking(m_checking, true);
        const QScopedValueRollback<QPointer<QWidget>> leaving(m_leavingFor, target);
        // A check that meets a database failure shows the server's text, and one whose
        // figures do not fit says so; either keeps the user in the field.
        try {
            accepted = check();
        } catch (const db::Error &error) {
            showError(error.serverText());
        } catch (const decimal::FigureTooLarge &) {
            showInformation(decimal::tooLargeMessage());
        }
    }
    if (!accepted) {
        keepFocusIn(guard);
        return false;
    }
    m_passed = guard;
    m_passedText = textOf(guard);
    return true;
}

bool FormConventions::leaves(QWidget *field, QWidget *target) const
{
    if (target && (target == field || field->isAncestorOf(target)))
        return false;
    if (target && !causesValidation(target, field))
        return false;
    return field->isEnabled() && field->isVisible();
}

void FormConventions::keepFocusIn(const QPointer<QWidget> &field)
{
    if (!field)
        return;
    QWidget *holder = QApplication::focusWidget();
    // Right after a message box has closed, the form's window may not be active again
    // yet and no widget has the focus: the field is given it back all the same.
    if (!holder || !(holder == field || field->isAncestorOf(holder))) {
        field->setFocus(Qt::OtherFocusReason);
        holder = field->focusProxy() ? field->focusProxy() : field.data();
    }
    SelectAllText(holder);
}

QWidget *FormConventions::figureBoxAt(QWidget *widget) const
{
    return registered(widget, [](const Control &c) { return c.figure; });
}

bool FormConventions::figureAccepted(QWidget *box)
{
    if (figureFits(editText(box)))
        return true;
    QPointer<QWidget> guard(box);
    {
        const QScopedValueRollback<bool> checking(m_checking, true);
        showInformation(decimal::tooLargeMessage());
    }
    keepFocusIn(guard);
    return false;
}

void FormConventions::openList(QWidget *field, int searchKey)
{
    const auto found = m_controls.constFind(field);
    if (found == m_controls.cend() || !found->list || !found->list->open)
        return;
    const auto open = found->list->open;
    QPointer<QWidget> guard(field);
    const int chosenBefore = pickListChoices();
    try {
        open(searchKey);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    if (guard && guard->isEnabled() && guard->isVisible()) {
        guard->setFocus(Qt::OtherFocusReason);
        if (pickListChoices() != chosenBefore)
            Q_EMIT picked(guard);
    }
}

bool FormConventions::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && inForm(widget) && keyPress(widget, static_cast<QKeyEvent *>(event));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return mousePress(watched, static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        // Only the release of the refused press, which comes back to the form's window; a
        // message box shown meanwhile keeps its own clicks.
        if (m_swallowRelease && isFormTarget(watched)) {
            m_swallowRelease = false;
            return true;
        }
        return false;
    case QEvent::Shortcut:
        return shortcut(watched, static_cast<QShortcutEvent *>(event));
    case QEvent::ShortcutOverride: {
        // Esc with a list of the form dropped down is the list's key alone: taken here, it
        // reaches the list as a key press (which closes it) before any shortcut sees it. A
        // drop-down list would otherwise close itself on the override and leave the same
        // Esc to the form's Cancel.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier) && openList()) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::Polish: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && inForm(widget))
            dropControlCharacters(widget);
        return false;
    }
    case QEvent::FocusIn: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && inForm(widget)) {
            dropControlCharacters(widget);
            focusIn(widget);
        }
        return false;
    }
    default:
        return false;
    }
}

bool FormConventions::keyPress(QWidget *widget, QKeyEvent *event)
{
    if (m_checking)
        return false;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));

    if (key == Qt::Key_Escape && plain && closeOpenList())
        return true;
    if (key == Qt::Key_Escape && plain && m_cancel && m_cancel->isEnabled() && m_cancel->isVisible()) {
        m_cancel->click();
        return true;
    }

    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && plain) {
        const bool travelling = event == m_lastTab && m_lastTabReceiver && widget != m_lastTabReceiver
            && widget->isAncestorOf(m_lastTabReceiver);
        if (travelling)
            return false;
        m_lastTab = event;
        m_lastTabReceiver = widget;
        const bool forward = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        return !mayLeave(nextInTabOrder(widget, forward));
    }

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter on a figure no column keeps goes nowhere, whoever handles Enter there.
        if (QWidget *figure = figureBoxAt(widget); figure && !figureAccepted(figure))
            return true;
        if (ownsEnter(widget))
            return false;
        PressKey(9);
        return true;
    }

    QWidget *listField = registered(widget, [](const Control &c) { return c.list.has_value(); });
    if (key == Qt::Key_F1 && listField) {
        openList(listField, shiftState(modifiers));
        return true;
    }
    if (key == Qt::Key_N && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)
        && listField) {
        const QString masterForm = m_controls.value(listField).list->masterForm;
        if (masterForm.isEmpty())
            return false;
        OpenMasterForNew(masterForm, m_form, listField);
        return true;
    }

    const QString text = event->text();
    if (text.isEmpty() || isCommandKey(key))
        return false;
    // The one character the key brings, a pair's two halves joined; 0 when it brings several.
    const char32_t code = ui::afterFirstCharacter(text).isEmpty() ? ui::firstCharacter(text) : 0;

    if (code == '\'' && m_options.dropApostrophe)
        return true;

    if (code == ' ' && plain) {
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !combo->isEditable()) {
            combo->showPopup();
            return true;
        }
    }

    // Typed text of any script opens the list as an ASCII letter does, its first character the
    // search key. A key that brings several characters (a keyboard's key for a conjunct) has
    // the rest searched for in the list, as if typed there next.
    if (listField && plain && ui::isTypedText(text) && autoPopup()) {
        const auto popUpTyping = m_controls.value(listField).list->popUpTyping;
        if (!popUpTyping || popUpTyping()) {
            const QStringView rest = ui::afterFirstCharacter(text);
            if (!rest.isEmpty())
                keepKeyForTheList(std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_unknown, modifiers,
                                                              rest.toString()));
            openList(listField, int(ui::firstCharacter(text)));
            dropKeysKeptForTheList();
            return true;
        }
    }

    if (QWidget *numeric
        = registered(widget, [](const Control &c) { return c.numericDecimals.has_value(); })) {
        const bool decimals = *m_controls.value(numeric).numericDecimals;
        if (FilterNumericKey(editText(widget), int(code), decimals) == 0)
            return true;
    }
    return false;
}

bool FormConventions::mousePress(QObject *receiver, QMouseEvent *event)
{
    QWidget *hit = nullptr;
    if (auto *window = qobject_cast<QWindow *>(receiver)) {
        // The press reaches the window before the window system gives the focus to the
        // control under the pointer: judge it here, while the focus is still in place.
        QWidget *top = m_form->window();
        if (top->windowHandle() != window)
            return false;
        hit = top->childAt(event->position().toPoint());
        if (!hit)
            hit = top;
    } else {
        hit = qobject_cast<QWidget *>(receiver);
    }
    if (!inForm(hit) || m_checking)
        return false;
    m_swallowRelease = false;
    // A press on a control that does not answer (New in the middle of an entry) goes nowhere
    // while the form holds the focus. Passed on, the window system gives the focus to the
    // nearest window around it that takes clicks, the form's child window, which hands it on
    // to a box of its choosing: the field left runs its check and takes in the open row, and
    // the next keys land in a box the user never chose, or replace the text they came back to.
    if (!hit->isEnabled() && inForm(QApplication::focusWidget())) {
        m_swallowRelease = QGuiApplication::mouseButtons().testFlag(event->button());
        return true;
    }
    const ulong at = event->timestamp();
    if (at != 0 && at == m_judgedPressAt && event->type() == m_judgedPressType)
        return false;
    // The second press of a double click whose first press was refused goes nowhere:
    // the user was answering the check's message meanwhile.
    if (event->type() == QEvent::MouseButtonDblClick && m_refusedPressAt != 0
        && at - m_refusedPressAt <= ulong(QApplication::doubleClickInterval())) {
        m_swallowRelease = true;
        return true;
    }
    m_judgedPressAt = at;
    m_judgedPressType = event->type();
    QWidget *target = focusTargetOf(hit);
    if (!target)
        return false;
    const int messagesBefore = messagesShown();
    if (mayLeave(target)) {
        m_refusedPressAt = 0;
        // The check put a message before the user (a question answered Yes) and the button
        // went up over it: the control would take this press and never its release. A
        // button so pressed is clicked here, as the user meant, rather than left half done.
        auto *button = qobject_cast<QAbstractButton *>(target);
        if (button && messagesShown() != messagesBefore && button->isEnabled() && button->isVisible()
            && !QGuiApplication::mouseButtons().testFlag(event->button())) {
            button->click();
            return true;
        }
        return false;
    }
    m_refusedPressAt = at;
    // The release of this press is kept from the form, unless it has already come: when the
    // check showed a message box, the user's button went up over the box.
    m_swallowRelease = QGuiApplication::mouseButtons().testFlag(event->button());
    return true;
}

bool FormConventions::isFormTarget(QObject *receiver) const
{
    if (auto *window = qobject_cast<QWindow *>(receiver))
        return m_form->window()->windowHandle() == window;
    return inForm(qobject_cast<QWidget *>(receiver));
}

bool FormConventions::shortcut(QObject *receiver, QShortcutEvent *event)
{
    // Esc and Enter pressing the form's Cancel or Default button move no focus. In a child
    // window of the main window the Cancel button's Esc still counts while a drop-down list
    // of the form is open (the focus stays on the list's box on some window systems): Esc
    // then closes the list, and only the list.
    const QKeySequence key = event->key();
    if (key == QKeySequence(Qt::Key_Escape) && isFormTarget(receiver) && closeOpenList())
        return true;
    if (key == QKeySequence(Qt::Key_Escape) || key == QKeySequence(Qt::Key_Return)
        || key == QKeySequence(Qt::Key_Enter))
        return false;

    QWidget *target = nullptr;
    if (auto *shortcut_ = qobject_cast<QShortcut *>(receiver))
        target = qobject_cast<QWidget *>(shortcut_->parent());
    else
        target = qobject_cast<QWidget *>(receiver);
    if (!inForm(target))
        return false;
    if (auto *label = qobject_cast<QLabel *>(target))
        target = label->buddy();
    if (!target || !inForm(target))
        return false;
    if (!qobject_cast<QAbstractButton *>(target) && !(target->focusPolicy() & Qt::TabFocus))
        return false;
    return !mayLeave(target);
}

QWidget *FormConventions::openList() const
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return nullptr;
    // A drop-down list is a window of its own whose parent is its box.
    for (QWidget *w = popup->parentWidget(); w; w = w->parentWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && inForm(combo))
            return popup;
    }
    return inForm(popup->parentWidget()) ? popup : nullptr;
}

bool FormConventions::closeOpenList()
{
    QWidget *popup = openList();
    if (!popup)
        return false;
    for (QWidget *w = popup->parentWidget(); w; w = w->parentWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->hidePopup();
            return true;
        }
    }
    popup->close();
    return true;
}

void FormConventions::dropControlCharacters(QWidget *widget)
{
    auto *box = qobject_cast<QLineEdit *>(widget);
    if (!box || box->property(ControlFilterProperty).toBool())
        return;
    box->setProperty(ControlFilterProperty, true);
    // Whatever reaches the box by typing, pasting or dropping: a control character in a
    // stored text is nothing a user meant, and PostgreSQL refuses some of them.
    connect(box, &QLineEdit::textEdited, this, [box](const QString &text) {
        const QString kept = withoutControlCharacters(text);
        if (kept.size() == text.size())
            return;
        const int cursor = box->cursorPosition();
        const int dropped = int(text.size() - kept.size());
        box->setText(kept);
        box->setCursorPosition(std::max(0, cursor - dropped));
    });
}

void FormConventions::focusIn(QWidget *widget)
{
    // The keys given back to the control as its window comes back: nothing is selected
    // and the visit goes on.
    if (focusComesBack(widget))
        return;
    // A new visit to the field: its check runs again when it is left.
    if (widget == m_passed)
        m_passed.clear();
    if (!qobject_cast<QLineEdit *>(widget) && !qobject_cast<QAbstractSpinBox *>(widget))
        return;
    // After the box has handled its own focus-in, which moves the cursor of a masked box;
    // unless a key was typed into it meanwhile (the key that opened a grid's line), which the
    // next key would otherwise replace.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (edit)
        edit->setModified(false);
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(0, this, [guard, edit] {
        if (guard && guard->hasFocus() && !(edit && edit->isModified()))
            SelectAllText(guard);
    });
}

} // namespace vantrel
