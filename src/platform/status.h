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
    // Draws the status text at once, for work that keeps the event loop waiting.
    virtual void showNow() {}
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

// For work that is usually quick: once it has run longer than `patience`
// (about half a second), each step() shows its progress text (drawn at once)
// and the hourglass, which stay until the end of its lifetime.
class SlowWorkProgress {
public:
    explicit SlowWorkProgress(int patienceMs = 500);
    ~SlowWorkProgress();
    SlowWorkProgress(const SlowWorkProgress&) = delete;
    SlowWorkProgress& operator=(const SlowWorkProgress&) = delete;

    void step(const QString& progressText);

private:
    qint64 startMs_;
    int patienceMs_;
    bool shown_ = false;
};
