#pragma once

#include <string>

namespace svtest {

// Pins the process environment for a test run: C.UTF-8 locale, UTC, the test fonts, fresh XDG
// data, config, cache and runtime folders under one temporary folder removed at exit, and the
// layer's modules from the build's folder.
void pinEnvironment();

// The temporary folder that holds this process's XDG folders.
const std::string& scratchRoot();

// A new empty folder under the scratch root.
std::string makeTempDir(const std::string& hint = "tmp");

// The repository's source folder (for fixtures).
std::string sourceDir();

// For a test that leaves a library's per-process state behind or depends on it (a backend chosen
// once, a cached bus connection): when this process runs other tests too, runs the current test
// alone in a fresh process of this program and answers true (its failures are this test's; the
// caller returns). False when this process runs this test only: the test goes on here.
bool ranInFreshProcess();

// The whole content of a file ("" when it cannot be read), and a file written with exactly these
// bytes (replacing it).
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The UTF-16 bytes of a UTF-8 text, little- or big-endian, after a byte-order mark.
std::string utf16WithMark(const std::string& utf8, bool littleEndian);

}  // namespace svtest
