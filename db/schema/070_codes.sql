-- Code tables: units (institutions, faculties, training sites), divisions,
-- training levels and types, programme types, majors and qualifications,
-- languages, disciplines, PhD financing modes, countries and head positions.
-- Only Intezmenyek holds rows the users add; their column order is fixed
-- because a user-added unit is a column-by-column copy of its parent.

CREATE TABLE Intezmenyek (
  Azonosito     INTEGER PRIMARY KEY CHECK (Azonosito BETWEEN 1 AND 9999999),
  Tipus         VARCHAR(1) NOT NULL COLLATE NOCASE CHECK (length(Tipus) <= 1 AND Tipus IN ('I', 'K', 'H')),
  Rnint         VARCHAR(10) NOT NULL COLLATE NOCASE CHECK (length(Rnint) <= 10),
  Rnkar         VARCHAR(10) CHECK (Rnkar IS NULL OR length(Rnkar) <= 10),
  Rovid_nev     VARCHAR(30) CHECK (Rovid_nev IS NULL OR length(Rovid_nev) <= 30),
  Megye         VARCHAR(30) CHECK (Megye IS NULL OR length(Megye) <= 30),
  Fenntarto     VARCHAR(30) CHECK (Fenntarto IS NULL OR length(Fenntarto) <= 30),
  Irsz          VARCHAR(4)  CHECK (Irsz IS NULL OR length(Irsz) <= 4),
  Szekhely      VARCHAR(40) CHECK (Szekhely IS NULL OR length(Szekhely) <= 40),
  Kozterulet    VARCHAR(60) CHECK (Kozterulet IS NULL OR length(Kozterulet) <= 60),
  Hazszam       VARCHAR(20) CHECK (Hazszam IS NULL OR length(Hazszam) <= 20),
  Nev           VARCHAR(150) NOT NULL COLLATE NOCASE CHECK (length(Nev) <= 150),
  Vezeto        VARCHAR(60) CHECK (Vezeto IS NULL OR length(Vezeto) <= 60),
  Telefon_01    VARCHAR(30) CHECK (Telefon_01 IS NULL OR length(Telefon_01) <= 30),
  Telefon_02    VARCHAR(30) CHECK (Telefon_02 IS NULL OR length(Telefon_02) <= 30),
  Telefon_03    VARCHAR(30) CHECK (Telefon_03 IS NULL OR length(Telefon_03) <= 30),
  Fax           VARCHAR(30) CHECK (Fax IS NULL OR length(Fax) <= 30),
  UtolagFelvett BOOLEAN NOT NULL DEFAULT 0 CHECK (UtolagFelvett IN (0, 1))
);
CREATE INDEX Intezmenyek_kind ON Intezmenyek (Tipus, Azonosito);

CREATE TABLE Tagozatok (
  Azonosito  INTEGER PRIMARY KEY CHECK (Azonosito BETWEEN 0 AND 255),
  Megnevezes VARCHAR(30) NOT NULL CHECK (length(Megnevezes) <= 30)
);

CREATE TABLE KepzesSzintek (
  Azonosito  INTEGER PRIMARY KEY CHECK (Azonosito BETWEEN 0 AND 6),
  Megnevezes VARCHAR(60) NOT NULL CHECK (length(Megnevezes) <= 60),
  RovNev     VARCHAR(10) NOT NULL CHECK (length(RovNev) <= 10)
);

CREATE TABLE KepzesTipusok (
  Azonosito  INTEGER PRIMARY KEY,
  Megnevezes VARCHAR(60) NOT NULL CHECK (length(Megnevezes) <= 60),
  RovNev     VARCHAR(10) NOT NULL CHECK (length(RovNev) <= 10)
);

CREATE TABLE ProgramTipusok (
  Azonosito  INTEGER PRIMARY KEY CHECK (Azonosito IN (1, 2, 3)),
  Megnevezes VARCHAR(60) NOT NULL CHECK (length(Megnevezes) <= 60),
  RovNev     VARCHAR(10) NOT NULL CHECK (length(RovNev) <= 10)
);

-- A row is a major when SzakHiv is set and a qualification when VegzHiv is.
CREATE TABLE Szakok (
  Sorszam       INTEGER PRIMARY KEY,
  Szak          VARCHAR(120) CHECK (Szak IS NULL OR length(Szak) <= 120),
  Vegzettseg    VARCHAR(120) CHECK (Vegzettseg IS NULL OR length(Vegzettseg) <= 120),
  KepzesSzint   VARCHAR(1) COLLATE NOCASE
                CHECK (KepzesSzint IS NULL OR (length(KepzesSzint) <= 1
                       AND KepzesSzint = lower(KepzesSzint) AND KepzesSzint IN ('a', 'f', 'e', 's', 'p', 'h'))),
  KepzesIdoOECD INTEGER CHECK (KepzesIdoOECD IS NULL OR KepzesIdoOECD BETWEEN 1 AND 6),
  SzakHiv       VARCHAR(60) CHECK (SzakHiv IS NULL OR length(SzakHiv) <= 60),
  VegzHiv       VARCHAR(60) CHECK (VegzHiv IS NULL OR length(VegzHiv) <= 60)
);
CREATE INDEX Szakok_Szak ON Szakok (Szak);
CREATE INDEX Szakok_Vegzettseg ON Szakok (Vegzettseg);

CREATE TABLE IdegenNyelvek (
  Azonosito   INTEGER PRIMARY KEY,
  Megnevezes  VARCHAR(40) NOT NULL CHECK (length(Megnevezes) <= 40),
  RovNev      VARCHAR(10) NOT NULL CHECK (length(RovNev) <= 10),
  Kepzesi     BOOLEAN NOT NULL DEFAULT 0 CHECK (Kepzesi IN (0, 1)),
  Nemzetisegi BOOLEAN NOT NULL DEFAULT 0 CHECK (Nemzetisegi IN (0, 1))
);

-- The combo lists the rows in rowid order, so rows go in by Sorrend.
CREATE TABLE Tudomanyagak (
  Azonosito  INTEGER PRIMARY KEY,
  Sorszam    VARCHAR(10) NOT NULL CHECK (length(Sorszam) <= 10 AND instr(Sorszam, '.') > 0),
  Megnevezes VARCHAR(80) NOT NULL CHECK (length(Megnevezes) <= 80),
  Sorrend    VARCHAR(12) NOT NULL CHECK (length(Sorrend) <= 12)
);

CREATE TABLE PHDfinanszirozasModok (
  Azonosito  INTEGER PRIMARY KEY CHECK (Azonosito IN (1, 2, 3)),
  Megnevezes VARCHAR(40) NOT NULL CHECK (length(Megnevezes) <= 40)
);

CREATE TABLE Orszagok (
  OECDkod   VARCHAR(3) PRIMARY KEY CHECK (length(OECDkod) <= 3 AND OECDkod GLOB '[A-Z][A-Z][A-Z]'),
  OrszagNev VARCHAR(60) NOT NULL UNIQUE CHECK (length(OrszagNev) <= 60)
);

CREATE TABLE IntVezBeosztasok (
  Azonosito  INTEGER PRIMARY KEY,
  Megnevezes VARCHAR(60) NOT NULL CHECK (length(Megnevezes) <= 60)
);

CREATE TABLE KariVezBeosztasok (
  Azonosito  INTEGER PRIMARY KEY,
  Megnevezes VARCHAR(60) NOT NULL CHECK (length(Megnevezes) <= 60)
);
