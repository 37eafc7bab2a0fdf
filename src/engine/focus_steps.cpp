#include "engine/focus_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

QMdiSubWindow* frameOf(const QWidget* control)
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The focus goes to or comes from another top-level window or a popup.
bool withAnotherWindow(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isMenuBar(const QWidget* widget) { return qobject_cast<const QMenuBar*>(widget) != nullptr; }

// The focus leaves `widget` for its window's frame, for the frame's own
// moment. Tab or Shift+Tab round the end of the window's tab order passes the
// focus through the frame on its way to the control at the other end: part
// of the user's move, not such a moment. A control disabled under the focus
// is passed on by the toolkit the same way, and left as before.
bool toFramesMoment(const QWidget* widget, Qt::FocusReason reason)
{
    const QWidget* next = QApplication::focusWidget();
    const bool wrapsRound = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && widget->isEnabled();
    return next && next == frameOf(widget) && !wrapsRound;
}

bool isPopup(const QWidget* window) { return window->windowType() == Qt::Popup; }

// The control the popup window `widget` is in belongs to: a choice box for
// its open list. Null outside a popup.
QWidget* popupOwner(const QWidget* widget)
{
    QWidget* popup = widget ? widget->window() : nullptr;
    return popup && isPopup(popup) ? popup->parentWidget() : nullptr;
}

// The focus goes between a control and a popup of its own, a choice box and
// its open list: the list is part of the control.
bool inOwnPopup(const QWidget* control, const QWidget* other) { return control && popupOwner(other) == control; }

// The menu bar takes the focus for its keys (Alt, a menu opened by its key)
// and gives it back to the control it took it from.
bool toMenuBar(Qt::FocusReason reason, const QWidget* next)
{
    return reason == Qt::MenuBarFocusReason && isMenuBar(next);
}

// A window being minimised or hidden moves the focus on through controls
// that no longer show. A window not shown yet is none: the focus it is given
// before it first shows is its first entry.
bool inHidingWindow(const QWidget* control)
{
    const QMdiSubWindow* frame = frameOf(control);
    if (frame && frame->isMinimized())
        return true;
    const QWidget* hidden = control;
    while (hidden && !hidden->isHidden())
        hidden = hidden->parentWidget();
    return hidden && hidden->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Judges each focus event before its receiver sees it, and keeps what the
// judgement needs: where the focus came from, the control each top-level
// window had when another took the activation, the control that left the
// focus to its own frame, to the menu bar or to a popup, the control the
// focus passed through last, and each window's focus changes, which the
// toolkit reports even while the window is inactive.
class FocusWatch : public QObject {
public:
    using QObject::QObject;

    QWidget* origin() const { return origin_; }
    bool returning = false;
    bool handingBack = false;

    std::optional<FocusStep> recorded(const QWidget* control, const QFocusEvent* event) const
    {
        for (std::size_t i = 0; i < judged_.size(); ++i) {
            const Judged& entry = judged_[(next_ + judged_.size() - 1 - i) % judged_.size()];
            if (entry.event == event && entry.receiver == control)
                return entry.step;
        }
        return std::nullopt;
    }

    bool pushedOnto(const QWidget* control) const
    {
        const FocusRecord* record = recordOf(control->window()->windowHandle());
        return record && record->pushed == control && record->current == control;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: focusIn(widget, static_cast<QFocusEvent*>(event)); break;
        case QEvent::FocusOut: focusOut(widget, static_cast<QFocusEvent*>(event)); break;
        case QEvent::EnabledChange:
            if (!widget->isEnabled())
                noteDisabled(widget);
            break;
        case QEvent::KeyPress: byKeys_ = true; break;
        case QEvent::MouseButtonPress:
            byKeys_ = false;
            if (event->spontaneous())
                noteClicked(widget);
            break;
        default: break;
        }
        return false;
    }

private:
    struct Judged {
        const QObject* receiver = nullptr;
        const QEvent* event = nullptr;
        FocusStep step = FocusStep::Move;
    };
    struct FocusRecord {
        QPointer<QWindow> window;
        QPointer<QObject> previous;
        QPointer<QObject> current;
        QPointer<QObject> pushed;
    };
    struct LeftWith {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
    };

    void remember(const QObject* receiver, const QEvent* event, FocusStep step)
    {
        judged_[next_] = {receiver, event, step};
        next_ = (next_ + 1) % judged_.size();
    }

    void focusIn(QWidget* widget, QFocusEvent* event)
    {
        follow(widget->window()->windowHandle());
        // The toolkit draws the focus cue only after its own Tab; a move the
        // program makes in answer to a key (Enter's next control, a commit,
        // a refused leave) shows where the keys went just as well.
        if (byKeys_ && !widget->isWindow())
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        // The menu bar is no control the user works in: the focus it holds
        // is still the control's it took it from.
        if (isMenuBar(widget)) {
            if (event->reason() == Qt::ActiveWindowFocusReason)
                giveBackFromMenuBar(widget);
            return;
        }
        const QWidget* from = current_;
        origin_ = returning || handingBack ? nullptr : current_.data();
        bool pushed = false;
        const FocusStep step = judgeIn(widget, event->reason(), pushed);
        // Back from the frame's moment (also where the program hands it
        // back) or from the menu bar, a text box shows its selection again.
        const bool backFromAside = step == FocusStep::Return
                                   && ((widget == leftForFrame_ && from == frameOf(widget)) || widget == leftForMenuBar_);
        leaveAsideEnded(widget);
        remember(widget, event, step);
        current_ = widget;
        passedThrough_ = step == FocusStep::Passing ? widget : nullptr;
        if (pushed)
            notePushedOnto(widget);
        if (backFromAside)
            restoreSelectionLeft(widget);
        // The frame taking the focus on its way back keeps it noted.
        if (widget != frameOf(leftForFrame_))
            leftForFrame_ = nullptr;
        forgetControlLeftWith(widget->window());
    }

    FocusStep judgeIn(const QWidget* widget, Qt::FocusReason reason, bool& pushed) const
    {
        if (handingBack)
            return FocusStep::Return;
        if (inHidingWindow(widget))
            return FocusStep::Passing;
        // The focus the menu bar took comes back, however it comes: by the
        // menu bar's own keys, or through the activation of the window the
        // menu bar held it in as another program took it.
        if (leftForMenuBar_ == widget || inOwnPopup(widget, origin_))
            return FocusStep::Return;
        if (withAnotherWindow(reason)) {
            // The program may have chosen another control while the window
            // was inactive: that control is entered.
            if (controlLeftWith(widget->window()) == widget)
                return FocusStep::Return;
            pushed = pushedOnto(widget);
            return pushed ? FocusStep::Return : FocusStep::Move;
        }
        if (origin_ && origin_ == frameOf(widget) && leftForFrame_ == widget)
            return FocusStep::Return;
        pushed = reason == Qt::TabFocusReason && origin_ && !origin_->isEnabled() && !origin_->isWindow();
        return pushed ? FocusStep::Return : FocusStep::Move;
    }

    void focusOut(QWidget* widget, QFocusEvent* event)
    {
        if (isMenuBar(widget))
            return;
        const FocusStep step = judgeOut(widget, event->reason());
        remember(widget, event, step);
        if (toMenuBar(event->reason(), QApplication::focusWidget())) {
            leftForMenuBar_ = widget;
            noteSelectionLeft(widget);
        } else if (inOwnPopup(widget, QApplication::focusWidget())) {
            leftForPopup_ = widget;
        } else if (withAnotherWindow(event->reason())) {
            if (event->reason() == Qt::PopupFocusReason && !isPopup(widget->window()))
                leftForPopup_ = widget;
            forgetControlLeftWith(widget->window());
            awayFrom_.push_back({widget->window(), widget});
        } else if (toFramesMoment(widget, event->reason())) {
            leftForFrame_ = widget;
            noteSelectionLeft(widget);
        }
    }

    FocusStep judgeOut(const QWidget* widget, Qt::FocusReason reason) const
    {
        if (handingBack || withAnotherWindow(reason))
            return FocusStep::Return;
        const QWidget* next = QApplication::focusWidget();
        if (toFramesMoment(widget, reason) || toMenuBar(reason, next) || inOwnPopup(widget, next))
            return FocusStep::Return;
        if (inHidingWindow(widget))
            return widget == passedThrough_ ? FocusStep::Passing : FocusStep::Hiding;
        return FocusStep::Move;
    }

    // A text box gives up its selection as the focus leaves it; for the
    // frame's moment with the focus, and while the menu bar has the keys,
    // nothing shown may change.
    void noteSelectionLeft(const QWidget* widget)
    {
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        selectionLeft_ = box ? TextSelection::of(box) : TextSelection();
    }

    void restoreSelectionLeft(QWidget* widget) const
    {
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (box && !box->hasSelectedText())
            selectionLeft_.restoreTo(box);
    }

    // A window activated again while its menu bar holds the focus: the menu
    // bar let its keys go as the activation left, but kept the window's
    // focus, and the keys would go nowhere. The control it took them from
    // has them again, once the activation's own steps are done.
    void giveBackFromMenuBar(QWidget* menuBar)
    {
        QPointer<QWidget> bar = menuBar;
        QMetaObject::invokeMethod(
            this,
            [this, bar] {
                QPointer<QWidget> left = leftForMenuBar_;
                if (bar && bar->hasFocus() && !static_cast<QMenuBar*>(bar.data())->activeAction() && left
                    && left->window() == bar->window() && left->isEnabled() && left->isVisible()) {
                    handingBack = true;
                    left->setFocus(Qt::OtherFocusReason);
                    handingBack = false;
                }
            },
            Qt::QueuedConnection);
    }

    // The focus the menu bar or a popup held comes back to the control it
    // took it from, or, where a menu command, a choice from a list or a
    // switch to another child window put it on another control of the same
    // window, that control is entered: the one left aside leaves first. The
    // toolkit sends it no leave of its own, as the focus never came back to it.
    void leaveAsideEnded(const QWidget* widget)
    {
        for (QPointer<QWidget>* aside : {&leftForMenuBar_, &leftForPopup_}) {
            if (!*aside || (*aside)->window() != widget->window())
                continue;
            QPointer<QWidget> left = std::exchange(*aside, nullptr);
            if (left != widget)
                deliverLeave(left);
        }
    }

    // Sends `control` the focus-out the toolkit did not, judged a move.
    static void deliverLeave(QWidget* control)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(control, &out);
    }

    QWidget* controlLeftWith(const QWidget* window) const
    {
        const auto left = std::find_if(awayFrom_.begin(), awayFrom_.end(),
                                       [&](const LeftWith& entry) { return entry.window == window; });
        return left == awayFrom_.end() ? nullptr : left->control.data();
    }

    void forgetControlLeftWith(const QWidget* window)
    {
        std::erase_if(awayFrom_, [&](const LeftWith& left) { return !left.window || left.window == window; });
    }

    // Each top-level window's focus changes are followed from the first
    // focus event in it on.
    void follow(QWindow* window)
    {
        if (!window || recordOf(window))
            return;
        std::erase_if(records_, [](const FocusRecord& record) { return !record.window; });
        records_.push_back({window, nullptr, window->focusObject(), nullptr});
        connect(window, &QWindow::focusObjectChanged, this, [this, window](QObject* now) {
            FocusRecord* record = recordOf(window);
            if (!record || record->current == now)
                return;
            record->previous = record->current;
            record->current = now;
            record->pushed = nullptr;
        });
    }

    // The toolkit moves the focus off a control before it reports the
    // control disabled: a change just made from it is the toolkit's. In an
    // active window the focus-in it sends tells so first.
    void noteDisabled(const QWidget* widget)
    {
        if (widget->isWindow())
            return;
        FocusRecord* record = recordOf(widget->window()->windowHandle());
        if (record && record->previous == widget && record->current && record->current != widget)
            record->pushed = record->current;
    }

    // The toolkit gives a control its focus for a click before the press
    // reaches it. Clicked, the control the focus was pushed onto holds it by
    // the user's choice, though its window, inactive, told no change.
    void noteClicked(const QWidget* pressed)
    {
        const QWidget* focused = pressed->window()->focusWidget();
        FocusRecord* record = recordOf(pressed->window()->windowHandle());
        if (record && focused && (focused == pressed || focused->isAncestorOf(pressed)))
            record->pushed = nullptr;
    }

    void notePushedOnto(QWidget* widget)
    {
        FocusRecord* record = recordOf(widget->window()->windowHandle());
        if (record && record->current == widget)
            record->pushed = widget;
    }

    FocusRecord* recordOf(const QWindow* window)
    {
        return const_cast<FocusRecord*>(std::as_const(*this).recordOf(window));
    }
    const FocusRecord* recordOf(const QWindow* window) const
    {
        const auto found = std::find_if(records_.begin(), records_.end(),
                                        [&](const FocusRecord& record) { return window && record.window == window; });
        return found == records_.end() ? nullptr : &*found;
    }

    QPointer<QWidget> origin_;
    QPointer<QWidget> current_;
    bool byKeys_ = false; // the user's last press was a key's, not a button's
    QPointer<QWidget> leftForFrame_;
    TextSelection selectionLeft_;
    QPointer<QWidget> leftForMenuBar_;
    QPointer<QWidget> leftForPopup_;
    QPointer<QWidget> passedThrough_;
    std::vector<LeftWith> awayFrom_;
    std::vector<FocusRecord> records_;
    // Recent judgements: a handler asks about the event it handles, and
    // focus events nest.
    std::array<Judged, 8> judged_{};
    std::size_t next_ = 0;
};

