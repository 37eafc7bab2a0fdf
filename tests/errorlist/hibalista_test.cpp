/*
 * Drives the hibalista error-list window through the main window, in view mode (1) and in
 * submission mode (3). The ErrorList fixture starts the program on a folder holding one
 * institution sheet, opens the window through OpenErrorList and finds it again by object name.
 * Registration in frmChildCollection tells whether the window is still open. Rows are seeded
 * directly into the hibalista table. A key chord on the grid opens the jelszo answer-code dialog,
 * and the tests compute answers with MakeAnswerCode from the dialog's question and the stored key.
 * Scripted messages stand in for every question and answer, and the fixture's destructor resets
 * the global hooks, the messages and the institution.
 */
#include "app/program.h"
#include "checking/answer_code.h"
#include "checking/checking_hooks.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "engine/error_list_opener.h"
#include "errorlist/hibalista.h"
#include "errorlist/jelszo.h"
#include "platform/database.h"
#include "platform/scripted_messages.h"
#include "platform/twips.h"
#include "shell/main_window.h"
#include "support/cell_tips.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The id must match the sheet the fixture inserts, and it also names the transfer file that
// transferFile points to.
constexpr int32_t kInstitution = 1010000;

// Every shown heading fits its column, and the columns together keep the
// designed width with a description of `descriptionTwips`: a widened heading
// takes its room from the description.
void expectHeadingsWholeWithin(const QTableWidget* grid, int descriptionTwips)
{
    // The designed width is the description column plus four fixed columns of 700, 700, 1000 and
    // 1000 twips. Each is converted to pixels on its own, just as the per-column widths are summed
    // below; for example, with 7650 the total is the pixel sum of 7650, 700, 700, 1000 and 1000.
    int designed = twipsToPixels(descriptionTwips);
    for (const int twips : {700, 700, 1000, 1000})
        designed += twipsToPixels(twips);
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Hidden columns take no room, so they are left out of both the width sum and the heading
        // check.
        if (grid->isColumnHidden(c))
            continue;
        total += grid->columnWidth(c);
        // sectionSizeHint is the width the heading text needs; a column narrower than that would
        // cut the heading.
        EXPECT_LE(grid->horizontalHeader()->sectionSizeHint(c), grid->columnWidth(c))
            << grid->horizontalHeaderItem(c)->text().toStdString();
    }
    EXPECT_EQ(total, designed);
}

class ErrorList : public ::testing::Test {
protected:
    // Each test gets a fresh folder whose only sheet belongs to kInstitution, so StartProgram
    // selects that institution as current.
    ErrorList()
    {
        folder.sql(QStringLiteral("INSERT INTO sta1int (int_id, l_id, kapcs1, Kapcsolatok) VALUES (%1, 1, 0, 1);")
                       .arg(kInstitution));
        main = StartProgram(folder.path(), &messages);
        EXPECT_NE(main, nullptr);
        // Activating the main window lets the MDI activation rules and the simulated key clicks
        // act on it.
        if (main)
            QApplication::setActiveWindow(main);
        EXPECT_EQ(CurrentInstitutionID, kInstitution);
        // Startup messages are dropped so that each test counts only its own.
        messages.clear();
    }
    ~ErrorList() override
    {
        // Through the QPointer this deletes nothing if the main window is already gone.
        delete main.data();
        mainWindowHooks() = MainWindowHooks();
        checkingHooks() = CheckingHooks();
        setMessages(nullptr);
        CurrentInstitutionID = 0;
    }

    // Error rows whose sor_idk order differs from their order of insertion.
    void addErrors(int count)
    {
        // Counting down stores a3, a2, a1 in rowid order, the reverse of the a1, a2, a3 order the
        // view test expects.
        for (int i = count; i >= 1; --i)
            folder.sql(QStringLiteral("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) "
                                      "VALUES (%1, 'a%2', '4', 'a04t09', 'hiba %2', 's%2o01')")
                           .arg(kInstitution)
                           .arg(i));
        // Another institution's row is never shown.
        folder.sql("INSERT INTO hibalista (int_id, hibakod, sor_idk) VALUES (2020000, 'x', 's00')");
    }

