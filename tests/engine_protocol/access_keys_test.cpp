// A letter that several controls of a window carry takes turns among them,
// whatever the controls are, and presses none; the turns are the window's,
// so a window just opened starts them afresh. A child window's one button on
// a letter a menu of the main window also has is pressed at once.
#include "engine/access_keys.h"
#include "platform/access_key_press.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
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

void installAccessKeys()
{
    pressAccessKeysAtOnce();
    InstallActiveWindowAccessKeys();
}

// Alt and the letter, handled whole before this returns.
void altKey(QWidget& window, Qt::Key key)
{
    QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, QString(), Qt::AltModifier);
}

QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// A field named `name` after a label with `caption` leading to it, on the
// layout's next row.
void addLabelledField(QWidget* parent, QGridLayout* layout, const char* name, const char* caption)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setBuddy(field);
    const int row = layout->rowCount();
    layout->addWidget(label, row, 0);
    layout->addWidget(field, row, 1);
}

// Buttons named and captioned so, each click recorded by its name.
QList<QPushButton*> addButtons(QWidget* parent, QGridLayout* layout,
                               std::initializer_list<std::pair<const char*, const char*>> buttons,
                               QStringList& clicked)
{
    QList<QPushButton*> added;
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(caption), parent);
        button->setObjectName(name);
        layout->addWidget(button, layout->rowCount(), 0);
        QObject::connect(button, &QPushButton::clicked, [&clicked, name = QString(name)] { clicked << name; });
        added << button;
    }
    return added;
}

// A dialog as the colour dialog has it: K on a button and on the label of a
// field, V on the label of another field alone.
class ColourLikeDialog {
public:
    ColourLikeDialog()
    {
        auto* layout = new QGridLayout(&dialog_);
        auto* start = new QLineEdit(&dialog_);
        start->setObjectName("start");
        layout->addWidget(start, 0, 0);
        addButtons(&dialog_, layout, {{"Kepernyo", "&Képernyő színének kiválasztása"}}, clicked);
        addLabelledField(&dialog_, layout, "kek", "&Kék:");
        addLabelledField(&dialog_, layout, "voros", "&Vörös:");
        show();
    }

    void show()
    {
        dialog_.show();
        QApplication::setActiveWindow(&dialog_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        dialog_.findChild<QWidget*>("start")->setFocus();
    }
    void hide() { dialog_.hide(); }

    // The control each press of Alt and a letter focused.
    QStringList press(std::initializer_list<Qt::Key> keys)
    {
        QStringList reached;
        for (Qt::Key key : keys) {
            altKey(dialog_, key);
            reached << focused();
        }
        return reached;
    }

    QStringList clicked;

private:
    QDialog dialog_;
};

// A main window with its menus and one child window: K on a button, on a
// label leading to a field and on a menu; H on two buttons and on a menu; M
// on a visible button, a hidden and a disabled one and on a menu; F on a
// menu alone.
class ChildOfMainWindow {
public:
    ChildOfMainWindow()
    {
        for (const char* menu : {"&Fájl", "&Munka", "&Kimutatás", "&Hibalista"})
            main_.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Bezárás"));
        auto* area = new QMdiArea(&main_);
        main_.setCentralWidget(area);
        auto* child = new QWidget;
        auto* layout = new QGridLayout(child);
        auto* start = new QLineEdit(child);
        start->setObjectName("start");
        layout->addWidget(start, 0, 0);
        addLabelledField(child, layout, "kek", "&Kék:");
        const QList<QPushButton*> buttons = addButtons(child, layout,
                                                       {{"Kepernyo", "&Képernyő"},
                                                        {"Hozzaadas", "&Hozzáadás"},
                                                        {"Hibak", "&Hibák"},
                                                        {"Megnyitas", "&Megnyitás"},
                                                        {"Mentes", "&Mentés"},
                                                        {"Modositas", "&Módosítás"}},
                                                       clicked);
        buttons[4]->hide();
        buttons[5]->setEnabled(false);
        area->addSubWindow(child)->show();
        main_.resize(600, 500);
        main_.show();
        main_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
        start->setFocus();
    }

    void altKey(Qt::Key key) { ::altKey(main_, key); }

    QStringList clicked;

private:
    QMainWindow main_;
};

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

TEST(AccessKeys, ALetterSharedInAChildWindowTakesTurnsAndTheOnlyButtonBesideAMenuIsPressed)
{
    installAccessKeys();
    struct Case {
        const char* what;
        Qt::Key key;
        QStringList turns; // sorted: the menus opened, the controls focused
        QStringList clicked;
    };
    const Case cases[] = {
        {"a button and a label's field take turns with the menu", Qt::Key_K, {"&Kimutatás", "Kepernyo", "kek"}, {}},
        {"two buttons take turns with the menu", Qt::Key_H, {"&Hibalista", "Hibak", "Hozzaadas"}, {}},
        {"the one button shown and enabled beside a menu is pressed each time", Qt::Key_M, {}, {"Megnyitas", "Megnyitas", "Megnyitas"}},
        {"a menu's letter opens it", Qt::Key_F, {"&Fájl", "&Fájl", "&Fájl"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildOfMainWindow window;
        QStringList turns;
        for (int press = 0; press < 3; ++press) {
            window.altKey(c.key);
            const QString opened = openMenu();
            if (!opened.isEmpty())
                turns << opened;
            else if (focused() != "start")
                turns << focused();
        }
        turns.sort();
        EXPECT_EQ(turns, c.turns);
        QTest::qWait(150);
        EXPECT_EQ(window.clicked, c.clicked);
    }
}

// The first press of a shared letter in a window just opened, or shown
// again, goes where it went in the first window, however often it was
// pressed in the one before; within a window the presses take turns, and
// another letter pressed between starts them afresh there.
TEST(AccessKeys, TheTurnsOfASharedLetterAreTheWindows)
{
    installAccessKeys();
    QStringList firstReached;
    for (int presses : {1, 3, 2}) {
        SCOPED_TRACE(presses);
        ColourLikeDialog dialog;
        QStringList reached;
        for (int press = 0; press < presses; ++press)
            reached << dialog.press({Qt::Key_K});
        firstReached << reached.front();
        if (presses >= 2) {
            EXPECT_NE(reached[0], reached[1]);
        }
        QTest::qWait(150);
        EXPECT_EQ(dialog.clicked, QStringList());
    }
    {
        ColourLikeDialog dialog;
        dialog.press({Qt::Key_K});
        dialog.hide();
        dialog.show();
        firstReached << dialog.press({Qt::Key_K});
        const QStringList between = dialog.press({Qt::Key_V, Qt::Key_K});
        EXPECT_EQ(between, (QStringList{"voros", firstReached.front()}));
    }
    EXPECT_EQ(firstReached, QStringList(firstReached.size(), firstReached.front()));
    EXPECT_TRUE(firstReached.front() == "kek" || firstReached.front() == "Kepernyo") << firstReached.front().toStdString();
}
