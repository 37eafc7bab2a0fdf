/*
 * Implements the list window: it builds the title pane, heading strip and grid from the stored
 * form definition, lays them out in twips, and keeps the heading strip in step with the grid's
 * horizontal scroll. The constructor only creates the panes, the grid and the element-0 controls,
 * and wires up the grid's callbacks. BuildAppForm then loads the definition and adds the remaining
 * numbered controls, and LayoutAppForm sizes the window and resets the grid to an empty one of the
 * definition's size. Later resizes run ResizeAppForm only while ResizeEnabled is set; the layout
 * and resize code clear it while they move things themselves.
 */
#include "lists/list_window.h"

#include "core/globals.h"
#include "engine/close_prompts.h"
#include "engine/form_build.h"
#include "engine/table_window.h"
#include "lists/list_definition.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/twips_widgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

bool ListGridReady = false;

namespace {

QWidget* pane(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

// A heading's caption changes only when its text does: then it is sized to
// the new text and gets the tool tip of its entry.
void setFrontCaption(QLabel* front, const LabelDef& def)
{
    // The comparison uses the screen form of the caption, so an unchanged caption causes no resize
    // and no tool-tip update.
    const QString display = screenCaption(def.Caption);
    if (front->text() == display)
        return;
    front->setText(display);
    front->adjustSize();
    front->setToolTip(tooltipCaption(def.FullCaption, true));
}

// Back labels get the frame and the full-caption tool tip; front labels get the alignment and the
// text. An element whose index has no definition is styled but gets no text. Each label is raised
// as it is styled, so fronts end up above backs.
void setupHeadings(ControlArray<QLabel>& backs, ControlArray<QLabel>& fronts, const std::vector<LabelDef>& defs)
{
    const QFont font = toQFont(headingFont());
    for (const auto& [i, back] : backs.elements()) {
        styleFrame(back);
        back->setFont(font);
        if (i < int(defs.size()))
            back->setToolTip(tooltipCaption(defs[std::size_t(i)].FullCaption, true));
        back->raise();
    }
    for (const auto& [i, front] : fronts.elements()) {
        styleCaption(front, Qt::black);
        front->setFont(font);
        if (i < int(defs.size())) {
            front->setAlignment(labelAlignment(defs[std::size_t(i)].Alignment));
            setFrontCaption(front, defs[std::size_t(i)]);
        }
        front->raise();
    }
}

// Creates the missing elements 1 through last and keeps them hidden until placement shows them.
// Element 0 comes from the constructor, and a last below 1 adds nothing.
void loadElements(ControlArray<QLabel>& array, int last, QWidget* parent)
{
    for (int i = 1; i <= last; ++i)
        if (!array.contains(i))
            array.add(i, parent)->hide();
}

void placeShown(QWidget* widget, const RectT& rect)
{
    placeTwips(widget, rect);
    widget->show();
}

// Copies the widget's twips geometry into the double-based rectangle that the layout functions
// take.
RectT twipsRectOf(const QWidget* widget)
{
    const QRect r = twipsGeometry(widget);
    return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

} // namespace

ListWindow::ListWindow(const ListTableInfo& info, QWidget* parent)
    : ListWindowBase(info.windowName(), parent)
    , pbxTitle(pane(QStringLiteral("pbxTitle"), this))
    , pbxTopBack(pane(QStringLiteral("pbxTopBack"), this))
    , pbxTopFront(pane(QStringLiteral("pbxTopFront"), pbxTopBack))
    , fxgMain(new ListGridView(this))
    , info_(info)
{
    setWindowTitle(info.table);
    // Element 0 of each control array exists from construction: the title elements sit in the
    // title pane, and the heading and counter elements sit in the front strip.
    FormTitle.add(0, pbxTitle);
    TitleLabelBack.add(0, pbxTitle);
    TitleLabelFront.add(0, pbxTitle);
    TopLabelBack.add(0, pbxTopFront);
    TopLabelFront.add(0, pbxTopFront);
    TopCounter.add(0, pbxTopFront);
    // Only button 0 is created here; BuildAppForm grows the array to the definition's button
    // count.
    addButtons(1);
    fxgMain->enterCell = [this] { ListGridEnterCell(); };
    // The grid reports focus through one callback, which is split here into the got-focus and
    // lost-focus handlers.
    fxgMain->focusChanged = [this](bool focused) { focused ? ListGridGotFocus() : ListGridLostFocus(); };
    fxgMain->mouseMove = [this](Qt::MouseButtons buttons, const QPoint& pos) { ListGridMouseMove(buttons, pos); };
    // Whenever the grid reports a scroll, the heading strip is moved to match the grid's first
    // visible data column.
    fxgMain->scrolled = [this] { ScrollTopLabels(); };
}

void ListWindow::addButtons(int count)
{
    // Counting starts at the current size, so a count no larger than it adds nothing and existing
    // buttons keep their connections. Each button passes its own index to cmdbutton_Click. With
    // auto-default off, a focused button does not become the default button.
    for (int i = cmdbutton.count(); i < count; ++i) {
        QPushButton* button = cmdbutton.add(i, this);
        button->setAutoDefault(false);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { cmdbutton_Click(i); });
    }
}

int ListWindow::tableNumber() const { return tableNumberOfTable(info_.table); }

int ListWindow::gridRowCount() const { return fxgMain->gridModel()->rowCount(); }

int ListWindow::gridRow() const { return fxgMain->Row(); }

void ListWindow::loadDefinition()
{
    // The definition is reloaded for the current sheet and copied field by field into def, which
    // the rest of the window reads.
    const FormDef loaded = LoadAppFormDefinition(info_.table, sheetId());
    CopyDefinitionFields(loaded, def);
}

void ListWindow::BuildAppForm() { applyFrame(true); }

void ListWindow::RebuildAppForm() { applyFrame(false); }

// BuildAppForm passes true to create the numbered controls. RebuildAppForm passes false and reuses
// the controls already made, only restyling and placing them again.
void ListWindow::applyFrame(bool loadControls)
{
    loadDefinition();
    LoadAppFormLabels(info_.table, def);
    if (loadControls) {
        loadElements(FormTitle, 2, pbxTitle);
        // Title label elements are created only when the definition has a title label; otherwise
        // element 0 is hidden below.
        if (def.TitleLabel) {
            loadElements(TitleLabelBack, int(TitleLabelDefs.size()) - 1, pbxTitle);
            loadElements(TitleLabelFront, int(TitleLabelDefs.size()) - 1, pbxTitle);
        }
        loadElements(TopLabelBack, int(ColumnHeadingDefs.size()) - 1, pbxTopFront);
        loadElements(TopLabelFront, int(ColumnHeadingDefs.size()) - 1, pbxTopFront);
        // One counter per definition column, as elements 0 to Cols - 1.
        loadElements(TopCounter, def.Cols - 1, pbxTopFront);
        addButtons(int(ButtonDefs.size()));
    }
    if (!def.TitleLabel) {
        TitleLabelBack(0)->hide();
        TitleLabelFront(0)->hide();
    }
    setupControls();

    // The order matters: headings are measured with their final texts, the units are derived from
    // those sizes, and only then is the geometry arranged and applied.
    const HeadingSizes sizes = measureHeadings(ScreenCaptionMeasurer(), def, {}, ColumnHeadingDefs, TitleLabelDefs);
    MeasureAppFormUnits(def, info_, sizes, ColumnHeadingDefs, TitleLabelDefs);
    const ListGeometry g = ArrangeAppForm(def, info_, sizes, RowHeadingDefs, ColumnHeadingDefs, TitleLabelDefs);
    placeHeadings(g);
    releaseDefs(ColumnHeadingDefs);
    if (def.TitleLabel)
        releaseDefs(TitleLabelDefs);
    // The finished definition is copied into the shared descriptor table only for a table with a
    // non-negative number.
    if (tableNumber() >= 0)
        CopyDefinitionFields(def, TableDescriptors[std::size_t(tableNumber())]);
}

void ListWindow::setupControls()
{
    // The panes take no focus, so keyboard focus goes to the grid and the buttons.
    for (QWidget* box : {pbxTitle, pbxTopBack, pbxTopFront})
        box->setFocusPolicy(Qt::NoFocus);
    styleFrame(FormTitle(0));
    // FormTitle(0) is the frame behind the two caption labels, so it is lowered while elements 1
    // and 2 are raised.
    FormTitle(0)->lower();
    styleCaption(FormTitle(1), Qt::black);
    FormTitle(1)->setAlignment(Qt::AlignCenter);
    // Text and size change only when the name differs, so applying the same definition again does
    // not resize the label.
    if (FormTitle(1)->text() != def.FormName) {
        FormTitle(1)->setText(def.FormName);
        FormTitle(1)->adjustSize();
    }
    FormTitle(1)->raise();
    styleCaption(FormTitle(2), colorFromVb(defTitleTextColor));
    FormTitle(2)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (FormTitle(2)->text() != screenCaption(def.Caption)) {
        FormTitle(2)->setText(screenCaption(def.Caption));
        FormTitle(2)->adjustSize();
    }
    FormTitle(2)->raise();
    if (def.TitleLabel)
        setupHeadings(TitleLabelBack, TitleLabelFront, TitleLabelDefs);
    setupHeadings(TopLabelBack, TopLabelFront, ColumnHeadingDefs);
    const QFont font = toQFont(headingFont());
    for (const auto& [i, counter] : TopCounter.elements()) {
        styleCaption(counter, Qt::black);
        counter->setFont(font);
        counter->setAlignment(Qt::AlignCenter);
        // Counters are numbered from 1: element i shows i + 1.
        counter->setText(QString::number(i + 1));
        counter->raise();
    }
    for (const auto& [i, button] : cmdbutton.elements())
        if (i < int(ButtonDefs.size())) {
            button->setText(ButtonDefs[std::size_t(i)].ButtonCaption);
            button->setToolTip(ButtonDefs[std::size_t(i)].ToolTipText);
        }
}

void ListWindow::placeHeadings(const ListGeometry& g)
{
    const QFont title = toQFont(titleFont());
    FormTitle(1)->setFont(title);
    FormTitle(2)->setFont(title);
    // All three title elements must exist here; BuildAppForm creates elements 1 and 2.
    for (int i = 0; i < 3; ++i)
        placeShown(FormTitle(i), g.formTitle[i]);
    placeTwips(pbxTitle, {0, 0, g.titleWidth, g.titleHeight});
    placeTwips(pbxTopFront, {0, 0, g.stripWidth, g.stripHeight});
    placeTwips(pbxTopBack, {0, 0, g.stripWidth, g.stripHeight});
    // The grid spans the title width plus the strip width; LayoutAppForm sets its final place.
    placeTwips(fxgMain, {0, 0, g.titleWidth + g.stripWidth, g.gridHeight});
    for (std::size_t i = 0; i < g.colBack.size(); ++i) {
        // The control arrays can return null for an index, and a geometry entry with no label is
        // skipped.
        if (QLabel* back = TopLabelBack(int(i)))
            placeShown(back, g.colBack[i]);
        if (QLabel* front = TopLabelFront(int(i)))
            placeShown(front, g.colFront[i]);
    }
    for (std::size_t i = 0; i < g.titleBack.size(); ++i) {
        if (QLabel* back = TitleLabelBack(int(i)))
            placeShown(back, g.titleBack[i]);
        if (QLabel* front = TitleLabelFront(int(i)))
            placeShown(front, g.titleFront[i]);
    }
    const QFont font = toQFont(headingFont());
    bool titleCounters = false;
    for (std::size_t k = 0; k < g.counters.size(); ++k) {
        QLabel* counter = TopCounter(int(k));
        if (!counter)
            continue;
        counter->setFont(font);
        // A counter can sit either in the title pane or in the strip, so it is reparented on every
        // placement before it is positioned.
        counter->setParent(g.counters[k].inTitle ? pbxTitle : pbxTopFront);
        titleCounters = titleCounters || g.counters[k].inTitle;
        placeShown(counter, g.counters[k].rect);
        counter->raise();
    }
    // When any counter went into the title pane, PlaceListCounters is run as well.
    if (titleCounters)
        PlaceListCounters(this);
}

void ListWindow::LayoutAppForm()
{
    // Out of the normal state only the window's own place and size wait; its
    // parts and its grid follow the definition all the same.
    const ChildFrame frame = frameGeometryTwips();
    // Resizing stays disabled while this method sets the window's geometry, so Form_Resize does
    // not run ResizeAppForm midway.
    ResizeEnabled = false;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorFromVb(defBGColor));
    setPalette(palette);
    for (QWidget* box : {pbxTitle, pbxTopFront, pbxTopBack}) {
        box->setAutoFillBackground(true);
        box->setPalette(palette);
    }
    // An empty host size is replaced by a very large one, so the host does not limit the layout.
    QSize main = mdiHostSizeTwips();
    if (main.isEmpty())
        main = QSize(1 << 24, 1 << 24);
    const RectT title = twipsRectOf(pbxTitle);
    const RectT strip = twipsRectOf(pbxTopFront);
    const RectT grid = twipsRectOf(fxgMain);
    const int32_t lastWidth = def.FullWidth;
    const int32_t lastHeight = def.FullHeight;
    // The grid's frame appears on both edges, so twice its width, converted to twips, is passed to
    // the layout.
    const ListPlacement p = LayoutAppFormGeometry(def, title.width, title.height, strip.width, grid.height,
                                                  pixelsToTwips(2 * fxgMain->frameWidth()), main.width(), main.height());
    if (frame.state != FrameState::Normal) {
        def.FullWidth = lastWidth;
        def.FullHeight = lastHeight;
    }
    if (frame.state == FrameState::Normal) {
        // A window in the normal state is moved to the host's top-left corner and given the
        // computed size.
        ChildFrame placed = frame;
        placed.left = 0;
        placed.top = 0;
        placed.width = float(p.width);
        placed.height = float(p.height);
        setFrameGeometryTwips(placed);
    }
    placeTwips(pbxTitle, p.title);
    placeTwips(pbxTopBack, p.topBack);
    placeTwips(pbxTopFront, p.topFront);
    placeTwips(fxgMain, p.grid);
    // InitListGrid: an empty grid of the definition's size, no visible selection.
    ListGridModel* model = fxgMain->gridModel();
    ListGridData blank;
    // A negative row count clamps to zero, and each row starts as an empty text list.
    blank.rows.assign(std::size_t(std::max<int>(def.Rows, 0)), QStringList());
    // setGrid clears colours, alignments and fixed rows, so formats from any earlier binding are
    // dropped.
    model->setGrid(blank, info_.gridColumns(def.Cols));
    fxgMain->setEnabled(true);
    // The grid starts with no scroll bars and no fixed rows or columns; ResizeAppForm later sets
    // the scroll bars from the computed frame.
    fxgMain->setScrollBars(0);
    fxgMain->setFixedRowsAndCols(0, 0);
    fxgMain->setSelectionModeFlex(0);
    fxgMain->setSelectionColors(Qt::white, Qt::black);
    fxgMain->setShowGrid(true);
    ResizeEnabled = true;
}

