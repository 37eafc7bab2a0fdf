-- The shipped settings row. The mail server, sender and recipient are reserved
-- example names that never resolve; a deployment writes the collector's real
-- values here. The answer-code key is the secret shared with the collector's
-- answer-code generator for this release.
INSERT INTO parameterek (
    egysor, defBGColor, defTitleTextColor, defCellBColor, defSumCellBColor, defDisCellBColor,
    defFlexHasFocusBColor, vizsla, automentes, ZoomPercent, ver, teszt,
    smtp_kiszolgalo, smtp_port, smtp_tls, smtp_felado, smtp_cimzett, smtp_felhasznalo,
    cserelheto_mappa, valaszkod_kulcs)
VALUES (
    1, -2147483633, 8388608, 16777215, 12648447, 14737632,
    16761024, 1, 0, 100, 'db-2001.02-01', 0,
    'smtp.adatgyujtes.example', 587, 'starttls', 'adatszolgaltato@intezmeny.example',
    'felsooktatas-statisztika@velmar.example', '',
    '', '7c1e5a9f04b3d28e6a0f9b71c4d2e8536f1a0b9c8d7e6f5a4b3c2d1e0f9a8b7c');
