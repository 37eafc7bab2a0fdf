#pragma once

#include "engine/mdi_fit.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

class ChildWindow;
struct FormDef;
class QAbstractButton;
class QMdiArea;
class QScrollBar;
struct TextSelection;


// frmChildCollection: a parent's open children in order of registration, keyed
// by window name without regard to case; a name occurs at most once.
class ChildRegistry {
public:
    bool contains(const QString& name) const { return find(name) != nullptr; }
    ChildWindow* find(const QString& name) const;
    bool add(ChildWindow* child); // false when the name is already registered
    bool remove(const QString& name);
    void clear() { entries_.clear(); }
    QList<ChildWindow*> windows() const; // the live entries, in order
    int count() const { return int(windows().size()); }
    bool isEmpty() const { return count() == 0; }

private:
    struct Entry {
        QString key;
        QPointer<ChildWindow> window;
    };
    QList<Entry> entries_;
};

// A window that opens children: the main window, the register, the sheet
// windows and the list-table windows.
class WindowParent {
public:
    virtual ~WindowParent() = default;
    virtual QWidget* parentWindow() = 0;

    ChildRegistry frmChildCollection;
    QPointer<ChildWindow> frmChild; // set only while a child is being opened
};

// Every window of the program but the main window. It lives in the main
// window's multiple-document area, points back to the window that opened it,
// and answers its close request through QueryUnload.
class ChildWindow : public QWidget, public WindowParent {
    Q_OBJECT
public:
    explicit ChildWindow(const QString& name, QWidget* parent = nullptr);
    ~ChildWindow() override;

    QWidget* parentWindow() override { return this; }

    WindowParent* frmParent() const;
    void setFrmParent(WindowParent* parent);

    QString Tag() const;
    void setTag(const QString& tag);

    bool sizableBorder() const { return sizable_; }
    void setSizableBorder(bool sizable);

    // The layout of the window's own family; runs only while ResizeEnabled.
    virtual void Form_Resize() {}
    // Runs when the window becomes the active child.
    virtual void Form_Activate();
    // The close request: true refuses the close. The plain close of a window
    // without unsaved data unregisters it from its parent.
    virtual bool QueryUnload();

    // The frame the window is shown in (its multiple-document frame, or the
    // window itself while it has none).
    QWidget* frame();
    QMdiSubWindow* subWindow() const { return subWindow_; }
    // Whether an event filter's watched object is the frame. Safe while the
    // frame is being destroyed and still sends its child events, when
    // subWindow() would take it for a frame it no longer is.
    bool isFrame(const QObject* watched) const { return watched && watched == frameObject_; }

    // Outer size and place of the frame, in twips.
    ChildFrame frameGeometryTwips();
    void setFrameGeometryTwips(const ChildFrame& geometry);

    // A dialog designed by its inner size: the frame grows round it.
    void setClientSizeTwips(int width, int height);

    // Shows the window (through its frame). The window active when it is first
    // shown is the one it was opened from (its parent, where the window is
    // already the current one): its close gives the activation back there, or,
    // where that one has closed meanwhile, to the window it belonged to.
    void showWindow();
    // Sends the close request; true when the window closed.
    bool closeWindow();
    // WindowState := normal, and the focus: on the control that holds it, or
    // that the program gave it meanwhile, or that the focus left the window
    // from; the window itself only where it never had a control focused.
    void restoreAndFocus();
    // The same, the focus on `control` where it can take it, a text box's
    // caret and selection as the user left them (`asLeft`): the window the
    // user worked in, after a refused close. A way back, not an entry.
    void comeBackTo(QWidget* control, const TextSelection& asLeft);

    // Before a command reads, saves, checks or prints the window: the control
    // the user types in gets what its leave does to the value, without the
    // focus moving. False where the value is refused: its message shows,
    // the focus stays, and the command stops. A close does the same, but its
    // own question decides about a value refused.
    bool settleValueInWork();

    // The first button cmdbutton(0), or null.
    QAbstractButton* firstButton() const;
    // Gives the focus to the first enabled text or choice box in tab order,
    // where the user starts typing; false when the window has none.
    bool focusFirstBox();
    // The first box, else the first control in tab order that takes keys;
    // before the window shows, the one it shows with.
    void focusFirstControl();

    // The definition of the table the window belongs to (a table window, a
    // list window, a row editor: its name begins "f_a"), or null. It is the
    // table's TableDescriptors slot unless the window keeps its own copy.
    virtual const FormDef* tableDefinition() const;

