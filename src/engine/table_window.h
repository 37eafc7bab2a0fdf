#pragma once

#include "calc/foreign_totals.h"
#include "core/form_def.h"
#include "engine/child_window.h"
#include "engine/table_sizing.h"
#include "platform/control_array.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

class TableWindow;

// What the grid engine plugs into a table window: the recalculation of the
// cells that depend on a cell, and the data operations behind the buttons and
// the close question. Until a grid engine is attached nothing is recalculated
// and a close with unsaved changes cannot save.
class TableWindowHooks {
public:
    virtual ~TableWindowHooks() = default;
    virtual void recalculateCell(TableWindow& window, QLineEdit* cell) = 0;
    // Checks every cell; false after the first bad cell was reported and focused.
    virtual bool validateTableCells(TableWindow& window) = 0;
    // Writes the cells back; true only when the rows were written (a refused
    // question or a failed write leave the window modified).
    virtual bool saveTableFormData(TableWindow& window, bool showMessage, bool ask) = 0;
    // Derives the table again and shows its stored rows.
    virtual void loadTableFormData(TableWindow& window) = 0;
    virtual void clearTableForm(TableWindow& window) = 0;
};

// A grid table window: one class for all 22 grid tables, built from the
// definitions by BuildTableForm. Controls carry the system's names. As a
// child window it is opened, registered and closed through the window
// protocol; its close request is TableForm_QueryUnload.
class TableWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit TableWindow(const QString& tableName, QWidget* parent = nullptr);

    QString tableName() const { return objectName().mid(2); }
    int tableNumber() const;

    // The window's own definition, copied from its TableDescriptors slot when
    // it was built: marking another window of the table read-only, or
    // building it again, does not change this window.
    FormDef def;
    // The panes in twips, kept as numbers so that repeated layouts do not
    // drift by pixel rounding.
    TablePanes panes;

    TableWindowHooks* hooks = nullptr;
    // A computed table (its own definition is read-only): button 0 reloads,
    // the cells take no input. A summary of an editable table stays editable
    // in kind, read-only in its definition.
    bool computed = false;
    // The foreign-student totals of the window's own sheet (or summed over a
    // summary's sheets) that the a04t12 rule subtracts from.
    ForeignStudentTotals foreignTotals;

    const FormDef* tableDefinition() const override { return &def; }

    QWidget* pbxTitle;
    QWidget* pbxTopBack;
    QWidget* pbxTopFront;
    QWidget* pbxLeftBack;
    QWidget* pbxLeftFront;
    QWidget* pbxMainBack;
    QWidget* pbxMainFront;
    QScrollBar* scrHorizontal;
    QScrollBar* scrVertical;

    ControlArray<QLabel> FormTitle{QStringLiteral("FormTitle")};
    ControlArray<QLabel> TitleLabelBack{QStringLiteral("TitleLabelBack")};
    ControlArray<QLabel> TitleLabelFront{QStringLiteral("TitleLabelFront")};
    ControlArray<QLabel> LeftLabelBack{QStringLiteral("LeftLabelBack")};
    ControlArray<QLabel> LeftLabelFront{QStringLiteral("LeftLabelFront")};
    ControlArray<QLabel> TopLabelBack{QStringLiteral("TopLabelBack")};
    ControlArray<QLabel> TopLabelFront{QStringLiteral("TopLabelFront")};
    ControlArray<QLabel> LeftCounter{QStringLiteral("LeftCounter")};
    ControlArray<QLabel> TopCounter{QStringLiteral("TopCounter")};
    ControlArray<QPushButton> cmdbutton{QStringLiteral("cmdbutton")};
    // m01, m02, …: element r - 1 is the cell array of table row r.
    std::vector<ControlArray<QLineEdit>> cellRows;

    // The cell of table row `row` (from 1) and element index `col`, or null.
    QLineEdit* cell(int row, int col) const;
    // Row (from 1) and element index of a cell of this window; row 0 for
    // anything else.
    struct CellPos {
        int row = 0;
        int col = -1;
    };
    CellPos cellPosition(const QWidget* widget) const;
    // The focused cell, or null when the focus is elsewhere.
    QLineEdit* activeCell() const;

    // Applies the pane rectangles to the pane widgets.
    void applyPanes();
    // Moves the sliding pages to the bars' values.
    void ScrollTableHorizontally();
    void ScrollTableVertically();

    // The window's own resize handler; runs only while ResizeEnabled.
    void Form_Resize() override;
    bool QueryUnload() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool settleValue(QWidget* control) override;
    void showRefusedValue() override;

public:
    // Set while cell navigation moves the focus: it has already checked and
    // recalculated the cell it leaves.
    bool navigating = false;
    // The cell a user typed in last: a save from its button gives the focus
    // back there, so typing goes on in the table.
    QPointer<QLineEdit> lastCell;
};

// Places a control of a table window by a rectangle in twips, rounded to
// whole twips.
void placeTwips(QWidget* widget, const RectT& twips);

// Installs the window's key preview and cell handlers on its cells and buttons.
void watchTableControls(TableWindow& window);

// The close request: the window's own children first, then the
// unsaved-changes question, then the sheet button's focus and the
// unregistering from its parent. True refuses the close.
bool TableForm_QueryUnload(TableWindow& window);
// The window-level key handler; keyCode becomes 0 when the key is consumed.
void TableForm_KeyDown(TableWindow& window, int& keyCode);
void TableForm_Resize(TableWindow& window);
void TableCell_GotFocus(TableWindow& window);
// The focus coming back to a cell as its window is active again.
void TableCell_FocusReturned(TableWindow& window);
// Leaving a cell: `cell` is the cell that loses the focus.
void TableCell_Validate(TableWindow& window, QLineEdit* cell);
// What a cell's leave does to its value, nothing that shows: the text tidied
// by the cell's type, the cells that derive from it recalculated. False
// where the type refuses the text.
bool TableCell_Settle(TableWindow& window, QLineEdit* cell);
void TableCell_Click(TableWindow& window);
// The focused cell's key, after the window's own handler; keyCode becomes 0
// when the cell must not see the key.
void TableCell_KeyDown(TableWindow& window, int& keyCode);
// A typed character; keyAscii becomes 0 when the cell's type refuses it.
void TableCell_KeyPress(TableWindow& window, int& keyAscii);
// The modified state of an editable window is its Save button on and its
// Print button off; saved is the reverse.
void MarkTableModified(TableWindow& window);
void MarkTableSaved(TableWindow& window);
// The button row, by index (the last one closes the window).
void cmdButton_Click(TableWindow& window, int index);
// RecalculateCell through the window's hooks, for the given cell or the focused one.
void RecalculateCell(TableWindow& window, QLineEdit* cell = nullptr);

// The key code of a key event in the system's numbering (37-40 arrows, 13
// Enter, 27 Escape, 35 End, 36 Home, 46 Delete, 45 Insert, 33/34 Page Up and
// Down, 8 Backspace, 112-123 F1-F12); 0 for other keys.
int vbKeyCode(int qtKey);
