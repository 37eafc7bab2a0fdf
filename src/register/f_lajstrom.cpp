/*
 * The register window lists every sheet of the institution in a grid, with controls to open or
 * delete a sheet (cbxLap), insert a new one (cbxTip for the type, cbxKapcs for its parent) and
 * open a table summary (cbxTablak and cbxTagozatok). Load_fxgLajstrom rebuilds the grid and every
 * box from LoadRegisterRows and sets CurrentInstitutionID. It runs again after an insert or
 * delete, and on activation when RegisterReloadNeeded is set. All five boxes share the
 * SelectionCommitted flag. Handlers clear it while they set other boxes from code, and the Change
 * handlers test it to tell a user's choice from a programmatic one. Sheet windows come from
 * sheetWindowKit and summary windows from tableWindowEntries, and the register's controls stay
 * disabled while a summary window is open.
 */
#include "register/f_lajstrom.h"

#include "calc/summary.h"
#include "core/globals.h"
#include "core/sheet_ids.h"
#include "core/unit_id.h"
#include "engine/cell_status.h"
#include "engine/child_registry.h"
#include "engine/open_windows.h"
#include "engine/table_routes.h"
#include "engine/window_kinds.h"
#include "platform/database.h"
#include "platform/grid_cells.h"
#include "platform/messages.h"
#include "platform/status.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"
#include "engine/choice_box.h"
#include "register/register_grid_model.h"
#include "register/register_hooks.h"
#include "register/sheet_hierarchy.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kColumns = RegisterGridModel::kColumns;
constexpr int kKapcsColumn = RegisterGridModel::kKapcsColumn;

// The tables whose windows are lists; the others are grids.
bool isListTable(const QString& table)
{
    static const QStringList lists{"a03t19", "a03t20", "a04t01", "a04t02", "a04t03", "a04t10", "a04t13"};
    return lists.contains(table);
}

// Only a04 tables ask for a division, as the a04 division suffix of the printed title also
// assumes.
bool isDivisionTable(const QString& table) { return table.startsWith(QLatin1String("a04")); }

// The level digit of a type code ("STA3KEP": 3).
int levelOfType(const QString& typeCode) { return typeCode.mid(3, 1).toInt(); }

// Keyed by the lower-cased type. Any other type gets the empty text, and LoadSTA then opens
// nothing.
const QString& loadingText(const QString& sheetTable)
{
    static const QHash<QString, QString> texts{
        {"sta1int", "Intézményi adatlap betöltése folyamatban..."},
        {"sta2kar", "Kari adatlap betöltése folyamatban..."},
        {"sta3kep", "Képzési hely adatlap betöltése folyamatban..."},
        {"sta4tag", "Tagozati adatlap betöltése folyamatban..."},
        {"sta4tagokl", "Tagozati (okleveles) adatlap betöltése folyamatban..."}};
    static const QString none;
    const auto found = texts.find(sheetTable);
    return found == texts.end() ? none : *found;
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    setTwipsGeometry(widget, QRect(left, top, width, height));
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

ChoiceBox* makeBox(const QString& name, QWidget* parent)
{
    auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, parent);
    box->setObjectName(name);
    return box;
}

