#include "engine/close_prompts.h"

#include "core/form_def.h"
#include "core/globals.h"
#include "core/unit_id.h"
#include "engine/child_registry.h"
#include "engine/place_before_close.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>

namespace {

// Brings a window forward before it asks its question, unless it is the
// active window already.
void bringForward(ChildWindow& window)
{
    const ChildWindow* active = activeChildWindow();
    if (!active || active->objectName() != window.objectName())
        window.restoreAndFocus();
}

bool firstButtonSays(const ChildWindow& window, const QString& caption)
{
    const QAbstractButton* first = window.firstButton();
    return first && first->isEnabled() && (caption.isEmpty() || first->text() == caption);
}

// Closes a parent's children after its own question about them, which
// `question` words for the number of children left open; true when one of
// them stays open.
bool closeChildrenAsking(ChildWindow& parent, const std::function<QString(int)>& question)
{
    if (!HasModifiedChildForms(parent))
        return UnloadChildForms(parent);
    if (!UnloadChildForms(parent))
        return false;
    switch (askToSave(parent, question(parent.frmChildCollection.count()))) {
    case MsgResult::Yes:
        return UnloadChildForms(parent);
    case MsgResult::No:
        DisableChildSaveButtons(parent);
        return UnloadChildForms(parent);
    default:
        return true;
    }
}

bool isPairEditor(const QString& name)
{
    return name.compare(QLatin1String("f_a04t01_seged"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("f_a04t13_seged"), Qt::CaseInsensitive) == 0;
}

bool editorDataValid(RowEditorBase& editor)
{
    if (!isPairEditor(editor.objectName()))
        return editor.ValidContents();
    const auto* singleRow = editor.findChild<QAbstractButton*>(QStringLiteral("optSorpar(0)"));
    if (singleRow && singleRow->isChecked())
        return editor.ValidateFormData(0);
    return editor.ValidateFormData(0) && editor.ValidateFormData(1);
}

void enableListAfterEditor(ListWindowBase& list)
{
    QAbstractButton* insert = list.findChild<QAbstractButton*>(QStringLiteral("cmdbutton(0)"));
    if (insert)
        insert->setEnabled(true);
    const FormDef* def = list.tableDefinition();
    const int fixedRows = def ? def->FixedRows : 0;
    const bool hasDataRows = list.gridRowCount() > fixedRows;
    for (const QString& name : {QStringLiteral("fxgMain(0)"), QStringLiteral("cmdbutton(1)"), QStringLiteral("cmdbutton(2)")}) {
        if (QWidget* control = list.findChild<QWidget*>(name))
            control->setEnabled(hasDataRows);
    }
    // The editor's opening pushed the focus off "Új sor" on to a button the
    // user never chose; on an empty list it is the one button that acts.
    if (insert && !hasDataRows)
        list.focusControl(insert);
}

} // namespace

MsgResult askToSave(ChildWindow& window, const QString& question)
{
    bringForward(window);
    const MsgResult answer = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Information);
    PlaceBeforeClose::noteAnswer(answer);
    return answer;
}

void focusSheetTableButton(ChildWindow& table)
{
    WindowParent* parent = table.frmParent();
    if (table.Tag() == QLatin1String("0") || !parent)
        return;
    QWidget* sheet = parent->parentWindow();
    QString buttonName = QStringLiteral("cmd_") + table.objectName().mid(2);
    if (sheet->objectName().compare(QLatin1String("f_sta4tagokl"), Qt::CaseInsensitive) == 0)
        buttonName += QStringLiteral("okl");
    auto* button = sheet->findChild<QWidget*>(buttonName);
    if (!button)
        return;
    // A window the close opened (the error list the user asked to see)
    // stays in front; the sheet keeps the button for its next activation.
    auto* sheetWindow = qobject_cast<ChildWindow*>(sheet);
    if (sheetWindow && activeChildWindow() != &table)
        sheetWindow->focusControl(button);
    else
        button->setFocus();
}

bool QueryUnloadSheetForm(SheetWindowBase& sheet)
{
    bool refused = closeChildrenAsking(sheet, [](int open) {
        return QStringLiteral("Az adatlapnak %1  megnyitott és módosult adattáblája van. Menti az adattáblákat "
                              "mielőtt bezárja az adatlapot ?")
            .arg(open);
    });
    const bool headerCanChange = sheet.objectName().compare(QLatin1String("f_sta4tagokl"), Qt::CaseInsensitive) != 0;
    if (!refused && headerCanChange && firstButtonSays(sheet, QStringLiteral("Mentés"))) {
        switch (askToSave(sheet, QStringLiteral("Az adatlap tartalma megváltozott, menti az adatlapot mielőtt bezárja ?"))) {
        case MsgResult::Yes:
            // A failed save keeps the window open with its data.
            refused = !sheet.ValidContents() || !sheet.SaveSTAFormData();
            if (!refused) {
                if (auto* institution = sheet.findChild<QLabel*>(QStringLiteral("int_id")))
                    institution->setText(formatUnitId(CurrentInstitutionID));
                MsgBox(QStringLiteral("Az adatlap mentése sikerült !"));
            }
            break;
        case MsgResult::No:
            break;
        default:
            refused = true;
        }
    }
    if (!refused) {
        ClearChildCollection(sheet);
        sheet.removeFromParent();
    }
    return refused;
}

bool QueryUnloadListForm(ListWindowBase& list)
{
    // The list has one row editor: its question names no number.
    const bool refused = closeChildrenAsking(list, [](int) {
        return QStringLiteral("Az táblázat segédűrlapja meg van nyitva és módosult. Menti a segédűrlap adatait "
                              "mielőtt bezárja a táblázatot ?");
    });
    if (refused)
        return true;
    ClearChildCollection(list);
    focusSheetTableButton(list);
    list.removeFromParent();
    return false;
}

bool QueryUnloadRowEditor(RowEditorBase& editor)
{
    if (firstButtonSays(editor, QString())) {
        switch (askToSave(editor, QStringLiteral("A segédűrlap tartalma megváltozott, menti az adatokat mielőtt bezárja ?"))) {
        case MsgResult::Yes: {
            if (!editorDataValid(editor))
                return true;
            const QString caption = editor.firstButton()->text();
            // A row that could not be written keeps the editor open with it.
            if (caption == QStringLiteral("Felvitel") && !editor.InsertRow())
                return true;
            if (caption == QStringLiteral("Módosítás") && !editor.ModifyRow())
                return true;
            break;
        }
        case MsgResult::No:
            break;
        default:
            return true;
        }
    }
    if (WindowParent* parent = editor.frmParent()) {
        if (auto* list = dynamic_cast<ListWindowBase*>(parent->parentWindow()))
            enableListAfterEditor(*list);
    }
    editor.removeFromParent();
    return false;
}
