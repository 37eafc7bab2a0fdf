/*
 * Tests how a table window takes part in the main window's child-window protocol: registration
 * under the window that opened it, placement in the MDI area, handing focus back on close,
 * unregistering from a summary host and answering its parent's unload. The fixture opens a
 * register and a sheet inside a shown MainWindow, and openTable then opens a03t17 under either of
 * them in the same way. As a result, the tests differ only in parent, tag and caption. A parent
 * passes each new child through frmChild before RegisterAndShowChild.
 */
#include "core/globals.h"
#include "shell/main_window.h"
#include "engine/child_registry.h"
#include "engine/form_build.h"
#include "engine/table_layout.h"
#include "engine/table_window.h"
#include "table_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The sheet window a03t17 belongs to, as far as its tables see it: the button
// that opened the table.
class SheetStandIn : public ChildWindow {
public:
    // The button is named cmd_ plus the table name, and focus is expected to return to it when the
    // table closes.
    SheetStandIn() : ChildWindow(QStringLiteral("f_sta3kep"))
    {
        tableButton = new QPushButton(this);
        tableButton->setObjectName(QStringLiteral("cmd_a03t17"));
    }
    QPushButton* tableButton;
};

// Counts EnableSummary calls so a test can check that a closing summary notifies the register
// exactly once.
class RegisterStandIn : public ChildWindow, public SummaryHost {
public:
    RegisterStandIn() : ChildWindow(QStringLiteral("f_lajstrom")) {}
    void EnableSummary() override { ++enableCalls; }
    int enableCalls = 0;
};

// The main window with a register and a sheet open in it; table windows of
// the tiny table are opened the way their openers do.
class TableProtocolTest : public ::testing::Test {
protected:
    // The main window must be active before children are opened into its MDI area.
    void SetUp() override
    {
        main.resize(1000, 800);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        openChild(main, reg);
        openChild(main, sheet);
    }
    // TableDescriptors is shared program state that outlives the fixture; one test sets the
    // read-only flag there, so it is cleared after every test.
    void TearDown() override { TableDescriptors[17].ReadOnly = false; }

    // frmChild carries the child to the parent for the registration; the first test checks it is
    // cleared afterwards.
    static void openChild(WindowParent& parent, ChildWindow* child)
    {
        parent.frmChild = child;
        child->setFrmParent(&parent);
        RegisterAndShowChild(parent, child);
    }

    // Tag and caption are set before building, and the window is registered and shown only after
    // its form and layout exist.
    TableWindow* openTable(WindowParent& parent, const QString& tag, const QString& caption)
    {
        auto* window = new TableWindow(QStringLiteral("a03t17"));
        parent.frmChild = window;
        window->setFrmParent(&parent);
        window->setTag(tag);
        window->setWindowTitle(caption);
        EXPECT_TRUE(BuildTableForm(*window));
        InitTableFormLayout(*window);
        window->cmdbutton(0)->setEnabled(false); // loaded and unchanged
        RegisterAndShowChild(parent, window);
        return window;
    }

    TinyTable table;
    MainWindow main;
    RegisterStandIn* reg = new RegisterStandIn;
    SheetStandIn* sheet = new SheetStandIn;
};

TEST_F(TableProtocolTest, OpenedFromASheetItIsRegisteredAndClosingHandsBackToTheSheetOnce)
{
    QPointer<TableWindow> window = openTable(*sheet, QStringLiteral("7"), QStringLiteral("a03t17 - Kapcsolat [7]"));
    // The lookup is given the upper-case name here and the lower-case one in the summary test, so
    // both spellings must match.
    EXPECT_TRUE(IsChildFormOpen(*sheet, QStringLiteral("F_A03T17")));
    EXPECT_EQ(window->frmParent(), sheet);
    EXPECT_EQ(sheet->frmChild, nullptr);
    ASSERT_NE(window->subWindow(), nullptr);
    EXPECT_EQ(window->subWindow()->mdiArea(), main.mdiArea());

    // Activation keeps the window inside the main window.
    window->subWindow()->move(main.mdiArea()->width() + 200, 0);
    main.mdiArea()->setActiveSubWindow(sheet->subWindow());
    main.mdiArea()->setActiveSubWindow(window->subWindow());
    EXPECT_EQ(window->subWindow()->pos(), QPoint(0, 0));

    window->cell(1, 0)->setFocus();
    // Escape on an unchanged table closes it without a question, removes it from the sheet's
    // children and focuses the sheet's table button.
    QTest::keyClick(window->cell(1, 0), Qt::Key_Escape);
    EXPECT_TRUE(sheet->frmChildCollection.isEmpty());
    EXPECT_TRUE(sheet->tableButton->hasFocus());
    EXPECT_TRUE(table.messages.texts().isEmpty());
    // The window may already be deleted, which QPointer reports as null; if it survives, it must
    // be detached from the sheet, and a second close request just returns true.
    if (window) {
        EXPECT_EQ(window->frmParent(), nullptr);
        EXPECT_TRUE(window->closeWindow()); // closed already: the request does not run again
    }
    EXPECT_TRUE(sheet->frmChildCollection.isEmpty());
}

