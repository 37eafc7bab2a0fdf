-- The seven list data tables. Rows 1..FixedRows of a sheet are its total
-- rows, the records follow. Counts and codes are whole numbers and never hold
-- a fraction; the text columns are sized for the row editors' boxes. The pair
-- tables carry SorparID, the s_id of the first record of the pair.

-- a03t19: dormitories maintained by the institution: name, address, places, residents, own and other students
CREATE TABLE a03t19 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 VARCHAR(100) CHECK (o01 IS NULL OR length(o01) <= 100),
  o02 VARCHAR(150) CHECK (o02 IS NULL OR length(o02) <= 150),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 INTEGER CHECK (o06 IS NULL OR typeof(o06) = 'integer'),
  o07 INTEGER CHECK (o07 IS NULL OR typeof(o07) = 'integer'),
  o08 INTEGER CHECK (o08 IS NULL OR typeof(o08) = 'integer'),
  o09 INTEGER CHECK (o09 IS NULL OR typeof(o09) = 'integer'),
  o10 INTEGER CHECK (o10 IS NULL OR typeof(o10) = 'integer'),
  o11 INTEGER CHECK (o11 IS NULL OR typeof(o11) = 'integer'),
  o12 INTEGER CHECK (o12 IS NULL OR typeof(o12) = 'integer'),
  UNIQUE (l_id, s_id, int_id)
);

-- a03t20: dormitories maintained by others where the site's students live
CREATE TABLE a03t20 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 VARCHAR(100) CHECK (o01 IS NULL OR length(o01) <= 100),
  o02 VARCHAR(150) CHECK (o02 IS NULL OR length(o02) <= 150),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 INTEGER CHECK (o06 IS NULL OR typeof(o06) = 'integer'),
  UNIQUE (l_id, s_id, int_id)
);

-- a04t01: students by major and year of study, in row pairs
CREATE TABLE a04t01 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 INTEGER CHECK (o01 IS NULL OR typeof(o01) = 'integer'),
  o02 INTEGER CHECK (o02 IS NULL OR typeof(o02) = 'integer'),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 VARCHAR(1) CHECK (o06 IS NULL OR length(o06) <= 1),
  o07 INTEGER CHECK (o07 IS NULL OR typeof(o07) = 'integer'),
  o08 INTEGER CHECK (o08 IS NULL OR typeof(o08) = 'integer'),
  o09 INTEGER CHECK (o09 IS NULL OR typeof(o09) = 'integer'),
  o10 INTEGER CHECK (o10 IS NULL OR typeof(o10) = 'integer'),
  o11 INTEGER CHECK (o11 IS NULL OR typeof(o11) = 'integer'),
  o12 INTEGER CHECK (o12 IS NULL OR typeof(o12) = 'integer'),
  o13 INTEGER CHECK (o13 IS NULL OR typeof(o13) = 'integer'),
  o14 INTEGER CHECK (o14 IS NULL OR typeof(o14) = 'integer'),
  o15 INTEGER CHECK (o15 IS NULL OR typeof(o15) = 'integer'),
  o16 INTEGER CHECK (o16 IS NULL OR typeof(o16) = 'integer'),
  o17 INTEGER CHECK (o17 IS NULL OR typeof(o17) = 'integer'),
  o18 INTEGER CHECK (o18 IS NULL OR typeof(o18) = 'integer'),
  o19 INTEGER CHECK (o19 IS NULL OR typeof(o19) = 'integer'),
  o20 INTEGER CHECK (o20 IS NULL OR typeof(o20) = 'integer'),
  o21 INTEGER CHECK (o21 IS NULL OR typeof(o21) = 'integer'),
  o22 INTEGER CHECK (o22 IS NULL OR typeof(o22) = 'integer'),
  o23 INTEGER CHECK (o23 IS NULL OR typeof(o23) = 'integer'),
  o24 INTEGER CHECK (o24 IS NULL OR typeof(o24) = 'integer'),
  SorparID INTEGER NOT NULL DEFAULT 0 CHECK (SorparID >= 0),
  UNIQUE (l_id, s_id, int_id)
);

