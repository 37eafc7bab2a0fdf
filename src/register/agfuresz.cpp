#include "register/agfuresz.h"

#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "exchange/data_file_writer.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips_widgets.h"
#include "engine/choice_box.h"
#include "register/register_queries.h"
#include "register/sheet_hierarchy.h"

#include <QLabel>
#include <QPushButton>

namespace {

ChoiceBox* makeList(const QString& name, QWidget* parent)
{
    auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, parent);
    box->setObjectName(name);
    box->setColumnWidths(QStringLiteral("40 pt;200 pt"), 2);
    box->setTextColumn(1);
    box->setBoundColumn(1);
    return box;
}

void addLabel(const QString& name, const QString& text, const QRect& twips, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTwipsGeometry(label, twips);
}

QPushButton* makeButton(const QString& name, const QString& caption, const QRect& twips, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    setTwipsGeometry(button, twips);
    return button;
}

// Backs up the institution as asked; false when a backup was due and failed.
bool backupBeforeDelete()
{
    if (CurrentInstitutionID == 0)
        return true;
    const bool wanted = AutoBackup
        || MsgBox(QStringLiteral("Készít biztonsági másolatot a(z) ") + formatUnitId(CurrentInstitutionID)
                      + QStringLiteral(" azonosítójú intézményről?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Intézmény biztonsági mentése"))
            == MsgResult::Yes;
    return !wanted || WriteDataFile(CurrentInstitutionID, EnteringParty, false, false, 0, QString(), 0);
}

} // namespace

agfuresz::agfuresz(QWidget* parent) : ChildWindow(QStringLiteral("agfuresz"), parent)
{
    setWindowTitle(QStringLiteral("Intézményi ág törlése"));
    setSizableBorder(false);
    addLabel(QStringLiteral("Label1"), QStringLiteral("Szint kiválasztása:"), QRect(100, 150, 2000, 250), this);
    szintlista = makeList(QStringLiteral("szintlista"), this);
    setTwipsGeometry(szintlista, QRect(2175, 150, 1695, 315));
    addLabel(QStringLiteral("Label2"), QStringLiteral("Törléspont kiválasztása:"), QRect(100, 675, 2000, 250), this);
    csplista = makeList(QStringLiteral("csplista"), this);
    setTwipsGeometry(csplista, QRect(2175, 600, 1695, 315));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("&Ok"), QRect(1200, 1125, 1215, 390), this);
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("&Mégsem"), QRect(2550, 1125, 1215, 390), this);

    const QStringList tables{"sta1int", "sta2kar", "sta3kep", "sta4tag"};
    for (int level = 1; level <= int(tables.size()); ++level) {
        szintlista->addEntry(QString::number(level));
        szintlista->setColumn(1, level - 1, tables[level - 1]);
    }
    szintlista->setListIndex(-1);
    connect(szintlista, &ChoiceBox::Change, this, &agfuresz::szintlista_Click);
    connect(Command1, &QPushButton::clicked, this, &agfuresz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void agfuresz::szintlista_Click()
{
    csplista->clearEntries();
    if (szintlista->listIndex() < 0)
        return;
    for (const LevelSheet& sheet : SheetsOfLevel(szintlista->currentText().toInt())) {
        const int item = csplista->count();
        csplista->addEntry(QString::number(sheet.lapId));
        csplista->setColumn(1, item, sheet.name);
    }
    csplista->setListIndex(-1);
}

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
    if (MsgBox(QStringLiteral("Biztosan törli a kiválasztott ág minden lapját?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Ág törlése"))
        != MsgResult::Yes)
        return;
    {
        BusyScope busy(QStringLiteral("Ágtörlés folyamatban..."));
        if (!backupBeforeDelete()) {
            MsgBox(QStringLiteral("A biztonsági mentés nem sikerült, ezért az ág nem törlődött!"), MsgButtons::Ok,
                   MsgIcon::Critical, QStringLiteral("Ág törlése"));
            return;
        }
        DeleteBranch(ListSubtreeSheetIds(CurrentInstitutionID, int16_t(szintlista->currentText().toInt()),
                                         csplista->currentText().toInt(), false));
    }
    closeWindow();
    RequestRegisterReload();
}

agfuresz* ShowBranchDeleteWindow()
{
    auto* window = new agfuresz;
    window->setFrameGeometryTwips({FrameState::Normal, false, 48, 336, 3924, 1596});
    window->showWindow();
    return window;
}
