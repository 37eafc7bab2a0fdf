#pragma once

#include "editors/row_editor_frame.h"
#include "engine/choice_box.h"

#include <QGroupBox>

#include <vector>

// The definition of a single-row list editor: its frames, code combos, input
// boxes, totals and the columns it writes.

struct ListFrameDef {
    QString name; // "frameKollegium"
    QString caption;
    QRect place; // twips on the main page
};

struct ListComboDef {
    QString name; // "cbxOrszag"
    int frame;
    QRect place; // twips in its frame
    int labelLeft;
    QString label;
    QString query; // one list column per selected column
    QString widths; // "30 pt;150 pt"
    int columnCount;
    int textColumn; // from 1
    int boundColumn; // from 1
    int keyColumn; // the list column (from 0) a stored code is found by
    QString message; // when nothing is chosen
};

struct ListBoxDef {
    int frame;
    QRect place; // twips in its frame
    int labelLeft;
    QString label;
    QString message; // empty: a computed box without a check
};

// target := sum(plus) - sum(minus), in order, each reading the boxes as they stand.
struct ListTotalDef {
    int target;
    std::vector<int> plus;
    std::vector<int> minus;
};

// A code column written from a combo's list column.
struct ListCodeColumnDef {
    QString column;
    int combo;
    int listColumn;
    bool whole; // stored as a whole number, else as text
};

struct ListEditorSpec {
    QString name; // "f_a03t19_seged"
    QString title; // felirat(5)
    int titleWidth;
    int titleHeight;
    int contentHeight;
    int buttonTop;
    std::vector<ListFrameDef> frames;
    std::vector<ListComboDef> combos;
    std::vector<ListBoxDef> boxes;
    int textBoxes; // boxes 0 … textBoxes-1 hold text, the others counts
    int firstBoxColumn; // box i writes o(firstBoxColumn + i)
    std::vector<ListCodeColumnDef> codeColumns;
    std::vector<ListTotalDef> totals;
    // Empty count boxes become "0" after the checks even when one failed.
    bool zeroFillAfterFailure;
};

// A row editor of a list table that writes one record: code combos with the
// commit rule, number and text boxes, totals, the checks and the save.
class ListRowEditor : public RowEditorFrame {
    Q_OBJECT
public:
    explicit ListRowEditor(const ListEditorSpec& spec);

    void LoadComboBoxes() override;
    void LoadTextBoxes() override;
    bool ValidContents() override;
    bool InsertRow() override { return store(true); }
    bool ModifyRow() override { return store(false); }

    ChoiceBox* combo(int index) const { return combos_.at(std::size_t(index)); }
    QGroupBox* frame(int index) const { return frames_.at(std::size_t(index)); }

protected:
    // What a chosen entry sets beside the combo, after a commit and after a load.
    virtual void choiceShown(int comboIndex) { (void)comboIndex; }
    // The commit of an entry: what it sets, then the focus on to the next
    // combo or box 0 while the window is shown.
    virtual void commitStep(int comboIndex);
    // A box the check passes over (greyed by a rule of the editor).
    virtual bool checkSkipped(int index) const { (void)index; return false; }

    void loadStep() override;
    void boxKeyAccepted(int index) override;
    void boxLeft(int index) override;
    void showEvent(QShowEvent* event) override;

    void ComputeTotals();
    QLabel* addLabel(QWidget* container, const QString& text, const QRect& twips);

    const ListEditorSpec& spec_;

private:
    QWidget* firstControl() const;
    void commitChoice(int comboIndex);
    void enterInCombo(int comboIndex);
    QVariantList rowValues() const;
    QStringList rowColumns() const;
    int32_t sheetId() const;
    bool store(bool insert);

    std::vector<QGroupBox*> frames_;
    std::vector<ChoiceBox*> combos_;
    int sId_ = 0;
};
