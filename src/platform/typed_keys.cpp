#include "platform/typed_keys.h"

#include "platform/server_focus.h"
#include "platform/server_key_modifiers.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <private/qguiapplication_p.h>

#include <xcb/xcb.h>

#include <deque>
#include <set>
#include <vector>

namespace {

// A key as the window system gave it, or a character the input method
// composed from keys read while the keyboard's way was not yet settled.
struct WaitingKey {
    bool composed = false;
    QEvent::Type type = QEvent::KeyPress;
    ulong timestamp = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    quint32 virtualKey = 0;
    quint32 nativeModifiers = 0;
    QString text; // the key's text, or the composed character
    bool autoRepeat = false;
    ushort count = 1;
    Qt::KeyboardModifiers heldAtServer; // as the window system reported them
};

struct DialogGate {
    QPointer<QDialog> dialog;
    bool answered = false;
};

class TypedKeys : public QObject, public QWindowSystemEventHandler, public QAbstractNativeEventFilter {
public:
    explicit TypedKeys(QObject* parent) : QObject(parent)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypedKeys::releaseSoon);
    }
    // The native filter takes itself out as it goes.
    ~TypedKeys() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

    void open(QDialog& dialog)
    {
        gates_.push_back({&dialog, false});
        connect(&dialog, &QDialog::finished, this, [this, answered = &dialog] {
            for (DialogGate& gate : gates_)
                if (gate.dialog == answered)
                    gate.answered = true;
        });
    }

    void close()
    {
        if (gates_.empty())
            return;
        if (QDialog* dialog = gates_.back().dialog)
            disconnect(dialog, nullptr, this, nullptr);
        gates_.pop_back();
        // Once the steps after the dialog have run.
        releaseSoon();
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Key && mustWait()) {
            const auto* key = static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(event);
            // The release of the key that answered a dialog belongs to it.
            const auto press = waitingPresses_.find(key->nativeScanCode);
            const bool pressWaits = press != waitingPresses_.end();
            if (pressWaits)
                waitingPresses_.erase(press);
            if (key->keyType == QEvent::KeyPress || pressWaits) {
                hold(*key);
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

    // A key the X server gave a window that has gone since (a dialog answered
    // by the key before it, say) is the program's all the same: it goes
    // where the keyboard is now instead of being dropped with the window.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const auto kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        // A key release has the press's layout.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (windowOfXId(key->event))
            return false;
        if (QWindow* now = windowWithKeyboard())
            key->event = xcb_window_t(now->winId());
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && qobject_cast<QDialog*>(watched)) {
            releaseSoon();
            return false;
        }
        // The window system matches a key's shortcut as it reads the key; a
        // key that must wait is matched once it is read again, where it goes.
        if (event->type() == QEvent::ShortcutOverride && event->spontaneous() && watched->isWindowType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->timestamp() == readAgain_.timestamp && key->key() == readAgain_.key)
                return false;
            if (mustWait()) {
                event->accept();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::InputMethod || event == delivering_)
            return false;
        // The character the input method composed from a key read again
        // lands as it is read.
        if (composingAgain_) {
            composingAgain_ = false;
            return false;
        }
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->commitString().isEmpty())
            return false;
        // The keys typed before the character go first: they may move the
        // focus, or wait themselves.
        QWindowSystemInterface::flushWindowSystemEvents();
        if (mustWait()) {
            WaitingKey composed;
            composed.composed = true;
            composed.text = input->commitString();
            composed.heldAtServer = serverKeyModifiers();
            waiting_.push_back(composed);
            releaseSoon();
            return true;
        }
        QObject* now = QGuiApplication::focusObject();
        if (!now || now == watched)
            return false;
        QInputMethodEvent moved(input->preeditString(), input->attributes());
        moved.setCommitString(input->commitString(), input->replacementStart(), input->replacementLength());
        deliverComposed(now, moved);
        return true;
    }

