#pragma once

#include "engine/focus_steps.h"

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <vector>

class ChoiceEntries;

// A multi-column drop-down choice box: every entry holds several columns, of
// which the open list shows those with a width above zero; one column is the
// box's text and one its value. It carries the selection-commit protocol of
// the windows that use it: a flag shared by all boxes of a window says whether
// a change of the selection is the user's choice (true) or comes from browsing
// the list (false).
//
// - Enter sets the flag, is consumed, and emits enterPressed().
// - The window's clearing keys (Down, Page Down, …) and typed characters clear
//   the flag before they browse or type.
// - Opening the list and a left click set the flag (a choice made with the
//   mouse counts). The open list is part of the box: the focus going into it
//   is no leave and coming back from it no arrival, so its opening keeps the
//   box's text, entry and selection.
// - Leaving the box for another control of the same window while the flag is
//   clear is refused once (the focus stays, a click on the other control is
//   swallowed) and sets the flag, so the next attempt passes. Focus moved by
//   the program is never refused. The focus never left, so gotFocus() is not
//   emitted again.
// - Change() is emitted whenever the selected entry changes (by the user or by
//   the program, at once) and, in an editable box, whenever typing changes the
//   text.
// - gotFocus() tells whether the focus arrived from another control of the
//   window (a key, a click into the box, the program) or came back to the box
//   (its list closed, its window was activated again). A click on an empty
//   part of the window or on its frame moves no focus: the frame hands it
//   straight back, and the box neither leaves nor arrives.
// - Entered otherwise than by a key or a click (the way back from another
//   window, the program), an editable box gets back the selection its text
//   had when it was left.
// - In an editable box the text keys (characters, Backspace, Delete, Left,
//   Right, Home, End) reach the text even while the list is open, with the
//   completion; the list's highlight follows the entry that typing selects.
//   Alt+Up closes the open list as Alt+Down and F4 do, and an access key
//   closes it on its way to its menu or control.
// - Enter in an open list closes it and is the box's own Enter at once, on
//   the entry the user highlighted or, without one, on the box's text as it
//   stands. Tab closes it the same way and then leaves the box as from a
//   closed one. An entry taken from the open list (a click, Tab, Enter) is a
//   choice, however it came to be highlighted (the arrows, the pointer,
//   typing): the flag is set and Change() is emitted, unless the box shows
//   the entry committed or set last, with its text, as the take comes.
// - Every way the list closes sets the flag; the focus going to another
//   control, as another window comes forward, closes it.
// - A list opened with nothing chosen has no current entry: the first arrow
//   highlights the first entry.
// - The box remembers the entry committed (Change() with the flag set, or
//   Enter, on an entry) or set by the program last. A box whose commit fills
//   other fields shows that entry again where it is left, or settled before a
//   command, with another entry only browsed into it; text that matches no
//   entry stays.
class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    // A drop-down list accepts only entries (typing jumps to a matching one);
    // an editable box also keeps typed text that matches no entry, completing
    // it inline to the first entry that begins with it.
    enum class Kind { DropDownList, Editable };

    explicit ChoiceBox(Kind kind = Kind::DropDownList, QWidget* parent = nullptr);
    ~ChoiceBox() override;

    // "60 pt;400 pt;0 pt": one width per column, in points; a zero width hides
    // the column in the open list. Columns without a width are hidden too.
    void setColumnWidths(const QString& widths, int columnCount);
    int columnCount() const;
    // Both count from 1, as the settings TextColumn and BoundColumn do.
    void setTextColumn(int column);
    void setBoundColumn(int column);

    // Appends an entry whose column 0 is `first`; the others start empty.
    void addEntry(const QVariant& first);
    // Appends the entries in one go, each with its columns from 0 (missing
    // ones empty): a long list fills without a relayout per entry.
    void addEntries(const std::vector<QVariantList>& entries);
    void clearEntries();
    // Column `column` (from 0) of entry `row`; row -1 means the selected entry.
    QVariant column(int column, int row = -1) const;
    void setColumn(int column, int row, const QVariant& value);

    int listIndex() const { return currentIndex(); }
    // -1 clears the selection and, in an editable box, the text.
    void setListIndex(int index);
    // The bound column of the selected entry; an editable box without a
    // selection answers its text.
    QVariant value() const;
    // The caret to a position of the text (SelStart).
    void setSelStart(int position);

    void setCommitFlag(bool* flag) { flag_ = flag; }
    // For a box whose commit fills other fields or decides what its window
    // acts on: a browsed entry never outlives the box's leave.
    void setKeepsCommittedEntry(bool keeps) { keepsCommitted_ = keeps; }
    // The entry committed or set last shown again in place of one only
    // browsed to, without a Change(); nothing where the box keeps no entry.
    void showCommittedEntry();
    // Enter: the flag set, and the entry shown is the one committed, also
    // where the window's own Enter moves the focus on before the box's step.
    void acceptShownEntry();
    bool committed() const { return flag_ && *flag_; }
    void setClearingKeys(const QList<int>& qtKeys) { clearingKeys_ = qtKeys; }

    void showPopup() override;
    // The box entered as the user enters it, and its list opened, once its
    // window is the active one again: a message box just answered may still
    // hold the activation, and the list is the focused box's own.
    void enterWithOpenList();

signals:
    void Change();
    // The user changed the box's text: typed, pasted or moved to another entry by a key.
    void edited();
    void enterPressed();
    // A character key, before it takes effect, with the box's text at that moment.
    void characterTyped(const QString& textBefore);
    void dropButtonClicked();
    void mouseMovedOver();
    void gotFocus(bool arrived);
    // Move, or Hiding as the window hides: then only the value is tidied.
    void lostFocus(FocusStep step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFlag(bool value);
    void emitChange();
    void rememberCommittedEntry();
    // An entry taken from the open list; `enterFollows`: Enter's own step
    // commits what the box then holds.
    void takeEntry(int row, bool enterFollows);
    // A left click's release on an entry of the open list takes it.
    bool takeClickedEntry(const QMouseEvent* event);
    void stretchLastColumnToList();
    void onTextEdited(const QString& text);
    void selectKeepingText(int index, const QString& text);
    void applyColumnLayout();
    int designedWidth(int column) const;
    void fitColumnsToEntries();
    void fitListWidth();
    bool refuseLeave(Qt::FocusReason reason);
    bool arrivedFromAnotherControl(Qt::FocusReason reason);
    bool keyInOpenList(QKeyEvent* event);
    void enterAndOpenList();

    ChoiceEntries* model_;
    Kind kind_;
    QList<int> widthsPt_;
    int boundColumn_ = 1;
    bool* flag_ = nullptr;
    bool keepsCommitted_ = false;
    int committedEntry_ = -1;
    QList<int> clearingKeys_;
    bool internal_ = false;
    bool completeNext_ = false;
    bool openingClick_ = false;
    QPointer<QWidget> swallowClicksOn_;
    QMetaObject::Connection focusWatch_;
    // The text's selection as the box was left last.
    TextSelection kept_;
    bool openOnActivation_ = false;
};
