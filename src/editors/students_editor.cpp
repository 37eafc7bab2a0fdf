/*
 * Builds one pair editor with two halves: half 0 for a major and half 1 for a major pair. Each
 * half gets a search row, a training-type combo and a language combo, program-type options,
 * teacher marks, and sixteen number boxes placed from kBoxes. The class then overrides the
 * PairEditor hooks: list loading, defaults, enabling after a search, totals, copying half 0 into
 * half 1, and turning controls into stored values and back. Box k of half h is box 16*h + k
 * throughout, so half 1 owns boxes 16 to 31. The constructor builds every control before it calls
 * Form_Load.
 */
#include "editors/pair_editor.h"
#include "editors/row_editors.h"

#include "editors/derived_boxes.h"
#include "engine/cell_navigation.h"
#include "engine/table_helper_widgets.h"
#include "platform/twips_widgets.h"

#include <QTimer>

namespace {

// The prompt list is keyed by box index within a half. Indexes 6 and 9 have no prompt, and they
// are the two boxes ComputeTotals writes. The {6, 9} pair in the spec names the same two indexes.
const PairEditorSpec kStudents{
    QStringLiteral("f_a04t01_seged"),
    CodeKind::Majors,
    PairTableInfo{QStringLiteral("a04t01"), QStringLiteral("o05"), 22},
    16,
    9,
    {6, 9},
    QStringLiteral("cbxSzak"),
    QStringLiteral("optProgramTipus"),
    QStringLiteral("300 pt"),
    0,
    {
        {0, QStringLiteral("Adja meg az I.évfolyam létszámát !")},
        {1, QStringLiteral("Adja meg a II.évfolyam létszámát !")},
        {2, QStringLiteral("Adja meg a III.évfolyam létszámát !")},
        {3, QStringLiteral("Adja meg a IV.évfolyam létszámát !")},
        {4, QStringLiteral("Adja meg az V.évfolyam létszámát !")},
        {5, QStringLiteral("Adja meg a VI.évfolyam létszámát !")},
        {7, QStringLiteral("Adja meg az évfolyam összesenből az új belépők számát !")},
        {8, QStringLiteral("Adja meg az évfolyam összesenből a visszalépők számát !")},
        {10, QStringLiteral("Adja meg az évfolyam összesenből a nők számát !")},
        {11, QStringLiteral("Adja meg az évfolyam összesenből az utolsó évesek számát !")},
        {12, QStringLiteral("Adja meg az évfolyam összesenből az első szakképesítéssel vagy oklevéllel rendelkezők számát !")},
        {13, QStringLiteral("Adja meg az évfolyam összesenből az államilag finanszírozottak számát !")},
        {14, QStringLiteral("Adja meg az évfolyam összesenből a külföldiek számát !")},
        {15, QStringLiteral("Adja meg az évfolyam összesenből azon külföldiek számát, akik állandó lakosok !")},
    },
};

// Box k of a half: its frame (0 the years, 1 the breakdown), place and label.
// A long label with no box under it wraps onto a second line.
struct BoxPlace {
    // Selects the group box that holds the box: 0 for the years frame, 1 for the breakdown frame.
    int frame;
    // Twips inside that frame. The label's width is left - labelLeft - 60. For box 0 that is 360 -
    // 120 - 60 = 180, and for box 11 it is 3480 - 2160 - 60 = 1260.
    int left;
    int top;
    // A value of -1 places no label beside the box. Box 6 has -1, and buildHalf gives it a label
    // above instead.
    int labelLeft;
    QString label;
    // Only boxes 12 and 13 wrap. The next box in their column sits 720 twips lower rather than
    // 360, which leaves a free row for the label's second line.
    bool wraps = false;
};
// Index k is box k of a half. The years column stands at left 360 in frame 0. The breakdown fills
// two columns, at 1320 and 3480, in frame 1.
const BoxPlace kBoxes[16] = {
    {0, 360, 360, 120, QStringLiteral("I.")},
    {0, 360, 720, 120, QStringLiteral("II.")},
    {0, 360, 1080, 120, QStringLiteral("III.")},
    {0, 360, 1440, 120, QStringLiteral("IV.")},
    {0, 360, 1800, 120, QStringLiteral("V.")},
    {0, 360, 2160, 120, QStringLiteral("VI.")},
    {0, 360, 3285, -1, QStringLiteral("Összesen :")},
    {1, 1320, 360, 120, QStringLiteral("Új belépő :")},
    {1, 1320, 720, 120, QStringLiteral("Visszalépő :")},
    {1, 1320, 1080, 120, QStringLiteral("Folytató :")},
    {1, 1320, 1440, 120, QStringLiteral("Nő :")},
    {1, 3480, 360, 2160, QStringLiteral("Utolsó éves :")},
    {1, 3480, 720, 2160, QStringLiteral("Első szakkép. vagy oklevél :"), true},
    {1, 3480, 1440, 2160, QStringLiteral("Államilag finansz.:"), true},
    {1, 3480, 2160, 2160, QStringLiteral("Külföldi össz. :")},
    {1, 3480, 2520, 2160, QStringLiteral("Ebből állandó :")},
};

// A code combo that still shows its starting value (the first training
// type, the language "magyar") opens its list as the focus arrives from
// another control; the focus only coming back to it leaves the list closed.
void offerChoices(ChoiceBox* box, bool typeBox)
{
    // A training-type box counts as untouched at list index 0. A language box counts as untouched
    // while its text is the default language.
    const bool starting = typeBox ? box->listIndex() == 0 : box->currentText() == QLatin1String("magyar");
    if (!starting)
        return;
    // Deferred to the event loop. The list opens only if the box still holds the focus then and
    // its list is not already showing.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus() && !box->view()->isVisible())
            box->showPopup();
    });
}

