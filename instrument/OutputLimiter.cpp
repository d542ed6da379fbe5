/*
 * Clamps both channels of a block to a bound chosen by the record's limit switch, turning NaN and
 * float-subnormal samples into 0, and keeps running per-channel peaks for the editor to read and
 * reset. limitAndMeter limits first, so the meters show the limited signal. The peaks and the
 * reset flag are relaxed atomics, so the editor reads them while a block runs.
 */
#include "instrument/OutputLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "program/VstParameters.h"

namespace {

// Below this a sample would reach the host's single-precision buffer as a
// subnormal number.
constexpr double kSilenceFloor = std::numeric_limits<float>::min();

}  // namespace

void OutputLimiter::limit(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  // Example: switch at 1.0 clamps to ±0.99; at 0.0 to ±3.16227, about 10 dB above full scale.
  const double upper = limits(record[Quillvane::Synth::LimitOutput]) ? kLimitOnBound : kLimitOffBound;
  const double lower = -upper;
  auto limitSample = [upper, lower](double x) {
    // A host never receives NaN, nor a number too small for its floats.
    if (std::isnan(x) || std::fabs(x) < kSilenceFloor) return 0.0;
    return x > upper ? upper : (x < lower ? lower : x);
  };
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < frames; ++i) channels[c][i] = limitSample(channels[c][i]);
  }
}

void OutputLimiter::limitAndMeter(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  limit(record, channels, frames);
  // The peaks carry over from earlier blocks and only grow until a reset.
  double peakLeft = mPeakLeft.load(std::memory_order_relaxed);
  double peakRight = mPeakRight.load(std::memory_order_relaxed);
  for (int i = 0; i < frames; ++i) {
    peakLeft = std::max(peakLeft, std::fabs(channels[0][i]));
    peakRight = std::max(peakRight, std::fabs(channels[1][i]));
  }
  // Tested after this block's maxima, so a reset drops this block's peak too and metering restarts
  // from 0 with the next block.
  if (mResetPeaks.exchange(false, std::memory_order_relaxed)) peakLeft = peakRight = 0.0;
  mPeakLeft.store(peakLeft, std::memory_order_relaxed);
  mPeakRight.store(peakRight, std::memory_order_relaxed);
}

// One reading for both channels: the louder of the two.
double OutputLimiter::peak() const {
  return std::max(mPeakLeft.load(std::memory_order_relaxed), mPeakRight.load(std::memory_order_relaxed));
}
