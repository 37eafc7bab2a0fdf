#include "engine/place_before_close.h"

#include "engine/child_window.h"

namespace {

PlaceBeforeClose* outermost = nullptr;

} // namespace

PlaceBeforeClose::PlaceBeforeClose()
{
    if (outermost)
        return;
    outermost = this;
    outermost_ = true;
    window_ = activeChildWindow();
    control_ = window_ ? window_->focusWidget() : nullptr;
    asLeft_ = TextSelection::ofControl(control_);
}

PlaceBeforeClose::~PlaceBeforeClose()
{
    if (outermost_)
        outermost = nullptr;
}

void PlaceBeforeClose::noteAnswer(MsgResult answer)
{
    if (outermost)
        outermost->yesLast_ = answer == MsgResult::Yes;
}

void PlaceBeforeClose::giveBack()
{
    if (outermost_ && !yesLast_ && window_ && window_->isVisible())
        window_->comeBackTo(control_, asLeft_);
}
