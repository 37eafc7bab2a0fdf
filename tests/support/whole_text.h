#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPalette>

// Whether the box draws its whole text: a text that fits does not scroll
// with the caret, one cut does. The grabs are taken in black on white, since
// a cell type's colours come from settings a test may not have read, and
// black on black would look the same however far the text scrolled.
inline bool drawsWholeText(QLineEdit* box)
{
    const QPalette own = box->palette();
    QPalette readable = own;
    readable.setColor(QPalette::Base, Qt::white);
    readable.setColor(QPalette::Text, Qt::black);
    box->setPalette(readable);
    const int caret = box->cursorPosition();
    box->setCursorPosition(0);
    const QImage start = box->grab().toImage();
    box->setCursorPosition(int(box->text().size()));
    const bool whole = box->grab().toImage() == start;
    box->setCursorPosition(caret);
    box->setPalette(own);
    return whole;
}
