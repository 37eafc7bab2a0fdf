/*
 * Lays out a sheet window from its kind: a title pane, a column of group-box frames holding the
 * header boxes, two columns of table buttons below them, then the command buttons and the tab
 * order. headerOf turns the kind into a list of frames and places. BuildSheetWindow sizes each
 * frame from the highest row its places use, and addPlace creates each place's widget inside its
 * frame, stores it on the window and returns it for the tab order. All coordinates are twips
 * passed to setTwipsGeometry.
 */
#include "sheets/sheet_layout.h"

#include "core/globals.h"
#include "engine/panel_window.h"
#include "platform/colors.h"
#include "platform/twips_widgets.h"
#include "engine/choice_box.h"
#include "sheets/sheet_store.h"
#include "sheets/sheet_window.h"

#include <QGroupBox>

#include <vector>

namespace {

// Page layout in twips: rows are 420 apart starting 330 below a frame's top, a caption takes 1900
// before its box, and the two columns start at 150 and 6250.
constexpr int kPageWidth = 12000;
constexpr int kTitleHeight = 1650;
constexpr int kFrameWidth = 11700;
constexpr int kRowHeight = 420;
constexpr int kFirstRow = 330;
constexpr int kBoxHeight = 315;
constexpr int kLabelWidth = 1900;
constexpr int kColumnLeft[2] = {150, 6250};
constexpr int kGap = 120;

// Heading is a bold caption with no control, and Display is a disabled read-only text box;
// UnitList, UnitEdit, Position and Division all become choice boxes.
enum class Box { Text, Display, UnitList, UnitEdit, Position, Division, Named, Check, Upkeep, Address, Heading };

// A place given only frame, row, column and label is a heading. col indexes kColumnLeft, so it
// must be 0 or 1; group and index name the window's control-array element, and width is the box
// width in twips.
struct Place {
    int frame;
    int row;
    int col;
    QString label;
    Box box = Box::Heading;
    QString group = {};
    int index = 0;
    int width = 0;
};

struct Frame {
    QString name;
    QString caption;
};

struct Header {
    std::vector<Frame> frames;
    std::vector<Place> places; // in tab order
};

// The two person columns every editable header has.
void persons(Header& h, int frame, const QString& group, const QString& leftHeading, const QString& rightHeading,
             Box secondLeft, int firstIndex)
{
    // Eight places: a bold heading on row 0 of each column, then name, position and phone on rows
    // 1 to 3, with box indexes firstIndex to firstIndex+5, left column first. Only the left
    // position box's type varies: Position for institution and faculty, plain Text for the site.
    h.places.push_back({frame, 0, 0, leftHeading});
    h.places.push_back({frame, 1, 0, "neve:", Box::Text, group, firstIndex, 3900});
    h.places.push_back({frame, 2, 0, "beosztása:", secondLeft, group, firstIndex + 1, 3900});
    h.places.push_back({frame, 3, 0, "telefonszáma:", Box::Text, group, firstIndex + 2, 2400});
    h.places.push_back({frame, 0, 1, rightHeading});
    h.places.push_back({frame, 1, 1, "neve:", Box::Text, group, firstIndex + 3, 3300});
    h.places.push_back({frame, 2, 1, "beosztása:", Box::Text, group, firstIndex + 4, 3300});
    h.places.push_back({frame, 3, 1, "telefonszáma:", Box::Text, group, firstIndex + 5, 2400});
}

void unitIdentity(Header& h, int frame, int row, const QString& group, int firstIndex)
{
    // Two read-only boxes on one row: index firstIndex in the left column and firstIndex+1 in the
    // right.
    h.places.push_back({frame, row, 0, "Azonosítója :", Box::Display, group, firstIndex, 1500});
    h.places.push_back({frame, row, 1, "Rövid neve :", Box::Display, group, firstIndex + 1, 2500});
}

void upkeepRow(Header& h, int frame, int row)
{
    // The check box sits at the left column's box position; the three buttons share the right
    // column and are spread by index in addPlace.
    h.places.push_back({frame, row, 0, "Kvázi", Box::Check});
    for (int i = 0; i < 3; ++i)
        h.places.push_back({frame, row, 1, QStringList{"Új felvitele", "Módosítás", "Törlés"}[i], Box::Upkeep, {}, i, 1300});
}

void facultyAndSite(Header& h)
{
    // Frame 0 holds the read-only faculty name, id and short code (a04g01 boxes 0..2) and the site
    // name, id and short code (boxes 3..5); frame 1 is left for the caller's division row, which
    // it places at frame index 1.
    h.frames.push_back({"frm_a04g01", "Kar és képzési hely (a04g01)"});
    h.places.push_back({0, 0, 0, "Kar neve :", Box::Display, "a04g01", 0, 8000});
    unitIdentity(h, 0, 1, "a04g01", 1);
    h.places.push_back({0, 2, 0, "Képzési hely neve :", Box::Display, "a04g01", 3, 8000});
    unitIdentity(h, 0, 3, "a04g01", 4);
    h.frames.push_back({"frm_a04g02", "Tagozat (a04g02)"});
}

Header headerOf(SheetKind kind)
{
    Header h;
    switch (kind) {
    case SheetKind::Institution:
        h.frames = {{"frm_a01g01", "Intézmény kiválasztás (a01g01)"}, {"frm_a01g02", "Kitöltők adatai (a01g02)"}};
        // The unit list is cbx_a01g01(0), while its identity boxes are tbx_a01g01(0) and (1);
        // choice and text boxes are separate arrays, so both start at index 0.
        h.places.push_back({0, 0, 0, "Intézmény neve :", Box::UnitList, "a01g01", 0, 8000});
        unitIdentity(h, 0, 1, "a01g01", 0);
        persons(h, 1, "a01g02", "Az adatszolgáltató intézmény felelős vezetőjének", "A gazdasági vezető", Box::Position, 0);
        break;
    case SheetKind::Faculty:
        h.frames = {{"frm_a02g01", "Kari adatok (a02g01)"}, {"frm_a02g02", "Kitöltők adatai (a02g02)"}};
        h.places.push_back({0, 0, 0, "Neve :", Box::UnitEdit, "a02g01", 0, 8000});
        unitIdentity(h, 0, 1, "a02g01", 0);
        upkeepRow(h, 0, 2);
        persons(h, 1, "a02g02", "A kar felelős vezetőjének", "A kitöltő", Box::Position, 0);
        break;
    case SheetKind::Site:
        h.frames = {{"frm_a03g01", "Kari adatok (a03g01)"},
                    {"frm_a03g02", "Képzési hely adatai (a03g02)"},
                    {"frm_a03g03", "Kitöltők adatai (a03g03)"}};
        // The faculty part here is display-only text boxes 0..2 of a03g01, the same three that
        // showFaculty fills.
        h.places.push_back({0, 0, 0, "Neve :", Box::Display, "a03g01", 0, 8000});
        unitIdentity(h, 0, 1, "a03g01", 1);
        h.places.push_back({1, 0, 0, "Neve :", Box::UnitEdit, "a03g02", 0, 8000});
        unitIdentity(h, 1, 1, "a03g02", 0);
        upkeepRow(h, 1, 2);
        // Below the address it fills, but in the tab order with the unit's
        // own buttons: Enter from the fax goes on to the persons instead of
        // stopping on a button whose next Enter writes over the address typed.
        h.places.push_back({1, 7, 0, "Cím betöltése", Box::Address, {}, 0, 1600});
        h.places.push_back({1, 3, 0, "Irányítószám:", Box::Text, "a03g02", 2, 800});
        h.places.push_back({1, 3, 1, "Település:", Box::Text, "a03g02", 3, 3300});
        h.places.push_back({1, 4, 0, "Utca/tér/út:", Box::Text, "a03g02", 4, 3900});
        h.places.push_back({1, 4, 1, "Házszám:", Box::Text, "a03g02", 5, 1500});
        h.places.push_back({1, 5, 0, "Telefonszám 1:", Box::Text, "a03g02", 6, 2400});
        h.places.push_back({1, 5, 1, "Telefonszám 2:", Box::Text, "a03g02", 7, 2400});
        h.places.push_back({1, 6, 0, "Telefonszám 3:", Box::Text, "a03g02", 8, 2400});
        h.places.push_back({1, 6, 1, "Telefax:", Box::Text, "a03g02", 9, 2400});
        persons(h, 2, "a03g03", "A képzési hely felelős vezetőjének", "A kitöltő", Box::Text, 0);
        break;
    case SheetKind::Division:
        facultyAndSite(h);
        // Division puts an editable choice box here; graduates puts a single read-only text box,
        // Named.
        h.places.push_back({1, 0, 0, "Tagozat :", Box::Division, "a04g02", 0, 3000});
        break;
    case SheetKind::Graduates:
        facultyAndSite(h);
        h.places.push_back({1, 0, 0, "Tagozat :", Box::Named, "a04g02", 0, 3000});
        break;
    }
    return h;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTwipsGeometry(label, twips);
    return label;
}

void buildTitle(SheetWindow& w)
{
    const SheetKindInfo& info = w.info();
    QWidget* title = w.pbxTitleFront;
    // right is 11300: both sheet-number labels sit there, 700 wide, with their right-aligned
    // captions 3700 to the left.
    const int right = kPageWidth - 700;
    w.felirat(1)->setText(info.title);
    for (int i : {3, 4, 5})
        w.felirat.add(i, title);
    w.felirat(5)->setText(info.subtitle);
    setTwipsGeometry(w.felirat(5), QRect(120, 800, 8000, 300));
    w.felirat(4)->setText(QStringLiteral("Intézmény azonosító :"));
    setTwipsGeometry(w.felirat(4), QRect(120, 1200, 2100, 300));
    w.int_id = addLabel(title, QStringLiteral("int_id"), QString(), QRect(2250, 1200, 1500, 300));
    w.felirat(3)->setText(QStringLiteral("Ezen adatlap sorszáma :"));
    w.felirat(3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwipsGeometry(w.felirat(3), QRect(right - 3700, 900, 3600, 300));
    w.l_id = addLabel(title, QStringLiteral("l_id"), QString(), QRect(right, 900, 700, 300));
    // Only kinds with a parent caption get label 6 and kapcs_id; otherwise kapcs_id stays null,
    // which the null check below relies on.
    if (!info.parentCaption.isEmpty()) {
        w.felirat.add(6, title)->setText(info.parentCaption);
        w.felirat(6)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwipsGeometry(w.felirat(6), QRect(right - 3700, 1250, 3600, 300));
        w.kapcs_id = addLabel(title, QStringLiteral("kapcs_id"), QString(), QRect(right, 1250, 700, 300));
        w.kapcs_id->setToolTip(info.parentTooltip);
    }
    const Look titleText{{}, 0, true, colorFromVb(defTitleTextColor)};
    for (QLabel* label : {w.felirat(3), w.felirat(4), w.felirat(5), w.felirat(6), w.int_id, w.l_id, w.kapcs_id})
        if (label)
            applyLook(label, titleText);
}

QWidget* addPlace(SheetWindow& w, const Place& p, QWidget* frame, std::map<QString, int>& labelCount)
{
    // Example: a place on row 3 of the right column has its caption at x 6250, y 330 + 3*420 =
    // 1590, and its box at x 6250 + 1900 = 8150.
    const int left = kColumnLeft[p.col];
    const int top = kFirstRow + p.row * kRowHeight;
    const int boxLeft = left + kLabelWidth;
    const auto caption = [&] {
        // Captions are numbered per group in place order, not by box index: in the institution
        // header the unit list takes lab_a01g01(0) and its two identity boxes take lab_a01g01(1)
        // and (2).
        const int n = labelCount[p.group]++;
        addLabel(frame, QStringLiteral("lab_%1(%2)").arg(p.group).arg(n), p.label, QRect(left, top, kLabelWidth, kBoxHeight));
    };
    QWidget* control = nullptr;
    switch (p.box) {
    case Box::Heading: {
        // A heading gets no object name and no caption number, and returning null keeps it out of
        // the tab order.
        QLabel* heading = addLabel(frame, QString(), p.label, QRect(left, top, 5900, kBoxHeight));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        return nullptr;
    }
    case Box::Text:
    case Box::Display: {
        caption();
        QLineEdit* box = w.addTextBox(p.group, p.index, frame);
        if (p.box == Box::Display) {
            box->setReadOnly(true);
            // Display boxes are still returned and join the tab list, but because they are
            // disabled they take no focus.
            box->setEnabled(false);
            box->setAlignment(Qt::AlignCenter);
        }
        control = box;
        break;
    }
    case Box::Named: {
        caption();
        w.tbx_a04g02 = new QLineEdit(frame);
        w.tbx_a04g02->setObjectName(QStringLiteral("tbx_a04g02"));
        w.tbx_a04g02->setReadOnly(true);
        w.tbx_a04g02->setEnabled(false);
        control = w.tbx_a04g02;
        break;
    }
    case Box::UnitList:
    case Box::UnitEdit:
    case Box::Position:
    case Box::Division:
        caption();
        // The third argument is false only for the institution's unit list.
        control = w.addChoiceBox(p.group, p.index, p.box != Box::UnitList, frame);
        break;
    case Box::Check:
        // The check box, the upkeep buttons and the address button carry their own text, so they
        // get no caption label and set their own geometry before returning.
        w.chkKvazi = new QCheckBox(p.label, frame);
        w.chkKvazi->setObjectName(QStringLiteral("chkKvazi"));
        setTwipsGeometry(w.chkKvazi, QRect(boxLeft, top, 1500, kBoxHeight));
        return w.chkKvazi;
    case Box::Upkeep: {
        // Faculty headers fill cmdKarCombo and site headers fill cmdKepCombo. Buttons stand 1400
        // apart: indexes 0, 1 and 2 start at 6250, 7650 and 9050, each 1300 wide and 60 taller
        // than a box.
        auto& array = w.info().kind == SheetKind::Faculty ? w.cmdKarCombo : w.cmdKepCombo;
        QPushButton* button = array.add(p.index, frame);
        button->setText(p.label);
        setTwipsGeometry(button, QRect(left + p.index * (p.width + 100), top - 30, p.width, kBoxHeight + 60));
        return button;
    }
    case Box::Address:
        w.cmdLoadAddress = new QPushButton(p.label, frame);
        w.cmdLoadAddress->setObjectName(QStringLiteral("cmdLoadAddress"));
        setTwipsGeometry(w.cmdLoadAddress, QRect(boxLeft, top - 30, p.width, kBoxHeight + 60));
        return w.cmdLoadAddress;
    }
    setTwipsGeometry(control, QRect(boxLeft, top, p.width, kBoxHeight));
    return control;
}

} // namespace

void BuildSheetWindow(SheetWindow& w)
{
    const SheetKindInfo& info = w.info();
    w.setWindowTitle(info.designCaption);
    buildTitle(w);
    const Header header = headerOf(info.kind);
    std::vector<QGroupBox*> frames;
    // Each frame is at least one row high; otherwise its height follows the highest row any of its
    // places uses. Institution: frame 0 uses rows 0..1, so it is 330 + 2*420 + 120 = 1290 high.
    // Starting at 120, frame 1 starts at 1530 and, with rows 0..3, is 2130 high, which leaves top
    // at 3780 for the table buttons.
    std::vector<int> rows(header.frames.size(), 1);
    for (const Place& p : header.places)
        rows[std::size_t(p.frame)] = std::max(rows[std::size_t(p.frame)], p.row + 1);
    int top = kGap;
    for (std::size_t i = 0; i < header.frames.size(); ++i) {
        auto* frame = new QGroupBox(header.frames[i].caption, w.pbxMainFront);
        frame->setObjectName(header.frames[i].name);
        const int height = kFirstRow + rows[i] * kRowHeight + kGap;
        setTwipsGeometry(frame, QRect(150, top, kFrameWidth, height));
        top += height + kGap;
        frames.push_back(frame);
    }
    std::map<QString, int> labelCount;
    QList<QWidget*> controls;
    // Places are created in header order, and that order becomes the tab order passed to
    // arrangeTabOrder.
    for (const Place& p : header.places)
        if (QWidget* control = addPlace(w, p, frames[std::size_t(p.frame)], labelCount))
            controls << control;
    // Two table buttons per row: even indexes go in the left column and odd ones in the right,
    // each row 450 lower than the last.
    for (int i = 0; i < info.tables.size(); ++i) {
        const QString& table = info.tables[i];
        w.addTableButton(table, TableCaption(table), w.pbxMainFront);
        QPushButton* button = w.tableButton(table);
        const int left = kColumnLeft[i % 2];
        const int rowTop = top + (i / 2) * 450;
        setTwipsGeometry(button, QRect(left, rowTop, 1100, 370));
        // The caption wraps inside its column instead of running off the page.
        const int columnEnd = i % 2 == 0 ? kColumnLeft[1] : kPageWidth;
        // Only a label named "lab_" plus the button's object name is moved. The left column's
        // caption is 6250 - 150 - 1200 - 120 = 4780 wide and the right column's is 12000 - 6250 -
        // 1200 - 120 = 4430.
        if (auto* label = w.pbxMainFront->findChild<QLabel*>(QStringLiteral("lab_") + button->objectName())) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setTwipsGeometry(label, QRect(left + 1200, rowTop - 20, columnEnd - left - 1200 - kGap, 430));
        }
    }
    // Rounds the table count up to whole rows: two tables make one row, so the institution's
    // content height is 3780 + 450 + 120 = 4350.
    const int contentHeight = top + int((info.tables.size() + 1) / 2) * 450 + kGap;
    // Pages are designed only once all content is placed; the command buttons and the tab order
    // follow.
    w.designPages(kPageWidth, kTitleHeight, contentHeight);
    for (int i = 0; i < info.buttons.size(); ++i)
        w.addButton(i, info.buttons[i]);
    w.arrangeTabOrder(controls);
}