QPointer<FocusWatch>& watch()
{
    static QPointer<FocusWatch> instance;
    return instance;
}

// Runs `give` with the watch's flag `flag` set; a run nested in it leaves
// the flag as it found it.
template <class Give>
void withFlag(bool FocusWatch::*flag, Give give)
{
    QPointer<FocusWatch> w = watch();
    const bool before = w && w->*flag;
    if (w)
        w->*flag = true;
    give();
    if (w)
        w->*flag = before;
}

} // namespace

void watchFocusSteps()
{
    if (watch() || !QCoreApplication::instance())
        return;
    watch() = new FocusWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch());
}

FocusStep focusStep(const QWidget* control, const QFocusEvent* event)
{
    if (watch()) {
        if (const std::optional<FocusStep> step = watch()->recorded(control, event))
            return *step;
    }
    return withAnotherWindow(event->reason()) ? FocusStep::Return : FocusStep::Move;
}

FocusStep focusStepOf(const QWidget* control, const QEvent* event)
{
    const bool focusEvent = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    return focusEvent ? focusStep(control, static_cast<const QFocusEvent*>(event)) : FocusStep::Move;
}

QWidget* focusOrigin() { return watch() ? watch()->origin() : nullptr; }

void returnFocusTo(QWidget* control)
{
    withFlag(&FocusWatch::returning, [control] { control->setFocus(Qt::OtherFocusReason); });
}

