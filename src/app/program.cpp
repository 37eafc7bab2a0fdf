#include "app/program.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/database.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "sheets/notes_window.h"

MainWindow* StartProgram(const QString& programFolder, Messages* messages)
{
    setMessages(messages);
    installFontSubstitutions();
    resetDatabaseState();
    InitGlobals(programFolder);
    if (!TestDatabaseWritable()) {
        MsgBox(QStringLiteral("A munkatáblákat nem lehet írni. A program leáll !"));
        return nullptr;
    }
    LoadSettings();
    InstallNotesWindow();
    auto* window = new MainWindow;
    window->setWindowTitle(ProgramTitle + QLatin1Char(' ') + VersionText);
    window->setWindowState(Qt::WindowMaximized);
    window->show();
    window->mnuLajstrom_Click();
    return window;
}
