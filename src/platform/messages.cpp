/*
 * All boxes and dialogs go through the one Messages object set by setMessages; MsgBox fills a
 * request, leaving the first button the default, and counts it.
 */
#include "platform/messages.h"

#include <cassert>

namespace {
Messages* current = nullptr;
int shown = 0;
}

Messages& messages()
{
    assert(current && "no message implementation installed");
    return *current;
}

void setMessages(Messages* implementation) { current = implementation; }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    // Counted before the box is shown.
    ++shown;
    return messages().show(request);
}

int MessageBoxesShown() { return shown; }
