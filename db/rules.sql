-- Checking rules. Table rules (hdef_tbl) compare two sides of one table's
-- cells, written like formulas ("=m18(0)," is row 18, column o01; a right
-- side may be a constant such as "0,"); rules of a list table address its
-- total rows only. Cross-table rules (hdef_glob) are SQLite queries whose
-- second column is the sheet id and whose soridk column lists the cells as
-- "(table number,row,column);". Each has one upper-case WHERE ending the
-- statement and names the first column by its real table, so the check can
-- narrow it to one sheet.

INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet) VALUES
  -- teachers and researchers: "ebből" rows within their totals, age bands add up
  ('a03t15', 1, '=m02(12),', '<=', '=m01(12),'),
  ('a03t15', 2, '=m03(12),', '<=', '=m01(12),'),
  ('a03t15', 3, '=m05(12),', '<=', '=m04(12),'),
  ('a03t15', 4, '=m07(12),', '<=', '=m06(12),'),
  ('a03t15', 5, '=m09(12),+m10(12),+m11(12),+m12(12),+m13(12),+m14(12),+m15(12),+m16(12),'
             || '+m17(12),+m18(12),+m19(12),+m20(12),+m21(12),+m22(12),', '=', '=m01(12),'),
  ('a03t16', 6, '=m06(1),', '<=', '=m06(0),'),
  ('a03t16', 7, '=m06(3),', '<=', '=m06(2),'),
  ('a03t18', 8, '=m13(0),', '=', '0,'),
  ('a03t18', 9, '=m13(1),', '=', '0,'),
  ('a03t18', 10, '=m13(2),', '=', '0,'),
  -- dormitories: residents within places, women within residents
  ('a03t19', 11, '=m01(3),', '<=', '=m01(2),'),
  ('a03t19', 12, '=m01(5),', '<=', '=m01(4),'),
  ('a03t20', 13, '=m01(3),', '<=', '=m01(2),'),
  ('a03t21', 14, '=m05(0),', '=', '0,'),
  -- students
  ('a04t01', 15, '=m01(18),', '<=', '=m01(14),'),
  ('a04t01', 16, '=m01(15),', '<=', '=m01(14),'),
  ('a04t01', 17, '=m01(23),', '<=', '=m01(22),'),
  ('a04t02', 18, '=m01(9),', '<=', '=m01(5),'),
  ('a04t03', 19, '=m03(2),', '=', '0,'),
  ('a04t03', 20, '=m03(3),', '=', '0,'),
  ('a04t03', 21, '=m03(4),', '=', '0,'),
  ('a04t03', 22, '=m03(5),', '=', '0,'),
  ('a04t03', 23, '=m03(6),', '=', '0,'),
  ('a04t03', 24, '=m03(7),', '=', '0,'),
  ('a04t03', 25, '=m03(9),', '=', '0,'),
  ('a04t04', 26, '=m18(0),', '=', '=m19(0),'),
  ('a04t04', 27, '=m18(4),', '=', '=m19(4),'),
  ('a04t04', 28, '=m18(8),', '=', '=m19(8),'),
  ('a04t04', 29, '=m18(12),', '=', '=m19(12),'),
  ('a04t04', 30, '=m18(14),', '=', '=m19(14),'),
  ('a04t04', 31, '=m18(1),', '<=', '=m18(0),'),
  ('a04t05', 32, '=m20(0),', '=', '0,'),
  ('a04t05', 33, '=m20(1),', '=', '0,'),
  ('a04t05', 34, '=m20(2),', '=', '0,'),
  ('a04t06', 35, '=m26(0),', '=', '0,'),
  ('a04t06', 36, '=m26(1),', '=', '0,'),
  ('a04t06', 37, '=m26(2),', '=', '0,'),
  ('a04t06', 38, '=m26(3),', '=', '0,'),
  ('a04t06', 39, '=m26(4),', '=', '0,'),
  ('a04t06', 40, '=m26(5),', '=', '0,'),
  ('a04t06', 41, '=m26(6),', '=', '0,'),
  ('a04t06', 42, '=m26(7),', '=', '0,'),
  ('a04t06', 43, '=m26(8),', '=', '0,'),
  ('a04t08', 44, '=m04(5),+m05(5),', '<=', '=m01(5),'),
  ('a04t08', 45, '=m03(5),', '<=', '=m02(5),'),
  ('a04t08', 46, '=m07(5),', '<=', '=m06(5),'),
  ('a04t09', 47, '=m11(1),', '<=', '=m11(0),'),
  -- a language with teachers must have learners
  ('a04t10', 48, '=m01(5),', '!', '=m01(1),+m01(2),+m01(3),+m01(4),'),
  ('a04t12', 49, '=m03(0),', '<=', '=m01(0),'),
  ('a04t12', 50, '=m02(0),', '<=', '=m01(0),'),
  -- graduates
  ('a04t13', 51, '=m01(8),', '<=', '=m01(7),'),
  ('a04t13', 52, '=m01(11),', '<=', '=m01(10),'),
  ('a04t14', 53, '=m19(0),', '=', '0,'),
  ('a04t14', 54, '=m19(4),', '=', '0,'),
  ('a04t14', 55, '=m17(4),', '<=', '=m17(0),'),
  ('a04t28', 56, '=m19(0),', '=', '0,'),
  ('a04t28', 57, '=m19(8),', '=', '0,'),
  ('a04t28', 58, '=m17(8),', '<=', '=m17(0),'),
  ('a04t29', 59, '=m19(0),', '=', '0,'),
  ('a04t29', 60, '=m19(8),', '=', '0,'),
  ('a04t29', 61, '=m17(8),', '<=', '=m17(0),'),
  ('a04t30', 62, '=m19(0),', '=', '0,'),
  ('a04t30', 63, '=m19(5),', '=', '0,'),
  ('a04t30', 64, '=m17(5),', '<=', '=m17(0),'),
  ('a04t31', 65, '=m19(0),', '=', '0,'),
  ('a04t31', 66, '=m19(2),', '=', '0,'),
  ('a04t31', 67, '=m19(3),', '=', '0,'),
  ('a04t31', 68, '=m17(1),', '<=', '=m17(0),'),
  ('a04t31', 69, '=m17(2),', '<=', '=m17(0),');

