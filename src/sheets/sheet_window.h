#pragma once

#include "engine/window_kinds.h"
#include "platform/control_array.h"
#include "platform/recordset.h"
#include "sheets/sheet_kinds.h"
#include "sheets/unit_lists.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <map>

class ChoiceBox;
class SheetWindow;

// What the sheet windows hand to other subsystems. A hook that is not
// connected leaves its button without effect.
struct SheetWindowHooks {
    // Opens a table of the sheet ("f_a03t15") as the window's child.
    std::function<void(SheetWindow& sheet, const QString& tableWindowName)> openTable;
    // The unit upkeep buttons cmdKarCombo / cmdKepCombo, by index.
    std::function<void(SheetWindow& sheet, int index)> unitUpkeep;
    // "Cím betöltése" of the training-site window.
    std::function<void(SheetWindow& sheet)> loadAddress;
    std::function<void(const QString& printForm, int32_t lapId, int32_t kapcsId, int page, bool noConfirm)> printDataSheet;
    // The register's LoadSTA, called for the sheet's parent-number label:
    // sheet id, sheet table, the opened sheet's own parent id.
    std::function<void(SheetWindow& sheet, int32_t lapId, const QString& sheetTable, int32_t kapcsId)> openSheet;
};
SheetWindowHooks& sheetWindowHooks();

// One sheet window, f_sta1int … f_sta4tagokl. What differs between the five
// comes from sheetKindInfo() and the per-kind procedures.
class SheetWindow : public SheetWindowBase {
    Q_OBJECT
public:
    explicit SheetWindow(SheetKind kind, QWidget* parent = nullptr);

    SheetKind kind() const { return kind_; }
    const SheetKindInfo& info() const { return sheetKindInfo(kind_); }

    void LoadSTAFormData();
    bool ValidContents() override;
    bool SaveSTAFormData() override;
    void LoadTableForm(const QString& strFormName);
    bool QueryUnload() override;
    void Form_Activate() override;

    // Whether a change of a unit or position box's selection is the user's choice.
    bool SelectionCommitted = false;
    int32_t FacultyID = 0;
    int32_t SiteID = 0;
    int32_t FacultyLapID = 0;
    int32_t SiteLapID = 0;

    QLineEdit* tbx(const QString& group, int index) const;
    ChoiceBox* cbx(const QString& group, int index) const;
    // A header control by its name ("tbx_a03g02(4)", "chkKvazi").
    QWidget* control(const QString& name) const;
    QPushButton* tableButton(const QString& table) const;

    QLabel* int_id = nullptr;
    QLabel* l_id = nullptr;
    QLabel* kapcs_id = nullptr; // training-site, division and graduates windows
    QLineEdit* tbx_a04g02 = nullptr; // graduates window: the division's name
    QCheckBox* chkKvazi = nullptr; // faculty and training-site windows
    QPushButton* cmdLoadAddress = nullptr; // training-site window
    ControlArray<QPushButton> cmdKarCombo{QStringLiteral("cmdKarCombo")};
    ControlArray<QPushButton> cmdKepCombo{QStringLiteral("cmdKepCombo")};

    // An edit of the header: save enabled, print disabled.
    void markChanged();
    // The committed choice of a unit box takes effect in the header.
    void commitUnitChoice();
    // The list column of the unit box that holds the unit's id.
    int unitIdColumn() const;

    // Used while the header is built.
    QLineEdit* addTextBox(const QString& group, int index, QWidget* frame);
    ChoiceBox* addChoiceBox(const QString& group, int index, bool editable, QWidget* frame);
    void addTableButton(const QString& table, const QString& caption, QWidget* page);
    // Called last: the header's controls, in the order they stand on the
    // sheet, then the command and table buttons.
    void arrangeTabOrder(const QList<QWidget*>& header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool settleValue(QWidget* control) override;
    void showFieldOf(QWidget* control) override;

private:
    void cmdButton_Click(int index);
    bool previewKey(QObject* watched, QKeyEvent* event);
    void headerBoxEvent(QLineEdit* box, QEvent* event, bool& consumed);
    void wireChoiceBox(ChoiceBox* box);
    void choiceEnter(ChoiceBox* box);
    void choiceChange(ChoiceBox* box);
    void commitPosition(ChoiceBox* box);
    void setParentLabelHover(bool over);
    void openParentSheet();
    void applyCellTypes();
    void setMaxLengths(const Recordset& row);
    void showUnitCaption();
    bool isPositionBox(const ChoiceBox* box) const;
    bool hasFrameHandlers(const QLineEdit* box) const;

    // The per-kind procedures.
    void loadInstitution();
    void loadFaculty();
    void loadSite();
    void loadDivision();
    void loadGraduates();
    // The unit box's choice of another unit filled into the header.
    void takeUnitChoice();
    // The control the user goes on in after a unit's choice.
    QWidget* nextAfterUnitChoice() const;
    // Notes what a choice changed in the header; `before` as it stood.
    void noteChoiceFills(const std::map<QString, QString>& before);
    void takeInstitution();
    void takeFaculty();
    void takeSite();
    // The unit box and the controls beside it that change or keep up the unit.
    void lockUnit();
    // On activation: a sheet that got sheets under it since the load keeps
    // its stored unit, also against an unsaved choice.
    void keepUnitUnderChildren();
    void putBackStoredUnit(ChoiceBox* unit, const Recordset& row, int32_t stored);
    void selectStoredUnit(ChoiceBox* unit, int32_t id);
    // The header's text fields by control name, as the window shows them.
    std::map<QString, QString> headerTexts() const;
    // What every text, choice and check box of the header shows, by control
    // name, the unit box and the boxes beside it included.
    std::map<QString, QString> shownHeader() const;
    // The header's boxes show the beginning of the texts the program put in
    // them: each box whose text is not the one `shownBefore` names (by
    // shownHeader()); the box the user works in keeps its caret.
    void showTextStarts(const std::map<QString, QString>& shownBefore = {});
    void setHeaderText(const FieldBinding& field, const QString& text);
    void fillUnitBox(ChoiceBox* box, const std::vector<UnitEntry>& units, bool keepWhenEmpty);
    ChoiceBox* showStoredUnit(const QString& group, int32_t id, const Recordset& row);
    void showStoredUpkeep(ChoiceBox* unit, const ControlArray<QPushButton>& upkeep, const Recordset& row);
    void enableUnitUpkeep(const ControlArray<QPushButton>& buttons, const ChoiceBox* unit);
    void showFaculty(const QString& group);
    void showFacultyAndSite();
    void setEnabled(const QStringList& controls, bool enabled);
    // The table buttons with check and print: open only for a sheet with its unit.
    void setSheetWorkEnabled(bool enabled);

    SheetKind kind_;
    std::map<QString, ControlArray<QLineEdit>> textBoxes_;
    std::map<QString, ControlArray<ChoiceBox>> choiceBoxes_;
    // The header fields whose text an unsaved choice of the unit wrote, with
    // that text; empty since the load.
    std::map<QString, QString> choiceFilled_;
    // Whether the unit box committed a choice since the load; the choice's
    // fills may all have been typed over since.
    bool unitChosen_ = false;
    // The id of the unit the header holds: loaded or committed last, 0 for none.
    int32_t heldUnitId_ = 0;
    // The text each position box held as loaded or committed last.
    std::map<const ChoiceBox*, QString> heldPositions_;
};

// The factory the register's LoadSTA uses: a new window for the sheet table
// ("sta1int" … "sta4tagokl", any case); null for any other name.
SheetWindow* createSheetWindow(const QString& sheetTable);
