/*
 * Lets the user pick a sheet of the current institution, then one of its offered tables or the all
 * entry, and prints it. Form_Load fills the sheet box once. Choosing a sheet refills the table box
 * and records the sheet's kapcs1 and type, and Command1_Click checks both boxes before printing
 * and closing.
 */
#include "printing/print_dialog.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "engine/choice_box.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"
#include "printing/print_batches.h"
#include "printing/table_print.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Always item 0 of the table box; Command1_Click treats position 0, not this text, as the order to
// print the whole set.
const QString kAll = QStringLiteral(" - összes - ");

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    setTwipsGeometry(l, twips);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    setTwipsGeometry(b, twips);
    return b;
}

} // namespace

PrintDialog::PrintDialog(QWidget* parent) : ChildWindow(QStringLiteral("lapnyomta"), parent)
{
    setWindowTitle(QStringLiteral("Adatlap/tábla nyomtatása"));
    setSizableBorder(false);
    setFixedSize(twipsSize(4812, 1632));
    label(this, QStringLiteral("Label1"), QStringLiteral("Lapszám kiválasztása :"), QRect(75, 225, 1815, 315));
    ComboBox1 = new ChoiceBox(ChoiceBox::Kind::DropDownList, this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    setTwipsGeometry(ComboBox1, QRect(2100, 225, 2640, 315));
    // Columns follow Form_Load's fill order: 0 is l_id, 1 lap_tip, 2 Nev_01, 3 kapcs1.
    ComboBox1->setColumnWidths(QStringLiteral("1 pt;300 pt;50 pt;30 pt"), 4);
    ComboBox1->setTextColumn(1);
    ComboBox1->setBoundColumn(1);
    label(this, QStringLiteral("Label2"), QStringLiteral("Tábla kiválasztása :"), QRect(75, 750, 1815, 240));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Editable so that a table name can be typed; NoInsert keeps typed text out of the list, and
    // the box stays disabled until a sheet with offered tables is chosen.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEnabled(false);
    setTwipsGeometry(Combo1, QRect(2100, 675, 2640, 315));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"), QRect(2100, 1125, 1215, 390));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("&Mégsem"), QRect(3450, 1125, 1215, 390));
    connect(Command1, &QPushButton::clicked, this, &PrintDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(ComboBox1, &ChoiceBox::Change, this, &PrintDialog::ComboBox1_Change);
    Form_Load();
}

void PrintDialog::Form_Load()
{
    SharedConnectionScope connection;
    // When the scope reports no connection held, the sheet box stays empty.
    if (!connection.held())
        return;
    const Recordset rows = sql::query(QStringLiteral("SELECT l_id, lap_tip, Nev_01, kapcs1 FROM LajstromUnion WHERE int_id = ? "
                                                     "ORDER BY l_id;"),
                                      {CurrentInstitutionID});
    // The blocker lasts to the end of the method, so neither adding rows nor the final
    // setListIndex(-1) fires Change.
    const QSignalBlocker quiet(ComboBox1);
    for (const QVariantList& row : rows.rows()) {
        ComboBox1->addEntry(row.value(0));
        const int index = ComboBox1->count() - 1;
        for (int column = 1; column < 4; ++column)
            ComboBox1->setColumn(column, index, row.value(column));
    }
    ComboBox1->setListIndex(-1);
}

void PrintDialog::ComboBox1_Change()
{
    if (ComboBox1->listIndex() < 0)
        return;
    // Stored before the offered check, while the type and the table box change only when the type
    // has offered tables.
    SelectedKapcsID = ComboBox1->column(3).toInt();
    const QString type = ComboBox1->column(1).toString();
    const QStringList tables = OfferedTables(type);
    if (tables.isEmpty())
        return;
    SelectedSheetType = type;
    Combo1->setEnabled(true);
    Combo1->clear();
    Combo1->addItem(kAll);
    Combo1->addItems(tables);
    Combo1->setEditText(kAll);
}

void PrintDialog::Command1_Click()
{
    bool valid = true;
    // Both checks run, so both messages can appear and focus ends on the last box that failed.
    if (ComboBox1->listIndex() < 0) {
        MsgBox(QStringLiteral("Kérem válasszon ki egy adatlapot !"), MsgButtons::Ok, MsgIcon::Warning,
               QStringLiteral("Adatlap választás"));
        ComboBox1->setFocus();
        valid = false;
    }
    if (Combo1->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Kérem válasszon ki egy táblát !"), MsgButtons::Ok, MsgIcon::Warning,
               QStringLiteral("Tábla választás"));
        if (Combo1->isEnabled())
            Combo1->setFocus();
        else
            ComboBox1->setFocus();
        valid = false;
    }
    if (!valid)
        return;
    const QString typed = Combo1->currentText().trimmed();
    int entry = -1;
    // The comparison trims and ignores case, so "A04T06" matches "a04t06"; when several items
    // match, the last one wins.
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            entry = i;
    if (entry < 0) {
        MsgBox(QStringLiteral("Kérem válasszon ki egy táblát !"), MsgButtons::Ok, MsgIcon::Warning,
               QStringLiteral("Tábla választás"));
        return;
    }
    const int32_t sheet = ComboBox1->column(0).toInt();
    if (entry == 0)
        PrintDataSheetWithTables(sheet, SelectedKapcsID, SelectedSheetType, false);
    else
        PrintTable(Combo1->itemText(entry), sheet, 0, 0, 1, 1, false);
    closeWindow();
}

void ShowPrintDialog()
{
    auto* dialog = new PrintDialog;
    dialog->showWindow();
    dialog->restoreAndFocus();
}
