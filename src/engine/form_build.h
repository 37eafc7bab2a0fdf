#pragma once

#include "engine/table_measure.h"

#include <QString>

#include <cstdint>

class QColor;
class QLabel;
class QWidget;
class TableWindow;

// Builds a freshly created grid table window from its stored definition:
// definition, labels and buttons, controls, unit measure, arrangement and
// cells. Gives the window no size and no values and does not show it.
// Answers false (after its message) when the table has no cell catalogue:
// such a window must not be opened.
bool BuildTableForm(TableWindow& window, const QString& sql = QString());

// The looks of the headings of the table and list windows: a white
// bordered back label, a transparent caption in the given colour, and the
// caption's place by a Labels alignment (0 left, 1 right, 2 centre).
void styleFrame(QLabel* label);
void styleCaption(QLabel* label, const QColor& color);
Qt::Alignment labelAlignment(uint8_t alignment);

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
