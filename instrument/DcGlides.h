#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/DcFollow.h"
#include "program/VstParameters.h"

// The knobs that move a DC a tail can ride on (ChangeHeard::kMovesDc)
// reach the sound in small steps along a straight line, over no less than
// the time dump/expand's high-pass follows a DC in, and at most a third of
// their range in that time: a knob's DC can change within a small part of
// its range (the distortion's hard overload near its top, the input drive
// between its clipper's blend and full clipping). Render thread only.
class DcGlides {
 public:
  // Seconds a glide takes at the least, and across the whole range.
  static constexpr double kLeastSeconds = Quillvane::kDcFollowSeconds;
  static constexpr double kFullRangeSeconds = 3 * Quillvane::kDcFollowSeconds;
  // Seconds between steps.
  static constexpr double kStepSeconds = 0.002;

  void setSampleRate(double sampleRate);

  // Glides the parameter from the value the sound has now to target, from
  // wherever a glide of it stands; a step is due at the next frame.
  void start(Quillvane::Synth::eVstParameters p, double from, double target);
  bool gliding(Quillvane::Synth::eVstParameters p) const { return (mGliding[p / 64] >> (p % 64)) & 1; }
  bool any() const;
  // The parameter's target, where the glide ends.
  double target(Quillvane::Synth::eVstParameters p) const { return mTarget[p]; }
  void stop(Quillvane::Synth::eVstParameters p);

  // Frames until the next step is due: a block ends there. Only while any
  // glides.
  int framesToStep() const { return mFramesToStep; }
  // When a step is due now, apply(p, value) for every glide's next value,
  // in parameter order.
  template <class Apply>
  void takeDueStep(Apply apply);
  void passed(int frames) { mFramesToStep -= frames; }

 private:
  static constexpr int kWords = (Quillvane::Synth::kNumParameters + 63) / 64;
  // The most a step moves a knob.
  static constexpr double kMaxStep = kStepSeconds / kFullRangeSeconds;

  int mStepFrames = 1;
  int mFramesToStep = 0;
  uint64_t mGliding[kWords] = {};
  double mValue[Quillvane::Synth::kNumParameters] = {};
  double mTarget[Quillvane::Synth::kNumParameters] = {};
  // How far each step of the glide moves the knob.
  double mStep[Quillvane::Synth::kNumParameters] = {};
};

template <class Apply>
void DcGlides::takeDueStep(Apply apply) {
  if (mFramesToStep > 0 || !any()) return;
  mFramesToStep = mStepFrames;
  for (int word = 0; word < kWords; ++word) {
    for (uint64_t rest = mGliding[word]; rest != 0; rest &= rest - 1) {
      const auto p = static_cast<Quillvane::Synth::eVstParameters>(word * 64 + __builtin_ctzll(rest));
      const double left = mTarget[p] - mValue[p];
      if (std::abs(left) <= mStep[p]) {
        mGliding[word] &= ~(uint64_t{1} << (p % 64));
        mValue[p] = mTarget[p];
      } else {
        mValue[p] += left > 0 ? mStep[p] : -mStep[p];
      }
      apply(p, mValue[p]);
    }
  }
}
