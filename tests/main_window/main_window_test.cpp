#include "app_fixture.h"

#include "engine/child_registry.h"
#include "platform/twips.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

QStringList captionsOf(const QList<QAction*>& actions)
{
    QStringList captions;
    for (QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

TEST(MainWindow, MenuTreeAndShortcuts)
{
    App app;
    EXPECT_EQ(captionsOf(app.main->menuBar()->actions()),
              QStringList({"S&TA", "Adatcso&mag", "&Eszközök", "&Ablak", "Segítsé&g"}));
    auto* sta = app.main->findChild<QMenu*>("mnuSta");
    ASSERT_NE(sta, nullptr);
    EXPECT_EQ(captionsOf(sta->actions()),
              QStringList({"&Lajstrom", "-", "Biztonsági menté&s", "-", "A&datátadás", "-", "Adattová&bbítás", "-",
                           "&Nyomtatás", "&Kilépés"}));
    EXPECT_EQ(captionsOf(app.main->findChild<QMenu*>("mnuEszkozok")->actions()),
              QStringList({"&Vizsgálat", "&Hibalista Képernyőre", "-", "Összesítő tábla &exportálása", "-",
                           "Sze&rkezet", "-", "Intézmény &teljes törlése", "Intézményi &ág törlése", "-",
                           "&Megjegyzés", "-", "&Beállítások"}));
    EXPECT_EQ(captionsOf(app.main->findChild<QMenu*>("mnuVizsg")->actions()),
              QStringList({"Aktuális tá&blázat", "Adatla&p", "&Teljes"}));
    EXPECT_EQ(app.main->menuAction("mnuLajstrom")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(app.main->menuAction("mnuLepcsozetes")->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(app.main->menuAction("mnuFelhKonyv")->text(), "&Felhasználói Kéziköny");
    EXPECT_EQ(app.main->menuAction("mnuBeallMent")->text(), "Beállítások men&tése");
    for (int panel = 1; panel <= 5; ++panel)
        EXPECT_EQ(app.main->statusPanel(panel)->objectName(), QStringLiteral("sbrMDIForm(%1)").arg(panel));
    EXPECT_EQ(app.main->statusPanel(2)->text(), TodayText);
}

TEST(MainWindow, StartupOpensTheRegisterAndCtrlLBringsItBackFromACell)
{
    App app;
    ASSERT_TRUE(app.reg);
    EXPECT_EQ(app.registersMade, 1);
    EXPECT_TRUE(IsChildFormOpen(*app.main, "f_lajstrom"));
    EXPECT_EQ(app.reg->loads, 1);
    EXPECT_EQ(CurrentInstitutionID, 1230000);
    EXPECT_TRUE(app.main->statusPanel(1)->text().isEmpty());
    app.reg->subWindow()->showMinimized();

    auto* cellWindow = new ChildWindow("f_a01t24");
    auto* cell = new QLineEdit("12", cellWindow);
    cell->setObjectName("m01(0)");
    cellWindow->showWindow();
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(app.registersMade, 1);
    EXPECT_FALSE(app.reg->subWindow()->isMinimized());
    EXPECT_TRUE(app.messages.texts().isEmpty());
}

TEST(MainWindow, EmptyRegisterAsksForAnInstitutionSheetOnce)
{
    App app(0);
    ASSERT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(app.messages.shown()[0].text,
              "Az intézmény kiválasztásához szúrjon be egy STA1INT típusú adatlapot,\r"
              "nyissa meg, majd a megjelenő lapon válassza ki a megfelelő intézményt!");
    EXPECT_EQ(app.messages.shown()[0].title, "Intézmény kiválasztása");
    EXPECT_EQ(app.messages.shown()[0].buttons, MsgButtons::Ok);
    app.run("mnuLajstrom");
    EXPECT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(CurrentInstitutionID, 0);
}

TEST(MainWindow, RestoredWindowKeepsItsSmallestSize)
{
    App app;
    app.main->showNormal();
    app.main->resize(200, 150);
    EXPECT_EQ(app.main->frameGeometry().size(), twipsSize(6180, 6070));
    app.main->resize(900, 700);
    EXPECT_EQ(app.main->size(), QSize(900, 700));
    app.main->showMaximized();
    EXPECT_TRUE(app.main->isMaximized());
}

TEST(MainWindow, CtrlACascadesEvenFromACell)
{
    App app;
    auto* cellWindow = new ChildWindow("f_a01t24");
    auto* cell = new QLineEdit("12", cellWindow);
    cellWindow->showWindow();
    cellWindow->subWindow()->showMaximized();
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(cellWindow->subWindow()->isMaximized());
    EXPECT_FALSE(cell->hasSelectedText());
}

class RefusingWindow : public ChildWindow {
public:
    using ChildWindow::ChildWindow;
    bool QueryUnload() override { return refuse || ChildWindow::QueryUnload(); }
    bool refuse = true;
};

TEST(MainWindow, ClosesOnlyWhenEveryChildCloses)
{
    App app;
    auto* sheet = new RefusingWindow("megj");
    sheet->setFrmParent(app.main);
    RegisterAndShowChild(*app.main, sheet);
    app.run("mnuNevjegy");
    app.run("mnuKilepes");
    ASSERT_TRUE(app.main);
    EXPECT_TRUE(app.main->isVisible());
    EXPECT_TRUE(IsChildFormOpen(*app.main, "megj"));
    EXPECT_TRUE(sheet->isVisible());
    sheet->refuse = false;
    EXPECT_TRUE(app.main->closeMainWindow());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app.main);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

TEST(MainWindow, HelpWithoutItsFileDoesNothing)
{
    App app;
    app.run("mnuFelhKonyv");
    EXPECT_TRUE(app.messages.texts().isEmpty());
}

} // namespace
