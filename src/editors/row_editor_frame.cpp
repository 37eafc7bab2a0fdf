/*
 * The window behaviour shared by the row editors. One event filter, installed on the number boxes
 * and, at each show, on every focusable control, first marks key changes and runs previewKey:
 * Escape closes the window, and Enter runs a control's own handler or moves the focus on. It then
 * hands number-box events to boxEvent, which calls the hooks boxChanged, boxKeyAccepted and
 * boxLeft. The modified state is the enabled state of button 0. Form_Load turns it off after
 * loadStep, and saveClicked runs validateForSave and then InsertRow or ModifyRow according to the
 * button's caption.
 */
#include "editors/row_editor_frame.h"

#include "checking/cell_type_widgets.h"
#include "engine/cell_navigation.h"
#include "engine/cell_status.h"
#include "engine/choice_box.h"
#include "engine/close_prompts.h"
#include "engine/focus_steps.h"
#include "platform/line_entry.h"
#include "platform/status.h"
#include "platform/twips_widgets.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The character code a key types: Backspace 8, a printable character its code, else 0.
int typedCode(const QKeyEvent* event)
{
    // Backspace is tested before the modifiers, so Ctrl+Backspace still gives 8.
    if (event->key() == Qt::Key_Backspace)
        return 8;
    // Ctrl and Alt combinations type nothing, so shortcuts are never filtered as characters.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString text = event->text();
    // Only the first character counts, and non-printable text gives 0.
    return !text.isEmpty() && text.at(0).isPrint() ? text.at(0).unicode() : 0;
}

// Keys that reach a control but change nothing in it: Tab and Shift+Tab
// move the focus on, and the modifiers are held for them; Escape is the
// window's own key, its close.
bool passesControlBy(const QKeyEvent* key)
{
    // These keys never mark a control as changed in eventFilter.
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

} // namespace

void focusIfEnabled(QWidget* control)
{
    // A null, disabled or hidden control is left alone.
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
}

RowEditorFrame::RowEditorFrame(const QString& name, QWidget* parent) : RowEditorBase(name, parent)
{
    setSizableBorder(true);
}

void RowEditorFrame::addSaveAndCancel(int top)
{
    // Button 0 is both the save button and the modified flag, and its caption picks the store in
    // saveClicked.
    QPushButton* save = addButton(0, QStringLiteral("Felvitel"));
    QPushButton* cancel = addButton(1, QStringLiteral("Mégse"));
    setTwipsGeometry(save, QRect(5160, top, 1575, 375));
    setTwipsGeometry(cancel, QRect(6840, top, 1575, 375));
    connect(save, &QPushButton::clicked, this, &RowEditorFrame::saveClicked);
    connect(cancel, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void RowEditorFrame::Form_Load()
{
    loadStep();
    // Disabling after loadStep leaves a freshly loaded editor unmodified, whatever the load step
    // did.
    cmdbutton(0)->setEnabled(false);
}

bool RowEditorFrame::QueryUnload() { return QueryUnloadRowEditor(*this); }

// Before the buttons exist, the editor counts as unmodified.
bool RowEditorFrame::modified() const { return cmdbutton(0) && cmdbutton(0)->isEnabled(); }

void RowEditorFrame::markModified() { cmdbutton(0)->setEnabled(true); }

void RowEditorFrame::markModifiedWhileVisible()
{
    // Changes made before the window shows, such as values set while loading, are not counted.
    if (isVisible())
        markModified();
}

void RowEditorFrame::saveClicked()
{
    if (!validateForSave())
        return;
    // Any caption other than the two below stores nothing, and the results of InsertRow and
    // ModifyRow are not used here.
    const QString caption = cmdbutton(0)->text();
    if (caption == QLatin1String("Felvitel"))
        InsertRow();
    else if (caption == QStringLiteral("Módosítás"))
        ModifyRow();
}

QLineEdit* RowEditorFrame::addBox(int index, QWidget* container, const QRect& twips)
{
    QLineEdit* box = tbxAdatok.add(index, container);
    keepOneLine(box);
    setTwipsGeometry(box, twips);
    // boxIndex_ is how eventFilter, settleValue and showFieldOf recognize a number box and its
    // index.
    boxIndex_[box] = index;
    box->installEventFilter(this);
    // textChanged fires on program changes too, so it drives only boxChanged, while textEdited,
    // which only the user's edits send, marks the change.
    connect(box, &QLineEdit::textChanged, this, [this, index] { boxChanged(index); });
    // A paste or a drop changes a box without a key the editor sees.
    connect(box, &QLineEdit::textEdited, this, &RowEditorFrame::markModified);
    return box;
}

void RowEditorFrame::wireCommitCombo(ChoiceBox* box, std::function<void()> committedChange)
{
    // All commit combos of the window share the single ComboCommitted flag.
    box->setCommitFlag(&ComboCommitted);
    box->setKeepsCommittedEntry(true);
    box->setClearingKeys({Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down});
    connect(box, &ChoiceBox::Change, this, [this, box, committedChange] {
        box->setSelStart(0);
        if (ComboCommitted)
            committedChange();
    });
    // Enter runs the commit step whether or not the flag is set.
    connect(box, &ChoiceBox::enterPressed, this, committedChange);
    connect(box, &ChoiceBox::gotFocus, this, [this] { ScrollControlIntoView(this); });
}

void RowEditorFrame::setOwnEnter(QWidget* control, std::function<void()> onEnter)
{
    // A second call for the same control replaces its handler.
    ownEnter_[control] = std::move(onEnter);
    watchKeys(control);
}

void RowEditorFrame::markKeysAsChange(QWidget* control)
{
    keysAsChange_.append(control);
    watchKeys(control);
}

// Qt moves an already installed filter instead of adding it again, so the repeated installs from
// addBox, setOwnEnter and each show do not stack.
void RowEditorFrame::watchKeys(QWidget* control) { control->installEventFilter(this); }

void RowEditorFrame::showEvent(QShowEvent* event)
{
    RowEditorBase::showEvent(event);
    // The window sees every key before its controls do.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            watchKeys(control);
}

bool RowEditorFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    // Events of widgets that belong to another window go straight to the base class.
    if (!control || control->window() != window())
        return RowEditorBase::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The change is marked before previewKey, so an Enter that a control handles itself still
        // counts as a change.
        if (keysAsChange_.contains(control) && !passesControlBy(key))
            markModifiedWhileVisible();
        if (previewKey(control, key))
            return true;
    }
    // Number-box events of every type arrive here, after the key preview has had its turn.
    if (const auto box = boxIndex_.find(control); box != boxIndex_.end()) {
        bool consumed = false;
        boxEvent(static_cast<QLineEdit*>(control), box->second, event, consumed);
        if (consumed)
            return true;
    }
    return RowEditorBase::eventFilter(watched, event);
}

