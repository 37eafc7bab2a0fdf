#include "platform/server_focus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <cstdlib>

QWindow* windowWithServerFocus()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return nullptr;
    QWindow* focused = windowOfXId(reply->focus);
    free(reply);
    return focused && focused->isVisible() ? focused : nullptr;
}

QWindow* windowOfXId(quint32 id)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && quint32(window->winId()) == id)
            return window;
    return nullptr;
}

void catchUpLostActivation()
{
    if (QGuiApplication::focusWindow())
        return;
    if (QWindow* focused = windowWithServerFocus())
        QWindowSystemInterface::handleWindowActivated(focused, Qt::ActiveWindowFocusReason);
}

namespace {

// After the window manager's own moves of the focus have settled.
constexpr int kCatchUpAfterMs[] = {100, 400, 1000};

class ActivationInStep : public QObject {
public:
    explicit ActivationInStep(QObject* parent) : QObject(parent)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now)
                return;
            for (const int after : kCatchUpAfterMs)
                QTimer::singleShot(after, this, &catchUpLostActivation);
        });
    }
};

} // namespace

void keepActivationInStep()
{
    static QPointer<ActivationInStep> installed;
    if (installed || !qGuiApp)
        return;
    installed = new ActivationInStep(qGuiApp);
}
