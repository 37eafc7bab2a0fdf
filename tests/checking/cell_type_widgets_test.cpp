/*
 * Drives ApplyCellType and its companions on real QLineEdit boxes. A cell-type code sets a box's
 * enabled state, alignment, disabled colour and typing length; the tests then type, paste or set
 * text through QTest and check the text, font and tool tip. Computed boxes, and entry boxes the
 * user has left, shrink their font to show a value whole. ValidateCellText and FilterCellKeyPress
 * work from the box's tag, and the sheet and row-editor helpers look up each box's type in a type
 * table by name and set its tag.
 */
#include "checking/cell_type_widgets.h"

#include "checking/cell_entry_filter.h"
#include "checking/cell_types.h"
#include "core/globals.h"
#include "platform/colors.h"
#include "platform/control_array.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"
#include "support/whole_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ApplyCellType, LookOfReadOnlyComputedAndInputTypes)
{
    // ApplyCellType reads these global colours, so they are set before its first call.
    defCellBColor = 0xFFFFFF;
    defSumCellBColor = 0xC0FFC0;
    defDisCellBColor = 0xC0C0C0;
    QLineEdit box;
    // Type 2 is disabled, centred and painted in the disabled-cell colour. Type 1 then takes the
    // sum colour and right alignment.
    ApplyCellType(&box, 2);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(colorToVb(box.palette().color(QPalette::Disabled, QPalette::Base)), defDisCellBColor);

    ApplyCellType(&box, 1);
    EXPECT_EQ(colorToVb(box.palette().color(QPalette::Disabled, QPalette::Base)), defSumCellBColor);
    EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    ApplyCellType(&box, 8);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(typingLength(&box), 6);

    // Type 9 leaves a maxLength of 20 that was set beforehand.
    box.setMaxLength(20);
    ApplyCellType(&box, 9);
    EXPECT_EQ(box.maxLength(), 20);
}

// The typing length limits keys, never what the program shows: a summed
// 12000 in a four-digit box stays whole, and the user may still shorten it.
TEST(ApplyCellType, TypingLengthLimitsKeysNotShownValues)
{
    QLineEdit box;
    ApplyCellType(&box, 0);
    ASSERT_EQ(typingLength(&box), 4);
    // The program may set a value over the typing length of 4; it stays whole and still counts as
    // acceptable input.
    box.setText(QStringLiteral("12000"));
    EXPECT_EQ(box.text(), QStringLiteral("12000"));
    EXPECT_TRUE(box.hasAcceptableInput());
    box.setCursorPosition(5);
    // A key at the end of the five-character value is refused, and so is one after Backspace
    // leaves four characters.
    QTest::keyClicks(&box, QStringLiteral("7"));
    EXPECT_EQ(box.text(), QStringLiteral("12000"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("1200"));
    QTest::keyClicks(&box, QStringLiteral("7"));
    EXPECT_EQ(box.text(), QStringLiteral("1200"));
    box.clear();
    // Typing five digits into an empty box keeps the first four.
    QTest::keyClicks(&box, QStringLiteral("98765"));
    EXPECT_EQ(box.text(), QStringLiteral("9876"));
    box.selectAll();
    // Typing over a full selection replaces it, so the length check counts the selected text as
    // gone.
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("5"));
}

// A computed box shrinks its font for a value wider than the box, takes its
// own font back for one that fits, and shows every value as its tool tip.
TEST(ApplyCellType, AComputedBoxShowsItsWholeValue)
{
    QWidget window;
    QLineEdit box(&window);
    QFont own(QStringLiteral("DejaVu Sans"));
    own.setPointSizeF(8);
    box.setFont(own);
    // At 8 points, 41 by 19 is too narrow for the seven- and eight-character values below.
    box.setGeometry(0, 0, 41, 19);
    window.show();
    ApplyCellType(&box, celltype::Computed);
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(box.font(), own);
    EXPECT_EQ(box.toolTip(), QStringLiteral("12"));
    // Each wide value must be drawn whole at a smaller size of the same family, with the value as
    // its tool tip.
    for (const char* wide : {"5999994", "-1999998"}) {
        box.setText(QString::fromUtf8(wide));
        EXPECT_TRUE(drawsWholeText(&box)) << wide;
        EXPECT_LT(box.font().pointSizeF(), own.pointSizeF()) << wide;
        EXPECT_EQ(box.font().family(), own.family());
        EXPECT_EQ(box.toolTip().toStdString(), wide);
    }
    // Widening the box lets the same value fit at its own font; narrowing it again brings the
    // shrink back.
    box.resize(80, 19);
    EXPECT_EQ(box.font(), own) << "a wider box shows the value at its own font";
    box.resize(41, 19);
    // A font the window gives a shrunk box is the box's own from then on.
    QFont other(QStringLiteral("Liberation Sans"));
    other.setPointSizeF(8);
    box.setFont(other);
    EXPECT_EQ(box.font().family(), other.family());
    EXPECT_TRUE(drawsWholeText(&box));
    box.setText(QStringLiteral("7"));
    EXPECT_EQ(box.font(), other);
}

