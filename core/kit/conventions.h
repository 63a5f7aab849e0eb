#pragma once

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QShortcutEvent;
class QWidget;

namespace vantrel {

// The keyboard and focus conventions every form shares, installed once per form instead
// of being written into each form's handlers:
// - the apostrophe key is dropped in every control (names go into statements between
//   apostrophes);
// - Enter moves to the next control as Tab does, except in controls that handle Enter
//   themselves (buttons, grids and grid line editors);
// - Esc presses the form's cancel button without moving the focus; with a drop-down list
//   open it only closes the list;
// - F1, and the "..." button beside a list field, open the field's pick list; with the
//   company's automatic pick lists on, a key bringing typed text (a character of any
//   script, ui::isTypedText) into a list field opens the list searching for it; Ctrl+N
//   opens the field's master form for a new record;
// - Space opens a drop-down list;
// - numeric boxes pass digits, one decimal point and Backspace only; a box of figures
//   (amounts, rates, quantities) refuses a figure that no column keeps when it is left or
//   Enter is pressed in it, before its own check, with the focus kept in it;
// - a text box selects its whole text when it is visited afresh, never when the keys come
//   back to it with its window (core/kit/focusreturns.h), and drops the control
//   characters (all but tab and line breaks) that typing, pasting or dropping brings;
// - a field's check runs when the user is about to leave it for another control of the
//   form (Tab, Enter, a mouse click on another control, an access key). A check that
//   refuses keeps the focus in the field with its text selected, and the other control
//   is never reached: a click on OK does not press it. Esc still presses the cancel
//   button, and closing the form runs no check. Focus moved by the program itself, or
//   to another window (a message box, a dialog), runs no check, so a check is never
//   entered again while its own message box is open;
// - a click on a control that does not answer (a disabled button) does nothing: the focus
//   stays where it is.
class FormConventions : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // The input box is the one dialog whose keys keep the apostrophe.
        bool dropApostrophe = true;
    };

    // Installs the conventions on `form`; a second call gives back the first
    // installation. They live as long as the form.
    static FormConventions *install(QWidget *form);
    static FormConventions *install(QWidget *form, Options options);
    // The conventions of the form that holds `widget`, or nullptr.
    static FormConventions *of(const QWidget *widget);

    QWidget *form() const { return m_form; }

    // A field's check: shows its own message and answers false to refuse.
    using Check = std::function<bool()>;
    void setCheck(QWidget *field, Check check);

    // A control that the user may reach without the check of the field being left
    // (every control causes the check by default). A list field's own "..." button never
    // causes that field's check.
    void setCausesValidation(QWidget *control, bool causes);

    // Makes `field` a list field. `open` opens its pick list with a search key: the code of
    // the character typed (typed text of any script, a pair's two halves joined), for F1 the
    // key's shift state (1 Shift, 2 Ctrl, 4 Alt), 0 for the "..." button; the field takes
    // the focus again afterwards. `button` is the "..." button beside the field (no tab
    // stop), `masterForm` the master form that Ctrl+N opens for a new record (none when
    // empty).
    using OpenList = std::function<void(int searchKey)>;
    void setListField(QWidget *field, OpenList open, QAbstractButton *button = nullptr,
                      const QString &masterForm = {});
    // When typing into a list field may open its list, besides the company setting (a
    // master's own name field holds typing back in mode NEW). Always, unless set.
    void setPopUpTyping(QWidget *field, std::function<bool()> when);
    // The master form Ctrl+N opens from `field` (none when empty), besides its list.
    void setMasterForm(QWidget *field, const QString &masterForm);

    // Numeric boxes: digits, Backspace and (when `allowDecimal`) one decimal point. A box
    // with decimals holds an amount, rate or quantity and is held to the columns' limit.
    void setNumeric(QWidget *field, bool allowDecimal);
    // A box of a figure that takes any key (the term dialog's rate): held to the columns'
    // limit as a numeric box with decimals is.
    void setFigure(QWidget *field);
    // Whether the figure `box` holds fits the columns; when not, says so and keeps the
    // focus in the box. For a form that reads a box at a moment of its own.
    bool figureAccepted(QWidget *box);

    // Leaving `field` runs no check (nor the figure's limit) while `free` answers true for
    // the control the focus goes to: the editors of a grid row that nothing was typed into.
    void setLeavesFreely(QWidget *field, std::function<bool(QWidget *target)> free);

    // Controls that handle Enter themselves; buttons always do (check boxes do not).
    void setOwnsEnter(QWidget *control, bool owns = true);

    // The button that Esc presses (the toolbar's Exit while browsing, Cancel in a mode).
    void setCancelButton(QAbstractButton *button);

    // Whether the focus may leave the field it is in for `target`: runs that field's
    // check when it has one. A refusal leaves the focus in the field, text selected.
    bool mayLeave(QWidget *target);
    // Whether `field` may be left for `target`, as leaving it does: its check runs unless it
    // passed on this visit to the field with the text the field holds now (a click judged it
    // as the press came, before the focus moved), so a question is never asked twice.
    bool mayLeaveField(QWidget *field, QWidget *target);
    // While a check runs: the control its field is being left for (null when not known).
    QWidget *leavingFor() const { return m_leavingFor; }

    // Moves on from `field` to the next control in the tab order (the previous one when
    // not `forward`), as Tab pressed in it does: the field's check runs first. The move is
    // the form's own, whichever control holds the application's focus at this instant
    // (after a modal dialog the window below may not have it back yet); the control moved
    // to takes the focus when its window is active again. True when the focus moved.
    bool moveOn(QWidget *field, bool forward = true);

    // Opens the list of `field` as F1 does, with `searchKey`.
    void openList(QWidget *field, int searchKey);

    // Where the company setting "Auto Popup" is read (the company settings install it).
    static void setAutoPopupSource(std::function<bool()> source);
    static bool autoPopup();

