#pragma once

#include <QRect>

class QWidget;

// Places a widget by a rectangle in twips, and reads one back.
void setTwipsGeometry(QWidget* widget, const QRect& twips);
QRect twipsGeometry(const QWidget* widget);
