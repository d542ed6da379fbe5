/*
 * Counts the trailing frames in which both channels are exactly zero, carrying the count across
 * all-zero blocks up to kTop, and sizes the swing-gap window in frames from the rate.
 */
#include "instrument/EffectStages.h"

#include <algorithm>
#include <cmath>

void LevelCutWatch::setSampleRate(double sampleRate) { mWindowFrames = std::llround(kSwingGapSeconds * sampleRate); }

void LevelCutWatch::watch(double* const* channels, int frames) {
  int sounding = frames;
  while (sounding > 0 && channels[0][sounding - 1] == 0.0 && channels[1][sounding - 1] == 0.0) --sounding;
  mSilentFrames = sounding > 0 ? frames - sounding : std::min(mSilentFrames + frames, kTop);
}