QGroupBox* makeFrame(const QString& name, const QString& caption, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

f_lajstrom::f_lajstrom(QWidget* parent) : RegisterWindowBase(QStringLiteral("f_lajstrom"), parent)
{
    setWindowTitle(QStringLiteral("Lajstrom"));
    setTag(QString());
    buildControls();
}

void f_lajstrom::buildControls()
{
    designPages(9250, 1455, 4815);
    felirat(1)->setText(QStringLiteral("Adatlap kiválasztása, beszúrása, törlése"));
    place(felirat(1), 0, 360, 6015, 390);
    // The hint is added on the title page at index 3, after the two captions the base designs.
    QLabel* hint = felirat.add(3, pbxTitleFront);
    hint->setText(QStringLiteral("A táblázatban az \"X\" vagy a lapnév kiválasztásával megnyitható az adatlap, "
                                 "a kapcsolat kiválasztásával a kapcsolódó adatlap nyitható meg."));
    place(hint, 0, 840, 5400, 390);
    applyLook(hint, kWrappingAutoSizeLook);
    place(felirat(2), 15, 0, 6060, 315);

    fxgLajstrom = new QTableView(pbxMainFront);
    fxgLajstrom->setObjectName(QStringLiteral("fxgLajstrom"));
    gridModel = new RegisterGridModel(fxgLajstrom);
    fxgLajstrom->setModel(gridModel);
    useGridCells(fxgLajstrom);
    // No focus rectangle. Set once: a style sheet set again on the shown grid
    // polishes it anew, which drops the window's type for the toolkit's default.
    fxgLajstrom->setStyleSheet(QStringLiteral("QTableView::item:focus { border: none; }"));
    place(fxgLajstrom, 0, 105, 9195, 2655);
    // The filter sits on both the view and its viewport: mouse events reach the viewport and key
    // presses the view. Mouse tracking makes moves arrive with no button held.
    fxgLajstrom->installEventFilter(this);
    fxgLajstrom->viewport()->installEventFilter(this);
    fxgLajstrom->viewport()->setMouseTracking(true);

    frameMegnyitas = makeFrame(QStringLiteral("frameMegnyitas"), QStringLiteral("Adatlap kiválasztás"), pbxMainFront);
    place(frameMegnyitas, 0, 2880, 9225, 1140);
    cbxLap = makeBox(QStringLiteral("cbxLap"), frameMegnyitas);
    place(cbxLap, 120, 240, 5715, 315);
    cmdMegnyitas = makeButton(QStringLiteral("cmdMegnyitas"), QStringLiteral("&Megnyitás"), frameMegnyitas);
    place(cmdMegnyitas, 3480, 680, 1125, 350);
    cmdTorles = makeButton(QStringLiteral("cmdTorles"), QStringLiteral("Tö&rlés"), frameMegnyitas);
    place(cmdTorles, 4680, 680, 1125, 350);
    auto* divider = new QFrame(frameMegnyitas);
    divider->setObjectName(QStringLiteral("Frame1"));
    divider->setFrameShape(QFrame::VLine);
    place(divider, 5950, 120, 30, 900);
    QLabel* summaryLabel = makeLabel(QStringLiteral("Label1"), QStringLiteral("Táblázat összesítés "), frameMegnyitas);
    place(summaryLabel, 6120, 0, 1440, 195);
    cbxTablak = makeBox(QStringLiteral("cbxTablak"), frameMegnyitas);
    place(cbxTablak, 6120, 240, 1275, 315);
    cbxTagozatok = makeBox(QStringLiteral("cbxTagozatok"), frameMegnyitas);
    place(cbxTagozatok, 7440, 240, 1635, 315);
    cmdOsszesites = makeButton(QStringLiteral("cmdOsszesites"), QStringLiteral("Ö&sszesítés"), frameMegnyitas);
    place(cmdOsszesites, 7920, 680, 1125, 350);

    frameBeszuras = makeFrame(QStringLiteral("frameBeszuras"), QStringLiteral("Új adatlap beszúrása "), pbxMainFront);
    place(frameBeszuras, 0, 4080, 9225, 705);
    QLabel* typeLabel = makeLabel(QStringLiteral("TipLabel"), QStringLiteral("Típus :"), frameBeszuras);
    place(typeLabel, 120, 280, 495, 195);
    cbxTip = makeBox(QStringLiteral("cbxTip"), frameBeszuras);
    place(cbxTip, 720, 240, 1500, 315);
    QLabel* parentLabel = makeLabel(QStringLiteral("KapcsLabel"), QStringLiteral("Kapcs.:"), frameBeszuras);
    place(parentLabel, 2400, 285, 540, 195);
    cbxKapcs = makeBox(QStringLiteral("cbxKapcs"), frameBeszuras);
    place(cbxKapcs, 3000, 240, 4785, 315);
    cmdBeszuras = makeButton(QStringLiteral("cmdBeszuras"), QStringLiteral("&Beszúrás"), frameBeszuras);
    place(cmdBeszuras, 7920, 220, 1125, 350);

    addButton(0, QStringLiteral("&Nyomtatás"));
    addButton(1, QStringLiteral("Be&zárás"));
    applyLook({summaryLabel, typeLabel, parentLabel}, kAutoSizeLook);
    applyLook({cmdMegnyitas, cmdTorles, cmdOsszesites, cmdBeszuras, cmdbutton(0), cmdbutton(1)}, kSmallBoldLook);
    connect(cmdbutton(0), &QPushButton::clicked, this, [this] { cmdButton_Click(0); });
    connect(cmdbutton(1), &QPushButton::clicked, this, [this] { cmdButton_Click(1); });
    connect(cmdMegnyitas, &QPushButton::clicked, this, &f_lajstrom::cmdMegnyitas_Click);
    connect(cmdTorles, &QPushButton::clicked, this, &f_lajstrom::cmdTorles_Click);
    connect(cmdBeszuras, &QPushButton::clicked, this, &f_lajstrom::cmdBeszuras_Click);
    connect(cmdOsszesites, &QPushButton::clicked, this, &f_lajstrom::cmdOsszesites_Click);
    // The choice boxes hand the focus to the button; Enter then presses it.
    cmdOsszesites->setAutoDefault(true);

    const QList<int> browsingKeys{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down};
    for (ChoiceBox* box : {cbxTip, cbxKapcs, cbxLap, cbxTablak, cbxTagozatok}) {
        // All five boxes share the one flag, so clearing it silences every box at once.
        box->setCommitFlag(&SelectionCommitted);
        box->setClearingKeys(browsingKeys);
        // Enter in a box with a choice runs that box's Change handler again and moves the focus on
        // (see enterIn).
        connect(box, &ChoiceBox::enterPressed, this, [this, box] { enterIn(box); });
    }
    connect(cbxTip, &ChoiceBox::Change, this, &f_lajstrom::cbxTip_Change);
    connect(cbxKapcs, &ChoiceBox::Change, this, &f_lajstrom::cbxKapcs_Change);
    connect(cbxLap, &ChoiceBox::Change, this, &f_lajstrom::cbxLap_Change);
    connect(cbxTablak, &ChoiceBox::Change, this, &f_lajstrom::cbxTablak_Change);
    // The table's commit decides whether a division is asked for and
    // "Összesítés" opens: a table only browsed to never stays in the box.
    cbxTablak->setKeepsCommittedEntry(true);
    connect(cbxTagozatok, &ChoiceBox::Change, this, &f_lajstrom::cbxTagozatok_Change);
    // The tab chain goes through the open frame, then the summary controls, then the insert
    // controls.
    setTabOrder(cbxLap, cmdMegnyitas);
    setTabOrder(cmdMegnyitas, cmdTorles);
    setTabOrder(cmdTorles, cbxTablak);
    setTabOrder(cbxTablak, cbxTagozatok);
    setTabOrder(cbxTagozatok, cmdOsszesites);
    setTabOrder(cmdOsszesites, cbxTip);
    setTabOrder(cbxTip, cbxKapcs);
    setTabOrder(cbxKapcs, cmdBeszuras);
}

// One more than the model's rows; SetFlexGridColSize reserves room for a scroll bar once this is
// above 10.
int f_lajstrom::gridRowCount() const { return gridModel->rowCount() + 1; }

bool f_lajstrom::hasDataRows() const { return gridModel->rowCount() > 0; }

bool f_lajstrom::isActiveChild() const { return isVisible() && activeChildWindow() == this; }

// Column layouts must match the entries added later. cbxLap holds lap id, type, name, kapcs1,
// checked, errors and unit id, and only the first three have a width. cbxKapcs holds lap id, label
// and kapcs1, and only the label is shown. cbxTagozatok is bound to its second column, the
// division code that PrepareSummary sets.
void f_lajstrom::InitComboBoxes()
{
    struct Setting {
        ChoiceBox* box;
        const char* widths;
        int columns;
        int textColumn;
        int boundColumn;
    };
    const Setting settings[] = {{cbxTip, "60 pt;", 1, 1, 1},
                                {cbxKapcs, "0 pt;400 pt;0 pt", 3, 2, 1},
                                {cbxLap, "20 pt;60 pt;400 pt;0 pt;0 pt;0 pt;0 pt", 7, 3, 1},
                                {cbxTablak, "60 pt;", 1, 1, 1},
                                {cbxTagozatok, "80 pt;0 pt;", 2, 1, 2}};
    for (const Setting& s : settings) {
        // The summary boxes are not emptied here; PrepareSummary empties and refills them.
        if (s.box != cbxTablak && s.box != cbxTagozatok)
            s.box->clearEntries();
        s.box->setColumnWidths(QString::fromLatin1(s.widths), s.columns);
        s.box->setTextColumn(s.textColumn);
        s.box->setBoundColumn(s.boundColumn);
        s.box->setEnabled(false);
    }
}

void f_lajstrom::DisableButtons()
{
    for (QPushButton* button : {cmdMegnyitas, cmdTorles, cmdBeszuras, cmdOsszesites})
        button->setEnabled(false);
}

// A white highlight with black text hides the selection until Load_fxgLajstrom sets its colours.
void f_lajstrom::InitGrid()
{
    gridModel->setRows({});
    fxgLajstrom->verticalHeader()->hide();
    fxgLajstrom->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    fxgLajstrom->horizontalHeader()->setFixedHeight(twipsToPixels(700));
    fxgLajstrom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgLajstrom->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgLajstrom->setSelectionBehavior(QAbstractItemView::SelectItems);
    fxgLajstrom->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fxgLajstrom->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = fxgLajstrom->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    fxgLajstrom->setPalette(palette);
}

// The flag stays cleared while the boxes are refilled, so their Change handlers skip the work they
// do for a user's choice.
void f_lajstrom::Load_fxgLajstrom()
{
    SelectionCommitted = false;
    InitComboBoxes();
    DisableButtons();
    InitGrid();
    bool read = false;
    std::vector<RegisterRow> rows = LoadRegisterRows(&read);
    // The institution is taken from the first row's unit; an empty register sets 0, which
    // LoadInsertableTypes then limits to the institution sheet.
    CurrentInstitutionID = rows.empty() ? 0 : rows.front().unitId;
    QString caption = QStringLiteral("Lajstrom");
    std::vector<QVariantList> sheets;
    sheets.reserve(rows.size());
    for (const RegisterRow& row : rows) {
        sheets.push_back({row.lapId, row.typeCode, row.name, QString::number(row.kapcs1), row.checked, row.hasErrors,
                          row.unitId});
        // Only an institution sheet with a unit id adds the unit's name and formatted id to the
        // window title.
        if (row.typeCode == QLatin1String("STA1INT") && row.unitId != 0)
            caption += QStringLiteral(" - ") + row.unitName + QStringLiteral(" [Azonosító : ")
                + formatUnitId(row.unitId) + QStringLiteral("]");
    }
    gridModel->setRows(std::move(rows));
    cbxLap->addEntries(sheets);
    setWindowTitle(caption);
    QPalette palette = fxgLajstrom->palette();
    // With rows, the current row shows in blue and starts at the name column of the first row.
    // Without rows, the highlight takes the button colour.
    if (hasDataRows()) {
        palette.setColor(QPalette::HighlightedText, QColor(0, 0, 255));
        fxgLajstrom->setCurrentIndex(gridModel->index(0, 1));
    } else {
        palette.setColor(QPalette::Highlight, palette.color(QPalette::Button));
    }
    fxgLajstrom->setPalette(palette);
    if (hasDataRows())
        cbxLap->setEnabled(true);
    // Columns are sized only while the window is not yet shown, i.e. on the first load.
    if (!isVisible())
        SetFlexGridColSize();
    // Beside sheets it could not read the register cannot tell what a new
    // sheet would hang under or whether the institution sheet exists.
    if (read)
        LoadInsertableTypes();
    SelectionCommitted = true;
    if (hasDataRows()) {
        if (isActiveChild())
            focusControl(cbxLap);
        // The first sheet is chosen only after the flag is set again.
        cbxLap->setListIndex(0);
    }
    RegisterReloadNeeded = false;
}

// Every column except the name gets its designed width or its heading's size hint, whichever is
// larger. The name column gets what remains. Example: grid width 9195 twips, other columns 6350
// and a 340 margin leave 2505 twips. Room for a scroll bar is taken off when there are more than
// ten rows, and then the pixels the other headings widened by.
void f_lajstrom::SetFlexGridColSize()
{
    const int fixed[kColumns] = {400, 0, 1500, 600, 550, 550, 550, 550, 550, 550, 550};
    int others = 0;
    // A heading wider than its designed column (measured in narrower fonts)
    // widens it; the sheet name gives up the room.
    int widened = 0;
    for (int c = 0; c < kColumns; ++c) {
        others += fixed[c];
        if (c == 1)
            continue;
        const int width = std::max(twipsToPixels(fixed[c]), fxgLajstrom->horizontalHeader()->sectionSizeHint(c));
        widened += width - twipsToPixels(fixed[c]);
        fxgLajstrom->setColumnWidth(c, width);
    }
    int nameWidth = twipsGeometry(fxgLajstrom).width() - others - 340;
    if (gridRowCount() > 10)
        nameWidth -= kScrollBarThickness;
    fxgLajstrom->setColumnWidth(1, std::max(twipsToPixels(std::max(nameWidth, 0)) - widened, 0));
}

void f_lajstrom::LoadInsertableTypes()
{
    ShowStatusText(QStringLiteral("Beszúrható adatlap tipusok betöltése folyamatban..."));
    // The first type is preselected. Insert is enabled now only if the institution sheet can be
    // inserted; for the other types it waits for a parent in cbxKapcs.
    QStringList types = InsertableSheetTypes();
    // Every sheet below the institution sheet is stored under the chosen
    // institution: without one there is nothing to store it under.
    if (CurrentInstitutionID == 0)
        types.removeIf([](const QString& type) { return type != QLatin1String("STA1INT"); });
    for (const QString& type : types)
        cbxTip->addEntry(type);
    if (!types.isEmpty()) {
        cbxTip->setEnabled(true);
        cbxTip->setListIndex(0);
    }
    if (types.contains(QStringLiteral("STA1INT")))
        cmdBeszuras->setEnabled(true);
    ShowStatusText(QString());
}

// The institution sheet needs no parent. A single parent is chosen and locked at once. Several
// parents leave Insert disabled until cbxKapcs_Change sees a choice. No parents leave the box
// empty and Insert as it was.
void f_lajstrom::LoadParentList(const QString& type)
{
    ShowStatusText(QStringLiteral("Kapcsolatok betöltése folyamatban..."));
    cbxKapcs->clearEntries();
    if (type.toUpper() == QLatin1String("STA1INT")) {
        cbxKapcs->setEnabled(false);
        cmdBeszuras->setEnabled(true);
        focusControl(cmdBeszuras);
    } else {
        const std::vector<ParentChoice> parents = ParentsForType(type);
        std::vector<QVariantList> entries;
        for (const ParentChoice& parent : parents)
            entries.push_back({parent.lapId, parent.label, parent.kapcs1});
        cbxKapcs->addEntries(entries);
        if (parents.size() == 1) {
            cmdBeszuras->setEnabled(true);
            cbxKapcs->setListIndex(0);
            cbxKapcs->setEnabled(false);
            if (isActiveChild())
                focusControl(cmdBeszuras);
        } else if (parents.size() > 1) {
            cmdBeszuras->setEnabled(false);
            cbxKapcs->setEnabled(true);
            focusControl(cbxKapcs);
        }
    }
    ShowStatusText(QString());
}

// Insert is disabled first; only a user's choice re-enables it, directly or through the parent
// list.
void f_lajstrom::cbxTip_Change()
{
    cbxTip->setSelStart(0);
    cmdBeszuras->setEnabled(false);
    if (SelectionCommitted) {
        SelectionCommitted = false;
        // The sheet choice is cleared with the flag off, so cbxLap_Change does not clear the type
        // box in turn.
        cbxLap->setListIndex(-1);
        for (ChoiceBox* box : {cbxTablak, cbxTagozatok}) {
            box->clearEntries();
            box->setEnabled(false);
        }
        cmdOsszesites->setEnabled(false);
        SelectionCommitted = true;
        // An empty register inserts the institution sheet, which needs no parent.
        if (!hasDataRows())
            cmdBeszuras->setEnabled(true);
        else
            LoadParentList(cbxTip->currentText());
    }
    // Open and Delete always end disabled here, since choosing a type drops the chosen sheet.
    cmdMegnyitas->setEnabled(false);
    cmdTorles->setEnabled(false);
}

void f_lajstrom::cbxKapcs_Change()
{
    if (!SelectionCommitted)
        return;
    cbxKapcs->setSelStart(0);
    if (cbxKapcs->listIndex() >= 0) {
        cmdBeszuras->setEnabled(true);
        if (isActiveChild())
            focusControl(cmdBeszuras);
    }
}

// The flag is copied because it is cleared and set again inside, and the focus move must follow
// the caller's state.
void f_lajstrom::cbxLap_Change()
{
    cbxLap->setSelStart(0);
    const bool committed = SelectionCommitted;
    if (committed) {
        SelectionCommitted = false;
        cbxTip->setListIndex(-1);
        cbxKapcs->setListIndex(-1);
        SelectionCommitted = true;
    }
    if (cbxLap->listIndex() >= 0) {
        // Delete is allowed only when GetChildCount reports no sheets under the chosen one.
        cmdTorles->setEnabled(GetChildCount(cbxLap->column(0).toInt(), cbxLap->column(1).toString()) == 0);
        cmdMegnyitas->setEnabled(true);
        // While the list is browsed the focus stays in the box; a choice moves it on.
        if (committed && isVisible())
            focusControl(cmdMegnyitas);
        // Offers the summary for the chosen sheet, using the number of open child windows, the
        // level from the type code, the lap id and the unit id.
        PrepareSummary(frmChildCollection.count(), levelOfType(cbxLap->column(1).toString()), cbxLap->column(0).toInt(),
                       cbxLap->column(6).toInt());
    }
    // Choosing a sheet always leaves the insert controls disabled.
    cbxKapcs->setEnabled(false);
    cmdBeszuras->setEnabled(false);
}

// Enter without a choice does nothing; otherwise it reruns the box's handler as if the choice were
// committed.
void f_lajstrom::enterIn(ChoiceBox* box)
{
    if (box->listIndex() < 0)
        return;
    if (box == cbxTip) {
        cbxTip_Change();
        if (cbxKapcs->isEnabled())
            focusControl(cbxKapcs);
        else if (cmdBeszuras->isEnabled())
            focusControl(cmdBeszuras);
    } else if (box == cbxKapcs) {
        cbxKapcs_Change();
        focusControl(cmdBeszuras);
    } else if (box == cbxLap) {
        cbxLap_Change();
        focusControl(cmdMegnyitas);
    } else if (box == cbxTablak) {
        cbxTablak_Change();
    } else {
        cbxTagozatok_Change();
    }
}

// Cells left of the Kapcs column choose that row's sheet. The Kapcs cell chooses the entry at its
// number less one ("3" gives index 2), and row 0 never maps through it. Cells right of it choose
// the row only where they show "X". This works because cbxLap lists the sheets in grid row order.
bool f_lajstrom::chooseByCell(int row, int column)
{
    if (row < 0 || row >= gridModel->rowCount())
        return false;
    const QString text = gridModel->text(row, column);
    int index = -1;
    if (column < kKapcsColumn)
        index = row;
    else if (column == kKapcsColumn)
        index = row == 0 ? -1 : text.toInt() - 1;
    else if (text.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        index = row;
    if (index < 0 || index >= cbxLap->count())
        return false;
    cbxLap->setListIndex(index);
    return true;
}

// Opens with lap id, type and kapcs1 from the chosen entry's columns 0, 1 and 3.
void f_lajstrom::openChosen()
{
    LoadSTA(cbxLap->column(0).toInt(), cbxLap->column(1).toString(), cbxLap->column(3).toInt());
}

bool f_lajstrom::eventFilter(QObject* watched, QEvent* event)
{
    const bool mouseEvent = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick;
    // Mouse handling applies only on the viewport and only when there are rows.
    if (mouseEvent && watched == fxgLajstrom->viewport() && hasDataRows()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseMove: {
            // Hovering makes the row under the pointer current in the current column, or column 0
            // if there is none; the palette shows it in blue.
            const int row = fxgLajstrom->rowAt(mouse->position().toPoint().y());
            if (row >= 0)
                fxgLajstrom->setCurrentIndex(gridModel->index(row, std::max(fxgLajstrom->currentIndex().column(), 0)));
            break;
        }
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                const QModelIndex at = fxgLajstrom->indexAt(mouse->position().toPoint());
                if (at.isValid()) {
                    fxgLajstrom->setCurrentIndex(at);
                    chooseByCell(at.row(), at.column());
                }
                // Left presses are consumed, so the view's own selection handling never runs;
                // other buttons pass on.
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick: {
            const QModelIndex at = fxgLajstrom->indexAt(mouse->position().toPoint());
            if (at.isValid() && chooseByCell(at.row(), at.column()))
                openChosen();
            // Double-clicks are always consumed, and a sheet opens only when the cell chooses one.
            return true;
        }
        default:
            break;
        }
    }
    if (watched == fxgLajstrom && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (hasDataRows() && chooseByCell(fxgLajstrom->currentIndex().row(), fxgLajstrom->currentIndex().column()))
                openChosen();
            // Enter on the grid is consumed even when there is nothing to open.
            return true;
        }
    }
    return RegisterWindowBase::eventFilter(watched, event);
}

