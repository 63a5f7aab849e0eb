#pragma once

#include "platform/db/statementprobe.h"

#include <functional>
#include <utility>

namespace vantrel::test {

// Another desk's save (`save`) put before the `step`-th statement (1: the first) that the load
// run while this lives runs on `desk`: tried at step 1, 2, ... in turn, it lands before every
// read of the load and between any two, a stamp read after the last row read included. A load
// of fewer statements never meets it (`landed` false): every point has then been tried.
class SaveBetweenReads
{
public:
    // No load of one record runs as many statements as this.
    static constexpr int MostSteps = 200;

    SaveBetweenReads(const db::Connection &desk, int step, std::function<void()> save)
        : m_desk(desk)
    {
        db::beforeStatement(desk, step, [this, save = std::move(save)] {
            m_landed = true;
            save();
        });
    }
    ~SaveBetweenReads() { db::beforeStatement(m_desk, 0, {}); }
    SaveBetweenReads(const SaveBetweenReads &) = delete;
    SaveBetweenReads &operator=(const SaveBetweenReads &) = delete;

    bool landed() const { return m_landed; }

private:
    const db::Connection &m_desk;
    bool m_landed = false;
};

} // namespace vantrel::test
