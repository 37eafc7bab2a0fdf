#pragma once

#include "core/globals.h"
#include "engine/panel_window.h"

#include <cstdint>

// The members that the close requests and the panel layout call on the kinds
// of window that other subsystems build. A sheet window, a row editor or a
// list window derives from its kind and fills these in.

class SheetWindowBase : public PanelWindow {
    Q_OBJECT
public:
    using PanelWindow::PanelWindow;
    int32_t LapID = 0; // the sheet shown
    int32_t KapcsID = 0; // its parent sheet, 0 at the root
    // The header's checks in the window's order; the first failure shows its
    // warning, focuses the field and answers false.
    virtual bool ValidContents() = 0;
    // Writes the header back with the save bookkeeping; false when it failed.
    virtual bool SaveSTAFormData() = 0;
};

class RowEditorBase : public PanelWindow {
    Q_OBJECT
public:
    using PanelWindow::PanelWindow;
    virtual bool ValidContents() = 0;
    // The pair editors check each half of a row pair; the others have one half.
    virtual bool ValidateFormData(int half) { return half == 0 ? ValidContents() : true; }
    virtual bool InsertRow() = 0;
    virtual bool ModifyRow() = 0;

    // The list grid's row the editor was opened on, and its row count then.
    int FlexGrid_Row = 0;
    int FlexGrid_RowCount = 0;
    // The steps of opening: the code lists, then (modify) the stored row
    // into the boxes before showing, or the pair's rows after.
    virtual void LoadComboBoxes() {}
    virtual void LoadTextBoxes() {}
    virtual void LoadContents() {}
};

// The list-table windows are laid out by their own engine; the close requests
// need only their grid's row count.
class ListWindowBase : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;
    virtual int gridRowCount() const = 0;
    // The grid's current row.
    virtual int gridRow() const { return 0; }
    // Reads the stored rows again and selects `row` (an editor's save).
    virtual void RefreshForm(int row) { (void)row; }
};

// The register window f_lajstrom: the main window opens it and reads its grid.
class RegisterWindowBase : public PanelWindow {
    Q_OBJECT
public:
    // While the register is open, a committed change to the sheets reloads
    // its rows at once.
    explicit RegisterWindowBase(const QString& name, QWidget* parent = nullptr) : PanelWindow(name, parent)
    {
        RegisterReloader = [this] { Load_fxgLajstrom(); };
    }
    ~RegisterWindowBase() override { RegisterReloader = nullptr; }
    virtual void Load_fxgLajstrom() = 0;
    virtual void SetFlexGridColSize() = 0;
    // Rows of fxgLajstrom, the heading row included.
    virtual int gridRowCount() const = 0;
};