void f_lajstrom::cmdMegnyitas_Click() { openChosen(); }

void f_lajstrom::cmdTorles_Click()
{
    if (!MayRunBesideRegister(RegisterOnlyWork::SheetDelete))
        return;
    const QString question = QStringLiteral("Biztos benne, hogy törli az alábbi adatlapot ?\n\nAz adatlap lapszáma : ")
        + cbxLap->column(0).toString() + QStringLiteral("\nAz adatlap típusa      : ") + cbxLap->column(1).toString()
        + QStringLiteral("\nAz adatlap neve        : ") + cbxLap->column(2).toString();
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
        DeleteSTA(cbxLap->column(0).toInt(), cbxLap->column(3).toInt(), cbxLap->column(1).toString());
}

void f_lajstrom::cmdBeszuras_Click()
{
    // An empty register inserts with zero ids. Otherwise the sheet goes under the current
    // institution, with the chosen parent's lap id (the bound value) and its kapcs1 (column 2).
    if (!hasDataRows())
        InsertSTA(cbxTip->currentText(), 0, 0, 0);
    else
        InsertSTA(cbxTip->currentText(), CurrentInstitutionID, cbxKapcs->value().toInt(), cbxKapcs->column(2).toInt());
}

void f_lajstrom::cmdButton_Click(int index)
{
    // The last button closes the window; the other prints the register after confirmation.
    if (index == cmdbutton.upperBound()) {
        closeWindow();
        return;
    }
    if (MsgBox(QStringLiteral("Biztosan kinyomtatja az intézmény lajstromát?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Nyomtatás"))
        == MsgResult::Yes)
        PrintRegister();
}

