// The main of the benchmarks that draw: the offscreen platform unless another is asked for, one
// toolkit application and the built pictures, then every registered benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/io/KnownFolder.h"

int main(int argc, char** argv) {
    // Offscreen unless a display platform is asked for (QT_QPA_PLATFORM=xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::KnownFolder::setResourcesPath(SV_RESOURCES_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
