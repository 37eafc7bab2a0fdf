-- Cell catalogues: one entry per cell of every grid table (Rows x Cols) and,
-- for a list table, per cell of its total rows plus one template data row
-- (FixedRows + 1 rows). The types are given as rectangles of rows r1..r2 and
-- columns c1..c2; a later rectangle overrides an earlier one, so each table
-- starts with its default.
--   0 whole number (4 digits)   1 computed   2 not applicable   3 text
--   7 carried over or rolled up   8 whole number (6 digits)   9 shown as stored

CREATE TEMP TABLE cell_types (t TEXT, r1 INTEGER, r2 INTEGER, c1 INTEGER, c2 INTEGER, tipus INTEGER);

-- Computed summaries: block rows rolled up, the "Összesen" block and every
-- row total computed.
WITH summary(t) AS (VALUES ('a01t24'), ('a02t22'), ('a03t26')),
     rect(r1, r2, c1, c2, tipus) AS (VALUES (1, 31, 1, 6, 1), (7, 31, 1, 5, 7))
INSERT INTO cell_types SELECT summary.t, rect.* FROM summary, rect;
WITH summary(t) AS (VALUES ('a01t25'), ('a02t23'), ('a03t27')),
     rect(r1, r2, c1, c2, tipus) AS (VALUES (1, 4, 1, 1, 7), (1, 1, 1, 1, 1))
INSERT INTO cell_types SELECT summary.t, rect.* FROM summary, rect;

INSERT INTO cell_types (t, r1, r2, c1, c2, tipus) VALUES
  ('a03t21', 1, 5, 1, 1, 1), ('a03t21', 1, 2, 1, 1, 7), ('a03t21', 4, 4, 1, 1, 7),
  -- training site
  ('a03t15', 1, 22, 1, 13, 0), ('a03t15', 1, 22, 13, 13, 1),
  ('a03t16', 1, 6, 1, 4, 0), ('a03t16', 6, 6, 1, 4, 1),
  ('a03t18', 1, 13, 1, 3, 0), ('a03t18', 11, 11, 1, 3, 1), ('a03t18', 12, 12, 1, 3, 7),
  ('a03t18', 13, 13, 1, 3, 1),
  ('a03t19', 1, 1, 1, 12, 1), ('a03t19', 1, 1, 1, 2, 9), ('a03t19', 1, 1, 8, 8, 2),
  ('a03t19', 1, 1, 12, 12, 2),
  ('a03t19', 2, 2, 1, 12, 2), ('a03t19', 2, 2, 1, 4, 9), ('a03t19', 2, 2, 8, 8, 1),
  ('a03t19', 2, 2, 12, 12, 1),
  ('a03t19', 3, 3, 1, 12, 8), ('a03t19', 3, 3, 1, 2, 3), ('a03t19', 3, 3, 4, 4, 1),
  ('a03t20', 1, 1, 1, 6, 1), ('a03t20', 1, 1, 1, 2, 9), ('a03t20', 1, 1, 6, 6, 2),
  ('a03t20', 2, 2, 1, 6, 2), ('a03t20', 2, 2, 1, 2, 9), ('a03t20', 2, 2, 6, 6, 1),
  ('a03t20', 3, 3, 1, 6, 8), ('a03t20', 3, 3, 1, 2, 3),
  -- division: lists
  ('a04t01', 1, 6, 1, 8, 9), ('a04t01', 1, 5, 9, 24, 1), ('a04t01', 6, 6, 9, 24, 8),
  ('a04t01', 6, 6, 15, 15, 1), ('a04t01', 6, 6, 16, 16, 0), ('a04t01', 6, 6, 18, 18, 1),
  ('a04t02', 1, 5, 1, 2, 9), ('a04t02', 1, 4, 3, 13, 1), ('a04t02', 5, 5, 3, 13, 8),
  ('a04t02', 5, 5, 6, 6, 1), ('a04t02', 5, 5, 9, 9, 1),
  ('a04t03', 1, 4, 1, 2, 9), ('a04t03', 1, 3, 3, 17, 1), ('a04t03', 2, 3, 9, 9, 2),
  ('a04t03', 2, 3, 11, 17, 2), ('a04t03', 4, 4, 3, 17, 8), ('a04t03', 4, 4, 8, 8, 1),
  ('a04t03', 4, 4, 16, 16, 1),
  ('a04t10', 1, 2, 1, 1, 9), ('a04t10', 1, 1, 2, 6, 1), ('a04t10', 2, 2, 2, 6, 8),
  ('a04t10', 2, 2, 3, 3, 2), ('a04t10', 2, 2, 5, 5, 2),
  -- division: grids
  ('a04t04', 1, 20, 1, 17, 8), ('a04t04', 18, 18, 1, 17, 1), ('a04t04', 19, 19, 1, 17, 7),
  ('a04t04', 20, 20, 1, 17, 1),
  ('a04t04', 19, 20, 4, 4, 2), ('a04t04', 19, 20, 8, 8, 2), ('a04t04', 19, 20, 12, 12, 2),
  ('a04t05', 1, 20, 1, 3, 8), ('a04t05', 18, 18, 1, 3, 1), ('a04t05', 19, 19, 1, 3, 7),
  ('a04t05', 20, 20, 1, 3, 1),
  ('a04t06', 1, 26, 1, 9, 8), ('a04t06', 23, 23, 1, 9, 7), ('a04t06', 23, 23, 9, 9, 2),
  ('a04t06', 24, 24, 1, 9, 1), ('a04t06', 25, 25, 1, 9, 7), ('a04t06', 26, 26, 1, 9, 1),
  ('a04t08', 1, 9, 1, 6, 8), ('a04t08', 1, 9, 6, 6, 1), ('a04t08', 1, 1, 1, 5, 7),
  ('a04t08', 6, 7, 1, 5, 7),
  ('a04t09', 1, 11, 1, 2, 8), ('a04t09', 11, 11, 1, 2, 1),
  ('a04t11', 1, 18, 1, 7, 8), ('a04t11', 1, 18, 7, 7, 1), ('a04t11', 18, 18, 1, 7, 1),
  -- a04t12: row 5 is written by the foreign-student rule; ratios only where
  -- there is an amount.
  ('a04t12', 1, 31, 1, 8, 8), ('a04t12', 1, 31, 1, 1, 1), ('a04t12', 1, 2, 2, 6, 7),
  ('a04t12', 4, 5, 2, 6, 1), ('a04t12', 1, 14, 7, 8, 2), ('a04t12', 15, 31, 8, 8, 1),
  -- division graduates
  ('a04t13', 1, 8, 1, 6, 9), ('a04t13', 1, 7, 7, 13, 1), ('a04t13', 8, 8, 7, 13, 8),
  ('a04t13', 8, 8, 13, 13, 1),
  ('a04t14', 1, 19, 1, 5, 8), ('a04t14', 1, 17, 1, 1, 1), ('a04t14', 17, 17, 1, 5, 1),
  ('a04t14', 18, 19, 2, 4, 2), ('a04t14', 18, 18, 1, 1, 7), ('a04t14', 18, 18, 5, 5, 7),
  ('a04t14', 19, 19, 1, 1, 1), ('a04t14', 19, 19, 5, 5, 1),
  ('a04t28', 1, 19, 1, 9, 8), ('a04t28', 1, 17, 1, 1, 1), ('a04t28', 17, 17, 1, 9, 1),
  ('a04t28', 18, 19, 2, 8, 2), ('a04t28', 18, 18, 1, 1, 7), ('a04t28', 18, 18, 9, 9, 7),
  ('a04t28', 19, 19, 1, 1, 1), ('a04t28', 19, 19, 9, 9, 1),
  ('a04t29', 1, 19, 1, 9, 8), ('a04t29', 1, 17, 1, 1, 1), ('a04t29', 17, 17, 1, 9, 1),
  ('a04t29', 18, 19, 2, 8, 2), ('a04t29', 18, 18, 1, 1, 7), ('a04t29', 18, 18, 9, 9, 7),
  ('a04t29', 19, 19, 1, 1, 1), ('a04t29', 19, 19, 9, 9, 1),
  ('a04t30', 1, 19, 1, 6, 8), ('a04t30', 1, 17, 1, 1, 1), ('a04t30', 17, 17, 1, 6, 1),
  ('a04t30', 18, 19, 2, 5, 2), ('a04t30', 18, 18, 1, 1, 7), ('a04t30', 18, 18, 6, 6, 7),
  ('a04t30', 19, 19, 1, 1, 1), ('a04t30', 19, 19, 6, 6, 1),
  ('a04t31', 1, 19, 1, 4, 8), ('a04t31', 17, 17, 1, 4, 1), ('a04t31', 18, 19, 2, 2, 2),
  ('a04t31', 18, 18, 1, 1, 7), ('a04t31', 18, 18, 3, 4, 7),
  ('a04t31', 19, 19, 1, 1, 1), ('a04t31', 19, 19, 3, 4, 1);