INSERT INTO hdef_glob (id, lapnev, allitas, hibaleiras, tabla, sql_utas) VALUES
  ('001d', 'sta1int', 1, 'Az intézményi adatlapon nincs kiválasztva az intézmény.', 'sta1int',
   'SELECT sta1int.int_id, sta1int.l_id, '''' AS soridk FROM sta1int WHERE sta1int.int_id <> 0'),
  ('002d', 'sta1int', 0, 'Az intézmény vezetőjének neve nincs kitöltve.', 'sta1int',
   'SELECT sta1int.a01g02c01, sta1int.l_id, '''' AS soridk FROM sta1int WHERE ifnull(trim(sta1int.a01g02c01), '''') = '''''),
  ('003d', 'sta2kar', 0, 'A kari adatlapon nincs kiválasztva a kar.', 'sta2kar',
   'SELECT sta2kar.a02g01c01, sta2kar.l_id, '''' AS soridk FROM sta2kar WHERE sta2kar.a02g01c01 = 0'),
  ('004d', 'sta3kep', 0, 'A képzési hely első telefonszáma nincs kitöltve.', 'sta3kep',
   'SELECT sta3kep.a03g02c06, sta3kep.l_id, '''' AS soridk FROM sta3kep WHERE ifnull(trim(sta3kep.a03g02c06), '''') = '''''),
  ('005d', 'sta4tag', 0, 'A tagozati adatlapon nincs kiválasztva a tagozat.', 'sta4tag',
   'SELECT sta4tag.a04g02c01, sta4tag.l_id, '''' AS soridk FROM sta4tag WHERE sta4tag.a04g02c01 = 0'),
  ('006d', 'a03t15', 0,
   'A teljes munkaidős oktatók száma (BAL) eltér a létszám alakulása táblában számított létszámtól (JOBB).',
   'a03t15,a03t18',
   'SELECT a03t15.o13, a03t15.l_id, ''(15,1,13);(18,11,1);'' AS soridk FROM a03t15 '
   || 'INNER JOIN a03t18 ON a03t18.l_id = a03t15.l_id AND a03t18.int_id = a03t15.int_id AND a03t18.s_id = 11 '
   || 'WHERE a03t15.s_id = 1 AND ifnull(a03t15.o13, 0) <> ifnull(a03t18.o01, 0)'),
  ('007d', 'a03t19', 0, 'A kollégium férőhelyeinek száma (BAL) nincs kitöltve.', 'a03t19',
   'SELECT a03t19.o03, a03t19.l_id, ''(19,'' || a03t19.s_id || '',3);'' AS soridk FROM a03t19 '
   || 'WHERE a03t19.s_id > 2 AND ifnull(a03t19.o03, 0) = 0'),
  ('008d', 'a04t01', 0,
   'Az akkreditált képzés létszáma (BAL) eltér a korcsoportos tábla összesen értékétől (JOBB).',
   'a04t01,a04t04',
   'SELECT a04t01.o15, a04t01.l_id, ''(1,2,15);(4,18,1);'' AS soridk FROM a04t01 '
   || 'INNER JOIN a04t04 ON a04t04.l_id = a04t01.l_id AND a04t04.int_id = a04t01.int_id AND a04t04.s_id = 18 '
   || 'WHERE a04t01.s_id = 2 AND ifnull(a04t01.o15, 0) <> ifnull(a04t04.o01, 0)'),
  ('009d', 'a04t01', 0, 'Az oktatás nyelvének kódja (BAL) ismeretlen.', 'a04t01',
   'SELECT a04t01.o08, a04t01.l_id, ''(1,'' || a04t01.s_id || '',8);'' AS soridk FROM a04t01 '
   || 'LEFT JOIN IdegenNyelvek ON IdegenNyelvek.Azonosito = a04t01.o08 '
   || 'WHERE a04t01.s_id > 5 AND IdegenNyelvek.Azonosito IS NULL'),
  ('010d', 'a04t13', 0,
   'Oklevelet szerzők vannak (BAL), de a tagozatnak nincs végzős évfolyamos hallgatója (JOBB).',
   'a04t13,a04t01',
   'SELECT a04t13.o08, a04t13.l_id, ''(13,1,8);(1,1,20);'' AS soridk FROM a04t13 '
   || 'INNER JOIN sta4tagokl ON sta4tagokl.l_id = a04t13.l_id AND sta4tagokl.int_id = a04t13.int_id '
   || 'INNER JOIN a04t01 ON a04t01.l_id = sta4tagokl.kapcs1 AND a04t01.int_id = a04t13.int_id AND a04t01.s_id = 1 '
   || 'WHERE a04t13.s_id = 1 AND ifnull(a04t13.o08, 0) > 0 AND ifnull(a04t01.o20, 0) = 0');

-- Totals of the input tables: every row and column total the window adds up
-- must agree with its parts as stored ("a sor/oszlop összesen egyezzen a
-- részek összegével"). They are the pure sums among the tables' own formulas.
INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet)
SELECT f.t_nev, 69 + row_number() OVER (ORDER BY t.poz, f.id), '=' || f.mezo || ',', '=', '=' || substr(f.keplet, 2)
  FROM calc_mezok AS f JOIN tablak AS t ON t.tablanev = f.t_nev
 WHERE t.szerk = 1 AND f.keplet NOT GLOB '*[-/=]*'
 ORDER BY t.poz, f.id;

-- Parts not above their wholes and list totals equal to the grid cells they
-- feed, with their Hungarian sense:
INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet)
SELECT 'a04t12', 130 + c, '=m02(' || c || '),', '<=', '=m01(' || c || '),'
  -- az államilag finanszírozott hallgatók képzési szintenként sem többen, mint az összes hallgató
  FROM (SELECT 1 AS c UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5);
INSERT INTO hdef_tbl (t_nev, id, mezo, operator, keplet)
SELECT 'a04t04', 140 + row_number() OVER (ORDER BY c),
       '=m18(' || c || '),', '=', '=m19(' || c || '),'
  -- a korcsoportok összesen sora minden oszlopban egyezzen a hallgatói listák összesen soraival
  FROM (SELECT 1 AS c UNION ALL SELECT 2 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 9
        UNION ALL SELECT 10 UNION ALL SELECT 13 UNION ALL SELECT 15 UNION ALL SELECT 16);
