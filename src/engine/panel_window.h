#pragma once

#include "engine/child_window.h"
#include "engine/panel_layout.h"
#include "platform/control_array.h"
#include "platform/looks.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

class QScrollBar;

// The designed looks every panel window shares: the type the window's sizes
// were designed for, the window title felirat(1),
// the program-name line felirat(2), the
// code label felirat(0), and the small bold type of buttons and
// notices.
extern const Look kFormLook;
extern const Look kPanelTitleLook;
extern const Look kProgramLineLook;
extern const Look kCodeLabelLook;
extern const Look kSmallBoldLook;

// A panel window: a title page and a content page designed in advance, each
// sliding inside a visible frame, with scroll bars, two border frames and the
// button row. The register, the sheet windows, the row editors, the error list,
// the structure tree and the notes window are panel windows. A window designs
// its pages (designPages) and puts its controls on pbxTitleFront and
// pbxMainFront; the layout does the rest.
class PanelWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit PanelWindow(const QString& name, QWidget* parent = nullptr);

    // The designed page sizes, in twips: the title page, and the content page's
    // height (its width is always the title page's).
    void designPages(int titleWidth, int titleHeight, int contentHeight);
    // Adds cmdbutton(index) with its caption.
    QPushButton* addButton(int index, const QString& caption);

    QFrame* pbxTitleBack;
    QFrame* pbxTitleFront;
    QFrame* pbxMainBack;
    QFrame* pbxMainFront;
    QScrollBar* scrVertical;
    QScrollBar* scrHorizontal;
    QLabel* velmarlogo;
    ControlArray<QFrame> MainBorderFrame{QStringLiteral("MainBorderFrame")};
    ControlArray<QLabel> felirat{QStringLiteral("felirat")};
    ControlArray<QPushButton> cmdbutton{QStringLiteral("cmdbutton")};

    bool ShowVScrollBar() const { return geometry_.ShowVScrollBar; }
    bool ShowHScrollbar() const { return geometry_.ShowHScrollbar; }
    int DefFormWidth() const { return geometry_.DefFormWidth; }
    int DefFormHeight() const { return geometry_.DefFormHeight; }
    const PanelGeometry& panelGeometry() const { return geometry_; }

    void Form_Resize() override;

protected:
    // The scroll bars' change handlers, the same in every panel window.
    virtual void scrVertical_Change(int value);
    virtual void scrHorizontal_Change(int value);

private:
    friend void InitPanelFormLayout(PanelWindow& window);
    friend void ResizePanelForm(PanelWindow& window);
    void readFrame();
    void applyGeometry();

    PanelGeometry geometry_;
};

// The first layout; the opener calls it once, before it shows the window.
void InitPanelFormLayout(PanelWindow& window);
// The body of every panel window's Form_Resize.
void ResizePanelForm(PanelWindow& window);
