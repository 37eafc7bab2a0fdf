-- Head positions offered in the institution and faculty sheets' position
-- boxes (the text is stored in the sheet, so a free text is allowed too).

INSERT INTO IntVezBeosztasok (Azonosito, Megnevezes) VALUES
  (1, 'rektor'),
  (2, 'főigazgató'),
  (3, 'igazgató'),
  (4, 'elnök'),
  (5, 'általános rektorhelyettes'),
  (6, 'rektorhelyettes');

INSERT INTO KariVezBeosztasok (Azonosito, Megnevezes) VALUES
  (1, 'dékán'),
  (2, 'dékánhelyettes'),
  (3, 'főigazgató'),
  (4, 'igazgató'),
  (5, 'intézetigazgató');
