#pragma once

#include "engine/OnePoleSmoother.h"
#include "instrument/EffectChain.h"
#include "program/QVSynthProgram.h"

// The end of a sound's every block: output saturation, dry/wet, the bass
// layer's mix, volume and pan, each glide following its record value. The
// limiter and the meters come after it (OutputLimiter).
//
// Owned by a sound and run on the render thread.
class OutputStage {
 public:
  // The dry/wet glide's pole at 44.1 kHz; the other glides take the
  // engine's default smoothing factor.
  static constexpr double kDryWetSmoothFactor = 0.99;

  // How the stage reads its switches from the record.
  static bool solosBassLayer(double v) { return v == 1.0; }

  // The glides keep their times at the new rate; the first reset comes
  // before the first block.
  void setSampleRate(double sampleRate);
  // Every glide ends on its record value now.
  void settle(const Quillvane::QVSynthProgram& record);
  // The next block starts the glides as the first block of a new stage
  // does, so that values set before it are not heard gliding.
  void restart() {
    mMixStartsAtTargets = true;
    mSaturationStartsAtTarget = true;
  }

  // While "Output saturation" is above 0; its glide stands still otherwise.
  void saturate(const Quillvane::QVSynthProgram& record, double** channels, int frames);
  // Dry/wet against the voices' dry mix, then the bass layer, volume and pan.
  void mix(const Quillvane::QVSynthProgram& record, double** channels, double* const* dry, const double* bass,
           int frames);
  // Whether anything that a path gives on reaches the output: the glides
  // that weigh it have not come to rest at 0, and bass solo leaves the wet
  // signal in.
  bool letsThrough(EffectChain::Path path, const Quillvane::QVSynthProgram& record) const;

  Quillvane::OnePoleSmoother mBassAmountSmoother;
  Quillvane::OnePoleSmoother mPanSmoother;
  Quillvane::OnePoleSmoother mSaturationSmoother;
  Quillvane::OnePoleSmoother mVolumeSmoother;
  Quillvane::OnePoleSmoother mDryWetSmoother;

 private:
  // The first block starts the four mix glides on their targets, and the
  // saturation's first run its glide: from 0 a fresh instance's first note
  // would fade in from the left.
  bool mMixStartsAtTargets = true;
  bool mSaturationStartsAtTarget = true;
};