Q_SIGNALS:
    // The list of `field` closed with a row chosen (the field holds the pick), however it
    // was opened.
    void picked(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Dispatcher;

    struct ListField
    {
        OpenList open;
        std::function<bool()> popUpTyping;
        QString masterForm;
        QPointer<QAbstractButton> button;
        QMetaObject::Connection clicked;
    };
    struct Control
    {
        Check check;
        std::optional<ListField> list;
        std::optional<bool> numericDecimals;
        bool figure = false; // an amount, rate or quantity: held to the columns' limit
        bool causesValidation = true;
        bool ownsEnter = false;
        std::function<bool(QWidget *target)> leavesFreely;
    };

    FormConventions(QWidget *form, Options options);
    Control &control(QWidget *widget);
    bool inForm(const QWidget *widget) const;
    // The nearest registered control at or above `widget` for which `has` holds.
    QWidget *registered(QWidget *widget, const std::function<bool(const Control &)> &has) const;
    bool causesValidation(QWidget *target, QWidget *field) const;
    // Whether moving to `target` leaves `field` (an open, shown field) and so runs its check.
    bool leaves(QWidget *field, QWidget *target) const;
    void keepFocusIn(const QPointer<QWidget> &field);
    QWidget *figureBoxAt(QWidget *widget) const;
    bool ownsEnter(QWidget *widget) const;
    QWidget *focusTargetOf(QWidget *widget) const;
    QWidget *nextInTabOrder(QWidget *from, bool forward) const;

    // mayLeave with the field being left named rather than taken from the focus.
    bool mayLeaveFrom(QWidget *focus, QWidget *target);
    bool keyPress(QWidget *widget, QKeyEvent *event);
    bool mousePress(QObject *receiver, QMouseEvent *event);
    bool shortcut(QObject *receiver, QShortcutEvent *event);
    bool isFormTarget(QObject *receiver) const;
    // Esc while a drop-down list of the form is open: the list closes, nothing else. False
    // when no list of the form is open.
    bool closeOpenList();
    // The drop-down list of the form that is open, if any.
    QWidget *openList() const;
    void focusIn(QWidget *widget);
    void dropControlCharacters(QWidget *widget);

    QWidget *m_form;
    Options m_options;
    QHash<const QWidget *, Control> m_controls;
    QPointer<QAbstractButton> m_cancel;
    bool m_checking = false;
    QPointer<QWidget> m_leavingFor;
    // The field whose check passed last on this visit to it, and its text then.
    QPointer<QWidget> m_passed;
    QString m_passedText;
    bool m_swallowRelease = false;
    // A press judged where it reached the window is not judged again where it reaches
    // the control (nor on its way up to the parents).
    ulong m_judgedPressAt = 0;
    QEvent::Type m_judgedPressType = QEvent::None;
    ulong m_refusedPressAt = 0;
    // A Tab that its receiver ignores travels up to the parents; it is judged once.
    const QEvent *m_lastTab = nullptr;
    QPointer<QWidget> m_lastTabReceiver;
};

} // namespace vantrel
