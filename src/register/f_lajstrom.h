#pragma once

#include "engine/child_registry.h"
#include "engine/window_kinds.h"
#include "register/register_queries.h"

#include <cstdint>

class ChoiceBox;
class QGroupBox;
class QTableView;
class RegisterGridModel;

// The register window: every sheet of the current institution, one grid row
// per sheet in l_id order; choosing, opening, deleting and inserting sheets.
class f_lajstrom : public RegisterWindowBase, public SummaryHost {
    Q_OBJECT
public:
    explicit f_lajstrom(QWidget* parent = nullptr);

    // Rebuilds grid, boxes, buttons and caption from the database and sets
    // CurrentInstitutionID; RegisterReloadNeeded is false afterwards.
    void Load_fxgLajstrom() override;
    void SetFlexGridColSize() override;
    int gridRowCount() const override;

    // The sheet operations with their reporting; DontShowMsg keeps the register
    // and the status bar as they are (the refusal of a delete is shown anyway).
    void InsertSTA(const QString& strLapTipus, int32_t lngIntID, int32_t lngLapID, int32_t lngKapcsID,
                   bool DontShowMsg = false);
    void DeleteSTA(int32_t lngLapID, int32_t lngKapcsID, const QString& strLapTipus, bool DontShowMsg = false);
    // Opens the sheet in its window, or brings forward the open window of its type.
    void LoadSTA(int32_t lngLapID, const QString& strInputFormName, int32_t lngKapcsID);

    // Offers the tables of the sheet types below the chosen sheet for a
    // summary; true when something is offered. `OpenedSTA`: the register's
    // open children (any of them keeps the offer empty); `byteLapTipus`: the
    // sheet's level digit; `lngID`: its unit id (0: none).
    bool PrepareSummary(int OpenedSTA, int byteLapTipus, int32_t lngLapID, int32_t lngID);
    // Opens the read-only window of the table summed over the sheet and the
    // sheets below it, with the register's controls disabled until it closes.
    void LoadSummary(const QString& strTableName, int32_t lngLapID, int startLevel);
    // A summary window closed: the register's controls come back.
    void EnableSummary() override;

    void Form_Activate() override;
    bool QueryUnload() override;

    QTableView* fxgLajstrom;
    RegisterGridModel* gridModel;
    QGroupBox* frameMegnyitas;
    QGroupBox* frameBeszuras;
    ChoiceBox* cbxLap;
    ChoiceBox* cbxTip;
    ChoiceBox* cbxKapcs;
    ChoiceBox* cbxTablak;
    ChoiceBox* cbxTagozatok;
    QPushButton* cmdMegnyitas;
    QPushButton* cmdTorles;
    QPushButton* cmdBeszuras;
    QPushButton* cmdOsszesites;

    // Shared by the boxes: true while a change of a selection is the user's choice.
    bool SelectionCommitted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void InitComboBoxes();
    void DisableButtons();
    void InitGrid();
    void LoadInsertableTypes();
    void LoadParentList(const QString& type);

    void cbxTip_Change();
    void cbxKapcs_Change();
    void cbxLap_Change();
    void cbxTablak_Change();
    void cbxTagozatok_Change();
    void DisableSummaryControls();
    bool summaryChoiceComplete() const;
    void cmdOsszesites_Click();
    void enterIn(ChoiceBox* box);
    bool chooseByCell(int row, int column);
    void openChosen();

    void cmdMegnyitas_Click();
    void cmdTorles_Click();
    void cmdBeszuras_Click();
    void cmdButton_Click(int index);

    bool isActiveChild() const;
    bool hasDataRows() const;
};