    hibalista* open(int mode)
    {
        // If the window is already open, this only brings it forward, and list() returns that same
        // window.
        OpenErrorList(*main, mode);
        return list();
    }
    hibalista* list() const { return main->findChild<hibalista*>(QStringLiteral("hibalista")); }
    bool registered() const { return main->frmChildCollection.contains(QStringLiteral("hibalista")); }

    jelszo* openAnswerDialog(hibalista* window)
    {
        // Ctrl+Alt+Shift+NumLock on the grid is the chord that opens the answer-code dialog.
        QTest::keyClick(window->hiblist, Qt::Key_NumLock, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        // A closed dialog lingers until deleted: the one shown is the new one.
        for (jelszo* dialog : window->findChildren<jelszo*>(QStringLiteral("jelszo")))
            if (dialog->isVisible())
                return dialog;
        ADD_FAILURE() << "no answer-code dialog";
        return nullptr;
    }
    // Types the answer into the dialog and presses Enter (the Ok button).
    void answer(jelszo* dialog, const QString& text)
    {
        dialog->vkod_edit->clear();
        QTest::keyClicks(dialog->vkod_edit, text);
        QTest::keyClick(dialog->vkod_edit, Qt::Key_Return);
    }
    QString answerFor(const QString& question, int count) const
    {
        // The answer ties together the question, the allowed error count (narrowed to one byte)
        // and the stored key, so an answer meant for another question or count is refused.
        return MakeAnswerCode(question, uint8_t(count), *StoredAnswerKey());
    }
    // Passes the answer for `count` through the dialog.
    void allow(hibalista* window, int count)
    {
        jelszo* dialog = openAnswerDialog(window);
        ASSERT_NE(dialog, nullptr);
        answer(dialog, answerFor(dialog->questionCode(), count));
    }
    // This is where a successful delivery writes its file; the delivery test checks that it
    // appears only after success.
    QString transferFile() const { return folder.file(QStringLiteral("data/s1010000.sta")); }

    ProgramFolder folder;
    // Declared after folder, so the session is built on an existing folder and destroyed before
    // it.
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    // A QPointer, because the program or a test may delete the main window first.
    QPointer<MainWindow> main;
};

TEST_F(ErrorList, ViewModeListsTheInstitutionsRowsInOrderAndPrintsOnRequest)
{
    addErrors(3);
    hibalista* window = open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Hibalista");
    EXPECT_TRUE(window->hibaframe->isVisible());
    EXPECT_FALSE(window->feladframe->isVisible());
    QTableWidget* grid = window->hiblist;
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"Sorszám", "Hibakód", "Lapszám(ok)", "Érintett cellák", "Táblá(k) neve",
                                     "Hiba leírása"}));
    // The fourth column is hidden in view mode, so its width stays out of the designed total.
    EXPECT_TRUE(grid->isColumnHidden(3));
    // 7650 twips is the description width in view mode; submission mode uses 7550.
    expectHeadingsWholeWithin(grid, 7650);
    ASSERT_EQ(grid->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid->item(r, 0)->text(), QString::number(r + 1));
        EXPECT_EQ(grid->item(r, 1)->text(), QStringLiteral("a%1").arg(r + 1));
        EXPECT_EQ(grid->item(r, 5)->text(), QStringLiteral("hiba %1").arg(r + 1));
        EXPECT_EQ(grid->rowHeight(r), twipsToPixels(500));
    }
    EXPECT_EQ(grid->item(0, 5)->textAlignment(), int(Qt::AlignLeft | Qt::AlignTop));

    std::vector<int32_t> printed;
    // Replaces the print hook so that it records the institution asked for instead of printing.
    mainWindowHooks().printErrorList = [&](int32_t id) { printed.push_back(id); };
    // The first confirmation is answered No and prints nothing; the second click is not answered
    // No and prints once for kInstitution.
    messages.answer(MsgResult::No);
    QTest::mouseClick(window->nyomtat, Qt::LeftButton);
    EXPECT_TRUE(printed.empty());
    QTest::mouseClick(window->nyomtat, Qt::LeftButton);
    EXPECT_EQ(printed, std::vector<int32_t>{kInstitution});
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Biztosan ki akarja nyomtatni a hibalistát?");
    EXPECT_EQ(messages.shown()[0].title, "Hibalista nyomtatása");

    // No printer: the print folder cannot be made.
    QDir(folder.file("nyomtatas")).removeRecursively();
    QFile blocker(folder.file("nyomtatas"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    QTest::mouseClick(window->nyomtat, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{"Biztosan ki akarja nyomtatni a hibalistát?", "Nincs telepített nyomtató!"}));
    EXPECT_EQ(messages.shown().back().title, "Nyomtatás");
    EXPECT_EQ(printed.size(), 1u);

    messages.clear();
    QPointer<hibalista> alive(window);
    // Closing in view mode asks nothing. The window is deleted once events are processed, so the
    // pointer is checked only after that.
    QTest::mouseClick(window->bezar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(registered());
}

// A cross-table rule names several tables and may describe its failure at
// length: a cell cut short shows its whole text as its tool tip.
TEST_F(ErrorList, ACutCellShowsItsWholeTextAsItsToolTip)
{
    const QString tables = QStringLiteral("a04t01,a04t02,a04t03,a04t04");
    const QString longText = QStringLiteral("A nappali tagozat hallgatóinak száma az a04t01 táblában (t01s05o03) nem "
                                            "egyezik az a04t02 tábla megfelelő sorának összegével, ezért a kar "
                                            "összesítő lapjának adatai sem egyeznek a képzési hely adataival.");
    // The grid shows a7 first and d012 second, which the indexes below rely on. d012 names four
    // tables and has a long description; a7 has short texts that fit their cells.
    folder.sql(QStringLiteral("INSERT INTO hibalista (int_id, hibakod, lap_idk, tbl_nevek, hiba, sor_idk) VALUES "
                              "(%1, 'd012', '4,5', '%2', '%3', 't01s05o03;;;'), "
                              "(%1, 'a7', '4', 'a04t04', 'rövid', 's01o01')")
                   .arg(kInstitution)
                   .arg(tables, longText));
    hibalista* window = open(1);
    ASSERT_NE(window, nullptr);
    QTableWidget* grid = window->hiblist;
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->item(1, 4)->text(), tables);
    // The tip carries the full text only when the cell is too narrow to show all of it.
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(1, 4)), tables);
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(1, 5)), longText) << "cut below its second line";
    // Cells whose text fits return an empty tip.
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(0, 4)), "");
    EXPECT_EQ(cellToolTip(grid, grid->model()->index(0, 5)), "");
}

