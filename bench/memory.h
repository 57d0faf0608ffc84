#ifndef ORVEX_BENCH_MEMORY_H
#define ORVEX_BENCH_MEMORY_H

// Memory figures of the running process, from /proc/self and the C library's allocator.

#include <QtGlobal>

namespace OrvexBench {

//! A "Vm..." line of /proc/self/status in bytes, or -1.
qint64 procStatusBytes(const char *field);
//! Sets the peak resident size (VmHWM) back to the current one; false where unsupported.
bool resetPeakResident();
//! Bytes the allocator has handed out and not yet taken back.
qint64 heapInUse();

} // namespace OrvexBench

#endif
