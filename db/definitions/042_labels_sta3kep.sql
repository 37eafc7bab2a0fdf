-- Headings of the training-site tables: teaching and research staff
-- (a03t15), other staff (a03t16), staff movements (a03t18) and the two
-- dormitory lists (a03t19, a03t20).

INSERT INTO grid_rows (t, r, col, mcol, span, caps) VALUES
  ('a03t15', 1, 0, 2, 1, 'Teljes munkaidős oktatók|ebből nő|ebből tudományos fokozattal rendelkező|'
                      || 'Részmunkaidős oktatók|ebből nő|Teljes munkaidős kutatók|ebből nő|Óraadók, vendégoktatók'),
  ('a03t15', 9, 0, 1, 14, 'Teljes munkaidős oktatók életkor szerint'),
  ('a03t15', 9, 1, 1, 1, '25 év alatt|25–29 év|30–34 év|35–39 év|40–44 év|45–49 év|50–54 év|55–59 év|'
                      || '60–61 év|62–63 év|64–65 év|66–67 év|68–70 év|70 év felett'),
  ('a03t16', 1, 0, 1, 1, 'Oktatást, kutatást közvetlenül segítők|Könyvtári, informatikai alkalmazottak|'
                      || 'Gazdasági, igazgatási alkalmazottak|Műszaki, üzemeltetési alkalmazottak|'
                      || 'Egyéb alkalmazottak|Összesen'),
  ('a03t18', 1, 0, 1, 1, 'Létszám 2000. október 15-én|Felvett új oktató, kutató|'
                      || 'Más felsőoktatási intézményből átvett|Tartós távollétből visszatért|Egyéb növekedés|'
                      || 'Nyugállományba vonult|Más munkahelyre távozott|Tartósan távol lévő|Elhunyt|Egyéb csökkenés|'
                      || 'Létszám 2001. október 15-én (számított)|Létszám az oktatói táblából (a03t15)|'
                      || 'Eltérés (11. - 12. sor)');

INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a03t15', 0, 1, 8, 1, 'Oktatói munkakörök', 'Oktatói munkakörök'),
  ('a03t15', 1, 1, 1, 1, 'egy. tanár', 'egyetemi tanár'),
  ('a03t15', 1, 2, 1, 1, 'főisk. tanár', 'főiskolai tanár'),
  ('a03t15', 1, 3, 1, 1, 'egy. docens', 'egyetemi docens'),
  ('a03t15', 1, 4, 1, 1, 'főisk. docens', 'főiskolai docens'),
  ('a03t15', 1, 5, 1, 1, 'adjunktus', 'adjunktus'),
  ('a03t15', 1, 6, 1, 1, 'tanársegéd', 'tanársegéd'),
  ('a03t15', 1, 7, 1, 1, 'mestertanár', 'mestertanár'),
  ('a03t15', 1, 8, 1, 1, 'nyelvtanár, lektor', 'nyelvtanár, lektor'),
  ('a03t15', 0, 9, 3, 1, 'Kutatói munkakörök', 'Kutatói munkakörök'),
  ('a03t15', 1, 9, 1, 1, 'tud. tanácsadó', 'tudományos tanácsadó'),
  ('a03t15', 1, 10, 1, 1, 'tud. főmunkatárs', 'tudományos főmunkatárs'),
  ('a03t15', 1, 11, 1, 1, 'tud. munkatárs', 'tudományos munkatárs, segédmunkatárs'),
  ('a03t15', 0, 12, 1, 2, 'Egyéb', 'Egyéb oktatói, kutatói munkakör'),
  ('a03t15', 0, 13, 1, 2, 'Összesen', 'Összesen'),
  ('a03t16', 0, 1, 2, 1, 'Teljes munkaidős', 'Teljes munkaidős alkalmazottak'),
  ('a03t16', 1, 1, 1, 1, 'fő', 'fő'),
  ('a03t16', 1, 2, 1, 1, 'ebből nő', 'ebből nő'),
  ('a03t16', 0, 3, 2, 1, 'Részmunkaidős', 'Részmunkaidős alkalmazottak'),
  ('a03t16', 1, 3, 1, 1, 'fő', 'fő'),
  ('a03t16', 1, 4, 1, 1, 'ebből nő', 'ebből nő'),
  ('a03t18', 0, 1, 1, 2, 'Oktatók', 'Oktatók'),
  ('a03t18', 0, 2, 1, 2, 'Kutatók', 'Kutatók'),
  ('a03t18', 0, 3, 1, 2, 'ebből nő', 'Oktatók közül nő');

-- Dormitories: name and address as text, then places and residents.
INSERT INTO list_cols (t, k, col, mcol, template, title) VALUES
  ('a03t19', 1, 0, 3, 'név', 'Neve'),
  ('a03t19', 2, 3, 3, 'cím', 'Címe'),
  ('a03t19', 3, 6, 1, 'férőhely', 'Férőhely'),
  ('a03t19', 4, 7, 1, 'lakó', 'Lakók'),
  ('a03t20', 1, 0, 4, 'név', 'Neve'),
  ('a03t20', 2, 4, 4, 'cím', 'Címe');
INSERT INTO list_groups (t, col, mcol, title) VALUES
  ('a03t19', 0, 8, 'Kollégium'),
  ('a03t20', 0, 8, 'Kollégium');
INSERT INTO list_rows (t, r, caps) VALUES
  ('a03t19', 1, 'Összesen|-|x|x'),
  ('a03t19', 2, 'Átlagos térítési díj (súlyozott átlag)|-|x|x'),
  ('a03t20', 1, 'Összesen|-'),
  ('a03t20', 2, 'Átlagos térítési díj (súlyozott átlag)|-');

INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a03t19', 0, 1, 4, 1, 'Saját hallgatók', 'Az intézmény saját hallgatói'),
  ('a03t19', 1, 1, 1, 1, 'fő', 'fő'),
  ('a03t19', 1, 2, 1, 1, 'ebből nő', 'ebből nő'),
  ('a03t19', 1, 3, 1, 1, 'ebből külf.', 'ebből külföldi'),
  ('a03t19', 1, 4, 1, 1, 'tér. díj&Ft/fő', 'Átlagos havi térítési díj (Ft/fő)'),
  ('a03t19', 0, 5, 4, 1, 'Más int. hallgatói', 'Más intézmények hallgatói'),
  ('a03t19', 1, 5, 1, 1, 'fő', 'fő'),
  ('a03t19', 1, 6, 1, 1, 'ebből nő', 'ebből nő'),
  ('a03t19', 1, 7, 1, 1, 'ebből külf.', 'ebből külföldi'),
  ('a03t19', 1, 8, 1, 1, 'tér. díj&Ft/fő', 'Átlagos havi térítési díj (Ft/fő)'),
  ('a03t20', 0, 1, 3, 1, 'Saját hallgatók', 'Az intézmény ott lakó saját hallgatói'),
  ('a03t20', 1, 1, 1, 1, 'fő', 'fő'),
  ('a03t20', 1, 2, 1, 1, 'ebből nő', 'ebből nő'),
  ('a03t20', 1, 3, 1, 1, 'ebből külf.', 'ebből külföldi'),
  ('a03t20', 0, 4, 1, 2, 'tér. díj&Ft/fő', 'Átlagos havi térítési díj (Ft/fő)');