// A cell the user types into has its own font while he types, the text
// scrolling under the caret; once he leaves it, it shows its whole value as a
// computed cell does, and a value the program puts into it shows whole at once.
TEST(ApplyCellType, AnEntryCellShowsItsWholeValueOnceLeft)
{
    QWidget window;
    QLineEdit box(&window);
    QLineEdit next(&window);
    QFont own(QStringLiteral("DejaVu Sans"));
    own.setPointSizeF(8);
    box.setFont(own);
    box.setGeometry(0, 0, 41, 19);
    next.setGeometry(0, 20, 41, 19);
    ApplyCellType(&box, celltype::Whole6);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    next.setFocus(Qt::OtherFocusReason);

    // The value is set while focus is on next, so it counts as loaded, not typed.
    box.setText(QStringLiteral("1234567"));
    EXPECT_TRUE(drawsWholeText(&box)) << "a loaded value over the typing length";
    EXPECT_LT(box.font().pointSizeF(), own.pointSizeF());
    EXPECT_EQ(box.toolTip(), QStringLiteral("1234567"));

    box.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(box.font(), own) << "the user corrects a value at the box's own font";
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("999999"));
    EXPECT_EQ(box.font(), own);
    EXPECT_EQ(box.toolTip(), QStringLiteral("999999"));
    // Leaving with Tab shows the six nines whole at a smaller font, though they are within the
    // typing length.
    next.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(drawsWholeText(&box));
    EXPECT_LT(box.font().pointSizeF(), own.pointSizeF());

    box.setFocus(Qt::TabFocusReason);
    // Two Backspaces from position 6 leave 9999, which fits, so leaving keeps the box's font.
    box.setCursorPosition(6);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    next.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box.text(), QStringLiteral("9999"));
    EXPECT_EQ(box.font(), own) << "a value that fits keeps the box's font";
}

// A value the program put into a box far over its typing length is
// shortened one key at a time, each key taken while the text is still over.
TEST(ApplyCellType, AnOverLongValueShortensKeyByKey)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    struct Case {
        int code;
        const char* value;
        std::vector<Step> steps;
    };
    // In the third case, 7 is refused at six characters, two Shift+Left presses select 56, and
    // Backspace removes both. The Decimal case drops the comma on its own key.
    const Case cases[] = {
        {celltype::Whole4, "123456",
         {{Qt::Key_Backspace, {}, "12345"}, {Qt::Key_Backspace, {}, "1234"}, {Qt::Key_Backspace, {}, "123"}}},
        {celltype::Whole4, "123456", {{Qt::Key_Home, {}, "123456"}, {Qt::Key_Delete, {}, "23456"}, {Qt::Key_Delete, {}, "3456"}}},
        {celltype::Whole4, "123456",
         {{Qt::Key_7, {}, "123456"}, {Qt::Key_Left, Qt::ShiftModifier, "123456"}, {Qt::Key_Left, Qt::ShiftModifier, "123456"},
          {Qt::Key_Backspace, {}, "1234"}}},
        {celltype::Whole6, "123456789", {{Qt::Key_Backspace, {}, "12345678"}, {Qt::Key_Backspace, {}, "1234567"}}},
        {celltype::Decimal, "123456789,5", {{Qt::Key_Backspace, {}, "123456789,"}, {Qt::Key_Backspace, {}, "123456789"}}},
    };
    QLineEdit box;
    for (const Case& c : cases) {
        ApplyCellType(&box, c.code);
        setTag(&box, makeTag(false, QStringLiteral("Teszt"), c.code));
        box.setText(QString::fromUtf8(c.value));
        box.end(false);
        for (const Step& step : c.steps) {
            QTest::keyClick(&box, step.key, step.modifiers);
            EXPECT_EQ(box.text().toStdString(), step.text) << "type " << c.code << ", " << c.value;
        }
    }
}

