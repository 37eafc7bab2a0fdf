#pragma once

#include <QString>

#include <functional>

class QEvent;
class QFocusEvent;
class QLineEdit;
class QWidget;

// What a focus event means to the control it reaches. The toolkit sends a
// focus-out and a focus-in for many changes that are no move of the user's
// between controls; only a move runs a control's entry or leave handlers
// (selection, trim, check, recalculation, status text, scroll, opening list).
// Every control with such handlers asks here, so that all of them take each
// change alike.
enum class FocusStep {
    // Into or out of the control: by the keyboard, a click, the program, or
    // coming back from another child window of the program.
    Move,
    // The control keeps the focus as far as the user can tell: another
    // top-level window or a popup had the activation (another program, a
    // message box, a list), or the menu bar had the keys (Alt, a menu); the
    // window's frame held the focus for a moment; the program handed the
    // focus back to the control the user works in, or the toolkit pushed it
    // on from a control disabled under it.
    Return,
    // The focus leaves the control the user works in as its window is being
    // minimised or hidden: what the leave makes of the value happens, but
    // nothing that shows (selection, status text, headings) changes.
    Hiding,
    // The focus passes through a control of a window that is being
    // minimised or hidden.
    Passing,
};

// Starts the watch every step is judged by; the first call installs it on
// the application. Without it each event is judged by its reason alone.
void watchFocusSteps();

// The step a focus-in or focus-out event, while `control` handles it, stands for.
FocusStep focusStep(const QWidget* control, const QFocusEvent* event);
inline bool movesFocus(const QWidget* control, const QFocusEvent* event)
{
    return focusStep(control, event) == FocusStep::Move;
}

// Whether a control's handlers tidy its value (trim, Change step) at this
// step: at a move, and as its window hides with it holding the focus.
inline bool tidiesValue(FocusStep step) { return step == FocusStep::Move || step == FocusStep::Hiding; }

// The step a focus event stands for; any other event moves no focus and
// counts as a move, so its handlers run.
FocusStep focusStepOf(const QWidget* control, const QEvent* event);

// While a widget handles its focus-in event: the widget that had the focus
// before it, or null when none of the program's widgets had it.
QWidget* focusOrigin();

// The control that holds the focus for its window while `widget` has it:
// the control whose own popup (a choice box's open list) `widget` is in, or
// else `widget` itself.
QWidget* focusHolder(QWidget* widget);

// Gives `control` the focus as its window comes back: an entry that comes
// from no control, not an arrival from a control beside it.
void returnFocusTo(QWidget* control);

// Gives the focus back to `control`, the one the user works in, from where
// the toolkit, the window's frame or a refused leave put it: a return, no
// entry, and the control it comes from had it for no entry either, so it
// sees no leave.
void handFocusBack(QWidget* control);
// Runs `steps` that bring the user back to the window and control they
// worked in: every focus change on the way is a return, so no control runs
// an entry (which would select a box's text) or a leave.
void handingFocusBack(const std::function<void()>& steps);

// Whether the toolkit itself gave `control` the focus of its window, passing
// it on from a control disabled under it, and the program has chosen no other
// since; true also while the window is inactive and no focus event was sent.
bool focusPushedOnto(const QWidget* control);

// A text box's selection and the side its caret stands on, kept while the
// box is left: the toolkit drops the selection at a leave.
struct TextSelection {
    QString text;
    int start = -1;
    int length = 0;
    bool caretAtStart = false;
    int caret = -1;

    static TextSelection of(const QLineEdit* box);
    // Of the text box `control` is or holds; empty for any other control.
    static TextSelection ofControl(QWidget* control);
    // Puts it back, only over the text it was made in.
    void restoreTo(QLineEdit* box) const;
    // The same, and the caret where nothing was selected: the box as the
    // user left it.
    void putBack(QLineEdit* box) const;
};

// The text box a control is, or the one an editable choice box holds; null
// for any other control.
QLineEdit* textBoxOf(QWidget* control);
