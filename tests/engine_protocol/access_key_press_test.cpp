// An access key does its control's work as the key is read: by the time the
// key's handling returns, a button has been clicked, a check box or option
// button toggled and focused, and nothing is left to happen later.
#include "platform/access_key_press.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class ButtonsWindow {
public:
    ButtonsWindow()
    {
        auto* layout = new QVBoxLayout(&window_);
        auto* start = new QLineEdit(&window_);
        start->setObjectName("start");
        layout->addWidget(start);
        const std::pair<const char*, QAbstractButton*> buttons[] = {
            {"Alkalmaz", new QPushButton("&Alkalmaz")}, {"Kesz", new QCheckBox("&Kész")},
            {"Elso", new QRadioButton("&Első")},        {"Utolso", new QRadioButton("&Utolsó")},
            {"Mentes", new QPushButton("&Mentés")},     {"Megsem", new QPushButton("&Mégsem")},
            {"Torles", new QPushButton("&Törlés")},
        };
        for (const auto& [name, button] : buttons) {
            button->setObjectName(name);
            layout->addWidget(button);
            QObject::connect(button, &QAbstractButton::clicked, [this, name = QString(name)] { clicked << name; });
        }
        button("Elso")->setChecked(true);
        button("Torles")->setEnabled(false);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        start->setFocus();
    }

    QAbstractButton* button(const char* name) const { return window_.findChild<QAbstractButton*>(name); }

    // Alt and the letter, handled whole before this returns.
    void altKey(Qt::Key key) { QTest::sendKeyEvent(QTest::Click, window_.windowHandle(), key, QString(), Qt::AltModifier); }

    QStringList clicked;

private:
    QWidget window_;
};

QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

TEST(AccessKeyPress, DoesItsControlsWorkAsTheKeyIsRead)
{
    pressAccessKeysAtOnce();
    struct Case {
        const char* what;
        Qt::Key key;
        QStringList clicked;
        const char* focused;
    };
    const Case cases[] = {
        {"a push button is clicked, the focus stays", Qt::Key_A, {"Alkalmaz"}, "start"},
        {"a check box is toggled and focused", Qt::Key_K, {"Kesz"}, "Kesz"},
        {"an option is chosen and focused", Qt::Key_U, {"Utolso"}, "Utolso"},
        {"a disabled button does nothing", Qt::Key_T, {}, "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonsWindow window;
        window.altKey(c.key);
        EXPECT_EQ(window.clicked, c.clicked);
        EXPECT_EQ(focused().toStdString(), c.focused);
        EXPECT_EQ(window.button("Kesz")->isChecked(), c.clicked == QStringList{"Kesz"});
        EXPECT_EQ(window.button("Utolso")->isChecked(), c.clicked == QStringList{"Utolso"});
        EXPECT_EQ(window.button("Elso")->isChecked(), c.clicked != QStringList{"Utolso"});
        // Nothing comes after: no second click once the pressed look would end.
        QTest::qWait(150);
        EXPECT_EQ(window.clicked, c.clicked);
    }
}

// A letter on several buttons takes turns among them, each focused in its
// turn and none clicked, as before.
TEST(AccessKeyPress, ALetterOnSeveralButtonsTakesTurns)
{
    pressAccessKeysAtOnce();
    ButtonsWindow window;
    QStringList turns;
    for (int turn = 0; turn < 2; ++turn) {
        window.altKey(Qt::Key_M);
        turns << focused();
    }
    turns.sort();
    EXPECT_EQ(turns, QStringList({"Megsem", "Mentes"}));
    QTest::qWait(150);
    EXPECT_TRUE(window.clicked.isEmpty());
}
