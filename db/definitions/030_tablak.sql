-- The work tables: every table holding institution data, in the section
-- order of the data files. mentve comes first and the sheet tables next, in
-- level order, so a merge has mapped the sheet ids before any data row. szerk:
-- below 4 the rows travel in packages; 2 marks the computed and carry-over
-- tables a check recalculates first. sor/oszlop give the rule and formula
-- matrix: a grid table's rows and columns, a list table's total rows and
-- columns (taken from the Forms templates, which hold the same numbers).

INSERT INTO tablak (tablanev, poz, szerk, sor, oszlop) VALUES
  ('mentve', 1, 4, 0, 0),
  ('sta1int', 2, 1, 0, 0),
  ('sta2kar', 3, 1, 0, 0),
  ('sta3kep', 4, 1, 0, 0),
  ('sta4tag', 5, 1, 0, 0),
  ('sta4tagokl', 6, 1, 0, 0);

WITH data(tablanev, poz, szerk) AS (VALUES
  ('a01t24', 7, 2), ('a01t25', 8, 2),
  ('a02t22', 9, 2), ('a02t23', 10, 2),
  ('a03t15', 11, 1), ('a03t16', 12, 1), ('a03t18', 13, 2), ('a03t19', 14, 1),
  ('a03t20', 15, 1), ('a03t21', 16, 2), ('a03t26', 17, 2), ('a03t27', 18, 2),
  ('a04t01', 19, 1), ('a04t02', 20, 1), ('a04t03', 21, 1), ('a04t04', 22, 2),
  ('a04t05', 23, 2), ('a04t06', 24, 2), ('a04t08', 25, 2), ('a04t09', 26, 1),
  ('a04t10', 27, 1), ('a04t11', 28, 1), ('a04t12', 29, 2),
  ('a04t13', 30, 1), ('a04t14', 31, 2), ('a04t28', 32, 2), ('a04t29', 33, 2),
  ('a04t30', 34, 2), ('a04t31', 35, 2))
INSERT INTO tablak (tablanev, poz, szerk, sor, oszlop)
SELECT data.tablanev, data.poz, data.szerk, f."Rows", f.Cols
  FROM data JOIN Forms AS f ON f.FormName = data.tablanev AND f.l_id = 0 AND f.int_id = 0;

INSERT INTO tablak (tablanev, poz, szerk, sor, oszlop) VALUES
  ('megjegyzes', 36, 3, 0, 0),
  ('forms', 37, 3, 0, 0),
  ('hibalista', 38, 5, 0, 0),
  ('intezmenyek', 39, 6, 0, 0);

-- Pairs of a derived table (Table_01) and one of its sources: no window may
-- show or save values derived from another window's unsaved state.
WITH derived(t, sources) AS (VALUES
  ('a01t24', 'a04t01,a04t02,a04t08,'), ('a02t22', 'a04t01,a04t02,a04t08,'),
  ('a03t26', 'a04t01,a04t02,a04t08,'),
  ('a01t25', 'a03t15,'), ('a02t23', 'a03t15,'), ('a03t27', 'a03t15,'),
  ('a03t21', 'a03t19,a03t20,a04t01,a04t02,a04t08,'),
  ('a03t18', 'a03t15,'),
  ('a04t04', 'a04t01,a04t02,'),
  ('a04t05', 'a04t01,'),
  ('a04t06', 'a04t01,a04t02,a04t05,'),
  ('a04t08', 'a04t01,a04t02,'),
  ('a04t12', 'a04t01,a04t02,a04t03,'),
  ('a04t14', 'a04t13,'), ('a04t28', 'a04t13,'), ('a04t29', 'a04t13,'),
  ('a04t30', 'a04t13,'), ('a04t31', 'a04t13,')),
  split(t, source, rest) AS (
    SELECT t, substr(sources, 1, 6), substr(sources, 8) FROM derived
    UNION ALL
    SELECT t, substr(rest, 1, 6), substr(rest, 8) FROM split WHERE rest <> '')
INSERT INTO TableRelations (Table_01, Table_02)
SELECT t, source FROM split ORDER BY t, source;
