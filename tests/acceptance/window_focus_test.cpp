/*
 * Acceptance tests drive the whole running program with real clicks and key presses, then check
 * which MDI sub-window is active, where keyboard focus sits and what the register shows after
 * saves, deletes, closes and cancels. The WindowUser fixture prepares the database for one
 * institution, starts the program with scripted message answers and offers helpers that open the
 * division sheet, a table with typed figures or the languages list. Each test queues its answers
 * on the scripted messages before the action that raises the boxes, and reads the box texts
 * afterwards. The HungarianBoxes tests use the real Qt message layer instead, with a 20 ms timer
 * that inspects whichever modal box is open.
 */
#include "core/globals.h"
#include "engine/choice_box.h"
#include "engine/table_window.h"
#include "lists/list_window.h"
#include "platform/database.h"
#include "platform/qt_messages.h"
#include "platform/scripted_messages.h"
#include "register/f_lajstrom.h"
#include "sheets/sheet_window.h"
#include "shell/main_window.h"
#include "support/keyboard.h"
#include "support/program_folder.h"
#include "support/running_program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// Institution the fixture's sheets and inserted a04t10 rows belong to.
constexpr int32_t kInstitution = 1010000;
// Register grid row of the division sheet and the column read as its checked mark; openDivision
// and divisionChecked both depend on them.
constexpr int kDivisionRow = 3;
constexpr int kCheckedColumn = 9;

// Fails with the widget's object name if it is missing or disabled; processing events afterwards
// lets windows and boxes opened by the click exist before the caller looks them up.
void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

// The whole program over one institution whose sheets are all checked, so a
// save shows in the register as the division's lost "E".
class WindowUser : public ::testing::Test {
protected:
    // The scripted messages are installed before any database work or program start, so no box can
    // reach the real message layer.
    WindowUser()
    {
        setMessages(&messages);
        // Setting Ellenorizve on every sheet table makes the division start as checked, which the
        // first test reads as "E".
        EXPECT_TRUE(InsertSheetOfEachLevel(kInstitution));
        for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag", "sta4tagokl"})
            EXPECT_TRUE(ExecuteSql(QStringLiteral("UPDATE %1 SET Ellenorizve = 1").arg(QLatin1String(table))));
        // Adds two language rows for the institution under l_id 4; the sequence is count + 1 of
        // the existing l_id 4 rows, so with 3 rows present they get 4 and 5, and the data column
        // takes row + 2, giving 2 and 3.
        for (int row = 0; row < 2; ++row)
            EXPECT_TRUE(ExecuteSql(QStringLiteral("INSERT INTO a04t10 VALUES (%1, 4, (SELECT count(*) + 1 FROM a04t10 "
                                                  "WHERE l_id = 4), %2, 5, 0, 6, 0, 1)")
                                       .arg(kInstitution)
                                       .arg(row + 2)));
        // The form's row count is raised by the same two rows that were inserted.
        EXPECT_TRUE(ExecuteSql("UPDATE Forms SET Rows = Rows + 2 WHERE FormName = 'a04t10' AND l_id = 4"));
        // Start-up boxes are cleared from the recorded texts so each test sees only the boxes its
        // own actions raise.
        main = StartActiveProgram(folder.path(), &messages);
        messages.clear();
    }
    // main is a QPointer, so it is null here if the program window is already gone.
    ~WindowUser() override { StopProgram(main); }

    // Looked up by object name on every call; returns null when no register window exists.
    f_lajstrom* reg() const { return main->findChild<f_lajstrom*>("f_lajstrom"); }
    QString divisionChecked() const
    {
        // Empty after a save removes the check, "E" while the division is still checked.
        return reg()->fxgLajstrom->model()->index(kDivisionRow, kCheckedColumn).data().toString();
    }

    SheetWindow* openDivision()
    {
        // Opening from the register brings up f_sta1int first; clicking its last command button
        // dismisses it before the division row is double-clicked.
        click(reg()->cmdMegnyitas); // the register offers its first sheet; choose the division instead
        if (auto* first = main->findChild<SheetWindow*>("f_sta1int"))
            click(first->cmdbutton(first->cmdbutton.upperBound()));
        QTableView* grid = reg()->fxgLajstrom;
        // Double-clicks the centre of column 7 in the division row, which opens f_sta4tag.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(kDivisionRow, 7)).center());
        auto* division = main->findChild<SheetWindow*>("f_sta4tag");
        // EXPECT rather than ASSERT, so a missing sheet comes back as null for the caller to
        // check.
        EXPECT_NE(division, nullptr);
        return division;
    }

