#include "engine/child_window.h"

#include "core/globals.h"
#include "engine/child_registry.h"
#include "engine/choice_box.h"
#include "engine/focus_steps.h"
#include "engine/place_before_close.h"
#include "engine/table_definitions.h"
#include "engine/window_wheel.h"
#include "platform/control_array.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

QPointer<QMdiArea> host;

FrameState frameStateOf(const QWidget* frame)
{
    const Qt::WindowStates state = frame->windowState();
    if (state & Qt::WindowMinimized)
        return FrameState::Minimized;
    if (state & Qt::WindowMaximized)
        return FrameState::Maximized;
    return FrameState::Normal;
}

int roundedTwips(float twips) { return int(std::lround(twips)); }

// The child window whose control `widget` is, or null.
ChildWindow* windowHolding(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* child = qobject_cast<ChildWindow*>(w))
            return child;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The program's entry selects the text the program put in the box, as Tab
// does, but shows its beginning: the caret stands at the start.
void showTextStart(QWidget* box)
{
    QLineEdit* edit = textBoxOf(box);
    if (!edit || !edit->hasFocus())
        return;
    if (edit->hasSelectedText() && edit->selectedText() == edit->text())
        edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
    else
        edit->setCursorPosition(0);
}

} // namespace

ChildWindow* ChildRegistry::find(const QString& name) const
{
    const QString key = name.toLower();
    for (const Entry& entry : entries_) {
        if (entry.window && entry.key == key)
            return entry.window;
    }
    return nullptr;
}

bool ChildRegistry::add(ChildWindow* child)
{
    if (!child || contains(child->objectName()))
        return false;
    entries_.append({child->objectName().toLower(), child});
    return true;
}

bool ChildRegistry::remove(const QString& name)
{
    const QString key = name.toLower();
    const auto before = entries_.size();
    entries_.removeIf([&](const Entry& entry) { return entry.key == key || !entry.window; });
    return entries_.size() != before;
}

QList<ChildWindow*> ChildRegistry::windows() const
{
    QList<ChildWindow*> live;
    for (const Entry& entry : entries_) {
        if (entry.window)
            live.append(entry.window);
    }
    return live;
}

ChildWindow::ChildWindow(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    installWindowWheelScrolling();
    watchFocusSteps();
    watchFocusLeavingWindows();
    PlaceBeforeClose::watchPresses();
}

// The control the focus left a window from is the one the user comes back
// to. Controls the focus only passes through as the window hides no longer
// show; the frame's button took the focus from the control left before.
//
// A control the program disables while it holds the focus (a list's buttons
// as its row editor opens, a save button after its save) passes the focus
// on to the next control, often a button the user never chose. The focus
// goes back to the control the user works in instead, so that neither Qt's
// memory of the window nor ours keeps that button.
void ChildWindow::watchFocusLeavingWindows()
{
    static QPointer<QObject> watch;
    if (watch || !qApp)
        return;
    watch = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, watch, [](QWidget* oldFocus, QWidget* nowFocus) {
        // A choice box's open list holds the focus for the box: its opening,
        // also within the box's own entry, and its close move no focus.
        QWidget* old = focusHolder(oldFocus);
        QWidget* now = focusHolder(nowFocus);
        if (old == now)
            return;
        ChildWindow* left = windowHolding(old);
        ChildWindow* entered = windowHolding(now);
        if (entered && !qobject_cast<QPushButton*>(now))
            entered->workControl_ = now;
        if (left && entered != left && old->isVisible())
            left->lastFocus_ = old;
        // Pushed on within the window, or unseen while a message box had the
        // activation, where coming back the focus lands on the next control;
        // a control the program chose meanwhile keeps it.
        const bool pushed = entered && focusPushedOnto(now) && (!left || left == entered);
        const bool disabledUnder = left && !old->isEnabled();
        if (left && left == entered && !pushed && !disabledUnder)
            left->disabledUnderFocus_ = nullptr;
        if (pushed)
            entered->focusWorkControl(now);
        // The toolkit passes the focus on to the next control, or, from the
        // last, through the window's frame.
        if (disabledUnder)
            left->noteDisabledUnderFocus(old);
    });
}

