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

void OutputLimiter::limitAndMeter(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  const double upper = limits(record[Quillvane::Synth::LimitOutput]) ? kLimitOnBound : kLimitOffBound;
  const double lower = -upper;
  double peakLeft = mPeakLeft.load(std::memory_order_relaxed);
  double peakRight = mPeakRight.load(std::memory_order_relaxed);
  auto limitSample = [upper, lower](double x) {
    // A host never receives NaN, nor a number too small for its floats.
    if (std::isnan(x) || std::fabs(x) < kSilenceFloor) return 0.0;
    return x > upper ? upper : (x < lower ? lower : x);
  };
  for (int i = 0; i < frames; ++i) {
    const double left = channels[0][i] = limitSample(channels[0][i]);
    const double right = channels[1][i] = limitSample(channels[1][i]);
    if (std::fabs(left) > peakLeft) peakLeft = std::fabs(left);
    if (std::fabs(right) > peakRight) peakRight = std::fabs(right);
  }
  if (mResetPeaks.exchange(false, std::memory_order_relaxed)) peakLeft = peakRight = 0.0;
  mPeakLeft.store(peakLeft, std::memory_order_relaxed);
  mPeakRight.store(peakRight, std::memory_order_relaxed);
}

double OutputLimiter::peak() const {
  return std::max(mPeakLeft.load(std::memory_order_relaxed), mPeakRight.load(std::memory_order_relaxed));
}
