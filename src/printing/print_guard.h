#pragma once

#include <QString>

#include <functional>

// The frame of every printout: its question, and one place where a failure
// ends it with "Hiba történt a nyomtatás során!", followed by the reason when
// a page file could not be written. After a failure the status
// text is emptied; connection uses are released by the scopes that held them.

// "Biztos benne, hogy kinyomtatja …" with Yes and No, information icon, no title.
bool confirmPrint(const QString& question);
// Runs a printout; answers false when it failed (after the message).
bool runPrintout(const std::function<void()>& work);