private:
    // The keyboard's way is not settled while the innermost dialog is coming
    // up or has answered.
    bool dialogHoldsKeys() const
    {
        if (gates_.empty() || !gates_.back().dialog)
            return false;
        const DialogGate& top = gates_.back();
        if (top.answered)
            return true;
        // Its access keys are matched where it is the active window.
        const QWidget* active = QApplication::activeWindow();
        return !active || (active != top.dialog && !top.dialog->isAncestorOf(active));
    }

    // A key typed after one that waits waits too.
    bool mustWait() const { return !waiting_.empty() || dialogHoldsKeys(); }

    void hold(const QWindowSystemInterfacePrivate::KeyEvent& key)
    {
        if (key.keyType == QEvent::KeyPress)
            waitingPresses_.insert(key.nativeScanCode);
        WaitingKey waiting;
        waiting.type = key.keyType;
        waiting.timestamp = key.timestamp;
        waiting.key = key.key;
        waiting.modifiers = key.modifiers;
        waiting.scanCode = key.nativeScanCode;
        waiting.virtualKey = key.nativeVirtualKey;
        waiting.nativeModifiers = key.nativeModifiers;
        waiting.text = key.unicode;
        waiting.autoRepeat = key.repeat;
        waiting.count = key.repeatCount;
        waiting.heldAtServer = serverModifiersOf(key.nativeModifiers);
        waiting_.push_back(waiting);
        releaseSoon();
    }

    void releaseSoon()
    {
        if (!waiting_.empty())
            QTimer::singleShot(0, this, &TypedKeys::release);
    }

    // Each waiting key read again, in the order typed, while the keyboard's
    // way stays settled: a key that answers a dialog leaves the next waiting.
    void release()
    {
        while (!waiting_.empty() && !dialogHoldsKeys() && windowWithKeyboard()) {
            const WaitingKey next = waiting_.front();
            waiting_.pop_front();
            readAgain(next);
        }
    }

    void readAgain(const WaitingKey& key)
    {
        useServerKeyModifiers(key.heldAtServer);
        if (key.composed) {
            QInputMethodEvent composed;
            composed.setCommitString(key.text);
            if (QObject* target = QGuiApplication::focusObject())
                deliverComposed(target, composed);
            return;
        }
        if (QPlatformInputContext* input = QGuiApplicationPrivate::platformIntegration()->inputContext()) {
            QKeyEvent asRead(key.type, key.key, key.modifiers, key.scanCode, key.virtualKey, key.nativeModifiers,
                             key.text, key.autoRepeat, key.count);
            asRead.setTimestamp(key.timestamp);
            composingAgain_ = true;
            const bool taken = input->filterEvent(&asRead);
            composingAgain_ = false;
            if (taken)
                return;
        }
        // As the window system's key is handed on: its shortcut first, then
        // the key itself, at once, ahead of the keys typed after it.
        QWindow* window = windowWithKeyboard();
        readAgain_ = key;
        const bool shortcut = key.type == QEvent::KeyPress
                              && QWindowSystemInterface::handleShortcutEvent(window, key.timestamp, key.key, key.modifiers,
                                                                             key.scanCode, key.virtualKey,
                                                                             key.nativeModifiers, key.text,
                                                                             key.autoRepeat, key.count);
        readAgain_ = {};
        if (shortcut)
            return;
        QWindowSystemInterfacePrivate::KeyEvent read(window, key.timestamp, key.type, key.key, key.modifiers,
                                                     key.scanCode, key.virtualKey, key.nativeModifiers, key.text,
                                                     key.autoRepeat, key.count);
        QGuiApplicationPrivate::processWindowSystemEvent(&read);
    }

    // The toolkit's active window, or, where it has none (it has not yet
    // read the focus events of a window handed the keyboard), the one the X
    // server has the keyboard with.
    static QWindow* windowWithKeyboard()
    {
        QWindow* focused = QGuiApplication::focusWindow();
        return focused ? focused : windowWithServerFocus();
    }

    void deliverComposed(QObject* target, QInputMethodEvent& composed)
    {
        QEvent* outer = delivering_;
        delivering_ = &composed;
        QCoreApplication::sendEvent(target, &composed);
        delivering_ = outer;
    }

    std::vector<DialogGate> gates_;
    std::deque<WaitingKey> waiting_;
    std::set<quint32> waitingPresses_;
    QEvent* delivering_ = nullptr;
    WaitingKey readAgain_; // whose shortcut is matched now
    bool composingAgain_ = false;
};

QPointer<TypedKeys> installed;

} // namespace

void keepTypingInOrder()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new TypedKeys(application);
    application->installEventFilter(installed);
}

KeysForDialog::KeysForDialog(QDialog& dialog)
{
    keepTypingInOrder();
    if (installed)
        installed->open(dialog);
}

KeysForDialog::~KeysForDialog()
{
    if (installed)
        installed->close();
}
