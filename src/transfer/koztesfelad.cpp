/*
 * Builds the package-send window from controls placed in twips and, on Mehet!, writes the branch
 * under the chosen sheet as a data file. The level and node lists come from MakeLevelNodeLists and
 * are read only when the button is clicked. A zero from either list stops the send with an error
 * box and leaves the window open; only a send that passes both checks writes and then closes the
 * window.
 */
#include "transfer/koztesfelad.h"

#include "core/globals.h"
#include "core/sheet_ids.h"
#include "engine/choice_box.h"
#include "exchange/data_file_writer.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

koztesfelad::koztesfelad(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("koztesfelad"));
    // Every close, by Mégsem or after a write, destroys the window, so each ShowPackageSendWindow
    // call builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Intézményen belüli adatfeladás"));
    addTwipsControl<QLabel>(this, QStringLiteral("Label1"),
                            QStringLiteral("Feladás szintje:"), QRect(75, 135, 1125, 255));
    lists = MakeLevelNodeLists(this);
    setTwipsGeometry(lists.szintlista, QRect(1500, 135, 1565, 315));
    addTwipsControl<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Csomópont:"), QRect(75, 510, 930, 270));
    setTwipsGeometry(lists.csplista, QRect(1500, 480, 1565, 315));
    mehet = addTwipsControl<QPushButton>(this, QStringLiteral("mehet"),
                                         QStringLiteral("Mehet!"), QRect(330, 1035, 1155, 435));
    megsem = addTwipsControl<QPushButton>(this, QStringLiteral("megsem"),
                                          QStringLiteral("Mégsem"), QRect(1905, 1035, 1155, 435));
    // A fixed size, together with the fixed-size hint, keeps the user from resizing the window.
    setFixedSize(twipsSize(3384, 1704));
    connect(mehet, &QPushButton::clicked, this, &koztesfelad::mehet_Click);
    connect(megsem, &QPushButton::clicked, this, &QWidget::close);
}

void koztesfelad::mehet_Click()
{
    // A level of 0 counts as unchosen and is refused before the node is even read.
    const int level = lists.level();
    if (level == 0) {
        MsgBox(QStringLiteral("Nincs kitöltve a feladás szintje!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const int node = lists.node();
    if (node == 0) {
        MsgBox(QStringLiteral("Nincs kitöltve a csomópont!"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Lists the ids of the sheets in the chosen node's subtree within the current institution,
    // with the level narrowed to int16_t.
    const QString branch = ListSubtreeSheetIds(CurrentInstitutionID, int16_t(level), node, false);
    WriteDataFile(CurrentInstitutionID, EnteringParty, true, true, int16_t(level), branch, node);
    close();
}

koztesfelad* ShowPackageSendWindow()
{
    // There is no parent, so this is a top-level window, and no open instance is looked up and
    // reused.
    auto* window = new koztesfelad;
    // Moves the window's centre onto the centre of the primary screen's available area; without a
    // primary screen the window stays where the system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->activateWindow();
    return window;
}
