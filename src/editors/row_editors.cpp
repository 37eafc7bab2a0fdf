/*
 * Registers each row editor's factory under its form name. Each factory is wrapped so that the
 * editor it makes gets the bold frame-caption look.
 */
#include "editors/row_editors.h"

#include "engine/table_routes.h"
#include "engine/window_kinds.h"
#include "platform/looks.h"

namespace {

// The editors' frame captions are bold, in a smaller font than their contents.
const Look kFrameCaptionLook{QStringLiteral("MS Sans Serif"), 7.8, true};

// Each function pointer makes its own parameterless factory, and a null editor is passed back
// unstyled.
template <RowEditorBase* (*make)()>
RowEditorBase* withFrameCaptions()
{
    RowEditorBase* editor = make();
    if (editor)
        applyFrameCaptionLook(editor, kFrameCaptionLook);
    return editor;
}

} // namespace

void InstallRowEditors()
{
    // Assigning to the map replaces any factory registered earlier under the same name.
    rowEditorFactories()[QStringLiteral("f_a04t01_seged")] = withFrameCaptions<makeStudentsByMajorEditor>;
    rowEditorFactories()[QStringLiteral("f_a04t13_seged")] = withFrameCaptions<makeGraduatesEditor>;
    rowEditorFactories()[QStringLiteral("f_a03t19_seged")] = withFrameCaptions<makeOwnDormitoriesEditor>;
    rowEditorFactories()[QStringLiteral("f_a03t20_seged")] = withFrameCaptions<makeOtherDormitoriesEditor>;
    rowEditorFactories()[QStringLiteral("f_a04t02_seged")] = withFrameCaptions<makeDoctoralStudentsEditor>;
    rowEditorFactories()[QStringLiteral("f_a04t03_seged")] = withFrameCaptions<makeForeignStudentsEditor>;
    rowEditorFactories()[QStringLiteral("f_a04t10_seged")] = withFrameCaptions<makeLanguageTeachingEditor>;
}
