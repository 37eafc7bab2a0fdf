#pragma once

#include <QString>

#include <functional>

// What the checks need of the windows and of the calculations, connected at
// start-up.
struct CheckingHooks {
    std::function<void()> closeOpenErrorList;     // unload hibalista when open
    std::function<void(int mode)> openErrorList;  // 1 view, 3 submission
    std::function<void()> refreshActiveRegister;  // Load_fxgLajstrom when it is the active child
    std::function<void()> showWaitBox;            // turelem
    std::function<void()> closeWaitBox;
    // Re-derives every derived table of the listed sheets ("3,7,12").
    std::function<void(const QString& sheetList)> recalculateDerivedTables;
};
CheckingHooks& checkingHooks();