bool RowEditorFrame::previewKey(QWidget* watched, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return true;
    }
    if (!isEnter(event))
        return false;
    // An own Enter handler takes precedence over moving the focus.
    if (const auto own = ownEnter_.find(watched); own != ownEnter_.end()) {
        own->second();
        return true;
    }
    // A combo's own Enter commits the entry it shows and searches, and the
    // search moves the focus on to its results.
    if (qobject_cast<ChoiceBox*>(watched))
        return false;
    // On any other control, Enter acts as Tab and is consumed.
    FocusNextControl(this, watched);
    return true;
}

bool RowEditorFrame::settleValue(QWidget* control)
{
    if (const auto box = boxIndex_.find(control); box != boxIndex_.end()) {
        // The text is trimmed before boxLeft, so the hooks see the tidied value; the answer is
        // always true.
        TrimCellText(tbxAdatok(box->second));
        boxLeft(box->second);
    }
    return true;
}

// The number boxes write their field's type as the focus enters them; the
// way back, which is no entry, writes it the same.
void RowEditorFrame::showFieldOf(QWidget* control)
{
    if (boxIndex_.count(control))
        ShowFieldTypeStatus(this, true);
}

void RowEditorFrame::boxEvent(QLineEdit* box, int index, QEvent* event, bool& consumed)
{
    const FocusStep step = focusStepOf(box, event);
    // Focus steps for which tidiesValue does not hold get no handling here, and the event goes on
    // unchanged.
    if (!tidiesValue(step))
        return;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!box->text().isEmpty())
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        ShowFieldTypeStatus(this, true);
        ScrollControlIntoView(this);
        break;
    case QEvent::FocusOut:
        settleValue(box);
        if (step == FocusStep::Move)
            ShowStatusText(QString());
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            markModified();
            break;
        }
        int code = typedCode(key);
        if (code == 0)
            break;
        // A code of 0 after the filter means the key is swallowed, so the box never gets it.
        FilterCellKeyPress(box, code);
        if (code == 0) {
            consumed = true;
        } else {
            markModified();
            // This runs before the line edit inserts the character, since the filter sees the key
            // first.
            boxKeyAccepted(index);
        }
        break;
    }
    default:
        break;
    }
}
