-- The 22 grid data tables: one row per sheet and table row (s_id), one REAL
-- column per table column. The stored-formula recalculation reads and writes
-- the value columns by position, so every table has exactly int_id, l_id,
-- s_id and o01..oNN in this order; the number of rows and columns agrees with
-- the table's Forms template and tablak row.

CREATE TABLE a01t24 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a01t25 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a02t22 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a02t23 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t15 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 22),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  o09 REAL CHECK (o09 IS NULL OR typeof(o09) = 'real'),
  o10 REAL CHECK (o10 IS NULL OR typeof(o10) = 'real'),
  o11 REAL CHECK (o11 IS NULL OR typeof(o11) = 'real'),
  o12 REAL CHECK (o12 IS NULL OR typeof(o12) = 'real'),
  o13 REAL CHECK (o13 IS NULL OR typeof(o13) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t16 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 6),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t18 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 13),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t21 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 5),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t26 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a03t27 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 4),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t04 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 20),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  o09 REAL CHECK (o09 IS NULL OR typeof(o09) = 'real'),
  o10 REAL CHECK (o10 IS NULL OR typeof(o10) = 'real'),
  o11 REAL CHECK (o11 IS NULL OR typeof(o11) = 'real'),
  o12 REAL CHECK (o12 IS NULL OR typeof(o12) = 'real'),
  o13 REAL CHECK (o13 IS NULL OR typeof(o13) = 'real'),
  o14 REAL CHECK (o14 IS NULL OR typeof(o14) = 'real'),
  o15 REAL CHECK (o15 IS NULL OR typeof(o15) = 'real'),
  o16 REAL CHECK (o16 IS NULL OR typeof(o16) = 'real'),
  o17 REAL CHECK (o17 IS NULL OR typeof(o17) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t05 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 20),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t06 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 26),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  o09 REAL CHECK (o09 IS NULL OR typeof(o09) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t08 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 9),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t09 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 11),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t11 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 18),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t12 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 31),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t14 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t28 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  o09 REAL CHECK (o09 IS NULL OR typeof(o09) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t29 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  o07 REAL CHECK (o07 IS NULL OR typeof(o07) = 'real'),
  o08 REAL CHECK (o08 IS NULL OR typeof(o08) = 'real'),
  o09 REAL CHECK (o09 IS NULL OR typeof(o09) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t30 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  o05 REAL CHECK (o05 IS NULL OR typeof(o05) = 'real'),
  o06 REAL CHECK (o06 IS NULL OR typeof(o06) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);

CREATE TABLE a04t31 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id BETWEEN 1 AND 19),
  o01 REAL CHECK (o01 IS NULL OR typeof(o01) = 'real'),
  o02 REAL CHECK (o02 IS NULL OR typeof(o02) = 'real'),
  o03 REAL CHECK (o03 IS NULL OR typeof(o03) = 'real'),
  o04 REAL CHECK (o04 IS NULL OR typeof(o04) = 'real'),
  UNIQUE (l_id, s_id, int_id)
);
