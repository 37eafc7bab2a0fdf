#include "engine/choice_box.h"
#include "lists/list_fixture.h"
#include "lists/list_grid.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "app/program.h"
#include "shell/main_window.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <ostream>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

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

// QTRY_ checks report to QtTest only; these fail the test.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

class RealDisplay : public ::testing::Test {
protected:
    RealDisplay()
    {
        // Without a window manager the server gives the input focus only once
        // the window is mapped; the request is repeated until it holds.
        main = StartProgram(folder.path(), &messages);
        EXPECT_NE(main, nullptr);
        if (!main)
            return;
        EXPECT_TRUE(waitFor([&] {
            main->activateWindow();
            return QTest::qWaitForWindowActive(main, 200);
        }));
    }
    ~RealDisplay() override { StopProgram(main); }

    // Inserts the institution sheet in the register and opens it on screen.
    SheetWindow* openNewInstitutionSheet()
    {
        auto* reg = main ? main->findChild<f_lajstrom*>("f_lajstrom") : nullptr;
        EXPECT_NE(reg, nullptr);
        if (!reg)
            return nullptr;
        QTest::mouseClick(reg->cmdBeszuras, Qt::LeftButton);
        QTest::mouseClick(reg->cmdMegnyitas, Qt::LeftButton);
        auto* sheet = main->findChild<SheetWindow*>("f_sta1int");
        EXPECT_TRUE(sheet && QTest::qWaitForWindowExposed(sheet));
        return sheet;
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

TEST_F(RealDisplay, APositionChosenWithTheKeysStaysAndTabMovesOnToTheNextField)
{
    SheetWindow* sheet = openNewInstitutionSheet();
    ASSERT_NE(sheet, nullptr);
    // The institution chosen from its list with the keys.
    typeText("Dunamenti");
    key(Qt::Key_Return);
    ASSERT_EQ(sheet->tbx("a01g01", 0)->text(), "101-00-00");

    // Tab on from the name to the position box, whose list opens by itself.
    ASSERT_TRUE(sheet->tbx("a01g02", 0)->hasFocus());
    key(Qt::Key_Tab);
    ChoiceBox* position = sheet->cbx("a01g02", 1);
    ASSERT_TRUE(waitFor([&] { return position->view()->isVisible(); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !position->view()->isVisible() && position->hasFocus(); }));
    key(Qt::Key_Down, QString(), Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return position->view()->isVisible(); }));
    ASSERT_GE(position->count(), 2);
    ASSERT_TRUE(waitFor([&] { return QTest::qWaitForWindowExposed(position->view()->window()); }));
    EXPECT_GT(colours(position->view()->viewport()), 2) << "the open list paints its entries";
    // The second entry highlighted with the keys; Tab takes it and moves on.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(position->view()->currentIndex().row(), 1);
    key(Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return !position->view()->isVisible(); }));
    const QString chosen = position->itemText(1);
    EXPECT_EQ(position->currentText(), chosen);
    QLineEdit* phone = sheet->tbx("a01g02", 2);
    ASSERT_TRUE(waitFor([&] { return phone->hasFocus(); }));
    typeText("06(96)503-100");
    EXPECT_EQ(phone->text(), "06(96)503-100");
    EXPECT_EQ(position->currentText(), chosen);
    EXPECT_EQ(position->listIndex(), 1);

    // The rest of the persons' fields, then saved: the choice is stored.
    for (const char* text : {"Bódi Ágnes", "gazdasági igazgató", "06(96)503-110"}) {
        key(Qt::Key_Tab);
        typeText(QString::fromUtf8(text));
    }
    EXPECT_EQ(sheet->tbx("a01g02", 5)->text(), "06(96)503-110");
    messages.clear();
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(sheet->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts().mid(0, 2),
              (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
    EXPECT_EQ(sql::scalar("SELECT a01g02c02 FROM sta1int").toString(), chosen);
}

// Typed into the position box, the text completes; Tab leaves the box and the
// next fields take their own texts.
TEST_F(RealDisplay, TabLeavesAPositionBoxAfterTyping)
{
    SheetWindow* sheet = openNewInstitutionSheet();
    ASSERT_NE(sheet, nullptr);
    typeText("Dunamenti");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ChoiceBox* position = sheet->cbx("a01g02", 1);
    ASSERT_TRUE(waitFor([&] { return position->view()->isVisible(); }));
    typeText("rek");
    EXPECT_TRUE(waitFor([&] { return position->currentText() == QStringLiteral("rektor"); })) << position->currentText().toStdString();
    // Leaving with a typed, uncommitted text is refused once; the next Tab leaves.
    key(Qt::Key_Tab);
    if (position->hasFocus())
        key(Qt::Key_Tab);
    QLineEdit* phone = sheet->tbx("a01g02", 2);
    ASSERT_TRUE(waitFor([&] { return phone->hasFocus(); }));
    typeText("06(96)503-100");
    key(Qt::Key_Tab);
    typeText("Bódi Ágnes");
    EXPECT_EQ(position->currentText(), "rektor");
    EXPECT_EQ(phone->text(), "06(96)503-100");
    EXPECT_EQ(sheet->tbx("a01g02", 3)->text(), "Bódi Ágnes");
}

// A free text typed into the position box whose list is closed: the first
// Tab is refused without opening the list again, the second moves on, and
// every text typed after it lands in its own box.
TEST_F(RealDisplay, ARefusedLeaveOfAPositionKeepsItsListClosed)
{
    SheetWindow* sheet = openNewInstitutionSheet();
    ASSERT_NE(sheet, nullptr);
    typeText("Dunamenti");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return sheet->tbx("a01g02", 0)->hasFocus(); }));
    key(Qt::Key_Tab);
    ChoiceBox* position = sheet->cbx("a01g02", 1);
    ASSERT_TRUE(waitFor([&] { return position->view()->isVisible(); }));
    typeText("de");
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !position->view()->isVisible(); }));
    typeText("k");
    key(Qt::Key_Tab);
    QTest::qWait(100);
    EXPECT_TRUE(position->hasFocus());
    EXPECT_FALSE(position->view()->isVisible()) << "the list opened over the next field";
    key(Qt::Key_Tab);
    QLineEdit* phone = sheet->tbx("a01g02", 2);
    ASSERT_TRUE(waitFor([&] { return phone->hasFocus(); }));
    typeText("0612345");
    key(Qt::Key_Tab);
    typeText("Nagy Ferenc");
    EXPECT_EQ(position->currentText(), "dek");
    EXPECT_EQ(phone->text(), "0612345");
    EXPECT_EQ(sheet->tbx("a01g02", 3)->text(), "Nagy Ferenc");
}

