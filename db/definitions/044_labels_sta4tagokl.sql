-- Headings of the division-graduates tables: graduates by qualification
-- (a04t13) and by training level (a04t14, a04t28 .. a04t31). Each level table
-- ends with its total, the total taken from a04t13 and their difference.

INSERT INTO list_cols (t, k, col, mcol, template, title) VALUES
  ('a04t13', 1, 0, 1, 'sorsz.', 'Sor-&szám'),
  ('a04t13', 2, 1, 1, 'pár', 'Pár'),
  ('a04t13', 3, 2, 6, 'szakképzettség', 'A szakképzettség megnevezése');
INSERT INTO list_rows (t, r, caps) VALUES
  ('a04t13', 1, 'x|x|Összesen'),
  ('a04t13', 2, 'x|x|Akkred.rendszerű szakképz.'),
  ('a04t13', 3, 'x|x|Főiskolai végzettség'),
  ('a04t13', 4, 'x|x|Egyetemi végzettség'),
  ('a04t13', 5, 'x|x|Szakir./szakosító végzettség'),
  ('a04t13', 6, 'x|x|PhD,DLA'),
  ('a04t13', 7, 'x|x|Habilitált');
INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a04t13', 0, 1, 1, 2, 'Képz. szint', 'Képzési szint'),
  ('a04t13', 0, 2, 1, 2, 'Honosított', 'Honosított oklevél'),
  ('a04t13', 0, 3, 1, 2, 'Tanárk.', 'Tanárképzés'),
  ('a04t13', 0, 4, 1, 2, 'Záróvizsgát tett', 'Záróvizsgát tett'),
  ('a04t13', 0, 5, 1, 2, 'Oklevelet szerzett', 'Oklevelet szerzett'),
  ('a04t13', 0, 6, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t13', 0, 7, 1, 2, 'ebből külföldi', 'ebből külföldi'),
  ('a04t13', 0, 8, 1, 2, 'Első okl.', 'Első oklevelet szerző'),
  ('a04t13', 0, 9, 1, 2, 'ebből áll. fin.', 'ebből államilag finanszírozott'),
  ('a04t13', 0, 10, 1, 2, 'ebből ktgtér.', 'ebből költségtérítéses');

INSERT INTO grid_rows (t, r, col, mcol, span, caps) VALUES
  ('a04t14', 1, 0, 1, 1, 'Egészségügy|Szociális szolgáltatások|Oktatás|Művészet, közművelődés, kommunikáció|'
                      || 'Gépészet|Elektrotechnika-elektronika|Informatika|Vegyipar|Építészet|Könnyűipar|'
                      || 'Faipar|Nyomdaipar|Közlekedés|Környezetvédelem-vízgazdálkodás|Közgazdaság|Mezőgazdaság'),
  ('a04t31', 1, 0, 1, 1, 'Matematika- és számítástudományok|Fizikai tudományok|Kémiai tudományok|'
                      || 'Föld- és környezettudományok|Biológiai tudományok|Műszaki tudományok|'
                      || 'Orvos- és egészségtudományok|Agrártudományok|Közgazdaság- és gazdálkodástudományok|'
                      || 'Jog- és államtudományok|Egyéb társadalomtudományok|Történelem- és filozófiatudományok|'
                      || 'Nyelv- és irodalomtudományok|Neveléstudományok és pszichológia|Hittudomány|Művészetek');
WITH levels(t) AS (VALUES ('a04t28'), ('a04t29'), ('a04t30'))
INSERT INTO grid_rows (t, r, col, mcol, span, caps)
SELECT t, 1, 0, 1, 1, 'Agrár|Bölcsészettudomány|Társadalomtudomány|Gazdaságtudomány|Jogi és igazgatási|'
                   || 'Informatika|Műszaki|Orvos- és egészségtudomány|Természettudomány|Pedagógusképzés|'
                   || 'Művészet|Művészetközvetítés|Sporttudomány|Hitéleti|Nemzetvédelmi és katonai|Egyéb'
  FROM levels;
WITH levels(t) AS (VALUES ('a04t14'), ('a04t28'), ('a04t29'), ('a04t30'), ('a04t31'))
INSERT INTO grid_rows (t, r, col, mcol, span, caps)
SELECT t, 17, 0, 1, 1, 'Összesen|Végzettek adataiból (a04t13)|Eltérés (17. - 18. sor)' FROM levels;

-- Age at graduation: the bands fit the level's typical study length.
INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a04t14', 0, 1, 1, 2, 'Összesen', 'Oklevelet szerzett összesen'),
  ('a04t14', 0, 2, 3, 1, 'Életkor a végzéskor', 'Életkor a végzéskor'),
  ('a04t14', 1, 2, 1, 1, '22 év alatt', '22 év alatt'),
  ('a04t14', 1, 3, 1, 1, '22–25 év', '22–25 év'),
  ('a04t14', 1, 4, 1, 1, '26 év és felett', '26 év és felett'),
  ('a04t14', 0, 5, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t30', 0, 1, 1, 2, 'Összesen', 'Oklevelet szerzett összesen'),
  ('a04t30', 0, 2, 4, 1, 'Életkor a végzéskor', 'Életkor a végzéskor'),
  ('a04t30', 1, 2, 1, 1, '30 év alatt', '30 év alatt'),
  ('a04t30', 1, 3, 1, 1, '30–39 év', '30–39 év'),
  ('a04t30', 1, 4, 1, 1, '40–49 év', '40–49 év'),
  ('a04t30', 1, 5, 1, 1, '50 év és felett', '50 év és felett'),
  ('a04t30', 0, 6, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t31', 0, 1, 1, 2, 'PhD, DLA összesen', 'PhD, DLA fokozatot szerzett összesen'),
  ('a04t31', 0, 2, 1, 2, 'ebből DLA', 'ebből DLA'),
  ('a04t31', 0, 3, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t31', 0, 4, 1, 2, 'Habilitáció', 'Habilitációt szerzett');
WITH levels(t) AS (VALUES ('a04t28'), ('a04t29'))
INSERT INTO heads (t, hrow, c, span, hspan, cap, full)
SELECT levels.t, h.* FROM levels, (
  SELECT 0 AS hrow, 1 AS c, 1 AS span, 2 AS hspan, 'Összesen' AS cap, 'Oklevelet szerzett összesen' AS full
  UNION ALL SELECT 0, 2, 7, 1, 'Életkor a végzéskor', 'Életkor a végzéskor'
  UNION ALL SELECT 1, 2, 1, 1, '23 év alatt', '23 év alatt'
  UNION ALL SELECT 1, 3, 1, 1, '23–24 év', '23–24 év'
  UNION ALL SELECT 1, 4, 1, 1, '25–26 év', '25–26 év'
  UNION ALL SELECT 1, 5, 1, 1, '27–29 év', '27–29 év'
  UNION ALL SELECT 1, 6, 1, 1, '30–34 év', '30–34 év'
  UNION ALL SELECT 1, 7, 1, 1, '35–39 év', '35–39 év'
  UNION ALL SELECT 1, 8, 1, 1, '40 év és felett', '40 év és felett'
  UNION ALL SELECT 0, 9, 1, 2, 'ebből nő', 'ebből nő') AS h;
