#pragma once

#include <functional>

// Running the Qt event loop from tests, always bounded in time.
namespace svtest {

// Creates the process's QCoreApplication when none exists yet (it lives until exit).
void ensureCoreApplication();

// Runs the event loop until `done` holds or `timeoutMs` has passed; answers `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds.
void spin(int ms);

}  // namespace svtest
