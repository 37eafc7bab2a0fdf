#pragma once

#include "core/form_def.h"
#include "engine/table_definitions.h"
#include "printing/print_page.h"

#include <array>
#include <optional>
#include <vector>

// One page of a printed grid or list table, laid out from the table window's
// definitions on a grid of units and fitted to A4 with one scale factor.

// A heading of a list table's printed row: the boxes of its fixed columns.
struct PrintedRowHeading {
    bool total = false;       // a total row: grey boxes on the first page
    std::vector<LabelDef> labels; // StartRow is the page row (from 0)
};

struct TablePageSpec {
    QString table;
    FormDef def;                       // Rows: printed rows of this page
    int orientation = 1;               // 1 portrait, 2 landscape
    // Heading captions print as they are: a definition's "&" is already a line break.
    std::vector<LabelDef> rowLabels;   // grid: container 0 of Labels; list: built per page row
    std::vector<LabelDef> columnLabels;
    std::vector<LabelDef> titleLabels;
    std::vector<bool> totalRows;       // list: per page row, whether it is a total row
    std::vector<int> cellTypes;        // the catalogue's types in cell-name order
    QString titleLine;                 // FormTitle(3)
    QString footerLine;                // FormTitle(4)
    int firstRowNumber = 1;            // number of the page's first row counter
    bool firstPage = true;
    std::optional<double> scale;       // pages after the first keep the first page's scale
    int scalePercent = 100;
};

struct TablePageModel {
    PrintPage page;
    std::array<int, 10> layout{}; // Layout(0) … Layout(9), scaled
    std::array<int, 4> measured{}; // Layout(0) … Layout(3) as measured, before the minima and the scale
    double scale = 1;
    int titleHeight = 0;          // scaled height of the title pane
    int firstRowTop = 0;          // top of the first printed row on the paper
};

bool isListTable(const QString& table);
// The unit measures of the headings: the largest caption per unit plus 150,
// a column unit at least 600.
int headingUnit(double captionSize, double divisor);

TablePageModel BuildTablePage(const TablePageSpec& spec);
