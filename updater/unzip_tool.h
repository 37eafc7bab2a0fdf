// The external unzip tool (Info-ZIP unzip): where it is and how it runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace duzedozir {

inline const QString UnzipToolName = QStringLiteral("unzip");

// The tool's absolute path from the search path, or empty. Relative entries
// of the search path and the current directory are skipped: an update
// folder may carry a program of that name from anywhere.
QString findUnzipTool();

struct ToolRun {
    bool clean = false; // started, ended normally within its time, exit code 0
    QByteArray output;  // standard output
};

// How long one run of the tool may take before it is stopped; tests shorten it.
std::chrono::milliseconds& unzipTimeLimit();

// Runs the tool without a shell, with nothing on its standard input so it
// can never wait on a question. Events keep being processed until it ends,
// so the windows repaint meanwhile. A run past the time limit is killed and
// is not clean.
ToolRun runUnzipTool(const QString& tool, const QStringList& arguments);

} // namespace duzedozir
