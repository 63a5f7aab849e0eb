#pragma once

#include <chrono>

namespace vantrel::test {

// How long a test waits for an event it asserts (a window active, a reply stored, a report's
// thread ended): long enough for a machine under any load. A wait ends with its event, so a
// generous bound costs nothing when the product works; a product's own short limit (a post
// given up after a few seconds) is a behaviour a test sets and asserts, never the test's wait.
inline constexpr int EventWaitMs = 120000;
inline constexpr std::chrono::milliseconds EventWait { EventWaitMs };

} // namespace vantrel::test
