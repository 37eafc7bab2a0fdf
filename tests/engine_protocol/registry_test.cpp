/*
 * Exercises the main window's child registry: opening, finding, restoring, unloading and removing
 * child windows by name, and the error list opened through it. Each test builds its own
 * MdiFixture, opens fake children with openChild, sometimes with a tag, and then checks the
 * collection, the active child and the status line. Names match without regard to case in the
 * lookups shown. The HasModifiedChildForms and error list tests put back the TableDescriptors flag
 * and the factory they change, because both are global and would otherwise carry into later tests.
 */
#include "fakes.h"

#include "core/globals.h"
#include "platform/scripted_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace {

TEST(ChildRegistry, NamesCompareWithoutCase)
{
    MdiFixture mdi;
    auto* table = new FakeTableWindow("f_a03t15", false);
    // "3" becomes the child's Tag.
    openChild(mdi.main, table, "3");
    EXPECT_TRUE(IsChildFormOpen(mdi.main, "F_A03T15"));
    EXPECT_FALSE(IsChildFormOpen(mdi.main, "f_a03t16"));
    EXPECT_EQ(table->frmParent(), &mdi.main);
    EXPECT_EQ(table->Tag(), "3");
    // Registering a child does not set the main window's frmChild.
    EXPECT_EQ(mdi.main.frmChild, nullptr);
    // A second window of that name is not registered.
    FakeTableWindow second("F_A03T15", false);
    // The same name in upper case: add refuses it, so the count stays at one.
    EXPECT_FALSE(mdi.main.frmChildCollection.add(&second));
    EXPECT_EQ(mdi.main.frmChildCollection.count(), 1);
}

TEST(ChildRegistry, OpeningARegisteredNameRestoresIt)
{
    MdiFixture mdi;
    auto* table = new FakeTableWindow("f_a03t15", false);
    openChild(mdi.main, table);
    auto* other = new FakeTableWindow("f_a03t16", false);
    openChild(mdi.main, other);
    table->subWindow()->showMinimized();
    ASSERT_TRUE(table->subWindow()->isMinimized());
    // Counted so the test can show that the restore reuses the existing subwindow rather than
    // opening another.
    const int windowsBefore = int(mdi.main.mdiArea()->subWindowList().size());
    // The upper-case name still finds f_a03t15; the call returns true, restores it from minimised
    // and makes it the active child.
    EXPECT_TRUE(ActivateOpenChild(mdi.main, "F_A03T15"));
    EXPECT_FALSE(table->subWindow()->isMinimized());
    EXPECT_EQ(activeChildWindow(), table);
    EXPECT_EQ(int(mdi.main.mdiArea()->subWindowList().size()), windowsBefore);
    // An unknown name returns false and activates nothing.
    EXPECT_FALSE(ActivateOpenChild(mdi.main, "f_a03t17"));
}

