/*
 * Builds the single page of a data sheet for one of five forms and writes it as a PDF.
 * BuildSheetPage looks the form up in formKinds and draws the page header and title block. It then
 * hands the main box to the form's load function, which reads the sheet row and unit rows and lays
 * out framed groups of captions and value boxes through Sheet. Sheet keeps an origin, so each
 * layout call gives coordinates relative to its frame. A missing row, unit id or required value
 * ends the printout through failPrint, and the finished page passes through keepCaptionsClear and
 * then FitTextsToFrames.
 */
#include "printing/sheet_print.h"

#include "core/connection_scope.h"
#include "core/globals.h"
#include "core/unit_id.h"
#include "platform/database.h"
#include "platform/status.h"
#include "printing/print_guard.h"
#include "printing/print_output.h"

#include <limits>
#include <map>

namespace {

const PrintFont kTitleSmall{QStringLiteral("Times New Roman"), 9.6, true};
const PrintFont kTitleLarge{QStringLiteral("Times New Roman"), 18, true};
const PrintFont kCaption{QStringLiteral("Tahoma"), 8.4, false};
const PrintFont kFrameCaption{QStringLiteral("MS Sans Serif"), 7.8, true};
const PrintFont kDefault{QStringLiteral("MS Sans Serif"), 8.4, false};
const PrintFont kValue{QStringLiteral("MS Sans Serif"), 10, false};

struct FormKind {
    QString title;
    QString collection;
    QString parentCaption; // empty: no parent number
    // Height of the title block; the main box starts this far below the top of the title box.
    int titleHeight;
};

const std::map<QString, FormKind>& formKinds()
{
    // Keyed by the lowercase print form name, as BuildSheetPage receives it; built once, on first
    // use.
    static const std::map<QString, FormKind> kinds{
        {"p_sta1int", {"Intézményi adatlap", "Adatszolgáltatás a felsőoktatási intézmény tevékenységéről", {}, 2295}},
        {"p_sta2kar", {"Kari adatlap", "Adatszolgáltatási a felsőoktatási intézmény kari adatairól", {}, 2295}},
        {"p_sta3kep", {"Képzési hely adatlap", "Adatszolgáltatási a felsőoktatási intézmény képzési helyeiről",
                       "Kari adatlap sorszáma :", 2535}},
        {"p_sta4tag", {"Tagozati adatlap", "Adatszolgáltatási a felsőoktatás tagozatairól",
                       "Képzési hely adatlapjának sorszáma :", 2535}},
        {"p_sta4tagokl", {"Tagozati adatlap (oklevelesek)", "Adatszolgáltatási a felsőoktatás tagozatairól (oklevelesek)",
                          "Képzési hely adatlapjának sorszáma :", 2535}},
    };
    return kinds;
}

// Places labels relative to a box on the page.
class Sheet {
public:
    // Keeps a reference to the page, which must outlive the Sheet. at() makes a copy whose origin
    // is moved by the offset, so frames nest by adding offsets.
    Sheet(PrintPage& page, QPoint origin) : page_(page), origin_(origin) {}
    Sheet at(QPoint offset) const { return Sheet(page_, origin_ + offset); }

