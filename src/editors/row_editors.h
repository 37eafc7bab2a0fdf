#pragma once

class RowEditorBase;

// The editors of the two row-pair lists.
RowEditorBase* makeStudentsByMajorEditor(); // f_a04t01_seged
RowEditorBase* makeGraduatesEditor(); // f_a04t13_seged

// Registers the row editors with the list windows.
void InstallRowEditors();
