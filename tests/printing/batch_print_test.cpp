/*
 * Tests batch printing through the PrintTest fixture: one sheet printed with its tables, the whole
 * institution, and the print dialog. Each test checks the confirmation question recorded in
 * messages, the order of printed document names from documents(), the PDF files from pdfs() and
 * their text, and the status lines. The dialog tests find the widgets by object name and drive
 * them with QTest clicks and keystrokes. The confirmation answer is scripted through
 * messages.answer().
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "engine/choice_box.h"
#include "printing/print_batches.h"
#include "printing/print_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>


TEST_F(PrintTest, SheetWithItsTablesIsOneNumberedSetInPositionOrder)
{
    folder.sql(QStringLiteral("DELETE FROM tablak WHERE tablanev = 'a03t21';"));
    const QStringList tables = SheetTypeTables(QStringLiteral("STA3KEP"));
    EXPECT_FALSE(tables.contains(QStringLiteral("a03t21")));
    PrintDataSheetWithTables(4, 2, QStringLiteral("sta3kep"), false);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot és táblázatait ?")});
    const QStringList written = pdfs();
    // The sheet prints first, followed by its tables in the order SheetTypeTables returns them.
    EXPECT_EQ(documents(), QStringList{QStringLiteral("sta3kep")} + tables);
    // n counts the sheet plus its tables, and file i shows "i+1/n oldal": with 4 tables the first
    // file reads "1/5 oldal" and the last "5/5 oldal".
    const int n = int(tables.size()) + 1;
    ASSERT_EQ(written.size(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(pdfText(written[i]).contains(QStringLiteral("%1/%2 oldal").arg(i + 1).arg(n))) << i;
    EXPECT_EQ(status.last(), QStringLiteral("Nyomtatás kész: nyomtatas/000001-sta3kep.pdf"))
        << "a batch names its first file once, at its end";
    // Exactly one completion line appears for the whole batch.
    EXPECT_EQ(status.texts.filter(QStringLiteral("Nyomtatás kész")).size(), 1);
}

TEST_F(PrintTest, WholeInstitutionPrintsTheRegisterThenEverySheetWithItsTables)
{
    PrintAllDataSheets();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja az összes adatlapot és táblázataikat ?")});
    const QStringList names = documents();
    ASSERT_FALSE(names.isEmpty());
    // The register prints before any sheet.
    EXPECT_EQ(names[0], QStringLiteral("lajstrom"));
    QStringList sheets;
    for (const QString& name : names)
        if (name.startsWith(QLatin1String("sta")))
            sheets << name;
    EXPECT_EQ(sheets, (QStringList{"sta1int", "sta2kar", "sta3kep", "sta3kep", "sta4tag", "sta4tagokl"}));
    // The five list tables of the division sheets hold no rows and print no page.
    const int expected = 1 + 6 + 2 + 2 - 5 + 2 * SheetTypeTables(QStringLiteral("sta3kep")).size()
        + SheetTypeTables(QStringLiteral("sta4tag")).size() + SheetTypeTables(QStringLiteral("sta4tagokl")).size();
    EXPECT_EQ(names.size(), expected) << messages.texts().join('|').toStdString() << names.join(',').toStdString();
    for (const QString& path : pdfs())
        EXPECT_FALSE(pdfText(path).contains(QStringLiteral("372-00-00")));
}

TEST_F(PrintTest, WholeInstitutionPrintsTheDivisionSheetsWithExactlyTheirTables)
{
    // A record in every list table, so that each prints a page.
    for (const char* list : {"a04t01", "a04t02", "a04t03", "a04t10"})
        folder.sql(QStringLiteral("INSERT INTO %1 (int_id, l_id, s_id) VALUES (2710000, 5, 1);").arg(list));
    // a04t13 names the level of every record.
    folder.sql(QStringLiteral("INSERT INTO a04t13 (int_id, l_id, s_id, o04) "
                              "SELECT 2710000, 6, 1, min(Azonosito) FROM KepzesSzintek;"));

    // Every list table now holds a row, so none of them is skipped for being empty.
    PrintAllDataSheets();

    // Each sheet name collects the documents that follow it until the next sheet. Documents before
    // the first sheet, such as the register, are skipped because sheet is still empty, and a
    // repeated sheet name appends to the same list.
    std::map<QString, QStringList> printedWith;
    QString sheet;
    for (const QString& name : documents()) {
        if (name.startsWith(QLatin1String("sta")))
            sheet = name;
        else if (!sheet.isEmpty())
            printedWith[sheet] << name;
    }
    EXPECT_EQ(printedWith["sta4tag"], (QStringList{"a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06", "a04t08",
                                                   "a04t09", "a04t10", "a04t11", "a04t12"}));
    EXPECT_EQ(printedWith["sta4tagokl"], (QStringList{"a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}));
}

TEST_F(PrintTest, DialogChecksTheChoiceAndPrintsTheTableTyped)
{
    auto* dialog = new PrintDialog;
    dialog->show();
    QApplication::setActiveWindow(dialog);
    auto* sheets = dialog->findChild<ChoiceBox*>(QStringLiteral("ComboBox1"));
    auto* tables = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(sheets && tables && ok);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Adatlap/tábla nyomtatása"));
    EXPECT_EQ(sheets->count(), 6) << "the sheets of the current institution only";
    EXPECT_FALSE(tables->isEnabled());

    // With nothing chosen, both missing choices are reported in order, and focus then returns to
    // the sheet combo.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Kérem válasszon ki egy adatlapot !"),
                                             QStringLiteral("Kérem válasszon ki egy táblát !")}));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Adatlap választás"));
    EXPECT_EQ(messages.shown()[1].title, QStringLiteral("Tábla választás"));
    EXPECT_EQ(QApplication::focusWidget(), sheets);

    // Choosing a sheet enables the table combo, which offers 9 entries and starts on " - összes -
    // ".
    sheets->setListIndex(3); // sheet 4, a training site
    EXPECT_TRUE(tables->isEnabled());
    EXPECT_EQ(tables->count(), 9);
    EXPECT_EQ(tables->currentText(), QStringLiteral(" - összes - "));

    tables->setFocus();
    tables->lineEdit()->selectAll();
    // An unknown table name is rejected with the table message, and the dialog stays open.
    QTest::keyClicks(tables->lineEdit(), QStringLiteral("nincs"));
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kérem válasszon ki egy táblát !")});
    EXPECT_TRUE(dialog->isVisible());

    tables->lineEdit()->selectAll();
    // Padded, upper-case input is accepted and prints as a03t19.
    QTest::keyClicks(tables->lineEdit(), QStringLiteral("  A03T19 "));
    messages.clear();
    const QPointer<PrintDialog> alive(dialog);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja a táblázatot ?")});
    EXPECT_EQ(documents(), QStringList{QStringLiteral("a03t19")});
    // This flushes a pending deleteLater; the dialog must then be gone or hidden, and deleting a
    // null QPointer target does nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

TEST_F(PrintTest, DialogClosesAfterNoToThePrintQuestion)
{
    auto* dialog = new PrintDialog;
    dialog->show();
    dialog->findChild<ChoiceBox*>(QStringLiteral("ComboBox1"))->setListIndex(0);
    // Answering No to the print question prints nothing, yet the dialog still closes.
    messages.answer(MsgResult::No);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot és táblázatait ?")});
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}
