/*
 * Tests how the installed table opener answers a sheet's table buttons: it builds a window once
 * and then reuses it, discards a failed build, ignores a table without a route, and refuses a
 * table related to one already open in the branch. FakeRoute registers a factory and a build step
 * under a window name in tableRoutes and records what it sees while building. Its destructor
 * unregisters the route and deletes any window still alive. TableOpenerTest installs the opener
 * for each test and clears the hook afterwards.
 */
#include "sheets_fixture.h"

#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "sheets/table_opener.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QTest>

namespace {

// Stands for a grid or list route: counts its builds and can fail them.
struct FakeRoute {
    // The route key is the window name, such as "f_a03t15"; name.mid(2) drops the "f_" to give the
    // button's table name.
    explicit FakeRoute(const QString& windowName)
        : name(windowName)
    {
        // The factory keeps the new window in a QPointer, so a window deleted by the opener reads
        // as null in made.
        tableRoutes()[name] = {[this](const QString& n) {
                                   made = new ChildWindow(n);
                                   return made.data();
                               },
                               [this](ChildWindow& window) {
                                   ++builds;
                                   auto* sheet = dynamic_cast<SheetWindow*>(window.frmParent());
                                   // Captures the state during the build: the button should be off
                                   // and frmChild should point at the window being built.
                                   buttonOffWhileBuilding = sheet && !sheet->tableButton(name.mid(2))->isEnabled();
                                   childWhileBuilding = sheet && sheet->frmChild == &window;
                                   return succeed;
                               }};
    }
    ~FakeRoute()
    {
        tableRoutes().erase(name);
        delete made.data();
    }
    QString name;
    QPointer<ChildWindow> made;
    int builds = 0;
    bool succeed = true;
    bool buttonOffWhileBuilding = false;
    bool childWhileBuilding = false;
};

class TableOpenerTest : public SheetsTest {
protected:
    TableOpenerTest() { InstallTableOpener(); }
    // Cleared so that tests outside this fixture do not run the opener.
    ~TableOpenerTest() override { sheetWindowHooks().openTable = nullptr; }
};

} // namespace

TEST_F(TableOpenerTest, OpensTheTableAsTheSheetsChildOnce)
{
    buildTree();
    FakeRoute route("f_a03t15");
    SheetWindow* site = open(SheetKind::Site, 3, 2);
    site->setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    QPushButton* button = site->tableButton("a03t15");
    QTest::mouseClick(button, Qt::LeftButton);

    ASSERT_TRUE(route.made);
    ChildWindow* table = route.made;
    EXPECT_EQ(route.builds, 1);
    EXPECT_TRUE(route.buttonOffWhileBuilding);
    EXPECT_TRUE(route.childWhileBuilding);
    // The button is back on once the build is over, and frmChild is null again below.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(table->windowTitle(), "a03t15 - Kapcsolat [3]");
    EXPECT_EQ(table->Tag(), "3");
    EXPECT_EQ(table->frmParent(), site);
    EXPECT_EQ(table->windowIcon().cacheKey(), site->windowIcon().cacheKey());
    // The name is looked up in upper case and still found, so the match ignores case.
    EXPECT_TRUE(IsChildFormOpen(*site, "F_A03T15"));
    EXPECT_EQ(site->frmChild, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(status.texts.last().isEmpty());

    // A second press brings the open window forward without building again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(route.builds, 1);
    EXPECT_EQ(route.made, table);
}

// A build that answers false leaves no window and no child entry, and the button comes back on.
TEST_F(TableOpenerTest, FailedBuildDiscardsTheWindow)
{
    buildTree();
    FakeRoute route("f_a04t12");
    route.succeed = false;
    SheetWindow* division = open(SheetKind::Division, 4, 3);
    QTest::mouseClick(division->tableButton("a04t12"), Qt::LeftButton);
    EXPECT_EQ(route.builds, 1);
    EXPECT_FALSE(route.made); // deleted
    EXPECT_FALSE(IsChildFormOpen(*division, "f_a04t12"));
    EXPECT_EQ(division->frmChild, nullptr);
    EXPECT_TRUE(division->tableButton("a04t12")->isEnabled());
}

// No route is registered for a04t09, so the click opens nothing and shows nothing.
TEST_F(TableOpenerTest, TableWithoutRouteDoesNothing)
{
    buildTree();
    SheetWindow* division = open(SheetKind::Division, 4, 3);
    QTest::mouseClick(division->tableButton("a04t09"), Qt::LeftButton);
    EXPECT_TRUE(division->frmChildCollection.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// a04t12 derives from a04t03: while a04t03 is open for a sheet of the
// branch, a04t12 may not open, wherever that window lives.
TEST_F(TableOpenerTest, RelatedTableOpenInTheBranchRefuses)
{
    buildTree();
    FakeRoute derived("f_a04t12");
    SheetWindow* division = open(SheetKind::Division, 4, 3);

    // Tag "9" is a sheet outside the branch and is allowed; tag "4" is the division itself and is
    // refused.
    for (const auto& [tag, refused] : {std::pair{"9", false}, std::pair{"4", true}}) {
        SCOPED_TRACE(tag);
        messages.clear();
        // Cleared so that a window from the previous round cannot count as this round's.
        derived.made = nullptr;
        // The source window lives on the stack for one round and is detached from the division
        // before it is destroyed.
        ChildWindow source("f_a04t03");
        source.setTag(tag);
        source.setFrmParent(division);
        QTest::mouseClick(division->tableButton("a04t12"), Qt::LeftButton);
        EXPECT_EQ(bool(derived.made), !refused);
        if (refused) {
            EXPECT_EQ(messages.texts(), QStringList{"Az a04t12 táblázatot nem nyithatja meg, mert kapcsolódik a már "
                                                    "megnyitott a04t03 táblázathoz."});
            EXPECT_TRUE(division->tableButton("a04t12")->isEnabled());
        }
        source.setFrmParent(nullptr);
        if (derived.made)
            derived.made->closeWindow();
    }
}
