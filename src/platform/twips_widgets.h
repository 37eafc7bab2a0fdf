#pragma once

#include <QRect>

class QWidget;

// Places a widget by a rectangle in twips, and reads one back.
void setTwipsGeometry(QWidget* widget, const QRect& twips);
QRect twipsGeometry(const QWidget* widget);

class QLabel;
class QPushButton;
class QString;

// A named label or push button placed in twips on `parent`.
QLabel* addTwipsLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips);
QPushButton* addTwipsButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips);
