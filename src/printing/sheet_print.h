#pragma once

#include "printing/print_page.h"

#include <QString>

#include <cstdint>

// The header of one data sheet on one A4 portrait page: the print forms
// p_sta1int … p_sta4tagokl, filled from the sheet's row and its units.

// The page of print form `printForm` ("p_sta3kep") for sheet `lapId` whose
// parent is `kapcsId`, as page 1 of `pageCount`. Fails the print on a missing
// sheet or unit row.
PrintPage BuildSheetPage(const QString& printForm, int32_t lapId, int32_t kapcsId, int pageCount);

void PrintDataSheet(const QString& printForm, int32_t lapId, int32_t kapcsId, int pageCount, bool NoConfirm);
