/*
 * Lowers the soft file-size limit and ignores SIGXFSZ, so that writes past the limit fail with an
 * error. The destructor restores the old limit and handler.
 */
#include "tests/support/FileSizeLimit.h"

namespace svtest {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    // Only the soft limit changes; the hard limit is kept as it was, so the old soft limit can be
    // set back.
    limited.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (active_) ::setrlimit(RLIMIT_FSIZE, &old_);
    if (previous_ != SIG_ERR) ::signal(SIGXFSZ, previous_);
}

}  // namespace svtest
