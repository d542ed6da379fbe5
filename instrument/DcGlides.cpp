/*
 * Sets each glide's step size and step spacing, tracking gliding parameters as one bit each.
 */
#include "instrument/DcGlides.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using Quillvane::Synth::eVstParameters;

void DcGlides::setSampleRate(double sampleRate) {
  // Whole frames, at least one: 0.002 s at 48000 Hz is 96 frames.
  mStepFrames = std::max(1, static_cast<int>(std::lround(kStepSeconds * sampleRate)));
}

void DcGlides::start(eVstParameters p, double from, double target) {
  if (!any()) mFramesToStep = 0;
  mGliding[p / 64] |= uint64_t{1} << (p % 64);
  mValue[p] = from;
  mTarget[p] = target;
  // Sized so any distance takes kLeastSeconds, capped at kMaxStep.
  mStep[p] = std::min(std::abs(target - from) * kStepSeconds / kLeastSeconds, kMaxStep);
}

bool DcGlides::any() const {
  return std::any_of(std::begin(mGliding), std::end(mGliding), [](uint64_t word) { return word != 0; });
}

void DcGlides::stop(eVstParameters p) { mGliding[p / 64] &= ~(uint64_t{1} << (p % 64)); }