// Whether the program enabled the control again is known once the step that
// disabled it has ended. A control that stays disabled is left for good: the
// control the user works in took its place.
void ChildWindow::noteDisabledUnderFocus(QWidget* control)
{
    disabledUnderFocus_ = control;
    QTimer::singleShot(0, this, [this, control = QPointer<QWidget>(control)] {
        if (!control || disabledUnderFocus_ != control)
            return;
        if (!canTakeFocus(control)) {
            disabledUnderFocus_ = nullptr;
            return;
        }
        if (host && host->currentSubWindow() == subWindow_ && host->window()->isActiveWindow()) {
            disabledUnderFocus_ = nullptr;
            handFocusBack(control);
            return;
        }
        lastFocus_ = control;
    });
}

// Before the window's frame gives the focus to the control Qt remembers,
// which is the one the focus only passed through.
void ChildWindow::focusControlDisabledMeanwhile()
{
    QPointer<QWidget> control = std::exchange(disabledUnderFocus_, nullptr);
    const bool clicked = QApplication::mouseButtons() != Qt::NoButton && focusedControl();
    if (!clicked && canTakeFocus(control) && lastFocus_ == control && !control->hasFocus())
        returnFocusTo(control);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::focusWorkControl(const QWidget* pushedOnto)
{
    if (canTakeFocus(workControl_) && workControl_ != pushedOnto)
        handFocusBack(workControl_);
}

WindowParent* ChildWindow::frmParent() const { return parentObject_ ? parent_ : nullptr; }

void ChildWindow::setFrmParent(WindowParent* parent)
{
    parent_ = parent;
    parentObject_ = parent ? parent->parentWindow() : nullptr;
}

QString ChildWindow::Tag() const { return tagOf(this); }

void ChildWindow::setTag(const QString& tag) { ::setTag(this, tag); }

void ChildWindow::setSizableBorder(bool sizable)
{
    sizable_ = sizable;
    applyFrameButtons();
}

// No child window of the program is ever maximised: its frame offers no
// maximise button, and so neither its window menu nor a double click on its
// title bar maximises it.
void ChildWindow::applyFrameButtons()
{
    if (!subWindow_)
        return;
    subWindow_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint | (sizable_ ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags()));
}

void ChildWindow::Form_Activate() { FitFormToMDI(*this); }

void ChildWindow::focusControl(QWidget* control)
{
    if (!subWindow_ || !host || host->currentSubWindow() == subWindow_) {
        pendingFocus_.clear();
        control->setFocus();
        return;
    }
    pendingFocus_ = control;
}

void ChildWindow::takePendingFocus()
{
    QPointer<QWidget> pending = std::exchange(pendingFocus_, nullptr);
    // A click on a control of the window has put the focus where the user
    // wants it.
    const bool clicked = QApplication::mouseButtons() != Qt::NoButton && focusedControl();
    if (!clicked && canTakeFocus(pending))
        pending->setFocus();
    if (focusedControl())
        forgetRememberedControl();
}

// Activated with no control focused yet (by Ctrl+Tab), the window would take
// the control Qt remembers, which may be one the focus only passed through:
// the control the user left it from comes back instead, and Qt's memory is
// not asked.
void ChildWindow::focusControlLeft()
{
    // A window still coming back from minimised is left to its restore.
    if (focusedControl() || !lastFocus_ || !lastFocus_->isVisible())
        return;
    // The activation's own steps may have disabled it (a unit locked as a
    // sheet was hung under this one meanwhile): the focus goes on to the
    // next control, as the toolkit passes it on from a control disabled
    // under it.
    if (canTakeFocus(lastFocus_))
        returnFocusTo(lastFocus_);
    else if (isAncestorOf(lastFocus_))
        focusControlAfter(lastFocus_);
}

