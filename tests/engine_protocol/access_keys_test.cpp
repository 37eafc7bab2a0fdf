// A letter that several controls of a window carry takes turns among them,
// whatever the controls are, and presses none; a child window's one button
// on a letter a menu of the main window also has is pressed at once.
#include "engine/access_keys.h"
#include "platform/access_key_press.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// A main window with its menus and one child window: K on a button and on
// a label leading to a field, H on two buttons, M on a button and on a
// menu, F on a menu alone.
class ChildOfMainWindow {
public:
    ChildOfMainWindow()
    {
        for (const char* menu : {"&Fájl", "&Munka"})
            main_.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Bezárás"));
        auto* area = new QMdiArea(&main_);
        main_.setCentralWidget(area);
        auto* child = new QWidget;
        auto* layout = new QGridLayout(child);
        auto* start = new QLineEdit(child);
        start->setObjectName("start");
        layout->addWidget(start, 0, 0);
        auto* kek = new QLineEdit(child);
        kek->setObjectName("kek");
        auto* kekLabel = new QLabel(QStringLiteral("&Kék:"), child);
        kekLabel->setBuddy(kek);
        layout->addWidget(kekLabel, 1, 0);
        layout->addWidget(kek, 1, 1);
        const std::pair<const char*, const char*> buttons[] = {
            {"Kepernyo", "&Képernyő"}, {"Hozzaadas", "&Hozzáadás"}, {"Hibak", "&Hibák"}, {"Megnyitas", "&Megnyitás"}};
        int row = 2;
        for (const auto& [name, caption] : buttons) {
            auto* button = new QPushButton(QString::fromUtf8(caption), child);
            button->setObjectName(name);
            layout->addWidget(button, row++, 0);
            QObject::connect(button, &QPushButton::clicked, [this, name = QString(name)] { clicked << name; });
        }
        area->addSubWindow(child)->show();
        main_.resize(600, 500);
        main_.show();
        main_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
        start->setFocus();
    }

    // Alt and the letter, handled whole before this returns.
    void altKey(Qt::Key key) { QTest::sendKeyEvent(QTest::Click, main_.windowHandle(), key, QString(), Qt::AltModifier); }

    QStringList clicked;

private:
    QMainWindow main_;
};

QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

QString openMenu()
{
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup)
        return {};
    const QString title = popup->title();
    popup->close();
    return title;
}

} // namespace

TEST(AccessKeys, ALetterSharedInTheWindowTakesTurnsAndTheOnlyButtonBesideAMenuIsPressed)
{
    pressAccessKeysAtOnce();
    InstallActiveWindowAccessKeys();
    struct Case {
        const char* what;
        Qt::Key key;
        QStringList focusedInTurn; // sorted; empty where the focus stays
        QStringList clicked;       // after two presses
        const char* menu;          // opened at the first press
    };
    const Case cases[] = {
        {"a button and a label's field take turns", Qt::Key_K, {"Kepernyo", "kek"}, {}, ""},
        {"two buttons take turns", Qt::Key_H, {"Hibak", "Hozzaadas"}, {}, ""},
        {"the one button beside a menu is pressed each time", Qt::Key_M, {}, {"Megnyitas", "Megnyitas"}, ""},
        {"a menu's letter opens it", Qt::Key_F, {}, {}, "&Fájl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildOfMainWindow window;
        QStringList turns;
        QString menu;
        for (int press = 0; press < 2; ++press) {
            window.altKey(c.key);
            const QString opened = openMenu();
            if (press == 0)
                menu = opened;
            if (opened.isEmpty() && focused() != "start")
                turns << focused();
        }
        turns.sort();
        EXPECT_EQ(turns, c.focusedInTurn);
        EXPECT_EQ(menu.toStdString(), c.menu);
        QTest::qWait(150);
        EXPECT_EQ(window.clicked, c.clicked);
    }
}
