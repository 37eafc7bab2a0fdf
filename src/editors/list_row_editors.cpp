/*
 * Five list editors, each defined as a ListEditorSpec constant for the shared ListRowEditor: two
 * dormitory forms, doctoral students by discipline and funding, foreign students by country, and
 * language teaching. Three of them need more than their spec and subclass the editor. The doctoral
 * one refreshes the discipline sort keys before its lists load, the foreign one shows the chosen
 * OECD code and draws lines above its totals, and the language one greys the nationality boxes for
 * other languages. Box indices in totals and overrides count through the spec's boxes list,
 * whatever frame a box sits in.
 */
#include "editors/list_row_editor.h"
#include "editors/row_editors.h"

#include "editors/editor_records.h"
#include "platform/twips_widgets.h"

namespace {

const QString kFee = QStringLiteral("Átlagos térítési díj (Ft/fő) :");
const QRect kNameBox(720, 360, 3135, 285);
const QRect kAddressBox(4920, 360, 3135, 285);
const ListFrameDef kDormitoryFrame{QStringLiteral("frameKollegium"), QStringLiteral("Kollégium neve, címe"),
                                   QRect(0, 120, 8295, 855)};

// Every count box is 975 × 285 twips at the given corner.
QRect countBox(int left, int top) { return QRect(left, top, 975, 285); }

QFrame* addSeparatorLine(QWidget* frame, const QString& name, const QRect& twips)
{
    auto* line = new QFrame(frame);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    setTwipsGeometry(line, twips);
    return line;
}

// With textBoxes 2 and firstBoxColumn 1, the name and the address are text in the first two o
// columns, and boxes 2 to 11 are counts. The one total makes box 3, the residents, the own
// students' total (box 4) plus the other institutions' total (box 8): 30 + 12 gives 42. This is
// the only editor here that fills empty count boxes with "0" even after a failed check.
const ListEditorSpec kOwnDormitories{
    QStringLiteral("f_a03t19_seged"),
    QStringLiteral("Saját fenntartású kollégiumban lakó hallgatók száma"),
    8340, 1485, 4170, 5880,
    {kDormitoryFrame,
     {QStringLiteral("frameAlapAdatok"), QStringLiteral("Kollégium alap adatok"), QRect(0, 1080, 8295, 855)},
     {QStringLiteral("frameSajat"), QStringLiteral("Saját hallgatók"), QRect(0, 2040, 4095, 1935)},
     {QStringLiteral("frameMas"), QStringLiteral("Más felsőoktatási intézmény hallgatója"), QRect(4200, 2040, 4095, 1935)}},
    {},
    {
        {0, kNameBox, 120, QStringLiteral("Neve :"), QStringLiteral("Adja meg a kollégium nevét !")},
        {0, kAddressBox, 4320, QStringLiteral("Cime :"), QStringLiteral("Adja meg a kollégium címét !")},
        {1, countBox(2880, 360), 120, QStringLiteral("Férőhelyek száma :"), QStringLiteral("Adja meg a férőhelyek számát !")},
        {1, countBox(7080, 360), 4320, QStringLiteral("Kollégisták száma :"), QStringLiteral("Adja meg a kollégisták számát !")},
        {2, countBox(2880, 360), 120, QStringLiteral("Összesen :"), QStringLiteral("Adja meg a saját hallgatók számát !")},
        {2, countBox(2880, 720), 360, QStringLiteral("ebből nő :"), QStringLiteral("Adja meg a nők számát a saját hallgatókból !")},
        {2, countBox(2880, 1080), 360, QStringLiteral("ebből külföldi :"),
         QStringLiteral("Adja meg a külföldiek számát a saját hallgatókból !")},
        {2, countBox(2880, 1440), 120, kFee, QStringLiteral("Adja meg a saját hallgatók átlagos térítési díját (Ft/fő) !")},
        {3, countBox(2880, 360), 120, QStringLiteral("Összesen :"),
         QStringLiteral("Adja meg a más felsőoktatási intézmény hallgatóinak számát !")},
        {3, countBox(2880, 720), 360, QStringLiteral("ebből nő :"),
         QStringLiteral("Adja meg a nők számát a más felsőoktatási intézmény hallgatóiból !")},
        {3, countBox(2880, 1080), 360, QStringLiteral("ebből külföldi :"),
         QStringLiteral("Adja meg a külföldiek számát a más felsőoktatási intézmény hallgatóiból !")},
        {3, countBox(2880, 1440), 120, kFee,
         QStringLiteral("Adja meg a más felsőoktatási intézmény hallgatóinak átlagos térítési díját (Ft/fő) !")},
    },
    2, 1, {},
    {{3, {4, 8}, {}}},
    true,
};

// There are no totals, so each of the four count boxes, the own students' total included, is typed
// in and checked.
const ListEditorSpec kOtherDormitories{
    QStringLiteral("f_a03t20_seged"),
    QStringLiteral("Egyéb fenntartású kollégiumban lakó hallgatók száma"),
    8340, 1485, 2730, 4560,
    {kDormitoryFrame, {QStringLiteral("frameSajat"), QStringLiteral("Saját hallgatók"), QRect(0, 1080, 8295, 1575)}},
    {},
    {
        {0, kNameBox, 120, QStringLiteral("Neve :"), QStringLiteral("Adja meg a kollégium nevét !")},
        {0, kAddressBox, 4320, QStringLiteral("Cime :"), QStringLiteral("Adja meg a kollégium címét !")},
        {1, countBox(2880, 360), 120, QStringLiteral("Összesen :"), QStringLiteral("Adja meg a saját hallgatók számát !")},
        {1, countBox(2880, 720), 360, QStringLiteral("ebből nő :"), QStringLiteral("Adja meg a nők számát a saját hallgatókból !")},
        {1, countBox(2880, 1080), 360, QStringLiteral("ebből külföldi :"),
         QStringLiteral("Adja meg a külföldiek számát a saját hallgatókból !")},
        {1, countBox(7080, 360), 4320, kFee, QStringLiteral("Adja meg a saját hallgatók átlagos térítési díját (Ft/fő) !")},
    },
    2, 1, {}, {},
    false,
};

// Both doctoral combos show this one message, for whichever of them is found empty first.
const QString kBothChoices = QStringLiteral("A tudományágat és a finanszírozás módját is ki kell választania !");

// All boxes are counts, written from o03 on, because o01 and o02 hold the codes: the discipline's
// Azonosito from list column 2 and the funding mode's Azonosito from list column 1, both as whole
// numbers. The keyColumn of each combo points at the same Azonosito column. Box 3 sums the three
// years, and box 6, Folytató, is box 3 minus the new entrants (4) and the withdrawals (5), as in
// 25 − 4 − 2 = 19. Neither total has a message, so neither is checked.
const ListEditorSpec kDoctoralStudents{
    QStringLiteral("f_a04t02_seged"),
    QStringLiteral("PHD-DLA szervezett képzésben résztvevő hallgatók évfolyam és tudományág szerint"),
    8340, 1485, 3690, 5520,
    {{QStringLiteral("frameTudomanyag"), QStringLiteral("Tudományág és finanszírozási mód"), QRect(0, 120, 8295, 1335)},
     {QStringLiteral("frameEvfolyam"), QStringLiteral("Évfolyam"), QRect(0, 1560, 2895, 1935)},
     {QStringLiteral("frameOsszesen"), QStringLiteral("Az évfolyam összesenből"), QRect(3000, 1560, 5295, 1935)}},
    {
        {QStringLiteral("cbxTudomanyag"), 0, QRect(1800, 360, 3615, 315), 120, QStringLiteral("Tudmányág :"),
         QStringLiteral("SELECT Sorszam, trim(Megnevezes), Azonosito, Sorrend FROM Tudomanyagak ORDER BY rowid"),
         QStringLiteral("20 pt;100 pt;0 pt"), 4, 2, 3, 2, kBothChoices},
        {QStringLiteral("cbxFinanszirozas"), 0, QRect(1800, 840, 2175, 315), 120, QStringLiteral("Finanszírozás módja :"),
         QStringLiteral("SELECT Megnevezes, Azonosito FROM PHDfinanszirozasModok ORDER BY Megnevezes ASC"),
         QStringLiteral("100 pt;0 pt"), 2, 1, 2, 1, kBothChoices},
    },
    {
        {1, countBox(1800, 360), 120, QStringLiteral("Évfolyam I."), QStringLiteral("Adja meg az I.évfolyam létszámát !")},
        {1, countBox(1800, 720), 120, QStringLiteral("Évfolyam II."), QStringLiteral("Adja meg a II.évfolyam létszámát !")},
        {1, countBox(1800, 1080), 120, QStringLiteral("Évfolyam III."), QStringLiteral("Adja meg a III.évfolyam létszámát !")},
        {1, countBox(1800, 1440), 120, QStringLiteral("Összesen :"), QString()},
        {2, countBox(1440, 360), 120, QStringLiteral("Új belépő :"),
         QStringLiteral("Adja meg az évfolyam összesenből az új belépők számát !")},
        {2, countBox(1440, 720), 120, QStringLiteral("Visszalépő :"),
         QStringLiteral("Adja meg az évfolyam összesenből a visszalépők számát !")},
        {2, countBox(1440, 1080), 120, QStringLiteral("Folytató :"), QString()},
        {2, countBox(1440, 1440), 120, QStringLiteral("Nő :"), QStringLiteral("Adja meg az évfolyam összesenből a nők számát !")},
        {2, countBox(4200, 360), 2760, QStringLiteral("Utolsó éves :"),
         QStringLiteral("Adja meg az évfolyam összesenből az utolsó évesek számát !")},
        {2, countBox(4200, 1080), 2760, QStringLiteral("Külföldi összesen :"),
         QStringLiteral("Adja meg az évfolyam összesenből a külföldiek számát !")},
        {2, countBox(4200, 1440), 2760, QStringLiteral("Ebből állandó :"),
         QStringLiteral("Adja meg az évfolyam összesenből azon külföldiek számát, akik állandó lakosok !")},
    },
    0, 3,
    {{QStringLiteral("o01"), 0, 2, true}, {QStringLiteral("o02"), 1, 1, true}},
    {{3, {0, 1, 2}, {}}, {6, {3}, {4, 5}}},
    false,
};

// The country list holds the OECD code and the name; it shows the name and finds a stored code by
// list column 0. Both o01 and o02 get that same trimmed code as text. Box 5 sums the five training
// levels. Box 13, category D, is box 5 minus A1, A2, A3, B, C and E (boxes 8 to 12 and 14), as in
// 50 − 40 = 10, and it comes second because it reads box 5.
const ListEditorSpec kForeignStudents{
    QStringLiteral("f_a04t03_seged"),
    QStringLiteral("Külföldi hallgatók száma"),
    8940, 1485, 4890, 6720,
    {{QStringLiteral("frameKollegium"), QStringLiteral("Ország"), QRect(0, 120, 8895, 855)},
     {QStringLiteral("frameSajat"), QStringLiteral("Hallgatók száma"), QRect(0, 1080, 5295, 3615)},
     {QStringLiteral("Frame1"), QStringLiteral("Ebből ösztöndíj kategóriába tartozók"), QRect(5400, 1080, 3495, 3615)}},
    {
        {QStringLiteral("cbxOrszag"), 0, QRect(1320, 360, 3375, 315), 120, QStringLiteral("Országnév :"),
         QStringLiteral("SELECT trim(OECDkod), trim(OrszagNev) FROM Orszagok ORDER BY OrszagNev"),
         QStringLiteral("30 pt;150 pt"), 2, 2, 1, 0, QStringLiteral("Az országot ki kell választania !")},
    },
    {
        {1, countBox(4200, 360), 120, QStringLiteral("Akkr.isk. rendszerű felsőfokú képzésben résztvevő :"),
         QStringLiteral("Adja meg az akkr.isk.rendszerű felsőfokú képzésben résztvevők számát !")},
        {1, countBox(4200, 720), 120, QStringLiteral("Főiskolai szintű képzésben résztvevő :"),
         QStringLiteral("Adja meg a főiskolai szintű képzésben résztvevők számát !")},
        {1, countBox(4200, 1080), 120, QStringLiteral("Egyetemi szintű képzésben résztvevő :"),
         QStringLiteral("Adja meg az egyetemi szintű képzésben résztvevők számát !")},
        {1, countBox(4200, 1440), 120, QStringLiteral("Szakirányú továbbképzésben résztvevő :"),
         QStringLiteral("Adja meg a szakirányú továbbképzésben résztvevők számát !")},
        {1, countBox(4200, 1800), 120, QStringLiteral("PHD, DLA képzésben résztvevő :"),
         QStringLiteral("Adja meg a PhD,DLA képzésben résztvevők számát !")},
        {1, countBox(4200, 2400), 120, QStringLiteral("Összesen :"), QString()},
        {1, countBox(4200, 2760), 360, QStringLiteral("Ebből nő :"), QStringLiteral("Adja meg az összesenből a nők számát !")},
        {1, countBox(4200, 3120), 360, QStringLiteral("Ebből állandó lakos :"),
         QStringLiteral("Adja meg az összesenből az állandó lakosok számát !")},
        {2, countBox(840, 360), 120, QStringLiteral("A1 :"), QStringLiteral("Adja meg az A1 ösztöndíj kategóriába tartozók számát !")},
        {2, countBox(840, 720), 120, QStringLiteral("A2 :"), QStringLiteral("Adja meg az A2 ösztöndíj kategóriába tartozók számát !")},
        {2, countBox(840, 1080), 120, QStringLiteral("A3 :"), QStringLiteral("Adja meg az A3 ösztöndíj kategóriába tartozók számát !")},
        {2, countBox(840, 1440), 120, QStringLiteral("B :"), QStringLiteral("Adja meg a B ösztöndíj kategóriába tartozók számát !")},
        {2, countBox(840, 1800), 120, QStringLiteral("C :"), QStringLiteral("Adja meg a C ösztöndíj kategóriába tartozók számát !")},
        {2, countBox(840, 2400), 120, QStringLiteral("D :"), QString()},
        {2, countBox(2400, 1800), 1920, QStringLiteral("E :"), QStringLiteral("Adja meg az E ösztöndíj kategóriába tartozók számát !")},
    },
    0, 3,
    {{QStringLiteral("o01"), 0, 0, false}, {QStringLiteral("o02"), 0, 0, false}},
    {{5, {0, 1, 2, 3, 4}, {}}, {13, {5}, {8, 9, 10, 11, 12, 14}}},
    false,
};

// Each message serves two boxes, one in the first learners' row and one in the second.
const QString kForeignLearners = QStringLiteral("Adja meg az idegen nyelvet tanulók számát !");
const QString kNationalityLearners = QStringLiteral("Adja meg a nemzetiségi nyelvet tanulók számát !");

// The language list holds the name, Azonosito and Nemzetisegi. o01 stores the Azonosito from list
// column 1 as a whole number, and boxes 0 to 4 are written from o02 on. Boxes 0 and 2 count the
// foreign-language learners, boxes 1 and 3 the nationality-language learners, and box 4 the
// teachers; there are no totals.
const ListEditorSpec kLanguageTeaching{
    QStringLiteral("f_a04t10_seged"),
    QStringLiteral("Idegennyelv oktatás (nyelvszakos oktatásban részesülők nélkül)"),
    5220, 1845, 4410, 6480,
    {{QStringLiteral("frameKollegium"), QStringLiteral("Nyelv"), QRect(0, 120, 5175, 735)},
     {QStringLiteral("frameSajat(0)"), QStringLiteral("Hallgatók száma"), QRect(0, 960, 5175, 3255)}},
    {
        {QStringLiteral("cbxNyelv"), 0, QRect(2640, 280, 2415, 315), 120, QStringLiteral("Nyelv kiválasztása :"),
         QStringLiteral("SELECT trim(Megnevezes), Azonosito, Nemzetisegi FROM IdegenNyelvek ORDER BY Megnevezes"),
         QStringLiteral("50 pt;0 pt;0 pt"), 3, 1, 2, 1, QStringLiteral("A nyelvet ki kell választania !")},
    },
    {
        {1, countBox(3960, 720), 120, QStringLiteral("Idegen nyelvet tanulók :"), kForeignLearners},
        {1, countBox(3960, 1080), 120, QStringLiteral("Nemzetiségi nyelvet tanulók :"), kNationalityLearners},
        {1, countBox(3960, 1800), 120, QStringLiteral("Idegennyelvet tanulók :"), kForeignLearners},
        {1, countBox(3960, 2160), 120, QStringLiteral("Nemzetiségi nyelvet tanulók :"), kNationalityLearners},
        {1, countBox(3960, 2760), 120, QStringLiteral("Oktatók száma :"), QStringLiteral("Adja meg az oktatók számát !")},
    },
    0, 2,
    {{QStringLiteral("o01"), 0, 1, true}},
    {},
    false,
};

// The discipline list is read after its sort keys were brought up to date.
class DoctoralStudentsEditor : public ListRowEditor {
public:
    DoctoralStudentsEditor() : ListRowEditor(kDoctoralStudents) {}

