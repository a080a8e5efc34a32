#pragma once

// A field of a process's /proc/<pid>/status in KiB ("VmHWM:", "VmRSS:"), this process's when `pid`
// is 0; -1 when not there.
long procStatusKiB(const char* field, long pid = 0);
