#include "checking/cell_type_widgets.h"

#include "checking/cell_types.h"
#include "platform/control_array.h"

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
};

} // namespace

// Every way text enters a typed box passes the same filter of the box's type
// and length: what one route takes, every route takes, and a refused paste
// leaves the box as it was.
TEST(CellEntryRoutes, EveryRouteGivesTheSameText)
{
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
            // A line break comes only with a paste: Enter types none.
            if (route.kind == Route::Typing && QString::fromUtf8(e.entered).contains(QRegularExpression("[\\r\\n]")))
                continue;
            SCOPED_TRACE(testing::Message() << route.name << ", type " << e.code << ", \"" << e.before << "\" + \""
                                            << e.entered << '"');
            box.setText(QString::fromUtf8(e.before));
            box.setFocus();
            box.deselect();
            box.end(false);
            route.enter(&box, QString::fromUtf8(e.entered));
            const char* expected = route.kind == Route::Typing && e.typed ? e.typed : e.after ? e.after : e.before;
            EXPECT_EQ(box.text().toStdString(), expected);
        }
    }
}
