/*
 * Stands in for the message dialogs, recording every request and answering each one from a queue
 * of scripted replies. An empty queue falls back to a default: the first button of the box, or
 * nullopt (cancelled) for text, colour and file requests.
 */
#include "platform/scripted_messages.h"

namespace {

// This is the answer given when no reply is queued: YesNoCancel gives Yes, AbortRetryIgnore gives
// Abort, and Ok or OkCancel give Ok.
MsgResult firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        break;
    }
    return MsgResult::Ok;
}

// Pops the front of the queue, or returns `fallback` and leaves an empty queue unchanged.
template <typename T>
T takeOr(std::deque<T>& queue, const T& fallback)
{
    T value = fallback;
    if (!queue.empty()) {
        value = std::move(queue.front());
        queue.pop_front();
    }
    return value;
}

} // namespace

MsgResult ScriptedMessages::show(const MessageRequest& request)
{
    shown_.push_back(request);
    if (onShow)
        onShow(request);
    // An Ok-only box takes nothing from the queue, so queued answers are kept for the next box
    // that offers a choice.
    if (request.buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return takeOr(answers_, firstButton(request.buttons));
}

std::optional<QString> ScriptedMessages::inputText(const QString& prompt, const QString&, bool)
{
    prompts_ << prompt;
    return takeOr<std::optional<QString>>(texts_, std::nullopt);
}

std::optional<int> ScriptedMessages::chooseColor(int)
{
    ++colorRequests_;
    return takeOr<std::optional<int>>(colors_, std::nullopt);
}

std::optional<QString> ScriptedMessages::chooseFile(const FileDialogRequest& request)
{
    fileRequests_.push_back(request);
    return takeOr<std::optional<QString>>(files_, std::nullopt);
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const auto& request : shown_)
        result << request.text;
    return result;
}

// Resets the records and queues for the next scenario. `onShow` is left in place.
void ScriptedMessages::clear()
{
    shown_.clear();
    answers_.clear();
    texts_.clear();
    colors_.clear();
    files_.clear();
    prompts_.clear();
    fileRequests_.clear();
    colorRequests_ = 0;
}
