-- Headings of the division tables: students by major (a04t01), PhD students
-- (a04t02), foreign students (a04t03), students by age (a04t04), new entrants
-- by prior education (a04t05), by residence (a04t06), dormitory places
-- (a04t08), teacher training (a04t09), language teaching (a04t10), grants
-- (a04t11) and financing (a04t12).

INSERT INTO list_cols (t, k, col, mcol, template, title) VALUES
  ('a04t01', 1, 0, 1, 'sorsz.', 'Sor-&szám'),
  ('a04t01', 2, 1, 1, 'pár', 'Pár'),
  ('a04t01', 3, 2, 1, 'típus', 'Képz.&típus'),
  ('a04t01', 4, 3, 1, 'program', 'Prog-&ram'),
  ('a04t01', 5, 4, 4, 'szak', 'A szak megnevezése'),
  ('a04t01', 6, 8, 1, 'tanárk.', 'Tanár-&képz.'),
  ('a04t01', 7, 9, 1, 'szint', 'Szint'),
  ('a04t01', 8, 10, 2, 'nyelv', 'Oktatás&nyelve'),
  ('a04t02', 1, 0, 3, 'tudományág', 'Tudományág'),
  ('a04t02', 2, 3, 2, 'finanszírozás', 'Finanszírozás'),
  ('a04t03', 1, 0, 1, 'kód', 'OECD&kód'),
  ('a04t03', 2, 1, 3, 'ország', 'Ország'),
  ('a04t10', 1, 0, 1, 'nyelv', 'Nyelv');
INSERT INTO list_rows (t, r, caps) VALUES
  ('a04t01', 1, 'x|x|x|x|Összes hallgató száma|-|t|x'),
  ('a04t01', 2, 'x|x|x|x|Akkred.képzés létszáma|-|a|x'),
  ('a04t01', 3, 'x|x|x|x|Főiskolai képzés létszáma|-|f|x'),
  ('a04t01', 4, 'x|x|x|x|Egyetemi képzés létszáma|-|e|x'),
  ('a04t01', 5, 'x|x|x|x|Szakir.képzés létszáma|-|s|x'),
  ('a04t02', 1, 'Összes PhD-DLA hallgató|összes'),
  ('a04t02', 2, '. ebből állami ösztöndíjas|állami ösztöndíjas'),
  ('a04t02', 3, '. ebből egyéb ösztöndíjas|egyéb ösztöndíjas'),
  ('a04t02', 4, '. ebből költségtérítéses|költségtérítéses'),
  ('a04t03', 1, '-|Összesen'),
  ('a04t03', 2, '-|Összes külföldi (t01, t02)'),
  ('a04t03', 3, '-|Eltérés (= 1 - 2.sor)'),
  ('a04t10', 1, 'Összesen');

INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a04t01', 0, 1, 6, 1, 'Évfolyam', 'Hallgatók évfolyamonként'),
  ('a04t01', 1, 1, 1, 1, 'I.', 'I. évfolyam'),
  ('a04t01', 1, 2, 1, 1, 'II.', 'II. évfolyam'),
  ('a04t01', 1, 3, 1, 1, 'III.', 'III. évfolyam'),
  ('a04t01', 1, 4, 1, 1, 'IV.', 'IV. évfolyam'),
  ('a04t01', 1, 5, 1, 1, 'V.', 'V. évfolyam'),
  ('a04t01', 1, 6, 1, 1, 'VI.', 'VI. évfolyam'),
  ('a04t01', 0, 7, 1, 2, 'Összesen', 'Összesen'),
  ('a04t01', 0, 8, 1, 2, 'Új belépő', 'Új belépő'),
  ('a04t01', 0, 9, 1, 2, 'Visszavett', 'Visszavett, átvett hallgató'),
  ('a04t01', 0, 10, 1, 2, 'Tovább-haladó', 'Továbbhaladó hallgató'),
  ('a04t01', 0, 11, 1, 2, 'Nő', 'Nő'),
  ('a04t01', 0, 12, 1, 2, 'Végzős', 'Végzős évfolyamos'),
  ('a04t01', 0, 13, 1, 2, 'Első okl.', 'Első oklevelet szerző képzésben'),
  ('a04t01', 0, 14, 1, 2, 'Áll. fin.', 'Államilag finanszírozott'),
  ('a04t01', 0, 15, 1, 2, 'Külföldi', 'Külföldi'),
  ('a04t01', 0, 16, 1, 2, 'ebből áll. lakos', 'Külföldi, ebből állandó lakos'),
  ('a04t02', 0, 1, 3, 1, 'Évfolyam', 'Hallgatók évfolyamonként'),
  ('a04t02', 1, 1, 1, 1, 'I.', 'I. évfolyam'),
  ('a04t02', 1, 2, 1, 1, 'II.', 'II. évfolyam'),
  ('a04t02', 1, 3, 1, 1, 'III.', 'III. évfolyam'),
  ('a04t02', 0, 4, 1, 2, 'Összesen', 'Összesen'),
  ('a04t02', 0, 5, 1, 2, 'Új belépő', 'Új belépő'),
  ('a04t02', 0, 6, 1, 2, 'Kilépő', 'Tanulmányait megszakító'),
  ('a04t02', 0, 7, 1, 2, 'Tovább-haladó', 'Továbbhaladó hallgató'),
  ('a04t02', 0, 8, 1, 2, 'Nő', 'Nő'),
  ('a04t02', 0, 9, 1, 2, 'Végzős', 'Végzős évfolyamos'),
  ('a04t02', 0, 10, 1, 2, 'Külföldi', 'Külföldi'),
  ('a04t02', 0, 11, 1, 2, 'ebből áll. lakos', 'Külföldi, ebből állandó lakos'),
  ('a04t03', 0, 1, 5, 1, 'Képzési szint', 'Képzési szint'),
  ('a04t03', 1, 1, 1, 1, 'akkr.', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t03', 1, 2, 1, 1, 'főisk.', 'Főiskolai szintű képzés'),
  ('a04t03', 1, 3, 1, 1, 'egyet.', 'Egyetemi szintű képzés'),
  ('a04t03', 1, 4, 1, 1, 'szakir.', 'Szakirányú továbbképzés'),
  ('a04t03', 1, 5, 1, 1, 'PhD, DLA', 'PhD, DLA képzés'),
  ('a04t03', 0, 6, 1, 2, 'Összesen', 'Összesen'),
  ('a04t03', 0, 7, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t03', 0, 8, 1, 2, 'ebből áll. lakos', 'ebből állandó lakos'),
  ('a04t03', 0, 9, 7, 1, 'Ösztöndíj-kategória', 'Ösztöndíj-kategória'),
  ('a04t03', 1, 9, 1, 1, 'A1', 'A1: államközi egyezmény alapján, teljes képzésre'),
  ('a04t03', 1, 10, 1, 1, 'A2', 'A2: államközi egyezmény alapján, részképzésre'),
  ('a04t03', 1, 11, 1, 1, 'A3', 'A3: határon túli magyar ösztöndíjas'),
  ('a04t03', 1, 12, 1, 1, 'B', 'B: intézményi megállapodás alapján'),
  ('a04t03', 1, 13, 1, 1, 'C', 'C: nemzetközi program ösztöndíjasa'),
  ('a04t03', 1, 14, 1, 1, 'D', 'D: önköltséges'),
  ('a04t03', 1, 15, 1, 1, 'E', 'E: egyéb'),
  ('a04t10', 0, 1, 2, 1, 'Kötelező nyelvoktatás', 'Kötelező nyelvoktatásban részt vevők'),
  ('a04t10', 1, 1, 1, 1, 'idegen', 'Idegen nyelvként tanulók'),
  ('a04t10', 1, 2, 1, 1, 'nemzetiségi', 'Nemzetiségi nyelvként tanulók'),
  ('a04t10', 0, 3, 2, 1, 'Választható nyelvoktatás', 'Választható nyelvoktatásban részt vevők'),
  ('a04t10', 1, 3, 1, 1, 'idegen', 'Idegen nyelvként tanulók'),
  ('a04t10', 1, 4, 1, 1, 'nemzetiségi', 'Nemzetiségi nyelvként tanulók'),
  ('a04t10', 0, 5, 1, 2, 'Oktatók', 'A nyelvet oktató tanárok száma');

-- Age bands shared by the age table's rows.
INSERT INTO grid_rows (t, r, col, mcol, span, caps) VALUES
  ('a04t04', 1, 0, 1, 1, '18 év alatt|18 éves|19 éves|20 éves|21 éves|22 éves|23 éves|24 éves|25 éves|'
                      || '26 éves|27 éves|28 éves|29 éves|30–34 éves|35–39 éves|40–49 éves|50 éves és idősebb|'
                      || 'Összesen|Hallgatói adatokból (a04t01, a04t02)|Eltérés (18. - 19. sor)'),
  ('a04t05', 1, 0, 1, 1, 'Gimnáziumi érettségi, a felvétel évében|Gimnáziumi érettségi, korábbi években|'
                      || 'Szakközépiskolai érettségi, a felvétel évében|Szakközépiskolai érettségi, korábbi években|'
                      || 'Szakmunkás-bizonyítvány után szerzett érettségi|Felnőttoktatásban szerzett érettségi|'
                      || 'Külföldön szerzett érettségi|Akkreditált felsőfokú szakképzésben végzett|'
                      || 'Főiskolai oklevéllel rendelkező|Egyetemi oklevéllel rendelkező|'
                      || 'Más felsőoktatási intézményből átvett|Más szakról átvett|Más tagozatról átvett|'
                      || 'Tanulmányait korábban megszakító|Vendéghallgatóból rendes hallgató|'
                      || 'Egyéb előképzettségű|Ismeretlen előképzettségű|'
                      || 'Összesen|Új belépők a hallgatói adatokból (a04t01)|Eltérés (18. - 19. sor)'),
  ('a04t06', 1, 0, 1, 1, 'Budapest|Baranya|Bács-Kiskun|Békés|Borsod-Abaúj-Zemplén|Csongrád|Fejér|'
                      || 'Győr-Moson-Sopron|Hajdú-Bihar|Heves|Jász-Nagykun-Szolnok|Komárom-Esztergom|Nógrád|'
                      || 'Pest|Somogy|Szabolcs-Szatmár-Bereg|Tolna|Vas|Veszprém|Zala|Külföld|Ismeretlen|'
                      || 'Külföldi hallgatók (a04t01, a04t02), ill. új belépők (a04t05)|Összesen|'
                      || 'Hallgatói adatokból (a04t01, a04t02)|Eltérés (24. - 25. sor)'),
  ('a04t08', 1, 0, 1, 1, 'Összes hallgató (hallgatói adatokból)|Kollégiumi elhelyezést kérő|ebből elutasított|'
                      || 'Kollégiumban lakó|Albérletben lakó|Külföldi hallgató (hallgatói adatokból)|'
                      || 'ebből állandó lakos (hallgatói adatokból)|Szülőknél, saját lakásban lakó|'
                      || 'Egyéb módon elhelyezett'),
  ('a04t09', 1, 0, 1, 1, 'Óvodapedagógus-képzés|Tanítóképzés|Gyógypedagógus-képzés|'
                      || 'Főiskolai szintű tanárképzés, humán szakok|Főiskolai szintű tanárképzés, reál szakok|'
                      || 'Főiskolai szintű tanárképzés, művészeti és testnevelési szakok|'
                      || 'Egyetemi szintű tanárképzés, humán szakok|Egyetemi szintű tanárképzés, reál szakok|'
                      || 'Egyetemi szintű tanárképzés, művészeti és testnevelési szakok|'
                      || 'Szakoktató- és mérnöktanár-képzés|Összesen'),
  ('a04t11', 1, 0, 1, 1, 'Tanulmányi ösztöndíj|Rendszeres szociális ösztöndíj|Rendkívüli szociális ösztöndíj|'
                      || 'Köztársasági ösztöndíj|Bursa Hungarica ösztöndíj|Doktori (PhD) ösztöndíj|'
                      || 'Szakmai gyakorlati ösztöndíj|Külföldi részképzési ösztöndíj|Lakhatási támogatás|'
                      || 'Kollégiumi díjkedvezmény|Tankönyv- és jegyzettámogatás|Sport- és kulturális támogatás|'
                      || 'Egyszeri szociális segély|Alapítványi ösztöndíj|Vállalati ösztöndíj|'
                      || 'Önkormányzati ösztöndíj|Egyéb támogatás|Összesen'),
  ('a04t12', 1, 0, 1, 1, 'Összes hallgató (hallgatói adatokból)|'
                      || 'ebből államilag finanszírozott (hallgatói adatokból)|'
                      || 'Külföldi hallgató magyar állami ösztöndíjjal|Költségtérítéses hallgató (1. - 2. sor)|'
                      || 'Külföldi hallgató egyéb finanszírozással|Tandíjmentes hallgató|'
                      || 'Tandíjfizetésre kötelezett hallgató|ebből tandíjkedvezményben részesülő|'
                      || 'Első oklevélért tanuló|Második oklevélért tanuló|Párhuzamos képzésben részt vevő|'
                      || 'Vendéghallgató|Hallgatói jogviszonyát szüneteltető|Fogyatékkal élő hallgató|'
                      || 'Tandíjat fizetők|Költségtérítést fizetők|Különeljárási díjat fizetők|'
                      || 'Kollégiumi díjat fizetők|Tanulmányi ösztöndíjban részesülők|'
                      || 'Rendszeres szociális ösztöndíjban részesülők|Rendkívüli szociális ösztöndíjban részesülők|'
                      || 'Köztársasági ösztöndíjban részesülők|Bursa Hungarica ösztöndíjban részesülők|'
                      || 'Doktori ösztöndíjban részesülők|Lakhatási támogatásban részesülők|'
                      || 'Tankönyv- és jegyzettámogatásban részesülők|Sport- és kulturális támogatásban részesülők|'
                      || 'Diákhitelt felvevők|Alapítványi ösztöndíjban részesülők|'
                      || 'Külföldi részképzési ösztöndíjban részesülők|Egyéb támogatásban részesülők');

-- The five training levels as column groups, shared by several tables.
INSERT INTO heads (t, hrow, c, span, hspan, cap, full) VALUES
  ('a04t04', 0, 1, 4, 1, 'Akkred. szakképzés', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t04', 1, 1, 1, 1, 'összes', 'összes'),
  ('a04t04', 1, 2, 1, 1, 'nő', 'nő'),
  ('a04t04', 1, 3, 1, 1, 'új bel.', 'új belépő'),
  ('a04t04', 1, 4, 1, 1, 'külf.', 'külföldi'),
  ('a04t04', 0, 5, 4, 1, 'Főiskolai szint', 'Főiskolai szintű képzés'),
  ('a04t04', 1, 5, 1, 1, 'összes', 'összes'),
  ('a04t04', 1, 6, 1, 1, 'nő', 'nő'),
  ('a04t04', 1, 7, 1, 1, 'új bel.', 'új belépő'),
  ('a04t04', 1, 8, 1, 1, 'külf.', 'külföldi'),
  ('a04t04', 0, 9, 4, 1, 'Egyetemi szint', 'Egyetemi szintű képzés'),
  ('a04t04', 1, 9, 1, 1, 'összes', 'összes'),
  ('a04t04', 1, 10, 1, 1, 'nő', 'nő'),
  ('a04t04', 1, 11, 1, 1, 'új bel.', 'új belépő'),
  ('a04t04', 1, 12, 1, 1, 'külf.', 'külföldi'),
  ('a04t04', 0, 13, 2, 1, 'Szakir. továbbk.', 'Szakirányú továbbképzés'),
  ('a04t04', 1, 13, 1, 1, 'összes', 'összes'),
  ('a04t04', 1, 14, 1, 1, 'nő', 'nő'),
  ('a04t04', 0, 15, 3, 1, 'PhD, DLA', 'PhD, DLA képzés'),
  ('a04t04', 1, 15, 1, 1, 'összes', 'összes'),
  ('a04t04', 1, 16, 1, 1, 'nő', 'nő'),
  ('a04t04', 1, 17, 1, 1, 'új bel.', 'új belépő'),
  ('a04t05', 0, 1, 1, 2, 'Akkred. szakképzés', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t05', 0, 2, 1, 2, 'Főiskolai szint', 'Főiskolai szintű képzés'),
  ('a04t05', 0, 3, 1, 2, 'Egyetemi szint', 'Egyetemi szintű képzés'),
  ('a04t06', 0, 1, 2, 1, 'Akkred. szakképzés', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t06', 1, 1, 1, 1, 'összes', 'összes'),
  ('a04t06', 1, 2, 1, 1, 'új bel.', 'új belépő'),
  ('a04t06', 0, 3, 2, 1, 'Főiskolai szint', 'Főiskolai szintű képzés'),
  ('a04t06', 1, 3, 1, 1, 'összes', 'összes'),
  ('a04t06', 1, 4, 1, 1, 'új bel.', 'új belépő'),
  ('a04t06', 0, 5, 2, 1, 'Egyetemi szint', 'Egyetemi szintű képzés'),
  ('a04t06', 1, 5, 1, 1, 'összes', 'összes'),
  ('a04t06', 1, 6, 1, 1, 'új bel.', 'új belépő'),
  ('a04t06', 0, 7, 1, 1, 'Szakir.', 'Szakirányú továbbképzés'),
  ('a04t06', 1, 7, 1, 1, 'összes', 'összes'),
  ('a04t06', 0, 8, 2, 1, 'PhD, DLA', 'PhD, DLA képzés'),
  ('a04t06', 1, 8, 1, 1, 'összes', 'összes'),
  ('a04t06', 1, 9, 1, 1, 'új bel.', 'új belépő'),
  ('a04t08', 0, 1, 5, 1, 'Képzési szint', 'Képzési szint'),
  ('a04t08', 1, 1, 1, 1, 'akkr.', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t08', 1, 2, 1, 1, 'főisk.', 'Főiskolai szintű képzés'),
  ('a04t08', 1, 3, 1, 1, 'egyet.', 'Egyetemi szintű képzés'),
  ('a04t08', 1, 4, 1, 1, 'szakir.', 'Szakirányú továbbképzés'),
  ('a04t08', 1, 5, 1, 1, 'PhD, DLA', 'PhD, DLA képzés'),
  ('a04t08', 0, 6, 1, 2, 'Összesen', 'Összesen'),
  ('a04t09', 0, 1, 1, 2, 'Fő', 'Fő'),
  ('a04t09', 0, 2, 1, 2, 'ebből nő', 'ebből nő'),
  ('a04t11', 0, 1, 6, 1, 'Forrás (ezer Ft)', 'A támogatás forrása (ezer Ft)'),
  ('a04t11', 1, 1, 1, 1, 'közp. ktgv.', 'Központi költségvetés'),
  ('a04t11', 1, 2, 1, 1, 'saját bev.', 'Intézményi saját bevétel'),
  ('a04t11', 1, 3, 1, 1, 'alapítvány', 'Alapítványi forrás'),
  ('a04t11', 1, 4, 1, 1, 'önkorm.', 'Önkormányzati forrás'),
  ('a04t11', 1, 5, 1, 1, 'gazd. szerv.', 'Gazdálkodó szervezetek'),
  ('a04t11', 1, 6, 1, 1, 'egyéb', 'Egyéb forrás'),
  ('a04t11', 0, 7, 1, 2, 'Összesen', 'Összesen (ezer Ft)'),
  ('a04t12', 0, 1, 1, 2, 'Összesen (fő)', 'Összesen (fő)'),
  ('a04t12', 0, 2, 5, 1, 'Képzési szint (fő)', 'Képzési szint (fő)'),
  ('a04t12', 1, 2, 1, 1, 'akkr.', 'Akkreditált iskolarendszerű felsőfokú szakképzés'),
  ('a04t12', 1, 3, 1, 1, 'főisk.', 'Főiskolai szintű képzés'),
  ('a04t12', 1, 4, 1, 1, 'egyet.', 'Egyetemi szintű képzés'),
  ('a04t12', 1, 5, 1, 1, 'szakir.', 'Szakirányú továbbképzés'),
  ('a04t12', 1, 6, 1, 1, 'PhD, DLA', 'PhD, DLA képzés'),
  ('a04t12', 0, 7, 1, 2, 'Összeg (ezer Ft)', 'Összeg (ezer Ft)'),
  ('a04t12', 0, 8, 1, 2, 'Egy főre (ezer Ft)', 'Egy főre jutó összeg (ezer Ft)');