// Each control array holds one control per half, indexed by half.
class StudentsByMajorEditor : public PairEditor {
public:
    // The order matters: pages, title, both halves, then the buttons. Form_Load runs last, so
    // every control it may touch already exists.
    StudentsByMajorEditor() : PairEditor(kStudents)
    {
        designPages(8295, 1695, 14000);
        buildTitle(QStringLiteral("A hallgatók száma szakonként, évfolyamonként"));
        for (int half : {0, 1})
            buildHalf(half);
        addSaveAndCancel(16800);
        Form_Load();
    }

    // Indexed by the kind argument of addFrame: 0 training type, 1 language, 2 years, 3 breakdown,
    // 4 divider. Each array holds one group box per half.
    ControlArray<QGroupBox> frames[5] = {ControlArray<QGroupBox>(QStringLiteral("frameKepzesTipus")),
                                         ControlArray<QGroupBox>(QStringLiteral("frameNyelv")),
                                         ControlArray<QGroupBox>(QStringLiteral("frameEvfolyamok")),
                                         ControlArray<QGroupBox>(QStringLiteral("frameOsszesen")),
                                         ControlArray<QGroupBox>(QStringLiteral("frameDivider"))};
    ControlArray<ChoiceBox> cbxKepzesTipus{QStringLiteral("cbxKepzesTipus")};
    ControlArray<ChoiceBox> cbxNyelv{QStringLiteral("cbxNyelv")};

private:
    // Registers the group box in frames[kind] under the half's index, so it can later be reached
    // as frames[kind](half).
    QGroupBox* addFrame(int kind, int half, QWidget* parent, const QString& caption, const QRect& place)
    {
        QGroupBox* frame = frames[kind].add(half, parent);
        frame->setTitle(caption);
        setTwipsGeometry(frame, place);
        return frame;
    }