void handFocusBack(QWidget* control)
{
    handingFocusBack([control] { control->setFocus(Qt::OtherFocusReason); });
}

void handingFocusBack(const std::function<void()>& steps) { withFlag(&FocusWatch::handingBack, steps); }

QWidget* focusHolder(QWidget* widget)
{
    QWidget* owner = popupOwner(widget);
    return owner ? owner : widget;
}

TextSelection TextSelection::of(const QLineEdit* box)
{
    return {box->text(), box->selectionStart(), box->selectionLength(), box->cursorPosition() == box->selectionStart(),
            box->cursorPosition()};
}

TextSelection TextSelection::ofControl(QWidget* control)
{
    const QLineEdit* box = textBoxOf(control);
    return box ? of(box) : TextSelection();
}

QLineEdit* textBoxOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

void TextSelection::restoreTo(QLineEdit* box) const
{
    if (start < 0 || length == 0 || text != box->text())
        return;
    if (caretAtStart)
        box->setSelection(start + length, -length);
    else
        box->setSelection(start, length);
}

void TextSelection::putBack(QLineEdit* box) const
{
    if (!box || text != box->text())
        return;
    if (length > 0)
        restoreTo(box);
    else if (caret >= 0)
        box->setCursorPosition(caret);
}

bool focusPushedOnto(const QWidget* control) { return control && watch() && watch()->pushedOnto(control); }
