#pragma once

// The whole program on a real X display whose windows a window manager
// manages, and the steps a user takes there: clicks on title bars and their
// buttons, windows left and brought back.
#include "editors/row_editor_frame.h"
#include "engine/choice_box.h"
#include "engine/table_window.h"
#include "lists/list_window.h"
#include "platform/qt_messages.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

#include <string>
#include <utility>

// The whole program over one institution with a sheet of each level, on the
// display the window manager runs on.
class ManagedDisplay : public ::testing::Test {
protected:
    ManagedDisplay();
    ~ManagedDisplay() override;

    // A table's window opened as a user opens it: its sheet (whose parent is
    // the sheet before it) from the register, then the sheet's button of the
    // table. Null when either does not open.
    template <class Window>
    Window* openTable(int32_t lapId, const QString& sheetTable, const QString& table)
    {
        main->findChild<f_lajstrom*>("f_lajstrom")->LoadSTA(lapId, sheetTable, lapId - 1);
        auto* sheet = main->findChild<SheetWindow*>("f_" + sheetTable);
        if (!sheet)
            return nullptr;
        QTest::mouseClick(sheet->tableButton(table), Qt::LeftButton);
        auto* window = main->findChild<Window*>("f_" + table);
        return window && QTest::qWaitForWindowExposed(window->window()) ? window : nullptr;
    }

