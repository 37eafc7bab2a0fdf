#include "printing/print_guard.h"

#include "platform/messages.h"
#include "platform/status.h"
#include "printing/print_page.h"

bool confirmPrint(const QString& question)
{
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes;
}

bool runPrintout(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const PrintFailure& failure) {
        ShowStatusText(QString());
        const QString text = QStringLiteral("Hiba történt a nyomtatás során!");
        MsgBox(failure.fileReason.isEmpty() ? text : text + QStringLiteral("\r\r") + failure.fileReason);
        return false;
    }
}
