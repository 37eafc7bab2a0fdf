#include "engine/place_before_close.h"

#include "engine/child_window.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace {

PlaceBeforeClose* outermost = nullptr;

PlaceBeforeClose::Place placeOfActive()
{
    ChildWindow* window = activeChildWindow();
    QWidget* control = window ? window->focusWidget() : nullptr;
    return {window, control, TextSelection::ofControl(control)};
}

// The place a click came from, noted as its press reaches the program's
// top-level window, before it moves the focus or activates the window
// pressed. It holds until the click's release has been handled; a key typed
// meanwhile starts a gesture of its own.
class PressWatch : public QObject {
public:
    using QObject::QObject;
    std::optional<PlaceBeforeClose::Place> pressedFrom;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched->isWindowType())
                pressedFrom = placeOfActive();
            break;
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType())
                QMetaObject::invokeMethod(this, [this] { pressedFrom.reset(); }, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress: pressedFrom.reset(); break;
        default: break;
        }
        return false;
    }
};

QPointer<PressWatch>& pressWatch()
{
    static QPointer<PressWatch> instance;
    return instance;
}

} // namespace

void PlaceBeforeClose::watchPresses()
{
    if (pressWatch() || !QCoreApplication::instance())
        return;
    pressWatch() = new PressWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(pressWatch());
}

PlaceBeforeClose::PlaceBeforeClose()
{
    if (outermost)
        return;
    outermost = this;
    outermost_ = true;
    const bool byPress = pressWatch() && pressWatch()->pressedFrom && pressWatch()->pressedFrom->window;
    place_ = byPress ? *pressWatch()->pressedFrom : placeOfActive();
}

PlaceBeforeClose::~PlaceBeforeClose()
{
    if (outermost_)
        outermost = nullptr;
}

void PlaceBeforeClose::noteAnswer(MsgResult answer)
{
    if (outermost)
        outermost->yesLast_ = answer == MsgResult::Yes;
}

void PlaceBeforeClose::giveBack()
{
    if (outermost_ && !yesLast_ && place_.window && place_.window->isVisible())
        place_.window->comeBackTo(place_.control, place_.asLeft);
}
