#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the register and the structure tree read from LajstromUnion.

// The type code the register shows for a sheet table name: "STA3KEP", and the
// graduates sheet as "STA4TAGokl".
QString SheetTypeCode(const QString& lapTip);

struct RegisterRow {
    int32_t lapId = 0;
    QString typeCode;
    QString name; // as the register names the sheet
    QString shortName;
    int32_t kapcs1 = 0;
    int32_t children = 0;
    bool checked = false;
    bool hasErrors = false;
    int32_t unitId = 0; // Azonosito: 0 while no unit is chosen
    QString unitName; // Nev_01
};

// Every sheet in l_id order; `ok` false when the query failed (and was reported).
std::vector<RegisterRow> LoadRegisterRows(bool* ok = nullptr);

// The types a new sheet may have, in the register's order: the institution
// sheet while there is none; the others once a possible parent exists.
QStringList InsertableSheetTypes();

struct ParentChoice {
    int32_t lapId = 0;
    QString label; // "l_id - name"
    int32_t kapcs1 = 0;
};

// The sheets a new sheet of the type may hang under; empty for the
// institution sheet and unknown types.
std::vector<ParentChoice> ParentsForType(const QString& typeCode);

struct TreeNode {
    QString key; // "lap" & l_id
    QString parentKey; // empty at the root
    QString text;
};

// The institution's sheets as tree nodes in l_id order: the first at the root,
// every other under its parent, or at the root when its parent is missing.
// `ok` false when the sheets could not be read (the reason has been shown).
std::vector<TreeNode> SheetTreeNodes(int32_t institutionId, bool withNames, bool* ok);
