#pragma once

namespace vantrel::db {

// Makes the process read the machine's time zone once. With TZ unset the C library looks
// the zone file up again at every conversion of a local date-time (the database driver
// makes one of every date-time it reads, the program many more), which cost more than the
// rest of reading a date; naming the same file in TZ lets it keep what it read. The zone
// is the same one, for the C library and for Qt alike; a zone the machine's owner changes
// while the program runs is taken up at the next start, as most desktop programs do. A TZ
// already set is left as it is. Call first thing in main, before any thread starts.
void fixLocalTimeZone();

} // namespace vantrel::db
