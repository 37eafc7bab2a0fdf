-- Stored cell formulas of the grid tables. A formula is a run of
-- comma-terminated terms "<op>mRR(i)," (op + - / =, RR the two-digit row,
-- i the 0-based column index), evaluated left to right into the target.
--
-- The formulas are authored as a plan, one line per block of targets
-- (rows r1..r2 x columns c1..c2, 1-based):
--   'col'  the target is the sum of its own column over rows a..b;
--   'row'  the target is the sum of its own row over columns a..b;
--   then `tail` is appended, with '#' standing for the target's column
--   index and '@' for its two-digit row ('-m19(#),' subtracts row 19).
-- Ids follow the plan order (then row, then column): a formula only reads
-- input, carried or rolled-up cells, or targets of formulas with a smaller
-- id, so one pass in id order is final. Totals of an editable table read
-- input cells where the window's cascade would not refresh an intermediate
-- total in time.

CREATE TEMP TABLE plan (t TEXT, r1 INTEGER, r2 INTEGER, c1 INTEGER, c2 INTEGER,
                        kind TEXT, a INTEGER, b INTEGER, tail TEXT);

-- Summaries: the "Összesen" block adds up the division blocks measure by
-- measure (block 4 has no state-financed row), then every row is totalled.
WITH summary(t) AS (VALUES ('a01t24'), ('a02t22'), ('a03t26')),
     p(r1, r2, c1, c2, kind, a, b, tail) AS (VALUES
       (1, 1, 1, 5, '', 0, 0, '+m07(#),+m15(#),+m21(#),+m27(#),'),
       (2, 2, 1, 5, '', 0, 0, '+m08(#),+m16(#),+m22(#),+m28(#),'),
       (3, 3, 1, 5, '', 0, 0, '+m09(#),+m17(#),+m23(#),'),
       (4, 4, 1, 5, '', 0, 0, '+m10(#),+m18(#),+m24(#),+m29(#),'),
       (5, 5, 1, 5, '', 0, 0, '+m11(#),+m19(#),+m25(#),+m30(#),'),
       (6, 6, 1, 5, '', 0, 0, '+m12(#),+m20(#),+m26(#),+m31(#),'),
       (1, 31, 6, 6, 'row', 1, 5, ''))
INSERT INTO plan SELECT summary.t, p.* FROM summary, p;

WITH summary(t) AS (VALUES ('a01t25'), ('a02t23'), ('a03t27'))
INSERT INTO plan SELECT t, 1, 1, 1, 1, '', 0, 0, '+m02(0),+m04(0),' FROM summary;

