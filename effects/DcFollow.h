#pragma once

namespace Quillvane {

// How long a change of the DC that reaches dump/expand's high-pass must
// take for the high-pass to follow it. Its time constant is 16 ms: a DC
// moved along a straight line over this time comes through at a tenth of
// its step, where a step comes through whole, as a thump.
inline constexpr double kDcFollowSeconds = 0.1;

}  // namespace Quillvane
