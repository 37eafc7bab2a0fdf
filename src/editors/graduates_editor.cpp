/*
 * Builds the graduates-by-qualification pair editor on the shared PairEditor, handing it the spec
 * with the table and the per-box messages. Each half gets a search row, Honosított yes/no options,
 * teacher marks, an attendance box and six diploma boxes, numbered from 7·half upward. The totals,
 * the values a half saves and the reading back of its own columns are overrides that the base
 * calls in its own order.
 */
#include "editors/pair_editor.h"
#include "editors/row_editors.h"

#include "editors/derived_boxes.h"
#include "engine/table_helper_widgets.h"
#include "platform/twips_widgets.h"

namespace {

// By their texts, the messages pair with boxes 0 to 5 of a half; box 6, which ComputeTotals fills,
// has none.
const PairEditorSpec kGraduates{
    QStringLiteral("f_a04t13_seged"),
    CodeKind::Qualifications,
    PairTableInfo{QStringLiteral("a04t13"), QStringLiteral("o03"), 11},
    7,
    7,
    {6},
    QStringLiteral("cbxVegzettseg"),
    QStringLiteral("optHonositott"),
    QStringLiteral("400 pt"),
    99,
    {
        {0, QStringLiteral("Adja meg a záróvizsgán megjelentek számát !")},
        {1, QStringLiteral("Adja meg az oklevelet, tudományos fokozatot, címet szerzettek számát !")},
        {2, QStringLiteral("Adja meg az évfolyam összesenből a nők számát !")},
        {3, QStringLiteral("Adja meg az évfolyam összesenből a külföldiek számát !")},
        {4, QStringLiteral("Adja meg az évfolyam összesenből az első szakképesítéssel vagy oklevéllel rendelkezők számát !")},
        {5, QStringLiteral("Adja meg az évfolyam összesenből az államilag finanszírozottak számát !")},
    },
};

// Boxes 1 … 6 of a half in the diploma frame: place and label.
struct BoxPlace {
    // Twips from the frame's left edge to the input box; its label ends 60 twips before it.
    int left;
    int top;
    int labelLeft;
    QString label;
    // Set for the two labels that are too long for one line.
    bool wraps = false;
};
// Entry k-1 places box k of a half, so box 1 is the diploma total and box 6 the computed
// fee-paying count.
const BoxPlace kDiplomaBoxes[6] = {
    {1560, 360, 120, QStringLiteral("Összesen :")},
    {1560, 960, 120, QStringLiteral("ebből nő :")},
    {1560, 1320, 120, QStringLiteral("ebből külföldi :")},
    {3960, 960, 2280, QStringLiteral("első szakkép. vagy oklevél :"), true},
    {3960, 1440, 2280, QStringLiteral("ebből államilag finanszírozott :"), true},
    {3960, 1920, 2280, QStringLiteral("ebből ktg. térítéses :")},
};

class GraduatesEditor : public PairEditor {
public:
    GraduatesEditor() : PairEditor(kGraduates)
    {
        designPages(8295, 1695, 11640);
        buildTitle(QStringLiteral("Oklevelet szerzettek száma szakok szerint"));
        for (int half : {0, 1})
            buildHalf(half);
        addSaveAndCancel(13560);
        Form_Load();
    }

