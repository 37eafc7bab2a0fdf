#pragma once

#include "engine/window_kinds.h"

#include <QLineEdit>

#include <functional>
#include <map>

class ChoiceBox;
class QAbstractButton;
class QGroupBox;

// What every row editor does between its opening and its close: the load
// step, the modified state (the save button enabled), the window's keys
// (Escape closes as "Mégse", Enter moves on as Tab), the events of the number
// boxes, the commit rule of the search and code combos, saving and closing.
// An editor adds its controls, its cell types and its store.
class RowEditorFrame : public RowEditorBase {
    Q_OBJECT
public:
    explicit RowEditorFrame(const QString& name, QWidget* parent = nullptr);

    bool QueryUnload() override;

    bool modified() const;
    // The save button on; the "while visible" form counts only once shown.
    void markModified();
    void markModifiedWhileVisible();

    ControlArray<QLineEdit> tbxAdatok{QStringLiteral("tbxAdatok")};

protected:
    // The load step, run once by the editor's constructor when its controls
    // are built: the editor's own part (cell types, defaults, result lists),
    // then the save button off, since a fresh editor is unchanged.
    void Form_Load();
    virtual void loadStep() = 0;
    // The box events an editor follows with its totals: a change of a box's
    // text, a key the box accepted (before its character is in the box), and
    // leaving the box (after its text was trimmed; by default as a change).
    virtual void boxChanged(int index) { (void)index; }
    virtual void boxKeyAccepted(int index) { (void)index; }
    virtual void boxLeft(int index) { boxChanged(index); }
    // The checks before storing: the halves in use, or the single row.
    virtual bool validateForSave() { return ValidContents(); }

    // Adds the number box `index` inside `container`, wired to the box events.
    QLineEdit* addBox(int index, QWidget* container, const QRect& twips);
    // A combo box whose change counts only when committed (Enter, the open
    // list, a left click); `committedChange`, the editor's commit step, runs
    // for such a change and for every Enter in the box.
    void wireCommitCombo(ChoiceBox* box, std::function<void()> committedChange);
    // A control that handles Enter itself (option buttons, check boxes, the
    // result lists, code combos); the window does not move the focus then.
    void setOwnEnter(QWidget* control, std::function<void()> onEnter);
    // Any key on an option button or a check box counts as a change once shown.
    void markKeysAsChange(QWidget* control);
    // The save and close buttons, added last so that they end the tab order.
    void addSaveAndCancel(int top);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool settleValue(QWidget* control) override;
    void showFieldOf(QWidget* control) override;

    // One flag for the window's commit combos: false while a value is only
    // passed over or set by the program.
    bool ComboCommitted = false;

private:
    void saveClicked();
    bool previewKey(QWidget* watched, QKeyEvent* event);
    void boxEvent(QLineEdit* box, int index, QEvent* event, bool& consumed);
    void watchKeys(QWidget* control);

    std::map<QWidget*, std::function<void()>> ownEnter_;
    std::map<QWidget*, int> boxIndex_;
    QList<QWidget*> keysAsChange_;
};

// Focuses a control only when it can take the focus.
void focusIfEnabled(QWidget* control);