TEST_F(ErrorList, SubmissionModeWithErrorsKeepsTheDeliveryClosed)
{
    addErrors(3);
    hibalista* window = open(3);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->hibaframe->isVisible());
    EXPECT_TRUE(window->feladframe->isVisible());
    EXPECT_EQ(window->hiblist->horizontalHeaderItem(3)->text(), "Sor(ok)");
    EXPECT_TRUE(window->hiblist->isColumnHidden(3));
    expectHeadingsWholeWithin(window->hiblist, 7550);
    EXPECT_EQ(window->hiblist->rowCount(), 3);
    // Three listed errors and an allowance of 0 (krihidb) keep the delivery button disabled.
    EXPECT_FALSE(window->felad->isEnabled());
    EXPECT_EQ(window->hibacount->text(), "3");
    EXPECT_EQ(window->krihidb->text(), "0");
    EXPECT_EQ(window->szov_magyaraz->text(),
              "A globális hibavizsgálat kritikus hibá(ka)t talált, mely(ek) miatt az adatfeladás nem lehetséges. "
              "Előszőr javítsa ki a fent felsorolt kritikus hibá(ka)t, majd ismételje meg az adatfeladást!");

    // With the delivery closed the window closes without a question.
    QPointer<hibalista> alive(window);
    // megsem3 closes without a question because nothing can be delivered.
    QTest::mouseClick(window->megsem3, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ErrorList, ClosingWithTheDeliveryOpenAsksEveryTime)
{
    // With no error rows, the delivery button starts enabled.
    hibalista* window = open(3);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->felad->isEnabled());
    EXPECT_EQ(window->hibacount->text(), "0");
    EXPECT_EQ(window->szov_magyaraz->text(),
              "A globális hibavizsgálat nem talált kritikus hibát, így az ADATFELADÁS gomb megnyomásával "
              "elkészítheti az Velmarba eljuttatandó fájl(oka)t. ");
    QPointer<hibalista> alive(window);
    // The question is asked twice, to show that a No answer does not stop it from being asked
    // again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        messages.clear();
        messages.answer(MsgResult::No);
        EXPECT_FALSE(window->closeWindow());
        QApplication::processEvents();
        ASSERT_FALSE(alive.isNull());
        EXPECT_TRUE(registered());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Biztosan ki akar lépni adatfeladás nélkül?");
        EXPECT_EQ(messages.shown()[0].title, "Hibalista bezárása");
        EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages.shown()[0].defaultButton, 1);
    }
    // A reopening only brings it forward.
    EXPECT_EQ(open(1), window);
    EXPECT_EQ(window->ListMode, 3);
    messages.answer(MsgResult::Yes);
    EXPECT_TRUE(window->closeWindow());
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(registered());
}

