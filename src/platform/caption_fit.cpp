/*
 * Measures how far a caption control falls short of showing its whole caption, then grows it by
 * that much. captionShortfall picks a measure for each kind (label, push button, check box or
 * option button, group box) from the style's content rectangle and the font metrics. fitCaption
 * turns the shortfall into a new geometry: it tries the aligned side first, then other sides that
 * cover no new shown neighbour, and otherwise raises the control. CaptionFitting is installed once
 * on the application and calls fitCaption on show, resize and font change, and on the visible
 * children of a widget that asks for a new layout.
 */
#include "platform/caption_fit.h"

#include "platform/application_filter.h"
#include "platform/wrap_check_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {

// Access-key markers are not drawn, so every '&' is dropped before the text is measured.
QString shownText(const QAbstractButton& button) { return QString(button.text()).remove(QLatin1Char('&')); }

// Each axis is clamped at zero, so a control that is roomy in one direction still reports what it
// lacks in the other: a need of 120×16 in a 100×20 room gives 20×0.
QSize shortfall(int needWidth, int needHeight, const QRect& room)
{
    return {std::max(0, needWidth - room.width()), std::max(0, needHeight - room.height())};
}

// An empty label needs nothing. A wrapping label only grows down, by the height it needs at its
// current width less its height. Any other label compares its size hint on both axes.
QSize labelShortfall(const QLabel& label)
{
    if (label.text().isEmpty())
        return {};
    if (label.wordWrap())
        return {0, std::max(0, label.heightForWidth(label.width()) - label.height())};
    const QSize need = label.sizeHint();
    return {std::max(0, need.width() - label.width()), std::max(0, need.height() - label.height())};
}

QSize pushButtonShortfall(const QPushButton& button)
{
    // The style's contents rectangle, inside the bevel and padding, is the room. The need is the
    // unmarked caption's advance by one line of the font's height.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    return shortfall(metrics.horizontalAdvance(shownText(button)), metrics.height(), room);
}

// Check boxes and option buttons: the caption's room beside the mark.
QSize markedButtonShortfall(const QAbstractButton& button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    // A wrapping check box measures its caption wrapped to the room's width, with a practically
    // unbounded height. Capping the width at the room makes the width shortfall zero, so it only
    // grows down. max(1, …) keeps the rectangle non-empty when the room is zero.
    if (dynamic_cast<const WrapCheckBox*>(&button)) {
        const QRect need = metrics.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000),
                                                Qt::TextWordWrap | Qt::TextShowMnemonic, button.text());
        return shortfall(std::min(need.width(), room.width()), need.height(), room);
    }
    return shortfall(metrics.horizontalAdvance(shownText(button)), metrics.height(), room);
}

// A group box only grows across. Its title must fit both the style's label rectangle and the box
// width from the label's left edge, and the larger lack wins: a 90-pixel title in an 85-wide label
// at left 8 of an 80-wide box needs max(5, 18) = 18.
QSize groupBoxShortfall(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int need = box.fontMetrics().horizontalAdvance(QString(box.title()).remove(QLatin1Char('&')));
    return {std::max({0, need - label.width(), label.left() + need - box.width()}), 0};
}

// Which way the control grows: its caption stays where the design put it.
Qt::Alignment growth(const QWidget& control)
{
    // A label grows away from its own alignment. A push button's caption is centred, so it grows
    // equally both ways. Other controls keep their top-left corner.
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->alignment();
    if (qobject_cast<const QPushButton*>(&control))
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignTop;
}

// Moves a range of `size` starting at `start` inside [0, room) where it can.
int keepInside(int start, int size, int room)
{
    // With no room the start stays as it is. Otherwise a range running past the end is pulled back
    // and then clamped at 0: start 70 and size 40 in room 100 give 60, while size 120 gives 0 and
    // overhangs the far end.
    if (room <= 0)
        return start;
    if (start + size > room)
        start = room - size;
    return std::max(0, start);
}

