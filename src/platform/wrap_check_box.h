#pragma once

#include <QCheckBox>

// A check box whose caption breaks into lines within the box's width, as the
// designed check boxes with room for more lines show their long captions.
class WrapCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
