#include "editors/row_editors.h"

#include "engine/table_routes.h"

void InstallRowEditors()
{
    rowEditorFactories()[QStringLiteral("f_a04t01_seged")] = makeStudentsByMajorEditor;
    rowEditorFactories()[QStringLiteral("f_a04t13_seged")] = makeGraduatesEditor;
}
