// The selection a box had when it was left is put back only over the text it
// was made in: text changed meanwhile keeps the caret the change gave it.
#include "engine/focus_steps.h"

#include <gtest/gtest.h>

#include <QLineEdit>

TEST(TextSelection, ComesBackOnlyOverTheTextItWasMadeIn)
{
    QLineEdit box("Állam- és Jogtudományi Kar");
    box.setSelection(7, 3);
    const TextSelection kept = TextSelection::of(&box);
    box.deselect();
    kept.restoreTo(&box);
    EXPECT_EQ(box.selectedText().toStdString(), "és ");

    box.setText("Bölcsészettudományi Kar");
    box.setCursorPosition(0);
    kept.restoreTo(&box);
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_EQ(box.cursorPosition(), 0);
}
