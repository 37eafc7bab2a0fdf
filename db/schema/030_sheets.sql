-- The five sheet tables, one row per data sheet: institution, faculty,
-- training site, division and division graduates. The header text columns are
-- sized for the boxes that edit them; the unit ids are 0 while none is chosen.

CREATE TABLE sta1int (
  int_id      INTEGER NOT NULL DEFAULT 0 CHECK (int_id BETWEEN 0 AND 9999999),
  l_id        INTEGER NOT NULL CHECK (l_id >= 1),
  kapcs1      INTEGER NOT NULL DEFAULT 0 CHECK (kapcs1 >= 0),
  a01g02c01   VARCHAR(60) CHECK (a01g02c01 IS NULL OR length(a01g02c01) <= 60),
  a01g02c02   VARCHAR(60) CHECK (a01g02c02 IS NULL OR length(a01g02c02) <= 60),
  a01g02c03   VARCHAR(30) CHECK (a01g02c03 IS NULL OR length(a01g02c03) <= 30),
  a01g02c04   VARCHAR(60) CHECK (a01g02c04 IS NULL OR length(a01g02c04) <= 60),
  a01g02c05   VARCHAR(60) CHECK (a01g02c05 IS NULL OR length(a01g02c05) <= 60),
  a01g02c06   VARCHAR(30) CHECK (a01g02c06 IS NULL OR length(a01g02c06) <= 30),
  Kapcsolatok INTEGER NOT NULL DEFAULT 0 CHECK (Kapcsolatok >= 0),
  Ellenorizve BOOLEAN NOT NULL DEFAULT 0 CHECK (Ellenorizve IN (0, 1)),
  Hiba        BOOLEAN NOT NULL DEFAULT 0 CHECK (Hiba IN (0, 1)),
  CHECK (l_id = 1 AND kapcs1 = 0),
  UNIQUE (l_id, int_id)
);
CREATE INDEX sta1int_parent ON sta1int (int_id, kapcs1);

CREATE TABLE sta2kar (
  int_id      INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
  l_id        INTEGER NOT NULL CHECK (l_id >= 1),
  kapcs1      INTEGER NOT NULL CHECK (kapcs1 >= 0),
  a02g01c01   INTEGER NOT NULL DEFAULT 0,
  a02g02c01   VARCHAR(60) CHECK (a02g02c01 IS NULL OR length(a02g02c01) <= 60),
  a02g02c02   VARCHAR(60) CHECK (a02g02c02 IS NULL OR length(a02g02c02) <= 60),
  a02g02c03   VARCHAR(30) CHECK (a02g02c03 IS NULL OR length(a02g02c03) <= 30),
  a02g02c04   VARCHAR(60) CHECK (a02g02c04 IS NULL OR length(a02g02c04) <= 60),
  a02g02c05   VARCHAR(60) CHECK (a02g02c05 IS NULL OR length(a02g02c05) <= 60),
  a02g02c06   VARCHAR(30) CHECK (a02g02c06 IS NULL OR length(a02g02c06) <= 30),
  Kvazi       BOOLEAN NOT NULL DEFAULT 0 CHECK (Kvazi IN (0, 1)),
  Kapcsolatok INTEGER NOT NULL DEFAULT 0 CHECK (Kapcsolatok >= 0),
  Ellenorizve BOOLEAN NOT NULL DEFAULT 0 CHECK (Ellenorizve IN (0, 1)),
  Hiba        BOOLEAN NOT NULL DEFAULT 0 CHECK (Hiba IN (0, 1)),
  UNIQUE (l_id, int_id)
);
CREATE INDEX sta2kar_parent ON sta2kar (int_id, kapcs1);

