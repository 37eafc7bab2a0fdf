#pragma once

// Registers the seven list-table windows with the table routes and connects
// the register's list summary.
void InstallListTables();