    void LoadComboBoxes() override
    {
        // The rewrite's result is not checked: a failure has already been shown, and the list
        // loads with the keys as they stand.
        RewriteDisciplineSortKeys();
        ListRowEditor::LoadComboBoxes();
    }
};

// The chosen country's OECD code shows in tbxOECD.
class ForeignStudentsEditor : public ListRowEditor {
public:
    ForeignStudentsEditor() : ListRowEditor(kForeignStudents)
    {
        addLabel(frame(0), QStringLiteral("OECD kód :"), QRect(4920, 360, 1260, 285))->setObjectName(QStringLiteral("labOECD"));
        tbxOECD = new QLineEdit(frame(0));
        tbxOECD->setObjectName(QStringLiteral("tbxOECD"));
        setTwipsGeometry(tbxOECD, QRect(6240, 360, 975, 285));
        tbxOECD->setAlignment(Qt::AlignCenter);
        // Display only: the user cannot type into it.
        tbxOECD->setEnabled(false);
        // Tab runs from C to E and then to D, since E stands beside C while the computed D stands
        // below them.
        setTabOrder(tbxAdatok(12), tbxAdatok(14));
        setTabOrder(tbxAdatok(14), tbxAdatok(13));
        // The totals stand under a line.
        addSeparatorLine(frame(1), QStringLiteral("Line1"), QRect(120, 2220, 5055, 30));
        addSeparatorLine(frame(2), QStringLiteral("Line2"), QRect(120, 2220, 3255, 30));
    }