    ChoiceBox* addCodeCombo(ControlArray<ChoiceBox>& array, int half, QGroupBox* frame)
    {
        // The array adopts the box. Its Change handler copies by list index into array(1).
        auto* box = new ChoiceBox(ChoiceBox::Kind::DropDownList, frame);
        array.adopt(half, box);
        setTwipsGeometry(box, QRect(120, 260, 2055, 315));
        // The second column is zero wide, so only the name shows. The rows loaded in loadOwnLists
        // are {name, code}; the text comes from the name and the bound value from the code.
        box->setColumnWidths(QStringLiteral("150 pt;0 pt"), 2);
        box->setTextColumn(1);
        box->setBoundColumn(2);
        markKeysAsChange(box);
        // While chkSameData is checked, a change in half 0 copies its list index to the same combo
        // of half 1. A change in half 1 copies nothing back.
        connect(box, &ChoiceBox::Change, this, [this, box, &array, half] {
            markModifiedWhileVisible();
            box->setSelStart(0);
            if (half == 0 && chkSameData->isChecked())
                array(1)->setListIndex(box->listIndex());
        });
        connect(box, &ChoiceBox::gotFocus, this, [this] { ScrollControlIntoView(this); });
        // Tells the two combos apart by the address of the array they were adopted into, not by
        // their name.
        const bool typeBox = &array == &cbxKepzesTipus;
        // Lists open only when the focus arrives from another control. A focus that merely returns
        // to the box leaves the list closed.
        connect(box, &ChoiceBox::gotFocus, box, [box, typeBox](bool arrived) {
            if (arrived)
                offerChoices(box, typeBox);
        });
        return box;
    }

    void buildHalf(int half)
    {
        QGroupBox* frame = halfFrame.add(half, pbxMainFront);
        frame->setTitle(half == 0 ? QStringLiteral("1.sor : Szak kiválasztása") : QStringLiteral("2.sor : Szakpár kiválasztása"));
        // Half 1 starts at 7080, which is 120 + 6855 + 105. This stacks it under half 0 with a
        // 105-twip gap.
        setTwipsGeometry(frame, QRect(0, half == 0 ? 120 : 7080, 8295, 6855));
        buildSearchRow(half, QStringLiteral("Szak megnevezése :"),
                       QStringLiteral("Eredménylista (kétszer kattintson a kiválasztott sorra):"));
        addLabel(frame, half == 0 ? QStringLiteral("Adatok felvitele a kiválasztott szakhoz :")
                                  : QStringLiteral("Adatok felvitele a kiválasztott szakpárhoz :"),
                 QRect(120, 2760, 5000, 225));
        ChoiceBox* type = addCodeCombo(cbxKepzesTipus, half,
                                       addFrame(0, half, frame, QStringLiteral("Képzés típus"), QRect(120, 3000, 2295, 735)));
        setOwnEnter(type, [this, half] { trainingTypeEnter(half); });
        buildKindOptions(half, QStringLiteral("Program típus"), QRect(120, 3840, 2295, 975), QStringLiteral("Alapképzés"),
                         QStringLiteral("Kiegészítő alapképzés"));
        buildTeacherMarks(half, QRect(120, 4920, 2295, 975));
        ChoiceBox* language = addCodeCombo(cbxNyelv, half,
                                           addFrame(1, half, frame, QStringLiteral("Képzés nyelve"), QRect(120, 6000, 2295, 735)));
        // Enter in the language combo moves to the half's first year box, 16 * half.
        setOwnEnter(language, [this, half] { focusIfEnabled(tbxAdatok(16 * half)); });
        for (int k : {0, 1}) {
            // Enter on either program-type option moves to the half's first teacher mark while it
            // is enabled, and to the second one otherwise.
            setOwnEnter(optKind(2 * half + k), [this, half] {
                if (chkTanariSzak(2 * half)->isEnabled())
                    focusIfEnabled(chkTanariSzak(2 * half));
                else
                    focusIfEnabled(chkTanariSzak(2 * half + 1));
            });
            // Enter on either teacher mark moves to the half's language combo.
            setOwnEnter(chkTanariSzak(2 * half + k), [this, half] { focusIfEnabled(cbxNyelv(half)); });
        }
        QGroupBox* years = addFrame(2, half, frame, QStringLiteral("Évfolyam"), QRect(2520, 3000, 1215, 3735));
        QGroupBox* breakdown = addFrame(3, half, frame, QStringLiteral("Az évfolyam összesenből"), QRect(3840, 3000, 4335, 3735));
        addFrame(4, half, breakdown, QString(), QRect(120, 1850, 4095, 120));
        // Box 6 has labelLeft -1, so its label goes here, above the box at 3285 rather than beside
        // it.
        addLabel(years, kBoxes[6].label, QRect(120, 3000, 1000, 225));
        for (int k = 0; k < 16; ++k) {
            const BoxPlace& place = kBoxes[k];
            QGroupBox* container = place.frame == 0 ? years : breakdown;
            if (place.labelLeft >= 0)
                addBoxLabel(container, place.label, QRect(place.labelLeft, place.top, place.left - place.labelLeft - 60, 285),
                            place.wraps);
            // Every box is 615 by 285 twips. The half's offset of 16 keeps the indexes of the two
            // halves apart.
            addBox(16 * half + k, container, QRect(place.left, place.top, 615, 285));
        }
    }