// The institution chosen in its open list with Down and Enter: the name typed
// next is the head's, and the position box neither takes the focus nor opens.
TEST_F(RealDisplay, ANameTypedAfterChoosingTheInstitutionFromItsOpenListIsTheHeadsName)
{
    SheetWindow* sheet = openNewInstitutionSheet();
    ASSERT_NE(sheet, nullptr);
    ChoiceBox* unit = sheet->cbx("a01g01", 0);
    key(Qt::Key_F4);
    ASSERT_TRUE(waitFor([&] { return unit->view()->isVisible(); }));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QLineEdit* name = sheet->tbx("a01g02", 0);
    ASSERT_TRUE(waitFor([&] { return !unit->view()->isVisible() && name->hasFocus(); }));
    typeText("Dr. Kiss Éva");
    ChoiceBox* position = sheet->cbx("a01g02", 1);
    EXPECT_EQ(name->text(), "Dr. Kiss Éva");
    EXPECT_EQ(position->currentText(), "");
    EXPECT_FALSE(position->view()->isVisible());
}

// What the screen shows of a widget, read back from the X server.
QImage onScreen(const QWidget* widget)
{
    const QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// The heading numbers of a list stand over the grid columns they number, by
// the same offset at every scroll position, and the grid on the screen is what
// a full repaint draws.
class ListHeadings {
public:
    explicit ListHeadings(ListWindow* list) : list_(list) {}

    void expectInPlace(const std::string& step)
    {
        QTest::qWait(50);
        ListGridView* grid = list_->fxgMain;
        const QRect strip(list_->pbxTopFront->parentWidget()->mapToGlobal(QPoint(0, 0)),
                          list_->pbxTopFront->parentWidget()->size());
        int shown = 0;
        for (const auto& [k, counter] : list_->TopCounter.elements()) {
            if (counter->parentWidget() != list_->pbxTopFront || !counter->isVisible())
                continue;
            const QPoint centre = counter->mapToGlobal(counter->rect().center());
            if (!strip.contains(centre))
                continue;
            ++shown;
            const int column = grid->columnAt(grid->viewport()->mapFromGlobal(centre).x());
            const int offset = column - (counter->text().toInt() - 1);
            if (!offset_)
                offset_ = offset;
            EXPECT_EQ(offset, *offset_) << step << ": heading " << counter->text().toStdString() << " over column "
                                        << column;
        }
        EXPECT_GT(shown, 0) << step;
        const QImage before = onScreen(grid->viewport());
        grid->viewport()->repaint();
        QTest::qWait(50);
        EXPECT_TRUE(before == onScreen(grid->viewport())) << step << ": the grid on the screen is not what it paints";
    }

private:
    ListWindow* list_;
    std::optional<int> offset_;
};

// A click on the bar's right arrow.
void clickRightArrow(QScrollBar* bar)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() / 2, bar->height() / 2));
    QTest::qWait(20);
}

