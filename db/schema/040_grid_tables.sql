-- The 22 grid data tables: one row per sheet and table row (s_id), one REAL
-- column per table column. The values are finite: a data file carries every
-- finite number as its plain decimal text, and an infinite one could not come
-- back. The stored-formula recalculation reads and writes the value columns
-- by position, so every table has exactly int_id, l_id, s_id and o01..oNN in
-- this order; the number of rows and columns agrees with the table's Forms
-- template and tablak row.

CREATE TABLE a01t24 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a01t25 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a02t22 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a02t23 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t15 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 22),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  o09 REAL CHECK (o09 IS NULL OR (typeof(o09) = 'real' AND abs(o09) <= 1.7976931348623157e308)),
  o10 REAL CHECK (o10 IS NULL OR (typeof(o10) = 'real' AND abs(o10) <= 1.7976931348623157e308)),
  o11 REAL CHECK (o11 IS NULL OR (typeof(o11) = 'real' AND abs(o11) <= 1.7976931348623157e308)),
  o12 REAL CHECK (o12 IS NULL OR (typeof(o12) = 'real' AND abs(o12) <= 1.7976931348623157e308)),
  o13 REAL CHECK (o13 IS NULL OR (typeof(o13) = 'real' AND abs(o13) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t16 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 6),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t18 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 13),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t21 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 5),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t26 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t27 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t04 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 20),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  o09 REAL CHECK (o09 IS NULL OR (typeof(o09) = 'real' AND abs(o09) <= 1.7976931348623157e308)),
  o10 REAL CHECK (o10 IS NULL OR (typeof(o10) = 'real' AND abs(o10) <= 1.7976931348623157e308)),
  o11 REAL CHECK (o11 IS NULL OR (typeof(o11) = 'real' AND abs(o11) <= 1.7976931348623157e308)),
  o12 REAL CHECK (o12 IS NULL OR (typeof(o12) = 'real' AND abs(o12) <= 1.7976931348623157e308)),
  o13 REAL CHECK (o13 IS NULL OR (typeof(o13) = 'real' AND abs(o13) <= 1.7976931348623157e308)),
  o14 REAL CHECK (o14 IS NULL OR (typeof(o14) = 'real' AND abs(o14) <= 1.7976931348623157e308)),
  o15 REAL CHECK (o15 IS NULL OR (typeof(o15) = 'real' AND abs(o15) <= 1.7976931348623157e308)),
  o16 REAL CHECK (o16 IS NULL OR (typeof(o16) = 'real' AND abs(o16) <= 1.7976931348623157e308)),
  o17 REAL CHECK (o17 IS NULL OR (typeof(o17) = 'real' AND abs(o17) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t05 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 20),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t06 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 26),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  o09 REAL CHECK (o09 IS NULL OR (typeof(o09) = 'real' AND abs(o09) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t08 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 9),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t09 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 11),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t11 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 18),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t12 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t14 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t28 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  o09 REAL CHECK (o09 IS NULL OR (typeof(o09) = 'real' AND abs(o09) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t29 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  o07 REAL CHECK (o07 IS NULL OR (typeof(o07) = 'real' AND abs(o07) <= 1.7976931348623157e308)),
  o08 REAL CHECK (o08 IS NULL OR (typeof(o08) = 'real' AND abs(o08) <= 1.7976931348623157e308)),
  o09 REAL CHECK (o09 IS NULL OR (typeof(o09) = 'real' AND abs(o09) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t30 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  o05 REAL CHECK (o05 IS NULL OR (typeof(o05) = 'real' AND abs(o05) <= 1.7976931348623157e308)),
  o06 REAL CHECK (o06 IS NULL OR (typeof(o06) = 'real' AND abs(o06) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t31 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR (typeof(o01) = 'real' AND abs(o01) <= 1.7976931348623157e308)),
  o02 REAL CHECK (o02 IS NULL OR (typeof(o02) = 'real' AND abs(o02) <= 1.7976931348623157e308)),
  o03 REAL CHECK (o03 IS NULL OR (typeof(o03) = 'real' AND abs(o03) <= 1.7976931348623157e308)),
  o04 REAL CHECK (o04 IS NULL OR (typeof(o04) = 'real' AND abs(o04) <= 1.7976931348623157e308)),
  UNIQUE (l_id, s_id, int_id)
);