    // Enter in the training type: on to the half's program type, else its marks.
    void trainingTypeEnter(int half)
    {
        // Prefers the checked option if it is enabled. With nothing checked it takes the basic
        // option if enabled. Failing both, it takes the first enabled teacher mark, checking 2 *
        // half before 2 * half + 1.
        QRadioButton* basic = optKind(2 * half);
        QRadioButton* extra = optKind(2 * half + 1);
        QWidget* target = nullptr;
        if (basic->isChecked() || extra->isChecked()) {
            QRadioButton* selected = basic->isChecked() ? basic : extra;
            if (selected->isEnabled())
                target = selected;
        } else if (basic->isEnabled()) {
            target = basic;
        }
        if (!target)
            for (int k : {0, 1})
                if (!target && chkTanariSzak(2 * half + k)->isEnabled())
                    target = chkTanariSzak(2 * half + k);
        focusIfEnabled(target);
    }

    void loadOwnLists() override
    {
        // Both lists are fetched once and shared by the two halves.
        const std::vector<CodeListEntry> types = TrainingTypes();
        const std::vector<CodeListEntry> languages = TrainingLanguages();
        for (int half : {0, 1}) {
            for (const auto& [box, entries] : {std::pair{cbxKepzesTipus(half), &types}, std::pair{cbxNyelv(half), &languages}}) {
                // An empty list leaves the box's current entries in place instead of clearing
                // them.
                if (entries->empty())
                    continue;
                box->clearEntries();
                std::vector<QVariantList> rows;
                for (const CodeListEntry& entry : *entries)
                    rows.push_back({entry.name, entry.code});
                box->addEntries(rows);
            }
        }
    }