// The division's people list with six rows, scrolled across by the bar's
// value, its arrow and the keys: the headings stay over their own columns.
TEST_F(RealDisplay, AListsHeadingsStayOverTheirColumnsWhileItScrolls)
{
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(InsertSheetOfEachLevel(ListRows::kInstitution));
    ListRows(folder).appendUnits("a04t01", 4, {1, 1, 1, 1, 1, 1});
    auto* reg = main->findChild<f_lajstrom*>("f_lajstrom");
    ASSERT_NE(reg, nullptr);
    reg->LoadSTA(4, "sta4tag", 3);
    auto* sheet = main->findChild<SheetWindow*>("f_sta4tag");
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->tableButton("a04t01"), Qt::LeftButton);
    auto* list = main->findChild<ListWindow*>("f_a04t01");
    ASSERT_TRUE(list && QTest::qWaitForWindowExposed(list->window()));
    // Maximised, several scrolling columns show beside the fixed ones.
    list->subWindow()->showMaximized();
    QTest::qWait(100);
    ListGridView* grid = list->fxgMain;
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GE(bar->maximum(), 3);
    ListHeadings headings(list);
    headings.expectInPlace("opened");

    for (int value = 1; value <= bar->maximum(); ++value) {
        bar->setValue(value);
        headings.expectInPlace("value " + std::to_string(value));
    }
    bar->setValue(0);
    headings.expectInPlace("back to the start");
    for (int step = 1; step <= bar->maximum(); ++step) {
        clickRightArrow(bar);
        EXPECT_EQ(bar->value(), step);
        headings.expectInPlace("arrow " + std::to_string(step));
    }

    // A click on a row, then the bar's page and line steps, as its keys give them.
    bar->setValue(0);
    const QModelIndex clicked = grid->model()->index(2, grid->model()->columnCount() / 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(clicked).center());
    headings.expectInPlace("clicked");
    for (const auto action : {QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderSingleStepAdd,
                              QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderSingleStepSub,
                              QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMinimum}) {
        bar->triggerAction(action);
        headings.expectInPlace("step " + std::to_string(int(action)) + " to " + std::to_string(bar->value()));
    }
    bar->setValue(bar->maximum() / 2);
    headings.expectInPlace("half-way");

    // After a click on a row the bar still scrolls.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    headings.expectInPlace("clicked while scrolled");
    const int before = bar->value();
    ASSERT_LT(before, bar->maximum());
    clickRightArrow(bar);
    EXPECT_EQ(bar->value(), before + 1);
    headings.expectInPlace("clicked, then the arrow");
}

} // namespace
