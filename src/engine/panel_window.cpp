/*
 * Builds the widgets of a panel window and copies the panel_layout geometry onto them. The
 * constructor creates nested back and front panes, two scroll bars, the logo, two border frames
 * and three heading labels, and designPages sets the designed page sizes. InitPanelFormLayout and
 * ResizePanelForm read the frame into geometry_, run the twips calculations and write the result
 * back through applyGeometry. Both clear ResizeEnabled around this work, so Form_Resize does
 * nothing during the layout's own resizes. The scroll-bar handlers slide the front pages inside
 * their back panes.
 */
#include "engine/panel_window.h"

#include "core/globals.h"
#include "core/unit_id.h"
#include "engine/window_kinds.h"
#include "platform/colors.h"
#include "platform/twips.h"
#include "platform/twips_widgets.h"

#include <QScrollBar>

namespace {

constexpr int kDesignedBorderFrameHeight = 165;
constexpr int kLogoWidth = 1455;
constexpr int kLogoHeight = 600;

QFrame* makePane(const QString& name, QWidget* parent)
{
    auto* pane = new QFrame(parent);
    pane->setObjectName(name);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setAutoFillBackground(true);
    return pane;
}

QScrollBar* makeBar(const QString& name, Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    // Bars start hidden and never take focus, so the keyboard focus stays on the window's
    // controls.
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

void applyBar(QScrollBar* bar, const ScrollBarGeometry& geometry)
{
    // setRange moves a value that falls outside the new range, and QScrollBar then emits
    // valueChanged, which runs the window's scroll handler.
    setTwipsGeometry(bar, geometry.rect);
    bar->setRange(geometry.min, geometry.max);
    bar->setSingleStep(geometry.smallChange);
    bar->setPageStep(geometry.largeChange);
    bar->setVisible(geometry.visible);
}

void paint(QWidget* widget, const QColor& color)
{
    // Only the Window role changes on a copy of the palette. Auto-fill makes that colour actually
    // paint.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The narrow editor of the dormitory table stacks its heading lines under
// the program name instead of beside the logo.
void stackNarrowEditorHeading(PanelWindow& w)
{
    // The constructor creates only labels 0 to 2, so the window stays unchanged unless label 5
    // also exists.
    QLabel* name = w.felirat(2);
    QLabel* title = w.felirat(1);
    QLabel* code = w.felirat(0);
    QLabel* subtitle = w.felirat(5);
    if (!name || !title || !code || !subtitle)
        return;
    const QRect logo = twipsGeometry(w.velmarlogo);
    // The logo moves to 100 twips below the height of the program-name label, which itself moves
    // to top 0.
    const int logoTop = twipsGeometry(name).height() + 100;
    setTwipsGeometry(w.velmarlogo, QRect(logo.left(), logoTop, logo.width(), logo.height()));
    setTwipsGeometry(name, twipsGeometry(name).translated(0, -twipsGeometry(name).top()));
    QRect t = twipsGeometry(title);
    // The title's bottom lines up with the logo's bottom, and the code label sits directly under
    // the logo.
    t.moveTop(logoTop + logo.height() - t.height());
    setTwipsGeometry(title, t);
    QRect c = twipsGeometry(code);
    c.moveTop(logoTop + logo.height());
    setTwipsGeometry(code, c);
    QRect s = twipsGeometry(subtitle);
    // Example: a code label at top 1300 and 240 high puts the subtitle's top at 1300 + 120 − 50 =
    // 1370.
    s.moveTop(c.top() + c.height() / 2 - 50);
    setTwipsGeometry(subtitle, s);
}

void showSheetNumbers(SheetWindowBase& sheet)
{
    if (auto* institution = sheet.findChild<QLabel*>(QStringLiteral("int_id")))
        institution->setText(CurrentInstitutionID == 0 ? QString() : formatUnitId(CurrentInstitutionID));
    const QRect logo = twipsGeometry(sheet.velmarlogo);
    auto* own = sheet.findChild<QLabel*>(QStringLiteral("l_id"));
    if (!own)
        return;
    QRect ownRect = twipsGeometry(own);
    // The sheet's own number is right-aligned to the logo's right edge.
    ownRect.moveLeft(logo.left() + logo.width() - ownRect.width());
    setTwipsGeometry(own, ownRect);
    own->setText(QString::number(sheet.LapID));
    const QString name = sheet.objectName().toLower();
    // The name is lower-cased first, so this match ignores case. These two windows show no parent
    // number.
    if (name == QLatin1String("f_sta1int") || name == QLatin1String("f_sta2kar"))
        return;
    if (auto* parentNumber = sheet.findChild<QLabel*>(QStringLiteral("kapcs_id"))) {
        QRect r = twipsGeometry(parentNumber);
        // The parent number lines up on the left with the own number above it.
        r.moveLeft(ownRect.left());
        setTwipsGeometry(parentNumber, r);
        parentNumber->setText(QString::number(sheet.KapcsID));
    }
}

} // namespace

const Look kFormLook{QStringLiteral("MS Sans Serif"), 8};
const Look kPanelTitleLook{QStringLiteral("Times New Roman"), 18, true, QColor(125, 32, 30), {}, {}, false, true};
const Look kProgramLineLook{QStringLiteral("Times New Roman"), 9.6, true, QColor(125, 32, 30)};
const Look kCodeLabelLook{QStringLiteral("Times New Roman"), 18, true, {}, {}, Qt::AlignCenter};
const Look kSmallBoldLook{QStringLiteral("MS Sans Serif"), 7.8, true};

// The front panes are children of the back panes, so moving a front pane slides the content inside
// its visible frame. The logo lives on the title front page and scrolls with it.
PanelWindow::PanelWindow(const QString& name, QWidget* parent)
    : ChildWindow(name, parent), pbxTitleBack(makePane(QStringLiteral("pbxTitleBack"), this)),
      pbxTitleFront(makePane(QStringLiteral("pbxTitleFront"), pbxTitleBack)),
      pbxMainBack(makePane(QStringLiteral("pbxMainBack"), this)),
      pbxMainFront(makePane(QStringLiteral("pbxMainFront"), pbxMainBack)),
      scrVertical(makeBar(QStringLiteral("scrVertical"), Qt::Vertical, this)),
      scrHorizontal(makeBar(QStringLiteral("scrHorizontal"), Qt::Horizontal, this)),
      velmarlogo(new QLabel(QStringLiteral("VELMAR"), pbxTitleFront))
{
    setFont(lookFont(font(), kFormLook));
    velmarlogo->setObjectName(QStringLiteral("velmarlogo"));
    velmarlogo->setAlignment(Qt::AlignCenter);
    velmarlogo->setFrameShape(QFrame::Box);
    QFont logoFont = velmarlogo->font();
    logoFont.setBold(true);
    logoFont.setPointSize(14);
    velmarlogo->setFont(logoFont);
    for (int i = 0; i < 2; ++i) {
        QFrame* frame = MainBorderFrame.add(i, i == 0 ? static_cast<QWidget*>(pbxTitleFront) : this);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        frame->resize(1, twipsToPixels(kDesignedBorderFrameHeight));
    }
    for (int i : {0, 1, 2})
        felirat.add(i, pbxTitleFront);
    applyLook(felirat(1), kPanelTitleLook);
    applyLook(felirat(2), kProgramLineLook);
    applyLook(felirat(0), kCodeLabelLook);
    geometry_.upperFrame.setHeight(kDesignedBorderFrameHeight);
    geometry_.lowerFrame.setHeight(kDesignedBorderFrameHeight);
    connect(scrVertical, &QScrollBar::valueChanged, this, &PanelWindow::scrVertical_Change);
    connect(scrHorizontal, &QScrollBar::valueChanged, this, &PanelWindow::scrHorizontal_Change);
}

// Back and front start as the same rectangle. Example: with titleWidth 9000, the logo sits at x
// 7545 and the two heading labels are 9000 − 1455 − 240 = 7305 wide.
void PanelWindow::designPages(int titleWidth, int titleHeight, int contentHeight)
{
    geometry_.titleFront = QRect(0, 0, titleWidth, titleHeight);
    geometry_.titleBack = geometry_.titleFront;
    geometry_.mainFront = QRect(0, 0, titleWidth, contentHeight);
    geometry_.mainBack = geometry_.mainFront;
    setTwipsGeometry(pbxTitleFront, geometry_.titleFront);
    setTwipsGeometry(pbxMainFront, geometry_.mainFront);
    setTwipsGeometry(velmarlogo, QRect(titleWidth - kLogoWidth, 0, kLogoWidth, kLogoHeight));
    setTwipsGeometry(felirat(2), QRect(120, 60, titleWidth - kLogoWidth - 240, 300));
    setTwipsGeometry(felirat(1), QRect(120, 360, titleWidth - kLogoWidth - 240, 420));
    setTwipsGeometry(felirat(0), QRect(titleWidth - kLogoWidth, kLogoHeight, kLogoWidth, 240));
}

QPushButton* PanelWindow::addButton(int index, const QString& caption)
{
    QPushButton* button = cmdbutton.add(index, this);
    button->setText(caption);
    // buttonCount follows cmdbutton's count, which layOut passes on to PlaceButtons.
    geometry_.buttonCount = cmdbutton.count();
    return button;
}

void PanelWindow::Form_Resize()
{
    // ResizeEnabled is off while a layout runs, so the resizes it causes do not start another
    // layout.
    if (ResizeEnabled)
        ResizePanelForm(*this);
}

void PanelWindow::scrVertical_Change(int value)
{
    ScrollPanelVertically(geometry_, value);
    setTwipsGeometry(pbxMainFront, geometry_.mainFront);
}

void PanelWindow::scrHorizontal_Change(int value)
{
    ScrollPanelHorizontally(geometry_, value);
    setTwipsGeometry(pbxMainFront, geometry_.mainFront);
    setTwipsGeometry(pbxTitleFront, geometry_.titleFront);
    setTwipsGeometry(MainBorderFrame(0), geometry_.upperFrame);
    setTwipsGeometry(MainBorderFrame(1), geometry_.lowerFrame);
}

void PanelWindow::readFrame()
{
    // The frame's float twips are truncated to int. The bars' current values are kept in
    // geometry_.
    const ChildFrame frame = frameGeometryTwips();
    geometry_.state = frame.state;
    geometry_.left = int(frame.left);
    geometry_.top = int(frame.top);
    geometry_.width = int(frame.width);
    geometry_.height = int(frame.height);
    geometry_.vbar.value = scrVertical->value();
    geometry_.hbar.value = scrHorizontal->value();
}

void PanelWindow::applyGeometry()
{
    // Only a normal window gets its frame set; a minimised or maximised one keeps the size the
    // window system gives it.
    if (geometry_.state == FrameState::Normal)
        setFrameGeometryTwips({geometry_.state, sizableBorder(), float(geometry_.left), float(geometry_.top),
                               float(geometry_.width), float(geometry_.height)});
    setTwipsGeometry(pbxTitleBack, geometry_.titleBack);
    setTwipsGeometry(pbxTitleFront, geometry_.titleFront);
    setTwipsGeometry(pbxMainBack, geometry_.mainBack);
    setTwipsGeometry(pbxMainFront, geometry_.mainFront);
    applyBar(scrVertical, geometry_.vbar);
    applyBar(scrHorizontal, geometry_.hbar);
    setTwipsGeometry(MainBorderFrame(0), geometry_.upperFrame);
    setTwipsGeometry(MainBorderFrame(1), geometry_.lowerFrame);
    MainBorderFrame(1)->setVisible(geometry_.lowerFrameVisible);
    // Each button position with an existing button is applied, and that button is shown.
    for (std::size_t i = 0; i < geometry_.buttons.size(); ++i) {
        if (QPushButton* button = cmdbutton(int(i))) {
            setTwipsGeometry(button, geometry_.buttons[i]);
            button->setVisible(true);
        }
    }
}

void InitPanelFormLayout(PanelWindow& w)
{
    w.readFrame();
    // A minimised or maximised window gets no first layout; the return comes before ResizeEnabled
    // is touched.
    if (w.geometry_.state != FrameState::Normal)
        return;
    ResizeEnabled = false;
    const QColor back = colorFromVb(defBGColor);
    paint(&w, back);
    for (QWidget* pane : {static_cast<QWidget*>(w.pbxTitleBack), static_cast<QWidget*>(w.pbxTitleFront),
                          static_cast<QWidget*>(w.pbxMainBack), static_cast<QWidget*>(w.pbxMainFront)}) {
        paint(pane, back);
        pane->setFocusPolicy(Qt::NoFocus);
    }
    // The border frames are reparented explicitly: frame 0 onto the title page and frame 1 onto
    // the window.
    w.MainBorderFrame(0)->setParent(w.pbxTitleFront);
    w.MainBorderFrame(1)->setParent(&w);
    w.MainBorderFrame(0)->show();
    w.felirat(2)->setText(ProgramTitle);
    // Auto-size labels are fitted first, because the narrow editor's stacking reads their heights.
    fitAutoSizeLabels(&w);
    if (w.objectName().compare(QLatin1String("f_a04t10_seged"), Qt::CaseInsensitive) == 0) {
        stackNarrowEditorHeading(w);
    } else {
        QRect logo = twipsGeometry(w.velmarlogo);
        logo.moveTop(0);
        setTwipsGeometry(w.velmarlogo, logo);
    }
    // In both cases the logo ends right-aligned with the title page's right edge.
    QRect logo = twipsGeometry(w.velmarlogo);
    logo.moveLeft(w.geometry_.titleFront.width() - logo.width());
    setTwipsGeometry(w.velmarlogo, logo);
    if (auto* sheet = dynamic_cast<SheetWindowBase*>(&w))
        showSheetNumbers(*sheet);
    // The register grid is widened to the title page's width and keeps its height.
    if (auto* grid = w.findChild<QWidget*>(QStringLiteral("fxgLajstrom")))
        grid->resize(twipsToPixels(w.geometry_.titleFront.width()), grid->height());
    w.felirat(0)->hide();

    const QSize main = mdiHostSizeTwips();
    w.geometry_.buttonCaptionWidths = captionWidthsTwips(w.cmdbutton);
    // This cannot return false here, since only a normal window gets this far.
    InitPanelGeometry(w.geometry_, main.width(), main.height());
    // Resetting the bars to 0 may emit valueChanged, so the pages start unscrolled before the
    // geometry is applied.
    w.scrVertical->setValue(0);
    w.scrHorizontal->setValue(0);
    w.applyGeometry();
    ResizeEnabled = true;
}

void ResizePanelForm(PanelWindow& w)
{
    // Unlike the first layout, this runs in every state; resizePass itself skips minimised windows
    // and the size limits of maximised ones.
    w.readFrame();
    const QSize main = mdiHostSizeTwips();
    ResizeEnabled = false;
    w.geometry_.buttonCaptionWidths = captionWidthsTwips(w.cmdbutton);
    ResizePanelGeometry(w.geometry_, main.width(), main.height());
    w.applyGeometry();
    ResizeEnabled = true;
}
