#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// The search of the pair editors over the code table Szakok: the majors of
// the students-by-major editor and the qualifications of the graduates
// editor, each with the lists that feed the editors' filters.

enum class CodeKind { Majors, Qualifications };

// What differs between the two searches.
struct CodeKindInfo {
    QString nameColumn; // Szak or Vegzettseg
    QString nameHeading; // heading of the result list's first column
    QString validTerms; // the rows the search admits
    QString severalFound;
    QString noneFound;
    QString notExactlyOne; // the save refusal of a half without exactly one result
};
const CodeKindInfo& codeKindInfo(CodeKind kind);

// One result of the search: a name, a level letter and a duration.
struct CodeTriple {
    QString name;
    QString level;
    QVariant duration;
};

// The filters of one half; nullopt is " - bármely - ".
struct CodeFilters {
    std::optional<QString> name;
    std::optional<QString> level;
    std::optional<int> duration;
};

// The distinct triples the filters admit, in name order. `ok` false when the
// database refused the query (it has shown why).
std::vector<CodeTriple> SearchCodeTable(CodeKind kind, const CodeFilters& filters, bool* ok = nullptr);

// The Szakok rows of one triple: their number and the lowest Sorszam.
struct CodeRowsFound {
    int count = 0;
    int32_t sorszam = 0;
};
CodeRowsFound FindCodeRows(CodeKind kind, const CodeTriple& triple);

// An entry of a lookup list: the shown name and its code.
struct CodeListEntry {
    QString name;
    QVariant code;
};
// Training levels in code order, without the unnamed and "-" rows; the
// majors search offers only the codes below 5.
std::vector<CodeListEntry> TrainingLevels(CodeKind kind);
// The durations the kind's rows carry, ascending (the majors never 0).
std::vector<int> TrainingDurations(CodeKind kind);
// The distinct names of the kind, trimmed, in Hungarian order.
std::vector<QString> CodeNames(CodeKind kind);
// Training types and the languages of training, by name.
std::vector<CodeListEntry> TrainingTypes();
std::vector<CodeListEntry> TrainingLanguages();
