// Deliberately wrong: domain code reaching for the program-wide session.
#include "core/session/session.h"

int probe()
{
    return vantrel::session().LedgerStName ? 1 : 0;
}
