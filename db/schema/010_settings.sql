-- Settings (exactly one row) and the save stamp.

CREATE TABLE parameterek (
    egysor                INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (egysor = 1),
    defBGColor            INTEGER NOT NULL CHECK (defBGColor BETWEEN -2147483648 AND 2147483647),
    defTitleTextColor     INTEGER NOT NULL CHECK (defTitleTextColor BETWEEN -2147483648 AND 2147483647),
    defCellBColor         INTEGER NOT NULL CHECK (defCellBColor BETWEEN -2147483648 AND 2147483647),
    defSumCellBColor      INTEGER NOT NULL CHECK (defSumCellBColor BETWEEN -2147483648 AND 2147483647),
    defDisCellBColor      INTEGER NOT NULL CHECK (defDisCellBColor BETWEEN -2147483648 AND 2147483647),
    defFlexHasFocusBColor INTEGER NOT NULL CHECK (defFlexHasFocusBColor BETWEEN -2147483648 AND 2147483647),
    vizsla                BOOLEAN NOT NULL DEFAULT 0 CHECK (vizsla IN (0, 1)),
    automentes            BOOLEAN NOT NULL DEFAULT 0 CHECK (automentes IN (0, 1)),
    ZoomPercent           INTEGER NOT NULL CHECK (ZoomPercent BETWEEN 80 AND 100),
    ver                   VARCHAR(20) NOT NULL CHECK (ver IS NULL OR length(ver) <= 20),
    teszt                 INTEGER NOT NULL DEFAULT 0 CHECK (teszt IN (0, 1)),
    smtp_kiszolgalo       VARCHAR(255) NOT NULL DEFAULT '' CHECK (smtp_kiszolgalo IS NULL OR length(smtp_kiszolgalo) <= 255),
    smtp_port             INTEGER NOT NULL DEFAULT 587 CHECK (smtp_port BETWEEN 1 AND 65535),
    smtp_tls              VARCHAR(8) NOT NULL DEFAULT 'starttls' CHECK (smtp_tls IN ('nincs', 'starttls', 'tls')),
    smtp_felado           VARCHAR(255) NOT NULL DEFAULT '' CHECK (smtp_felado IS NULL OR length(smtp_felado) <= 255),
    smtp_cimzett          VARCHAR(255) NOT NULL DEFAULT '' CHECK (smtp_cimzett IS NULL OR length(smtp_cimzett) <= 255),
    smtp_felhasznalo      VARCHAR(255) NOT NULL DEFAULT '' CHECK (smtp_felhasznalo IS NULL OR length(smtp_felhasznalo) <= 255),
    cserelheto_mappa      VARCHAR(260) NOT NULL DEFAULT '' CHECK (cserelheto_mappa IS NULL OR length(cserelheto_mappa) <= 260),
    valaszkod_kulcs       VARCHAR(64) NOT NULL CHECK (length(valaszkod_kulcs) = 64 AND NOT valaszkod_kulcs GLOB '*[^0-9a-fA-F]*')
);

CREATE TABLE mentve (
    int_id   INTEGER NOT NULL CHECK (int_id BETWEEN 0 AND 9999999),
    ment_dat DATETIME NOT NULL CHECK (ment_dat GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    beiro    VARCHAR(20) NOT NULL CHECK (beiro IS NULL OR length(beiro) <= 20),
    ver      VARCHAR(20) NOT NULL CHECK (ver IS NULL OR length(ver) <= 20),
    wtb_ver  VARCHAR(20) NOT NULL CHECK (wtb_ver IS NULL OR length(wtb_ver) <= 20)
);
