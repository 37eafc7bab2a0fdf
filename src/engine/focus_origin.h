#pragma once

class QWidget;

// Which widget held the keyboard focus before the one receiving it now. A
// focus event says why the focus came (a key, a click, the program) but not
// from where, and Qt has moved its focus widget on by the time the event
// arrives.

// Starts noting every widget that receives the focus; the first call
// installs the watch on the application.
void watchFocusOrigin();

// While a widget handles its focus-in event: the widget that had the focus
// before it, or null when none of the program's widgets had it.
QWidget* focusOrigin();

// Gives `control` the focus back as its window comes back: the focus comes
// from no control, so the control takes it as a return, not as an arrival
// from a control beside it.
void returnFocusTo(QWidget* control);
