#pragma once

#include "printing/print_page.h"

#include <cstdint>
#include <vector>

// The error list (landscape, 20 rows a page) and the register of the filled
// sheets (portrait, 30 rows a page, totals on the last page), both on fixed
// page templates and read through the shared connection.

std::vector<PrintPage> BuildErrorListPages(int32_t institutionId);
std::vector<PrintPage> BuildRegisterPages(int32_t institutionId);

void PrintErrorList(int32_t institutionId);
void PrintRegisterPrintout();
