/*
 * Builds, once, the fixed table that describes the five sheet kinds, and answers lookups into it
 * by kind, by window or table name, and for a table button's name. Each kind's builder fills the
 * aggregate in SheetKindInfo's member order, then appends field bindings and header checks. The
 * order of those bindings and checks matters. Fields follow the key order that the cell-type
 * lookup expects, and checks run first to last, with the first failure reported.
 */
#include "sheets/sheet_kinds.h"

namespace {

// Appended to every phone-number check message so that each one ends with the expected format
// sample.
const QString kPhoneFormat = QStringLiteral("\nmegfelelő formátumban (pl. 06(80)111-222/123 ) !");
// Save, check, print and close captions, in the order the window's cmdbutton array is indexed; the
// non-editable graduates kind lists only the last three.
const QStringList kEditableButtons{QStringLiteral("Mentés"), QStringLiteral("Vizsgálat"), QStringLiteral("Nyomtatás"),
                                   QStringLiteral("Bezárás")};

// Forms an array element's control name, e.g. element("tbx_a01g02", 3) gives "tbx_a01g02(3)".
QString element(const QString& array, int index) { return array + QStringLiteral("(%1)").arg(index); }

// Text boxes first..last of an array bound to consecutive columns.
void bindTexts(std::vector<FieldBinding>& fields, const QString& group, int first, int last, const QString& columnGroup,
               int firstColumn)
{
    // Column numbers are two-digit and zero-padded, starting at firstColumn: bindTexts(f,
    // "a01g02", 2, 5, "a01g02", 3) binds tbx_a01g02(2)..(5) to columns a01g02c03..a01g02c06. A
    // range with first greater than last adds nothing.
    for (int i = first; i <= last; ++i)
        fields.push_back({columnGroup + QStringLiteral("c%1").arg(firstColumn + i - first, 2, 10, QLatin1Char('0')),
                          element(QStringLiteral("tbx_") + group, i), FieldKind::Text});
}

SheetKindInfo institution()
{
    // The three empty strings after the subtitle leave the parent caption, tooltip and parent
    // table empty, so no parent-number label is built; the two final braces are the fields and
    // checks filled below.
    SheetKindInfo s{SheetKind::Institution, "f_sta1int", "sta1int", "STA1INT", "Intézményi adatlap",
                    "Adatszolgáltatás a felsőoktatási intézmény tevékenységéről", {}, {}, {}, kEditableButtons,
                    {"a01t24", "a01t25"}, {}, "p_sta1int", true, {}, {}};
    // The unit id binding comes first, and the others follow so that columns run c01..c06 in key
    // order: text box 0 to c01, position box 1 to c02, text boxes 2..5 to c03..c06.
    s.fields.push_back({"int_id", "cbx_a01g01(0)", FieldKind::UnitId});
    bindTexts(s.fields, "a01g02", 0, 0, "a01g02", 1);
    s.fields.push_back({"a01g02c02", "cbx_a01g02(1)", FieldKind::ChoiceText});
    bindTexts(s.fields, "a01g02", 2, 5, "a01g02", 3);
    // The steps run in this order. The position box is checked for non-empty text and its list
    // drops open on failure, while the text boxes depend on their cell type accepting the text.
    s.checks = {
        {"cbx_a01g01(0)", CheckKind::Selected, "Ki kell választania az intézményt !"},
        {"tbx_a01g02(0)", CheckKind::CellText, "Adja meg az intézmény felelős vezetőjének nevét !"},
        {"cbx_a01g02(1)", CheckKind::NotEmpty, "Adja meg az intézmény felelős vezetőjének beosztását !",
         MsgIcon::Warning, DropOnFail::Always},
        {"tbx_a01g02(2)", CheckKind::CellText, "Adja meg az intézmény felelős vezetőjének telefonszámát" + kPhoneFormat},
        {"tbx_a01g02(3)", CheckKind::CellText, "Adja meg az intézmény gazdasági vezetőjének nevét !"},
        {"tbx_a01g02(4)", CheckKind::CellText, "Adja meg az intézmény gazdasági vezetőjének beosztását !"},
        {"tbx_a01g02(5)", CheckKind::CellText, "Adja meg az intézmény gazdasági vezetőjének telefonszámát" + kPhoneFormat},
    };
    return s;
}

SheetKindInfo faculty()
{
    SheetKindInfo s{SheetKind::Faculty, "f_sta2kar", "sta2kar", "STA2KAR", "Kari adatlap",
                    "Adatszolgáltatási a felsőoktatási intézmény kari adatairól", {}, {}, {}, kEditableButtons,
                    {"a02t22", "a02t23"}, {}, "p_sta2kar", true, {}, {}};
    s.fields.push_back({"a02g01c01", "cbx_a02g01(0)", FieldKind::UnitId});
    bindTexts(s.fields, "a02g02", 0, 0, "a02g02", 1);
    s.fields.push_back({"a02g02c02", "cbx_a02g02(1)", FieldKind::ChoiceText});
    bindTexts(s.fields, "a02g02", 2, 5, "a02g02", 3);
    // The check box binding comes last; it takes no cell type and is stored as 0 or 1.
    s.fields.push_back({"Kvazi", "chkKvazi", FieldKind::Check});
    s.checks = {
        {"cbx_a02g01(0)", CheckKind::Selected, "Ki kell választania a kart !"},
        {"tbx_a02g02(0)", CheckKind::CellText, "Ki kell töltenie az kar felelős vezetőjének nevét !"},
        {"cbx_a02g02(1)", CheckKind::NotEmpty, "Ki kell választania az kar felelős vezetőjének beosztását !",
         MsgIcon::Warning, DropOnFail::Always},
        {"tbx_a02g02(2)", CheckKind::CellText, "Adja meg az kar felelős vezetőjének telefonszámát" + kPhoneFormat},
        {"tbx_a02g02(3)", CheckKind::CellText, "Ki kell töltenie a kitöltő nevét !"},
        {"tbx_a02g02(4)", CheckKind::CellText, "Ki kell töltenie a kitöltő beosztását !"},
        {"tbx_a02g02(5)", CheckKind::CellText, "Adja meg a kitöltő telefonszámát" + kPhoneFormat},
    };
    return s;
}

SheetKindInfo site()
{
    SheetKindInfo s{SheetKind::Site, "f_sta3kep", "sta3kep", "STA3KEP", "Képzési hely adatlap",
                    "Adatszolgáltatási a felsőoktatási intézmény képzési helyeiről", "Kari adatlap sorszáma :",
                    "Kari adatlap megnyitása", "sta2kar", kEditableButtons,
                    {"a03t15", "a03t16", "a03t18", "a03t19", "a03t20", "a03t21", "a03t26", "a03t27"}, {}, "p_sta3kep",
                    true, {}, {}};
    s.fields.push_back({"a03g02c01", "cbx_a03g02(0)", FieldKind::UnitId});
    // Boxes 2..9 of a03g02 map to columns c02..c09, so index and column number stay equal while
    // the unit box takes c01; a03g03 boxes 0..5 map to c01..c06.
    bindTexts(s.fields, "a03g02", 2, 9, "a03g02", 2);
    bindTexts(s.fields, "a03g03", 0, 5, "a03g03", 1);
    s.fields.push_back({"Kvazi", "chkKvazi", FieldKind::Check});
    // The unit check uses WhenFilled, so the list drops open only when it has entries; with an
    // empty list the focus simply moves to the box.
    s.checks = {
        {"cbx_a03g02(0)", CheckKind::Selected,
         "Mentés előtt ki kell választania a képzési helyet a listából !\nHa nincs kiválasztható képzési hely, vegyen fel egy újat !",
         MsgIcon::Warning, DropOnFail::WhenFilled},
        {"tbx_a03g02(2)", CheckKind::CellText, "Adja meg az irányítószámot !"},
        {"tbx_a03g02(3)", CheckKind::CellText, "Adja meg a települést !"},
        {"tbx_a03g02(4)", CheckKind::CellText, "Adja meg az utcát !"},
        {"tbx_a03g02(5)", CheckKind::CellText, "Adja meg a házszámot !"},
        {"tbx_a03g02(6)", CheckKind::CellText, "Adja meg a képzési hely 1.telefonszámát" + kPhoneFormat},
        {"tbx_a03g02(7)", CheckKind::CellText, "Adja meg a képzési hely 2.telefonszámát" + kPhoneFormat},
        {"tbx_a03g02(8)", CheckKind::CellText, "Adja meg a képzési hely 3.telefonszámát" + kPhoneFormat},
        {"tbx_a03g02(9)", CheckKind::CellText, "Adja meg a képzési hely faxszámát megfelelő formátumban !"},
        {"tbx_a03g03(0)", CheckKind::CellText, "Adja meg a képzési hely felelős vezetőjének nevét !"},
        {"tbx_a03g03(1)", CheckKind::CellText, "Adja meg a képzési hely felelős vezetőjének beosztását !"},
        {"tbx_a03g03(2)", CheckKind::CellText, "Adja meg a képzési hely felelős vezetőjének telefonszámát" + kPhoneFormat},
        {"tbx_a03g03(3)", CheckKind::CellText, "Adja meg a kitöltő nevét !"},
        {"tbx_a03g03(4)", CheckKind::CellText, "Adja meg a kitöltő beosztását !"},
        {"tbx_a03g03(5)", CheckKind::CellText, "Adja meg a kitöltő telefonszámát" + kPhoneFormat},
    };
    return s;
}

SheetKindInfo division()
{
    SheetKindInfo s{SheetKind::Division, "f_sta4tag", "sta4tag", "STA4TAG", "Tagozati adatlap",
                    "Adatszolgáltatási a felsőoktatás tagozatairól", "Képzési hely adatlapjának sorszáma :",
                    "Képzési hely adatlapjának megnyitása", "sta3kep", kEditableButtons,
                    {"a04t01", "a04t02", "a04t03", "a04t04", "a04t05", "a04t06", "a04t08", "a04t09", "a04t10", "a04t11",
                     "a04t12"},
                    {}, "p_sta4tag", true, {}, {}};
    s.fields.push_back({"a04g02c01", "cbx_a04g02(0)", FieldKind::UnitId});
    // The only header check of this kind; it shows no icon and always drops the division list open
    // on failure.
    s.checks = {{"cbx_a04g02(0)", CheckKind::Selected, "Ki kell választania a tagozatot !", MsgIcon::None,
                 DropOnFail::Always}};
    return s;
}

SheetKindInfo graduates()
{
    // Not editable: no save caption, no header fields or checks, and the "okl" suffix is appended
    // to each table button's name by tableButtonName.
    return SheetKindInfo{SheetKind::Graduates, "f_sta4tagokl", "sta4tagokl", "STA4TAGokl",
                         "Tagozati adatlap (oklevelesek)", "Adatszolgáltatási a felsőoktatás tagozatairól (oklevelesek)",
                         "Képzési hely adatlapjának sorszáma :", "Képzési hely adatlapjának megnyitása", "sta3kep",
                         {"Vizsgálat", "Nyomtatás", "Bezárás"},
                         {"a04t13", "a04t14", "a04t28", "a04t29", "a04t30", "a04t31"}, "okl", "p_sta4tagokl", false,
                         {}, {}};
}

} // namespace

