// The program's first start on the shipped database, on the screen size this
// binary was built for: what a new user sees before touching anything, and
// the first sheet entered as such a user would.
#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/choice_box.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "register/sheet_hierarchy.h"
#include "shell/main_window.h"
#include "sheets/sheet_store.h"
#include "sheets/sheet_window.h"
#include "support/running_program.h"
#include "support/keyboard.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

constexpr int32_t kInstitution = 1010000;
// Each kind of sheet with the parent the register passes when opening it.
constexpr std::pair<const char*, int32_t> kSheets[] = {
    {"sta1int", 0}, {"sta2kar", 1}, {"sta3kep", 2}, {"sta4tag", 3}, {"sta4tagokl", 4}};

// Where a widget shows on screen, clipped by every ancestor up to the main window.
QRect visibleRect(const QWidget* widget)
{
    QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        rect &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return rect;
}

bool wholeOnScreen(const QWidget* widget)
{
    return widget->isVisible() && visibleRect(widget).size() == widget->size();
}

class FirstStart : public ::testing::Test {
protected:
    FirstStart()
    {
        main = StartActiveProgram(folder.path(), &messages);
    }
    ~FirstStart() override
    {
        StopProgram(main);
    }

    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }

    // The saved institution 1 with one sheet of each other kind below it
    // (ids 2 to 5 in kSheets' order).
    void insertOneOfEach() const
    {
        ASSERT_EQ(InsertSTA("STA1INT", 0, 0, 0), 1);
        ASSERT_TRUE(SaveSheetHeader(SheetKind::Institution, 1, {{"int_id", kInstitution}}));
        ASSERT_EQ(InsertSTA("STA2KAR", kInstitution, 1, 0), 2);
        ASSERT_EQ(InsertSTA("STA3KEP", kInstitution, 2, 1), 3);
        ASSERT_EQ(InsertSTA("STA4TAG", kInstitution, 3, 2), 4);
        ASSERT_EQ(InsertSTA("STA4TAGokl", kInstitution, 4, 3), 5);
    }
    SheetWindow* sheet(const QString& name) const { return main->findChild<SheetWindow*>(name); }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

} // namespace

TEST_F(FirstStart, TheScreenIsTheOneThisBinaryIsFor)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(VORKELA_SCREEN_WIDTH, VORKELA_SCREEN_HEIGHT));
}

TEST_F(FirstStart, TheRegisterShowsItsInsertGroupWithoutScrolling)
{
    ASSERT_NE(main, nullptr);
    f_lajstrom* r = reg();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(wholeOnScreen(r->cmdBeszuras)) << visibleRect(r->cmdBeszuras).size().height();
    EXPECT_TRUE(wholeOnScreen(r->cbxTip));
    EXPECT_FALSE(r->scrVertical->isVisible());
}

TEST_F(FirstStart, EachSheetOpensWithTheFocusInItsFirstEnabledBox)
{
    ASSERT_NE(main, nullptr);
    // The saved institution's own box is locked, so its first enabled box is
    // the leader's name; the graduates sheet has nothing to type into, and a
    // button of its own takes the keys.
    const char* expected[] = {"tbx_a01g02(0)", "cbx_a02g01(0)", "cbx_a03g02(0)", "cbx_a04g02(0)", nullptr};
    insertOneOfEach();
    for (int32_t id = 1; id <= 5; ++id) {
        const auto& [type, parent] = kSheets[id - 1];
        reg()->LoadSTA(id, type, parent);
        SheetWindow* w = sheet(QStringLiteral("f_") + type);
        ASSERT_NE(w, nullptr) << type;
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << type;
        if (expected[id - 1])
            EXPECT_EQ(focused->objectName().toStdString(), expected[id - 1]);
        else
            EXPECT_TRUE(qobject_cast<QPushButton*>(focused)) << focused->objectName().toStdString();
        EXPECT_TRUE(w->isAncestorOf(focused) && focused->isEnabled()) << type;
    }
}

