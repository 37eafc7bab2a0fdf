/*
 * Fills a fresh program folder with the definition of the tiny table a03t17 and points the
 * program's message boxes at a scripted answerer for the fixture's lifetime. The inserts give the
 * form, its row and column headings, two buttons and the per-cell types. The constructor then sets
 * the default, summary and disabled cell colours.
 */
#include "table_fixture.h"

#include "core/globals.h"

TinyTable::TinyTable()
{
    // folder and session are members built before this body runs, so the session is open when the
    // inserts execute.
    folder.sql(QStringLiteral(
        "INSERT INTO Forms (int_id, l_id, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter, TitleLabel,"
        " StartRow, StartCol, \"Rows\", Cols, FixedRows, FixedCols, PrintOrientation)"
        " VALUES (0, 0, 'a03t17', 'Próba&tábla', 0, 0, 1, 1, 0, 1, 1, 3, 2, 0, 0, 1);"
        "INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption, MergeCol, MergeRow, DivCol, DivRow) VALUES"
        " ('a03t17', 0, 0, 0, 0, 'Első sor', 'Első sor', 1, 1, 1, 1),"
        " ('a03t17', 0, 1, 0, 0, 'Második&sor', 'Második&sor', 1, 2, 1, 2),"
        " ('a03t17', 1, 0, 0, 2, 'Csoport', 'Csoport neve', 2, 1, 2, 1),"
        " ('a03t17', 1, 1, 0, 2, 'Hosz-&szú', 'Hosz-&szú', 1, 1, 1, 1),"
        " ('a03t17', 1, 1, 1, 1, 'X', 'x', 1, 1, 1, 1);"
        "INSERT INTO Buttons (FormName, ButtonIndex, ButtonCaption, ToolTipText) VALUES"
        " ('a03t17', 0, 'Mentés', 'Adatok mentése'), ('a03t17', 1, 'Bezárás', 'Ablak bezárása');"
        "INSERT INTO tip_sta3kep (Nev, Tipus) VALUES ('a03t17s01o01', 8), ('a03t17s01o02', 2), ('a03t17s02o01', 8),"
        " ('a03t17s02o02', 8), ('a03t17s03o01', 1), ('a03t17s03o02', 8);"));
    // messages is a member, so it is alive from here until the destructor body ends.
    setMessages(&messages);
    defCellBColor = 0xFFFFFF;
    defSumCellBColor = 0xC0FFC0;
    defDisCellBColor = 0xC0C0C0;
}

// The message hook is cleared before messages is destroyed, so nothing keeps pointing at it.
TinyTable::~TinyTable() { setMessages(nullptr); }