const SheetKindInfo& sheetKindInfo(SheetKind kind)
{
    // Built on the first call and indexed by the enum's value, so the builders must stay listed in
    // the same order as SheetKind's enumerators, and kind must be one of those five values.
    static const std::vector<SheetKindInfo> kinds{institution(), faculty(), site(), division(), graduates()};
    return kinds[std::size_t(kind)];
}

std::optional<SheetKind> sheetKindOf(const QString& name)
{
    // Matching ignores case and accepts the window name too: "F_STA2KAR" becomes "sta2kar" and
    // yields Faculty; any other name returns nullopt.
    QString table = name.toLower();
    if (table.startsWith(QLatin1String("f_")))
        table = table.mid(2);
    for (SheetKind kind : {SheetKind::Institution, SheetKind::Faculty, SheetKind::Site, SheetKind::Division,
                           SheetKind::Graduates})
        if (sheetKindInfo(kind).sheetTable == table)
            return kind;
    return std::nullopt;
}

QString tableButtonName(const SheetKindInfo& info, const QString& table)
{
    // With an empty suffix, table "a01t24" gives "cmd_a01t24"; the graduates kind gives
    // "cmd_a04t13okl" for "a04t13".
    return QStringLiteral("cmd_") + table + info.tableButtonSuffix;
}