TEST_F(FirstStart, EveryButtonShowsItsWholeCaption)
{
    ASSERT_NE(main, nullptr);
    insertOneOfEach();
    // Every sheet, with every table it opens, and the About box.
    int tables = 0;
    for (int32_t id = 1; id <= 5; ++id) {
        reg()->LoadSTA(id, kSheets[id - 1].first, kSheets[id - 1].second);
        SheetWindow* w = sheet(QStringLiteral("f_") + kSheets[id - 1].first);
        ASSERT_NE(w, nullptr);
        for (const QString& table : w->info().tables) {
            QTest::mouseClick(w->tableButton(table), Qt::LeftButton);
            tables += main->findChild<QWidget*>("f_" + table) != nullptr;
        }
    }
    EXPECT_GT(tables, 0);
    main->menuAction("mnuNevjegy")->trigger();

    int checked = 0;
    for (QAbstractButton* button : main->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(main) || button->text().isEmpty())
            continue;
        ++checked;
        const QString caption = QString(button->text()).remove('&');
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption))
            << button->window()->objectName().toStdString() << " " << button->objectName().toStdString() << " \""
            << caption.toStdString() << "\"";
    }
    EXPECT_GT(checked, 20);

    // The table captions beside the sheets' table buttons wrap inside the page
    // (the division sheet's a04t02 caption was cut at its edge).
    SheetWindow* division = sheet("f_sta4tag");
    ASSERT_NE(division, nullptr);
    ASSERT_NE(division->findChild<QLabel*>("lab_" + division->tableButton("a04t02")->objectName()), nullptr);
    for (const auto& [type, parent] : kSheets) {
        const SheetWindow* w = sheet(QStringLiteral("f_") + type);
        ASSERT_NE(w, nullptr) << type;
        for (const QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->objectName().startsWith("lab_"))
                continue;
            const QWidget* page = label->parentWidget();
            EXPECT_TRUE(page->rect().contains(label->geometry()))
                << type << " " << label->objectName().toStdString() << ": " << label->geometry().right() << " > "
                << page->width();
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << type << " " << label->text().toStdString();
        }
    }
}

TEST_F(FirstStart, ANewUserInsertsTheInstitutionSheetOpensItAndTypesIntoItsFirstBox)
{
    ASSERT_NE(main, nullptr);
    f_lajstrom* r = reg();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(wholeOnScreen(r->cmdBeszuras));
    messages.clear();
    QTest::mouseClick(r->cmdBeszuras, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});

    QTableView* grid = r->fxgLajstrom;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 4)).center());
    SheetWindow* institution = sheet("f_sta1int");
    ASSERT_NE(institution, nullptr);
    // The focus waits in the first box: the institution's list.
    ChoiceBox* first = institution->cbx("a01g01", 0);
    EXPECT_EQ(QApplication::focusWidget(), first);
    type("Dunamenti");
    press(Qt::Key_Return);
    EXPECT_EQ(first->currentText(), "Dunamenti Tudományegyetem");
    EXPECT_EQ(institution->tbx("a01g01", 0)->text(), "101-00-00");
    // Enter leads on through the header: the leader's name comes filled in,
    // then the position's list, the phone, the contact person's three boxes.
    EXPECT_TRUE(institution->tbx("a01g02", 0)->hasFocus());
    press(Qt::Key_Return);
    type("rek");
    press(Qt::Key_Return);
    for (const char* text : {"06(96)503-100", "Bódi Ágnes", "gazdasági igazgató", "06(96)503-110"}) {
        type(QString::fromUtf8(text));
        press(Qt::Key_Return);
    }
    messages.clear();
    messages.answer(MsgResult::Yes);
    QTest::mouseClick(institution->cmdbutton(0), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{"Biztos benne, hogy menti az adatlapot ?", "Az adatlap mentése sikerült !"}));
    EXPECT_EQ(sql::scalar("SELECT a01g02c03 || ' ' || a01g02c05 FROM sta1int WHERE l_id = 1").toString(),
              "06(96)503-100 gazdasági igazgató");
    EXPECT_EQ(CurrentInstitutionID, kInstitution);

    // Opened again by "Megnyitás", the sheet puts the focus in its first box again.
    QTest::mouseClick(institution->cmdbutton(institution->cmdbutton.upperBound()), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(sheet("f_sta1int"), nullptr);
    QTest::mouseClick(r->cmdMegnyitas, Qt::LeftButton);
    institution = sheet("f_sta1int");
    ASSERT_NE(institution, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), institution->cbx("a01g01", 0));
}
