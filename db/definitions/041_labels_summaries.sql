-- Headings of the computed summary tables: students (a01t24, a02t22, a03t26)
-- and teachers (a01t25, a02t23, a03t27) rolled up from the sheets below, and
-- the dormitory balance of a training site (a03t21).

WITH students(t) AS (VALUES ('a01t24'), ('a02t22'), ('a03t26'))
INSERT INTO grid_rows (t, r, col, mcol, span, caps)
SELECT students.t, g.r, g.col, 1, g.span, g.caps FROM students, (
  SELECT 1 AS r, 0 AS col, 6 AS span, 'Összesen' AS caps
  UNION ALL SELECT 7, 0, 8, 'Nappali tagozat'
  UNION ALL SELECT 15, 0, 6, 'Esti tagozat'
  UNION ALL SELECT 21, 0, 6, 'Levelező tagozat'
  UNION ALL SELECT 27, 0, 5, 'Távoktatási tagozat'
  UNION ALL SELECT 1, 1, 1, 'Összes hallgató|Új belépő|Államilag finanszírozott|Végzős évfolyamos|Külföldi|Nő'
  UNION ALL SELECT 7, 1, 1, 'Összes hallgató|Új belépő|Államilag finanszírozott|Végzős évfolyamos|Külföldi|Nő|Albérletben lakó|Kollégiumban lakó'
  UNION ALL SELECT 15, 1, 1, 'Összes hallgató|Új belépő|Államilag finanszírozott|Végzős évfolyamos|Külföldi|Nő'
  UNION ALL SELECT 21, 1, 1, 'Összes hallgató|Új belépő|Államilag finanszírozott|Végzős évfolyamos|Külföldi|Nő'
  UNION ALL SELECT 27, 1, 1, 'Összes hallgató|Új belépő|Végzős évfolyamos|Külföldi|Nő') AS g;

WITH students(t) AS (VALUES ('a01t24'), ('a02t22'), ('a03t26'))
INSERT INTO heads (t, hrow, c, span, hspan, cap, full)
SELECT students.t, h.* FROM students, (
  SELECT 0 AS hrow, 1 AS c, 5 AS span, 1 AS hspan, 'Képzési szint' AS cap, 'Képzési szint' AS full
  UNION ALL SELECT 1, 1, 1, 1, 'Akkr. szakképzés', 'Akkreditált iskolarendszerű felsőfokú szakképzés'
  UNION ALL SELECT 1, 2, 1, 1, 'Főiskolai', 'Főiskolai szintű képzés'
  UNION ALL SELECT 1, 3, 1, 1, 'Egyetemi', 'Egyetemi szintű képzés'
  UNION ALL SELECT 1, 4, 1, 1, 'Szakir. továbbk.', 'Szakirányú továbbképzés'
  UNION ALL SELECT 1, 5, 1, 1, 'PhD, DLA', 'PhD, DLA képzés'
  UNION ALL SELECT 0, 6, 1, 2, 'Összesen', 'Összesen') AS h;

WITH teachers(t) AS (VALUES ('a01t25'), ('a02t23'), ('a03t27'))
INSERT INTO grid_rows (t, r, col, mcol, span, caps)
SELECT t, 1, 0, 1, 1, 'Oktatók összesen|Teljes munkaidős oktatók|ebből nő|Részmunkaidős oktatók' FROM teachers;

WITH teachers(t) AS (VALUES ('a01t25'), ('a02t23'), ('a03t27'))
INSERT INTO heads (t, hrow, c, span, hspan, cap, full)
SELECT t, 0, 1, 1, 2, 'Fő', 'Fő' FROM teachers;

INSERT INTO grid_rows (t, r, col, mcol, span, caps) VALUES
  ('a03t21', 1, 0, 1, 1, 'Saját kollégiumban lakó saját hallgatók|Más kollégiumában lakó saját hallgatók|'
                      || 'Kollégiumban lakó saját hallgatók összesen|'
                      || 'Kollégiumban lakó nappali tagozatos hallgatók (hallgatói adatokból)|Eltérés (3. - 4. sor)');
INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a03t21', 0, 1, 1, 2, 'Fő', 'Fő');
