#pragma once

#include "engine/panel_window.h"

#include <functional>

// The error list window hibalista, built by the checking subsystem; the
// engine only opens it.
class ErrorListWindow : public PanelWindow {
    Q_OBJECT
public:
    using PanelWindow::PanelWindow;
    // um 1: view mode; um 3 with vetit: submission mode.
    virtual void reload(int um, bool vetit = false) = 0;
};

using ErrorListFactory = std::function<ErrorListWindow*()>;
void setErrorListFactory(ErrorListFactory factory);

// Opens the error list as the parent's child (mode 1 view, 3 submission), or
// brings an open one forward without reloading it.
void OpenErrorList(WindowParent& parent, int mode);