    // Opens a04t09 of the division, types 10 into its first cell and tabs on.
    TableWindow* openTypedTable(SheetWindow** division = nullptr)
    {
        SheetWindow* sheet = openDivision();
        // The out parameter is filled before the null check, so the caller receives null when the
        // sheet did not open.
        if (division)
            *division = sheet;
        if (!sheet)
            return nullptr;
        click(sheet->tableButton("a04t09"));
        auto* table = main->findChild<TableWindow*>("f_a04t09");
        EXPECT_NE(table, nullptr);
        if (!table)
            return nullptr;
        // Selecting the first cell's text makes the typed 10 replace it; the Tab commits it,
        // leaving the table modified with its save button enabled.
        QLineEdit* first = table->cell(1, 0);
        QTest::mouseClick(first, Qt::LeftButton);
        first->selectAll();
        type("10");
        press(Qt::Key_Tab);
        return table;
    }

    // Opens the division's languages list (a04t10).
    ListWindow* openLanguageList()
    {
        SheetWindow* division = openDivision();
        if (!division)
            return nullptr;
        click(division->findChild<QPushButton*>("cmd_a04t10"));
        auto* list = main->findChild<ListWindow*>("f_a04t10");
        EXPECT_NE(list, nullptr);
        return list;
    }

    // The window the user acted in is in front with the focus inside it, and
    // the register already shows the save.
    void expectStaysInFront(ChildWindow* acted, const QString& checkedAfter = QString())
    {
        // Pending activation and focus events are processed first, so the checks see the settled
        // state.
        QApplication::processEvents();
        ASSERT_NE(acted, nullptr);
        // On failure the message names the widget of the active sub-window, or "none".
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), acted->subWindow())
            << (main->mdiArea()->activeSubWindow() ? main->mdiArea()->activeSubWindow()->widget()->objectName().toStdString()
                                                   : std::string("none"));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && acted->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : std::string("none"));
        // checkedAfter defaults to empty, so by default the division is expected to have lost its
        // "E".
        EXPECT_EQ(divisionChecked(), checkedAfter);
    }

    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
};

// Typed figures saved with the keyboard alone; the user goes on typing in the
// same table.
TEST_F(WindowUser, AfterAGridSaveTheTableStaysInFrontAndTakesTheNextFigures)
{
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(divisionChecked(), "E");
    TableWindow* table = openTypedTable();
    ASSERT_NE(table, nullptr);
    // Focus is on the cell after the one typed into, so the 8 goes there.
    type("8");
    // To the save button and Enter on it.
    int steps = 0;
    // Tabbing is capped at 400 presses so a focus chain that never reaches the save button ends
    // the loop; the ASSERT then reports it.
    while (QApplication::focusWidget() != table->cmdbutton(0) && steps++ < 400)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), table->cmdbutton(0));
    // The first answer confirms the save; the second goes to the next box the save raises.
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::No);
    press(Qt::Key_Return);
    EXPECT_EQ(messages.texts().mid(0, 2),
              (QStringList{"Biztos benne, hogy menti a táblázat adatait ?", "Az adattábla mentése sikerült !"}));
    // A disabled save button shows the table holds no unsaved changes.
    EXPECT_FALSE(table->cmdbutton(0)->isEnabled());
    expectStaysInFront(table);

    // Without the mouse: Tab on to a cell of the same table and type.
    steps = 0;
    // At most 50 Tabs to reach any cell editor; the check below ensures it belongs to the same
    // table.
    while (!qobject_cast<QLineEdit*>(QApplication::focusWidget()) && steps++ < 50)
        press(Qt::Key_Tab);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(table->isAncestorOf(cell));
    cell->selectAll();
    type("3");
    EXPECT_EQ(cell->text(), "3");
    // Typing into the saved table enables its save button again.
    EXPECT_TRUE(table->cmdbutton(0)->isEnabled());
}

