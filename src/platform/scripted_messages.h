#pragma once

#include "platform/messages.h"

#include <deque>
#include <functional>
#include <vector>

// Test double of the message seam: records every request and answers from
// queues. A message box with no queued answer gets its first button's answer
// (OK, Yes, Retry or Abort); dialogs with no queued answer are cancelled.
// A hook, when set, runs at every message box before it is answered, so a test
// can look at the windows while a message is up.
class ScriptedMessages : public Messages {
public:
    MsgResult show(const MessageRequest& request) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, bool password) override;
    std::optional<int> chooseColor(int initial) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;

    void answer(MsgResult result) { answers_.push_back(result); }
    void answerText(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    void answerColor(std::optional<int> color) { colors_.push_back(color); }
    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const std::vector<MessageRequest>& shown() const { return shown_; }
    QStringList texts() const;
    QStringList prompts() const { return prompts_; }
    std::vector<FileDialogRequest> fileRequests() const { return fileRequests_; }
    int colorRequests() const { return colorRequests_; }
    void clear();

    std::function<void(const MessageRequest&)> onShow;

private:
    std::vector<MessageRequest> shown_;
    std::deque<MsgResult> answers_;
    std::deque<std::optional<QString>> texts_;
    std::deque<std::optional<int>> colors_;
    std::deque<std::optional<QString>> files_;
    QStringList prompts_;
    std::vector<FileDialogRequest> fileRequests_;
    int colorRequests_ = 0;
};
