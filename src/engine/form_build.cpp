/*
 * Builds a table window's form in stages: LoadFormControls creates the labels, cells and buttons
 * hidden, InitFormControls styles them and fills their text from the loaded definitions,
 * ArrangeWindowControls measures the captions, sizes the panes and shows the headings and
 * counters, and LayoutCells places, types and chains the cells in tab order. BuildTableForm runs
 * them in that order on the form's descriptor and, when the table has one, copies the descriptor
 * back afterward. Positions are worked out in twips and turned into pixels as controls are placed.
 * PlaceListCounters is a separate step that centres some column counters on title headings for a
 * fixed set of windows.
 */
#include "engine/form_build.h"

#include "checking/cell_type_widgets.h"
#include "checking/cell_types.h"
#include "core/globals.h"
#include "core/values.h"
#include "engine/table_definitions.h"
#include "engine/table_window.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QFontMetrics>

#include <cmath>
#include <map>

// The back frame of a heading: a white box with a one-pixel line, filled so it covers what lies
// behind it; its text is cleared, as the front caption laid over it carries the words.
void styleFrame(QLabel* label)
{
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setText(QString());
}

// A caption laid over a frame: no frame, margin, indent or background of its own, so the frame
// behind shows through; only the text colour is set.
void styleCaption(QLabel* label, const QColor& color)
{
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setMargin(0);
    label->setIndent(0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Maps a definition's alignment code to a vertically centred layout: 1 right, 2 centre, any other
// value left.
Qt::Alignment labelAlignment(uint8_t alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

namespace {

// One heading kind: the back frames carry the tool tip, the front captions
// the text.
void initHeadings(ControlArray<QLabel>& backs, ControlArray<QLabel>& fronts, const std::vector<LabelDef>& defs,
                  bool joinHyphenated)
{
    const QFont font = toQFont(headingFont());
    for (const auto& [i, back] : backs.elements()) {
        styleFrame(back);
        // A back frame beyond the definitions gets no tool tip; where a definition exists, frame
        // and caption both carry its full caption as their tip.
        if (i < int(defs.size()))
            back->setToolTip(tooltipCaption(defs[i].FullCaption, joinHyphenated));
        back->raise();
    }
    // Fronts are raised after every back has been, so each caption lies above its frame.
    for (const auto& [i, front] : fronts.elements()) {
        styleCaption(front, Qt::black);
        front->setFont(font);
        if (i < int(defs.size())) {
            front->setAlignment(labelAlignment(defs[i].Alignment));
            front->setText(screenCaption(defs[i].Caption));
            front->setToolTip(tooltipCaption(defs[i].FullCaption, joinHyphenated));
        }
        front->raise();
    }
}

void initCounters(ControlArray<QLabel>& counters, Qt::Alignment alignment)
{
    const QFont font = toQFont(headingFont());
    for (const auto& [i, counter] : counters.elements()) {
        styleCaption(counter, Qt::black);
        counter->setFont(font);
        counter->setAlignment(alignment | Qt::AlignVCenter);
        // Counters are numbered from 1: element 0 shows "1", element 4 shows "5".
        counter->setText(QString::number(i + 1));
        counter->raise();
    }
}

void addLabels(ControlArray<QLabel>& array, int count, QWidget* parent)
{
    // Elements get indices 0 to count-1 and start hidden; a count of 0 makes none.
    for (int i = 0; i < count; ++i)
        array.add(i, parent)->hide();
}

void placeHeadings(ControlArray<QLabel>& backs, ControlArray<QLabel>& fronts, const std::vector<RectT>& backRects,
                   const std::vector<RectT>& frontRects)
{
    // Goes by the back rectangles: a front is placed only where a front rectangle of the same
    // index exists, and an index with no label in its array is skipped.
    for (std::size_t i = 0; i < backRects.size(); ++i) {
        if (QLabel* back = backs.at(int(i))) {
            placeTwips(back, backRects[i]);
            back->show();
        }
        if (QLabel* front = fronts.at(int(i)); front && i < frontRects.size()) {
            placeTwips(front, frontRects[i]);
            front->show();
        }
    }
}

} // namespace

SizeT ScreenCaptionMeasurer::captionSize(const QString& caption, const FontSpec& font) const
{
    const QFontMetrics metrics(toQFont(font));
    // An empty caption counts as one line's height with no width, so an empty heading still takes
    // a line.
    if (caption.isEmpty())
        return {0, double(pixelsToTwips(metrics.height()))};
    // The large box keeps long captions from being clipped; with no wrap flag the text breaks only
    // at its own line breaks, so the height counts those lines.
    const QRect box = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, caption);
    return {double(pixelsToTwips(box.width())), double(pixelsToTwips(box.height()))};
}

void LoadFormControls(TableWindow& window)
{
    const FormDef& def = window.def;
    // Three title labels: 0 the frame, 1 the form name, 2 the caption, each styled for that role
    // by InitFormControls.
    for (int i = 0; i < 3; ++i)
        window.FormTitle.add(i, window.pbxTitle)->hide();
    addLabels(window.TitleLabelBack, def.TitleLabel ? int(TitleLabelDefs.size()) : 1, window.pbxTitle);
    addLabels(window.TitleLabelFront, def.TitleLabel ? int(TitleLabelDefs.size()) : 1, window.pbxTitle);
    addLabels(window.LeftLabelBack, int(RowHeadingDefs.size()), window.pbxLeftFront);
    addLabels(window.LeftLabelFront, int(RowHeadingDefs.size()), window.pbxLeftFront);
    addLabels(window.TopLabelBack, int(ColumnHeadingDefs.size()), window.pbxTopFront);
    addLabels(window.TopLabelFront, int(ColumnHeadingDefs.size()), window.pbxTopFront);
    // Counters and columns are at least one even when the definition gives zero; cell rows follow
    // Rows exactly, so a form with no rows has none.
    addLabels(window.LeftCounter, std::max<int>(def.Rows, 1), window.pbxLeftFront);
    addLabels(window.TopCounter, std::max<int>(def.Cols, 1), window.pbxTopFront);
    window.cellRows.clear();
    for (int r = 1; r <= def.Rows; ++r) {
        // Row r is stored at cellRows[r - 1], which LayoutCells relies on when it looks rows up.
        ControlArray<QLineEdit> row(QStringLiteral("m") + ZeroPad(QString::number(r)));
        for (int c = 0; c < std::max<int>(def.Cols, 1); ++c)
            row.add(c, window.pbxMainFront)->hide();
        window.cellRows.push_back(std::move(row));
    }
    // Buttons are children of the window itself, not of a pane; at least one is made, so
    // LayoutCells can end the tab chain at button 0.
    for (int i = 0; i < std::max<int>(int(ButtonDefs.size()), 1); ++i)
        window.cmdbutton.add(i, &window);
}

void InitFormControls(TableWindow& window)
{
    const FormDef& def = window.def;
    // Title label 0 is the frame and goes to the bottom, under the name and caption labels raised
    // above it.
    QLabel* frameLabel = window.FormTitle(0);
    styleFrame(frameLabel);
    frameLabel->lower();
    QLabel* nameLabel = window.FormTitle(1);
    styleCaption(nameLabel, Qt::black);
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setText(def.FormName);
    nameLabel->raise();
    QLabel* captionLabel = window.FormTitle(2);
    styleCaption(captionLabel, colorFromVb(defTitleTextColor));
    captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    captionLabel->setText(screenCaption(def.Caption));
    captionLabel->raise();

    // Title headings are styled only when the form has them, matching the counts LoadFormControls
    // chose.
    if (def.TitleLabel)
        initHeadings(window.TitleLabelBack, window.TitleLabelFront, TitleLabelDefs, true);
    initHeadings(window.LeftLabelBack, window.LeftLabelFront, RowHeadingDefs, false);
    initHeadings(window.TopLabelBack, window.TopLabelFront, ColumnHeadingDefs, true);
    initCounters(window.LeftCounter, Qt::AlignRight);
    initCounters(window.TopCounter, Qt::AlignHCenter);

    const QFont font = toQFont(headingFont());
    for (auto& row : window.cellRows)
        for (const auto& [c, cell] : row.elements()) {
            cell->setFont(font);
            cell->clear();
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setFrame(true);
        }
    // A button beyond the definitions keeps no text or tip.
    for (const auto& [i, button] : window.cmdbutton.elements())
        if (i < int(ButtonDefs.size())) {
            button->setText(ButtonDefs[i].ButtonCaption);
            button->setToolTip(ButtonDefs[i].ToolTipText);
        }
}

TableGeometry ArrangeWindowControls(TableWindow& window, const CaptionMeasurer& measurer)
{
    FormDef& def = window.def;
    const HeadingSizes sizes = measureHeadings(measurer, def, RowHeadingDefs, ColumnHeadingDefs, TitleLabelDefs);
    // The definition is held without const for these calls; BuildTableForm copies window.def back
    // to its descriptor once layout is done.
    MeasureLabelUnits(def, sizes, RowHeadingDefs, ColumnHeadingDefs, TitleLabelDefs);
    const TableGeometry g = ArrangeFormControls(def, sizes, RowHeadingDefs, ColumnHeadingDefs, TitleLabelDefs);

    const QFont title = toQFont(titleFont());
    window.FormTitle(1)->setFont(title);
    window.FormTitle(2)->setFont(title);
    for (int i = 0; i < 3; ++i) {
        placeTwips(window.FormTitle(i), g.formTitle[i]);
        window.FormTitle(i)->show();
    }
    window.panes.title = g.title;
    window.panes.leftFront = g.leftFront;
    window.panes.topFront = g.topFront;
    window.panes.mainFront = g.mainFront;
    window.panes.leftBack = g.leftBack;
    window.panes.topBack = g.topBack;
    window.panes.mainBack = g.mainBack;
    // The panes get their geometry before the labels inside them are placed.
    window.applyPanes();

    placeHeadings(window.LeftLabelBack, window.LeftLabelFront, g.rowBack, g.rowFront);
    placeHeadings(window.TopLabelBack, window.TopLabelFront, g.colBack, g.colFront);
    if (def.TitleLabel)
        placeHeadings(window.TitleLabelBack, window.TitleLabelFront, g.titleBack, g.titleFront);
    for (std::size_t i = 0; i < g.leftCounters.size(); ++i) {
        placeTwips(window.LeftCounter(int(i)), g.leftCounters[i]);
        window.LeftCounter(int(i))->show();
    }
    for (std::size_t i = 0; i < g.topCounters.size(); ++i) {
        QLabel* counter = window.TopCounter(int(i));
        // A top counter the layout puts in the title area is moved to the title pane first, so its
        // rectangle is taken in that pane's coordinates.
        if (g.topCounterInTitle[i])
            counter->setParent(window.pbxTitle);
        placeTwips(counter, g.topCounters[i]);
        counter->show();
    }
    // These come last, after InitFormControls and the measuring above have read the definitions;
    // BuildTableForm keeps that order.
    releaseDefs(RowHeadingDefs);
    releaseDefs(ColumnHeadingDefs);
    if (def.TitleLabel)
        releaseDefs(TitleLabelDefs);
    return g;
}

// Chains the buttons in index order; what leads into the first button is set by LayoutCells.
void SetButtonTabOrder(TableWindow& window)
{
    QWidget* previous = nullptr;
    for (const auto& [i, button] : window.cmdbutton.elements()) {
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

bool LayoutCells(TableWindow& window)
{
    // The button chain is set first so the cell chain can end at button 0.
    SetButtonTabOrder(window);
    const FormDef& def = window.def;
    // When the cell types cannot be loaded, the cells stay hidden and unchained, and false goes
    // back to BuildTableForm.
    if (!LoadCellTypes(window.tableName()))
        return false;
    std::map<QString, CellTypeDef> catalogue;
    // Keys are trimmed and lower-cased to match the lower-cased names built below; of two entries
    // with the same key the later one wins.
    for (const CellTypeDef& entry : CellTypeDefs)
        catalogue[entry.Nev.trimmed().toLower()] = entry;

    QWidget* previous = nullptr;
    const QFont font = toQFont(cellFont());
    // Rows before StartRow stay hidden as created; the tab chain runs row by row, left to right,
    // through every placed cell.
    for (int r = std::max<int>(def.StartRow, 1); r <= def.Rows; ++r) {
        for (const auto& [c, cell] : window.cellRows[r - 1].elements()) {
            if (previous)
                QWidget::setTabOrder(previous, cell);
            previous = cell;
            placeTwips(cell, cellRect(def, r, c));
            cell->setFont(font);
            cell->show();
            // The catalogue is looked up by the cell's name: a missing entry
            // then costs that one cell, not every cell after it.
            const QString name = QStringLiteral("%1s%2o%3").arg(window.tableName().toLower(), ZeroPad(QString::number(r)),
                                                                ZeroPad(QString::number(c + 1)));
            const auto it = catalogue.find(name);
            if (it == catalogue.end()) {
                // A cell with no catalogue entry is reported, made read-only and tagged with no
                // description, and the loop goes on to the next cell.
                MsgBox(QStringLiteral("Nem találom a cella tipusát : %1 !").arg(name));
                ApplyCellType(cell, celltype::ReadOnly);
                setTag(cell, makeTag(false, QString(), celltype::ReadOnly));
                continue;
            }
            ApplyCellType(cell, it->second.Tipus);
            setTag(cell, makeTag(false, it->second.Megnevezes, it->second.Tipus));
        }
    }
    // The last placed cell leads on to the first button; with no cell placed, the chain stays as
    // SetButtonTabOrder left it.
    if (previous && window.cmdbutton.at(0))
        QWidget::setTabOrder(previous, window.cmdbutton.at(0));
    releaseDefs(CellTypeDefs);
    return true;
}

void PlaceListCounters(QWidget* window)
{
    // Per lower-cased window name: pairs of a top counter index and the title heading it is
    // centred on.
    static const std::map<QString, std::vector<std::pair<int, int>>> pairs = {
        {QStringLiteral("f_a03t19"), {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {QStringLiteral("f_a03t20"), {{0, 1}, {1, 2}}},
        {QStringLiteral("f_a04t01"), {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {QStringLiteral("f_a04t02"), {{0, 0}, {1, 1}}},
        {QStringLiteral("f_a04t03"), {{0, 0}, {1, 1}}},
        {QStringLiteral("f_a04t10"), {{0, 0}}},
        {QStringLiteral("f_a04t13"), {{0, 0}, {1, 1}, {2, 2}}},
    };
    const auto it = pairs.find(window->objectName().toLower());
    if (it == pairs.end())
        return;
    for (const auto& [counterIndex, titleIndex] : it->second) {
        auto* counter = window->findChild<QLabel*>(QStringLiteral("TopCounter(%1)").arg(counterIndex));
        auto* title = window->findChild<QLabel*>(QStringLiteral("TitleLabelBack(%1)").arg(titleIndex));
        // A counter or heading not found under these object names leaves that counter where it
        // was.
        if (!counter || !title)
            continue;
        // Centres in twips: a heading at 1500 and 3000 wide has its middle at 3000; a counter 400
        // wide gets left 3000 - 200 = 2800. Only x moves.
        const int left = pixelsToTwips(title->x()) + int(wholeDiv(pixelsToTwips(title->width()), 2))
            - int(wholeDiv(pixelsToTwips(counter->width()), 2));
        counter->move(twipsToPixels(left), counter->y());
    }
}

bool BuildTableForm(TableWindow& window, const QString&)
{
    const int number = window.tableNumber();
    LoadFormDefinition(window.tableName());
    // A negative table number leaves window.def as it was and skips the write-back below.
    if (number >= 0)
        window.def = TableDescriptors[number];
    window.computed = window.def.ReadOnly;
    LoadFormLabels(window.objectName());
    LoadFormControls(window);
    InitFormControls(window);
    ArrangeWindowControls(window, ScreenCaptionMeasurer());
    const bool typed = LayoutCells(window);
    if (number >= 0)
        TableDescriptors[number] = window.def;
    watchTableControls(window);
    // Returns whether the cell types were loaded; the controls are watched either way.
    return typed;
}