// Opened from the table's after-save question or from the menu, the error
// list gives the activation back to the table when it closes.
TEST_F(WindowUser, ClosingTheErrorListBringsBackTheTableItWasOpenedFrom)
{
    ASSERT_NE(main, nullptr);
    TableWindow* table = openTypedTable();
    ASSERT_NE(table, nullptr);
    // Figures of 12 lead the post-save check to report errors; both Yes answers below are consumed
    // by the save, the last one accepting the offer to view the error list.
    type("12");
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    click(table->cmdbutton(0));
    ASSERT_EQ(messages.texts().size(), 3) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.texts()[2], "Az ellenőrzés hibá(ka)t talált. Megtekinti a hibalistát ?");
    // The list is held in a QPointer because closing may delete it; gone or hidden both count as
    // closed. An ASSERT failure here leaves only the lambda.
    const auto closeErrorList = [&] {
        QPointer<ChildWindow> list = main->findChild<ChildWindow*>("hibalista");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), list->subWindow());
        list->closeWindow();
        QApplication::processEvents();
        EXPECT_TRUE(!list || !list->isVisible());
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), table->subWindow());
    };
    // The first close covers the list opened from the save's question, the second the list
    // reopened from the menu.
    closeErrorList();
    main->menuAction("mnuHibalista")->trigger();
    QApplication::processEvents();
    closeErrorList();
}

// Cancel at the sheet's question about its unsaved table leaves the user at
// that table, not at the sheet that asked.
TEST_F(WindowUser, CancelAtTheSheetsCloseQuestionLeavesTheUnsavedTableInFront)
{
    ASSERT_NE(main, nullptr);
    SheetWindow* division = nullptr;
    TableWindow* table = openTypedTable(&division);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->cmdbutton(0)->isEnabled());
    // Three Cancels are queued so every question the close might ask is cancelled.
    for (int i = 0; i < 3; ++i)
        messages.answer(MsgResult::Cancel);
    division->closeWindow();
    QApplication::processEvents();
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().last().startsWith("Az adatlapnak 1  megnyitott és módosult adattáblája van."))
        << messages.texts().join('|').toStdString();
    EXPECT_TRUE(division->isVisible());
    // The sheet that asked stays open, yet the unsaved table is the active sub-window.
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), table->subWindow());
}

TEST_F(WindowUser, AfterAListDeleteTheListStaysInFront)
{
    ASSERT_NE(main, nullptr);
    ListWindow* list = openLanguageList();
    ASSERT_NE(list, nullptr);
    // Command button 1 deletes, after the queued Yes confirms; the grid must lose exactly one row.
    const int rows = list->gridRowCount();
    messages.answer(MsgResult::Yes);
    click(list->cmdbutton(1));
    EXPECT_EQ(list->gridRowCount(), rows - 1);
    expectStaysInFront(list);
}

TEST_F(WindowUser, AfterAnEditorSaveTheListItWasOpenedFromIsInFront)
{
    ASSERT_NE(main, nullptr);
    ListWindow* list = openLanguageList();
    ASSERT_NE(list, nullptr);
    const int rows = list->gridRowCount();
    // Command button 0 opens the f_a04t10_seged editor, where a language and a learner count are
    // filled in before saving.
    click(list->cmdbutton(0));
    QPointer<ChildWindow> editor = main->findChild<ChildWindow*>("f_a04t10_seged");
    ASSERT_NE(editor, nullptr);
    auto* language = editor->findChild<ChoiceBox*>("cbxNyelv");
    ASSERT_NE(language, nullptr);
    language->setFocus();
    language->setListIndex(language->findText("angol"));
    auto* learners = editor->findChild<QLineEdit*>("tbxAdatok(0)");
    ASSERT_NE(learners, nullptr);
    learners->setFocus();
    learners->selectAll();
    type("15");
    click(editor->findChild<QPushButton*>("cmdbutton(0)"));
    // A successful save is expected to raise no box at all, and the editor is then closed or
    // deleted.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(editor && editor->isVisible());
    EXPECT_EQ(list->gridRowCount(), rows + 1);
    expectStaysInFront(list);
}