void f_lajstrom::InsertSTA(const QString& strLapTipus, int32_t lngIntID, int32_t lngLapID, int32_t lngKapcsID,
                           bool DontShowMsg)
{
    if (!DontShowMsg)
        ShowStatusText(QStringLiteral("Adatlap beszúrás folyamatban..."));
    const int32_t inserted = ::InsertSTA(strLapTipus, lngIntID, lngLapID, lngKapcsID);
    // With DontShowMsg set there is no status, reload or message, and the register stays as it
    // was.
    if (DontShowMsg)
        return;
    // Only a nonzero result, taken as the new sheet, reloads the register and reports success.
    if (inserted != 0)
        Load_fxgLajstrom();
    ShowStatusText(QString());
    if (inserted != 0)
        MsgBox(QStringLiteral("A lap beszúrása sikerült !"));
}

void f_lajstrom::DeleteSTA(int32_t lngLapID, int32_t lngKapcsID, const QString& strLapTipus, bool DontShowMsg)
{
    if (!DontShowMsg)
        ShowStatusText(QStringLiteral("Adatlap törlése folyamatban..."));
    const DeleteOutcome outcome = ::DeleteSTA(lngLapID, lngKapcsID, strLapTipus);
    if (DontShowMsg)
        return;
    // Only a Deleted outcome reloads the register and reports success.
    if (outcome == DeleteOutcome::Deleted)
        Load_fxgLajstrom();
    ShowStatusText(QString());
    if (outcome == DeleteOutcome::Deleted)
        MsgBox(QStringLiteral("A lap sikeresen törölve !"));
}

