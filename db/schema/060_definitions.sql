-- Definition tables: table windows (Forms, Labels, Buttons), cell types and
-- cell catalogues, header and row-editor box types, stored formulas, table
-- and cross-table rules, the list of work tables and the tables that may not
-- be open together. All ship filled; only Forms also holds institution data
-- (the per-sheet copies of the list tables).

-- No column may be added here that a per-sheet copy must not inherit: a copy
-- is the template row taken column by column.
CREATE TABLE Forms (
  int_id           INTEGER NOT NULL,
  l_id             INTEGER NOT NULL,
  FormName         VARCHAR(6) NOT NULL COLLATE NOCASE
                   CHECK (length(FormName) <= 6 AND FormName GLOB 'a0[1-4]t[0-3][0-9]'),
  Caption          TEXT NOT NULL,
  Appendable       BOOLEAN NOT NULL DEFAULT 0 CHECK (Appendable IN (0, 1)),
  ReadOnly         BOOLEAN NOT NULL DEFAULT 0 CHECK (ReadOnly IN (0, 1)),
  TopCounter       BOOLEAN NOT NULL DEFAULT 0 CHECK (TopCounter IN (0, 1)),
  LeftCounter      BOOLEAN NOT NULL DEFAULT 0 CHECK (LeftCounter IN (0, 1)),
  TitleLabel       BOOLEAN NOT NULL DEFAULT 0 CHECK (TitleLabel IN (0, 1)),
  StartRow         INTEGER NOT NULL CHECK (StartRow >= 1),
  StartCol         INTEGER NOT NULL CHECK (StartCol >= 1),
  "Rows"           INTEGER NOT NULL CHECK ("Rows" BETWEEN 0 AND 32767),
  Cols             INTEGER NOT NULL CHECK (Cols BETWEEN 1 AND 255),
  FixedRows        INTEGER NOT NULL CHECK (FixedRows BETWEEN 0 AND 255),
  FixedCols        INTEGER NOT NULL CHECK (FixedCols BETWEEN 0 AND 8),
  PrintOrientation INTEGER NOT NULL CHECK (PrintOrientation IN (1, 2)),
  CHECK ((int_id = 0 AND l_id = 0) OR (int_id > 0 AND l_id > 0)),
  UNIQUE (FormName, l_id, int_id)
);

CREATE TABLE Labels (
  FormName    VARCHAR(6) NOT NULL COLLATE NOCASE
              CHECK (length(FormName) <= 6 AND FormName GLOB 'a0[1-4]t[0-3][0-9]'),
  Container   INTEGER NOT NULL CHECK (Container IN (0, 1, 2)),
  StartRow    INTEGER NOT NULL CHECK (StartRow >= 0),
  StartCol    INTEGER NOT NULL CHECK (StartCol >= 0),
  Alignment   INTEGER NOT NULL CHECK (Alignment IN (0, 1, 2)),
  Caption     TEXT NOT NULL,
  FullCaption TEXT NOT NULL,
  MergeCol    REAL NOT NULL CHECK (MergeCol > 0),
  MergeRow    REAL NOT NULL CHECK (MergeRow > 0),
  -- Measuring divides by the rounded spread, so it never goes below 1.
  DivCol      REAL NOT NULL CHECK (DivCol >= 1),
  DivRow      REAL NOT NULL CHECK (DivRow >= 1),
  UNIQUE (FormName, Container, StartRow, StartCol)
);

CREATE TABLE Buttons (
  FormName      VARCHAR(6) NOT NULL COLLATE NOCASE CHECK (length(FormName) <= 6),
  ButtonIndex   INTEGER NOT NULL CHECK (ButtonIndex BETWEEN 0 AND 255),
  ButtonCaption TEXT NOT NULL,
  ToolTipText   TEXT NOT NULL,
  UNIQUE (FormName, ButtonIndex)
);

-- The type name travels inside a box's Tag between semicolons.
CREATE TABLE tip_cella (
  Azonosito  INTEGER PRIMARY KEY CHECK (Azonosito BETWEEN 0 AND 255),
  Megnevezes VARCHAR(40) NOT NULL CHECK (length(Megnevezes) <= 40 AND instr(Megnevezes, ';') = 0),
  Kotelezo   BOOLEAN NOT NULL DEFAULT 0 CHECK (Kotelezo IN (0, 1))
);

