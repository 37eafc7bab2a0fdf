#pragma once

#include "platform/program_globals.h"

#include <QFont>

// Maps the fonts the definitions name ("Arial CE", "MS Sans Serif", "Times New
// Roman") to installed ones. Call once before any window is built.
void installFontSubstitutions();

QFont toQFont(const FontSpec& spec);
