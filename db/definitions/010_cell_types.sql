-- Cell and box types: the type codes with their names and mandatory flags,
-- the types of the sheet windows' header boxes and of the row editors' boxes.
-- What each code does is fixed by the program; a mandatory field needs a code
-- of its own because mandatory is a property of the type.

INSERT INTO tip_cella (Azonosito, Megnevezes, Kotelezo) VALUES
  (0,  'Egész szám (4 jegy)', 1),
  (1,  'Számított érték', 0),
  (2,  'Nem kitöltendő', 0),
  (3,  'Szöveg', 1),
  (4,  'Telefonszám', 0),
  (5,  'Tizedes szám', 0),
  (6,  'Évszám', 0),
  (7,  'Átvett érték', 0),
  (8,  'Egész szám (6 jegy)', 0),
  (9,  'Választólista', 0),
  (10, 'Választólista szabad szöveggel', 0),
  (11, 'Egész szám (6 jegy), kötelező', 1),
  (12, 'Egész szám (5 jegy, szűretlen)', 0);

-- Header boxes: the control name without its prefix, and the header field it
-- stands for (notes on the header are checked against that field).
INSERT INTO tip_STAmezok (Nev, Tipus, valodinev) VALUES
  ('a01g01(0)', 9,  'a01g01c01'),
  ('a01g02(0)', 3,  'a01g02c01'),
  ('a01g02(1)', 10, 'a01g02c02'),
  ('a01g02(2)', 4,  'a01g02c03'),
  ('a01g02(3)', 3,  'a01g02c04'),
  ('a01g02(4)', 3,  'a01g02c05'),
  ('a01g02(5)', 4,  'a01g02c06'),
  ('a02g01(0)', 9,  'a02g01c01'),
  ('a02g02(0)', 3,  'a02g02c01'),
  ('a02g02(1)', 10, 'a02g02c02'),
  ('a02g02(2)', 4,  'a02g02c03'),
  ('a02g02(3)', 3,  'a02g02c04'),
  ('a02g02(4)', 3,  'a02g02c05'),
  ('a02g02(5)', 4,  'a02g02c06'),
  ('a03g01(0)', 2,  'a03g01c01'),
  ('a03g02(0)', 9,  'a03g02c01'),
  ('a03g02(2)', 0,  'a03g02c02'),
  ('a03g02(3)', 3,  'a03g02c03'),
  ('a03g02(4)', 3,  'a03g02c04'),
  ('a03g02(5)', 3,  'a03g02c05'),
  ('a03g02(6)', 4,  'a03g02c06'),
  ('a03g02(7)', 4,  'a03g02c07'),
  ('a03g02(8)', 4,  'a03g02c08'),
  ('a03g02(9)', 4,  'a03g02c09'),
  ('a03g03(0)', 3,  'a03g03c01'),
  ('a03g03(1)', 3,  'a03g03c02'),
  ('a03g03(2)', 4,  'a03g03c03'),
  ('a03g03(3)', 3,  'a03g03c04'),
  ('a03g03(4)', 3,  'a03g03c05'),
  ('a03g03(5)', 4,  'a03g03c06'),
  ('a04g01(0)', 2,  'a04g01c01'),
  ('a04g01(1)', 2,  'a04g01c02'),
  ('a04g02(0)', 9,  'a04g02c01');

-- Row-editor boxes, keyed table & control & index. Count boxes are optional
-- (8): the editors force "0" into disabled boxes, which a mandatory type
-- would refuse. Derived boxes (totals, continuing students) are computed (1).
WITH RECURSIVE
  editor(t, boxes) AS (VALUES ('a03t19', 12), ('a03t20', 6), ('a04t01', 32), ('a04t02', 11),
                              ('a04t03', 15), ('a04t10', 5), ('a04t13', 14)),
  box(t, i, boxes) AS (SELECT t, 0, boxes FROM editor
                       UNION ALL SELECT t, i + 1, boxes FROM box WHERE i + 1 < boxes),
  special(t, i, tipus) AS (VALUES
    ('a03t19', 0, 3), ('a03t19', 1, 3), ('a03t19', 2, 11), ('a03t19', 3, 1),
    ('a03t20', 0, 3), ('a03t20', 1, 3),
    ('a04t01', 6, 1), ('a04t01', 9, 1), ('a04t01', 22, 1), ('a04t01', 25, 1),
    ('a04t02', 3, 1), ('a04t02', 6, 1),
    ('a04t03', 5, 1), ('a04t03', 13, 1),
    ('a04t13', 6, 1), ('a04t13', 13, 1))
INSERT INTO tip_GumiMezok (Nev, Tipus)
SELECT box.t || 'tbxAdatok(' || box.i || ')', ifnull(special.tipus, 8)
  FROM box LEFT JOIN special ON special.t = box.t AND special.i = box.i
 ORDER BY box.t, box.i;