-- Every cell of every template, typed by the last rectangle that covers it.
CREATE TEMP TABLE cells AS
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
SELECT f.FormName || 's' || printf('%02d', r.i) || 'o' || printf('%02d', c.i) AS Nev,
       (SELECT ct.tipus FROM cell_types AS ct
         WHERE ct.t = f.FormName AND r.i BETWEEN ct.r1 AND ct.r2 AND c.i BETWEEN ct.c1 AND ct.c2
         ORDER BY ct.rowid DESC LIMIT 1) AS Tipus,
       CASE WHEN substr(f.FormName, 3, 1) = '4' AND CAST(substr(f.FormName, 5, 2) AS INTEGER) >= 13
            THEN 5 ELSE CAST(substr(f.FormName, 3, 1) AS INTEGER) END AS sheet
  FROM Forms AS f
  JOIN n AS r ON r.i <= CASE WHEN f.Appendable = 1 THEN f.FixedRows + 1 ELSE f."Rows" END
  JOIN n AS c ON c.i <= f.Cols
 WHERE f.l_id = 0 AND f.int_id = 0;

INSERT INTO tip_sta1int (Nev, Tipus) SELECT Nev, Tipus FROM cells WHERE sheet = 1 ORDER BY Nev;
INSERT INTO tip_sta2kar (Nev, Tipus) SELECT Nev, Tipus FROM cells WHERE sheet = 2 ORDER BY Nev;
INSERT INTO tip_sta3kep (Nev, Tipus) SELECT Nev, Tipus FROM cells WHERE sheet = 3 ORDER BY Nev;
INSERT INTO tip_sta4tag (Nev, Tipus) SELECT Nev, Tipus FROM cells WHERE sheet = 4 ORDER BY Nev;
INSERT INTO tip_sta4tagokl (Nev, Tipus) SELECT Nev, Tipus FROM cells WHERE sheet = 5 ORDER BY Nev;

DROP TABLE cells;
DROP TABLE cell_types;
