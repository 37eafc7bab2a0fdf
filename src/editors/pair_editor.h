#pragma once

#include "editors/code_search.h"
#include "editors/pair_rows.h"
#include "editors/result_grid.h"
#include "editors/row_editor_frame.h"
#include "engine/choice_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <array>
#include <utility>

// What tells the two pair editors apart beyond their own controls.
struct PairEditorSpec {
    QString name; // "f_a04t01_seged"
    CodeKind kind;
    PairTableInfo table;
    int boxesPerHalf = 0;
    int firstBoxColumn = 0; // the column of box 0 of a half: o09 or o07
    std::vector<int> derivedBoxes; // within a half
    QString nameCombo; // cbxSzak or cbxVegzettseg
    QString kindOptions; // optProgramTipus or optHonositott
    QString nameComboWidth; // the open list's width
    QVariant anyDuration; // the value of " - bármely - " in the duration list
    // The boxes ValidContents tests, in order, with their messages.
    std::vector<std::pair<int, QString>> boxChecks;
};

// The editors of the row-pair lists: a single row or a row pair, each half
// with its search over the code table (three filter combos and a result
// list), a pair of options, two teacher-training marks and number boxes.
class PairEditor : public RowEditorFrame {
    Q_OBJECT
public:
    PairEditor(const PairEditorSpec& spec, QWidget* parent = nullptr);

    void LoadComboBoxes() override;
    void LoadQuery(int half);
    bool ValidateFormData(int half) override;
    bool ValidContents() override { return ValidContents(0); }
    bool ValidContents(int base);
    bool InsertRow() override;
    bool ModifyRow() override;
    void LoadContents() override;

    ControlArray<QGroupBox> halfFrame; // frameSzak or frameVegzettseg
    ControlArray<ChoiceBox> cbxName;
    ControlArray<ChoiceBox> cbxKepzesSzint{QStringLiteral("cbxKepzesSzint")};
    ControlArray<ChoiceBox> cbxKepzesIdo{QStringLiteral("cbxKepzesIdo")};
    ControlArray<ResultGrid> fxgResults{QStringLiteral("fxgResults")};
    ControlArray<QRadioButton> optSorpar{QStringLiteral("optSorpar")};
    QCheckBox* chkSameData;
    ControlArray<QGroupBox> frameKind; // frameProgramTipus or frameHonositott
    ControlArray<QRadioButton> optKind;
    ControlArray<QGroupBox> frameTanariSzak{QStringLiteral("frameTanariSzak")};
    ControlArray<QCheckBox> chkTanariSzak{QStringLiteral("chkTanariSzak")};

protected:
    // The editor's own lists (after the search lists) and their defaults.
    virtual void loadOwnLists() {}
    virtual void selectOwnDefaults() {}
    // The search of a half has run: the rules that follow from its result.
    virtual void afterSearch(int half) { (void)half; }
    // Enter in a half's result list.
    virtual void resultEnter(int half) = 0;
    // The derived boxes from the boxes they follow.
    virtual void ComputeTotals() = 0;
    // The controls of half 1 that the single/pair choice switches beside the
    // search, the options and the marks (the editor's own frames and combos).
    virtual QList<QWidget*> ownHalfOneControls() const = 0;
    // Copies the editor's own combos of half 0 into half 1 (same data).
    virtual void mirrorOwnCombos(bool disable) { (void)disable; }
    // The record's columns o03 … of a half, its code (Sorszam) given.
    virtual QVariantList halfValues(int half, int32_t code) = 0;
    // Fills a half from a stored record (LoadPairRecord) after its search ran.
    virtual void fillOwnControls(int half, const Recordset& record) = 0;
    // The stored level code and the code column of a record.
    virtual QVariant storedLevel(const Recordset& record) const = 0;

    void loadStep() override;
    void boxChanged(int index) override;
    bool validateForSave() override;

    // Builds one half's search row and its result list inside its frame.
    void buildSearchRow(int half, const QString& nameLabel, const QString& resultsLabel);
    void buildTitle(const QString& subtitle);
    // The option pair (2h, 2h+1) and the teacher-training marks of a half.
    void buildKindOptions(int half, const QString& caption, const QRect& frame,
                          const QString& first, const QString& second);
    void buildTeacherMarks(int half, const QRect& frame);
    QLabel* addLabel(QWidget* container, const QString& text, const QRect& twips);
    // The label left of a count box.
    QLabel* addBoxLabel(QWidget* container, const QString& text, const QRect& twips, bool wraps);

    bool halfUsed(int half) const { return half == 0 || optSorpar(1)->isChecked(); }
    bool isDerived(int index) const;
    // The level letter of a half's single result, lower case ("" without one).
    QString resultLevel(int half) const;
    // The level code (KepzesSzintek.Azonosito) of a half's single result,
    // Null when the level list lacks its letter (reported).
    QVariant levelCode(int half);
    // "t", "n" or "-" by the marks of a half.
    QString teacherMark(int half) const;
    QVariantList boxValues(int half) const;
    // Selects an entry by exact value; a missing one is reported and leaves
    // the combo unselected.
    void selectExact(ChoiceBox* box, int keyColumn, const QVariant& value);
    int32_t sheetId() const;

    const PairEditorSpec& spec_;
    bool CheckClickArmed = true;
    std::array<std::vector<CodeTriple>, 2> results_;

private:
    void optSorparClick(int index);
    void chkSameDataClick();
    void optKindClick(int index);
    void chkTanariSzakClick(int index);
    void resultDblClick(int half);
    void layoutResultColumns(int half);
    int32_t FindSelectedCodeId(int half);
    bool storeAndClose(bool insert);
    void setChecked(QAbstractButton* button, bool checked);

    std::array<int32_t, 2> foundIds_{0, 0};
};
