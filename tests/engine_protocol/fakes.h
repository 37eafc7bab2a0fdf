/*
 * Defines fake windows built on the real window base classes, so the close protocol and panel
 * layout run over real Qt widgets, plus helpers that open a child and host the main window. Each
 * fake records what the protocol called: saves, inserts, modifies, validated halves, summary
 * enables or reloads, and exposes flags that choose what its checks and saves return. A window's
 * first button, "cmdbutton(0)", stands for its changed state. openChild wires parent and child the
 * same way for every kind of window, and MdiFixture gives them a shown main window as the
 * multiple-document host.
 */
#pragma once

#include "shell/main_window.h"
#include "engine/child_registry.h"
#include "engine/close_prompts.h"
#include "engine/error_list_opener.h"
#include "platform/messages.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// Small stand-ins for the windows other subsystems build, enough to drive the
// window protocol through real widgets.

inline QPushButton* addFirstButton(QWidget* window, const QString& caption, bool enabled)
{
    // The button's enabled state is what marks a fake window as changed.
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QStringLiteral("cmdbutton(0)"));
    button->setEnabled(enabled);
    return button;
}

// A grid table window: asks about its changes as its own close request does.
class FakeTableWindow : public ChildWindow {
    Q_OBJECT
public:
    // changed sets whether the first button starts enabled.
    FakeTableWindow(const QString& name, bool changed) : ChildWindow(name) { addFirstButton(this, "Mentés", changed); }
    bool QueryUnload() override
    {
        // Asks only when the first button is enabled; Cancel returns true, which refuses the
        // close, while Yes counts a save and No closes without one.
        if (firstButton()->isEnabled()) {
            const MsgResult answer = MsgBox("A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?",
                                            MsgButtons::YesNoCancel, MsgIcon::Information);
            if (answer == MsgResult::Cancel)
                return true;
            if (answer == MsgResult::Yes)
                ++saves;
        }
        return ChildWindow::QueryUnload();
    }
    int saves = 0;
};

// A window that refuses every close until told otherwise.
class StubbornWindow : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;
    // true refuses the close; with refuse cleared it falls back to the base decision.
    bool QueryUnload() override { return refuse || ChildWindow::QueryUnload(); }
    bool refuse = true;
};

class FakeSheetWindow : public SheetWindowBase {
    Q_OBJECT
public:
    FakeSheetWindow(const QString& name, bool headerChanged) : SheetWindowBase(name)
    {
        // Same page sizes as geometry_test's designed panel: title 9000 × 1200, content 4000 high.
        designPages(9000, 1200, 4000);
        addButton(0, "Mentés")->setEnabled(headerChanged);
    }
    // A check that fails focuses the field at fault, where there is one.
    bool ValidContents() override
    {
        // The focus moves only when the check fails and a field is set.
        if (!valid && fieldAtFault)
            fieldAtFault->setFocus();
        return valid;
    }
    // Counts every attempt, even one that reports failure through saveWorks.
    bool SaveSTAFormData() override
    {
        ++saves;
        return saveWorks;
    }
    bool QueryUnload() override { return QueryUnloadSheetForm(*this); }
    bool valid = true;
    bool saveWorks = true;
    int saves = 0;
    // A QPointer, so a deleted field reads as null and is not focused.
    QPointer<QWidget> fieldAtFault;
};

class FakeListWindow : public ListWindowBase {
    Q_OBJECT
public:
    FakeListWindow(const QString& name, int rows) : ListWindowBase(name), rows_(rows)
    {
        // The three list buttons and the grid start disabled; closing the editor decides which to
        // enable.
        for (int i = 0; i < 3; ++i) {
            auto* button = new QPushButton(this);
            button->setObjectName(QStringLiteral("cmdbutton(%1)").arg(i));
            button->setEnabled(false);
        }
        auto* grid = new QWidget(this);
        grid->setObjectName("fxgMain(0)");
        grid->setEnabled(false);
    }
    // Row count consulted by the list's close logic, fixed rows included.
    int gridRowCount() const override { return rows_; }
    bool QueryUnload() override { return QueryUnloadListForm(*this); }

private:
    int rows_;
};

class FakeRowEditor : public RowEditorBase {
    Q_OBJECT
public:
    FakeRowEditor(const QString& name, const QString& caption, bool changed) : RowEditorBase(name)
    {
        designPages(9000, 1200, 4000);
        addButton(0, caption)->setEnabled(changed);
        // A checked optSorpar(0) means a single row; unchecking it makes the editor check both
        // halves of a pair.
        auto* single = new QRadioButton(this);
        single->setObjectName("optSorpar(0)");
        single->setChecked(true);
    }
    bool ValidContents() override { return valid; }
    // Records each half checked, in order, so tests can see 0 or 0 then 1.
    bool ValidateFormData(int half) override
    {
        halves.append(half);
        return valid;
    }
    // Writing the row closes the editor, as the editor's own save button does.
    bool InsertRow() override
    {
        // The button is disabled before the nested close, as a written row leaves nothing changed.
        ++inserts;
        firstButton()->setEnabled(false);
        closeWindow();
        return true;
    }
    bool ModifyRow() override
    {
        ++modifies;
        return true;
    }
    bool QueryUnload() override { return QueryUnloadRowEditor(*this); }
    bool valid = true;
    int inserts = 0;
    int modifies = 0;
    QList<int> halves;
};

// A register that also serves as a summary host, counting calls to EnableSummary.
class FakeRegister : public ChildWindow, public SummaryHost {
    Q_OBJECT
public:
    FakeRegister() : ChildWindow("f_lajstrom") {}
    void EnableSummary() override { ++enableCalls; }
    int enableCalls = 0;
};

class FakeErrorList : public ErrorListWindow {
    Q_OBJECT
public:
    FakeErrorList() : ErrorListWindow("hibalista") { designPages(9000, 1200, 4000); }
    // Each reload is recorded as an (um, vetit) pair, in order.
    void reload(int um, bool vetit) override { reloads.append({um, vetit}); }
    QList<QPair<int, bool>> reloads;
};

// Opens a child the way every opener does: protocol members, then register and show.
inline void openChild(WindowParent& parent, ChildWindow* child, const QString& tag = QString())
{
    // The parent's frmChild and the child's parent and tag are set before registering, so they are
    // in place when the child is registered and shown.
    parent.frmChild = child;
    child->setFrmParent(&parent);
    child->setTag(tag);
    RegisterAndShowChild(parent, child);
}

// The main window with its multiple-document area serving as the host.
struct MdiFixture {
    MdiFixture()
    {
        // A fixed size and a shown window give children a real area to fit into and let focus
        // tests activate it.
        main.resize(1000, 800);
        main.show();
        setMdiHost(main.mdiArea());
    }
    ~MdiFixture()
    {
        // Deletes every sub-window while the host is still set, then clears the host so nothing
        // refers to the destroyed area.
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            delete sub;
        setMdiHost(nullptr);
    }
    MainWindow main;
};
