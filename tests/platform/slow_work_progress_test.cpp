/*
 * Tests SlowWorkProgress against RecordingStatus: steps reach the status line only once the given
 * threshold has passed, and the line is cleared when the progress object goes out of scope.
 */
#include "platform/status.h"
#include "support/recording_status.h"

#include <gtest/gtest.h>

TEST(SlowWorkProgress, QuickWorkShowsNothing)
{
    RecordingStatus status;
    {
        // The 60000 threshold is not reached during this short run, so neither the step nor a
        // clearing text is shown.
        SlowWorkProgress progress(60000);
        progress.step("A(z) a04t06 tábla lapazonosítóinak rendezése folyamatban...");
    }
    EXPECT_TRUE(status.texts.isEmpty());
}

TEST(SlowWorkProgress, SlowWorkShowsEachStepAndClearsAtTheEnd)
{
    RecordingStatus status;
    {
        // With a threshold of 0, each step is shown, and leaving the scope adds the empty text
        // that clears the line.
        SlowWorkProgress progress(0);
        progress.step("első folyamatban...");
        progress.step("második folyamatban...");
    }
    EXPECT_EQ(status.texts, (QStringList{"első folyamatban...", "második folyamatban...", ""}));
}
