#pragma once

// Registers the windows of the 22 grid tables: their routes for the sheets'
// table buttons and the register's summary of a grid table.
void InstallGridTables();