TEST_F(WindowUser, AfterTheAboutBoxsKeyTheAboutBoxStaysInFront)
{
    ASSERT_NE(main, nullptr);
    // The about box opens as a sub-window other than the register.
    main->menuAction("mnuNevjegy")->trigger();
    QApplication::processEvents();
    auto* about = qobject_cast<ChildWindow*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(about, nullptr);
    ASSERT_NE(about, reg());
    messages.answer(MsgResult::Yes);
    // Ctrl+Alt+NumLock is sent to the active top-level window; exactly one box is expected,
    // answered by the queued Yes.
    QTest::sendKeyEvent(QTest::Click, QApplication::activeWindow()->windowHandle(), Qt::Key_NumLock, QString(),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
    expectStaysInFront(about);
}

// Once the type is chosen, Enter on the focused insert button inserts.
TEST_F(WindowUser, EnterPressesTheFocusedButton)
{
    ASSERT_NE(main, nullptr);
    f_lajstrom* r = reg();
    const int before = r->fxgLajstrom->model()->rowCount();
    // The type chosen from the open list with the mouse.
    QTest::mouseClick(r->cbxTip, Qt::LeftButton);
    QAbstractItemView* types = r->cbxTip->view();
    ASSERT_TRUE(types->isVisible());
    const int type = r->cbxTip->findText("STA4TAG");
    ASSERT_GE(type, 0);
    const QPoint at = types->visualRect(types->model()->index(type, 0)).center();
    QTest::mouseMove(types->viewport(), at);
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_EQ(r->cbxTip->currentText(), "STA4TAG");
    // Choosing the type must leave focus on the insert button, so Return presses it.
    ASSERT_EQ(QApplication::focusWidget(), r->cmdBeszuras);
    press(Qt::Key_Return);
    // Exactly one box, the success notice, and one new register row.
    EXPECT_EQ(messages.texts(), QStringList{"A lap beszúrása sikerült !"});
    EXPECT_EQ(r->fxgLajstrom->model()->rowCount(), before + 1);
}

// Its cells are all disabled: it opens with "Nyomtatás" focused, Esc still
// closes it and the register's summary controls come back.
TEST_F(WindowUser, EscClosesASummaryWindow)
{
    ASSERT_NE(main, nullptr);
    f_lajstrom* r = reg();
    // Choosing the first entry in cbxLap enables the table list, from which a02t22 is picked for
    // the summary.
    r->cbxLap->setListIndex(0);
    ASSERT_TRUE(r->cbxTablak->isEnabled());
    r->cbxTablak->setListIndex(r->cbxTablak->findText("a02t22"));
    ASSERT_TRUE(r->cmdOsszesites->isEnabled());
    click(r->cmdOsszesites);
    QPointer<TableWindow> summary = main->findChild<TableWindow*>("f_a02t22");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), summary->subWindow());
    // The summary button stays disabled while the summary window is open.
    EXPECT_FALSE(r->cmdOsszesites->isEnabled());
    // Focus reaches command button 1 asynchronously, so this waits up to five seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->cmdbutton(1)->hasFocus(); }, 5000));
    press(Qt::Key_Escape);
    QApplication::processEvents();
    // After Esc the summary is deleted or hidden and the register's controls are enabled and
    // active again.
    EXPECT_TRUE(!summary || !summary->isVisible());
    EXPECT_TRUE(r->cmdOsszesites->isEnabled());
    EXPECT_TRUE(r->cbxLap->isEnabled());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), r->subWindow());
}

