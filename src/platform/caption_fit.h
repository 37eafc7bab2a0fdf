#pragma once

#include <QSize>

class QWidget;

// The designed twips sizes of captions were measured in the original fonts;
// the installed substitutes are wider. A caption control (label, push button,
// check box, option button, frame) that cannot show its whole caption grows
// to what the caption needs: across for a one-line caption, down for one that
// wraps. Controls placed by a layout are left to their layout.

// How much wider and taller the control must be to show its whole caption;
// an empty size when it already does or is no caption control.
QSize captionShortfall(const QWidget* control);

// Grows one control by its shortfall, keeping its alignment and staying
// inside its parent where there is room.
void fitCaption(QWidget* control);

// From now on every caption control is fitted when it shows, when its text or
// font changes and when the program places it again. Installing twice is
// harmless.
void installCaptionFitting();