void f_lajstrom::LoadSTA(int32_t lngLapID, const QString& strInputFormName, int32_t lngKapcsID)
{
    const QString sheetTable = strInputFormName.toLower();
    // The window name is "f_" plus the lower-cased type, e.g. STA3KEP gives "f_sta3kep". At most
    // one window of a type is open; a second request activates the open one.
    const QString windowName = QStringLiteral("f_") + sheetTable;
    if (IsChildFormOpen(*this, windowName)) {
        MsgBox(QStringLiteral("Ez a tipusú adatlap már nyitva van !"));
        ActivateOpenChild(*this, windowName);
        return;
    }
    const SheetWindowKit& kit = sheetWindowKit();
    // Unknown types and a kit without a factory open nothing and leave the status line as it was.
    if (loadingText(sheetTable).isEmpty() || !kit.create)
        return;
    ShowStatusText(loadingText(sheetTable));
    SheetWindowBase* sheet = kit.create(windowName);
    if (!sheet) {
        ShowStatusText(QString());
        return;
    }
    frmChild = sheet;
    sheet->setFrmParent(this);
    sheet->LapID = lngLapID;
    sheet->KapcsID = lngKapcsID;
    sheet->setTag(QStringLiteral("0"));
    // The title uses the sheet's object name without its first two characters, in upper case,
    // followed by the lap id.
    sheet->setWindowTitle(sheet->objectName().mid(2).toUpper() + QStringLiteral(" - Azonosító [")
                          + QString::number(sheet->LapID) + QStringLiteral("]"));
    InitPanelFormLayout(*sheet);
    if (kit.LoadSTAFormData)
        kit.LoadSTAFormData(*sheet);
    RegisterAndShowChild(*this, sheet);
    // A sheet whose header is locked has no box to type in: a control of
    // its own takes the keys, or they would go nowhere.
    sheet->focusFirstControl();
    // The box the sheet showed with was entered before the opening emptied
    // the status line.
    ShowFieldStatus(sheet, true);
}