    QLineEdit* tbxOECD;

protected:
    void choiceShown(int comboIndex) override
    {
        ChoiceBox* box = combo(comboIndex);
        // Runs after a load and after each commit: shows the combo's value while an entry is
        // chosen, and clears the box otherwise.
        tbxOECD->setText(box->listIndex() >= 0 ? box->value().toString() : QString());
    }
};

// Boxes 1 and 3 count the learners of a nationality language.
class LanguageTeachingEditor : public ListRowEditor {
public:
    LanguageTeachingEditor() : ListRowEditor(kLanguageTeaching)
    {
        // The object names are Label1(1) for "Első" and Label1(0) for "Második".
        addLabel(frame(1), QStringLiteral("Első"), QRect(120, 360, 1200, 285))->setObjectName(QStringLiteral("Label1(1)"));
        addLabel(frame(1), QStringLiteral("Második"), QRect(120, 1455, 1200, 285))->setObjectName(QStringLiteral("Label1(0)"));
        // Separator lines; the one under "Második" stays hidden behind its heading.
        for (int i : {0, 1})
            addSeparatorLine(frame(1), QStringLiteral("frameSummary(%1)").arg(i), QRect(120, i == 0 ? 2565 : 1560, 4935, 30))
                ->setVisible(i == 0);
    }

protected:
    // A stored language that the list lacks leaves the boxes as loaded, greyed.
    void choiceShown(int comboIndex) override
    {
        ChoiceBox* box = combo(comboIndex);
        // Column 2 is Nemzetisegi; when nothing is chosen, the language counts as not a
        // nationality one.
        const bool nationality = box->listIndex() >= 0 && box->column(2).toBool();
        for (int i : {1, 3}) {
            tbxAdatok(i)->setEnabled(nationality);
            // A chosen non-nationality language zeroes boxes 1 and 3, so the save stores 0 there;
            // with no choice they are greyed but keep their text.
            if (!nationality && box->listIndex() >= 0)
                tbxAdatok(i)->setText(QStringLiteral("0"));
        }
    }

    void commitStep(int comboIndex) override
    {
        ListRowEditor::commitStep(comboIndex);
        ChoiceBox* box = combo(comboIndex);
        // Runs after the base has moved the focus, and puts the caret after the combo's text
        // instead of at the start where enterInCombo set it.
        box->setSelStart(int(box->currentText().size()));
    }

    // Greyed nationality boxes pass the check, but an empty one still becomes "0" in the zero fill
    // that follows.
    bool checkSkipped(int index) const override { return (index == 1 || index == 3) && !tbxAdatok(index)->isEnabled(); }
};

} // namespace

// Each factory returns a new editor; the two dormitory editors need nothing beyond their spec.
RowEditorBase* makeOwnDormitoriesEditor() { return new ListRowEditor(kOwnDormitories); }
RowEditorBase* makeOtherDormitoriesEditor() { return new ListRowEditor(kOtherDormitories); }
RowEditorBase* makeDoctoralStudentsEditor() { return new DoctoralStudentsEditor; }
RowEditorBase* makeForeignStudentsEditor() { return new ForeignStudentsEditor; }
RowEditorBase* makeLanguageTeachingEditor() { return new LanguageTeachingEditor; }