TEST(ChildRegistry, UnloadChildFormsReportsTheRefusingChild)
{
    MdiFixture mdi;
    ScriptedMessages messages;
    // Any message UnloadChildForms raised would be recorded here; the last check expects none.
    setMessages(&messages);
    // With no children the call returns false, the same as when every child has closed.
    EXPECT_FALSE(UnloadChildForms(mdi.main));
    openChild(mdi.main, new FakeTableWindow("f_a01t24", false));
    auto* stubborn = new StubbornWindow("f_a01t25");
    openChild(mdi.main, stubborn);
    openChild(mdi.main, new FakeTableWindow("f_a01t26", false));
    // Returns true because the stubborn child refused to close; the children on either side of it
    // still close, and only it stays registered and visible.
    EXPECT_TRUE(UnloadChildForms(mdi.main));
    EXPECT_EQ(mdi.main.frmChildCollection.windows(), QList<ChildWindow*>{stubborn});
    EXPECT_TRUE(stubborn->isVisible());
    stubborn->refuse = false;
    // Once it stops refusing it closes, and the call returns false.
    EXPECT_FALSE(UnloadChildForms(mdi.main));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(ChildRegistry, RemovingClearsTheStatusLine)
{
    MdiFixture mdi;
    mdi.main.setStatusText("valami folyamatban...");
    // The name is not registered: the status line is still cleared and the collection stays empty.
    RemoveChildForm(mdi.main, "f_a01t24");
    EXPECT_TRUE(mdi.main.statusPanel(1)->text().isEmpty());
    EXPECT_TRUE(mdi.main.frmChildCollection.isEmpty());
}

// One case: the trace name, the first button's caption, whether that button is enabled, the
// table's ReadOnly flag, and whether the window should count as modified.
struct ModifiedCase {
    const char* name;
    QString caption;
    bool enabled;
    bool readOnlyTable;
    bool counts;
};

TEST(ChildRegistry, HasModifiedChildForms)
{
    // Only the captions Mentés, Felvitel and Módosítás count, and only on an enabled button of a
    // table that is not read-only.
    const ModifiedCase cases[] = {
        {"Mentés", "Mentés", true, false, true},
        {"Felvitel", "Felvitel", true, false, true},
        {"Módosítás", "Módosítás", true, false, true},
        {"disabled", "Mentés", false, false, false},
        {"other caption", "Ellenőrzés", true, false, false},
        {"read-only table", "Mentés", true, true, false},
    };
    for (const ModifiedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh main window per case, so a child from an earlier case can't be counted.
        MdiFixture mdi;
        // Slot 15 matches the table number in "f_a03t15"; the slot is global, so it is set back to
        // false at the end of each case.
        TableDescriptors[15].ReadOnly = c.readOnlyTable;
        auto* window = new ChildWindow("f_a03t15");
        addFirstButton(window, c.caption, c.enabled);
        openChild(mdi.main, window);
        EXPECT_EQ(HasModifiedChildForms(mdi.main), c.counts);
        // Disables the first button in every case, including the ones that did not count as
        // modified.
        DisableChildSaveButtons(mdi.main);
        EXPECT_FALSE(window->firstButton()->isEnabled());
        TableDescriptors[15].ReadOnly = false;
    }
}

TEST(ChildRegistry, ClosingASummaryEnablesTheRegisterOnce)
{
    MdiFixture mdi;
    auto* reg = new FakeRegister;
    openChild(mdi.main, reg);
    auto* summary = new ChildWindow("f_a03t15");
    summary->setWindowTitle("a03t15 - összesítés");
    // Both children go into the register's own collection, each with tag "0".
    openChild(*reg, summary, "0");
    auto* sheet = new ChildWindow("f_sta1int");
    sheet->setWindowTitle("STA1INT - Azonosító [1]");
    openChild(*reg, sheet, "0");
    // Closing the sheet does not enable the register.
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_EQ(reg->enableCalls, 0);
    EXPECT_TRUE(summary->closeWindow());
    // Closing the summary enables it exactly once, and both children are gone from the register's
    // collection.
    EXPECT_EQ(reg->enableCalls, 1);
    EXPECT_TRUE(reg->frmChildCollection.isEmpty());
}

TEST(OpenErrorList, CreatesOnceAndBringsForwardAfterwards)
{
    MdiFixture mdi;
    QList<FakeErrorList*> made;
    QStringList statusWhileLoading;
    // The factory records the status line at the moment it runs, to show the loading text is up
    // while the list is being built.
    setErrorListFactory([&] {
        statusWhileLoading.append(mdi.main.statusPanel(1)->text());
        made.append(new FakeErrorList);
        return made.back();
    });
    OpenErrorList(mdi.main, 1);
    ASSERT_EQ(made.size(), 1);
    FakeErrorList* list = made[0];
    EXPECT_EQ(statusWhileLoading, QStringList{"Hibalista betöltése folyamatban..."});
    // Cleared again once loading is over.
    EXPECT_TRUE(mdi.main.statusPanel(1)->text().isEmpty());
    // One reload, with 1 and false, on first creation.
    EXPECT_EQ(list->reloads, (QList<QPair<int, bool>>{{1, false}}));
    // Registered under the name "hibalista".
    EXPECT_TRUE(IsChildFormOpen(mdi.main, "hibalista"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->frmParent(), &mdi.main);
    EXPECT_EQ(list->felirat(2)->text(), ProgramTitle);
    EXPECT_GT(list->DefFormWidth(), 0);
    list->subWindow()->showMinimized();
    // Already open: the factory is not called, no reload happens and the minimised list is
    // restored.
    OpenErrorList(mdi.main, 3);
    EXPECT_EQ(made.size(), 1);
    EXPECT_EQ(list->reloads.size(), 1);
    EXPECT_FALSE(list->subWindow()->isMinimized());
    list->closeWindow();
    // After the close a new list is made and reloaded once, with 3 and true.
    OpenErrorList(mdi.main, 3);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1]->reloads, (QList<QPair<int, bool>>{{3, true}}));
    // Puts back an empty factory so later tests don't call this one, which captures local
    // variables.
    setErrorListFactory({});
}

} // namespace
