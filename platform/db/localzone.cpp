#include "platform/db/localzone.h"

#include <QtCore/qglobal.h>
#include <ctime>

namespace vantrel::db {

void fixLocalTimeZone()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // ":/etc/localtime" is what the C library reads when TZ is unset, and Qt reads it as
    // "no zone named", so it finds the zone's name as before.
    qputenv("TZ", ":/etc/localtime");
    ::tzset();
#endif
}

} // namespace vantrel::db
