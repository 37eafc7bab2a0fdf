#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The notes the users attach to a sheet, a group of header fields, a header
// field, a table or a table cell (table megjegyzes). Note ids are dense 1..N
// over every institution's notes.

struct NoteRow {
    qlonglong id = 0;
    qlonglong sheetId = 0;
    QString cella;
    QString ertek;
    QString kieg;
};
// The institution's notes in id order; false when the query failed.
bool LoadNoteRows(int32_t institutionId, std::vector<NoteRow>& rows);

struct NoteSheet {
    int32_t sheetId = 0;
    QString name;
};
bool LoadNoteSheets(int32_t institutionId, std::vector<NoteSheet>& sheets);

// What a reference names on a sheet of `sheetType` (STA1INT … STA4TAGokl):
// found or not, and for a header field or a table cell its cell type.
struct NoteReference {
    bool exists = false;
    std::optional<int> cellType;
};
// A list-table cell counts only when the chosen sheet has that row.
NoteReference CheckNoteReference(const QString& reference, const QString& sheetType, int32_t institutionId,
                                 int32_t sheetId);

enum class NoteFieldsVerdict {
    Ok,
    BadValue, // the exact value does not fit the cell's type
    NeitherValueNorText, // a field or cell note without value and text
    NoText, // a sheet, group or table note without text
    ValueNotAllowed, // a sheet, group or table note with an exact value
};
// The rules between reference, exact value and text. `value` may come back
// tidied by the cell check (leading zeros of whole numbers).
NoteFieldsVerdict CheckNoteFields(const QString& reference, std::optional<int> cellType, QString& value,
                                  const QString& text);

// Stores a note under MAX(id) + 1; blank value or text as "-". The id, or
// nullopt when the database refused.
std::optional<qlonglong> StoreNote(int32_t institutionId, int32_t sheetId, const QString& cella,
                                   const QString& ertek, const QString& kieg);
// Deletes note `id` and moves every higher id down by one.
bool DeleteNote(qlonglong id);

// How a stored text shows: trimmed, "-" for nothing.
QString noteText(const QString& typed);
