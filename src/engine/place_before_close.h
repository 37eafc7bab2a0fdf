#pragma once

#include "engine/focus_steps.h"
#include "platform/messages.h"

#include <QPointer>

class ChildWindow;
class QWidget;

// Where the user was as they asked for a close (the program's exit, a
// window's Escape, frame or menu): the active window, its control, and the
// box's text, caret and selection. On the way the questions bring their own
// windows forward and the windows that close hand the activation on; a
// close refused at whichever question gives the user this place back as
// they left it. Closes nest (the exit closes the windows, a sheet its tables,
// a list its row editor): the outermost notes the place and gives it back.
class PlaceBeforeClose {
public:
    PlaceBeforeClose();
    ~PlaceBeforeClose();
    PlaceBeforeClose(const PlaceBeforeClose&) = delete;
    PlaceBeforeClose& operator=(const PlaceBeforeClose&) = delete;

    // A click asks for a close as its button is let go, and its press has
    // already activated the window clicked (a frame's close button): the
    // place is the one the press came from. The first call starts the watch
    // of presses that knows it.
    static void watchPresses();

    // The answer to a question of the close in progress, if one is.
    static void noteAnswer(MsgResult answer);

    // The close was refused. A save the user agreed to that failed keeps
    // the focus its check gave to the field at fault.
    void giveBack();

    struct Place {
        QPointer<ChildWindow> window;
        QPointer<QWidget> control;
        TextSelection asLeft;
    };

private:
    bool outermost_ = false;
    Place place_;
    bool yesLast_ = false; // the last question of the close was answered "Igen"
};
