-- Scientific disciplines by area ("a.b"), in Sorrend order: the combo lists
-- them in stored order. Sorrend pads each part of the number to three digits.

WITH d(Sorszam, Megnevezes) AS (VALUES
  ('1.1', 'matematika- és számítástudományok'),
  ('1.2', 'fizikai tudományok'),
  ('1.3', 'kémiai tudományok'),
  ('1.4', 'földtudományok'),
  ('1.5', 'biológiai tudományok'),
  ('1.6', 'környezettudományok'),
  ('2.1', 'építészmérnöki tudományok'),
  ('2.2', 'építőmérnöki tudományok'),
  ('2.3', 'gépészeti tudományok'),
  ('2.4', 'villamosmérnöki tudományok'),
  ('2.5', 'vegyészmérnöki tudományok'),
  ('2.6', 'közlekedéstudományok'),
  ('2.7', 'anyagtudományok és technológiák'),
  ('2.8', 'informatikai tudományok'),
  ('2.9', 'katonai műszaki tudományok'),
  ('3.1', 'elméleti orvostudományok'),
  ('3.2', 'klinikai orvostudományok'),
  ('3.3', 'egészségtudományok'),
  ('3.4', 'gyógyszertudományok'),
  ('4.1', 'növénytermesztési és kertészeti tudományok'),
  ('4.2', 'állattenyésztési tudományok'),
  ('4.3', 'állatorvosi tudományok'),
  ('4.4', 'agrárműszaki tudományok'),
  ('4.5', 'élelmiszer-tudományok'),
  ('4.6', 'erdészeti és vadgazdálkodási tudományok'),
  ('5.1', 'közgazdaság-tudományok'),
  ('5.2', 'gazdálkodás- és szervezéstudományok'),
  ('5.3', 'állam- és jogtudományok'),
  ('5.4', 'szociológiai tudományok'),
  ('5.5', 'politikatudományok'),
  ('5.6', 'hadtudományok'),
  ('5.7', 'neveléstudományok'),
  ('5.8', 'pszichológiai tudományok'),
  ('6.1', 'történelemtudományok'),
  ('6.2', 'filozófiai tudományok'),
  ('6.3', 'irodalom- és kultúratudományok'),
  ('6.4', 'nyelvtudományok'),
  ('6.5', 'néprajz és kulturális antropológia'),
  ('6.6', 'művészettörténet és művelődéstörténet'),
  ('7.1', 'hittudomány'),
  ('8.1', 'képzőművészet és iparművészet'),
  ('8.2', 'zeneművészet'),
  ('8.3', 'színház-, film- és táncművészet'))
INSERT INTO Tudomanyagak (Azonosito, Sorszam, Megnevezes, Sorrend)
SELECT row_number() OVER (ORDER BY sorrend), Sorszam, Megnevezes, sorrend
  FROM (SELECT Sorszam, Megnevezes,
               printf('%03d%03d', CAST(substr(Sorszam, 1, instr(Sorszam, '.') - 1) AS INTEGER),
                                  CAST(substr(Sorszam, instr(Sorszam, '.') + 1) AS INTEGER)) AS sorrend
          FROM d)
 ORDER BY sorrend;
