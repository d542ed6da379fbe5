#pragma once

#include "engine/StraightFade.h"

namespace Quillvane {

// How long a change of the DC that reaches dump/expand's high-pass must
// take for the high-pass to follow it. Its time constant is 16 ms: a DC
// moved along a straight line over this time comes through at a tenth of
// its step, where a step comes through whole, as a thump.
inline constexpr double kDcFollowSeconds = 0.1;

// A straight fade from what a setting gave to what it gives now, over
// kDcFollowSeconds unless a unit asks for longer: for the units whose output
// a setting changes by steps (a level cut, a choice of filter), so that a
// knob moved at once still moves their DC no faster than that.
class DcFollowFade : public StraightFade {
 public:
  explicit DcFollowFade(double seconds = kDcFollowSeconds) : StraightFade(seconds) {}
};

}  // namespace Quillvane
