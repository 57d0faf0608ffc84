#ifndef ORVEX_HEAPCOST_H
#define ORVEX_HEAPCOST_H

#include <QtGlobal>

//! What a heap block of \a requested bytes takes as glibc's malloc hands it out: the request
//! plus one word, in 16-byte steps, at least 32 bytes; nothing for nothing requested. The
//! cache of build plans counts its size in these.
inline qint64 heapBlockCost(qint64 requested)
{
    return requested <= 0 ? 0 : qMax<qint64>(32, (requested + 8 + 15) & ~qint64(15));
}

#endif
