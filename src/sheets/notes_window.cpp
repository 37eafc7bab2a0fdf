/*
 * Shows the current institution's notes in a read-only grid, with a frame below it for entering a
 * new note, all laid out in twips. LoadNotes fills the grid and the sheet box from LoadNoteRows
 * and LoadNoteSheets. Choosing a sheet shows its type. The save passes that type and the reference
 * to CheckNoteReference, then to CheckNoteFields, before StoreNote writes the note and a row is
 * appended. Deleting asks first, calls DeleteNote and reloads. The window keeps one use of the
 * shared connection from its first load until it is destroyed.
 */
#include "sheets/notes_window.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "engine/child_registry.h"
#include "platform/database.h"
#include "platform/grid_cells.h"
#include "platform/line_entry.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"
#include "sheets/notes_store.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// A grid column's heading and width; the width is in twips and resetGrid converts it to pixels.
struct GridColumn {
    const char* heading;
    int width; // twips
};
// The order matches the texts appendRow gets: id, sheet, reference, value, text.
constexpr GridColumn kColumns[] = {{"id", 300}, {"lap", 400}, {"tábla/cella", 1500}, {"érték", 2500}, {"kiegészítés", 4300}};

// Names the widget and places it by a rectangle in twips, then returns it, so a widget can be
// created, placed and stored in one line.
template <typename Widget>
Widget* place(Widget* widget, const char* name, const QRect& twips)
{
    widget->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(widget, twips);
    return widget;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    return place(new QLabel(text, parent), name, twips);
}

// A warning with only an OK button, used by the checks of storeNote.
void warn(const QString& text) { MsgBox(text, MsgButtons::Ok, MsgIcon::Warning); }

} // namespace

// The name megj is the one ShowCommentsWindow looks for when it brings an open window forward.
NotesWindow::NotesWindow() : PanelWindow(QStringLiteral("megj"))
{
    setWindowTitle(QStringLiteral("Megjegyzések"));
    designPages(9105, 1550, 5235);
    setTwipsGeometry(velmarlogo, QRect(6120, 90, 2985, 675));
    felirat(1)->setText(QStringLiteral("Megjegyzések, kiegészítések"));
    setTwipsGeometry(felirat(1), QRect(0, 330, 5355, 465));
    setTwipsGeometry(felirat(2), QRect(0, 0, 5820, 315));
    setTwipsGeometry(felirat(0), QRect(6600, 810, 1935, 435));
    caption(pbxTitleFront, "Label3", QStringLiteral("Mentett megjegyzések"), QRect(0, 1050, 2580, 225));

    // Read-only, one whole row at a time: the current row is the note torol_akt deletes.
    jegyzet = place(new QTableWidget(pbxMainFront), "jegyzet", QRect(0, 0, 9090, 2460));
    jegyzet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    jegyzet->setSelectionBehavior(QAbstractItemView::SelectRows);
    jegyzet->setSelectionMode(QAbstractItemView::SingleSelection);
    jegyzet->verticalHeader()->hide();
    useGridCells(jegyzet);
    torol_akt = place(new QPushButton(QStringLiteral("Aktuális bejegyzés &törlése"), pbxMainFront), "torol_akt",
                      QRect(6840, 2535, 2175, 375));
    keret1 = place(new QFrame(pbxMainFront), "keret1", QRect(0, 3015, 9075, 2175));
    keret1->setFrameShape(QFrame::Box);

    // Each item holds the sheet id as data and the sheet's name as tooltip, both set by LoadNotes.
    lap = place(new QComboBox(keret1), "lap", QRect(120, 480, 2730, 300));
    caption(keret1, "Label2", QStringLiteral("lap sorszáma"), QRect(120, 240, 2730, 225));
    // Shows the chosen sheet's type; storeNote reads it back as the sheetType for
    // CheckNoteReference.
    hiv_laptip = caption(keret1, "hiv_laptip", QString(), QRect(2850, 480, 2640, 300));
    hiv_laptip->setFrameShape(QFrame::Box);
    hiv_laptip->setAlignment(Qt::AlignCenter);
    caption(keret1, "Label6", QStringLiteral("laptípus"), QRect(2850, 240, 2640, 225));
    cella = place(new QLineEdit(keret1), "cella", QRect(5520, 480, 3410, 300));
    caption(keret1, "Label1", QStringLiteral("cella-, vagy táblahivatkozás"), QRect(5520, 240, 3410, 225));
    ertek = place(new QLineEdit(keret1), "ertek", QRect(120, 1080, 8800, 300));
    caption(keret1, "Label5", QStringLiteral("pontos cellaérték"), QRect(120, 840, 8800, 225));
    leiras = place(new QLineEdit(keret1), "leiras", QRect(120, 1680, 8800, 300));
    for (QLineEdit* box : {cella, ertek, leiras})
        keepOneLine(box);
    // Only the text field is limited, to 4096 characters.
    limitLineLength(leiras, 4096);
    caption(keret1, "Label4", QStringLiteral("megjegyzés, kiegészítés"), QRect(120, 1440, 8800, 225));

    addButton(0, QStringLiteral("Menté&s"));
    addButton(1, QStringLiteral("&Bezárás"));
    // Button 0 saves and button 1 closes, both through cmdbutton_Click.
    for (int i = 0; i < 2; ++i)
        connect(cmdbutton(i), &QPushButton::clicked, this, [this, i] { cmdbutton_Click(i); });
    connect(torol_akt, &QPushButton::clicked, this, &NotesWindow::torol_akt_Click);
    // Every index change, -1 included, refreshes the sheet type.
    connect(lap, &QComboBox::currentIndexChanged, this, &NotesWindow::lap_Click);
    // The headings show even before LoadNotes runs.
    resetGrid();
}