CREATE TABLE sta3kep (
  int_id      INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
  l_id        INTEGER NOT NULL CHECK (l_id >= 1),
  kapcs1      INTEGER NOT NULL CHECK (kapcs1 >= 0),
  a03g01c01   INTEGER NOT NULL DEFAULT 0,
  a03g02c01   INTEGER NOT NULL DEFAULT 0,
  a03g02c02   VARCHAR(4)  CHECK (a03g02c02 IS NULL OR length(a03g02c02) <= 4),
  a03g02c03   VARCHAR(40) CHECK (a03g02c03 IS NULL OR length(a03g02c03) <= 40),
  a03g02c04   VARCHAR(60) CHECK (a03g02c04 IS NULL OR length(a03g02c04) <= 60),
  a03g02c05   VARCHAR(20) CHECK (a03g02c05 IS NULL OR length(a03g02c05) <= 20),
  a03g02c06   VARCHAR(30) CHECK (a03g02c06 IS NULL OR length(a03g02c06) <= 30),
  a03g02c07   VARCHAR(30) CHECK (a03g02c07 IS NULL OR length(a03g02c07) <= 30),
  a03g02c08   VARCHAR(30) CHECK (a03g02c08 IS NULL OR length(a03g02c08) <= 30),
  a03g02c09   VARCHAR(30) CHECK (a03g02c09 IS NULL OR length(a03g02c09) <= 30),
  a03g03c01   VARCHAR(60) CHECK (a03g03c01 IS NULL OR length(a03g03c01) <= 60),
  a03g03c02   VARCHAR(60) CHECK (a03g03c02 IS NULL OR length(a03g03c02) <= 60),
  a03g03c03   VARCHAR(30) CHECK (a03g03c03 IS NULL OR length(a03g03c03) <= 30),
  a03g03c04   VARCHAR(60) CHECK (a03g03c04 IS NULL OR length(a03g03c04) <= 60),
  a03g03c05   VARCHAR(60) CHECK (a03g03c05 IS NULL OR length(a03g03c05) <= 60),
  a03g03c06   VARCHAR(30) CHECK (a03g03c06 IS NULL OR length(a03g03c06) <= 30),
  Kvazi       BOOLEAN NOT NULL DEFAULT 0 CHECK (Kvazi IN (0, 1)),
  -- An attached division package may bring a fifth division, so no upper bound.
  Kapcsolatok INTEGER NOT NULL DEFAULT 0 CHECK (Kapcsolatok >= 0),
  Ellenorizve BOOLEAN NOT NULL DEFAULT 0 CHECK (Ellenorizve IN (0, 1)),
  Hiba        BOOLEAN NOT NULL DEFAULT 0 CHECK (Hiba IN (0, 1)),
  UNIQUE (l_id, int_id)
);
CREATE INDEX sta3kep_parent ON sta3kep (int_id, kapcs1);

CREATE TABLE sta4tag (
  int_id      INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
  l_id        INTEGER NOT NULL CHECK (l_id >= 1),
  kapcs1      INTEGER NOT NULL CHECK (kapcs1 >= 0),
  a04g01c01   INTEGER NOT NULL DEFAULT 0,
  a04g01c02   INTEGER NOT NULL DEFAULT 0,
  a04g02c01   INTEGER NOT NULL DEFAULT 0 CHECK (a04g02c01 BETWEEN 0 AND 255),
  Kapcsolatok INTEGER NOT NULL DEFAULT 0 CHECK (Kapcsolatok IN (0, 1)),
  Ellenorizve BOOLEAN NOT NULL DEFAULT 0 CHECK (Ellenorizve IN (0, 1)),
  Hiba        BOOLEAN NOT NULL DEFAULT 0 CHECK (Hiba IN (0, 1)),
  UNIQUE (l_id, int_id)
);
CREATE INDEX sta4tag_parent ON sta4tag (int_id, kapcs1);

-- Kapcsolatok is never written here; it keeps the five sheet tables alike.
CREATE TABLE sta4tagokl (
  int_id      INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
  l_id        INTEGER NOT NULL CHECK (l_id >= 1),
  kapcs1      INTEGER NOT NULL CHECK (kapcs1 >= 0),
  a04g01c01   INTEGER NOT NULL DEFAULT 0,
  a04g01c02   INTEGER NOT NULL DEFAULT 0,
  a04g02c01   INTEGER NOT NULL DEFAULT 0 CHECK (a04g02c01 BETWEEN 0 AND 255),
  Kapcsolatok INTEGER NOT NULL DEFAULT 0 CHECK (Kapcsolatok = 0),
  Ellenorizve BOOLEAN NOT NULL DEFAULT 0 CHECK (Ellenorizve IN (0, 1)),
  Hiba        BOOLEAN NOT NULL DEFAULT 0 CHECK (Hiba IN (0, 1)),
  UNIQUE (l_id, int_id)
);
CREATE INDEX sta4tagokl_parent ON sta4tagokl (int_id, kapcs1);
