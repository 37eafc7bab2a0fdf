#include "editors/row_editors.h"

#include "engine/table_routes.h"

void InstallRowEditors()
{
    rowEditorFactories()[QStringLiteral("f_a04t01_seged")] = makeStudentsByMajorEditor;
    rowEditorFactories()[QStringLiteral("f_a04t13_seged")] = makeGraduatesEditor;
    rowEditorFactories()[QStringLiteral("f_a03t19_seged")] = makeOwnDormitoriesEditor;
    rowEditorFactories()[QStringLiteral("f_a03t20_seged")] = makeOtherDormitoriesEditor;
    rowEditorFactories()[QStringLiteral("f_a04t02_seged")] = makeDoctoralStudentsEditor;
    rowEditorFactories()[QStringLiteral("f_a04t03_seged")] = makeForeignStudentsEditor;
    rowEditorFactories()[QStringLiteral("f_a04t10_seged")] = makeLanguageTeachingEditor;
}
