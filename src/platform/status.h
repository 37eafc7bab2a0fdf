#pragma once

#include <QString>

// What long operations tell the user while they run: a progress text in the
// first panel of the main window's status bar and the hourglass pointer. Data
// logic reaches the main window only through this seam.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0;
};

StatusSink* statusSink(); // null while no main window is up
void setStatusSink(StatusSink* sink);

void ShowStatusText(const QString& text);

// Shows a progress text and the hourglass for its lifetime; both are cleared
// at its end.
class BusyScope {
public:
    explicit BusyScope(const QString& progressText);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
