#pragma once

#include "core/form_def.h"
#include "engine/window_kinds.h"
#include "lists/list_delete.h"
#include "lists/list_geometry.h"
#include "lists/list_grid.h"
#include "lists/list_rows.h"
#include "lists/list_tables.h"
#include "platform/control_array.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <vector>

// False while a list window binds its grid: cell entries are ignored then.
extern bool ListGridReady;

// One list-table window, f_a03t19 … f_a04t13: built from the definition
// tables, its grid bound to the sheet's rows (Tag = l_id) or, with Tag "0",
// to a summary over several sheets. What differs between the seven tables
// comes from their ListTableInfo.
class ListWindow : public ListWindowBase {
    Q_OBJECT
public:
    explicit ListWindow(const ListTableInfo& info, QWidget* parent = nullptr);

    const ListTableInfo& info() const { return info_; }
    QString tableName() const { return info_.table; }
    int tableNumber() const;
    int32_t sheetId() const { return Tag().toInt(); }
    bool isSummary() const { return Tag() == QLatin1String("0"); }
    bool hasDataRows() const { return gridRowCount() > def.FixedRows; }

    // The window's own definition, with its layout measures.
    FormDef def;
    const FormDef* tableDefinition() const override { return &def; }

    int gridRowCount() const override;
    int gridRow() const override;

    QWidget* pbxTitle;
    QWidget* pbxTopBack;
    QWidget* pbxTopFront;
    ListGridView* fxgMain;
    ControlArray<QLabel> FormTitle{QStringLiteral("FormTitle")};
    ControlArray<QLabel> TitleLabelBack{QStringLiteral("TitleLabelBack")};
    ControlArray<QLabel> TitleLabelFront{QStringLiteral("TitleLabelFront")};
    ControlArray<QLabel> TopLabelBack{QStringLiteral("TopLabelBack")};
    ControlArray<QLabel> TopLabelFront{QStringLiteral("TopLabelFront")};
    ControlArray<QLabel> TopCounter{QStringLiteral("TopCounter")};
    ControlArray<QPushButton> cmdbutton{QStringLiteral("cmdbutton")};

    // Build and rebuild of the frame from the definition tables.
    void BuildAppForm();
    void RebuildAppForm();
    // First size and placement; only in the normal window state.
    void LayoutAppForm();
    void ResizeAppForm();
    void PlaceAppFormButtons();
    void ScrollTopLabels();
    void SelectGridRow(int row);

    // Loading and refreshing the sheet's rows.
    void TableForm_Load();
    void RefreshForm(int row) override;
    void BindListGrid();
    void BindSummaryGrid(const QString& sql);
    void FormatListGrid();

    // The grid's event services.
    void ListGridEnterCell();
    void ListGridGotFocus();
    void ListGridLostFocus();
    void ListGridMouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void ActivateListForm();
    void EnableListControls();

    // The pair tables' tool tips of the delete and modify buttons.
    void RenameButtonCaptions();
    const std::vector<RowPairEntry>& rowPairMap() const { return rowPairMap_; }

    void cmdbutton_Click(int index);

    void Form_Resize() override;
    void Form_Activate() override;
    bool QueryUnload() override;
    // The grid's bars are the window's: the grid scrolls the whole list.
    QScrollBar* wheelScrollBar(Qt::Orientation orientation) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void loadDefinition();
    void loadRows();
    void applyFrame(bool loadControls);
    void placeHeadings(const ListGeometry& g);
    void setupControls();
    void writeTotalCaptions();
    void setColumnAlignments();
    void setInvisibleSelection();
    void askAndDelete();
    void deleteSimpleRow();
    void DeleteRow();
    ListDeleteResult commitDelete(const std::function<ListDeleteResult()>& remove);
    void openRowEditor(bool modify);
    void addButtons(int count);

    const ListTableInfo& info_;
    std::vector<RowPairEntry> rowPairMap_{1};
    std::vector<bool> levelFourRows_;
    std::vector<bool> nationalityRows_;
    bool enteringCell_ = false;
};