INSERT INTO plan (t, r1, r2, c1, c2, kind, a, b, tail) VALUES
  ('a03t21', 3, 3, 1, 1, '', 0, 0, '+m01(0),+m02(0),'),
  ('a03t21', 5, 5, 1, 1, '', 0, 0, '+m03(0),-m04(0),'),
  -- training site
  ('a03t15', 1, 22, 13, 13, 'row', 1, 12, ''),
  ('a03t16', 6, 6, 1, 4, 'col', 1, 5, ''),
  ('a03t18', 11, 11, 1, 3, 'col', 1, 5, '-m06(#),-m07(#),-m08(#),-m09(#),-m10(#),'),
  ('a03t18', 13, 13, 1, 3, '', 0, 0, '+m11(#),-m12(#),'),
  -- division: totals, then the difference from the carried control row
  ('a04t04', 18, 18, 1, 17, 'col', 1, 17, ''),
  ('a04t04', 20, 20, 1, 3, '', 0, 0, '+m18(#),-m19(#),'),
  ('a04t04', 20, 20, 5, 7, '', 0, 0, '+m18(#),-m19(#),'),
  ('a04t04', 20, 20, 9, 11, '', 0, 0, '+m18(#),-m19(#),'),
  ('a04t04', 20, 20, 13, 17, '', 0, 0, '+m18(#),-m19(#),'),
  ('a04t05', 18, 18, 1, 3, 'col', 1, 17, ''),
  ('a04t05', 20, 20, 1, 3, 'col', 1, 17, '-m19(#),'),
  ('a04t06', 24, 24, 1, 9, 'col', 1, 22, ''),
  ('a04t06', 26, 26, 1, 9, '', 0, 0, '+m24(#),-m25(#),'),
  ('a04t08', 1, 9, 6, 6, 'row', 1, 5, ''),
  ('a04t09', 11, 11, 1, 2, 'col', 1, 10, ''),
  ('a04t11', 1, 17, 7, 7, 'row', 1, 6, ''),
  ('a04t11', 18, 18, 1, 7, 'col', 1, 17, ''),
  -- a04t12: fee payers are all students less the state-financed; rows are
  -- totalled over the levels; amounts per head where there is an amount.
  ('a04t12', 4, 4, 2, 6, '', 0, 0, '+m01(#),-m02(#),'),
  ('a04t12', 1, 31, 1, 1, 'row', 2, 6, ''),
  ('a04t12', 15, 31, 8, 8, '', 0, 0, '+m@(6),/m@(0),'),
  -- division graduates: age bands add up to the total, then column totals and
  -- the difference from the graduates list
  ('a04t14', 1, 16, 1, 1, 'row', 2, 4, ''),
  ('a04t14', 17, 17, 1, 5, 'col', 1, 16, ''),
  ('a04t14', 19, 19, 1, 1, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t14', 19, 19, 5, 5, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t28', 1, 16, 1, 1, 'row', 2, 8, ''),
  ('a04t28', 17, 17, 1, 9, 'col', 1, 16, ''),
  ('a04t28', 19, 19, 1, 1, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t28', 19, 19, 9, 9, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t29', 1, 16, 1, 1, 'row', 2, 8, ''),
  ('a04t29', 17, 17, 1, 9, 'col', 1, 16, ''),
  ('a04t29', 19, 19, 1, 1, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t29', 19, 19, 9, 9, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t30', 1, 16, 1, 1, 'row', 2, 5, ''),
  ('a04t30', 17, 17, 1, 6, 'col', 1, 16, ''),
  ('a04t30', 19, 19, 1, 1, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t30', 19, 19, 6, 6, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t31', 17, 17, 1, 4, 'col', 1, 16, ''),
  ('a04t31', 19, 19, 1, 1, '', 0, 0, '+m17(#),-m18(#),'),
  ('a04t31', 19, 19, 3, 4, '', 0, 0, '+m17(#),-m18(#),');

WITH RECURSIVE
  n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40),
  target AS (
    SELECT p.rowid AS step, p.*, r.i AS r, c.i AS c
      FROM plan AS p JOIN n AS r ON r.i BETWEEN p.r1 AND p.r2 JOIN n AS c ON c.i BETWEEN p.c1 AND p.c2),
  formula AS (
    SELECT t, step, r, c,
           ifnull((SELECT group_concat(term, '') FROM (
                     SELECT CASE kind WHEN 'col' THEN '+m' || printf('%02d', k.i) || '(' || (c - 1) || '),'
                                      ELSE '+m' || printf('%02d', r) || '(' || (k.i - 1) || '),' END AS term
                       FROM n AS k WHERE kind IN ('col', 'row') AND k.i BETWEEN a AND b ORDER BY k.i)), '')
           || replace(replace(tail, '#', c - 1), '@', printf('%02d', r)) AS keplet
      FROM target)
INSERT INTO calc_mezok (id, t_nev, mezo, keplet)
SELECT (CAST(substr(t, 3, 1) AS INTEGER) * 100 + CAST(substr(t, 5, 2) AS INTEGER)) * 1000
         + row_number() OVER (PARTITION BY t ORDER BY step, r, c),
       t, 'm' || printf('%02d', r) || '(' || (c - 1) || ')', keplet
  FROM formula;

DROP TABLE plan;
