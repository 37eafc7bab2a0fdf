#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

// How a designed control looks: its font, colours, alignment and whether a
// label takes the size of its text. The family names are the designed ones
// ("Times New Roman", "MS Sans Serif"); the installed substitutions map them.
struct Look {
    QString family{}; // empty: the widget keeps its family
    double points = 0; // 0: the widget keeps its size
    bool bold = false;
    QColor text{}; // invalid: the widget keeps its text colour
    QColor back{}; // invalid: transparent
    Qt::Alignment alignment = {};
    bool wordWrap = false;
    bool autoSize = false;
};

// Plain transparent labels that take their text's size.
inline const Look kAutoSizeLook{{}, 0, false, {}, {}, {}, false, true};
inline const Look kWrappingAutoSizeLook{{}, 0, false, {}, {}, {}, true, true};

// The look's font over base: what the look leaves open stays as base has it.
QFont lookFont(QFont base, const Look& look);
void applyLook(QWidget* widget, const Look& look);
void applyLook(std::initializer_list<QWidget*> widgets, const Look& look);

// Every frame caption under root in the look's font; what the frames hold
// keeps the font it had.
void applyFrameCaptionLook(QWidget* root, const Look& look);

// An auto-size label grows to its text; a word-wrapping one keeps its width
// and grows in height. Call again after the text changes.
void fitToText(QLabel* label);
// Fits every auto-size label under root.
void fitAutoSizeLabels(QWidget* root);
