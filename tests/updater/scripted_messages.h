// The message seam's test double: records each text instead of showing a box.
#pragma once

#include "messages.h"

#include <QStringList>

#include <functional>

class ScriptedMessages final : public duzedozir::Messages {
public:
    QStringList texts;
    // Runs while the box would be on the screen, to look at the disk and the
    // windows at that moment.
    std::function<void()> whileShown;

    void inform(QWidget*, const QString& text) override
    {
        texts << text;
        if (whileShown)
            whileShown();
    }
};