    void selectOwnDefaults() override
    {
        for (int half : {0, 1}) {
            cbxKepzesTipus(half)->setListIndex(0);
            // The default language is found by an exact, case-sensitive text match.
            cbxNyelv(half)->setListIndex(cbxNyelv(half)->findText(QStringLiteral("magyar"), Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
    }

    // One result decides the new-entrant box and the program type.
    void afterSearch(int half) override
    {
        // Half 0 is always free. Half 1 is free only while it does not share half 0's data. A half
        // that is not free only ever gets controls disabled or forced here, never enabled.
        const bool free = half == 0 || !chkSameData->isChecked();
        QLineEdit* entrants = tbxAdatok(16 * half + 7);
        QList<QWidget*> programType{frameKind(half), optKind(2 * half), optKind(2 * half + 1)};
        // Zero or several results force nothing: a free half gets the new-entrant box and the
        // program-type controls enabled again.
        if (results_[std::size_t(half)].size() != 1) {
            if (free) {
                entrants->setEnabled(true);
                for (QWidget* control : programType)
                    control->setEnabled(true);
            }
            return;
        }
        const QString level = resultLevel(half);
        // A single result of level "s" sets the new-entrant box to 0 and disables it.
        if (level == QLatin1String("s")) {
            entrants->setEnabled(false);
            entrants->setText(QStringLiteral("0"));
        } else if (free) {
            entrants->setEnabled(true);
        }
        // Any level other than "e" or "f" checks the basic option and locks the whole program-type
        // group.
        if (level != QLatin1String("e") && level != QLatin1String("f")) {
            frameKind(half)->setEnabled(false);
            optKind(2 * half)->setChecked(true);
            optKind(2 * half)->setEnabled(false);
            optKind(2 * half + 1)->setEnabled(false);
        } else if (free) {
            for (QWidget* control : programType)
                control->setEnabled(true);
        }
    }

    void resultEnter(int half) override
    {
        // Enter on a search result moves to the training type, or to the first command button when
        // the training type is disabled.
        if (cbxKepzesTipus(half)->isEnabled())
            focusIfEnabled(cbxKepzesTipus(half));
        else
            focusIfEnabled(cmdbutton(0));
    }

    void ComputeTotals() override
    {
        // Runs for both halves, at base 0 and base 16. Box 6 is the sum of boxes 0 to 5. Box 9 is
        // box 6 minus boxes 7 and 8. For example, years 10, 20, 0, 0, 0, 0 give 30; with 5 new
        // entrants and 2 returners, box 9 becomes 23.
        for (int base : {0, 16}) {
            double total = 0;
            for (int k = 0; k < 6; ++k)
                total += LeadingNumber(tbxAdatok(base + k)->text());
            tbxAdatok(base + 6)->setText(PlainNumber(total));
            // Reads box 6 back from its text. The continuing count therefore uses the same number
            // as the one shown.
            const double continuing = LeadingNumber(tbxAdatok(base + 6)->text())
                - (LeadingNumber(tbxAdatok(base + 7)->text()) + LeadingNumber(tbxAdatok(base + 8)->text()));
            tbxAdatok(base + 9)->setText(PlainNumber(continuing));
        }
    }

    QList<QWidget*> ownHalfOneControls() const override
    {
        QList<QWidget*> controls;
        // Takes only the kinds that have a half-1 group box.
        for (const auto& frame : frames)
            if (frame.contains(1))
                controls << frame(1);
        return controls << cbxKepzesTipus(1) << cbxNyelv(1);
    }

    void mirrorOwnCombos(bool disable) override
    {
        // When disabling, copies half 0's list indexes first. When enabling, half 1 keeps whatever
        // it showed.
        if (disable) {
            cbxKepzesTipus(1)->setListIndex(cbxKepzesTipus(0)->listIndex());
            cbxNyelv(1)->setListIndex(cbxNyelv(0)->listIndex());
        }
        cbxKepzesTipus(1)->setEnabled(!disable);
        cbxNyelv(1)->setEnabled(!disable);
    }

    QVariantList halfValues(int half, int32_t code) override
    {
        const QString level = resultLevel(half);
        // Program type 1 stands for the basic option and 2 for the other. Type 3 is used for every
        // level other than "e" or "f", the levels for which afterSearch forces the basic option.
        const int programType =
            level == QLatin1String("e") || level == QLatin1String("f") ? (optKind(2 * half)->isChecked() ? 1 : 2) : 3;
        // The order of the leading values matches the fields read back in fillOwnControls and
        // storedLevel: o03 type, o04 program type, the code, o06 mark, o07 level, o08 language.
        // The box values follow.
        QVariantList values{cbxKepzesTipus(half)->value(), programType, code, teacherMark(half),
                            levelCode(half), cbxNyelv(half)->value()};
        return values + boxValues(half);
    }

    QVariant storedLevel(const Recordset& record) const override { return record.value(QStringLiteral("o07")); }

    void fillOwnControls(int half, const Recordset& record) override
    {
        // Program type 3 shows as the basic option, as afterSearch would force. Any value other
        // than 1, 2 or 3 leaves both options as they were.
        const int programType = record.value(QStringLiteral("o04")).toInt();
        selectExact(cbxKepzesTipus(half), 1, record.value(QStringLiteral("o03")));
        if (programType == 1 || programType == 3)
            optKind(2 * half)->setChecked(true);
        else if (programType == 2)
            optKind(2 * half + 1)->setChecked(true);
        const QString mark = record.value(QStringLiteral("o06")).toString();
        // A mark of "t" checks the first teacher mark and "n" the second. Any other mark checks
        // neither.
        if (mark == QLatin1String("t"))
            chkTanariSzak(2 * half)->setChecked(true);
        else if (mark == QLatin1String("n"))
            chkTanariSzak(2 * half + 1)->setChecked(true);
        selectExact(cbxNyelv(half), 1, record.value(QStringLiteral("o08")));
    }
};

} // namespace

// The editor is fully built, including Form_Load, by the time it is returned.
RowEditorBase* makeStudentsByMajorEditor() { return new StudentsByMajorEditor; }
