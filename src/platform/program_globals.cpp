/*
 * Empty until start-up fills them; FontSpec starts at zero and false.
 */
#include "platform/program_globals.h"

QString ProgramTitle;
FontSpec SharedFont;
QString AppFolder;
