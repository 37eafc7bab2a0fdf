#pragma once

#include <QString>

// What the platform layer needs to know of the program it serves: set once at
// start-up by the application core and read from the one GUI thread.

// A font as the program describes it; windows turn it into a QFont.
struct FontSpec {
    QString name;
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    int charset = 0;
};

// The title of message boxes that name none of their own.
extern QString ProgramTitle;
// The font the shared-font windows use.
extern FontSpec SharedFont;
// The folder that holds the program and its working database.
extern QString AppFolder;