    // The site's grid table a03t15 opened so, below its sheet's caption.
    TableWindow* openSiteTable();

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

// A grid table opened by its sheet's button, pressed by Tab to it and Space
// or by a click; null when it does not open.
TableWindow* openByButton(MainWindow* main, int32_t lapId, const QString& sheetTable, const QString& table, bool byKeys);

// Counts the events of one type the watched object receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Where a part of a window's title bar lies, in global coordinates.
QRect titleBarRect(QMdiSubWindow* frame, QStyle::SubControl part);

// A point of a part of the window's title bar (the caption's text part, the
// icon, a button) that no other window covers, with the few pixels before it
// that a hand's last moves pass over on the same part; a failure where the
// part shows nowhere so.
QPoint titleBarPoint(QMdiSubWindow* frame, QStyle::SubControl part);

// A click (or two) on that part of the window's title bar, the pointer moved
// there as a hand moves it: the frame knows which part is under the pointer
// from the moves over it.
void clickTitleBar(MainWindow* main, QMdiSubWindow* frame, QStyle::SubControl part, bool twice = false);

// Clicks once or twice at a point the pointer moved to as a hand moves it,
// passing over the last pixels: a title bar knows which of its buttons is
// under the pointer from the moves over it.
void clickAt(QWidget* window, QPoint global, bool twice = false);

// Tab pressed until `target` has the focus.
void tabTo(QWidget* target);

// Alt held while `key` (a letter) is pressed, then let go; Alt alone where
// `key` is Qt::Key_Alt.
void pressWithAlt(MainWindow* main, Qt::Key key);

// A click on the middle of a control.
void clickOn(MainWindow* main, QWidget* control);

// The window at the top left, the register at the top right: a part of
// either caption shows whichever is in front.
void placeBesideRegister(MainWindow* main, ChildWindow* window);

// A sheet opened from the register (its parent the sheet before it) and
// placed beside it; null when it does not open.
SheetWindow* openSheet(MainWindow* main, int32_t lapId, const QString& sheetTable);

// The window below the caption of the window `above`, which a click can
// then reach; both at the area's left edge.
void placeBelowCaptionOf(ChildWindow* window, ChildWindow* above);

// A point of the grid's row that no other window covers.
QPoint visibleRowPart(QTableView* grid, int row);

// Ways a window is left before the program brings it back.
inline const char* const kWaysLeft[] = {"left behind", "minimised"};

// Leaves the window as a user does: a click on the caption of the window
// `behind` it, or on its frame's minimise button.
void leaveWindow(MainWindow* main, ChildWindow* window, ChildWindow* behind, const std::string& way);

void expectBackInFront(MainWindow* main, ChildWindow* window, const std::string& way);

// Minimised and restored through the frame's own buttons, then made active
// again after the register: each time by a click on the caption.
inline const char* const kWaysBack[] = {"minimised and restored", "active again after the register"};

void goAwayAndBack(MainWindow* main, ChildWindow* window, const std::string& way);

// Ctrl held while Tab is pressed, then let go: the document area brings the
// window next in its order forward as the key is let go.
void ctrlTab(MainWindow* main);

// The window numbered `entry` in the "Ablak" menu's list, chosen by keys.
void chooseByKeysFromWindowMenu(MainWindow* main, int entry);

// The number of `window` in the "Ablak" menu's list of windows.
int windowMenuNumber(MainWindow* main, ChildWindow* window);

// Ctrl held while `key` is pressed where the keys go, in the open list if
// one is, then let go.
void ctrlKeyWhereTheKeysGo(MainWindow* main, Qt::Key key);

// Alt held while `key` (a letter) is pressed in the open list, then let go.
void pressWithAltInList(Qt::Key key);

// The window chosen from the "Ablak" menu's list of windows.
void chooseFromWindowMenu(MainWindow* main, ChildWindow* window);

// A click on the entry of `window` in the "Ablak" menu once it is open.
void clickWindowMenuEntry(MainWindow* main, ChildWindow* window);

// The faculty sheet with a head's position typed that is no entry: the list
// the focus opened is closed again by Escape, the text stays.
ChoiceBox* typeUnlistedPosition(MainWindow* main, SheetWindow* sheet);

// The faculty sheet opened with its head's position not yet given.
SheetWindow* openFacultyWithoutPosition(MainWindow* main);

// The position box has the focus with its list closed and the text typed
// into it, which is the sheet's change; nothing was chosen, or the focus
// would have moved on.
void expectPositionBoxKept(SheetWindow* sheet, ChoiceBox* position, const std::string& way);

// The head's name box and position box of the institution and the faculty
// sheet, whose header is complete but for the position.
struct HeadOfSheet {
    int32_t lapId;
    const char* sheetTable;
    const char* group;
    const char* fill; // every other header field, as the update's SET list
    const char* refusal;
    const char* firstEntry; // of the position's list, and the one after it
    const char* secondEntry;
    const char* prefix; // typed, the box completes it to `completed`
    const char* completed;
    const char* clicked; // an entry no prefix of "q" reaches
};
extern const HeadOfSheet kHeads[2];

// Stores the head's position, empty as none, with the rest of the header.
bool storePosition(const HeadOfSheet& head, const QString& position);

// The head's position as stored.
QVariant storedPosition(const HeadOfSheet& head);

// The head's name clicked into, then Tab to the head's position box, which
// opens its list as the focus arrives over a position that is no entry.
ChoiceBox* tabIntoPosition(MainWindow* main, SheetWindow* sheet, const HeadOfSheet& head);

// The entry highlighted in the box's open list is drawn to the list's right
// edge, past its last column.
void expectHighlightToRightEdge(const ChoiceBox* box);

// A click on entry `row` of the box's open list.
void clickEntry(ChoiceBox* box, int row);

// Escape on the sheet: its close asks, and `answer` is given through a real
// box answered by its key; the sheet closes.
void closeAnswering(MainWindow* main, ScriptedMessages& messages, QPointer<SheetWindow> sheet, MsgResult answer);

// A unit box with the rest of its sheet's header complete: the column of
// its list and of its sheet row that hold the unit's id, the box that shows
// the id, and a box of the header typed into to change the sheet.
struct UnitSheet {
    int32_t lapId;
    const char* sheetTable;
    const char* group;
    const char* idColumn;
    const char* fill;
    const char* typedInto; // null: the sheet has no text box of its own
    int32_t belowFirst; // the first sheet below it, all deleted before
};
// The division, the site, the faculty and the institution, in this order:
// each is freed of the sheets below it after the one before.
extern const UnitSheet kUnitSheets[4];

// Deletes the sheets below the sheet and completes its header, so that its
// unit box is open to a change.
bool freeUnitSheet(const UnitSheet& s);

// The unit's id the sheet's row holds.
int32_t storedUnitId(const UnitSheet& s);

int32_t idOf(const ChoiceBox* box, int column, int row = -1);

// The shortest text that only one entry of the list begins with, an entry
// other than the one shown.
QString prefixOfAnotherEntry(const ChoiceBox* box);

// The box has the focus, its list closed, and what is typed replaces its text.
void focusUnitBox(MainWindow* main, ChoiceBox* unit);

// The box, the id beside it and what the window acts on name one unit.
void expectOneUnit(SheetWindow* sheet, const UnitSheet& s, int32_t id);

// The row and column headings shown emphasised.
std::pair<QList<int>, QList<int>> emphasisedHeadings(const TableWindow* table);

// Activates `window` as the user does by its task bar button or a click on
// it, asking again where a window manager lagging under load let the first
// request go.
bool bringToFront(QWidget* window);

// A real modal box with `text`, answered once it is the active window, as
// `way` says: by Return or Space on its focused button, by Escape, by a
// click on that button, or, where `way` is empty, by the box itself. It
// returns as the program's own boxes return.
void showModalBox(const QString& text, const std::string& way = {});

// While it lives, each message box comes up as a real modal box answered by
// its key, and right after it another window takes the activation, as a
// window manager slow to hand it back leaves the program none: the program
// goes on with its main window inactive, every time. Before the next box, and
// at comeBack(), the activation comes back to the program.
class SlowDesktop {
public:
    SlowDesktop(ScriptedMessages& messages, MainWindow* main);
    ~SlowDesktop();
    void comeBack();

private:
    ScriptedMessages& messages_;
    QPointer<MainWindow> main_;
    QWidget elsewhere_;
};

// Each message box comes up as a real modal box, answered as `way` says.
void answerEachRealBoxBy(ScriptedMessages& messages, const std::string& way);

// Keys as a keyboard gives them to the X server, which hands them to the
// window that has its keyboard: xdotool's steps ("keydown alt", "key t",
// "keyup alt"), one after the other. The program sees them as its event loop
// runs.
void xKeys(const QStringList& steps);

// The window manager's process on the display; 0 where none runs.
qint64& windowManagerProcess();

// While it lives, the window manager is stopped, as a window manager that
// takes its time to react to the program's windows; let go as it ends.
class HeldWindowManager {
public:
    HeldWindowManager();
    ~HeldWindowManager();
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;
};

// Keys typed as a user types them: xdotool's steps run beside the program,
// which goes on and waits for nothing. Where `holdManager` says so, the
// window manager is stopped as the keys start and let go once the last is
// typed: a window manager slow to react to the program's windows. At the
// latest as this ends, the keys are all typed and the manager is let go.
class KeysTypedMeanwhile {
public:
    KeysTypedMeanwhile() = default;
    ~KeysTypedMeanwhile();
    KeysTypedMeanwhile(const KeysTypedMeanwhile&) = delete;
    KeysTypedMeanwhile& operator=(const KeysTypedMeanwhile&) = delete;