// Whether the grown place covers a shown neighbour that the control's own
// place left free; a pane or frame the control lies on is no neighbour.
bool coversSibling(const QWidget& control, const QRect& grown)
{
    // A sibling that already contains or touches the control's own place is ignored, so a frame it
    // lies on never blocks growth. Only shown siblings, other than windows, that the grown
    // rectangle newly reaches count.
    const QRect own = control.geometry();
    for (QObject* object : control.parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling == &control || sibling->isHidden() || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (!other.contains(own) && !other.intersects(own) && other.intersects(grown))
            return true;
    }
    return false;
}

// Windows, parentless widgets and children of a widget with a layout are sized by others. This
// also guarantees a parent for the code that follows in fitCaption.
bool placedByLayout(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    return control.isWindow() || !parent || parent->layout();
}

class CaptionFitting : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false in every case, so each event still reaches its receiver; fitting only adjusts
    // geometry alongside it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
            if (watched->isWidgetType())
                fitCaption(static_cast<QWidget*>(watched));
            break;
        case QEvent::LayoutRequest:
            // A child's new text asks its parent to lay out again.
            if (watched->isWidgetType())
                for (QObject* child : watched->children())
                    if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible())
                        fitCaption(static_cast<QWidget*>(child));
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

// Dispatches on the control's kind. Buttons, check boxes and option buttons without text report
// nothing, and any other widget kind gives an empty size.
QSize captionShortfall(const QWidget* control)
{
    if (!control)
        return {};
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelShortfall(*label);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text().isEmpty() ? QSize() : pushButtonShortfall(*button);
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return box->text().isEmpty() ? QSize() : markedButtonShortfall(*box, QStyle::SE_CheckBoxContents);
    if (const auto* option = qobject_cast<const QRadioButton*>(control))
        return option->text().isEmpty() ? QSize() : markedButtonShortfall(*option, QStyle::SE_RadioButtonContents);
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return groupBoxShortfall(*box);
    return {};
}

void fitCaption(QWidget* control)
{
    if (!control || placedByLayout(*control))
        return;
    const QSize missing = captionShortfall(control);
    if (missing.width() <= 0 && missing.height() <= 0)
        return;
    const QRect g = control->geometry();
    const Qt::Alignment align = growth(*control);
    const int dx = missing.width(), dy = missing.height();
    // Vertical growth follows the alignment: bottom-aligned captions grow upward and centred ones
    // by half, so dy 10 with AlignVCenter moves the top up 5.
    int top = g.top();
    if (align & Qt::AlignBottom)
        top -= dy;
    else if (align & Qt::AlignVCenter)
        top -= dy / 2;
    const QSize size = g.size() + QSize(dx, dy);
    const QSize room = control->parentWidget()->size();
    top = keepInside(top, size.height(), room.height());
    // The side the alignment asks for first, then whichever side is free.
    int preferred = g.left();
    if (align & Qt::AlignRight)
        preferred -= dx;
    else if (align & Qt::AlignHCenter)
        preferred -= dx / 2;
    // Candidates in order are the aligned side, growing right, growing left, and growing both
    // ways. Each is kept inside the parent, and the first that covers no new neighbour wins: a
    // right-aligned label at left 50 growing by 20 tries 30, 50, 30, 40.
    for (const int left : {preferred, g.left(), g.left() - dx, g.left() - dx / 2}) {
        const QRect grown(keepInside(left, size.width(), room.width()), top, size.width(), size.height());
        if (!coversSibling(*control, grown)) {
            // The move sends a Resize back through the filter, where the grown control is measured
            // again.
            control->setGeometry(grown);
            return;
        }
    }
    // No free side: the caption shows over its neighbours rather than under them.
    control->setGeometry(QRect(keepInside(preferred, size.width(), room.width()), top, size.width(), size.height()));
    control->raise();
}

void installCaptionFitting() { installApplicationFilter<CaptionFitting>(); }
