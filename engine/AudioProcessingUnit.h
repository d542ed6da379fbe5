#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Constants.h"

namespace Quillvane {

// Base of the signal units: sample rate, bypass flag and the crossfade that
// switches a unit's effect in and out without clicks, as long as 200 samples
// last at 44.1 kHz.
class AudioProcessingUnit {
 public:
  // The fade's step at 44.1 kHz.
  static constexpr double kFadeInc = 0.005;

  AudioProcessingUnit() = default;
  virtual ~AudioProcessingUnit() = default;

  // A running crossfade keeps its time at the new rate.
  virtual void setSampleRate(double rate);
  // Starts the crossfade from near its start; a unit whose fade turns round
  // takes it back from where it stands while it runs.
  virtual void setBypass(bool bypass);
  // Every glide of the unit ends on its target at once: here the
  // crossfade. Overrides call it first, then end their own.
  virtual void settle() { mFadeLevel = mBypass ? 0.0 : 1.0; }

  double getSampleRate() const { return mSampleRate; }
  bool isBypassed() const { return mBypass; }
  double getFadeLevel() const { return mFadeLevel; }
  double getFadeStep() const { return mFadeStep; }

 protected:
  // One crossfade step, taken after the sample that used the current level.
  void advanceFade() {
    if (isFading()) mFadeLevel = fadedOn(mFadeLevel);
  }
  // The steps of samples a unit leaves alone, as its settings have it
  // there: a switch lands on time whether or not the unit works, and is
  // not heard once a setting lets it work again.
  void advanceFade(int samples) {
    for (int i = 0; i < samples && isFading(); ++i) advanceFade();
  }
  bool isFading() const { return mFadeLevel > 0.0 && mFadeLevel < 1.0; }
  // The level a running fade steps on to from level.
  double fadedOn(double level) const { return std::min(1.0, std::max(0.0, level + mFadeStep)); }
  // True once a bypassed unit has faded fully out and can leave its signal alone.
  bool isFadedOut() const { return mBypass && mFadeLevel <= 0.0; }
  // The frames of a block of n before the bypass fade has the unit faded
  // out: it works on those alone, and from the frame it is out on stands
  // still, as over a block that starts there, wherever the host's blocks
  // fall.
  int framesBeforeFadedOut(int n) const {
    if (!mBypass) return n;
    double level = mFadeLevel;
    for (int i = 0; i < n; ++i) {
      if (level <= 0.0) return i;
      if (level < 1.0) level = fadedOn(level);
    }
    return n;
  }
  // The frames of a block of n that a unit made for blocks of at most
  // blockSize works on: none of a longer block, and those before it is
  // faded out.
  int framesToWork(int n, int blockSize) const { return n > blockSize ? 0 : framesBeforeFadedOut(n); }
  // The fade's step at this rate.
  double fadeIncrement() const;
  // The crossfade lasts this long instead, and a switch while it runs turns
  // it round: for units whose output a tail's DC rides on, which must move
  // no faster than dump/expand's high-pass follows.
  void setBypassFadeSeconds(double seconds) {
    mBypassFadeSeconds = seconds;
    if (mFadeStep != 0.0) mFadeStep = std::copysign(fadeIncrement(), mFadeStep);
  }

  double mSampleRate = ConstantsD::kDefaultSampleRate;
  bool mBypass = false;
  double mFadeLevel = 1.0;
  double mFadeStep = 0.0;
  // 0 for the 200 samples at 44.1 kHz.
  double mBypassFadeSeconds = 0.0;
};

}  // namespace Quillvane
