#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class ChildWindow;
class RegisterWindowBase;
class WindowParent;

// What the main window's commands hand their work to. Each subsystem connects
// its own entries when it starts; a command whose entry is not connected ends
// after its guards and question.
struct MainWindowHooks {
    // The register window f_lajstrom.
    std::function<RegisterWindowBase*()> createRegister;
    // A backup of the whole current institution; true on success.
    std::function<bool(bool showSuccess)> writeInstitutionBackup;
    // The file chooser utkiv: kind (alltip), pattern (kiterj), caption, the
    // summary window for an export, the caption of its okbtn (empty: its own).
    std::function<void(int alltip, const QString& kiterj, const QString& caption, ChildWindow* forma,
                       const QString& okCaption)>
        showFileChooser;
    std::function<void()> showPackageSend; // koztesfelad
    std::function<void()> showEmail; // emilezz, modal
    std::function<void()> showFloppy; // f_db
    std::function<void()> showPrintDialog; // lapnyomta
    std::function<void()> printAllDataSheets;
    std::function<void(int32_t institutionId)> printErrorList;
    std::function<void()> printAbbreviations;
    std::function<void(int32_t sheetId)> recalculateBeforeCheck;
    std::function<void(const QString& mode)> runFullCheck;
    std::function<void(const QString& windowName, int32_t sheetId)> checkDataSheet;
    std::function<void(ChildWindow& table, int32_t institutionId, int32_t sheetId)> checkTableRules;
    std::function<void(const QString& name, int32_t sheetId)> checkGlobalRules;
    std::function<void(const QString& command)> execErrorListCommand;
    // After a grid table was saved: its window name, institution and sheet.
    std::function<void(const QString& windowName, int32_t institutionId, int32_t sheetId)> checkTableAfterSave;
    std::function<void(WindowParent& parent)> showStructureWindow;
    std::function<void(WindowParent& parent)> showCommentsWindow;
    std::function<void()> showBranchDelete; // agfuresz
};

MainWindowHooks& mainWindowHooks();
