#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The benchmarks run the logic as the program does: inside a Qt application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
