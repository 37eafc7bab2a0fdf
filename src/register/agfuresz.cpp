/*
 * Deletes a whole branch of the register. The window offers a level box and a node box from
 * MakeLevelNodeLists, laid out in twips. Pressing OK first checks both choices, checks whether the
 * delete may run beside other open windows, and asks for confirmation. It then backs up the
 * current institution and deletes every sheet that ListSubtreeSheetIds lists. The window then
 * closes and asks the register to reload.
 */
#include "register/agfuresz.h"

#include "core/globals.h"
#include "core/sheet_ids.h"
#include "exchange/safety_backup.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips_widgets.h"
#include "engine/choice_box.h"
#include "engine/level_node_lists.h"
#include "engine/open_windows.h"
#include "register/sheet_hierarchy.h"

#include <QLabel>
#include <QPushButton>

agfuresz::agfuresz(QWidget* parent) : ChildWindow(QStringLiteral("agfuresz"), parent)
{
    setWindowTitle(QStringLiteral("Intézményi ág törlése"));
    setSizableBorder(false);
    addTwipsControl<QLabel>(this, QStringLiteral("Label1"),
                            QStringLiteral("Szint kiválasztása:"), QRect(100, 150, 2000, 250));
    // The two boxes come ready from MakeLevelNodeLists; only their places are set here.
    const LevelNodeLists lists = MakeLevelNodeLists(this);
    szintlista = lists.szintlista;
    csplista = lists.csplista;
    setTwipsGeometry(szintlista, QRect(2175, 150, 1695, 315));
    addTwipsControl<QLabel>(this, QStringLiteral("Label2"),
                            QStringLiteral("Törléspont kiválasztása:"), QRect(100, 675, 2000, 250));
    setTwipsGeometry(csplista, QRect(2175, 600, 1695, 315));
    Command1 = addTwipsControl<QPushButton>(this, QStringLiteral("Command1"),
                                            QStringLiteral("&Ok"), QRect(1200, 1125, 1215, 390));
    Command2 = addTwipsControl<QPushButton>(this, QStringLiteral("Command2"),
                                            QStringLiteral("&Mégsem"), QRect(2550, 1125, 1215, 390));

    connect(Command1, &QPushButton::clicked, this, &agfuresz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Each check returns before anything is changed, and the delete is the last step.
void agfuresz::Command1_Click()
{
    if (szintlista->listIndex() < 0) {
        MsgBox(QStringLiteral("Nincs kitöltve a feladás szintje!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (csplista->listIndex() < 0) {
        MsgBox(QStringLiteral("Nincs kitöltve a csomópont!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // A window opened while this one stood open holds ids the delete renumbers.
    if (!MayRunBesideRegister(RegisterOnlyWork::BranchDelete, {this}))
        return;
    if (MsgBox(QStringLiteral("Biztosan törli a kiválasztott ág minden lapját?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Ág törlése"))
        != MsgResult::Yes)
        return;
    {
        // The busy state covers the backup and the delete, and ends before the window closes.
        BusyScope busy(QStringLiteral("Ágtörlés folyamatban..."));
        // A failed backup stops the delete altogether.
        if (!BackUpCurrentInstitution()) {
            MsgBox(QStringLiteral("A biztonsági mentés nem sikerült, ezért az ág nem törlődött!"), MsgButtons::Ok,
                   MsgIcon::Critical, QStringLiteral("Ág törlése"));
            return;
        }
        // The level box's text is read as the level number and the node box's text as the sheet id
        // whose subtree is deleted.
        DeleteBranch(ListSubtreeSheetIds(CurrentInstitutionID, int16_t(szintlista->currentText().toInt()),
                                         csplista->currentText().toInt(), false));
    }
    closeWindow();
    // The reload is asked for after closing, since the delete changes the sheets that the register
    // shows.
    RequestRegisterReload();
}

agfuresz* ShowBranchDeleteWindow()
{
    auto* window = new agfuresz;
    window->setFrameGeometryTwips({FrameState::Normal, false, 48, 336, 3924, 1596});
    window->showWindow();
    return window;
}
