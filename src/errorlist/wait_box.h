#pragma once

#include <QWidget>

// turelem: the borderless "please wait" box shown while a long check runs.
// It has no behaviour of its own; it is painted at once when shown, because
// the work that follows does not return to the event loop.
class WaitBox : public QWidget {
public:
    WaitBox();
};

void ShowWaitBox();
void CloseWaitBox();
WaitBox* openWaitBox(); // null while none is shown
