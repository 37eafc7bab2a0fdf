#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The definition of one table window, read from table Forms. One slot of
// TableDescriptors per table number is shared by every window of that table.
struct FormDef {
    QString FormName;
    QString Caption;
    bool Appendable = false;
    bool ReadOnly = false;
    bool TopCounter = false;
    bool LeftCounter = false;
    bool TitleLabel = false;
    int16_t StartRow = 0;
    int16_t StartCol = 0;
    int16_t Rows = 0;
    int16_t Cols = 0;
    int16_t FixedRows = 0;
    int16_t FixedCols = 0;
    int32_t LeftUnitWidth = 0;
    int32_t RowUnitHeight = 0;
    int32_t ColUnitWidth = 0;
    int32_t TopUnitHeight = 0;
    int32_t LeftUnitCols = 0;
    int32_t LeftUnitRows = 0;
    int32_t TopUnitRows = 0;
    int32_t TopUnitCols = 0;
    int32_t FullWidth = 0;
    int32_t FullHeight = 0;
    bool ShowVScroll = false;
    bool ShowHScroll = false;
};

class Recordset;

// Fills the definition fields from a Forms row; layout measures and scroll
// flags are the window's own and stay as they are.
void ReadFormDefinition(const Recordset& form, FormDef& def);

constexpr int kTableDescriptorSlots = 32; // 0 To 31: the slot is the two-digit table number
using TableDescriptorArray = std::array<FormDef, kTableDescriptorSlots>;
