/*
 * Checks the main window's frame: its menu tree and shortcuts, the status panels, and the register
 * opened at startup. It also covers the smallest restored size, and shortcuts that must work even
 * with the focus in a cell. It checks that closing is refused while any child refuses to close,
 * and that separator rows are drawn. Child windows are built directly as ChildWindow objects and
 * shown in the fixture's main window.
 */
#include "app_fixture.h"

#include "engine/child_registry.h"
#include "platform/twips.h"

#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// The menu tree as "parent > control caption [shortcut]" lines, in menu order;
// the window list's own entries under "&Ablak" are not part of the tree.
void walkMenu(const QString& parent, const QList<QAction*>& actions, QStringList& lines)
{
    // Actions are walked depth first, and each submenu's entries follow directly after its own
    // line.
    for (QAction* action : actions) {
        if (!action->objectName().startsWith(QLatin1String("mnu")))
            continue;
        // Separators print as "-". Each entry is shown under its parent's object name, and the top
        // level's parent is empty.
        QString line = parent + " > " + action->objectName() + " " + (action->isSeparator() ? "-" : action->text());
        if (!action->shortcut().isEmpty())
            line += " [" + action->shortcut().toString() + "]";
        lines << line;
        if (action->menu())
            walkMenu(action->objectName(), action->menu()->actions(), lines);
    }
}