// The program's own message seam, started as the executable starts it: every
// box it shows is read and answered with its first button.
TEST(HungarianBoxes, EveryStandardButtonCarriesAHungarianCaption)
{
    ProgramFolder folder;
    ProgramFolderSession session{folder};
    // The real Qt message layer is passed to the program start, so actual dialogs appear and must
    // be handled by the timer below.
    QtMessages real;
    QList<QStringList> captions;
    QStringList texts;
    QTimer answering;
    // Every 20 ms the open modal widget is inspected: a message box gives its buttons and text, an
    // input dialog the buttons of its button box, anything else is left alone; captions are sorted
    // so order on screen does not matter, then the box is closed.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QList<QAbstractButton*> buttons;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            buttons = box->buttons();
            texts << box->text();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            for (auto* b : input->findChild<QDialogButtonBox*>()->buttons())
                buttons << b;
        } else {
            return;
        }
        QStringList shown;
        for (QAbstractButton* b : buttons)
            shown << b->text();
        shown.sort();
        captions << shown;
        modal->close();
    });
    answering.start(20);
    QPointer<MainWindow> main = StartActiveProgram(folder.path(), &real);
    ASSERT_NE(main, nullptr);
    // A first start shows exactly one notice, with only an OK button.
    ASSERT_EQ(captions.size(), 1) << "the first start's notice";
    EXPECT_EQ(captions[0], QStringList{"OK"});

    // Expected sorted captions for each button set; "&" marks the access key of a caption.
    const struct {
        MsgButtons buttons;
        QStringList captions; // sorted
    } kinds[] = {{MsgButtons::Ok, {"OK"}},
                 {MsgButtons::OkCancel, {"Mégse", "OK"}},
                 {MsgButtons::YesNo, {"&Igen", "&Nem"}},
                 {MsgButtons::YesNoCancel, {"&Igen", "&Nem", "Mégse"}},
                 {MsgButtons::RetryCancel, {"Mégse", "Ú&jra"}},
                 {MsgButtons::AbortRetryIgnore, {"&Kihagyás", "&Megszakítás", "Ú&jra"}}};
    for (const auto& kind : kinds) {
        captions.clear();
        texts.clear();
        MsgBox(QStringLiteral("Biztos benne, hogy menti az adatlapot ?"), kind.buttons, MsgIcon::Question);
        ASSERT_EQ(captions.size(), 1);
        EXPECT_EQ(captions[0], kind.captions);
        // The question mark never wraps alone onto a line of its own.
        EXPECT_EQ(texts, QStringList{QStringLiteral("Biztos benne, hogy menti az adatlapot\u00A0?")});
    }
    captions.clear();
    // The input dialog is checked the same way, expecting OK and Cancel captions.
    messages().inputText(QStringLiteral("Válaszkód :"), QString(), false);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0], (QStringList{"Mégse", "OK"}));
    answering.stop();
    StopProgram(main);
}

// The buttons' access keys answer a box, with Alt or alone, whichever control
// of the box has the focus.
TEST(HungarianBoxes, AccessKeysAnswerTheBox)
{
    QtMessages real;
    struct Case {
        MsgButtons buttons;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        MsgResult answer;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, Qt::Key_I, Qt::AltModifier, MsgResult::Yes},
        {MsgButtons::YesNo, Qt::Key_N, Qt::AltModifier, MsgResult::No},
        {MsgButtons::YesNo, Qt::Key_I, Qt::NoModifier, MsgResult::Yes},
        {MsgButtons::YesNo, Qt::Key_N, Qt::NoModifier, MsgResult::No},
        {MsgButtons::YesNoCancel, Qt::Key_N, Qt::NoModifier, MsgResult::No},
        {MsgButtons::RetryCancel, Qt::Key_J, Qt::AltModifier, MsgResult::Retry},
        {MsgButtons::AbortRetryIgnore, Qt::Key_K, Qt::NoModifier, MsgResult::Ignore},
        {MsgButtons::AbortRetryIgnore, Qt::Key_M, Qt::AltModifier, MsgResult::Abort},
    };
    // Each case gets a fresh timer and flag, so a key is pressed once per box.
    for (const Case& c : cases) {
        bool pressed = false;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            // An access key with Alt is a shortcut of the box's window: it
            // reaches the button only once that window is the active one.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || pressed || !box->isActiveWindow())
                return;
            pressed = true;
            // The key goes to the box's focused control, or to the box itself when none has focus,
            // covering both Alt and bare access keys.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, c.key, c.modifiers);
            // A key that answers nothing must not leave the test waiting.
            QTimer::singleShot(2000, box, &QMessageBox::reject);
        });
        answering.start(20);
        // show returns the result of the button the key triggered, or the reject's result after
        // two seconds.
        const MsgResult answer =
            real.show({QStringLiteral("Biztos benne, hogy menti az adatlapot ?"), QString(), c.buttons, MsgIcon::Question});
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, c.answer) << "key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

} // namespace
