#pragma once
// The simulated instruments refuse every command their manual does not allow and record it on
// the range; a test that runs the simulated range fails when one was refused, naming the
// instrument and the command, so that a wrong command string fails here and not on a real range.
// A test that sends a wrong command on purpose takes its refusals with Range::TakeRefusals first.
#include <gtest/gtest.h>

#include "sim/gpib_bus.h"
#include "sim/range.h"

namespace corvane::test {

// One failure of the running test for each refusal recorded on the range, which forgets them.
inline void ExpectNoRefusals(sim::Range& range) {
  for (const sim::Refusal& r : range.TakeRefusals())
    ADD_FAILURE() << "an instrument of the simulated range did not obey a command: " << sim::RefusalText(r);
}

}  // namespace corvane::test
