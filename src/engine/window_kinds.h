#pragma once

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
};

// The list-table windows are laid out by their own engine; the close requests
// need only their grid's row count.
class ListWindowBase : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;
    virtual int gridRowCount() const = 0;
};

// The register window f_lajstrom: the main window opens it and reads its grid.
class RegisterWindowBase : public PanelWindow {
    Q_OBJECT
public:
    using PanelWindow::PanelWindow;
    virtual void Load_fxgLajstrom() = 0;
    virtual void SetFlexGridColSize() = 0;
    // Rows of fxgLajstrom, the heading row included.
    virtual int gridRowCount() const = 0;
};
