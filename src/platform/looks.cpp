#include "platform/looks.h"

#include <QGroupBox>
#include <QLabel>

namespace {

const char* const kAutoSize = "AutoSize";

} // namespace

QFont lookFont(QFont base, const Look& look)
{
    if (!look.family.isEmpty())
        base.setFamily(look.family);
    if (look.points > 0)
        base.setPointSizeF(look.points);
    base.setBold(look.bold);
    return base;
}

void applyLook(QWidget* widget, const Look& look)
{
    // The font change fits the caption to its text: a label must wrap by then,
    // or it grows across to one long line.
    auto* label = qobject_cast<QLabel*>(widget);
    if (label) {
        if (look.alignment)
            label->setAlignment(look.alignment);
        label->setWordWrap(look.wordWrap);
    }
    widget->setFont(lookFont(widget->font(), look));
    QPalette palette = widget->palette();
    if (look.text.isValid()) {
        palette.setColor(QPalette::WindowText, look.text);
        palette.setColor(QPalette::ButtonText, look.text);
    }
    if (look.back.isValid())
        palette.setColor(QPalette::Window, look.back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(look.back.isValid());
    if (!label)
        return;
    label->setProperty(kAutoSize, look.autoSize);
    if (look.autoSize)
        fitToText(label);
}

void applyLook(std::initializer_list<QWidget*> widgets, const Look& look)
{
    for (QWidget* widget : widgets)
        applyLook(widget, look);
}

void fitToText(QLabel* label)
{
    if (label->wordWrap())
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->adjustSize();
}

void fitAutoSizeLabels(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->property(kAutoSize).toBool())
            fitToText(label);
}

void applyFrameCaptionLook(QWidget* root, const Look& look)
{
    // Inner frames first, so their contents hold the font from before.
    const QList<QGroupBox*> frames = root->findChildren<QGroupBox*>();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        QGroupBox* frame = *it;
        // A font set on the frame reaches everything in it, unless the
        // contents hold their own.
        for (QObject* child : frame->children())
            if (child->isWidgetType() && !qobject_cast<QGroupBox*>(child)) {
                auto* widget = static_cast<QWidget*>(child);
                QFont own = widget->font();
                own.setFamily(own.family());
                own.setPointSizeF(own.pointSizeF());
                own.setBold(own.bold());
                widget->setFont(own);
            }
        frame->setFont(lookFont(frame->font(), look));
    }
}