// Qt keeps the control a window had when the program activated another one
// and gives it the focus at the next click on the window's title bar or its
// next restore, even after the window came back with the focus in another
// control (a click into it, a list closed, the program's own choice). The
// frame taking the focus for a moment uses that memory up; the control the
// window came back with then has the focus again.
void ChildWindow::forgetRememberedControl()
{
    QPointer<QWidget> kept = focusedControl();
    if (!subWindow_ || !kept)
        return;
    subWindow_->setFocus(Qt::OtherFocusReason);
    if (canTakeFocus(kept) && !kept->hasFocus())
        handFocusBack(kept);
}

QWidget* ChildWindow::focusedControl() const
{
    QWidget* focused = QApplication::focusWidget();
    return isAncestorOf(focused) ? focused : nullptr;
}

bool ChildWindow::canTakeFocus(const QWidget* control) const
{
    return control && control->isEnabled() && control->isVisibleTo(this) && control->focusPolicy() != Qt::NoFocus;
}

bool ChildWindow::QueryUnload()
{
    removeFromParent();
    return false;
}

void ChildWindow::removeFromParent()
{
    if (WindowParent* parent = frmParent())
        RemoveChildForm(*parent, objectName());
    setFrmParent(nullptr);
}

QWidget* ChildWindow::frame()
{
    if (!subWindow_ && host) {
        subWindow_ = host->addSubWindow(this);
        frameObject_ = subWindow_.data();
        subWindow_->installEventFilter(this);
        connect(subWindow_, &QMdiSubWindow::aboutToActivate, this, &ChildWindow::focusControlDisabledMeanwhile);
        applyFrameButtons();
    }
    return subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
}

ChildFrame ChildWindow::frameGeometryTwips()
{
    QWidget* f = frame();
    const QRect pixels = f->geometry();
    // A measure that still shows the pixels last set keeps the twips it was
    // set in; whole pixels alone would lose up to 14 twips of it.
    const auto measure = [](int now, int applied, float appliedTwips) {
        return now == applied ? appliedTwips : float(pixelsToTwips(now));
    };
    ChildFrame geometry;
    geometry.left = measure(pixels.x(), appliedPixels_.x(), appliedTwips_.left);
    geometry.top = measure(pixels.y(), appliedPixels_.y(), appliedTwips_.top);
    geometry.width = measure(pixels.width(), appliedPixels_.width(), appliedTwips_.width);
    geometry.height = measure(pixels.height(), appliedPixels_.height(), appliedTwips_.height);
    geometry.state = frameStateOf(f);
    geometry.sizable = sizable_;
    return geometry;
}

void ChildWindow::setFrameGeometryTwips(const ChildFrame& geometry)
{
    QWidget* f = frame();
    const QRect pixels = twipsRect(roundedTwips(geometry.left), roundedTwips(geometry.top),
                                   roundedTwips(geometry.width), roundedTwips(geometry.height));
    appliedTwips_ = geometry;
    appliedPixels_ = pixels;
    f->setGeometry(pixels);
    appliedPixels_ = f->geometry();
    // A frame resized from inside its own resize leaves the window at the
    // size the outer resize gave it; the window's layout already counted on
    // the new one.
    if (subWindow_ && !subWindow_->isMinimized() && QWidget::geometry() != subWindow_->contentsRect())
        QWidget::setGeometry(subWindow_->contentsRect());
}

void ChildWindow::setClientSizeTwips(int width, int height)
{
    setMinimumSize(twipsSize(width, height));
    frame()->adjustSize();
}

void ChildWindow::showWindow()
{
    if (!shown_) {
        shown_ = true;
        // A window built in its frame is already the current one: it came
        // from its parent.
        ChildWindow* active = activeChildWindow();
        if (active == this)
            active = frmParent() ? qobject_cast<ChildWindow*>(frmParent()->parentWindow()) : nullptr;
        opener_ = active;
        WindowParent* openersParent = active ? active->frmParent() : nullptr;
        openersParent_ = openersParent ? qobject_cast<ChildWindow*>(openersParent->parentWindow()) : nullptr;
    }
    if (!sizable_)
        keepControlsInside();
    frame()->show();
}