    // The window's own scroll bar in that direction, which the wheel moves
    // wherever it turns over the window's panes and controls: by default its
    // scrVertical or scrHorizontal (panel and table windows); null for a
    // window that does not scroll.
    virtual QScrollBar* wheelScrollBar(Qt::Orientation orientation) const;

    // The last steps of every close: unregister from the parent, clear frmParent.
    void removeFromParent();

    // Gives `control` the focus while the window is the active one; a window
    // in the background keeps it for its next activation instead of coming
    // forward, so work in another window is never interrupted.
    void focusControl(QWidget* control);
    // On activation: the focus a background window was given, if still
    // usable and no click chose another control. The window keeps the
    // control it comes back with: Qt's own memory of its control is used up.
    void takePendingFocus();
    // As the window is activated: the focus back on a control the program
    // disabled under it and enabled again (noteDisabledUnderFocus).
    void focusControlDisabledMeanwhile();
    // After the activation's own steps: the control the focus left the
    // window from, where no control has it.
    void focusControlLeft();
    // After the activation and its opener's steps: the first control in tab
    // order, where no control of the window holds its focus.
    void focusFirstTabControlWhereNone();
    // Once a way back's steps have ended, while the window is the active
    // one: the status line names the field of the control that holds its focus.
    void showFieldOfControlInWork();

protected:
    // What the leave of `control` does to its value (trim, Change step, the
    // cell's check and recalculation), nothing that shows; false where the
    // value is refused. A value it tidied already stays as it is, and nothing
    // is marked changed.
    virtual bool settleValue(QWidget* control)
    {
        (void)control;
        return true;
    }
    // Why a value settled was refused, as a save would tell it, the focus
    // kept on it.
    virtual void showRefusedValue() {}
    // The status line names the field of `control`, which holds the focus,
    // or is empty where it has none. On the way back the focus may have
    // passed through another control whose entry wrote its own field, or
    // none was written: the window's steps have ended when this runs.
    virtual void showFieldOf(QWidget* control) { (void)control; }

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Without a multiple-document area the window is its own frame.
    void resizeEvent(QResizeEvent* event) override;

private:
    static void watchFocusLeavingWindows();
    // The control of the window that holds its focus, active or not: the one
    // the user types in. Its leave's work on the value may run any number of
    // times.
    QWidget* controlInWork() const;
    bool settleControl(QWidget* control);
    // The control of the window that has the keyboard focus, or null.
    QWidget* focusedControl() const;
    bool canTakeFocus(const QWidget* control) const;
    void forgetRememberedControl();
    bool focusBoxAfter(QWidget* control);
    void focusControlAfter(QWidget* control);
    // The next control after `control` in tab order that takes the focus.
    QWidget* tabControlAfter(QWidget* control) const;
    // The focus back on the control the user works in, away from the control
    // a disabled one passed it on to.
    void focusWorkControl(const QWidget* pushedOnto);
    // `control` lost the focus by being disabled. Enabled again by the same
    // step of the program (a table's button while its table opens), it is
    // still the control the user left.
    void noteDisabledUnderFocus(QWidget* control);
    void giveActivationBack();
    void applyFrameButtons();
    void keepControlsInside();

    QPointer<QObject> parentObject_;
    WindowParent* parent_ = nullptr;
    QPointer<QMdiSubWindow> subWindow_;
    QPointer<QWidget> pendingFocus_;
    QPointer<QWidget> lastFocus_; // the control the focus last left the window from
    QPointer<QWidget> workControl_; // the last control other than a command button to have the focus
    QPointer<QWidget> disabledUnderFocus_; // see noteDisabledUnderFocus
    QPointer<ChildWindow> opener_;
    QPointer<ChildWindow> openersParent_;
    bool shown_ = false;
    QPointer<QObject> frameObject_; // the same frame, compared without a downcast
    bool sizable_ = true;
    bool inCloseRequest_ = false;
    bool closed_ = false;
    ChildFrame appliedTwips_;
    QRect appliedPixels_;
};

// The multiple-document area the children live in; the main window sets it.
void setMdiHost(QMdiArea* area);
QMdiArea* mdiHost();
// The main window's outer size in twips (0 × 0 without a main window).
QSize mdiHostSizeTwips();
// The active child window, or null when no child is active.
ChildWindow* activeChildWindow();
// The active child window's value in work settled before a command of the
// main window; false where it is refused.
bool settleActiveWindowValue();

// Keeps an activated child inside the main window and lays it out again.
void FitFormToMDI(ChildWindow& child);
