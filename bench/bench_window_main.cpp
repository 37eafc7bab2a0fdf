#include "bench_support.h"

#include <QApplication>

// The benchmarks of windows and printouts run inside a widget application,
// offscreen unless a platform is asked for.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
