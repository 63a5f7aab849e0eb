#pragma once

#include "core/session/session.h"

// The settings an entry form takes once, as values, when it loads, besides those its domain
// code is handed (EntrySettings): a form opened later that loads other values into the
// session leaves an open form as it was.
namespace vantrel {

// The seven entry switches of one module, as LoadEntryControl left them in the session:
// the optional columns and boxes of an entry form, and whether its lines ask for a
// narration.
struct EntrySwitches
{
    bool subLedger = false;
    bool agent = false;
    bool classes = false;
    bool currency = false;
    bool narration = false;
    bool godown = false;
    bool altUnit = false;
};

inline EntrySwitches entrySwitches(const Session &s)
{
    return { s.SubLedger, s.Agent, s.Class, s.Currency, s.Desc, s.Godown, s.AltUnit };
}

} // namespace vantrel
