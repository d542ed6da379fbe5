#pragma once

#include <algorithm>
#include <limits>

namespace Quillvane {

// Bounds on a stereo signal from some moment on: on its largest sample, and
// on its size, the root of the sum of its squares on either channel. A
// sound that dies away has a finite size however long it rings; a stage
// that feeds back on itself can be bounded by what comes in as a whole
// where no bound on its gain from sample to sample is known.
struct SignalBound {
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  double peak = 0.0;
  double size = 0.0;

  // Any signal at all.
  static SignalBound unbounded() { return {kUnbounded, kUnbounded}; }

  bool isSilent() const { return peak == 0.0; }
  // Through a stage that gives out at most gain times what it is fed, by
  // largest sample and by size alike; nothing stays nothing.
  SignalBound times(double gain) const { return {scaled(peak, gain), scaled(size, gain)}; }
  SignalBound operator+(const SignalBound& other) const { return {peak + other.peak, size + other.size}; }
  // No sample is larger than the size of the whole.
  SignalBound tightened() const { return {std::min(peak, size), size}; }

 private:
  static double scaled(double value, double gain) { return value == 0.0 ? 0.0 : value * gain; }
};

}  // namespace Quillvane
