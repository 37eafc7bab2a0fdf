-- Divisions, training levels and types, programme types and PhD financing
-- modes. Division codes 1-4 and level codes 1-6 are the total rows of the
-- division tables; code 0 of each stands for "not chosen" and is never offered.

-- The first letters (n, e, l, t) name the division package files.
INSERT INTO Tagozatok (Azonosito, Megnevezes) VALUES
  (0, '-'),
  (1, 'nappali'),
  (2, 'esti'),
  (3, 'levelező'),
  (4, 'távoktatási');

-- The lower-cased first letter of each name is the level letter of Szakok.
INSERT INTO KepzesSzintek (Azonosito, Megnevezes, RovNev) VALUES
  (0, '-', '-'),
  (1, 'akkreditált iskolarendszerű felsőfokú szakképzés', 'akkr.'),
  (2, 'főiskolai szintű képzés', 'főisk.'),
  (3, 'egyetemi szintű képzés', 'egyet.'),
  (4, 'szakirányú továbbképzés', 'szakir.'),
  (5, 'PhD, DLA képzés', 'PhD'),
  (6, 'habilitáció', 'hab.');

INSERT INTO KepzesTipusok (Azonosito, Megnevezes, RovNev) VALUES
  (1, 'egyszakos képzés', '1sz'),
  (2, 'kétszakos képzés, első szak', '2sz/1'),
  (3, 'kétszakos képzés, második szak', '2sz/2'),
  (4, 'párhuzamos képzés', 'párh.'),
  (5, 'második oklevélért folyó képzés', 'másod.');

INSERT INTO ProgramTipusok (Azonosito, Megnevezes, RovNev) VALUES
  (1, 'Alapképzés', 'alap'),
  (2, 'Kiegészítő alapképzés', 'kieg.'),
  (3, '-', '-');

INSERT INTO PHDfinanszirozasModok (Azonosito, Megnevezes) VALUES
  (1, 'állami ösztöndíjas'),
  (2, 'egyéb ösztöndíjas'),
  (3, 'költségtérítéses');
