/*
 * Raises two of glibc's malloc thresholds; under other C libraries does nothing.
 */
#include "platform/db/memory.h"

#include <malloc.h>

namespace vantrel::db {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int MiB = 1024 * 1024;
    // Setting either threshold stops glibc adjusting both itself.
    mallopt(M_MMAP_THRESHOLD, 32 * MiB);
    mallopt(M_TRIM_THRESHOLD, 64 * MiB);
#endif
}

} // namespace vantrel::db
