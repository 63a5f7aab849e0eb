/*
 * Sets SIGXFSZ to ignored for the whole process, its threads included.
 */
#include "platform/db/signals.h"

#include <csignal>

namespace vantrel::db {

void setUpSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace vantrel::db
