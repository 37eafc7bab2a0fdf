/*
 * Asks the X server directly, over the toolkit's own xcb connection, which window has the
 * keyboard, and moves the keyboard there, without waiting for the toolkit to read the focus
 * events. Each public function first fetches the connection and gives a neutral answer (null or
 * false) where there is none. Server window ids are mapped back to the program's windows by
 * searching every window the toolkit holds.
 */
#include "platform/server_focus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* serverConnection()
{
    // Null before the application object exists, or where the platform is not X11; either way
    // callers get no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window the X server has the keyboard with; none where the program runs
// on no X server or the server cannot tell.
xcb_window_t serverFocusId(xcb_connection_t* connection)
{
    // A blocking round trip to the server; with no error pointer passed, a failed request simply
    // yields a null reply.
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return XCB_WINDOW_NONE;
    const xcb_window_t focus = reply->focus;
    // xcb allocates the reply with malloc, so it is released with free.
    free(reply);
    return focus;
}

} // namespace

QWindow* windowWithServerFocus()
{
    xcb_connection_t* connection = serverConnection();
    if (!connection)
        return nullptr;
    QWindow* focused = windowOfXId(serverFocusId(connection));
    // A window of the program's that is found but hidden counts as none.
    return focused && focused->isVisible() ? focused : nullptr;
}

bool hasServerFocus(const QWindow& window)
{
    xcb_connection_t* connection = serverConnection();
    // handle() is checked first so that winId() is only asked of a window that already has a
    // native window.
    return connection && window.handle() && serverFocusId(connection) == xcb_window_t(window.winId());
}

void giveServerFocusTo(const QWindow& window)
{
    xcb_connection_t* connection = serverConnection();
    if (!connection || !window.handle())
        return;
    // With XCB_INPUT_FOCUS_PARENT, the focus falls back to the window's parent if the window stops
    // being viewable.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
}

bool keyboardWithAnotherProgram()
{
    xcb_connection_t* connection = serverConnection();
    if (!connection)
        return false;
    const xcb_window_t focus = serverFocusId(connection);
    // None and PointerRoot are not windows, so no program can hold the keyboard there.
    if (focus == XCB_WINDOW_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    // A screen's root window holding the focus also counts as no program's window.
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem; xcb_screen_next(&roots))
        if (roots.data->root == focus)
            return false;
    // Any remaining window that none of the program's windows matches belongs to another program.
    return !windowOfXId(focus);
}

QWindow* windowOfXId(quint32 id)
{
    // Only windows with a native handle are compared, so the search never creates one; it is
    // linear in the number of windows.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && quint32(window->winId()) == id)
            return window;
    return nullptr;
}