TEST_F(ErrorList, AnswerDialogAcceptsOnlyAnAnswerToTheQuestionShown)
{
    addErrors(3);
    hibalista* window = open(3);
    ASSERT_NE(window, nullptr);

    jelszo* first = openAnswerDialog(window);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isModal());
    EXPECT_EQ(first->windowTitle(), "Jelszó");
    // The question is ten digits or capital letters.
    const QString firstQuestion = first->azkod_mezo->text();
    EXPECT_TRUE(QRegularExpression("^[0-9A-Z]{10}$").match(firstQuestion).hasMatch());
    // Cancelling changes nothing: no allowance, no enabled button, no message.
    QTest::mouseClick(first->msebtn, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->felad->isEnabled());
    EXPECT_EQ(window->krihidb->text(), "0");
    EXPECT_TRUE(messages.texts().isEmpty());

    QPointer<jelszo> dialog = openAnswerDialog(window);
    ASSERT_TRUE(dialog);
    const QString question = dialog->azkod_mezo->text();
    // Each opening draws a new question, so the earlier question's answer no longer fits.
    EXPECT_NE(question, firstQuestion);
    // Empty, wrong, and the earlier question's answer: refused, the dialog stays.
    for (const QString& wrong : {QString(), QStringLiteral("ABCDEFGHIJ"), answerFor(firstQuestion, 3)}) {
        messages.clear();
        answer(dialog, wrong);
        ASSERT_TRUE(dialog && dialog->isVisible()) << wrong.toStdString();
        EXPECT_EQ(messages.texts(), QStringList{"Hibás válaszkód !"});
        EXPECT_EQ(messages.shown()[0].title, "Válaszkód");
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Critical);
        EXPECT_FALSE(window->felad->isEnabled());
    }
    messages.clear();
    // Surrounding blanks and lower case are accepted: the dialog compares the trimmed answer
    // without regard to case.
    answer(dialog, "  " + answerFor(question, 3).toLower() + " ");
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(window->felad->isEnabled());
    // krihidb shows the error count allowed by the accepted answer.
    EXPECT_EQ(window->krihidb->text(), "3");

    // View mode opens the dialog too.
    messages.answer(MsgResult::Yes);
    // Yes confirms leaving without delivery, since the accepted answer made delivery possible.
    ASSERT_TRUE(window->closeWindow());
    QApplication::processEvents();
    hibalista* view = open(1);
    ASSERT_NE(view, nullptr);
    jelszo* inView = openAnswerDialog(view);
    ASSERT_NE(inView, nullptr);
    answer(inView, answerFor(inView->questionCode(), 2));
    EXPECT_EQ(view->krihidb->text(), "2");
    // In view mode the allowance is still recorded, but the delivery frame stays hidden.
    EXPECT_FALSE(view->feladframe->isVisible());
}

