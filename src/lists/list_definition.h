#pragma once

#include "core/form_def.h"

#include <QString>

#include <cstdint>

// Reading a list window's definition: its Forms row and the heading, title
// and button rows its build consumes.

// The number of the table the last list build or reload addressed.
extern int CurrentTableNo;

// Reads the sheet's own Forms row of the table, else the template row (l_id
// 0), into TableDescriptors(table number), sets CurrentTableNo and shows the
// loading text. Answers the definition read (an empty one when the table has
// neither row).
FormDef LoadAppFormDefinition(const QString& table, int32_t sheetId);

// Copies what the Forms row defines into `to`; its layout measures, which
// the build and the sizing own, stay.
void CopyDefinitionFields(const FormDef& from, FormDef& to);

// Fills the row-heading, column-heading and title arrays and the button
// array of the engine for the table. The row headings get exactly
// (FixedRows + 1) × FixedCols entries, blank past the last stored one; a
// container without rows leaves its array as it was.
void LoadAppFormLabels(const QString& table, const FormDef& def);