void f_lajstrom::Form_Activate()
{
    RegisterWindowBase::Form_Activate();
    if (RegisterReloadNeeded)
        Load_fxgLajstrom();
}

// When UnloadChildForms returns true this returns true at once, keeping the child collection and
// the parent link. Otherwise it clears the children, leaves the parent and returns false. An open
// connection only raises a warning.
bool f_lajstrom::QueryUnload()
{
    if (ConnectionOpen)
        MsgBox(QStringLiteral("A kapcsolat még nincs lezárva !"));
    if (UnloadChildForms(*this))
        return true;
    ClearChildCollection(*this);
    removeFromParent();
    return false;
}

void f_lajstrom::DisableSummaryControls()
{
    cmdOsszesites->setEnabled(false);
    cbxTablak->setEnabled(false);
    cbxTagozatok->setEnabled(false);
}

// Tables are offered only when no child window is open, the level is 1 to 3 and the unit id is
// nonzero. The division box starts with an entry of code 0, which LoadSummary reads as every
// division, followed by each division with its code. cbxTablak_Change enables the division box
// itself.
bool f_lajstrom::PrepareSummary(int OpenedSTA, int byteLapTipus, int32_t lngLapID, int32_t lngID)
{
    SelectionCommitted = false;
    cbxTablak->clearEntries();
    cbxTagozatok->clearEntries();
    DisableSummaryControls();
    bool offered = false;
    if (OpenedSTA == 0 && byteLapTipus >= 1 && byteLapTipus <= 3 && lngID != 0) {
        const SummaryOffer offer = LoadSummaryOffer(CurrentInstitutionID, byteLapTipus, lngLapID);
        offered = !offer.tables.isEmpty();
        if (offered) {
            for (const QString& table : offer.tables)
                cbxTablak->addEntry(table);
            cbxTablak->setEnabled(true);
            cbxTagozatok->addEntry(QStringLiteral("minden tagozat"));
            cbxTagozatok->setColumn(1, 0, 0);
            for (const SummaryDivision& division : offer.divisions) {
                const int item = cbxTagozatok->count();
                cbxTagozatok->addEntry(division.name);
                cbxTagozatok->setColumn(1, item, division.code);
            }
        }
    }
    SelectionCommitted = true;
    return offered;
}

