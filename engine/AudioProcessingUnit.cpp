/*
 * Keeps a unit's crossfade step matched to its sample rate and fade time, and starts the bypass
 * crossfade when the flag changes, or reverses one already running.
 */
#include "engine/AudioProcessingUnit.h"

#include <cmath>

#include "engine/ReferenceRate.h"

namespace Quillvane {

void AudioProcessingUnit::setSampleRate(double rate) {
  mSampleRate = rate;
  if (mFadeStep != 0.0) mFadeStep = std::copysign(fadeIncrement(), mFadeStep);
}

void AudioProcessingUnit::setBypass(bool bypass) {
  const double step = fadeIncrement();
  // A fade that turns round keeps its level and only flips direction. Otherwise the level starts
  // one step in from the end it leaves.
  const bool turnsRound = mBypassFadeSeconds > 0.0 && isFading();
  mBypass = bypass;
  if (!turnsRound) mFadeLevel = bypass ? 1.0 - step : step;
  mFadeStep = bypass ? -step : step;
}

double AudioProcessingUnit::fadeIncrement() const {
  if (mBypassFadeSeconds > 0.0) return 1.0 / (mBypassFadeSeconds * mSampleRate);
  return kFadeInc * referenceRatio(mSampleRate);
}

}  // namespace Quillvane
