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

// What a fade between two settings does when the setting is `now`: it
// stays where it is set, starts a fade from the setting it plays, turns a
// running fade round where the setting goes back to the one it leaves, or
// lets a third setting wait for the fade to end, since a fade cut short
// would step. `same` tells settings that sound alike.
enum class FadeTurn { kStays, kStarts, kTurnsRound, kWaits };

template <class Setting, class Same>
FadeTurn fadeTurn(const Setting& now, const Setting& playing, const Setting& left, bool running, Same same) {
  if (same(now, playing)) return FadeTurn::kStays;
  if (!running) return FadeTurn::kStarts;
  return same(now, left) ? FadeTurn::kTurnsRound : FadeTurn::kWaits;
}

}  // namespace Quillvane
