/*
 * Takes memory figures from Linux's /proc/self files and from glibc's mallinfo2, keeping no state
 * between calls.
 */
#include "memory.h"

#include <cstdio>
#include <cstring>

#include <malloc.h>

namespace OrvexBench {

qint64 procStatusBytes(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    const size_t length = std::strlen(field);
    char line[256];
    qint64 result = -1;
    while (std::fgets(line, sizeof line, status)) {
        // The colon test rejects longer names: "VmP" does not match "VmPeak:".
        if (std::strncmp(line, field, length) != 0 || line[length] != ':')
            continue;
        long long kib = 0;
        if (std::sscanf(line + length + 1, "%lld", &kib) == 1)
            result = qint64(kib) * 1024;
        break;
    }
    std::fclose(status);
    return result;
}

bool resetPeakResident()
{
    // Writing 5 to clear_refs resets VmHWM to VmRSS (Linux 4.0 and later).
    FILE *refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool written = std::fputs("5", refs) >= 0;
    // The buffered write reaches the kernel at the latest in fclose, so its result counts too.
    return std::fclose(refs) == 0 && written;
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // hblkhd adds the blocks obtained by mmap, which uordblks leaves out.
    return qint64(info.uordblks + info.hblkhd);
}

} // namespace OrvexBench