TEST_F(ErrorList, DeliveryGoesOnlyWithMatchingCountsAndClosesOnceTheFileIsWritten)
{
    addErrors(3);
    hibalista* window = open(3);
    ASSERT_NE(window, nullptr);
    QPointer<hibalista> alive(window);

    // An answer for fewer and one for more errors than the three listed.
    for (int allowed : { 2, 4 }) {
        allow(window, allowed);
        ASSERT_TRUE(window->felad->isEnabled());
        messages.clear();
        QTest::mouseClick(window->felad, Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
            QStringList{"A válaszkód alapján megállapított kritikus hibák száma eltér a tényleges "
                        "kritikus hibák számától! Kérem, kérjen új kódot a helyes darabszámhoz!"})
            << "answer for " << allowed;
        EXPECT_EQ(messages.shown()[0].title, "Sikertelen adatátadás");
        EXPECT_FALSE(QFile::exists(transferFile()));
    }

    // No institution chosen.
    allow(window, 3);
    // An id of 0 counts as no institution chosen.
    CurrentInstitutionID = 0;
    messages.clear();
    QTest::mouseClick(window->felad, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Nincs kiválasztott intézménykód!"});
    EXPECT_EQ(messages.shown()[0].title, "Adatátadási hiba");
    CurrentInstitutionID = kInstitution;

    // The question answered No.
    messages.clear();
    messages.answer(MsgResult::No);
    QTest::mouseClick(window->felad, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Biztosan elindítja az adatátadást?"});
    EXPECT_EQ(messages.shown()[0].title, "Adatátadás");
    EXPECT_FALSE(QFile::exists(transferFile()));

    // A write that fails keeps the window open for another try.
    ASSERT_TRUE(QDir(folder.file("data")).removeRecursively());
    QFile blocker(folder.file("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    QTest::mouseClick(window->felad, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(window->ListMode, 3);
    // Two messages: the confirmation, then a text that is not the success message.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_FALSE(messages.texts()[1].startsWith("Az adatátadás sikeresen"));

    // With the folder back in place, the same click succeeds and the window closes.
    ASSERT_TRUE(QFile::remove(folder.file("data")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("data"));
    messages.clear();
    QTest::mouseClick(window->felad, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts()[1].startsWith("Az adatátadás sikeresen befejeződött!"));
    EXPECT_FALSE(registered());

    // The transfer file never carries the answer-code key.
    QFile written(transferFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_FALSE(content.isEmpty());
    // The file is compared in lower case against the key's hex form, so the key is found in
    // neither letter case.
    EXPECT_FALSE(content.toLower().contains(StoredAnswerKey()->toHex()));
    EXPECT_FALSE(content.contains("parameterek"));
}

TEST_F(ErrorList, SubmissionModeTakesTheFocusBackFromOtherWindowsButNotFromItsDialog)
{
    hibalista* window = open(3);
    ASSERT_NE(window, nullptr);
    QMdiArea* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    // A plain widget added as a second MDI subwindow competes for activation.
    auto* other = new QWidget;
    other->setObjectName("masik");
    QMdiSubWindow* otherFrame = area->addSubWindow(other);
    otherFrame->show();
    area->setActiveSubWindow(otherFrame);
    QApplication::processEvents();
    // In submission mode the error list takes activation back from the other subwindow.
    EXPECT_EQ(area->activeSubWindow(), window->subWindow());

    jelszo* dialog = openAnswerDialog(window);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    // The modal answer dialog keeps the focus; the list does not take it back from its own dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    // The dialog is rejected so that the window can then be closed.
    dialog->reject();
    QApplication::processEvents();

    // In view mode another window may take the focus.
    messages.answer(MsgResult::Yes);
    ASSERT_TRUE(window->closeWindow());
    QApplication::processEvents();
    hibalista* view = open(1);
    ASSERT_NE(view, nullptr);
    // In view mode the other subwindow keeps activation.
    area->setActiveSubWindow(otherFrame);
    QApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), otherFrame);
}

} // namespace
