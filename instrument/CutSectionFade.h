#pragma once

#include "effects/BitCrasher.h"
#include "effects/DcFollow.h"
#include "effects/Distortion.h"
#include "effects/FilterSettings.h"

// The distortion's memoryless stages in a row, the bit crusher, the gate and
// the curve, under a change of the crusher's depth or the gate's threshold.
// Those change what gets through by steps, and the curve after them can
// turn the least that gets through into full scale with a DC. So while such
// a change fades in, the section runs twice, under the settings before and
// under the new ones, and the two are mixed after the curve along a fade
// over the time dump/expand's high-pass follows a DC in. The three stages
// share it; threads as EffectStage says.
class CutSectionFade {
 public:
  CutSectionFade(Quillvane::BitCrasher& crusher, Quillvane::Distortion& distortion)
      : mCrusher(crusher), mDistortion(distortion), mSeen(settingsNow()) {}

  void setBlockSize(int frames) { mBefore.grow(frames); }
  void setSampleRate(double sampleRate) { mFade.setSampleRate(sampleRate); }
  // The fade ends at once on the settings as they are.
  void settle();

  // At the crusher, before it runs: a change since the last block starts a
  // fade, and while one runs the input is kept for the settings before.
  void enter(double* const* channels, int frames);
  bool running() const { return mFade.running(); }
  // The section's signal under the settings before, while the fade runs.
  double** before() {
    mBeforeChannels[0] = mBefore.left();
    mBeforeChannels[1] = mBefore.right();
    return mBeforeChannels;
  }
  double quantizationBefore() const { return mSettingsBefore.quantization; }
  double gateBefore() const { return mSettingsBefore.gate; }
  // visit(quantization, gate) for the settings the section may still run
  // under besides those set now: the last block's, from which a change not
  // yet run fades, and those the fade that runs started from.
  template <class Visit>
  void forEachSettingBefore(Visit visit) const {
    visit(mSeen.quantization, mSeen.gate);
    if (mFade.running()) visit(mSettingsBefore.quantization, mSettingsBefore.gate);
  }
  // After the curve: the two signals mixed along the fade.
  void leave(double** channels, int frames);

 private:
  struct Settings {
    double quantization;
    double gate;
  };
  Settings settingsNow() const { return {mCrusher.getQuantization(), mDistortion.getGate()}; }

  Quillvane::BitCrasher& mCrusher;
  Quillvane::Distortion& mDistortion;
  // As the last block ran, and as the fade started from.
  Settings mSeen;
  Settings mSettingsBefore{};
  Quillvane::DcFollowFade mFade;
  Quillvane::StereoScratch mBefore{0};
  double* mBeforeChannels[2] = {nullptr, nullptr};
};
