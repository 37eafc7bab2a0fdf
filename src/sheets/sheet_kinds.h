#pragma once

#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the five sheet windows have in common is one frame; what differs is
// this table: names, titles, buttons, the header fields and their checks.

enum class SheetKind { Institution, Faculty, Site, Division, Graduates };

// How a header field moves between its box and its column.
enum class FieldKind {
    Text, // a text box, stored as it stands
    ChoiceText, // the text of a position box, stored trimmed
    UnitId, // the unit id of the unit box's selected entry
    Check, // the "Kvázi" check box, stored 0/1
};

struct FieldBinding {
    QString column;
    QString control;
    FieldKind kind;
};

// One step of a sheet's ValidContents, in order; the first failing step shows
// its message and puts the focus on its control.
enum class CheckKind {
    CellText, // the box's cell type accepts its text
    NotEmpty, // the box's text, trimmed first, is not empty
    Selected, // the unit box has a selected entry
};
enum class DropOnFail { Never, Always, WhenFilled };

struct HeaderCheck {
    QString control;
    CheckKind kind;
    QString message;
    MsgIcon icon = MsgIcon::Warning;
    DropOnFail drop = DropOnFail::Never;
};

struct SheetKindInfo {
    SheetKind kind;
    QString windowName; // "f_sta3kep"
    QString sheetTable; // "sta3kep"
    QString designCaption; // replaced by the opening and the load
    QString title;
    QString subtitle;
    QString parentCaption; // empty: no parent-number label
    QString parentTooltip;
    QString parentSheetTable; // what a double-click on the parent number opens
    QStringList buttons; // cmdbutton captions
    QStringList tables; // the sheet's tables in button order
    QString tableButtonSuffix; // "okl" in the graduates window
    QString printForm;
    bool editable; // has a save button and a header to write
    // In the key order the cell-type lookup needs: every field but the check box takes a cell type.
    std::vector<FieldBinding> fields;
    std::vector<HeaderCheck> checks;
};

const SheetKindInfo& sheetKindInfo(SheetKind kind);
// By sheet table name or window name, any letter case ("sta4tagokl", "f_sta2kar").
std::optional<SheetKind> sheetKindOf(const QString& name);

// The name of a table's button in the sheet window ("cmd_a04t13okl").
QString tableButtonName(const SheetKindInfo& info, const QString& table);
