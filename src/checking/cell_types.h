#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What each cell type code means: the look of a box, the keys it takes and
// the check of its text. Every input box carries its type in its Tag:
// mandatory flag ("-1" or "0"), ";", type name, ";", type code.

namespace celltype {
constexpr int Whole4 = 0;
constexpr int Computed = 1;
constexpr int ReadOnly = 2;
constexpr int Text = 3;
constexpr int Phone = 4;
constexpr int Decimal = 5;
constexpr int Year = 6;
constexpr int Carried = 7;
constexpr int Whole6 = 8;
constexpr int Whole6Mandatory = 11;
constexpr int Whole5Unfiltered = 12;
} // namespace celltype

struct TagParts {
    bool mandatory = false;
    QString typeName;
    int code = -1;
};
QString makeTag(bool mandatory, const QString& typeName, int code);
TagParts parseTag(const QString& tag);
// The text between the first and the last ";" of a Tag.
QString tagTypeName(const QString& tag);

enum class CellAlign { Left, Right, Centre };

// The screen look of a type; nullopt for the codes that leave a box as it is.
struct CellLook {
    CellAlign align = CellAlign::Right;
    int32_t backColor = 0; // &H00BBGGRR
    bool enabled = true;
    int maxLength = 0; // 0: no limit
};
std::optional<CellLook> cellLookFor(int code);

// The look of a printed cell label: the text is always black; nullopt
// alignment and colour mean "leave the label's own".
struct PrintCellStyle {
    std::optional<CellAlign> align;
    std::optional<int32_t> backColor;
};
PrintCellStyle printCellStyleFor(int code);

// The decimal separator of the program's fixed Hungarian number format.
extern QString DecimalSeparator;
void DetectDecimalSeparator();

// Whether a typed character passes into a box of the given type. `key` is the
// character code (Enter 13 and Backspace 8 always pass).
bool cellKeyPasses(int code, int key, const QString& boxText, const QString& separator);

// Whether a change of a box's text from `before` to `after` by the user
// passes, however the text came (keys, a paste, a drop): every character it
// adds must pass as a typed key would, and a change that adds characters may
// not leave the text longer than the typing length (0: none). Removing
// characters always passes, so a longer value the program put there can be
// shortened.
bool cellEntryPasses(int code, const QString& before, const QString& after, int typingLength, const QString& separator);

// The check of a box's text. `text` is the box's text and comes back tidied
// (leading zeros of whole numbers, a dangling decimal separator), whatever
// the verdict.
bool checkCellText(int code, bool mandatory, QString& text, const QString& separator);

bool ValidatePhoneText(const QString& text);

// One row of a box-type table (tip_STAmezok or tip_GumiMezok) joined to tip_cella.
struct BoxType {
    int code = 0;
    QString name;
    bool mandatory = false;
};
// Keyed by the lower-case Nev. typeTable must be one of the two box-type tables.
std::map<QString, BoxType> LoadBoxTypes(const QString& typeTable);
