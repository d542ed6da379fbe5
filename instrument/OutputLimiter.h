#pragma once

#include <atomic>

#include "program/QVSynthProgram.h"

// The very end of every block, after whatever sounds the sound core mixed:
// the limiter, then the peak meters. Each sound is limited on its own too,
// by its own setting, so that the setting of another cannot let it through
// louder.
//
// Owned by the sound core and run on the render thread. The peaks are the
// exception: the editor's thread reads them and asks for their reset.
class OutputLimiter {
 public:
  static constexpr double kLimitOnBound = 0.99;
  // Kept with five decimals, not as the square root of 10.
  static constexpr double kLimitOffBound = 3.16227;

  // How the limiter reads its switch from the record.
  static bool limits(double v) { return v > 0.0; }

  // The limiter alone.
  static void limit(const Quillvane::QVSynthProgram& record, double** channels, int frames);
  // The limiter, then the peaks; a reset asked for drops them after this block.
  void limitAndMeter(const Quillvane::QVSynthProgram& record, double** channels, int frames);

  // Any thread.
  double peak() const;
  void requestPeakReset() { mResetPeaks.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<double> mPeakLeft{0.0};
  std::atomic<double> mPeakRight{0.0};
  std::atomic<bool> mResetPeaks{false};
};