NotesWindow::~NotesWindow()
{
    // Only a reference that LoadNotes actually took is given back.
    if (holdsConnection_)
        RefSharedConnection(false);
}

void NotesWindow::resetGrid()
{
    // clear() also drops the header items, so every heading is built again.
    jegyzet->clear();
    jegyzet->setRowCount(0);
    jegyzet->setColumnCount(int(std::size(kColumns)));
    for (int c = 0; c < jegyzet->columnCount(); ++c) {
        auto* heading = new QTableWidgetItem(QString::fromUtf8(kColumns[c].heading));
        heading->setTextAlignment(Qt::AlignCenter);
        jegyzet->setHorizontalHeaderItem(c, heading);
        jegyzet->setColumnWidth(c, twipsToPixels(kColumns[c].width));
    }
}

void NotesWindow::appendRow(const QStringList& texts)
{
    // Adds the row at the end; each text goes to the column of its position.
    const int row = jegyzet->rowCount();
    jegyzet->insertRow(row);
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        jegyzet->setItem(row, c, item);
    }
}

void NotesWindow::LoadNotes()
{
    // The window's own use of the shared connection is taken once; if that failed, a later load
    // tries again.
    if (!holdsConnection_)
        holdsConnection_ = RefSharedConnection(true);
    ShowStatusText(QStringLiteral("Megjegyzéslista fejlécének kialakítása"));
    // Cleared first, so after a failed load no sheet can be chosen and the save stops at its first
    // check.
    lap->clear();
    {
        std::vector<NoteRow> notes;
        std::vector<NoteSheet> sheets;
        // The scope holds the connection while the rows are read; a failed hold counts as a load
        // failure.
        const SharedConnectionScope reading;
        if (!reading.held() || !LoadNoteRows(CurrentInstitutionID, notes)
            || !LoadNoteSheets(CurrentInstitutionID, sheets)) {
            MsgBox(QStringLiteral("Hiba történt a megjegyzések betöltésekor!"), MsgButtons::Ok, MsgIcon::None,
                   QStringLiteral("Betöltési hiba"));
        } else {
            // The institution id is padded to six digits: 42 shows as 000042.
            setWindowTitle(QStringLiteral("A(z) %1 azonosítójú intézmény megjegyzései")
                               .arg(CurrentInstitutionID, 6, 10, QLatin1Char('0')));
            resetGrid();
            for (const NoteRow& note : notes)
                appendRow({QString::number(note.id), QString::number(note.sheetId), note.cella, note.ertek, note.kieg});
            // The first note is made current, so a delete has a row to act on.
            if (jegyzet->rowCount() > 0)
                jegyzet->setCurrentCell(0, 0);
            for (const NoteSheet& sheet : sheets) {
                lap->addItem(QString::number(sheet.sheetId), sheet.sheetId);
                lap->setItemData(lap->count() - 1, sheet.name, Qt::ToolTipRole);
            }
            // Adding the first item selects it; -1 leaves no sheet chosen and, through lap_Click,
            // blanks the sheet type.
            lap->setCurrentIndex(-1);
        }
    }
    // These run after a failed load as well.
    felirat(0)->setText(formatUnitId(CurrentInstitutionID));
    felirat(2)->setText(ProgramTitle);
    ShowStatusText(QString());
}

void NotesWindow::lap_Click()
{
    // No chosen sheet gives an empty type, which CheckNoteReference rejects.
    hiv_laptip->setText(lap->currentIndex() < 0 ? QString() : GetSheetType(lap->currentData().toInt()));
}

