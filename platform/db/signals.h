#pragma once

namespace vantrel::db {

// The program's one set-up of the signals the system sends it, for the program and the updater
// alike: a write past a limit on a file's size (`ulimit -f`, a service's LimitFSIZE) ends that
// write with EFBIG, which the file layer tells as a disk without room and the output fails, the
// earlier file kept, instead of ending the program at once (SIGXFSZ). A write into a closed pipe
// needs nothing here: Qt ignores SIGPIPE as it starts a process, libpq blocks it around its own
// writes. Call first thing in main, before any thread starts.
void setUpSignals();

} // namespace vantrel::db
