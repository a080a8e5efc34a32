#pragma once

// A field of this process's /proc/self/status in KiB ("VmHWM:", "VmRSS:"); -1 when not there.
long procStatusKiB(const char* field);
