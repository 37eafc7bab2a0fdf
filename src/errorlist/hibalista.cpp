/*
 * The error list window. It loads the current institution's error rows from the hibalista table
 * into a read-only grid with six columns. It has two modes: mode 1 lists the errors with Print and
 * Close buttons, and mode 3 is the submission check, with a delivery button, a critical-error
 * count and an explanation. reload picks the mode and lays out the columns, then fillRows fills
 * the grid and enables delivery only when it found no rows. Ctrl+Alt+NumLock opens the jelszo
 * answer dialog; its accepted number enables delivery and sets the allowed count that felad_Click
 * compares with the row count.
 */
#include "errorlist/hibalista.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/main_hooks.h"
#include "errorlist/jelszo.h"
#include "exchange/data_file_writer.h"
#include "platform/database.h"
#include "platform/grid_cells.h"
#include "platform/messages.h"
#include "platform/print_folder.h"
#include "platform/status.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Height given to every filled row.
constexpr int kRowHeight = 500; // twips
constexpr int kColumnCount = 6;
// Grid column 3 takes the query's sor_idk. It is hidden, and its designed width is 0.
constexpr int kHiddenColumn = 3;

// Widths in twips; the description column is set by the mode.
constexpr int kFixedWidths[kColumnCount - 1] = { 700, 700, 1000, 0, 1000 };

// Only the heading of the hidden column depends on the mode.
QStringList headings(bool submission)
{
    return { QStringLiteral("Sorszám"), QStringLiteral("Hibakód"), QStringLiteral("Lapszám(ok)"),
        submission ? QStringLiteral("Sor(ok)") : QStringLiteral("Érintett cellák"), QStringLiteral("Táblá(k) neve"),
        QStringLiteral("Hiba leírása") };
}

// A control made from its parent alone.
template <typename Widget> Widget* place(Widget* widget, const char* name, const QRect& twips)
{
    // Positions and sizes are given in twips and converted by setTwipsGeometry.
    widget->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(widget, twips);
    return widget;
}

QTableWidgetItem* cellItem(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    // Without the editable flag, cells can be selected but never edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

hibalista::hibalista()
    : ErrorListWindow(QStringLiteral("hibalista"))
{
    setWindowTitle(QStringLiteral("Hibalista"));
    designPages(11520, 1300, 6300);
    setTwipsGeometry(velmarlogo, QRect(8535, 90, 2985, 675));
    felirat(1)->setText(QStringLiteral("Hibalista"));
    setTwipsGeometry(felirat(1), QRect(0, 330, 5355, 465));
    setTwipsGeometry(felirat(2), QRect(0, 0, 8400, 315));
    setTwipsGeometry(felirat(0), QRect(9000, 810, 1935, 435));

    hiblist = place(new QTableWidget(pbxMainFront), "hiblist", QRect(0, 0, 11520, 4560));
    hiblist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hiblist->setSelectionBehavior(QAbstractItemView::SelectRows);
    hiblist->setWordWrap(true);
    useGridCells(hiblist);
    hiblist->verticalHeader()->hide();
    // An initial layout with list-mode headings; reload lays out the columns again for the chosen
    // mode.
    setColumns(7550, false);

    // This frame and feladframe share one rectangle; reload shows exactly one of them.
    hibaframe = place(new QFrame(pbxMainFront), "hibaframe", QRect(0, 4680, 11520, 1560));
    nyomtat = addTwipsControl<QPushButton>(
        hibaframe, QStringLiteral("nyomtat"), QStringLiteral("&Nyomtat"), QRect(120, 240, 1500, 420));
    bezar = addTwipsControl<QPushButton>(
        hibaframe, QStringLiteral("bezar"), QStringLiteral("&Bezár"), QRect(1740, 240, 1500, 420));
    addTwipsControl<QLabel>(hibaframe, QStringLiteral("Label1"),
        QStringLiteral("A megjelenített hibalista nyomtatása."), QRect(3420, 300, 5000, 300));

    feladframe = place(new QFrame(pbxMainFront), "feladframe", QRect(0, 4680, 11520, 1560));
    felad = addTwipsControl<QPushButton>(
        feladframe, QStringLiteral("felad"), QStringLiteral("&Adatfeladás"), QRect(120, 240, 1800, 420));
    megsem3 = addTwipsControl<QPushButton>(
        feladframe, QStringLiteral("megsem3"), QStringLiteral("&Mégsem"), QRect(120, 780, 1800, 420));
    kritframe = addTwipsControl<QGroupBox>(
        feladframe, QStringLiteral("Frame1"), QStringLiteral("Kritikus hibák száma"), QRect(2100, 120, 2100, 1080));
    hibacount
        = addTwipsControl<QLineEdit>(kritframe, QStringLiteral("hibacount"), QString(), QRect(300, 420, 1500, 420));
    hibacount->setReadOnly(true);
    hibacount->setEnabled(false);
    hibacount->setAlignment(Qt::AlignCenter);
    szov_magyaraz
        = addTwipsControl<QLabel>(feladframe, QStringLiteral("szov_magyaraz"), QString(), QRect(4380, 120, 7020, 1320));
    szov_magyaraz->setWordWrap(true);
    szov_magyaraz->setAlignment(Qt::AlignCenter);
    // A hidden holder for the allowed critical count. It starts at 0, so with no accepted answer
    // only an empty list passes the delivery check.
    krihidb
        = addTwipsControl<QLineEdit>(feladframe, QStringLiteral("krihidb"), QStringLiteral("0"), QRect(0, 0, 600, 300));
    krihidb->hide();

    connect(felad, &QPushButton::clicked, this, &hibalista::felad_Click);
    connect(nyomtat, &QPushButton::clicked, this, &hibalista::nyomtat_Click);
    connect(bezar, &QPushButton::clicked, this, &hibalista::closeWindow);
    connect(megsem3, &QPushButton::clicked, this, &hibalista::closeWindow);

    // The window sees the keys before its controls do.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a control added later does not pass
    // its keys here.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    if (QMdiArea* area = mdiHost())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            // Taking the focus back is deferred to the event loop, so the other subwindow's
            // activation finishes first.
            if (KeepFocus && activated && subWindow() && activated != subWindow())
                QTimer::singleShot(0, this, &hibalista::takeFocusBack);
        });
}

