#pragma once

#include "printing/print_page.h"

#include <vector>

// The glossary of the short column headings: every heading label whose short
// text differs from its full text, then the abbreviations of four code lists,
// on A4 portrait pages numbered "1/N oldal" … "N/N oldal".

std::vector<PrintPage> BuildAbbreviationPages();

void PrintAbbreviations();
