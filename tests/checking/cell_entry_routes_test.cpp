#include "checking/cell_type_widgets.h"

#include "checking/cell_types.h"
#include "platform/control_array.h"
#include "platform/line_entry.h"
#include "platform/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The ways a user puts text into a box. Each puts `text` at the caret, which
// stands at the end of the box's text.
struct Route {
    const char* name;
    void (*enter)(QLineEdit* box, const QString& text);
    enum { Typing, Paste, XSelection } kind;
};

void pasteWithKeys(QLineEdit* box, const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, key, modifiers);
}

void pasteFromContextMenu(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    auto* menu = box->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
            paste = action;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
    delete menu;
}

void pasteTheSelection(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 3, box->height() / 2));
}

void drop(QLineEdit* box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(box->width() - 3, box->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

const Route kRoutes[] = {
    {"typed keys", [](QLineEdit* box, const QString& text) { QTest::keyClicks(box, text); }, Route::Typing},
    {"Ctrl+V", [](QLineEdit* box, const QString& text) { pasteWithKeys(box, text, Qt::Key_V, Qt::ControlModifier); },
     Route::Paste},
    {"Shift+Insert",
     [](QLineEdit* box, const QString& text) { pasteWithKeys(box, text, Qt::Key_Insert, Qt::ShiftModifier); },
     Route::Paste},
    {"context menu", pasteFromContextMenu, Route::Paste},
    {"X selection", pasteTheSelection, Route::XSelection},
    {"drop", drop, Route::Paste},
};

struct Entry {
    int code;
    const char* before;
    const char* entered;
    const char* after; // nullptr: refused, the box keeps `before`
    const char* typed; // what typing the characters one by one leaves, where it differs
};

// With a comma as the decimal separator, as the program's number format has it.
const Entry kEntries[] = {
    {celltype::Whole6, "", "123456", "123456", nullptr},
    {celltype::Whole6, "", "abc-5", nullptr, "5"},
    {celltype::Whole6, "", "12a4", nullptr, "124"},
    {celltype::Whole6, "", "987654321", nullptr, "987654"},
    {celltype::Whole6, "12", "3456", "123456", nullptr},
    {celltype::Whole4, "12", "345", nullptr, "1234"},
    {celltype::Whole6Mandatory, "", "-5", nullptr, "5"},
    {celltype::Year, "", "2001", "2001", nullptr},
    {celltype::Year, "", "20a1", nullptr, "201"},
    {celltype::Phone, "", "(06-1) 123/4", "(06-1) 123/4", nullptr},
    {celltype::Phone, "06", " 1x", nullptr, "06 1"},
    {celltype::Decimal, "", "12,5", "12,5", nullptr},
    {celltype::Decimal, "1,2", ",5", nullptr, "1,25"},
    {celltype::Decimal, "", "1,2,3", nullptr, "1,23"},
    {celltype::Decimal, "", "12345678", nullptr, "1234567"},
    {celltype::Whole5Unfiltered, "", "ab1", "ab1", nullptr},
    {celltype::Whole5Unfiltered, "", "abcdef", nullptr, "abcde"},
    {celltype::Text, "", "Nagy Ferenc", "Nagy Ferenc", nullptr},
    // A cell copied from a spreadsheet comes with a line break after it.
    {celltype::Whole6, "", "12\n", "12", nullptr},
    {celltype::Whole6, "", "12\r\n", "12", nullptr},
    {celltype::Decimal, "", "12,5\n", "12,5", nullptr},
    {celltype::Whole6, "", "1\n2", nullptr, nullptr},
    {celltype::Whole6, "", "abc\n", nullptr, nullptr},
    {celltype::Text, "", "Nagy Ferenc\r\n", "Nagy Ferenc", nullptr},
    // Blanks and line ends around a value go, as typing it leaves them out;
    // a value among others or with letters in it is refused whole.
    {celltype::Whole6, "", " 12 ", "12", nullptr},
    {celltype::Whole6, "", "\t12\r\n", "12", nullptr},
    {celltype::Whole6, "7", " 12", "712", nullptr},
    {celltype::Whole6, "", "1\n2\n3\n", nullptr, nullptr},
    {celltype::Whole4, "", " 6001 ", "6001", nullptr},
    {celltype::Decimal, "", " 12,5\n", "12,5", nullptr},
    // A one-line box holds one line: a tab or a break inside is a blank.
    {celltype::Text, "", "Kiss\tAnna", "Kiss Anna", nullptr},
    {celltype::Text, "", "Kiss\nAnna", "Kiss Anna", nullptr},
    {celltype::Text, "", "Kiss\r\nAnna\r\n", "Kiss Anna", nullptr},
    {celltype::Text, "", " Kiss\tAnna ", " Kiss Anna ", nullptr},
    {celltype::Phone, "", "06 1\t234-5678", "06 1 234-5678", nullptr},
    // Quotes, semicolons, Cyrillic and combining letters stay as they are.
    {celltype::Text, "", "O'Brien; \"Кирилл\" e\xcc\x81", "O'Brien; \"Кирилл\" e\xcc\x81", nullptr},
};

const QString kRefusedPaste = QStringLiteral("A beillesztett szöveg nem megfelelő érték, a mező nem változott !\n\nTipus      : Teszt");

} // namespace

// Every way text enters a typed box passes the same filter of the box's type
// and length: what one route takes, every route takes, and a refused paste
// leaves the box as it was and says so, where a refused key is silent.
TEST(CellEntryRoutes, EveryRouteGivesTheSameText)
{
    ScriptedMessages messages;
    setMessages(&messages);
    QWidget window;
    QLineEdit box(&window);
    box.resize(120, box.sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const bool selection = QApplication::clipboard()->supportsSelection();
    for (const Entry& e : kEntries) {
        setTag(&box, makeTag(false, QStringLiteral("Teszt"), e.code));
        ApplyCellType(&box, e.code);
        for (const Route& route : kRoutes) {
            // Only an X server has a selection; the real-display run takes this route.
            if (route.kind == Route::XSelection && !selection)
                continue;
            // A line break or a tab comes only with a paste: Enter and Tab
            // type none. QTest's key clicks know ASCII only.
            if (route.kind == Route::Typing
                && QString::fromUtf8(e.entered).contains(QRegularExpression("[\\r\\n\\t]|[^\\x00-\\x7f]")))
                continue;
            SCOPED_TRACE(testing::Message() << route.name << ", type " << e.code << ", \"" << e.before << "\" + \""
                                            << e.entered << '"');
            box.setText(QString::fromUtf8(e.before));
            box.setFocus();
            box.deselect();
            box.end(false);
            messages.clear();
            route.enter(&box, QString::fromUtf8(e.entered));
            QCoreApplication::processEvents();
            const char* expected = route.kind == Route::Typing && e.typed ? e.typed : e.after ? e.after : e.before;
            EXPECT_EQ(box.text().toStdString(), expected);
            const bool told = route.kind != Route::Typing && !e.after;
            EXPECT_EQ(messages.texts(), told ? QStringList{kRefusedPaste} : QStringList());
        }
    }
    setMessages(nullptr);
}

// A box's limit counts characters as the user sees them: an emoji is one,
// kept or cut whole, and the box holds valid text.
TEST(CellEntryRoutes, ALimitCutsAtAWholeCharacter)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        int letters;
        QString pasted;
        QString kept; // after the letters
    };
    const Case cases[] = {
        {59, emoji, emoji},
        {60, emoji, QString()},
        {59, emoji + emoji, emoji},
        {55, QStringLiteral("Kovács Anna"), QStringLiteral("Kovác")},
    };
    QWidget window;
    QLineEdit box(&window);
    setTag(&box, makeTag(false, QStringLiteral("Teszt"), celltype::Text));
    ApplyCellType(&box, celltype::Text);
    limitLineLength(&box, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case& c : cases) {
        for (const Qt::Key key : {Qt::Key_V, Qt::Key_Insert}) {
            const QString letters(c.letters, QLatin1Char('a'));
            box.setText(letters);
            box.setFocus();
            box.end(false);
            pasteWithKeys(&box, c.pasted, key, key == Qt::Key_V ? Qt::ControlModifier : Qt::ShiftModifier);
            EXPECT_EQ(box.text(), letters + c.kept) << c.letters << " + " << c.pasted.toStdString();
        }
    }
    // The box's own maximum length would count the emoji's halves and keep one.
    EXPECT_GT(box.maxLength(), 60);
}
