#include "core/session/session.h"

namespace vantrel {

Session &session()
{
    static Session instance;
    return instance;
}

} // namespace vantrel