void hibalista::setColumns(int descriptionWidth, bool submission)
{
    hiblist->setColumnCount(kColumnCount);
    hiblist->setHorizontalHeaderLabels(headings(submission));
    // The designed widths were measured in narrower fonts: a heading that does
    // not fit widens its column, and the description gives up the room.
    int description = twipsToPixels(descriptionWidth);
    for (int c = 0; c < kColumnCount - 1; ++c) {
        // The hidden column ignores its heading and keeps width 0.
        const int width = std::max(twipsToPixels(kFixedWidths[c]),
                                   c == kHiddenColumn ? 0 : hiblist->horizontalHeader()->sectionSizeHint(c));
        // If column 2's 1000 twips come to 67 pixels and its heading needs 80, the column gets 80
        // and the description loses 13.
        description -= width - twipsToPixels(kFixedWidths[c]);
        hiblist->setColumnWidth(c, width);
    }
    hiblist->setColumnWidth(kColumnCount - 1, description);
    hiblist->setColumnHidden(kHiddenColumn, true);
}

// Modes other than 1 and 3 are recorded in ListMode but only clear the status text; the grid and
// frames stay as they were.
void hibalista::reload(int um, bool /*vetit*/)
{
    ShowStatusText(QStringLiteral("Hibalista feltöltés..."));
    ListMode = um;
    const bool submission = um == 3;
    if (um != 1 && !submission) {
        ShowStatusText(QString());
        return;
    }
    // The focus is held only while the submission check is showing.
    KeepFocus = submission;
    setColumns(submission ? 7550 : 7650, submission);
    hibaframe->setVisible(!submission);
    feladframe->setVisible(submission);
    setWindowTitle(QStringLiteral("Hibalista"));
    // In list mode the user may drag column and row sizes; the submission mode leaves the resize
    // mode unchanged.
    if (!submission) {
        hiblist->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        hiblist->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    }
    fillRows(submission);
    ShowStatusText(QString());
}

void hibalista::fillRows(bool submission)
{
    // Delivery is switched off first, so a failed load or a non-empty list leaves it disabled.
    hiblist->clearContents();
    hiblist->setRowCount(0);
    felad->setEnabled(false);

    const SharedConnectionScope connection;
    SqlResult result;
    const Recordset rows = sql::query(QStringLiteral("SELECT hibakod, lap_idk, sor_idk, tbl_nevek, hiba FROM hibalista "
                                                     "WHERE int_id = ? ORDER BY sor_idk"),
        { CurrentInstitutionID }, &result);
    // If the load fails, the grid stays empty and the count and explanation are cleared.
    if (!connection.held() || !result.ok) {
        MsgBox(QStringLiteral("Hiba történt a hibalista betöltésekor!"), MsgButtons::Ok, MsgIcon::Critical,
            QStringLiteral("Hibalista"));
        hibacount->clear();
        szov_magyaraz->clear();
        return;
    }
    for (const QVariantList& row : rows.rows()) {
        const int r = hiblist->rowCount();
        hiblist->insertRow(r);
        hiblist->setRowHeight(r, twipsToPixels(kRowHeight));
        // Column 0 numbers the rows from 1, in the query's order by sor_idk.
        hiblist->setItem(r, 0, cellItem(QString::number(r + 1), Qt::AlignCenter));
        for (int c = 1; c < kColumnCount; ++c) {
            // Only the description column reads from the top left, since its text wraps; every
            // other column is centred.
            const Qt::Alignment alignment = c == kColumnCount - 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter;
            // Query column c - 1 goes to grid column c, because column 0 holds the row number.
            hiblist->setItem(r, c, cellItem(row.value(c - 1).toString(), alignment));
        }
    }
    // List mode stops here and leaves the count and explanation as they were.
    if (!submission)
        return;
    const int count = hiblist->rowCount();
    // Any row blocks delivery; only an empty list enables the button.
    if (count > 0) {
        szov_magyaraz->setText(QStringLiteral("A globális hibavizsgálat kritikus hibá(ka)t talált, "
                                              "mely(ek) miatt az adatfeladás nem lehetséges. Előszőr "
                                              "javítsa ki a fent felsorolt kritikus hibá(ka)t, majd "
                                              "ismételje meg az adatfeladást!"));
    } else {
        szov_magyaraz->setText(QStringLiteral("A globális hibavizsgálat nem talált kritikus hibát, "
                                              "így az ADATFELADÁS gomb megnyomásával elkészítheti az "
                                              "Velmarba eljuttatandó fájl(oka)t. "));
        felad->setEnabled(true);
    }
    // Every error row counts as a critical error.
    hibacount->setText(QString::number(count));
}

