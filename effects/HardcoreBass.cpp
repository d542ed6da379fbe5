/*
 * Splits the input into a high-passed copy and a band-passed bass copy, optionally saturates the
 * bass, and mixes both back into the signal in place. The constructor sets up both Butterworth
 * designs and settles them. setSampleRate and the two frequency setters push new values into those
 * designs. process reads the three amounts once per block and scales both path weights by the
 * shared bypass fade level, which moves on each frame.
 */
#include "effects/HardcoreBass.h"

#include <algorithm>
#include <cmath>

#include "dsp/Butterworth.h"
#include "engine/AtanDrive.h"

namespace Quillvane {

namespace {

constexpr double kDriveRange = 4.44;

}  // namespace

HardcoreBass::HardcoreBass() : mHighPassed(mBlockSize), mBass(mBlockSize) {
  mHighPass = makeSmoothedDesign<Dsp::Butterworth::Design::HighPass<2>, Dsp::DirectFormI>();
  mBandPass = makeSmoothedDesign<Dsp::Butterworth::Design::BandPass<2>, Dsp::DirectFormI>();
  mHighPassParams = mHighPass->getDefaultParams();
  mBandPassParams = mBandPass->getDefaultParams();
  setParam(*mHighPass, mHighPassParams, Dsp::idOrder, 2.0);
  setParam(*mHighPass, mHighPassParams, Dsp::idFrequency, mHighPassFrequency);
  setParam(*mBandPass, mBandPassParams, Dsp::idOrder, 2.0);
  setParam(*mBandPass, mBandPassParams, Dsp::idFrequency, mCenterFrequency);
  setParam(*mBandPass, mBandPassParams, Dsp::idBandwidthHz, kBandWidth);
  mHighPass->setParams(mHighPassParams);
  mBandPass->setParams(mBandPassParams);
  // Settles both filters only after their parameters are applied, so they start from rest at the
  // configured cutoffs.
  reset();
}

HardcoreBass::~HardcoreBass() = default;

void HardcoreBass::setSampleRate(double sampleRate) {
  AudioProcessingUnit::setSampleRate(sampleRate);
  applyParam(*mHighPass, mHighPassParams, Dsp::idSampleRate, sampleRate);
  applyParam(*mBandPass, mBandPassParams, Dsp::idSampleRate, sampleRate);
}

void HardcoreBass::setBlockSize(int n) {
  // The buffers only grow: a smaller request keeps the larger buffers and the larger mBlockSize.
  if (n <= mBlockSize) return;
  mBlockSize = n;
  mHighPassed.grow(n);
  mBass.grow(n);
}

void HardcoreBass::reset() {
  resetSettled(*mHighPass, mSampleRate);
  resetSettled(*mBandPass, mSampleRate);
}

void HardcoreBass::setBassHPFrequency(double x) {
  // Maps 0..1 to 20..80 Hz; x = 0.5 gives 50 Hz.
  mHighPassFrequency = 20.0 + 60.0 * x;
  applyParam(*mHighPass, mHighPassParams, Dsp::idFrequency, mHighPassFrequency);
}

void HardcoreBass::setBassCenterFrequency(double x) {
  // Maps 0..1 to 100..200 Hz; x = 0.5 gives 150 Hz.
  mCenterFrequency = 100.0 + 100.0 * x;
  applyParam(*mBandPass, mBandPassParams, Dsp::idFrequency, mCenterFrequency);
}

// a = 0.5 gives about -6.02 dB.
double HardcoreBass::getOldBassAmountDb() const { return 20.0 * std::log10(1.0 - mHighPassAmount); }

// b = 0.5 gives about -6.02 dB, and b = 1 gives 0 dB.
double HardcoreBass::getBassAmountdB() const { return 20.0 * std::log10(mBassAmount); }

void HardcoreBass::process(double** channels, int n) {
  // The frame count goes through framesToWork with the buffer size, and nothing runs when fewer
  // than one frame remains.
  n = framesToWork(n, mBlockSize);
  if (n < 1) return;
  const double a = mHighPassAmount;
  const double b = mBassAmount;
  const double c = mSaturationAmount;
  // Both copies are taken before any filtering, so each path starts from the dry input.
  mHighPassed.copyFrom(channels, n);
  mBass.copyFrom(channels, n);
  // Up to half the amount the copy mixed back stays unfiltered.
  if (a > 0.5) mHighPass->process(n, mHighPassed.channels());
  if (b > 0.0) {
    mBandPass->process(n, mBass.channels());
    if (c > 0.0) {
      // c = 0.5 gives a drive of 2.22 into atanDrive.
      const double drive = kDriveRange * c;
      for (double* samples : {mBass.left(), mBass.right()}) {
        for (int i = 0; i < n; ++i) samples[i] = atanDrive(samples[i], drive);
      }
    }
  }

  // Only the first two channels are read and written.
  double* left = channels[0];
  double* right = channels[1];
  const double* hpL = mHighPassed.left();
  const double* hpR = mHighPassed.right();
  const double* bassL = mBass.left();
  const double* bassR = mBass.right();
  for (int i = 0; i < n; ++i) {
    // The fade scales both path weights rather than crossfading the result.
    const double f = mFadeLevel;
    if (a > 0.0) {
      // With a = 1 and f = 1 the output is wholly the high-passed copy; with a = 0.3 and an
      // unfiltered copy, 0.7 dry plus 0.3 copy leaves the input unchanged.
      const double k = a * f;
      left[i] = (1.0 - k) * left[i] + k * hpL[i];
      right[i] = (1.0 - k) * right[i] + k * hpR[i];
    }
    if (b > 0.0) {
      left[i] += b * f * bassL[i];
      right[i] += b * f * bassR[i];
    }
    // Moves the fade once per frame, so both channels of a frame share one level.
    advanceFade();
  }
}

}  // namespace Quillvane
