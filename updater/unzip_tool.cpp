/*
 * Finds the unzip tool on the search path and runs it as a child process, waiting in a local event
 * loop that stops on whichever comes first: the process finishing or the time limit.
 */
#include "unzip_tool.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace duzedozir {

QString findUnzipTool()
{
    // Canonical paths also catch a search entry that reaches the current directory through a link
    // or dots.
    const QString here = QDir::current().canonicalPath();
    const QStringList searchPath =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& entry : searchPath) {
        if (QDir::isRelativePath(entry) || QDir(entry).canonicalPath() == here)
            continue;
        const QFileInfo candidate(QDir(entry).filePath(UnzipToolName));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

std::chrono::milliseconds& unzipTimeLimit()
{
    // Static, so a change made by tests holds for every later run.
    static std::chrono::milliseconds limit = std::chrono::minutes(10);
    return limit;
}

ToolRun runUnzipTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        return {};
    limit.start(unzipTimeLimit());
    // A tool that has already ended would never quit the loop, so the loop runs only while the
    // tool is running.
    if (process.state() == QProcess::Running)
        loop.exec();
    // Still running here means the timer fired first: the tool is killed and reaped, and the run
    // is not clean.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }

    ToolRun run;
    run.clean = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    return run;
}

} // namespace duzedozir
