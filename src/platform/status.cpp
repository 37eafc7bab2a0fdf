/*
 * Keeps one file-wide StatusSink pointer, which every helper checks before use, so progress calls
 * made while no sink is set do nothing. BusyScope and SlowWorkProgress each pair turning busy on
 * with turning it off over their lifetime.
 */
#include "platform/status.h"

#include <QDateTime>

namespace {
StatusSink* current = nullptr;
}

StatusSink* statusSink() { return current; }

void setStatusSink(StatusSink* sink) { current = sink; }

void ShowStatusText(const QString& text)
{
    if (current)
        current->setStatusText(text);
}

BusyScope::BusyScope(const QString& progressText)
{
    if (current) {
        current->setBusy(true);
        current->setStatusText(progressText);
    }
}

BusyScope::~BusyScope()
{
    if (current) {
        current->setStatusText(QString());
        current->setBusy(false);
    }
}

SlowWorkProgress::SlowWorkProgress(int patienceMs)
    : startMs_(QDateTime::currentMSecsSinceEpoch()), patienceMs_(patienceMs)
{
}

SlowWorkProgress::~SlowWorkProgress()
{
    // Only a progress that was shown clears the status, so quick work never touches it.
    if (shown_ && current) {
        current->setStatusText(QString());
        current->setBusy(false);
    }
}

void SlowWorkProgress::step(const QString& progressText)
{
    // Before anything is shown, steps within the patience are skipped: with 500 ms, a step at 300
    // ms does nothing and one at 600 ms shows. Once shown, every step updates.
    if (!current || (!shown_ && QDateTime::currentMSecsSinceEpoch() - startMs_ < patienceMs_))
        return;
    if (!shown_)
        current->setBusy(true);
    shown_ = true;
    current->setStatusText(progressText);
    current->showNow();
}
