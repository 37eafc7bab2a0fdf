#pragma once

#include "platform/scripted_messages.h"
#include "support/program_folder.h"
#include "support/recording_status.h"

// A program folder with a tiny grid table a03t17 of its own: 3 rows, 2
// columns, 2 row headings, 3 column headings, 2 buttons, no titles. Cell
// (1, 2) is not applicable (type 2), (3, 1) computed (type 1), the rest
// six-digit whole numbers (type 8).
class TinyTable {
public:
    TinyTable();
    ProgramFolder folder;
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    ~TinyTable();
};
