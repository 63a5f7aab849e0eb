#pragma once

#include <optional>

namespace vantrel::report {

// Holds each record of a report back until the next is read, so that writing it knows
// whether it closes its group, party or product: `write(record, next)`, `next` null for
// the last.
template<typename Record> class Lookahead
{
public:
    template<typename Write> void take(Record &&record, Write &&write)
    {
        if (m_pending)
            write(*m_pending, &record);
        m_pending = std::move(record);
    }
    // Writes the last record; false when there was none.
    template<typename Write> bool end(Write &&write)
    {
        if (!m_pending)
            return false;
        write(*m_pending, static_cast<const Record *>(nullptr));
        m_pending.reset();
        return true;
    }

private:
    std::optional<Record> m_pending;
};

} // namespace vantrel::report
