#include "platform/whole_value_fit.h"

#include "platform/attached.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace {

// The margin QLineEdit keeps on both sides of its text line.
constexpr int kLineMargin = 2;
// Ends the shrinking in a box too small for any text.
constexpr double kSmallest = 1;

// The width QLineEdit lays its text line in, as its own painting finds it.
int textLineWidth(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).marginsRemoved(box.textMargins());
    return contents.width() - 2 * kLineMargin;
}

double pointSizeOf(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF(); }

class WholeValueFit : public QObject {
public:
    explicit WholeValueFit(QLineEdit* box) : QObject(box), box_(box), own_(box->font())
    {
        connect(box, &QLineEdit::textChanged, this, &WholeValueFit::fit);
        box->installEventFilter(this);
        fit();
    }

    // Puts the box's own font back when fitting ends.
    void restore()
    {
        shrunk_ = false;
        setFont(own_);
    }

    void fit()
    {
        const QString text = box_->text();
        box_->setToolTip(text);
        QFont font = own_;
        // A font shrinking under the caret would be read as the text
        // changing; the box fits once the user has left it.
        shrunk_ = !box_->hasFocus() && !showsWholeText(box_, font);
        if (shrunk_) {
            // Glyphs grow nearly in proportion to their font: start from the
            // size the width allows, then step down by one per cent, so the
            // text ends as large as the box lets it be.
            const double room = textLineWidth(*box_);
            const double need = QFontMetricsF(font).horizontalAdvance(text);
            double size = pointSizeOf(font);
            if (need > 0 && room > 0)
                size = std::min(size, size * room / need);
            font.setPointSizeF(std::max(kSmallest, size));
            while (!showsWholeText(box_, font) && font.pointSizeF() > kSmallest)
                font.setPointSizeF(std::max(kSmallest, font.pointSizeF() * 0.99));
        }
        setFont(font);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box losing the focus while it is destroyed is a line edit no more.
        if (watched != box_ || !qobject_cast<QLineEdit*>(watched))
            return false;
        switch (event->type()) {
        case QEvent::FontChange:
            if (!settingFont_)
                takeNewFont();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::StyleChange: fit(); break;
        default: break;
        }
        return false;
    }

private:
    // A font set on the box from outside is its own from now on; only the
    // size of a shrunk box is ours.
    void takeNewFont()
    {
        const double size = pointSizeOf(own_);
        const bool keepSize = shrunk_;
        own_ = box_->font();
        if (keepSize)
            own_.setPointSizeF(size);
        fit();
    }

    void setFont(const QFont& font)
    {
        if (box_->font() == font)
            return;
        settingFont_ = true;
        box_->setFont(font);
        settingFont_ = false;
    }

    QLineEdit* box_;
    QFont own_;
    bool shrunk_ = false;
    bool settingFont_ = false;
};

WholeValueFit* fitOf(const QLineEdit* box) { return attachedOf<WholeValueFit>(box); }

} // namespace

bool showsWholeText(const QLineEdit* box, const QFont& font)
{
    const QString text = box->text();
    if (text.isEmpty())
        return true;
    // QLineEdit scrolls its text unless the text and the caret's pixel fit its line.
    const int used = int(std::lround(QFontMetricsF(font).horizontalAdvance(text))) + 1;
    return used <= textLineWidth(*box);
}

void fitWholeValue(QLineEdit* box)
{
    if (box && !fitOf(box))
        new WholeValueFit(box);
}

void stopFittingWholeValue(QLineEdit* box)
{
    if (WholeValueFit* fit = fitOf(box)) {
        fit->restore();
        delete fit;
    }
}