void NotesWindow::cmdbutton_Click(int index)
{
    if (index == 0)
        storeNote();
    else if (index == 1)
        closeWindow();
}

void NotesWindow::storeNote()
{
    // The checks run in order: sheet, reference, its existence on the sheet, then the value and
    // text rules. The first failure warns and stops.
    if (lap->currentIndex() < 0) {
        warn(QStringLiteral("Nincs kiválasztott lap!"));
        return;
    }
    if (cella->text().isEmpty()) {
        warn(QStringLiteral("Nincs kitöltve a 'cella-, vagy táblahivatkozás' mező!"));
        return;
    }
    const int32_t sheetId = lap->currentData().toInt();
    const QString reference = cella->text();
    const NoteReference found = CheckNoteReference(reference, hiv_laptip->text(), CurrentInstitutionID, sheetId);
    if (!found.exists) {
        warn(QStringLiteral("A lapon nem létezik a hivatkozott cella, tábla, vagy csoport!"));
        return;
    }
    // CheckNoteFields may tidy the value; the tidied value goes back into the box, which StoreNote
    // and the new row then read.
    QString value = ertek->text();
    const NoteFieldsVerdict verdict = CheckNoteFields(reference, found.cellType, value, leiras->text());
    if (value != ertek->text())
        ertek->setText(value);
    switch (verdict) {
    case NoteFieldsVerdict::Ok: break;
    case NoteFieldsVerdict::BadValue:
        // This one uses MsgBox's default buttons and icon.
        MsgBox(QStringLiteral("Hibás értéket adott meg! (pl. a hivatkozott cella szám típusú és a pontos értékhez "
                              "szöveget próbált megadni)"));
        return;
    case NoteFieldsVerdict::NeitherValueNorText:
        warn(QStringLiteral("Nincs kitöltve a 'pontos cellaérték', vagy a 'megjegyzés, kiegészítés' mezők egyike!"));
        return;
    case NoteFieldsVerdict::NoText: warn(QStringLiteral("Nincs kitöltve a 'megjegyzés, kiegészítés' mező!")); return;
    case NoteFieldsVerdict::ValueNotAllowed:
        warn(QStringLiteral("Csoport, vagy tábla hivatkozásnál nem adhat meg pontos értéket!"));
        return;
    }
    const std::optional<qlonglong> id =
        StoreNote(CurrentInstitutionID, sheetId, reference, ertek->text(), leiras->text());
    // When the store is refused, the fields stay as typed.
    if (!id)
        return;
    // The row repeats what StoreNote stored: the trimmed reference and "-" for blanks. The sheet
    // column shows the combo text, which is the sheet id.
    appendRow({QString::number(*id), lap->currentText(), reference.trimmed(), noteText(ertek->text()),
               noteText(leiras->text())});
    // Clears the entry for the next note; -1 also blanks the sheet type.
    lap->setCurrentIndex(-1);
    for (QLineEdit* box : {cella, ertek, leiras})
        box->clear();
    // The window takes the focus: its first control, where the next note starts.
    focusFirstControl();
}

void NotesWindow::torol_akt_Click()
{
    if (jegyzet->rowCount() == 0)
        return;
    if (MsgBox(QStringLiteral("Biztosan törli a kijelölt megjegyzést ?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Biztosan töröl ?"))
        != MsgResult::Yes)
        return;
    // With no current row, the first row is used.
    const int row = std::max(jegyzet->currentRow(), 0);
    // The note id is read from column 0. A full reload follows because DeleteNote renumbers every
    // higher id.
    if (DeleteNote(jegyzet->item(row, 0)->text().toLongLong()))
        LoadNotes();
}

void ShowCommentsWindow(WindowParent& parent)
{
    // An open megj child is brought forward instead of opening a second one.
    if (ActivateOpenChild(parent, QStringLiteral("megj")))
        return;
    ShowStatusText(QStringLiteral("Megjegyzések betöltése folyamatban..."));
    auto* window = new NotesWindow;
    // The parent links are set before LoadNotes and the layout, and the window is registered and
    // shown last.
    parent.frmChild = window;
    window->setFrmParent(&parent);
    window->setTag(QString());
    window->LoadNotes();
    window->setWindowIcon(parent.parentWindow()->windowIcon());
    InitPanelFormLayout(*window);
    // The layout hides the code label; this window shows the institution's id in it.
    window->felirat(0)->show();
    RegisterAndShowChild(parent, window);
}

// Sets the main window's hook so its notes command calls ShowCommentsWindow.
void InstallNotesWindow() { mainWindowHooks().showCommentsWindow = ShowCommentsWindow; }
