#include "engine/choice_box.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

// Keys as the X server hands them on: to the open list's window, else to the
// active window.
void key(Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::sendKeyEvent(QTest::Click, target->windowHandle(), k, text, modifiers);
    QTest::qWait(20);
}

void typeText(const QString& text)
{
    for (const QChar ch : text)
        key(Qt::Key(ch.toUpper().unicode()), QString(ch));
}

// How many distinct colours the widget shows: an unpainted list is one flat
// colour.
int colours(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

class RealDisplay : public ::testing::Test {
protected:
    RealDisplay() { main = StartActiveProgram(folder.path(), &messages); }
    ~RealDisplay() override { StopProgram(main); }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

TEST_F(RealDisplay, APositionChosenWithTheKeysStaysAndTabMovesOnToTheNextField)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    ASSERT_NE(reg, nullptr);
    QTest::mouseClick(reg->cmdBeszuras, Qt::LeftButton);
    QTest::mouseClick(reg->cmdMegnyitas, Qt::LeftButton);
    auto* sheet = main->findChild<SheetWindow*>("f_sta1int");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // The institution chosen from its list with the keys.
    typeText("Dunamenti");
    key(Qt::Key_Return);
    ASSERT_EQ(sheet->tbx("a01g01", 0)->text(), "101-00-00");

    ChoiceBox* position = sheet->cbx("a01g02", 1);
    position->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(position->hasFocus());
    if (position->view()->isVisible())
        key(Qt::Key_Escape);
    QTRY_VERIFY(!position->view()->isVisible());
    key(Qt::Key_Down, QString(), Qt::AltModifier);
    QTRY_VERIFY(position->view()->isVisible());
    ASSERT_GE(position->count(), 2);
    QTRY_VERIFY(QTest::qWaitForWindowExposed(position->view()->window()));
    EXPECT_GT(colours(position->view()->viewport()), 2) << "the open list paints its entries";
    key(Qt::Key_Home);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_VERIFY(!position->view()->isVisible());
    const QString chosen = position->itemText(1);
    EXPECT_EQ(position->currentText(), chosen);

    QLineEdit* phone = sheet->tbx("a01g02", 2);
    if (!phone->hasFocus()) {
        position->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab);
    }
    QTRY_VERIFY(phone->hasFocus());
    typeText("06(96)503-100");
    EXPECT_EQ(phone->text(), "06(96)503-100");
    EXPECT_EQ(position->currentText(), chosen);
    EXPECT_EQ(position->listIndex(), 1);
}

// Typed into the position box, the text completes; Tab leaves the box and the
// next fields take their own texts.
TEST_F(RealDisplay, TabLeavesAPositionBoxAfterTyping)
{
    ASSERT_NE(main, nullptr);
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    ASSERT_NE(reg, nullptr);
    QTest::mouseClick(reg->cmdBeszuras, Qt::LeftButton);
    QTest::mouseClick(reg->cmdMegnyitas, Qt::LeftButton);
    auto* sheet = main->findChild<SheetWindow*>("f_sta1int");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    typeText("Dunamenti");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ChoiceBox* position = sheet->cbx("a01g02", 1);
    QTRY_VERIFY(position->hasFocus());
    typeText("rek");
    QTRY_COMPARE(position->currentText(), QStringLiteral("rektor"));
    key(Qt::Key_Tab);
    QLineEdit* phone = sheet->tbx("a01g02", 2);
    QTRY_VERIFY(phone->hasFocus());
    typeText("06(96)503-100");
    key(Qt::Key_Tab);
    typeText("Bódi Ágnes");
    EXPECT_EQ(position->currentText(), "rektor");
    EXPECT_EQ(phone->text(), "06(96)503-100");
    EXPECT_EQ(sheet->tbx("a01g02", 3)->text(), "Bódi Ágnes");
}

} // namespace
