/*
 * Builds the fixed catalogue of list tables once and looks entries up by table name or window
 * name. makeTables fills each entry by position in ListTableInfo's field order: name, base title
 * unit, title units, the row-number, pair and combo-box flags, the bind SELECT, the total-row
 * captions and the column alignments. listTables keeps the result in a function-local static, so
 * the vector and its entries live until the program ends and lookups hand out pointers into it.
 */
#include "lists/list_tables.h"

namespace {

std::vector<ListTableInfo> makeTables()
{
    // Turns each caption's UTF-8 literal, which may hold non-ASCII letters, into a QString
    // together with its total row and grid column.
    const auto caption = [](int row, int column, const char* text) { return TotalRowCaption{row, column, QString::fromUtf8(text)}; };
    std::vector<ListTableInfo> tables;
    // Each SELECT stops at "WHERE l_id = " so that LoadListRows can append the sheet placeholder
    // and its ORDER BY.
    tables.push_back({QStringLiteral("a03t19"), 825, 8, true, false, false,
                      QStringLiteral("SELECT s_id,o01,o02,o03,o04,o05,o06,o07,o08,o09,o10,o11,o12 FROM a03t19 WHERE l_id = "),
                      {},
                      {{0, 4}, {1, 1}, {2, 1}, {3, 7}, {4, 7}}});
    tables.push_back({QStringLiteral("a03t20"), 825, 8, true, false, false,
                      QStringLiteral("SELECT s_id,o01,o02,o03,o04,o05,o06 FROM a03t20 WHERE l_id = "),
                      {},
                      {{0, 4}, {1, 1}, {2, 1}}});
    // a04t01 has no row-number column, is a pair table and fills combo boxes, so its SELECT starts
    // with s_id followed by o02 and has no o01. Each of the total rows 0–4 gets a text in grid
    // column 4 and a one-letter code in grid column 6, and only grid column 4 is left-aligned.
    tables.push_back(
        {QStringLiteral("a04t01"), 270, 12, false, true, true,
         QStringLiteral("SELECT s_id,a04t01.o02,KepzesTipusok.RovNev AS o03,ProgramTipusok.RovNev AS o04,Szakok.Szak AS o05,"
                        "a04t01.o06,KepzesSzintek.RovNev AS o07,Idegennyelvek.RovNev AS o08,o09,o10,o11,o12,o13,o14,o15,o16,"
                        "o17,o18,o19,o20,o21,o22,o23,o24 "
                        "FROM ((((a04t01 LEFT JOIN KepzesTipusok ON a04t01.o03 = KepzesTipusok.Azonosito) "
                        "LEFT JOIN ProgramTipusok ON a04t01.o04 = ProgramTipusok.Azonosito) "
                        "LEFT JOIN Szakok ON a04t01.o05 = Szakok.Sorszam) "
                        "LEFT JOIN Idegennyelvek ON a04t01.o08 = Idegennyelvek.Azonosito) "
                        "LEFT JOIN KepzesSzintek ON a04t01.o07 = KepzesSzintek.Azonosito WHERE l_id = "),
         {caption(0, 4, "Összes hallgató száma"), caption(0, 6, "t"), caption(1, 4, "Akkred.képzés létszáma"),
          caption(1, 6, "a"), caption(2, 4, "Főiskolai képzés létszáma"), caption(2, 6, "f"),
          caption(3, 4, "Egyetemi képzés létszáma"), caption(3, 6, "e"), caption(4, 4, "Szakir.képzés létszáma"),
          caption(4, 6, "s")},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {5, 4}, {6, 4}, {7, 4}}});
    // Captions for a04t02 go into grid columns 1 and 2 of total rows 0–3, and its lookups join two
    // code tables.
    tables.push_back(
        {QStringLiteral("a04t02"), 690, 5, true, false, true,
         QStringLiteral("SELECT s_id,Tudomanyagak.Megnevezes AS o01,PHDfinanszirozasModok.Megnevezes AS o02,o03,o04,o05,o06,"
                        "o07,o08,o09,o10,o11,o12,o13 FROM (a04t02 LEFT JOIN Tudomanyagak ON a04t02.o01 = Tudomanyagak.Azonosito) "
                        "LEFT JOIN PHDfinanszirozasModok ON a04t02.o02 = PHDfinanszirozasModok.Azonosito WHERE l_id = "),
         {caption(0, 1, "Összes PhD-DLA hallgató"), caption(0, 2, "összes"), caption(1, 1, ". ebből állami ösztöndíjas"),
          caption(1, 2, "állami ösztöndíjas"), caption(2, 1, ". ebből egyéb ösztöndíjas"), caption(2, 2, "egyéb ösztöndíjas"),
          caption(3, 1, ". ebből költségtérítéses"), caption(3, 2, "költségtérítéses")},
         {{0, 4}, {1, 1}, {2, 1}}});
    tables.push_back(
        {QStringLiteral("a04t03"), 540, 4, true, false, true,
         QStringLiteral("SELECT s_id,o01,Orszagok.OrszagNev AS o02,o03,o04,o05,o06,o07,o08,o09,o10,o11,o12,o13,o14,o15,o16,"
                        "o17 FROM a04t03 LEFT JOIN Orszagok ON a04t03.o01 = Orszagok.OECDkod WHERE l_id = "),
         {caption(0, 2, "Összesen"), caption(1, 2, "Összes külföldi (t01, t02)"), caption(2, 2, "Eltérés (= 1 - 2.sor)")},
         {{0, 4}, {1, 4}, {2, 1}}});
    // a04t10 has the widest base title unit but only one title unit, with a single total-row
    // caption and one left-aligned column.
    tables.push_back({QStringLiteral("a04t10"), 3240, 1, true, false, true,
                      QStringLiteral("SELECT s_id,Idegennyelvek.Megnevezes AS o01,o02,o03,o04,o05,o06 FROM a04t10 "
                                     "LEFT JOIN Idegennyelvek ON a04t10.o01 = Idegennyelvek.Azonosito WHERE l_id = "),
                      {caption(0, 1, "Összesen")},
                      {{0, 1}}});
    // a04t13 is the second pair table without a row-number column, and it has captions on seven
    // total rows.
    tables.push_back(
        {QStringLiteral("a04t13"), 255, 8, false, true, true,
         QStringLiteral("SELECT s_id,a04t13.o02,Szakok.Vegzettseg AS o03,KepzesSzintek.RovNev AS o04,o05,o06,o07,o08,o09,o10,"
                        "o11,o12,o13 FROM (a04t13 LEFT JOIN Szakok ON a04t13.o03 = Szakok.Sorszam) "
                        "LEFT JOIN KepzesSzintek ON a04t13.o04 = KepzesSzintek.Azonosito WHERE l_id = "),
         {caption(0, 2, "Összesen"), caption(0, 3, "t"), caption(1, 2, "Akkred.rendszerű szakképz."), caption(1, 3, "a"),
          caption(2, 2, "Főiskolai végzettség"), caption(2, 3, "f"), caption(3, 2, "Egyetemi végzettség"), caption(3, 3, "e"),
          caption(4, 2, "Szakir./szakosító végzettség"), caption(4, 3, "s"), caption(5, 2, "PhD,DLA"), caption(5, 3, "p"),
          caption(6, 2, "Habilitált"), caption(6, 3, "h")},
         {{0, 4}, {1, 4}, {2, 1}, {3, 4}, {4, 4}, {5, 4}}});
    return tables;
}

} // namespace

const std::vector<ListTableInfo>& listTables()
{
    // The static is initialised exactly once, on the first call, and every later call returns the
    // same vector.
    static const std::vector<ListTableInfo> tables = makeTables();
    return tables;
}

const ListTableInfo* listTableInfo(const QString& tableOrWindow)
{
    // Lower-casing first lets "F_A04T10" and "a04t10" both match. Only one leading "f_" is
    // removed, so "f_f_a04t10" finds nothing.
    QString table = tableOrWindow.toLower();
    if (table.startsWith(QLatin1String("f_")))
        table = table.mid(2);
    for (const ListTableInfo& info : listTables())
        if (info.table == table)
            return &info;
    // Any other name finds no entry, including an editor name such as "f_a04t10_seged".
    return nullptr;
}
