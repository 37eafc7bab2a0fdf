-- Bookkeeping of the checks and notes: the error list, the cell notes and the
-- sheet-id map a package merge fills while it renumbers the loaded sheets.

CREATE TABLE hibalista (
  int_id    INTEGER CHECK (int_id IS NULL OR int_id BETWEEN 0 AND 9999999),
  hibakod   VARCHAR(10) CHECK (hibakod IS NULL OR length(hibakod) <= 10),
  lap_idk   TEXT,
  tbl_nevek VARCHAR(60) CHECK (tbl_nevek IS NULL OR length(tbl_nevek) <= 60),
  hiba      TEXT,
  sor_idk   TEXT
);
CREATE INDEX hibalista_int_id ON hibalista (int_id);

CREATE TABLE megjegyzes (
  id     INTEGER NOT NULL UNIQUE CHECK (id >= 1),
  int_id INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
  l_id   INTEGER NOT NULL CHECK (l_id >= 1),
  cella  VARCHAR(12) NOT NULL CHECK (length(cella) <= 12 AND length(cella) IN (3, 6, 9, 12)),
  ertek  TEXT NOT NULL,
  kieg   TEXT NOT NULL CHECK (length(kieg) <= 4096)
);
CREATE INDEX megjegyzes_sheet ON megjegyzes (int_id, l_id);

-- Filled positionally by the merge: the column order is part of that statement.
CREATE TABLE stbl (
  old_l_id INTEGER NOT NULL UNIQUE,
  new_l_id INTEGER NOT NULL
);
