/*
 * Opens the error list through the factory installed beforehand, or brings an already open one
 * forward. The window is tied to its parent before its layout and loading, and registered and
 * shown last.
 */
#include "engine/error_list_opener.h"

#include "core/globals.h"
#include "engine/child_registry.h"
#include "platform/status.h"

namespace {

ErrorListFactory errorListFactory;

} // namespace

void setErrorListFactory(ErrorListFactory factory) { errorListFactory = std::move(factory); }

void OpenErrorList(WindowParent& parent, int mode)
{
    if (ActivateOpenChild(parent, QStringLiteral("hibalista")) || !errorListFactory)
        return;
    ShowStatusText(QStringLiteral("Hibalista betöltése folyamatban..."));
    ErrorListWindow* list = errorListFactory();
    parent.frmChild = list;
    list->setFrmParent(&parent);
    list->setTag(QString());
    list->setWindowIcon(parent.parentWindow()->windowIcon());
    if (QLabel* programName = list->felirat(2))
        programName->setText(ProgramTitle);
    InitPanelFormLayout(*list);
    // Mode 3 loads with the submission flag; every other mode loads as 1.
    if (mode == 3)
        list->reload(3, true);
    else
        list->reload(1);
    RegisterAndShowChild(parent, list);
}