// Where the window it came from has closed meanwhile (a table whose close
// opened the error list), the activation goes to the window that one
// belonged to.
void ChildWindow::giveActivationBack()
{
    if (!host || !subWindow_ || host->currentSubWindow() != subWindow_)
        return;
    ChildWindow* back = opener_ ? opener_.data() : openersParent_.data();
    if (back && back->subWindow() && back->isVisible())
        host->setActiveSubWindow(back->subWindow());
}

// A fixed window's designed outer size left room for a thinner title bar than
// the one shown here; the frame grows until its controls are inside.
void ChildWindow::keepControlsInside()
{
    const QRect used = childrenRect();
    if (used.isEmpty())
        return;
    const int margin = twipsToPixels(60);
    const QSize missing(std::max(0, used.right() + 1 + margin - width()), std::max(0, used.bottom() + 1 + margin - height()));
    if (missing.width() > 0 || missing.height() > 0)
        frame()->resize(frame()->size() + missing);
}

bool ChildWindow::closeWindow()
{
    if (closed_ || inCloseRequest_)
        return true;
    return frame()->close();
}

void ChildWindow::restoreAndFocus()
{
    QPointer<QWidget> back = std::exchange(pendingFocus_, nullptr);
    if (!canTakeFocus(back))
        back = focusedControl() ? focusedControl() : lastFocus_.data();
    QWidget* f = frame();
    f->showNormal();
    if (subWindow_ && host)
        host->setActiveSubWindow(subWindow_);
    // The activation may have disabled the control left (a unit locked as a
    // sheet was hung meanwhile under this one).
    if (canTakeFocus(back))
        returnFocusTo(back);
    else if (back && isAncestorOf(back) && !focusedControl())
        focusControlAfter(back);
    // While a message box still holds the activation, the control chosen is
    // the one the window gives the focus to as the activation comes back.
    // Otherwise the toolkit's memory of a control the focus was only pushed
    // on to while the window was behind (a button, as "Új sor" was disabled
    // for its editor) is used up: a click on the title bar would bring it back.
    if (!controlInWork())
        setFocus();
    else
        forgetRememberedControl();
    QTimer::singleShot(0, this, &ChildWindow::showFieldOfControlInWork);
}

void ChildWindow::comeBackTo(QWidget* control, const TextSelection& asLeft)
{
    if (control && isAncestorOf(control))
        pendingFocus_ = control;
    handingFocusBack([this] { restoreAndFocus(); });
    // A question or a window closed on the way may have entered the box
    // meanwhile, which selected its text.
    if (control && controlInWork() == control)
        asLeft.putBack(textBoxOf(control));
}

bool ChildWindow::focusFirstBox() { return focusBoxAfter(this); }

void ChildWindow::focusFirstControl() { focusControlAfter(this); }

// The first box after `control` in tab order.
bool ChildWindow::focusBoxAfter(QWidget* control)
{
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        // An editable choice box hands its focus to its own line edit, which
        // comes next in the chain.
        if (box && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QComboBox*>(w->parentWidget())) {
            w->setFocus(Qt::TabFocusReason);
            showTextStart(w);
            return true;
        }
    }
    return false;
}

// The control after `control` in tab order that takes keys: a box where
// there is one, else the next control at all.
void ChildWindow::focusControlAfter(QWidget* control)
{
    if (focusBoxAfter(control))
        return;
    if (QWidget* next = tabControlAfter(control))
        next->setFocus(Qt::TabFocusReason);
}

