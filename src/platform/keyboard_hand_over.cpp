#include "platform/keyboard_hand_over.h"

#include "platform/server_focus.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace {

// Windows that take the keyboard from the X server (the wait box, a tool
// window, among them); popups and tooltips never have it.
bool takesKeyboard(const QWindow& window)
{
    const Qt::WindowType type = window.type();
    return !window.parent() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// A window the X server can give the keyboard to: mapped, with its frame.
bool canTakeKeyboard(const QWindow* window)
{
    return window && window->isVisible() && window->isExposed() && !(window->windowStates() & Qt::WindowMinimized);
}

// The window under the closing one: the one the toolkit keeps it over, or
// else the one that had the keyboard as it came up.
QWindow* nextWithKeyboard(const QWindow& closing, QWindow* cameUpOver)
{
    for (QWindow* under = closing.transientParent(); under; under = under->transientParent())
        if (canTakeKeyboard(under))
            return under;
    return canTakeKeyboard(cameUpOver) && cameUpOver != &closing ? cameUpOver : nullptr;
}

class KeyboardHandOver : public QObject {
public:
    explicit KeyboardHandOver(QObject* parent) : QObject(parent)
    {
        for (QWindow* window : QGuiApplication::allWindows())
            watch(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            if (auto* window = qobject_cast<QWindow*>(watched))
                watch(window);
        return false;
    }

private:
    void watch(QWindow* window)
    {
        if (!takesKeyboard(*window) || window->property(kWatched).toBool())
            return;
        window->setProperty(kWatched, true);
        auto cameUpOver = std::make_shared<QPointer<QWindow>>();
        // The toolkit tells of the change before its platform window hides,
        // so the X server takes the keyboard's move ahead of the unmap.
        connect(window, &QWindow::visibleChanged, this, [window, cameUpOver](bool visible) {
            if (visible) {
                QWindow* focused = QGuiApplication::focusWindow();
                *cameUpOver = focused != window ? focused : nullptr;
                return;
            }
            if (!hasServerFocus(*window))
                return;
            if (QWindow* next = nextWithKeyboard(*window, *cameUpOver))
                giveServerFocusTo(*next);
        }, Qt::DirectConnection);
    }

    static constexpr const char* kWatched = "keyboardPassedOnClose";
};

QPointer<KeyboardHandOver> installed;

} // namespace

void passKeyboardOnClose()
{
    if (installed || !qGuiApp)
        return;
    installed = new KeyboardHandOver(qGuiApp);
    qGuiApp->installEventFilter(installed);
}
