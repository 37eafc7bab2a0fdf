/*
 * Lets the user pick the register sheet that a received package attaches under, checks the pick
 * against the package's level and node, and runs the attach. The file chooser fills the public
 * fields and calls combotolt before the window is shown. Command1_Click reads those fields, finds
 * the parent l_id and any copy already attached, then asks, backs up and attaches in that order. A
 * single instance is kept through a guarded pointer that empties itself when the window is
 * destroyed.
 */
#include "transfer/drydock.h"

#include "core/globals.h"
#include "core/unit_id.h"
#include "engine/choice_box.h"
#include "engine/open_windows.h"
#include "exchange/data_file.h"
#include "exchange/data_file_loader.h"
#include "exchange/safety_backup.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/twips_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// What a package of each level hangs under and how an attached copy is found.
struct LevelRule {
    // parentType is the lap_tip of the sheets a package may hang under; leadingDigits is how many
    // leading characters of the parent's id must match the package's node id.
    QString parentType;
    int leadingDigits;
    QString attachedQuery; // parameters: the parent's l_id, the node (or division code)
};

// Only levels 2 to 4 have a rule, at index level - 2. Any other level gets null, so combotolt adds
// nothing and Command1_Click refuses the file. Example: level 3 uses sta2kar parents and compares
// 5 digits.
const LevelRule* ruleOf(uint8_t level)
{
    static const LevelRule rules[] = {
        {QStringLiteral("sta1int"), 3, QStringLiteral("SELECT l_id FROM sta2kar WHERE kapcs1 = ? AND a02g01c01 = ?")},
        {QStringLiteral("sta2kar"), 5, QStringLiteral("SELECT l_id FROM sta3kep WHERE kapcs1 = ? AND a03g02c01 = ?")},
        {QStringLiteral("sta3kep"), 7, QStringLiteral("SELECT l_id FROM sta4tag WHERE kapcs1 = ? AND a04g02c01 = ?")},
    };
    return level >= 2 && level <= 4 ? &rules[level - 2] : nullptr;
}

void refuse(const QString& text)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("Betöltés"));
}

QPointer<drydock>& openAttachWindow()
{
    static QPointer<drydock> window;
    return window;
}

} // namespace