-- Cell catalogues, one per sheet type; entries are used by position in Nev
-- order, which the zero-padded names make row-major.
CREATE TABLE tip_sta1int (
  Nev   VARCHAR(12) PRIMARY KEY COLLATE NOCASE
        CHECK (length(Nev) = 12 AND Nev GLOB 'a0[1-4]t[0-3][0-9]s[0-9][0-9]o[0-9][0-9]'),
  Tipus INTEGER NOT NULL
);
CREATE TABLE tip_sta2kar (
  Nev   VARCHAR(12) PRIMARY KEY COLLATE NOCASE
        CHECK (length(Nev) = 12 AND Nev GLOB 'a0[1-4]t[0-3][0-9]s[0-9][0-9]o[0-9][0-9]'),
  Tipus INTEGER NOT NULL
);
CREATE TABLE tip_sta3kep (
  Nev   VARCHAR(12) PRIMARY KEY COLLATE NOCASE
        CHECK (length(Nev) = 12 AND Nev GLOB 'a0[1-4]t[0-3][0-9]s[0-9][0-9]o[0-9][0-9]'),
  Tipus INTEGER NOT NULL
);
CREATE TABLE tip_sta4tag (
  Nev   VARCHAR(12) PRIMARY KEY COLLATE NOCASE
        CHECK (length(Nev) = 12 AND Nev GLOB 'a0[1-4]t[0-3][0-9]s[0-9][0-9]o[0-9][0-9]'),
  Tipus INTEGER NOT NULL
);
CREATE TABLE tip_sta4tagokl (
  Nev   VARCHAR(12) PRIMARY KEY COLLATE NOCASE
        CHECK (length(Nev) = 12 AND Nev GLOB 'a0[1-4]t[0-3][0-9]s[0-9][0-9]o[0-9][0-9]'),
  Tipus INTEGER NOT NULL
);

CREATE TABLE tip_STAmezok (
  Nev       VARCHAR(12) PRIMARY KEY COLLATE NOCASE CHECK (length(Nev) <= 12),
  Tipus     INTEGER NOT NULL,
  valodinev VARCHAR(9) NOT NULL COLLATE NOCASE
            CHECK (length(valodinev) <= 9 AND valodinev GLOB 'a0[1-4]g[0-9][0-9]c[0-9][0-9]')
);

CREATE TABLE tip_GumiMezok (
  Nev   VARCHAR(20) PRIMARY KEY COLLATE NOCASE CHECK (length(Nev) <= 20),
  Tipus INTEGER NOT NULL
);

-- An open window picks the formulas of an edited cell with
-- instr(keplet, 'mRR(i),'), so formulas are stored in exactly that spelling.
CREATE TABLE calc_mezok (
  id     INTEGER PRIMARY KEY,
  t_nev  VARCHAR(6) NOT NULL COLLATE NOCASE CHECK (length(t_nev) <= 6),
  mezo   VARCHAR(8) NOT NULL COLLATE NOCASE
         CHECK (length(mezo) <= 8 AND (mezo GLOB 'm[0-9][0-9]([0-9])' OR mezo GLOB 'm[0-9][0-9]([0-9][0-9])')),
  keplet TEXT NOT NULL
         CHECK (keplet = lower(keplet) AND instr(keplet, ' ') = 0 AND instr(keplet, '[') = 0
                AND instr(keplet, ']') = 0 AND substr(keplet, -1) = ','),
  UNIQUE (t_nev, mezo)
);
CREATE INDEX calc_mezok_table ON calc_mezok (t_nev, id);

CREATE TABLE hdef_tbl (
  t_nev    VARCHAR(6) NOT NULL COLLATE NOCASE CHECK (length(t_nev) <= 6),
  id       INTEGER PRIMARY KEY CHECK (id BETWEEN 1 AND 32767),
  mezo     TEXT NOT NULL,
  operator VARCHAR(2) NOT NULL
           CHECK (length(operator) <= 2 AND operator IN ('<>', '>=', '<=', '>', '<', '=', '!', '?')),
  keplet   TEXT NOT NULL
);
CREATE INDEX hdef_tbl_table ON hdef_tbl (t_nev);

CREATE TABLE hdef_glob (
  id         VARCHAR(4) PRIMARY KEY CHECK (length(id) <= 4 AND id GLOB '[0-9][0-9][0-9][a-z]'),
  lapnev     VARCHAR(10) NOT NULL COLLATE NOCASE CHECK (length(lapnev) <= 10),
  allitas    BOOLEAN NOT NULL DEFAULT 0 CHECK (allitas IN (0, 1)),
  hibaleiras TEXT NOT NULL,
  tabla      VARCHAR(60) NOT NULL CHECK (length(tabla) <= 60),
  sql_utas   TEXT NOT NULL
);
CREATE INDEX hdef_glob_sheet ON hdef_glob (lapnev);

-- The tables whose rows are institution data; the order is the section order
-- of every data file.
CREATE TABLE tablak (
  tablanev VARCHAR(20) PRIMARY KEY COLLATE NOCASE
           CHECK (length(tablanev) <= 20 AND tablanev = lower(trim(tablanev)) AND instr(tablanev, ' ') = 0),
  poz      INTEGER NOT NULL UNIQUE,
  szerk    INTEGER NOT NULL CHECK (szerk BETWEEN 0 AND 255),
  sor      INTEGER NOT NULL CHECK (sor BETWEEN 0 AND 255),
  oszlop   INTEGER NOT NULL CHECK (oszlop BETWEEN 0 AND 255)
);

CREATE TABLE TableRelations (
  Table_01 VARCHAR(6) NOT NULL COLLATE NOCASE CHECK (length(Table_01) <= 6),
  Table_02 VARCHAR(6) NOT NULL COLLATE NOCASE CHECK (length(Table_02) <= 6),
  PRIMARY KEY (Table_01, Table_02)
);
