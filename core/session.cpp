/*
 * Builds the one Session on first use and shares it.
 */
#include "core/session.h"

namespace vantrel {

Session &session()
{
    static Session instance;
    return instance;
}

} // namespace vantrel