drydock::drydock(QWidget* parent) : ChildWindow(QStringLiteral("drydock"), parent)
{
    setWindowTitle(QStringLiteral("Adatfogadás"));
    setSizableBorder(false);
    auto* label = new QLabel(
        QStringLiteral("Kérem válassza ki a lapot amelyikhez csatlakoztatni szeretné a beküldött állomány adatait."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    setTwipsGeometry(label, QRect(0, 0, 4590, 540));
    Combo1 = new ChoiceBox(ChoiceBox::Kind::Editable, this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setColumnWidths(QStringLiteral("50 pt;220 pt;0 pt"), 3);
    Combo1->setTextColumn(1);
    Combo1->setBoundColumn(3);
    setTwipsGeometry(Combo1, QRect(0, 600, 4590, 315));
    Command1 = new QPushButton(QStringLiteral("&Csatlakoztat"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    setTwipsGeometry(Command1, QRect(1875, 1050, 1215, 390));
    Command2 = new QPushButton(QStringLiteral("&Mégsem"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    setTwipsGeometry(Command2, QRect(3225, 1050, 1215, 390));
    setClientSizeTwips(4584, 1524);
    connect(Command1, &QPushButton::clicked, this, &drydock::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void drydock::combotolt(uint8_t level)
{
    const LevelRule* rule = ruleOf(level);
    if (!rule)
        return;
    SqlResult result;
    const Recordset parents = sql::query(
        QStringLiteral("SELECT l_id, azonosito, nev_01 FROM LajstromUnion WHERE lap_tip = ?"), {rule->parentType}, &result);
    // Each row becomes one entry: the formatted unit id, then nev_01 in column 1 and l_id in
    // column 2.
    for (const QVariantList& row : parents.rows()) {
        const int item = Combo1->count();
        Combo1->addEntry(formatUnitId(row.value(1).toInt()));
        Combo1->setColumn(1, item, row.value(2).toString());
        Combo1->setColumn(2, item, row.value(0).toLongLong());
    }
}

void drydock::Command1_Click()
{
    const LevelRule* rule = ruleOf(oszt);
    if (!rule) {
        refuse(QStringLiteral("Nem betölthető állomány !"));
        return;
    }
    QString typed = Combo1->currentText();
    // Dashes and spaces are dropped so an id typed or listed as "000-00-00" turns into plain
    // digits; one to seven digits then pass.
    typed.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    static const QRegularExpression unitDigits(QStringLiteral("^[0-9]{1,7}$"));
    const auto badParent = [this] {
        refuse(QStringLiteral("Hibás lapazonosító !"));
        Combo1->setFocus();
    };
    if (!unitDigits.match(typed).hasMatch()) {
        badParent();
        return;
    }
    const int32_t parentUnit = typed.toInt();
    SqlResult result;
    const Recordset parent = sql::query(
        QStringLiteral("SELECT l_id FROM LajstromUnion WHERE azonosito = ? AND lap_tip = ? ORDER BY l_id"),
        {parentUnit, rule->parentType}, &result);
    if (!result.ok || parent.eof()) {
        badParent();
        return;
    }
    // The first row, the lowest l_id under ORDER BY, is kept as csatlka even if a later check
    // refuses the package.
    csatlka = parent.value(0).toInt();
    // Example: at level 2 the first 3 characters of the typed id must equal the first 3 of
    // DataFileId7(intei).
    if (typed.left(rule->leadingDigits) != DataFileId7(intei).left(rule->leadingDigits)) {
        refuse(QStringLiteral("Nem csatlakoztatható állomány !  Hibás intézményazonosító !"));
        return;
    }
    // A level-4 package is looked up by its division code tagoazo, the others by the node id
    // intei; a failed query ends the click without a message.
    const Recordset attached = sql::query(rule->attachedQuery, {csatlka, oszt == 4 ? int32_t(tagoazo) : intei}, &result);
    if (!result.ok)
        return;
    // replaced is 0 when nothing is attached yet, which leads to the attach question; otherwise it
    // is the l_id of the copy to overwrite, and the question asks about overwriting.
    const int32_t replaced = attached.eof() ? 0 : attached.value(0).toInt();
    // The register stays usable beside this window and the chooser: a sheet
    // opened meanwhile would hold ids the attach renumbers or replaces.
    if (!MayRunBesideRegister(RegisterOnlyWork::PackageReceive, {this, chooser.data()}))
        return;
    const QString question = replaced == 0
        ? QStringLiteral("Valóban csatlakoztatja az adatokat a(z) ") + formatUnitId(parentUnit) + QStringLiteral(" -hoz ?")
        : QStringLiteral("Valóban felülírja az adatokat a(z) ") + formatUnitId(intei) + QStringLiteral(" -vel ?");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Betöltés")) != MsgResult::Yes)
        return;
    // The backup runs after the user agreed and before anything changes. A failed backup or an
    // AttachPackage result of 0 stops before the success message and leaves both windows open.
    if (!BackUpCurrentInstitution())
        return;
    if (AttachPackage(oszt, intei, fanev, csatlka, replaced) == 0)
        return;
    MsgBox(QStringLiteral("A betöltés sikeresen végrehajtva !"), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Betöltés"));
    // The chooser may already be gone, and the guarded pointer is then null.
    if (chooser)
        chooser->closeWindow();
    closeWindow();
}

drydock* OpenAttachWindow()
{
    QPointer<drydock>& window = openAttachWindow();
    // A new window is only created here; filling and showing it are left to the caller.
    if (!window)
        window = new drydock;
    return window;
}
