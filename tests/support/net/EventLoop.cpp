/*
 * Qt event-loop helpers for tests: they create one QCoreApplication if none exists and run the
 * loop for bounded times through QTest.
 */
#include "tests/support/net/EventLoop.h"

#include <QCoreApplication>
#include <QTest>

namespace svtest {

void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    // argc and argv are static because QCoreApplication keeps references to them, so they must
    // outlive it.
    static int argc = 1;
    static char name[] = "sv-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

void spin(int ms) {
    QTest::qWait(ms);
}

}  // namespace svtest
