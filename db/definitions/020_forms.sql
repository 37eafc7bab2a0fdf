-- Table-window templates (int_id 0, l_id 0) of the 29 data tables and their
-- buttons. Grid tables: StartCol 1, no fixed rows or columns, row numbers at
-- the right edge of the row headings. List tables: the total rows are the
-- fixed rows, the heading columns the fixed columns, and the data columns
-- start right after them. Tables of nine or more columns, and the wide list
-- tables, print in landscape.

WITH tabledef(t, appendable, readonly, nrows, ncols, fixedcols, caption) AS (VALUES
    -- table,   appendable, readonly, rows, cols, fixedcols, caption
    ('a01t24', 0, 1, 31,  6, 0, 'Összesített hallgatói adatok'),
    ('a01t25', 0, 1,  4,  1, 0, 'Összesített oktatói adatok'),
    ('a02t22', 0, 1, 31,  6, 0, 'Összesített hallgatói adatok'),
    ('a02t23', 0, 1,  4,  1, 0, 'Összesített oktatói adatok'),
    ('a03t15', 0, 0, 22, 13, 0, 'Oktatók, kutatók létszáma&beosztás szerint'),
    ('a03t16', 0, 0,  6,  4, 0, 'Nem oktató alkalmazottak létszáma'),
    ('a03t18', 0, 0, 13,  3, 0, 'Az oktatói, kutatói létszám alakulása'),
    ('a03t19', 1, 0,  2, 12, 4, 'Az intézmény által fenntartott kollégiumok'),
    ('a03t20', 1, 0,  2,  6, 2, 'Más fenntartó kollégiumában elhelyezett hallgatók'),
    ('a03t21', 0, 1,  5,  1, 0, 'Kollégiumi elhelyezés'),
    ('a03t26', 0, 1, 31,  6, 0, 'Összesített hallgatói adatok'),
    ('a03t27', 0, 1,  4,  1, 0, 'Összesített oktatói adatok'),
    ('a04t01', 1, 0,  5, 24, 8, 'A hallgatók szakok és évfolyamok szerint'),
    ('a04t02', 1, 0,  4, 13, 2, 'A PhD, DLA hallgatók tudományágak&és finanszírozási forma szerint'),
    ('a04t03', 1, 0,  3, 17, 2, 'A külföldi hallgatók országok szerint'),
    ('a04t04', 0, 0, 20, 17, 0, 'A hallgatók életkor szerint'),
    ('a04t05', 0, 0, 20,  3, 0, 'Az új belépők előképzettség szerint'),
    ('a04t06', 0, 0, 26,  9, 0, 'A hallgatók és az új belépők lakóhely szerint'),
    ('a04t08', 0, 0,  9,  6, 0, 'A hallgatók kollégiumi elhelyezése'),
    ('a04t09', 0, 0, 11,  2, 0, 'Tanárképzésben részt vevők'),
    ('a04t10', 1, 0,  1,  6, 1, 'Idegennyelv-oktatás a nem nyelvszakos hallgatók körében'),
    ('a04t11', 0, 0, 18,  7, 0, 'Hallgatói ösztöndíjak és támogatások (ezer Ft)'),
    ('a04t12', 0, 0, 31,  8, 0, 'A hallgatók finanszírozási adatai'),
    ('a04t13', 1, 0,  7, 13, 3, 'A végzettek szakképzettség szerint'),
    ('a04t14', 0, 0, 19,  5, 0, 'Akkreditált felsőfokú szakképzésben végzettek'),
    ('a04t28', 0, 0, 19,  9, 0, 'Főiskolai szintű képzésben végzettek'),
    ('a04t29', 0, 0, 19,  9, 0, 'Egyetemi szintű képzésben végzettek'),
    ('a04t30', 0, 0, 19,  6, 0, 'Szakirányú továbbképzésben végzettek'),
    ('a04t31', 0, 0, 19,  4, 0, 'PhD, DLA fokozatot és habilitációt szerzettek'))
INSERT INTO Forms (int_id, l_id, FormName, Caption, Appendable, ReadOnly, TopCounter, LeftCounter,
                   TitleLabel, StartRow, StartCol, "Rows", Cols, FixedRows, FixedCols, PrintOrientation)
SELECT 0, 0, t, caption, appendable, readonly, 1, 1 - appendable, 1, 1,
       fixedcols + 1, nrows, ncols, CASE WHEN appendable = 1 THEN nrows ELSE 0 END, fixedcols,
       CASE WHEN ncols >= 9 OR t IN ('a03t19', 'a04t01', 'a04t02', 'a04t03', 'a04t13') THEN 2 ELSE 1 END
  FROM tabledef;

-- The roles are fixed by position: the close button is the last one. A sheet
-- window treats an enabled button 0 captioned "Felvitel", "Mentés" or
-- "Módosítás" as unsaved changes, so only editable grids use such a caption.
WITH b(kind, idx, caption, tip) AS (VALUES
    ('editable', 0, 'Mentés',       'A táblázat adatainak mentése'),
    ('editable', 1, 'Ürítés',       'A táblázat kitölthető celláinak törlése'),
    ('editable', 2, 'Nyomtatás',    'A táblázat nyomtatása'),
    ('editable', 3, 'Bezárás',      'A táblázat bezárása'),
    ('computed', 0, 'Újraszámolás', 'Az összesített adatok újraszámolása az alárendelt adatlapokból'),
    ('computed', 1, 'Nyomtatás',    'A táblázat nyomtatása'),
    ('computed', 2, 'Bezárás',      'A táblázat bezárása'),
    ('list',     0, 'Új sor',       'Új sor felvitele'),
    ('list',     1, 'Törlés',       'A kijelölt sor törlése'),
    ('list',     2, 'Módosítás',    'A kijelölt sor módosítása'),
    ('list',     3, 'Nyomtatás',    'A táblázat nyomtatása'),
    ('list',     4, 'Bezárás',      'A táblázat bezárása'))
INSERT INTO Buttons (FormName, ButtonIndex, ButtonCaption, ToolTipText)
SELECT f.FormName, b.idx, b.caption, b.tip
  FROM Forms AS f JOIN b
    ON b.kind = CASE WHEN f.Appendable = 1 THEN 'list' WHEN f.ReadOnly = 1 THEN 'computed' ELSE 'editable' END
 WHERE f.l_id = 0
 ORDER BY f.FormName, b.idx;