TEST_F(TableProtocolTest, ClosingASummaryUnregistersItFromTheRegisterExactlyOnce)
{
    TableWindow* summary = openTable(*reg, QStringLiteral("0"), QStringLiteral("a03t17 összesítés"));
    EXPECT_TRUE(IsChildFormOpen(*reg, QStringLiteral("f_a03t17")));
    // Closing the summary unregisters it and tells the register once through EnableSummary.
    EXPECT_TRUE(summary->closeWindow());
    EXPECT_EQ(reg->enableCalls, 1);
    EXPECT_FALSE(IsChildFormOpen(*reg, QStringLiteral("f_a03t17")));
    // With nothing left open, unloading the register returns false and does not notify it again.
    EXPECT_FALSE(UnloadChildForms(*reg));
    EXPECT_EQ(reg->enableCalls, 1);
}

TEST_F(TableProtocolTest, ClosingTheParentClosesItsTableWithTheTablesOwnQuestion)
{
    TableWindow* window = openTable(*sheet, QStringLiteral("7"), QStringLiteral("a03t17 - Kapcsolat [7]"));
    // Unsaved changes make the parent's unload go through the table's own question; with Cancel
    // the table stays and UnloadChildForms returns true.
    window->cmdbutton(0)->setEnabled(true);
    table.messages.answer(MsgResult::Cancel);
    EXPECT_TRUE(UnloadChildForms(*sheet));
    EXPECT_EQ(table.messages.texts(),
              QStringList{QStringLiteral("A táblázat tartalma megváltozott, menti a változásokat mielőtt bezárja ?")});
    // With No the table closes without saving, the unload returns false and the question has been
    // asked a second time.
    table.messages.answer(MsgResult::No);
    EXPECT_FALSE(UnloadChildForms(*sheet));
    EXPECT_EQ(table.messages.texts().size(), 2);
}

TEST_F(TableProtocolTest, AReadOnlySummaryLeavesAnOpenTableOfTheSameTableEditable)
{
    TableWindow* editable = openTable(*sheet, QStringLiteral("7"), QStringLiteral("a03t17 - Kapcsolat [7]"));
    editable->cmdbutton(0)->setEnabled(true);
    // The summary's loader marks both its own copy and the shared slot.
    TableWindow* summary = openTable(*reg, QStringLiteral("0"), QStringLiteral("a03t17 összesítés"));
    // Read-only is set on the summary's own def and on the shared descriptor slot, while editable
    // keeps its own def unchanged.
    summary->def.ReadOnly = true;
    TableDescriptors[17].ReadOnly = true;
    summary->cmdbutton(0)->setEnabled(true);

    // Only the editable table counts as modified; the summary's enabled save button is ignored
    // because the summary is read-only.
    EXPECT_TRUE(HasModifiedChildForms(*sheet));
    EXPECT_FALSE(HasModifiedChildForms(*reg));
    table.messages.answer(MsgResult::Cancel);
    // The editable table still asks before closing, so the shared flag did not make it read-only;
    // the read-only summary closes without asking.
    EXPECT_FALSE(editable->closeWindow());
    EXPECT_EQ(table.messages.texts().size(), 1);
    EXPECT_TRUE(summary->closeWindow());
    EXPECT_EQ(table.messages.texts().size(), 1);
}

} // namespace