    ControlArray<QGroupBox> frameOsszesen{QStringLiteral("frameOsszesen")};

private:
    void buildHalf(int half)
    {
        QGroupBox* frame = halfFrame.add(half, pbxMainFront);
        frame->setTitle(half == 0 ? QStringLiteral("1.sor : Végzettség kiválasztása")
                                  : QStringLiteral("2.sor : Végzettség-pár kiválasztása"));
        // The second half starts at 5880, just below the first half's end at 120 + 5655 = 5775.
        setTwipsGeometry(frame, QRect(0, half == 0 ? 120 : 5880, 8295, 5655));
        buildSearchRow(half, QStringLiteral("Végzettség megnevezése :"), QStringLiteral("Eredménylista :"));
        addLabel(frame, half == 0 ? QStringLiteral("Adatok felvitele a kiválasztott végzettséghez :")
                                  : QStringLiteral("Adatok felvitele a kiválasztott végzettség-párhoz"),
                 QRect(120, 2760, 5000, 225));
        buildKindOptions(half, QStringLiteral("Honosított"), QRect(120, 3000, 3135, 975), QStringLiteral("Igen"),
                         QStringLiteral("Nem"));
        buildTeacherMarks(half, QRect(120, 4080, 3135, 975));
        for (int k : {0, 1}) {
            // Enter on either answer goes to the teacher marks: to the second mark only when it
            // alone is checked, otherwise to the first.
            setOwnEnter(optKind(2 * half + k), [this, half] {
                const bool minorityOnly = !chkTanariSzak(2 * half)->isChecked() && chkTanariSzak(2 * half + 1)->isChecked();
                focusIfEnabled(chkTanariSzak(2 * half + (minorityOnly ? 1 : 0)));
            });
            // Enter on a mark goes to the half's attendance box, index 7 × half.
            setOwnEnter(chkTanariSzak(2 * half + k), [this, half] { focusIfEnabled(tbxAdatok(7 * half)); });
        }
        QGroupBox* diplomas = frameOsszesen.add(half, frame);
        diplomas->setTitle(QStringLiteral("Oklevelet, tudományos fokozatot, címet szerzett"));
        setTwipsGeometry(diplomas, QRect(3360, 3000, 4815, 2535));
        addLabel(frame, QStringLiteral("Záróvizsgán megjelent :"), QRect(120, 5160, 2200, 285));
        // Box 7·half sits in the half's own frame; boxes 7·half+1 to 7·half+6 go into the diploma
        // frame.
        addBox(7 * half, frame, QRect(2400, 5160, 615, 285));
        for (int k = 1; k < 7; ++k) {
            const BoxPlace& place = kDiplomaBoxes[k - 1];
            // Each label fills the space up to 60 twips short of its box: 1560 − 120 − 60 = 1380
            // twips for the first one.
            addBoxLabel(diplomas, place.label, QRect(place.labelLeft, place.top, place.left - place.labelLeft - 60, 285),
                        place.wraps);
            addBox(7 * half + k, diplomas, QRect(place.left, place.top, 615, 285));
        }
    }

    // Enter in the result list: on to the half's selected answer.
    void resultEnter(int half) override
    {
        QRadioButton* yes = optKind(2 * half);
        QRadioButton* no = optKind(2 * half + 1);
        // When neither answer is checked, the focus goes to Nem; a disabled answer sends it to
        // button 0 instead.
        QWidget* target = yes->isChecked() ? yes : no;
        if (target->isEnabled())
            focusIfEnabled(target);
        else
            focusIfEnabled(cmdbutton(0));
    }

    void ComputeTotals() override
    {
        // For each half, box 6 is box 1 minus box 5: 40 diplomas with 25 state-funded give 15.
        for (int base : {0, 7})
            tbxAdatok(base + 6)->setText(
                PlainNumber(LeadingNumber(tbxAdatok(base + 1)->text()) - LeadingNumber(tbxAdatok(base + 5)->text())));
    }

    // Names the second half's diploma frame as the one control of half one that this editor adds.
    QList<QWidget*> ownHalfOneControls() const override { return {frameOsszesen(1)}; }

    QVariantList halfValues(int half, int32_t code) override
    {
        // This order must match the columns read back below: the level from o04, the answer as
        // "igen" or "nem" from o05 and the mark from o06.
        QVariantList values{code, levelCode(half),
                            optKind(2 * half)->isChecked() ? QStringLiteral("igen") : QStringLiteral("nem"),
                            teacherMark(half)};
        return values + boxValues(half);
    }

    QVariant storedLevel(const Recordset& record) const override { return record.value(QStringLiteral("o04")); }

    void fillOwnControls(int half, const Recordset& record) override
    {
        // Any stored value other than "igen", an empty one included, selects Nem.
        const bool naturalised = record.value(QStringLiteral("o05")).toString() == QLatin1String("igen");
        optKind(2 * half + (naturalised ? 0 : 1))->setChecked(true);
        const QString mark = record.value(QStringLiteral("o06")).toString();
        // "t" checks the first mark and "n" the second; any other value leaves both marks as they
        // stand.
        if (mark == QLatin1String("t"))
            chkTanariSzak(2 * half)->setChecked(true);
        else if (mark == QLatin1String("n"))
            chkTanariSzak(2 * half + 1)->setChecked(true);
    }
};

} // namespace

RowEditorBase* makeGraduatesEditor() { return new GraduatesEditor; }
