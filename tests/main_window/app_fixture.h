/*
 * Fixtures that start the whole program in-process and put a fake register window behind the
 * register command. App starts the program on a temporary program folder with scripted message
 * boxes. It installs a createRegister hook that builds a FakeRegisterWindow and keeps a pointer to
 * it. App's destructor deletes the main window and resets the hooks and the current institution,
 * so tests leave no state behind.
 */
#pragma once

#include "app/program.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "shell/main_window.h"
#include "engine/window_kinds.h"
#include "platform/messages.h"
#include "platform/scripted_messages.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

// A register window with a given number of sheets.
class FakeRegisterWindow : public RegisterWindowBase {
    Q_OBJECT
public:
    FakeRegisterWindow(int sheets, int32_t institution)
        : RegisterWindowBase(QStringLiteral("f_lajstrom")), sheets_(sheets), institution_(institution)
    {
        designPages(9000, 1200, 4000);
        addButton(0, QStringLiteral("Megnyitás"));
    }
    void Load_fxgLajstrom() override
    {
        // loads lets tests check how often the register reloaded.
        ++loads;
        institutionBeforeLoad = CurrentInstitutionID;
        // With no sheets a load leaves no current institution; the value seen before the load is
        // kept for tests to inspect.
        CurrentInstitutionID = sheets_ > 0 ? institution_ : 0;
        RegisterReloadNeeded = false;
    }
    void SetFlexGridColSize() override {}
    // The row count is one more than the number of sheets.
    int gridRowCount() const override { return sheets_ + 1; }
    int loads = 0;
    int32_t institutionBeforeLoad = 0;

private:
    int sheets_;
    int32_t institution_;
};

// The whole program started in-process on a temporary program folder, with
// a register of the given size behind the register command.
struct App {
    explicit App(int sheets = 1, int32_t institution = 1230000)
    {
        main = StartProgram(folder.path(), &messages, [this, sheets, institution] {
            // The hook captures this, so the App must outlive any register made through it.
            mainWindowHooks().createRegister = [this, sheets, institution] {
                ++registersMade;
                reg = new FakeRegisterWindow(sheets, institution);
                return reg.data();
            };
        });
        EXPECT_NE(main, nullptr);
        // The main window is made active so that focus and key events reach it.
        QApplication::setActiveWindow(main);
    }
    ~App()
    {
        // The main window may already be gone; deleting the QPointer's null data is then harmless.
        delete main.data();
        // The hooks are reset so that no lambda capturing this App remains after it is destroyed.
        mainWindowHooks() = MainWindowHooks();
        CurrentInstitutionID = 0;
    }
    void run(const QString& control) { main->menuAction(control)->trigger(); }

    ProgramFolder folder;
    // Declared after folder, so the session is built on an existing folder and destroyed before
    // it.
    ProgramFolderSession session{folder};
    ScriptedMessages messages;
    QPointer<MainWindow> main;
    QPointer<FakeRegisterWindow> reg;
    int registersMade = 0;
};
