#pragma once

class RowEditorBase;

// The editors of the two row-pair lists.
RowEditorBase* makeStudentsByMajorEditor(); // f_a04t01_seged
RowEditorBase* makeGraduatesEditor(); // f_a04t13_seged
// The editors of the single-row lists.
RowEditorBase* makeOwnDormitoriesEditor(); // f_a03t19_seged
RowEditorBase* makeOtherDormitoriesEditor(); // f_a03t20_seged
RowEditorBase* makeDoctoralStudentsEditor(); // f_a04t02_seged
RowEditorBase* makeForeignStudentsEditor(); // f_a04t03_seged
RowEditorBase* makeLanguageTeachingEditor(); // f_a04t10_seged

// Registers the row editors with the list windows.
void InstallRowEditors();