TEST(MainWindow, MenuTreeAndShortcuts)
{
    App app;
    QStringList tree;
    walkMenu("", app.main->menuBar()->actions(), tree);
    EXPECT_EQ(tree, QStringList({
                        " > mnuSta S&TA",
                        "mnuSta > mnuLajstrom &Lajstrom [Ctrl+L]",
                        "mnuSta > mnuvonal11 -",
                        "mnuSta > mnuBiztMent Biztonsági menté&s",
                        "mnuBiztMent > mnuBiztMentIndit Intézmény biztonsági &mentése",
                        "mnuBiztMent > mnuBiztMentVissza Hely&reállítás biztonsági mentésből",
                        "mnuSta > mnuvonal12 -",
                        "mnuSta > mnuTranzIntSzintu A&datátadás",
                        "mnuTranzIntSzintu > mnuAtadasIndit Adatátadás &fájlba",
                        "mnuTranzIntSzintu > mnuAtadasVissza Adatá&datás visszatöltése fájlból",
                        "mnuSta > mnuvonal13 -",
                        "mnuSta > mnuadattov Adattová&bbítás",
                        "mnuadattov > mnuemil &E-mail",
                        "mnuadattov > mnuflopi &Floppy",
                        "mnuSta > mnuvonal14 -",
                        "mnuSta > mnuNyomtat &Nyomtatás",
                        "mnuNyomtat > mnuNyomtatEgyLap &Egy adatlap",
                        "mnuNyomtat > mnuNyomtatMindent Tel&jes Intézmény",
                        "mnuNyomtat > mnuNyomtatHibalista Hib&alista",
                        "mnuNyomtat > mnuRovNyomt &Rövidítések",
                        "mnuSta > mnuKilepes &Kilépés",
                        " > mnuAdatcsom Adatcso&mag",
                        "mnuAdatcsom > mnuCsomagFogad Adatcsomag &fogadása intézményen belül",
                        "mnuAdatcsom > mnuCsomagFelad Adatcsomag fela&dása intézményen belül",
                        " > mnuEszkozok &Eszközök",
                        "mnuEszkozok > mnuVizsg &Vizsgálat",
                        "mnuVizsg > mnuVizsgTabla Aktuális tá&blázat",
                        "mnuVizsg > mnuVizsgLap Adatla&p",
                        "mnuVizsg > mnuVizsgTelj &Teljes",
                        "mnuEszkozok > mnuHibalista &Hibalista Képernyőre",
                        "mnuEszkozok > mnuvonal31 -",
                        "mnuEszkozok > mnuOsszExport Összesítő tábla &exportálása",
                        "mnuEszkozok > mnuvonal32 -",
                        "mnuEszkozok > mnuSzerkezet Sze&rkezet",
                        "mnuEszkozok > mnuvonal33 -",
                        "mnuEszkozok > mnuIntTorl Intézmény &teljes törlése",
                        "mnuEszkozok > mnuAgTorl Intézményi &ág törlése",
                        "mnuEszkozok > mnuvonal34 -",
                        "mnuEszkozok > mnuMegj &Megjegyzés",
                        "mnuEszkozok > mnuvonal35 -",
                        "mnuEszkozok > mnuBeall &Beállítások",
                        "mnuBeall > mnuParam &Paraméterek",
                        "mnuBeall > mnuBeallMent Beállítások men&tése",
                        " > mnuAblakok &Ablak",
                        "mnuAblakok > mnuLepcsozetes Lé&pcsőzetes elrendezés [Ctrl+A]",
                        " > mnuHelp Segítsé&g",
                        "mnuHelp > mnuFelhKonyv &Felhasználói Kéziköny",
                        "mnuHelp > mnuNevjegy Né&vjegy",
                    }));
    // Panels 1 to 5 are named after their index, and panel 2 holds today's date text.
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
    // Minimized, so the Ctrl+L below has something visible to undo.
    app.reg->subWindow()->showMinimized();

    auto* cellWindow = new ChildWindow("f_a01t24");
    auto* cell = new QLineEdit("12", cellWindow);
    cell->setObjectName("m01(0)");
    cellWindow->showWindow();
    cell->setFocus();
    // Ctrl+L pressed inside a line edit must still reach the main window. It must restore the
    // existing register rather than make a new one.
    QTest::keyClick(cell, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(app.registersMade, 1);
    EXPECT_FALSE(app.reg->subWindow()->isMinimized());
    EXPECT_TRUE(app.messages.texts().isEmpty());
}

TEST(MainWindow, EmptyRegisterAsksForAnInstitutionSheetOnce)
{
    // Built with 0, the register has no institution sheet, so startup shows a one-time hint and
    // selects no institution.
    App app(0);
    ASSERT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(app.messages.shown()[0].text,
              "Az intézmény kiválasztásához szúrjon be egy STA1INT típusú adatlapot,\r"
              "nyissa meg, majd a megjelenő lapon válassza ki a megfelelő intézményt!");
    EXPECT_EQ(app.messages.shown()[0].title, "Intézmény kiválasztása");
    EXPECT_EQ(app.messages.shown()[0].buttons, MsgButtons::Ok);
    app.run("mnuLajstrom");
    // Reopening the register must not repeat the hint.
    EXPECT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(CurrentInstitutionID, 0);
}

TEST(MainWindow, RestoredWindowKeepsItsSmallestSize)
{
    App app;
    app.main->showNormal();
    app.main->resize(200, 150);
    // A request below the minimum is clamped to a frame of 6180 by 6070 twips.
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
    // Ctrl+A would select all the text in a line edit. Here the main window cascades instead,
    // which un-maximizes the child and leaves the text unselected.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(cellWindow->subWindow()->isMaximized());
    EXPECT_FALSE(cell->hasSelectedText());
}

class RefusingWindow : public ChildWindow {
public:
    using ChildWindow::ChildWindow;
    // Returning true keeps the window open, and refuse forces that whatever the base class would
    // decide.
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
    // Exit is refused while one child refuses to close, and the main window and that child stay
    // visible.
    app.run("mnuKilepes");
    ASSERT_TRUE(app.main);
    EXPECT_TRUE(app.main->isVisible());
    EXPECT_TRUE(IsChildFormOpen(*app.main, "megj"));
    EXPECT_TRUE(sheet->isVisible());
    sheet->refuse = false;
    EXPECT_TRUE(app.main->closeMainWindow());
    // Pending deleteLater calls run here, so the fixture's pointer to the main window becomes
    // null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app.main);
    // No top-level window may stay visible after the program closes.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

TEST(MainWindow, HelpWithoutItsFileDoesNothing)
{
    App app;
    app.run("mnuFelhKonyv");
    // Without the help file, the help command shows no message either.
    EXPECT_TRUE(app.messages.texts().isEmpty());
}

} // namespace

// The separator lines of the STA and Eszközök menus draw a line in their row.
TEST(MainMenuSeparators, ShowTheirLines)
{
    App app;
    for (const char* name : {"mnuSta", "mnuEszkozok"}) {
        auto* menu = app.main->findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name;
        // The menu must pop up and be processed before it has a real layout to grab.
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const QImage image = menu->grab().toImage();
        int lines = 0, separators = 0;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                continue;
            ++separators;
            const QRect row = menu->actionGeometry(action);
            // The background is sampled near the row's left edge, on its top line.
            const QRgb back = image.pixel(row.left() + 2, row.top());
            bool drawn = false;
            for (int y = row.top(); y <= row.bottom() && !drawn; ++y)
                drawn = image.pixel(row.center().x(), y) != back;
            lines += drawn;
        }
        // There must be more than three separators, so a check passed by an empty menu or a
        // missing separator means nothing.
        EXPECT_GT(separators, 3) << name;
        EXPECT_EQ(lines, separators) << name;
        menu->hide();
    }
}
