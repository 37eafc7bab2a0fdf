/*
 * Keeps a count of nested PrintRun objects and the first file noted during the outermost run,
 * which that run's end reports. runPrintout turns a PrintFailure into a message box.
 */
#include "printing/print_guard.h"

#include "platform/messages.h"
#include "platform/status.h"
#include "printing/print_page.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Counts the live PrintRun objects; firstWritten is set once per outermost run.
int runDepth = 0;
QString firstWritten;

} // namespace

bool confirmPrint(const QString& question)
{
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes;
}

bool runPrintout(const std::function<void()>& work)
{
    PrintRun run;
    try {
        work();
        return true;
    } catch (const PrintFailure& failure) {
        // A printout that failed on its own shows only the failure; in a
        // batch the batch still tells where its files went.
        if (runDepth == 1)
            firstWritten.clear();
        ShowStatusText(QString());
        const QString text = QStringLiteral("Hiba történt a nyomtatás során!");
        MsgBox(failure.fileReason.isEmpty() ? text : text + QStringLiteral("\r\r") + failure.fileReason);
        return false;
    }
}

PrintRun::PrintRun()
{
    // Resets only for the outermost run, so a batch keeps the first file of its first printout.
    if (runDepth++ == 0)
        firstWritten.clear();
}

PrintRun::~PrintRun()
{
    if (--runDepth > 0 || firstWritten.isEmpty())
        return;
    const QFileInfo file(firstWritten);
    // For "…/nyomtatas/000012-a04t06.pdf" this shows "nyomtatas/000012-a04t06.pdf".
    ShowStatusText(QStringLiteral("Nyomtatás kész: ") + file.dir().dirName() + QLatin1Char('/') + file.fileName());
    firstWritten.clear();
}

void notePrintedFile(const QString& path)
{
    if (firstWritten.isEmpty())
        firstWritten = path;
}
