/*
 * Opens a list window's row editor and prepares it for one insert or modify. The editor comes from
 * a factory looked up by the list's name plus "_seged". It is loaded, laid out, captioned by mode
 * and primed with the row fields. It is then linked to the list, registered and shown. Pair
 * editors (those with both optSorpar options) load their contents only after they are shown, while
 * single editors fill their text boxes before.
 */
#include "engine/row_editor_opening.h"

#include "engine/child_registry.h"
#include "engine/table_routes.h"
#include "engine/window_kinds.h"
#include "platform/status.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// Only buttons and labels take the text; any other control, or a null one, is left unchanged.
void setCaption(QWidget* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

} // namespace

RowEditorBase* OpenRowEditor(ListWindowBase& list, RowEditorMode mode, int sorparId)
{
    const QString name = list.objectName() + QStringLiteral("_seged");
    // For a list named "xyz", the factory key is "xyz_seged"; a list with no such key gets no
    // editor and no status text.
    const auto factory = rowEditorFactories().find(name);
    if (factory == rowEditorFactories().end())
        return nullptr;
    ShowStatusText(QStringLiteral("A segédűrlap betöltése folyamatban..."));
    RowEditorBase* editor = factory->second();
    editor->setFrmParent(&list);
    editor->setTag(list.Tag() + QLatin1Char(';') + list.objectName());
    editor->Form_Load();
    InitPanelFormLayout(*editor);
    editor->setWindowIcon(list.windowIcon());

    auto* single = editor->findChild<QWidget*>(QStringLiteral("optSorpar(0)"));
    auto* pair = editor->findChild<QWidget*>(QStringLiteral("optSorpar(1)"));
    // Both option controls must exist; a single found one still counts as a single-row editor.
    const bool pairEditor = single && pair;
    // The code in the title is the list name without its first two characters.
    const QString code = list.objectName().mid(2);
    if (mode == RowEditorMode::Insert) {
        editor->setWindowTitle(code + QStringLiteral(" - Sor felvitel"));
        setCaption(editor->felirat(1), QStringLiteral("Sor felvitel"));
        if (pairEditor) {
            setCaption(single, QStringLiteral("Sor felvitel"));
            setCaption(pair, QStringLiteral("Sorpár felvitel"));
        }
    } else {
        setCaption(editor->firstButton(), QStringLiteral("Módosítás"));
        // A pair editor being modified keeps the title and heading it was loaded with; only its
        // option captions change.
        if (pairEditor) {
            setCaption(single, QStringLiteral("Sor módosítás"));
            setCaption(pair, QStringLiteral("Sorpár módosítás"));
        } else {
            editor->setWindowTitle(code + QStringLiteral(" - Sor módosítás"));
            setCaption(editor->felirat(1), QStringLiteral("Sor módosítás"));
        }
    }
    editor->FlexGrid_Row = sorparId;
    // One more than the list's grid rows.
    editor->FlexGrid_RowCount = list.gridRowCount() + 1;
    editor->LoadComboBoxes();
    // Combo boxes are filled first, so the text boxes loaded next can select into them.
    if (mode == RowEditorMode::Modify && !pairEditor)
        editor->LoadTextBoxes();
    // The list points at the editor before registration and showing.
    list.frmChild = editor;
    RegisterAndShowChild(list, editor);
    if (mode == RowEditorMode::Modify && pairEditor)
        editor->LoadContents();
    if (auto* results = editor->findChild<QWidget*>(QStringLiteral("fxgResults(0)")))
        results->setFocus(Qt::OtherFocusReason);
    ShowStatusText(QString());
    return editor;
}
