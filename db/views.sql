-- The stored queries of the register and its printout: one row per sheet
-- (LajstromUnion), the sheets of one level (lajstrom1..5) and the filled
-- sheets for the register printout. Built-in functions only, so the views run
-- in any SQLite viewer; callers add their own ORDER BY.

-- lap_tip is compared with capitals by the register, hence COLLATE NOCASE on
-- every arm. Azonosito is 0, never Null, while no unit is chosen.
CREATE VIEW LajstromUnion AS
SELECT s.int_id AS int_id, s.l_id AS l_id, s.kapcs1 AS kapcs1,
       'sta1int' COLLATE NOCASE AS lap_tip,
       s.int_id AS Azonosito, u.Nev AS Nev_01, NULL AS Nev_02, u.Rnint AS rovid_nev,
       s.Kapcsolatok AS Kapcsolatok, s.Ellenorizve AS Ellenorizve, s.Hiba AS Hiba
  FROM sta1int AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.int_id AND s.int_id <> 0
UNION ALL
SELECT s.int_id, s.l_id, s.kapcs1, 'sta2kar' COLLATE NOCASE,
       s.a02g01c01, u.Nev, NULL,
       CASE WHEN ifnull(u.Rnkar, '') <> '' THEN u.Rnint || '-' || u.Rnkar ELSE u.Rnint END,
       s.Kapcsolatok, s.Ellenorizve, s.Hiba
  FROM sta2kar AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a02g01c01 AND s.a02g01c01 <> 0
UNION ALL
SELECT s.int_id, s.l_id, s.kapcs1, 'sta3kep' COLLATE NOCASE,
       s.a03g02c01, u.Nev, NULL, u.Rovid_nev,
       s.Kapcsolatok, s.Ellenorizve, s.Hiba
  FROM sta3kep AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a03g02c01 AND s.a03g02c01 <> 0
UNION ALL
SELECT s.int_id, s.l_id, s.kapcs1, 'sta4tag' COLLATE NOCASE,
       CASE WHEN s.a04g02c01 <> 0 THEN s.a04g01c02 ELSE 0 END,
       u.Nev,
       CASE WHEN s.a04g02c01 <> 0 THEN t.Megnevezes ELSE 'Kitöltetlen tagozati adatlap' END,
       u.Rovid_nev, s.Kapcsolatok, s.Ellenorizve, s.Hiba
  FROM sta4tag AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a04g01c02
                    LEFT JOIN Tagozatok   AS t ON t.Azonosito = s.a04g02c01
UNION ALL
SELECT s.int_id, s.l_id, s.kapcs1, 'sta4tagokl' COLLATE NOCASE,
       CASE WHEN s.a04g02c01 <> 0 THEN s.a04g01c02 ELSE 0 END,
       u.Nev, t.Megnevezes, u.Rovid_nev, 0, s.Ellenorizve, s.Hiba
  FROM sta4tagokl AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a04g01c02
                       LEFT JOIN Tagozatok   AS t ON t.Azonosito = s.a04g02c01;

CREATE VIEW lajstrom1 AS
SELECT s.l_id, s.int_id, s.kapcs1, u.Nev AS nev_01, s.int_id AS Azonosito,
       s.Ellenorizve AS ellenorizve, s.Hiba AS hiba
  FROM sta1int AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.int_id AND s.int_id <> 0;

CREATE VIEW lajstrom2 AS
SELECT s.l_id, s.int_id, s.kapcs1, u.Nev AS nev_01, s.a02g01c01 AS Azonosito,
       s.Ellenorizve AS ellenorizve, s.Hiba AS hiba
  FROM sta2kar AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a02g01c01 AND s.a02g01c01 <> 0;

CREATE VIEW lajstrom3 AS
SELECT s.l_id, s.int_id, s.kapcs1, u.Nev AS nev_01, s.a03g02c01 AS Azonosito,
       s.Ellenorizve AS ellenorizve, s.Hiba AS hiba
  FROM sta3kep AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a03g02c01 AND s.a03g02c01 <> 0;

-- Levels 4 and 5 name the division too, so the node lists tell the divisions
-- of one site apart.
CREATE VIEW lajstrom4 AS
SELECT s.l_id, s.int_id, s.kapcs1,
       CASE WHEN s.a04g02c01 <> 0 THEN ifnull(u.Nev, '') || ', ' || ifnull(t.Megnevezes, '') || ' tagozat'
            ELSE 'Kitöltetlen tagozati adatlap' END AS nev_01,
       CASE WHEN s.a04g02c01 <> 0 THEN s.a04g01c02 ELSE 0 END AS Azonosito,
       s.Ellenorizve AS ellenorizve, s.Hiba AS hiba
  FROM sta4tag AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a04g01c02
                    LEFT JOIN Tagozatok   AS t ON t.Azonosito = s.a04g02c01;

CREATE VIEW lajstrom5 AS
SELECT s.l_id, s.int_id, s.kapcs1,
       ifnull(u.Nev, '') || ', ' || ifnull(t.Megnevezes, '') || ' tagozat (okleveles)' AS nev_01,
       CASE WHEN s.a04g02c01 <> 0 THEN s.a04g01c02 ELSE 0 END AS Azonosito,
       s.Ellenorizve AS ellenorizve, s.Hiba AS hiba
  FROM sta4tagokl AS s LEFT JOIN Intezmenyek AS u ON u.Azonosito = s.a04g01c02
                       LEFT JOIN Tagozatok   AS t ON t.Azonosito = s.a04g02c01;

-- The printout reads the first eight columns by position.
CREATE VIEW lajstrom_report AS
SELECT CASE u.lap_tip
         WHEN 'sta4tag'    THEN ifnull(u.Nev_01, '') || ', ' || ifnull(u.Nev_02, '') || ' tagozat'
         WHEN 'sta4tagokl' THEN ifnull(u.Nev_01, '') || ', ' || ifnull(u.Nev_02, '') || ' tagozat (okleveles)'
         ELSE u.Nev_01 END                                  AS lapnev,
       CASE WHEN u.lap_tip = 'sta1int'    THEN 'x' END      AS t_sta1int,
       CASE WHEN u.lap_tip = 'sta2kar'    THEN 'x' END      AS t_sta2kar,
       CASE WHEN u.lap_tip = 'sta3kep'    THEN 'x' END      AS t_sta3kep,
       CASE WHEN u.lap_tip = 'sta4tag'    THEN 'x' END      AS t_sta4tag,
       CASE WHEN u.lap_tip = 'sta4tagokl' THEN 'x' END      AS t_sta4tagokl,
       u.l_id                                               AS lapszam,
       substr(printf('%07d', u.Azonosito), 1, 3) || '-' ||
       substr(printf('%07d', u.Azonosito), 4, 2) || '-' ||
       substr(printf('%07d', u.Azonosito), 6, 2)            AS azonosito,
       u.int_id                                             AS int_id,
       u.l_id                                               AS l_id
  FROM LajstromUnion AS u
 WHERE u.Azonosito <> 0;