void ListWindow::ResizeAppForm()
{
    const ChildFrame frame = frameGeometryTwips();
    // ListFrame gathers the current frame, host and grid measures. ResizeAppFormGeometry reads
    // them together with def and writes back the new sizes and scroll decisions.
    ListFrame f;
    f.minimized = frame.state == FrameState::Minimized;
    f.maximized = frame.state == FrameState::Maximized;
    f.width = frame.width;
    f.height = frame.height;
    QSize main = mdiHostSizeTwips();
    if (main.isEmpty())
        main = QSize(1 << 24, 1 << 24);
    f.mainWidth = main.width();
    f.mainHeight = main.height();
    const RectT grid = twipsRectOf(fxgMain);
    f.gridLeft = grid.left;
    f.gridTop = grid.top;
    f.gridWidth = grid.width;
    f.topBackLeft = twipsRectOf(pbxTopBack).left;
    f.gridRows = gridRowCount();
    ResizeAppFormGeometry(f, def);
    // When the geometry step reports that nothing was laid out, the window is left as it is and
    // ResizeEnabled is never cleared.
    if (!f.laidOut)
        return;
    ResizeEnabled = false;
    // The frame is resized only when the window is not maximised and the size changed after
    // rounding, which ignores differences below one twip.
    if (!f.maximized && (std::lround(f.width) != std::lround(frame.width) || std::lround(f.height) != std::lround(frame.height))) {
        ChildFrame sized = frame;
        sized.width = float(f.width);
        sized.height = float(f.height);
        setFrameGeometryTwips(sized);
    }
    fxgMain->setScrollBars(f.scrollBars);
    if (f.scrollToFirstDataColumn)
        fxgMain->horizontalScrollBar()->setValue(0);
    if (f.scrollToFirstDataRow)
        fxgMain->verticalScrollBar()->setValue(0);
    // The grid and the back strip keep their places and take their new sizes; the back strip keeps
    // its height.
    placeTwips(fxgMain, {grid.left, grid.top, f.gridWidth, f.gridHeight});
    const RectT back = twipsRectOf(pbxTopBack);
    placeTwips(pbxTopBack, {back.left, back.top, f.topBackWidth, back.height});
    PlaceAppFormButtons();
    // The heading strip is realigned last, after the scroll values may have been reset above.
    ScrollTopLabels();
    ResizeEnabled = true;
}

