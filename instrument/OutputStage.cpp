#include "instrument/OutputStage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AtanDrive.h"
#include "program/VstParameters.h"

using Quillvane::ConstantsD;
using namespace Quillvane::Synth;

namespace {

// Below this a sample would reach the host's single-precision buffer as a
// subnormal number.
constexpr double kSilenceFloor = std::numeric_limits<float>::min();

}  // namespace

void OutputStage::setSampleRate(double sampleRate) {
  for (Quillvane::OnePoleSmoother* s : {&mBassAmountSmoother, &mPanSmoother, &mSaturationSmoother, &mVolumeSmoother}) {
    s->setPole(Quillvane::defaultSmoothPole(sampleRate));
  }
  mDryWetSmoother.setPole(Quillvane::poleAtRate(kDryWetSmoothFactor, sampleRate));
}

void OutputStage::settle(const Quillvane::QVSynthProgram& record) {
  mDryWetSmoother.jumpTo(record[DryWet]);
  mBassAmountSmoother.jumpTo(record[BassLayerAmount]);
  mVolumeSmoother.jumpTo(record[Volume]);
  mPanSmoother.jumpTo(record[Pan]);
  mSaturationSmoother.jumpTo(record[Saturation]);
}

void OutputStage::saturate(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  const double saturation = record[Saturation];
  if (mMixStartsAtTargets) {
    mDryWetSmoother.jumpTo(record[DryWet]);
    mBassAmountSmoother.jumpTo(record[BassLayerAmount]);
    mVolumeSmoother.jumpTo(record[Volume]);
    mPanSmoother.jumpTo(record[Pan]);
    mMixStartsAtTargets = false;
  }
  if (!(saturation > 0.0)) return;
  if (mSaturationStartsAtTarget) {
    mSaturationSmoother.jumpTo(saturation);
    mSaturationStartsAtTarget = false;
  }
  double* left = channels[0];
  double* right = channels[1];
  for (int i = 0; i < frames; ++i) {
    const double s = mSaturationSmoother.step(saturation);
    const double drive = ConstantsD::kGlobalSaturationFactor * s;
    left[i] = Quillvane::atanDrive(left[i], drive);
    right[i] = Quillvane::atanDrive(right[i], drive);
  }
}

void OutputStage::mix(const Quillvane::QVSynthProgram& record, double** channels, double* const* dry,
                      const double* bass, int frames) {
  double* left = channels[0];
  double* right = channels[1];

  const double dryWet = record[DryWet];
  for (int i = 0; i < frames; ++i) {
    const double w = mDryWetSmoother.step(dryWet);
    left[i] = left[i] * w + dry[0][i] * (1.0 - w);
    right[i] = right[i] * w + dry[1][i] * (1.0 - w);
  }

  const double bassAmount = record[BassLayerAmount];
  const bool bassSolo = solosBassLayer(record[BassLayerSolo]);
  for (int i = 0; i < frames; ++i) {
    const double b = bass[i] * mBassAmountSmoother.step(bassAmount);
    if (bassSolo) {
      left[i] = right[i] = b;
    } else {
      left[i] += b;
      right[i] += b;
    }
  }

  const double volume = record[Volume];
  const double pan = record[Pan];
  for (int i = 0; i < frames; ++i) {
    const double v = mVolumeSmoother.step(volume);
    const double p = mPanSmoother.step(pan);
    if (p < 0.5) {
      left[i] *= v;
      right[i] *= (p + p) * v;
    } else {
      left[i] *= ((p - 0.5) * -2.0 + 1.0) * v;
      right[i] *= v;
    }
  }
}

void OutputStage::limitAndMeter(const Quillvane::QVSynthProgram& record, double** channels, int frames) {
  const double upper = limits(record[LimitOutput]) ? kLimitOnBound : kLimitOffBound;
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

bool OutputStage::letsThrough(EffectChain::Path path, const Quillvane::QVSynthProgram& record) const {
  auto restsAtZero = [](const Quillvane::OnePoleSmoother& glide, double target) {
    return target == 0.0 && glide.restsAt(0.0);
  };
  if (restsAtZero(mVolumeSmoother, record[Volume])) return false;
  if (path == EffectChain::kBassPath) return !restsAtZero(mBassAmountSmoother, record[BassLayerAmount]);
  return !solosBassLayer(record[BassLayerSolo]) && !restsAtZero(mDryWetSmoother, record[DryWet]);
}

double OutputStage::peak() const {
  return std::max(mPeakLeft.load(std::memory_order_relaxed), mPeakRight.load(std::memory_order_relaxed));
}
