#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Keys as the keyboard gives them: to an open list, else to the active
// window, which hands them to its focused control. (The offscreen platform
// leaves a closed list's window as the focus window, so it is not asked.)
inline void press(Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::sendKeyEvent(QTest::Click, target->windowHandle(), key, text, modifiers);
}

inline void type(const QString& text)
{
    for (const QChar ch : text)
        press(Qt::Key(ch.toUpper().unicode()), QString(ch));
}
