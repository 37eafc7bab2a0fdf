/*
 * Tests small helpers used by table windows: sheet captions, lookups in a combo box's list,
 * heading labels found by tag, status-line texts for the focused box, and moving the focus to the
 * next control. Controls are created with ControlArray and tagged with setTag, because the helpers
 * find them by object name and tag. ScriptedMessages and RecordingStatus capture message boxes and
 * status texts, so each test checks exactly what was shown.
 */
#include "engine/cell_navigation.h"
#include "engine/cell_status.h"
#include "engine/table_helper_widgets.h"
#include "engine/table_helpers.h"
#include "platform/control_array.h"
#include "table_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MakeSheetCaption, IdShorteningAndWriteBack)
{
    QString name = QStringLiteral("Példa Egyetem");
    // The prefix is the form name without "f_", in upper case and in brackets; id 0 adds no
    // identifier, and the result is also written back into name.
    EXPECT_EQ(MakeSheetCaption(QStringLiteral("f_sta3kep"), name, 0), QStringLiteral("[STA3KEP] - Példa Egyetem"));
    EXPECT_EQ(name, QStringLiteral("[STA3KEP] - Példa Egyetem"));
    QString exactly = QString(48, QLatin1Char('a')); // "[STA1INT] - " is 12 characters
    // 12 + 48 characters is the longest name kept whole, and the id 1234567 is written as
    // 123-45-67.
    EXPECT_EQ(MakeSheetCaption(QStringLiteral("f_sta1int"), exactly, 1234567),
              QStringLiteral("[STA1INT] - ") + QString(48, QLatin1Char('a')) + QStringLiteral(" [Azonosító : 123-45-67]"));
    QString longer = QString(49, QLatin1Char('b'));
    // One character over: the name is cut to 48 characters and "..." is added.
    EXPECT_EQ(MakeSheetCaption(QStringLiteral("f_sta1int"), longer, 1234567),
              QStringLiteral("[STA1INT] - ") + QString(48, QLatin1Char('b')) + QStringLiteral("... [Azonosító : 123-45-67]"));
}

TEST(LookupListColumn, PrefixNumbersAndNoMatch)
{
    ScriptedMessages messages;
    setMessages(&messages);
    QComboBox chooser;
    auto* model = new QStandardItemModel(0, 2, &chooser);
    for (const auto& [code, name] : std::vector<std::pair<QString, QString>>{{"30", "Debrecen"}, {"3", "Szeged"}, {"7", "Pécs"}})
        model->appendRow({new QStandardItem(code), new QStandardItem(name)});
    chooser.setModel(model);
    // Column 1 matches by case-insensitive prefix, so "SZE" finds Szeged in row 1; return column
    // -1 gives the row index.
    EXPECT_EQ(LookupListColumn(&chooser, 1, QStringLiteral("SZE"), -1).toInt(), 1);
    // The number 3 matches "3" exactly, not the "30" in row 0.
    EXPECT_EQ(LookupListColumn(&chooser, 0, 3, -1).toInt(), 1);
    // Return column 1 gives that column's text in the matched row.
    EXPECT_EQ(LookupListColumn(&chooser, 0, QStringLiteral("7"), 1).toString(), QStringLiteral("Pécs"));
    // An empty search gives an invalid value and no message.
    EXPECT_FALSE(LookupListColumn(&chooser, 1, QString(), -1).isValid());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(LookupListColumn(&chooser, 1, QStringLiteral("Győr"), -1).isValid());
    // No match shows one message.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nem találom a megfelelő elemet a listában !")});
    setMessages(nullptr);
}

TEST(FindLabelIndex, ByRowAndColumnTag)
{
    QWidget window;
    ControlArray<QLabel> labels(QStringLiteral("LeftLabelBack"));
    setTag(labels.add(0, &window), QStringLiteral("s01o01"));
    setTag(labels.add(1, &window), QStringLiteral("s01o02"));
    // Row 1, column 2 matches the tag "s01o02" on label 1.
    EXPECT_EQ(FindLabelIndex(&window, QStringLiteral("LeftLabelBack"), 1, 2), 1);
    // No label is tagged for row 2: nullopt.
    EXPECT_EQ(FindLabelIndex(&window, QStringLiteral("LeftLabelBack"), 2, 2), std::nullopt);
}

TEST(StatusServices, FieldAndEditorBoxesButNotButtons)
{
    RecordingStatus status;
    QWidget window;
    ControlArray<QLineEdit> boxes(QStringLiteral("tbx_a03g02"));
    QLineEdit* box = boxes.add(0, &window);
    // The middle tag field, Szöveg, is the type name shown in both status texts.
    setTag(box, QStringLiteral("-1;Szöveg;3"));
    QPushButton button(&window);
    window.show();
    box->setFocus();
    ShowFieldStatus(&window, true);
    // Box tbx_a03g02 with index 0 is shown as a03g02c01: the "tbx_" prefix is dropped and the
    // index is appended 1-based as c01.
    EXPECT_EQ(status.last(), QStringLiteral("Mező : a03g02c01 (Szöveg)"));
    ShowFieldTypeStatus(&window, true);
    EXPECT_EQ(status.last(), QStringLiteral("Mező típusa : Szöveg"));
    ShowFieldStatus(&window, false);
    // false writes an empty status text.
    EXPECT_EQ(status.last(), QString());
    button.setFocus();
    status.texts.clear();
    ShowFieldStatus(&window, true);
    ShowFieldTypeStatus(&window, false);
    // With a button focused, neither call writes anything.
    EXPECT_TRUE(status.texts.isEmpty());
}

TEST(FocusNextControl, SkipsWhatCannotTakeTheFocusAndDoesNotWrap)
{
    QWidget window;
    window.setObjectName(QStringLiteral("f_sta3kep"));
    auto* first = new QLineEdit(&window);
    auto* disabled = new QLineEdit(&window);
    disabled->setEnabled(false);
    auto* frame = new QWidget(&window);
    auto* hidden = new QLineEdit(frame);
    frame->hide();
    auto* locked = new QWidget(&window);
    auto* insideLocked = new QLineEdit(locked);
    // Disabled after its child exists, so the child is still enabled itself but sits inside a
    // disabled parent.
    locked->setEnabled(false);
    auto* last = new QPushButton(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    FocusNextControl(&window, first);
    // Skips the disabled box, the box in the hidden frame and the box in the disabled parent.
    EXPECT_EQ(window.focusWidget(), last);
    FocusNextControl(&window, last);
    // From the last control the focus stays put: it does not wrap to the first.
    EXPECT_EQ(window.focusWidget(), last);
    // An Enter typed in a control the focus has already left moves nothing.
    first->setFocus();
    // The focus is on first, not on last, so nothing moves.
    FocusNextControl(&window, last);
    EXPECT_EQ(window.focusWidget(), first);
    (void)hidden;
    (void)insideLocked;
}

} // namespace