void ListWindow::PlaceAppFormButtons()
{
    const std::vector<RectT> rects = PlaceAppFormButtonsGeometry(cmdbutton.count(), twipsRectOf(fxgMain));
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (QPushButton* button = cmdbutton(int(i)))
            placeShown(button, rects[i]);
}

void ListWindow::ScrollTopLabels()
{
    // For example, first data column 3 with LeftCol 5 and ColUnitWidth 600 puts the strip at -1200
    // twips, shifting the headings left by two columns.
    const int first = info_.firstDataColumn(def.FixedCols);
    const RectT strip = twipsRectOf(pbxTopFront);
    placeTwips(pbxTopFront,
               {double(first - fxgMain->LeftCol(first)) * def.ColUnitWidth, strip.top, strip.width, strip.height});
}

void ListWindow::SelectGridRow(int row)
{
    // Only the outermost call restores the flag, so nested calls leave it set.
    const bool outer = !enteringCell_;
    enteringCell_ = true;
    if (fxgMain->isEnabled() && isVisible())
        fxgMain->setFocus();
    // The current cell moves to column 0, and then a synthetic Right key is delivered to the grid
    // as if typed, so the grid's own key handling runs.
    fxgMain->setCurrentCell(row, 0);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(fxgMain, &right);
    if (outer)
        enteringCell_ = false;
}

void ListWindow::Form_Resize()
{
    if (ResizeEnabled)
        ResizeAppForm();
}

void ListWindow::Form_Activate() { ActivateListForm(); }

bool ListWindow::QueryUnload() { return QueryUnloadListForm(*this); }

QScrollBar* ListWindow::wheelScrollBar(Qt::Orientation orientation) const
{
    // Picks the vertical scroll bar for a vertical wheel and the horizontal one for any other
    // orientation.
    return orientation == Qt::Vertical ? fxgMain->verticalScrollBar() : fxgMain->horizontalScrollBar();
}

void ListWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the controls leave reach the window: Esc closes it from anywhere.
    if (event->key() == Qt::Key_Escape) {
        // The event is accepted before the window closes, so it goes no further.
        event->accept();
        closeWindow();
        return;
    }
    ListWindowBase::keyPressEvent(event);
}

void ListWindow::focusInEvent(QFocusEvent* event)
{
    ListWindowBase::focusInEvent(event);
    // List controls are enabled again only after the base class has handled the focus change.
    EnableListControls();
}
