#pragma once

#include "effects/DcFollow.h"
#include "engine/AudioProcessingUnit.h"
#include "engine/OnePoleSmoother.h"
#include "engine/SettingFade.h"
#include "program/NormalisedSelector.h"

namespace Quillvane {

// Multiplies the signal by a free-running carrier of one of five shapes and
// blends the product with the dry signal by a smoothed amount. A carrier
// that runs slowly holds the DC a tail rides on by its value, so a change of
// shape fades from the old carrier to the new over the time dump/expand's
// high-pass follows a DC in; a change back turns it round, any other waits
// for it to end. The bypass fades as long.
class RingModulator : public AudioProcessingUnit {
 public:
  enum eRingModulatorWaveform { kRingSine = 0, kRingPulse, kRingSaw, kRingSine2, kRingSine3 };

  static constexpr double kMaxRingRate = 4000.0;

  RingModulator();

  void init();
  void setSampleRate(double rate) override;
  // Normalised frequency, scaled by the maximum frequency; not clamped.
  void setFrequency(double v);
  // Takes effect at the next setFrequency or setSampleRate.
  void setMaxFrequency(double hz) { mMaxFrequency = hz; }
  void setAmount(double v) { mAmount = v; }
  void setWaveform(double x);
  // The carrier shape a selector's value picks.
  static unsigned waveformOf(double x) { return static_cast<unsigned>(clampedSelectorIndex(x, kRingSine3)); }
  // The amount's glide, the carrier's fade and the bypass fade end on their
  // targets at once.
  void settle() override;
  // The carrier starts again from its first phase, in the shape set.
  void restartCarrier();

  double getMaxFrequency() const { return mMaxFrequency; }
  double getFrequency() const { return mFrequency; }
  double getAmount() const { return mAmount; }
  double getWaveform() const { return selectorValue(mWaveformSet, kRingSine3); }
  const char* getWaveformText() const;
  double getPhaseIncrement() const { return mPhaseIncrement; }
  double getPhase() const { return mPhase; }

  // The largest size of what it gives out over what it is fed, along the
  // amount's glide.
  double largestGain() const;

  void modulate(double** channels, int n);
  // One sample at the current phase and unsmoothed amount; changes nothing.
  double modulate(double x) const;

 private:
  double carrier(unsigned waveform) const;
  // The carrier for this sample, the fade between shapes moved on by it.
  double nextCarrier();
  void updateIncrement();

  double mMaxFrequency = kMaxRingRate;
  double mFrequency = 0.1;
  double mAmount = 0.0;
  double mPhase = 0.0;
  double mPhaseIncrement;
  unsigned mWaveformSet = kRingSine;
  // The shape the carrier plays, and the one it fades out.
  SettingFade<unsigned> mCarrierFade{kDcFollowSeconds, kRingSine};
  OnePoleSmoother mSmoothedAmount;
};

}  // namespace Quillvane
