/*
 * A native event filter records the modifiers of every X key press or release as it arrives, in
 * one file-wide optional that serverKeyModifiers reads. useServerKeyModifiers overwrites it when a
 * held key is replayed. Until a key has been seen or set, the toolkit's own modifiers answer.
 */
#include "platform/server_key_modifiers.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include <optional>

Qt::KeyboardModifiers serverModifiersOf(quint32 state)
{
    // Only Shift, Control and Mod1 (taken as Alt) are mapped and the other bits are dropped; e.g.
    // state 0x0005 (Shift and Control bits) gives Shift|Control.
    Qt::KeyboardModifiers held;
    if (state & XCB_MOD_MASK_SHIFT)
        held |= Qt::ShiftModifier;
    if (state & XCB_MOD_MASK_CONTROL)
        held |= Qt::ControlModifier;
    if (state & XCB_MOD_MASK_1)
        held |= Qt::AltModifier;
    return held;
}

namespace {

std::optional<Qt::KeyboardModifiers> lastKeyModifiers;

class KeyStateReader : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client; masking it treats those like the
        // server's own.
        const uint8_t type = event->response_type & 0x7f;
        // A press and a release carry the same fields.
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
            lastKeyModifiers = serverModifiersOf(reinterpret_cast<const xcb_key_press_event_t*>(event)->state);
        // Always false, so every event still reaches the toolkit unchanged.
        return false;
    }
};

} // namespace

Qt::KeyboardModifiers serverKeyModifiers()
{
    return lastKeyModifiers ? *lastKeyModifiers : QGuiApplication::keyboardModifiers();
}

void useServerKeyModifiers(Qt::KeyboardModifiers held) { lastKeyModifiers = held; }

void watchServerKeyModifiers()
{
    // A QPointer turns null once the application deletes the filter along with itself, so a later
    // call installs a fresh one.
    static QPointer<KeyStateReader> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new KeyStateReader(application);
    application->installNativeEventFilter(installed);
}
