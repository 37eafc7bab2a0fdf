/*
 * Records, through a filter on the application, which widget had the focus before each focus-in,
 * so the receiver can ask focusOrigin() while it handles the event. returnFocusTo() marks its own
 * focus move so that move records no origin.
 */
#include "engine/focus_origin.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Sees each focus-in before its receiver does, so the receiver finds the
// widget it took the focus from.
class FocusOriginWatch : public QObject {
public:
    using QObject::QObject;

    QWidget* origin() const { return origin_; }
    void setReturning(bool returning) { returning_ = returning; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            // The filter sees the event before its receiver, so origin_ is already set when the
            // receiver asks; QPointer makes a deleted previous holder read as null.
            origin_ = returning_ ? nullptr : current_.data();
            current_ = static_cast<QWidget*>(watched);
        }
        return false;
    }

private:
    QPointer<QWidget> origin_;
    QPointer<QWidget> current_;
    bool returning_ = false;
};

QPointer<FocusOriginWatch>& watch()
{
    static QPointer<FocusOriginWatch> instance;
    return instance;
}

} // namespace

void watchFocusOrigin()
{
    // A second call, or one before the application exists, installs nothing.
    if (watch() || !QCoreApplication::instance())
        return;
    watch() = new FocusOriginWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch());
}

QWidget* focusOrigin() { return watch() ? watch()->origin() : nullptr; }

void returnFocusTo(QWidget* control)
{
    if (watch())
        watch()->setReturning(true);
    control->setFocus(Qt::OtherFocusReason);
    if (watch())
        watch()->setReturning(false);
}
