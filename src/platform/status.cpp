#include "platform/status.h"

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
