#pragma once

#include "platform/messages.h"

// The message seam on real Qt dialogs. A box without a title of its own
// carries the program's name in its caption.
class QtMessages : public Messages {
public:
    MsgResult show(const MessageRequest& request) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, bool password) override;
    std::optional<int> chooseColor(int initial) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
};