void f_lajstrom::cbxTablak_Change()
{
    cbxTablak->setSelStart(0);
    if (!SelectionCommitted)
        return;
    if (cbxTablak->listIndex() < 0) {
        cbxTagozatok->setEnabled(false);
        return;
    }
    // Division tables keep Összesítés disabled until a division is chosen; other tables enable it
    // at once.
    if (isDivisionTable(cbxTablak->currentText())) {
        if (cbxTagozatok->listIndex() < 0)
            cmdOsszesites->setEnabled(false);
        cbxTagozatok->setEnabled(true);
        focusControl(cbxTagozatok);
    } else {
        cbxTagozatok->setEnabled(false);
        cmdOsszesites->setEnabled(true);
        focusControl(cmdOsszesites);
    }
}

void f_lajstrom::cbxTagozatok_Change()
{
    cbxTagozatok->setSelStart(0);
    if (SelectionCommitted && cbxTagozatok->listIndex() >= 0) {
        cmdOsszesites->setEnabled(true);
        focusControl(cmdOsszesites);
    }
}

// A table, and for a division table a division (or all of them), is chosen.
bool f_lajstrom::summaryChoiceComplete() const
{
    if (cbxTablak->listIndex() < 0)
        return false;
    return !isDivisionTable(cbxTablak->currentText()) || cbxTagozatok->listIndex() >= 0;
}