    void label(const QString& name, int x, int y, const QString& text, const PrintFont& font)
    {
        const QSizeF size = measureText(text, font);
        // Sized to its measured text, rounded down, then widened by 2 twips and heightened by 1.
        page_.add(PrintItem{name, QRect(origin_ + QPoint(x, y), QSize(int(size.width()) + 2, int(size.height()) + 1)),
                            text, font});
    }
    void value(const QString& name, QRect box, const QString& text, PrintAlign align = PrintAlign::Left,
               const PrintFont& font = kValue)
    {
        // A bordered, white, wrapping value box; the alignment defaults to left and the font to
        // kValue.
        page_.add(PrintItem{name, box.translated(origin_), text, font, align, true, kPrintWhite, true});
    }
    void frame(const QString& name, QRect box, const QString& caption)
    {
        // The frame itself is an empty bordered box in the caption font.
        page_.add(PrintItem{name, box.translated(origin_), {}, kFrameCaption, PrintAlign::Left, true});
        const QSizeF size = measureText(caption, kFrameCaption);
        // The caption sits 120 twips in from the frame's left edge, with its middle on the top
        // line. It is 60 twips wider than its text and has a white background.
        page_.add(PrintItem{name + QStringLiteral(".Caption"),
                            QRect(origin_ + box.topLeft() + QPoint(120, -int(size.height()) / 2),
                                  QSize(int(size.width()) + 60, int(size.height()))),
                            caption, kFrameCaption, PrintAlign::Centre, false, kPrintWhite});
    }
    void line(const QString& name, int x1, int x2, int y)
    {
        // A rule is a 15-twip-high box filled with colour 0, which is black in the BBGGRR scheme;
        // x2 - x1 gives its width.
        page_.add(PrintItem{name, QRect(origin_ + QPoint(x1, y), QSize(x2 - x1, 15)), {}, kDefault, PrintAlign::Left,
                            false, 0});
    }

private:
    PrintPage& page_;
    QPoint origin_;
};

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A value the division forms print only when it is there.
QString required(const QVariant& v)
{
    // Ends the printout with the reason "Null" rather than printing an empty value.
    if (v.isNull())
        failPrint(QStringLiteral("Null"));
    return v.toString();
}

Recordset firstRow(const QString& sql, const QVariantList& params)
{
    Recordset rows = OpenRecordset(sql, params);
    // No row ends the printout with the statement itself as the reason; otherwise the recordset
    // stands on its first row.
    if (rows.recordCount() == 0)
        failPrint(sql);
    rows.moveFirst();
    return rows;
}

Recordset unitRow(const QVariant& id)
{
    // A Null id fails before any query runs.
    if (id.isNull())
        failPrint(QStringLiteral("unit id"));
    return firstRow(QStringLiteral("SELECT * FROM Intezmenyek WHERE Azonosito = ?;"), {id.toLongLong()});
}

Recordset sheetRow(const QString& table, int32_t lapId)
{
    // The table name goes into the statement text; the institution and the sheet number are bound
    // parameters.
    return firstRow(QStringLiteral("SELECT * FROM %1 WHERE int_id = ? AND l_id = ?;").arg(table), {CurrentInstitutionID, lapId});
}

// Two rules with captions under them and a caption between them, all above 1320, where the main
// box's first frame begins.
void signatureStrip(Sheet main)
{
    main.line(QStringLiteral("Line1(0)"), 120, 3000, 840);
    main.label(QStringLiteral("lab_a01g01(6)"), 1440, 960, QStringLiteral("kelt"), kCaption);
    main.label(QStringLiteral("lab_a01g01(8)"), 4200, 480, QStringLiteral("PH"), kCaption);
    main.line(QStringLiteral("Line1(1)"), 5760, 8640, 840);
    main.label(QStringLiteral("lab_a01g01(7)"), 6840, 960, QStringLiteral("bélyegző"), kCaption);
}

// Name, id and short name of a unit, at `top` inside its frame.
void unitRows(Sheet frame, const QString& values, const std::array<int, 3>& indexes, const std::array<int, 3>& captions,
              int top, const QString& nameCaption, int shortWidth, const std::array<QString, 3>& texts)
{
    // Value names take the index in brackets, as in "tbx_a01g01(0)"; caption names always use
    // lab_a01g01, whatever the frame.
    const auto name = [&](int i) { return QStringLiteral("%1(%2)").arg(values).arg(i); };
    const auto caption = [](int i) { return QStringLiteral("lab_a01g01(%1)").arg(i); };
    // Rows run down from top: the name caption, then its value 240 below, then the id and
    // short-name captions at +600 and their values at +840. At top 360 the values end at 1485,
    // inside a 1695-high frame.
    frame.label(caption(captions[0]), 120, top, nameCaption, kCaption);
    frame.value(name(indexes[0]), QRect(120, top + 240, 8415, 285), texts[0]);
    frame.label(caption(captions[1]), 120, top + 600, QStringLiteral("Azonosítója :"), kCaption);
    frame.value(name(indexes[1]), QRect(120, top + 840, 1215, 285), texts[1], PrintAlign::Centre);
    frame.label(caption(captions[2]), 1440, top + 600, QStringLiteral("Rövid neve :"), kCaption);
    frame.value(name(indexes[2]), QRect(1440, top + 840, shortWidth, 285), texts[2], PrintAlign::Centre);
}

void signatories(Sheet main, int top, const QString& frameName, const QString& frameCaption, const QString& captions,
                 const QString& values, const QString& leftHeading, const QString& rightHeading, const Recordset& row,
                 const QString& firstColumn)
{
    // The signatory frame is 2775 high and starts `top` below the main box.
    Sheet frame = main.at(QPoint(0, top));
    frame.frame(frameName, QRect(0, 0, 8655, 2775), frameCaption);
    const auto cap = [&](int i) { return QStringLiteral("%1(%2)").arg(captions).arg(i); };
    frame.label(cap(0), 120, 360, leftHeading, kCaption);
    frame.label(cap(4), 4470, 360, rightHeading, kCaption);
    const QStringList rowCaptions{QStringLiteral("neve:"), QStringLiteral("beosztása:"), QStringLiteral("telefonszáma:")};
    const int captionTops[3] = {750, 1120, 1500};
    const int valueTops[3] = {720, 1080, 1440};
    // Strips the two-digit number: "a01g02c01" gives "a01g02c", so the left column reads a01g02c01
    // to c03 and the right one reads c04 to c06.
    const QString prefix = firstColumn.left(firstColumn.size() - 2);
    for (int i = 0; i < 3; ++i) {
        frame.label(cap(1 + i), 120, captionTops[i], rowCaptions[i], kCaption);
        frame.label(cap(5 + i), 4470, captionTops[i], rowCaptions[i], kCaption);
        // Left values are numbered 0 to 2, and right ones 3 to 5.
        frame.value(QStringLiteral("%1(%2)").arg(values).arg(i), QRect(1440, valueTops[i], 2895, 285),
                    text(row.value(prefix + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')))));
        frame.value(QStringLiteral("%1(%2)").arg(values).arg(i + 3), QRect(5640, valueTops[i], 2895, 285),
                    text(row.value(prefix + QStringLiteral("%1").arg(i + 4, 2, 10, QLatin1Char('0')))));
    }
    frame.label(QStringLiteral("lab_a01g02(8)"), 120, 2280, QStringLiteral("aláírása :"), kCaption);
    frame.line(QStringLiteral("Line1(2)"), 1440, 4320, 2445);
    frame.label(QStringLiteral("lab_a01g02(9)"), 4440, 2280, QStringLiteral("aláírása :"), kCaption);
    frame.line(QStringLiteral("Line1(3)"), 5640, 8520, 2450);
}

struct Loaded {
    QString dateValue;   // the name of the title block's date value
    QString parentText;  // the parent number shown, when the form has one
};

Loaded loadInstitution(Sheet main)
{
    const Recordset unit = unitRow(CurrentInstitutionID);
    Sheet frame = main.at(QPoint(0, 1320));
    frame.frame(QStringLiteral("frm_a01g01"), QRect(0, 0, 8655, 1695), QStringLiteral("Intézmény adatai (a01g01)"));
    unitRows(frame, QStringLiteral("tbx_a01g01"), {0, 1, 2}, {0, 1, 2}, 360, QStringLiteral("Intézmény neve :"), 975,
             {text(unit.value("Nev")), formatUnitId(unit.value("Azonosito").toInt()), text(unit.value("Rnint")).toUpper()});
    // The institution sheet is read by institution alone, without a sheet number.
    const Recordset sheet = firstRow(QStringLiteral("SELECT * FROM sta1int WHERE int_id = ?;"), {CurrentInstitutionID});
    signatories(main, 3120, QStringLiteral("frm_a01g02"), QStringLiteral("Kitöltők adatai (a01g02)"),
                QStringLiteral("lab_a01g02"), QStringLiteral("tbx_a01g02"),
                QStringLiteral("Az adatszolgáltató intézmény felelős vezetőjének"), QStringLiteral("A gazdasági vezető"),
                sheet, QStringLiteral("a01g02c01"));
    // This form has no parent number.
    return {QStringLiteral("tbx_a01g01(3)"), {}};
}

Loaded loadFaculty(Sheet main, int32_t lapId)
{
    const Recordset sheet = sheetRow(QStringLiteral("sta2kar"), lapId);
    // The faculty's unit id comes from the sheet row's a02g01c01 field.
    const Recordset unit = unitRow(sheet.value("a02g01c01"));
    Sheet frame = main.at(QPoint(0, 1320));
    frame.frame(QStringLiteral("frm_a01g01"), QRect(0, 0, 8655, 1695), QStringLiteral("Kar adatai (a02g01)"));
    unitRows(frame, QStringLiteral("tbx_a02g01"), {0, 1, 2}, {0, 1, 2}, 360, QStringLiteral("Kar neve :"), 1695,
             {text(unit.value("Nev")), formatUnitId(unit.value("Azonosito").toInt()),
              facultyShortName(unit.value("Rnint"), unit.value("Rnkar"))});
    signatories(main, 3120, QStringLiteral("frm_a02g02"), QStringLiteral("Kitöltők adatai (a02g02)"),
                QStringLiteral("lab_a02g02"), QStringLiteral("tbx_a02g02"), QStringLiteral("A kar felelős vezetőjének"),
                QStringLiteral("A kitöltő"), sheet, QStringLiteral("a02g02c01"));
    return {QStringLiteral("tbx_a02g01(3)"), {}};
}

Loaded loadSite(Sheet main, int32_t lapId)
{
    const Recordset sheet = sheetRow(QStringLiteral("sta3kep"), lapId);
    const Recordset faculty = unitRow(sheet.value("a03g01c01"));
    const Recordset site = unitRow(sheet.value("a03g02c01"));
    Sheet unitFrame = main.at(QPoint(0, 1320));
    unitFrame.frame(QStringLiteral("frm_a01g01"), QRect(0, 0, 8655, 1695), QStringLiteral("Kar adatai (a03g01)"));
    unitRows(unitFrame, QStringLiteral("tbx_a03g01"), {0, 1, 2}, {0, 1, 2}, 360, QStringLiteral("Kar neve :"), 1695,
             {text(faculty.value("Nev")), formatUnitId(faculty.value("Azonosito").toInt()),
              facultyShortName(faculty.value("Rnint"), faculty.value("Rnkar"))});
    Sheet siteFrame = main.at(QPoint(0, 3120));
    siteFrame.frame(QStringLiteral("frm_a03g02"), QRect(0, 0, 8655, 3735), QStringLiteral("Képzési hely adatok (a03g02)"));
    // The site rows use captions 4, 5 and 9, and print the short name as stored, not in capitals.
    unitRows(siteFrame, QStringLiteral("tbx_a03g02"), {0, 1, 2}, {4, 5, 9}, 360, QStringLiteral("Képzési hely neve :"), 1695,
             {text(site.value("Nev")), formatUnitId(site.value("Azonosito").toInt()), text(site.value("Rovid_nev"))});
    siteFrame.label(QStringLiteral("lab_a03g02(3)"), 120, 1680, QStringLiteral("Képzési hely címe :"), kFrameCaption);
    // A caption of -1 draws no caption, as for the two extra phone boxes. Value index v reads
    // field a03g02c(v - 1), so 3 reads a03g02c02 and 10 reads a03g02c09.
    struct Field { int caption; const char* text; int cx, cy; int value; QRect box; PrintAlign align; };
    const Field fields[] = {
        {4, "Irányítószám:", 120, 2085, 3, {1440, 2040, 615, 285}, PrintAlign::Centre},
        {5, "Település:", 2160, 2085, 4, {3000, 2040, 5535, 285}, PrintAlign::Left},
        {6, "Utca/tér/út:", 120, 2445, 5, {1440, 2400, 4935, 285}, PrintAlign::Left},
        {7, "Házszám:", 6480, 2445, 6, {7200, 2400, 1335, 285}, PrintAlign::Right},
        {8, "Telefon:", 120, 2925, 7, {1440, 2880, 2205, 285}, PrintAlign::Left},
        {-1, "", 0, 0, 8, {3840, 2880, 2325, 285}, PrintAlign::Left},
        {-1, "", 0, 0, 9, {6360, 2880, 2205, 285}, PrintAlign::Left},
        {9, "Telefax:", 120, 3285, 10, {1440, 3240, 2205, 285}, PrintAlign::Left},
    };
    for (const Field& f : fields) {
        if (f.caption >= 0)
            siteFrame.label(QStringLiteral("lab_a03g02(%1)").arg(f.caption), f.cx, f.cy, QString::fromUtf8(f.text), kDefault);
        siteFrame.value(QStringLiteral("tbx_a03g02(%1)").arg(f.value), f.box,
                        text(sheet.value(QStringLiteral("a03g02c%1").arg(f.value - 1, 2, 10, QLatin1Char('0')))), f.align);
    }
    signatories(main, 6960, QStringLiteral("frm_a03g03"), QStringLiteral("Kitöltők adatai (a03g03)"),
                QStringLiteral("lab_a03g03"), QStringLiteral("tbx_a03g03"),
                QStringLiteral("A képzési hely felelős vezetőjének"), QStringLiteral("A kitöltő"), sheet,
                QStringLiteral("a03g03c01"));
    return {QStringLiteral("tbx_a03g01(3)"), {}};
}

Loaded loadDivision(Sheet main, const QString& table, int32_t lapId, int32_t kapcsId)
{
    // The join supplies the division's Megnevezes, which must not be Null.
    const Recordset sheet = firstRow(QStringLiteral("SELECT * FROM %1 INNER JOIN Tagozatok ON %1.a04g02c01 = Tagozatok.Azonosito "
                                                    "WHERE %1.int_id = ? AND %1.l_id = ?;").arg(table),
                                     {CurrentInstitutionID, lapId});
    const QString division = required(sheet.value("Megnevezes"));
    const Recordset faculty = unitRow(sheet.value("a04g01c01"));
    const Recordset site = unitRow(sheet.value("a04g01c02"));
    Sheet frame = main.at(QPoint(0, 1320));
    frame.frame(QStringLiteral("frm_a04g01"), QRect(0, 0, 8655, 3015), QStringLiteral("Kar és képzési hely adatok (a04g01)"));
    unitRows(frame, QStringLiteral("tbx_a04g01"), {0, 1, 2}, {0, 1, 2}, 360, QStringLiteral("Kar neve :"), 1695,
             {required(faculty.value("Nev")), formatUnitId(faculty.value("Azonosito").toInt()),
              facultyShortName(faculty.value("Rnint"), faculty.value("Rnkar"))});
    // The site rows share the tbx_a04g01 names but take indexes 4 to 6, and stand 1680 down in the
    // same 3015-high frame.
    unitRows(frame, QStringLiteral("tbx_a04g01"), {4, 5, 6}, {4, 5, 9}, 1680, QStringLiteral("Képzési hely neve :"), 1695,
             {required(site.value("Nev")), formatUnitId(site.value("Azonosito").toInt()), required(site.value("Rovid_nev"))});
    Sheet divisionFrame = main.at(QPoint(0, 4440));
    divisionFrame.frame(QStringLiteral("frm_a04g02"), QRect(0, 0, 8655, 855), QStringLiteral("Tagozat adatai (a04g02)"));
    divisionFrame.label(QStringLiteral("lab_a04g02(3)"), 120, 405, QStringLiteral("Neve :"), kDefault);
    divisionFrame.value(QStringLiteral("tbx_a04g02"), QRect(1440, 360, 1695, 285), division, PrintAlign::Centre);
    // The parent number is kapcsId itself, except on the sta4tagokl form, which shows the kapcs1
    // field of the sta4tag sheet numbered kapcsId.
    Loaded loaded{QStringLiteral("tbx_a04g01(3)"), QString::number(kapcsId)};
    if (table == QLatin1String("sta4tagokl"))
        loaded.parentText = text(sheetRow(QStringLiteral("sta4tag"), kapcsId).value("kapcs1"));
    return loaded;
}

// The forms were drawn for the fonts of the machine they were designed on: a
// caption that would run under the value box beside it, or wrap past its own
// height, shrinks until it fits, so that no box covers it.
void keepCaptionsClear(PrintPage& page)
{
    // Captions keep 60 twips clear of a box and shrink no lower than 6 points.
    constexpr int kGap = 60;
    constexpr double kSmallest = 6;
    std::vector<QRect> boxes;
    // Only bordered boxes with a background count as boxes to keep clear of: the white value
    // boxes, not the frames.
    for (const PrintItem& item : page.items)
        if (item.border && item.backColor >= 0)
            boxes.push_back(item.rect);
    for (PrintItem& caption : page.items) {
        // Every unbordered text counts here, frame captions included; rules have no text and are
        // skipped.
        if (caption.border || caption.text.isEmpty() || !caption.visible)
            continue;
        const QRect at = caption.rect;
        // A wrapped caption's room starts at its own width, and a single-line caption's room is
        // unlimited. Each value box to its right that overlaps it vertically cuts the room to the
        // gap less 60, so a caption at 120 beside a box at 1440 gets 1260.
        int room = caption.wrap ? at.width() : std::numeric_limits<int>::max();
        for (const QRect& box : boxes)
            if (box.left() > at.left() && box.top() < at.top() + at.height() && box.top() + box.height() > at.top())
                room = std::min(room, box.left() - at.left() - kGap);
        const auto fits = [&] {
            return caption.wrap ? measureWrappedText(caption.text, caption.font, room).height() <= at.height()
                                : measureText(caption.text, caption.font).width() <= room;
        };
        // Shrinks by a tenth at a time: 8.4 goes to 7.56, 6.80, 6.12 and then 6, where it stops
        // even if the text still does not fit.
        while (!fits() && caption.font.pointSize > kSmallest)
            caption.font.pointSize = std::max(kSmallest, caption.font.pointSize * 0.9);
        // A wrapped caption takes the room as its width; a single-line caption is resized to its
        // text at the new size, the way label sizes it.
        if (caption.wrap) {
            caption.rect.setWidth(room);
        } else {
            const QSizeF size = measureText(caption.text, caption.font);
            caption.rect.setSize(QSize(int(size.width()) + 2, int(size.height()) + 1));
        }
    }
}

Loaded loadBody(const QString& form, Sheet main, int32_t lapId, int32_t kapcsId)
{
    // Forms other than the first three go to loadDivision, with the table named after the form
    // minus its "p_" prefix; the training site form's parent number is kapcsId.
    if (form == QLatin1String("p_sta1int"))
        return loadInstitution(main);
    if (form == QLatin1String("p_sta2kar"))
        return loadFaculty(main, lapId);
    if (form == QLatin1String("p_sta3kep"))
        return {loadSite(main, lapId).dateValue, QString::number(kapcsId)};
    return loadDivision(main, form.mid(2), lapId, kapcsId);
}

} // namespace

PrintPage BuildSheetPage(const QString& printForm, int32_t lapId, int32_t kapcsId, int pageCount)
{
    const auto kind = formKinds().find(printForm);
    // A form outside the five fails the printout with its name.
    if (kind == formKinds().end())
        failPrint(printForm);
    const FormKind& k = kind->second;
    ModuleConnectionScope connection;
    PrintPage page;
    // Centres the 8700-wide form in 98% of the portrait printable width: 0.98 * 11186 gives 10962,
    // so boxLeft is 5481 - 4350 = 1131, used as both the left and the top margin of the title box.
    const int formWidth = int(0.98 * printableWidthTwips(false));
    const int boxLeft = formWidth / 2 - 8700 / 2;
    const QPoint titleBox(boxLeft, boxLeft);
    const QPoint mainBox(boxLeft, boxLeft + k.titleHeight);
    Sheet pageSheet(page, QPoint(0, 0));
    Sheet title(page, titleBox);
    Sheet main(page, mainBox);

    // The header line stands 600 twips above the title box.
    pageSheet.label(QStringLiteral("HeaderVelmar"), titleBox.x(), titleBox.y() - 600, QStringLiteral("Velmar Dravon"),
                    PrintFont{QStringLiteral("MS Sans Serif"), 9.6, true});
    const QString pageLine = QStringLiteral("1/%1 oldal - %2").arg(pageCount).arg(printDateText());
    const QSizeF pageSize = measureText(pageLine, kTitleSmall);
    // Right-aligns the page line on the right edge of the 8700-wide form; the extra 2 matches the
    // width that label adds.
    pageSheet.label(QStringLiteral("labPageNumber"), titleBox.x() + 8700 - int(pageSize.width()) - 2, titleBox.y() - 600,
                    pageLine, kTitleSmall);

    title.label(QStringLiteral("felirat(2)"), 0, 0, ProgramTitle, kTitleSmall);
    title.label(QStringLiteral("felirat(1)"), 0, 360, k.title, kTitleLarge);
    title.label(QStringLiteral("felirat(5)"), 0, 840, k.collection, kTitleSmall);
    title.label(QStringLiteral("felirat(4)"), 0, 1440, QStringLiteral("Intézmény azonosító :"), kTitleSmall);
    const bool institution = printForm == QLatin1String("p_sta1int");
    // An institution id of 0 leaves the box empty; the institution form's box is wider.
    title.value(QStringLiteral("int_id"), QRect(2160, 1320, institution ? 2175 : 1935, 465),
                CurrentInstitutionID != 0 ? formatUnitId(CurrentInstitutionID) : QString(), PrintAlign::Centre, kTitleLarge);
    title.label(QStringLiteral("felirat(3)"), 5640, 1440, QStringLiteral("Ezen adatlap sorszáma :"), kTitleSmall);
    const int idWidth = institution ? 495 : 615;
    // The sheet number box ends at 8655, the right edge of the frames.
    const int idLeft = 8655 - idWidth;
    title.value(QStringLiteral("l_id"), QRect(idLeft, 1320, idWidth, 465), QString::number(lapId), PrintAlign::Centre,
                kTitleLarge);
    title.label(QStringLiteral("lab_a01g01(3)"), 0, 1950, QStringLiteral("Az adatszolgáltatás dátuma :"), kCaption);

    signatureStrip(main);
    // Runs before the date box is placed, because the date box's name depends on the form.
    const Loaded loaded = loadBody(printForm, main, lapId, kapcsId);
    title.value(loaded.dateValue, QRect(2160, 1920, 1215, 285), TodayText, PrintAlign::Centre);
    if (!k.parentCaption.isEmpty()) {
        const bool division = printForm.startsWith(QLatin1String("p_sta4"));
        // On division forms the parent caption wraps in a 450-high box from 1920; on other forms
        // it stands in a 225-high box from 2040.
        page.add(PrintItem{QStringLiteral("felirat(6)"),
                           QRect(titleBox + QPoint(5640, division ? 1920 : 2040), QSize(8655 - 5640, division ? 450 : 225)),
                           k.parentCaption, kTitleSmall, PrintAlign::Left, false, -1, true});
        // The parent number box shares the sheet number box's left edge. Only non-institution
        // forms have a parent caption, so both boxes are 615 wide.
        title.value(QStringLiteral("kapcs_id"), QRect(idLeft, 1920, 615, 465), loaded.parentText, PrintAlign::Centre, kTitleLarge);
    }
    // Captions are cleared of the value boxes first; then the bordered boxes shrink their own
    // texts to fit.
    keepCaptionsClear(page);
    FitTextsToFrames(page);
    return page;
}

void PrintDataSheet(const QString& printForm, int32_t lapId, int32_t kapcsId, int pageCount, bool NoConfirm)
{
    // Without NoConfirm, a false answer from confirmPrint prints nothing.
    if (!NoConfirm && !confirmPrint(QStringLiteral("Biztos benne, hogy kinyomtatja az adatlapot ?")))
        return;
    runPrintout([&] {
        ShowStatusText(QStringLiteral("Az adatlap nyomtatásának előkészítése..."));
        // The form name is lowercased for the formKinds lookup, and the document is named without
        // its first two characters: "P_STA3KEP" gives "sta3kep".
        const PrintPage page = BuildSheetPage(printForm.toLower(), lapId, kapcsId, pageCount);
        notePrintedFile(WritePrintDocument(page, printForm.mid(2).toLower()));
        ShowStatusText(QString());
    });
}
