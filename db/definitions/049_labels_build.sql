-- Turns the staged headings into Labels rows and adds the title labels:
-- one "Megnevezés" over the row headings of every grid table; the titles of
-- a list table's heading columns (and their group titles) over those columns.
-- Divisions for measuring equal the merges, so DivCol and DivRow stay >= 1.

WITH RECURSIVE split(t, r, col, mcol, span, item, rest) AS (
  SELECT t, r, col, mcol, span, NULL, caps || '|' FROM grid_rows
  UNION ALL
  SELECT t, r + CASE WHEN item IS NULL THEN 0 ELSE span END, col, mcol, span,
         substr(rest, 1, instr(rest, '|') - 1), substr(rest, instr(rest, '|') + 1)
    FROM split WHERE rest <> '')
INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption,
                    MergeCol, MergeRow, DivCol, DivRow)
SELECT t, 0, r - 1, col, 0, item, item, mcol, span, mcol, span
  FROM split WHERE item IS NOT NULL;

-- Total-row headings and the data-row template labels of the list tables.
WITH RECURSIVE split(t, r, k, item, rest) AS (
  SELECT t, r, 0, NULL, caps || '|' FROM list_rows
  UNION ALL
  SELECT t, r, k + 1, substr(rest, 1, instr(rest, '|') - 1), substr(rest, instr(rest, '|') + 1)
    FROM split WHERE rest <> '')
INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption,
                    MergeCol, MergeRow, DivCol, DivRow)
SELECT split.t, 0, split.r - 1, c.col, 0, split.item, split.item, c.mcol, 1, c.mcol, 1
  FROM split JOIN list_cols AS c ON c.t = split.t AND c.k = split.k
 WHERE split.item IS NOT NULL
UNION ALL
SELECT c.t, 0, f.FixedRows, c.col, 0, c.template, c.template, c.mcol, 1, c.mcol, 1
  FROM list_cols AS c JOIN Forms AS f ON f.FormName = c.t AND f.l_id = 0;

INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption,
                    MergeCol, MergeRow, DivCol, DivRow)
SELECT t, 1, hrow, c - 1, 2, cap, full, span, hspan, span, hspan FROM heads;

-- A list title sits on the lower heading row under its group, else it spans both.
INSERT INTO Labels (FormName, Container, StartRow, StartCol, Alignment, Caption, FullCaption,
                    MergeCol, MergeRow, DivCol, DivRow)
SELECT t, 2, 0, col, 2, title, title, mcol, 1, mcol, 1 FROM list_groups
UNION ALL
SELECT c.t, 2, CASE WHEN g.t IS NULL THEN 0 ELSE 1 END, c.col, 2, c.title, c.title, c.mcol,
       CASE WHEN g.t IS NULL THEN 2 ELSE 1 END, c.mcol, CASE WHEN g.t IS NULL THEN 2 ELSE 1 END
  FROM list_cols AS c LEFT JOIN list_groups AS g ON g.t = c.t
UNION ALL
SELECT f.FormName, 2, 0, 0, 2, 'Megnevezés', 'Megnevezés', w.width, 2, w.width, 2
  FROM Forms AS f
  JOIN (SELECT t, max(col + mcol) AS width FROM grid_rows GROUP BY t) AS w ON w.t = f.FormName
 WHERE f.l_id = 0 AND f.Appendable = 0;

DROP TABLE grid_rows;
DROP TABLE heads;
DROP TABLE list_cols;
DROP TABLE list_rows;
DROP TABLE list_groups;