// The summary starts at the chosen sheet's level, read from its type code.
void f_lajstrom::cmdOsszesites_Click()
{
    if (!summaryChoiceComplete() || cbxLap->listIndex() < 0)
        return;
    DisableSummaryControls();
    LoadSummary(cbxTablak->currentText(), cbxLap->column(0).toInt(), levelOfType(cbxLap->column(1).toString()));
}

void f_lajstrom::LoadSummary(const QString& strTableName, int32_t lngLapID, int startLevel)
{
    // The register controls stay disabled while a summary window is open.
    for (QWidget* control : std::initializer_list<QWidget*>{fxgLajstrom, cbxLap, cbxTip, cmdMegnyitas, cmdTorles})
        control->setEnabled(false);
    SummaryStartLevel = startLevel;
    SummaryLapID = lngLapID;
    // The first division entry gives 0; any other gives its code, kept in a uint8_t.
    SummaryTagozatID = cbxTagozatok->listIndex() > 0 ? uint8_t(cbxTagozatok->value().toInt()) : 0;
    // These Summary globals are what PrintTableForm reads when a summary window is printed.
    const QString ids = ListDescendantSheetIds(CurrentInstitutionID, startLevel, lngLapID);
    const QString caption = SummaryCaption(lngLapID, startLevel, strTableName, SummaryTagozatID);
    const SummaryTable summary = BuildSummaryTable(strTableName, ids, SummaryTagozatID);
    const TableWindowEntries& entries = tableWindowEntries();
    if (!summary.sql.isEmpty()) {
        // List windows get only the SQL; grid windows get the whole summary.
        if (isListTable(strTableName)) {
            if (entries.openListSummary)
                entries.openListSummary(*this, strTableName, caption, summary.sql);
        } else if (entries.openGridSummary) {
            entries.openGridSummary(*this, strTableName, caption, summary);
        }
    }
    // Nothing opened: the register stays usable.
    if (!IsChildFormOpen(*this, QStringLiteral("f_") + strTableName))
        EnableSummary();
}

// Delete is re-enabled only for a chosen sheet with no sheets under it. Each summary box is
// enabled only if it holds a choice, and Összesítés only when the choice is complete.
void f_lajstrom::EnableSummary()
{
    for (QWidget* control : std::initializer_list<QWidget*>{fxgLajstrom, cbxLap, cbxTip, cmdMegnyitas})
        control->setEnabled(true);
    cmdTorles->setEnabled(cbxLap->listIndex() >= 0
                          && GetChildCount(cbxLap->column(0).toInt(), cbxLap->column(1).toString()) == 0);
    cbxTablak->setEnabled(cbxTablak->listIndex() >= 0);
    cbxTagozatok->setEnabled(cbxTagozatok->listIndex() >= 0);
    cmdOsszesites->setEnabled(summaryChoiceComplete());
    if (cmdOsszesites->isEnabled())
        focusControl(cmdOsszesites);
}