// A paste adds text like typing does: Ctrl+V of more than fits changes nothing.
TEST(ApplyCellType, PasteObeysTheTypingLength)
{
    QLineEdit box;
    ApplyCellType(&box, 0);
    ASSERT_EQ(typingLength(&box), 4);
    const auto paste = [&box](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        return box.text();
    };
    // Six characters into an empty four-long box are refused whole, not cut. 12 + 345 makes five
    // and is refused, while 12 + 34 fits.
    EXPECT_EQ(paste(QStringLiteral("123456")), QString());
    box.setText(QStringLiteral("12"));
    box.setCursorPosition(2);
    EXPECT_EQ(paste(QStringLiteral("345")), QStringLiteral("12"));
    EXPECT_EQ(paste(QStringLiteral("34")), QStringLiteral("1234"));
    box.selectAll();
    EXPECT_EQ(paste(QStringLiteral("9876")), QStringLiteral("9876"));
}

TEST(ValidateCellText, TidiesTheBoxWhateverTheVerdict)
{
    QLineEdit box;
    // A refused value is still tidied: 000 is refused and emptied, while ,5 passes and gains a
    // leading 0.
    setTag(&box, QStringLiteral("-1;Egész;0"));
    box.setText(QStringLiteral("000"));
    EXPECT_FALSE(ValidateCellText(&box));
    EXPECT_EQ(box.text(), QString());
    setTag(&box, QStringLiteral("0;Tizedes;5"));
    box.setText(QStringLiteral(",5"));
    EXPECT_TRUE(ValidateCellText(&box));
    EXPECT_EQ(box.text(), QStringLiteral("0,5"));
}

TEST(FilterCellKeyPress, SecondSeparatorIsRefused)
{
    QLineEdit box;
    setTag(&box, QStringLiteral("0;Tizedes;5"));
    box.setText(QStringLiteral("1,2"));
    int key = ',';
    // A refused key comes back as 0: the second comma in 1,2 is refused, while a first one in 12
    // is kept.
    FilterCellKeyPress(&box, key);
    EXPECT_EQ(key, 0);
    box.setText(QStringLiteral("12"));
    key = ',';
    FilterCellKeyPress(&box, key);
    EXPECT_EQ(key, int(','));
}

TEST(ApplyCellTypesToSheet, MissingRowReportedOnceAndLaterBoxesTyped)
{
    ProgramFolder folder;
    // There are rows for boxes 0 and 2 only; box 1 has none.
    folder.sql(QStringLiteral("INSERT INTO tip_STAmezok (Nev, Tipus, valodinev) VALUES "
                              "('a01g09(0)', 3, 'a01g09c01'), ('a01g09(2)', 5, 'a01g09c03');"));
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    setMessages(&messages);
    QWidget window;
    ControlArray<QLineEdit> boxes(QStringLiteral("tbx_a01g09"));
    for (int i = 0; i < 3; ++i)
        boxes.add(i, &window);
    ApplyCellTypesToSheet(QStringLiteral("tip_STAmezok"), {boxes(0), boxes(1), boxes(2)});
    setMessages(nullptr);

    // The missing row is reported once and box 1 gets no tag. The later box 2 is still typed, with
    // a typing length of 7.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nem találom a tipust !")});
    EXPECT_EQ(tagOf(boxes(0)), QStringLiteral("-1;Szöveg;3"));
    EXPECT_EQ(tagOf(boxes(1)), QString());
    EXPECT_EQ(tagOf(boxes(2)), QStringLiteral("0;Tizedes szám;5"));
    EXPECT_EQ(typingLength(boxes(2)), 7);
    // A sheet's typed box keeps its font for a text wider than itself.
    const QFont own = boxes(0)->font();
    // A text box on a sheet keeps its font for a long value and gets no tool tip, unlike a
    // computed box.
    boxes(0)->resize(41, 19);
    boxes(0)->setText(QStringLiteral("Budapest, Egyetem tér 1-3."));
    EXPECT_EQ(boxes(0)->font(), own);
    EXPECT_EQ(boxes(0)->toolTip(), QString());
}

TEST(ApplyCellTypesToRowEditor, KeysByTableAndControlName)
{
    ProgramFolder folder;
    // The row editor's key joins a04t17, the table part of f_a04t17_seged, with the control
    // array's name and the index: a04t17tbxTeszt(1).
    folder.sql(QStringLiteral("INSERT INTO tip_GumiMezok (Nev, Tipus) VALUES ('a04t17tbxTeszt(1)', 8);"));
    ProgramFolderSession session(folder);
    ScriptedMessages messages;
    setMessages(&messages);
    QWidget window;
    ControlArray<QLineEdit> boxes(QStringLiteral("tbxTeszt"));
    boxes.add(1, &window);
    ApplyCellTypesToRowEditor(QStringLiteral("f_a04t17_seged"), QStringLiteral("tip_GumiMezok"), {boxes(1)});
    setMessages(nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(tagOf(boxes(1)), QStringLiteral("0;Egész szám (6 jegy);8"));
}

} // namespace
