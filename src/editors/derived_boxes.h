#pragma once

#include <QString>

// The numbers behind the derived boxes of the row editors.

// The number at the start of a text (digits with an optional sign and a "."
// decimal part); 0 when the text does not begin with one.
double LeadingNumber(const QString& text);
// A number in plain decimal form, a minus sign when negative, no grouping.
QString PlainNumber(double value);