QWidget* ChildWindow::tabControlAfter(QWidget* control) const
{
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && canTakeFocus(w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

// Once the step that activated the window has ended, a control its opener or
// its way back chose has the focus; where none did, the window itself would
// hold the keys, and they would go nowhere.
void ChildWindow::focusFirstTabControlWhereNone()
{
    if (activeChildWindow() != this || !isVisible())
        return;
    const QWidget* held = controlInWork();
    if (held && held != this)
        return;
    // As Tab from the window's frame would reach it, with the focus cue.
    if (QWidget* first = tabControlAfter(this))
        first->setFocus(Qt::TabFocusReason);
}

void ChildWindow::showFieldOfControlInWork()
{
    if (activeChildWindow() == this && isVisible())
        showFieldOf(controlInWork());
}

// The window keeps its focus widget while another window or the menu bar
// has the keys, and whichever way the focus came back to it.
QWidget* ChildWindow::controlInWork() const
{
    QWidget* control = focusWidget();
    return control && isAncestorOf(control) ? control : nullptr;
}

bool ChildWindow::settleValueInWork()
{
    QWidget* control = controlInWork();
    if (!control || settleControl(control))
        return true;
    showRefusedValue();
    return false;
}

// A choice box shows again the entry it committed, in place of one only
// browsed to, as its leave does; then the window's own work on the value.
bool ChildWindow::settleControl(QWidget* control)
{
    if (auto* box = qobject_cast<ChoiceBox*>(control))
        box->showCommittedEntry();
    return settleValue(control);
}

QAbstractButton* ChildWindow::firstButton() const
{
    return findChild<QAbstractButton*>(QStringLiteral("cmdbutton(0)"));
}

QScrollBar* ChildWindow::wheelScrollBar(Qt::Orientation orientation) const
{
    const QString name = orientation == Qt::Vertical ? QStringLiteral("scrVertical") : QStringLiteral("scrHorizontal");
    return findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly);
}

const FormDef* ChildWindow::tableDefinition() const
{
    if (!objectName().startsWith(QLatin1String("f_a"), Qt::CaseInsensitive))
        return nullptr;
    const int number = tableNumberOfTable(objectName().mid(2));
    return number < 0 ? nullptr : &TableDescriptors[std::size_t(number)];
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    // The close question keeps a value refused with "Igen" and throws it
    // away with "Nem".
    if (QWidget* control = controlInWork())
        settleControl(control);
    PlaceBeforeClose place;
    inCloseRequest_ = true;
    QPointer<ChildWindow> self(this);
    const bool refused = QueryUnload();
    if (!self)
        return;
    inCloseRequest_ = false;
    if (refused) {
        place.giveBack();
        event->ignore();
        return;
    }
    closed_ = true;
    giveActivationBack();
    event->accept();
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (isFrame(watched) && event->type() == QEvent::Resize)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}

void ChildWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!subWindow_ && !host)
        Form_Resize();
}

void setMdiHost(QMdiArea* area)
{
    host = area;
    if (area) {
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
            auto* child = sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
            if (!child)
                return;
            child->focusControlDisabledMeanwhile();
            child->takePendingFocus();
            child->Form_Activate();
            child->focusControlLeft();
            QTimer::singleShot(0, child, &ChildWindow::focusFirstTabControlWhereNone);
            QTimer::singleShot(0, child, &ChildWindow::showFieldOfControlInWork);
        });
    }
}

QMdiArea* mdiHost() { return host; }

QSize mdiHostSizeTwips()
{
    if (!host)
        return {};
    const QSize pixels = host->window()->frameGeometry().size();
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

ChildWindow* activeChildWindow()
{
    if (!host)
        return nullptr;
    QMdiSubWindow* sub = host->currentSubWindow();
    return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

bool settleActiveWindowValue()
{
    ChildWindow* active = activeChildWindow();
    return !active || active->settleValueInWork();
}

void FitFormToMDI(ChildWindow& child)
{
    const QSize main = mdiHostSizeTwips();
    const FitResult fit = FitFormToMDI(child.frameGeometryTwips(), float(main.width()), float(main.height()));
    if (!fit.touched)
        return;
    ResizeEnabled = false;
    child.setFrameGeometryTwips(fit.frame);
    ResizeEnabled = true;
    if (fit.callResize)
        child.Form_Resize();
}
