#include "bench_support.h"

#include <QCoreApplication>

// The benchmarks run the logic as the program does: inside a Qt application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