    void type(const QStringList& steps, bool holdManager);
    bool typed() const { return started_ && xdotool_.state() == QProcess::NotRunning; }

private:
    QProcess xdotool_;
    bool started_ = false;
    std::optional<HeldWindowManager> held_;
};

// The X pointer moved to a point of the screen, as the user's hand leaves it.
void xPointerAt(QPoint global);

// A click of the X pointer's first button on the middle of a control.
void xClickOn(QWidget* control);

// Sends the keys as xKeys does and waits until the program has seen the
// release of `lastReleased`, the last of them: the server hands the keys
// over in order, so every key before it has been handled too.
void xKeysHandled(const QStringList& steps, Qt::Key lastReleased);

// The X server's keyboard layout, as setxkbmap's arguments ("hu"; "us -variant intl").
// The server tells the program of the new key map before any key sent after
// it, so the keys that follow are read on the new layout.
void useKeyboardLayout(const QStringList& layout);

// Puts the X server back on its US layout however the test ends.
struct UsLayoutAtEnd {
    ~UsLayoutAtEnd() { useKeyboardLayout({"us"}); }
};

// Each message box comes up as a real modal box too, answered once it is the
// active window: the program's windows lose the activation and get it back
// as on a user's desktop.
void showEachAsModalBox(ScriptedMessages& messages);

// A row editor opened by the list's "Új sor".
RowEditorFrame* openRowEditor(MainWindow* main, ListWindow* list);

// `keys` pressed with `target` focused: its text (`text`), whether `save` is
// enabled, and the focus stay as they were.
void expectKeysChangeNothing(QWidget* target, const std::function<QString()>& text, QWidget* save,
                             const std::function<void()>& keys);

// The name of the control with the keyboard focus, for a failure's message.
std::string focusedName();

// While it lives, the program's own message boxes come up, each answered,
// once it is the active window, by the next answer given: X keys or a click
// on one of its buttons. The program goes on as the box returns, as on a
// user's desktop; afterwards the scripted seam is back.
class OwnBoxes : public QtMessages {
public:
    explicit OwnBoxes(ScriptedMessages& afterwards);
    ~OwnBoxes() override;
    OwnBoxes(const OwnBoxes&) = delete;
    OwnBoxes& operator=(const OwnBoxes&) = delete;

    // The next box answered by these keys (xKeys's steps).
    void answerByKeys(const QStringList& steps) { answers_.push_back({steps, {}}); }
    // The next box answered by a click on its button with this caption ("&Nem").
    void answerByClick(const QString& caption) { answers_.push_back({{}, caption}); }

    MsgResult show(const MessageRequest& request) override;

    QStringList texts;

private:
    struct Answer {
        QStringList keys;
        QString clickedButton;
    };
    ScriptedMessages& afterwards_;
    std::deque<Answer> answers_;
    QTimer answering_;
    QPointer<QMessageBox> answered_;
};

// The program's own boxes, recorded and answered by nothing but the keys the
// user types; `atFirstBox` runs once the first of them is active. A box no
// typed key answers fails the test instead of holding it.
class BoxesAnsweredByTyping : public QtMessages {
public:
    BoxesAnsweredByTyping(ScriptedMessages& afterwards, std::function<void()> atFirstBox);
    ~BoxesAnsweredByTyping() override;
    BoxesAnsweredByTyping(const BoxesAnsweredByTyping&) = delete;
    BoxesAnsweredByTyping& operator=(const BoxesAnsweredByTyping&) = delete;

    MsgResult show(const MessageRequest& request) override;

    QStringList texts;

private:
    ScriptedMessages& afterwards_;
    std::function<void()> atFirstBox_;
    QTimer watching_;
};
