#pragma once

namespace vantrel::db {

// Keeps memory the program frees for its next use instead of handing it back to the
// system at once. A list or report of many rows takes a few megabytes that it frees when
// it closes; by default the C library gives blocks of that size back as soon as they are
// freed, and the next list pays again for the system to supply and clear each page, which
// took more than reading the rows. Freed memory is now kept up to the ceiling the library's
// own adjustment would reach (blocks under 32 MiB come from the process's heap, and up to
// 64 MiB left free at its top is kept). Larger blocks (the 64 MiB a log-in's password hash
// takes) still go back at once. Call first thing in main, before any thread starts.
void keepFreedMemory();

} // namespace vantrel::db