// The delivery steps stop at the first failure: a chosen institution, a count that matches the
// answer code, the user's confirmation, then the data file written.
void hibalista::felad_Click()
{
    if (CurrentInstitutionID == 0) {
        MsgBox(QStringLiteral("Nincs kiválasztott intézménykód!"), MsgButtons::Ok, MsgIcon::Information,
            QStringLiteral("Adatátadási hiba"));
        return;
    }
    // For example, two rows on screen and an accepted answer of 2 pass; with no answer the allowed
    // count is 0.
    if (hibacount->text().toInt() != krihidb->text().toInt()) {
        MsgBox(QStringLiteral("A válaszkód alapján megállapított kritikus hibák száma eltér a "
                              "tényleges kritikus hibák számától! Kérem, kérjen új kódot a helyes darabszámhoz!"),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Sikertelen adatátadás"));
        return;
    }
    if (MsgBox(QStringLiteral("Biztosan elindítja az adatátadást?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Adatátadás"))
        != MsgResult::Yes)
        return;
    // The writer shows its own messages; the window stays open when no file
    // was written, so the delivery can be tried again.
    if (!WriteDataFile(CurrentInstitutionID, EnteringParty, true, true, 0, QString(), 0))
        return;
    // ListMode is set to 0 before the close, so QueryUnload no longer asks about leaving without
    // delivery.
    ListMode = 0;
    closeWindow();
}

// The print asks for confirmation and needs a writable print folder. The print itself runs through
// the main window's hook, and nothing prints if the hook is unset.
void hibalista::nyomtat_Click()
{
    if (MsgBox(QStringLiteral("Biztosan ki akarja nyomtatni a hibalistát?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Hibalista nyomtatása"))
        != MsgResult::Yes)
        return;
    if (!PrintFolderWritable()) {
        MsgBox(
            QStringLiteral("Nincs telepített nyomtató!"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Nyomtatás"));
        return;
    }
    if (mainWindowHooks().printErrorList)
        mainWindowHooks().printErrorList(CurrentInstitutionID);
}

// The dialog is a child of this window. Its accepted answer enables delivery even when error rows
// exist, and stores the allowed count for felad_Click to compare.
jelszo* hibalista::showAnswerDialog()
{
    auto* dialog = new jelszo(this);
    connect(dialog, &jelszo::answerAccepted, this, [this](int allowed) {
        felad->setEnabled(true);
        krihidb->setText(QString::number(allowed));
    });
    dialog->show();
    return dialog;
}

bool hibalista::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        // The chord is caught on the window and on every filtered control, and it is consumed so
        // no control acts on it.
        if (key->key() == Qt::Key_NumLock && held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier)) {
            showAnswerDialog();
            return true;
        }
    }
    return ErrorListWindow::eventFilter(watched, event);
}

void hibalista::takeFocusBack()
{
    // Everything is checked again when the timer fires, since the mode or the active window may
    // have changed since it was scheduled.
    if (KeepFocus && subWindow() && mdiHost() && mdiHost()->activeSubWindow() != subWindow())
        restoreAndFocus();
}

bool hibalista::QueryUnload()
{
    // True refuses the close. With delivery possible in submission mode, any answer other than Yes
    // keeps the window open.
    if (ListMode == 3 && felad->isEnabled()) {
        MessageRequest question { QStringLiteral("Biztosan ki akar lépni adatfeladás nélkül?"),
            QStringLiteral("Hibalista bezárása"), MsgButtons::YesNo, MsgIcon::Question, 1 };
        if (messages().show(question) != MsgResult::Yes)
            return true;
    }
    // Cleared before the base close, so activations during the close do not pull the focus back
    // here.
    KeepFocus = false;
    return ErrorListWindow::QueryUnload();
}

void InstallErrorListWindow()
{
    // Each request from the factory builds a new window.
    setErrorListFactory([] { return new hibalista; });
}
