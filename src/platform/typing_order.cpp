/*
 * An application-wide filter sees each input method event before its box does. When the event
 * commits text, pending window system events are delivered first, so queued keys land before the
 * composed character.
 */
#include "platform/typing_order.h"

#include "platform/application_filter.h"

#include <QInputMethodEvent>
#include <qpa/qwindowsysteminterface.h>

namespace {

class ComposedAfterQueuedKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            QWindowSystemInterface::flushWindowSystemEvents();
        return false;
    }
};

} // namespace

void keepTypingInOrder() { installApplicationFilter<ComposedAfterQueuedKeys>(); }
