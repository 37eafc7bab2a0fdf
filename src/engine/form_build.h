#pragma once

#include "engine/table_measure.h"

#include <QString>

class QWidget;
class TableWindow;

// Builds a freshly created grid table window from its stored definition:
// definition, labels and buttons, controls, unit measure, arrangement and
// cells. Gives the window no size and no values and does not show it.
// Answers false (after its message) when the table has no cell catalogue:
// such a window must not be opened.
bool BuildTableForm(TableWindow& window, const QString& sql = QString());

void LoadFormControls(TableWindow& window);
void InitFormControls(TableWindow& window);
// Measures and places titles, headings and counters; answers the geometry it applied.
TableGeometry ArrangeWindowControls(TableWindow& window, const CaptionMeasurer& measurer);
bool LayoutCells(TableWindow& window);
void SetButtonTabOrder(TableWindow& window);
// Centres the counters of a list window's heading columns under its title
// labels; any other window is left as it is.
void PlaceListCounters(QWidget* window);

// Measures captions with the screen's fonts.
class ScreenCaptionMeasurer : public CaptionMeasurer {
public:
    SizeT captionSize(const QString& caption, const FontSpec& font) const override;
};
