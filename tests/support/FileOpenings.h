#pragma once

#include <string>

namespace pf::testsupport {

// The opens and closes of a file, by any thread, from its making on. One reading of a file gives
// a fixed number of them.
class FileOpenings {
public:
    explicit FileOpenings(const std::string& path);
    ~FileOpenings();
    FileOpenings(const FileOpenings&) = delete;
    FileOpenings& operator=(const FileOpenings&) = delete;

    bool watching() const { return fd_ >= 0; }
    int count();
    // Waits until there have been `n`; false when there were not within `ms`.
    bool waitFor(int n, int ms);

private:
    int fd_;
    int count_ = 0;
};

}  // namespace pf::testsupport