-- a04t02: PhD and DLA students by discipline and financing mode
CREATE TABLE a04t02 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 INTEGER CHECK (o01 IS NULL OR typeof(o01) = 'integer'),
  o02 INTEGER CHECK (o02 IS NULL OR typeof(o02) = 'integer'),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 INTEGER CHECK (o06 IS NULL OR typeof(o06) = 'integer'),
  o07 INTEGER CHECK (o07 IS NULL OR typeof(o07) = 'integer'),
  o08 INTEGER CHECK (o08 IS NULL OR typeof(o08) = 'integer'),
  o09 INTEGER CHECK (o09 IS NULL OR typeof(o09) = 'integer'),
  o10 INTEGER CHECK (o10 IS NULL OR typeof(o10) = 'integer'),
  o11 INTEGER CHECK (o11 IS NULL OR typeof(o11) = 'integer'),
  o12 INTEGER CHECK (o12 IS NULL OR typeof(o12) = 'integer'),
  o13 INTEGER CHECK (o13 IS NULL OR typeof(o13) = 'integer'),
  UNIQUE (l_id, s_id, int_id)
);

-- a04t03: foreign students by country (OECD code twice: the printout looks the name up by the second)
CREATE TABLE a04t03 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 VARCHAR(3) CHECK (o01 IS NULL OR length(o01) <= 3),
  o02 VARCHAR(30) CHECK (o02 IS NULL OR length(o02) <= 30),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 INTEGER CHECK (o06 IS NULL OR typeof(o06) = 'integer'),
  o07 INTEGER CHECK (o07 IS NULL OR typeof(o07) = 'integer'),
  o08 INTEGER CHECK (o08 IS NULL OR typeof(o08) = 'integer'),
  o09 INTEGER CHECK (o09 IS NULL OR typeof(o09) = 'integer'),
  o10 INTEGER CHECK (o10 IS NULL OR typeof(o10) = 'integer'),
  o11 INTEGER CHECK (o11 IS NULL OR typeof(o11) = 'integer'),
  o12 INTEGER CHECK (o12 IS NULL OR typeof(o12) = 'integer'),
  o13 INTEGER CHECK (o13 IS NULL OR typeof(o13) = 'integer'),
  o14 INTEGER CHECK (o14 IS NULL OR typeof(o14) = 'integer'),
  o15 INTEGER CHECK (o15 IS NULL OR typeof(o15) = 'integer'),
  o16 INTEGER CHECK (o16 IS NULL OR typeof(o16) = 'integer'),
  o17 INTEGER CHECK (o17 IS NULL OR typeof(o17) = 'integer'),
  UNIQUE (l_id, s_id, int_id)
);

-- a04t10: language teaching outside the language majors
CREATE TABLE a04t10 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 INTEGER CHECK (o01 IS NULL OR typeof(o01) = 'integer'),
  o02 INTEGER CHECK (o02 IS NULL OR typeof(o02) = 'integer'),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 INTEGER CHECK (o05 IS NULL OR typeof(o05) = 'integer'),
  o06 INTEGER CHECK (o06 IS NULL OR typeof(o06) = 'integer'),
  UNIQUE (l_id, s_id, int_id)
);

-- a04t13: graduates by qualification, in row pairs
CREATE TABLE a04t13 (
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 1 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  s_id   INTEGER NOT NULL CHECK (s_id >= 1),
  o01 INTEGER CHECK (o01 IS NULL OR typeof(o01) = 'integer'),
  o02 INTEGER CHECK (o02 IS NULL OR typeof(o02) = 'integer'),
  o03 INTEGER CHECK (o03 IS NULL OR typeof(o03) = 'integer'),
  o04 INTEGER CHECK (o04 IS NULL OR typeof(o04) = 'integer'),
  o05 VARCHAR(4) CHECK (o05 IS NULL OR length(o05) <= 4),
  o06 VARCHAR(1) CHECK (o06 IS NULL OR length(o06) <= 1),
  o07 INTEGER CHECK (o07 IS NULL OR typeof(o07) = 'integer'),
  o08 INTEGER CHECK (o08 IS NULL OR typeof(o08) = 'integer'),
  o09 INTEGER CHECK (o09 IS NULL OR typeof(o09) = 'integer'),
  o10 INTEGER CHECK (o10 IS NULL OR typeof(o10) = 'integer'),
  o11 INTEGER CHECK (o11 IS NULL OR typeof(o11) = 'integer'),
  o12 INTEGER CHECK (o12 IS NULL OR typeof(o12) = 'integer'),
  o13 INTEGER CHECK (o13 IS NULL OR typeof(o13) = 'integer'),
  SorparID INTEGER NOT NULL DEFAULT 0 CHECK (SorparID >= 0),
  UNIQUE (l_id, s_id, int_id)
);
