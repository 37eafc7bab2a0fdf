/*
 * Fixture methods shared by the sheet tests. The constructor installs the scripted messages and
 * zeroes the current institution, and the destructor deletes the window while those messages are
 * still installed. open sets a new window up step by step: create it for the kind's table, set its
 * ids and tag, lay it out, load its data, show it, and make it active.
 */
#include "sheets_fixture.h"

#include "core/globals.h"
#include "platform/database.h"
#include "register/sheet_hierarchy.h"
#include "support/running_program.h"

#include <QApplication>
#include <QTest>

SheetsTest::SheetsTest()
{
    setMessages(&messages);
    CurrentInstitutionID = 0;
}

SheetsTest::~SheetsTest()
{
    window.reset();
    setMessages(nullptr);
    CurrentInstitutionID = 0;
}

void SheetsTest::buildTree()
{
    // An ASSERT in a void helper returns only from buildTree, so the calling test keeps running
    // after a failed insert.
    ASSERT_TRUE(InsertSheetOfEachLevel(kInstitution));
}

void SheetsTest::unlockUnits()
{
    for (const char* table : {"sta1int", "sta2kar", "sta3kep", "sta4tag"})
        ASSERT_TRUE(ExecuteSql(QStringLiteral("UPDATE %1 SET Kapcsolatok = 0").arg(table)));
}

SheetWindow* SheetsTest::open(SheetKind kind, int32_t lapId, int32_t kapcsId)
{
    // reset deletes any window opened earlier in the test before it takes the new one.
    window.reset(createSheetWindow(sheetKindInfo(kind).sheetTable));
    window->LapID = lapId;
    window->KapcsID = kapcsId;
    window->setTag("0");
    InitPanelFormLayout(*window);
    window->LoadSTAFormData();
    window->showWindow();
    QApplication::setActiveWindow(window->frame());
    // EXPECT rather than ASSERT, so a window that never becomes active is reported but the test
    // goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->frame()));
    return window.get();
}

int scalarInt(const QString& sql, const QVariantList& params) { return sql::scalar(sql, params).toInt(); }
QString scalarText(const QString& sql, const QVariantList& params) { return sql::scalar(sql, params).toString(); }

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // ASCII characters go through keyClick; other characters are sent with the upper-cased
        // character as key code and the character itself as text, which is how accented letters
        // arrive.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}
