// The main of the benchmarks that draw: the offscreen platform, one toolkit application and the
// built pictures, then every registered benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/io/KnownFolder.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
