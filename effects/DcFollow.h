#pragma once

#include <algorithm>

#include "engine/Constants.h"

namespace Quillvane {

// How long a change of the DC that reaches dump/expand's high-pass must
// take for the high-pass to follow it. Its time constant is 16 ms: a DC
// moved along a straight line over this time comes through at a tenth of
// its step, where a step comes through whole, as a thump.
inline constexpr double kDcFollowSeconds = 0.1;

// A straight fade from what a setting gave to what it gives now, over
// kDcFollowSeconds: for the units whose output a setting changes by steps
// (a level cut, a choice of filter), so that a knob moved at once still
// moves their DC no faster than that.
class DcFollowFade {
 public:
  // Over seconds, for a unit whose steps move the DC further than a level's.
  void setSampleRate(double sampleRate, double seconds = kDcFollowSeconds) { mStep = 1.0 / (seconds * sampleRate); }
  // From the old output, weight 0, to the new.
  void start() { mWeight = 0.0; }
  void end() { mWeight = 1.0; }
  bool running() const { return mWeight < 1.0; }
  // Back to the old output from where it stands: the two swap places.
  void reverse() { mWeight = 1.0 - mWeight; }
  // Samples until it ends, up to atMost: its own steps replayed, so that
  // the count agrees with advance() to the sample.
  int samplesLeft(int atMost) const {
    double w = mWeight;
    int n = 0;
    for (; n < atMost && w < 1.0; ++n) w = std::min(1.0, w + mStep);
    return n;
  }
  // The new output's share for this sample.
  double weight() const { return mWeight; }
  void advance() { mWeight = std::min(1.0, mWeight + mStep); }

 private:
  double mStep = 1.0 / (kDcFollowSeconds * ConstantsD::kDefaultSampleRate);
  double mWeight = 1.0;
};

}  // namespace Quillvane
