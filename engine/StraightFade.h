#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Constants.h"

namespace Quillvane {

// A straight fade from an old output, weight 0, to a new one, weight 1,
// counted in frames: a change that waits for it knows the frame it ends on,
// whatever the host's blocks.
class StraightFade {
 public:
  explicit StraightFade(double seconds) : mSeconds(seconds) { setSampleRate(ConstantsD::kDefaultSampleRate); }

  // The same time at every rate; a running fade ends no later.
  void setSampleRate(double sampleRate) {
    mFrames = std::max(1, static_cast<int>(std::lround(mSeconds * sampleRate)));
    mLeft = std::min(mLeft, mFrames);
  }
  void start() { mLeft = mFrames; }
  void end() { mLeft = 0; }
  // Back to the old output from where it stands: the two swap places.
  void reverse() { mLeft = mFrames - mLeft; }
  bool running() const { return mLeft > 0; }
  // The new output's share for this frame.
  double weight() const { return 1.0 - static_cast<double>(mLeft) / mFrames; }
  void advance() {
    if (mLeft > 0) --mLeft;
  }
  // The frames, up to atMost, of a run that starts now: a run ends where
  // the fade ends, so that what is decided once a run (whether the setting
  // left still sounds, whether a change waits for the fade) holds for all
  // of it, and a change that waits starts on the frame the fade ends,
  // whatever the host's blocks.
  int runFrames(int atMost) const { return running() ? std::min(mLeft, atMost) : atMost; }

 private:
  double mSeconds;
  int mFrames = 1;
  int mLeft = 0;
};

}  // namespace Quillvane
