#pragma once

#include "platform/status.h"

#include <QStringList>

// Records what goes to the status line while it lives.
class RecordingStatus : public StatusSink {
public:
    RecordingStatus() { setStatusSink(this); }
    ~RecordingStatus() override { setStatusSink(nullptr); }
    void setStatusText(const QString& text) override { texts << text; }
    void setBusy(bool) override {}
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};
