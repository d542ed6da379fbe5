#include "effects/DumpExpand.h"

#include <algorithm>
#include <cmath>

#include "dsp/ChebyshevI.h"

namespace Quillvane {

namespace {

// At 44.1 kHz the top of the sweep stops at 21 kHz; other rates sound as
// 44.1 kHz does.
constexpr double kTopCap = 21000.0;

}  // namespace

DumpExpand::DumpExpand() : mScratch(mBlockSize) {
  mLowPass = makeSmoothedDesign<Dsp::ChebyshevI::Design::LowPass<2>, Dsp::DirectFormI>();
  mHighPass = makeSmoothedDesign<Dsp::ChebyshevI::Design::HighPass<2>, Dsp::DirectFormI>();
  mLowPass->setParams(mLowPass->getDefaultParams());
  mHighPass->setParams(mHighPass->getDefaultParams());
  mHighPassParams = mHighPass->getParams();
  // The order and frequency go into the working copies, and applyParam only passes them on when
  // they differ from what the design holds.
  setParam(*mHighPass, mHighPassParams, Dsp::idOrder, 2.0);
  applyParam(*mHighPass, mHighPassParams, Dsp::idFrequency, mHighPassHz);
  mLowPassParams = mLowPass->getParams();
  setParam(*mLowPass, mLowPassParams, Dsp::idOrder, 2.0);
  applyParam(*mLowPass, mLowPassParams, Dsp::idFrequency, mLowPassHz);
  // Resetting here makes each design jump past the glide from its default parameters, so it does
  // not start out ringing.
  reset();
}

DumpExpand::~DumpExpand() = default;

void DumpExpand::setSampleRate(double sampleRate) {
  AudioProcessingUnit::setSampleRate(sampleRate);
  setParam(*mHighPass, mHighPassParams, Dsp::idSampleRate, sampleRate);
  setParam(*mLowPass, mLowPassParams, Dsp::idSampleRate, sampleRate);
  applyCutoffs();
}

void DumpExpand::applyCutoffs() {
  // applyCutoffs reads mSampleRate, so callers that change the rate set it first.
  applyParam(*mHighPass, mHighPassParams, Dsp::idFrequency, frequencyAtRate(mHighPassHz, mSampleRate));
  applyParam(*mLowPass, mLowPassParams, Dsp::idFrequency, frequencyAtRate(mLowPassHz, mSampleRate));
}

void DumpExpand::setBlockSize(int n) {
  // Requests no larger than the current size are ignored, so the scratch buffers only grow.
  if (n <= mBlockSize) return;
  mBlockSize = n;
  mScratch.grow(n);
}

void DumpExpand::reset() {
  resetSettled(*mHighPass, mSampleRate);
  resetSettled(*mLowPass, mSampleRate);
}

void DumpExpand::restart() {
  reset();
  mHighPass->restart();
  mLowPass->restart();
}

void DumpExpand::settle() {
  AudioProcessingUnit::settle();
  mHighPass->settle();
  mLowPass->settle();
}

void DumpExpand::setDumpExpand(double x) {
  mKnob = std::max(0.0, std::min(1.0, x));
  auto cutoff = [](const Dsp::Filter& design, double control) {
    return std::min(kTopCap, nativeValue(design, Dsp::idFrequency, control));
  };
  // For a knob of 0.75, the low-pass control is min(1, 1.5) = 1, fully open, and the high-pass
  // control is 0.5. Below the centre, the high-pass value is computed but that design does not
  // run.
  mHighPassHz = cutoff(*mHighPass, std::min(1.0, 2.0 * (mKnob - 0.5)));
  mLowPassHz = cutoff(*mLowPass, std::min(1.0, 2.0 * mKnob));
  mHighPassParams = mHighPass->getParams();
  mLowPassParams = mLowPass->getParams();
  applyCutoffs();
}

bool DumpExpand::holdsSound() const {
  return !isFadedOut() && (mLowPass->holdsSignal() || (expands() && mHighPass->holdsSignal()));
}

void DumpExpand::emptyWhatItKeepsOut() {
  if (isFadedOut()) mLowPass->reset();
  if (isFadedOut() || !expands()) mHighPass->reset();
}

SignalBound DumpExpand::givesOut(const SignalBound& fed) const {
  if (isFadedOut()) return fed;
  SignalBound held = heldBy(*mLowPass);
  double gain = mLowPass->gainBound();
  if (expands()) {
    const double highPassGain = mHighPass->gainBound();
    // In series, the low-pass history also passes through the high-pass gain, and the high-pass's
    // own history adds to it.
    held = held.times(highPassGain) + heldBy(*mHighPass);
    gain *= highPassGain;
  }
  // The fed signal is scaled by at least 1, because the dry path passes it unchanged while the
  // bypass fades.
  return held + fed.times(std::max(1.0, gain));
}

double DumpExpand::getDumpExpandFreq() const {
  const Dsp::Filter& design = activeDesign();
  return design.getParam(design.findParamId(Dsp::idFrequency));
}

double DumpExpand::getDumpExpandFreqResponse(double f) const { return std::abs(activeDesign().response(f)); }

void DumpExpand::updateGUIData(double* out, int n) const {
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    // Squaring x packs the points towards low frequencies and stays below half the rate. For
    // example, with n = 4 and i = 2, f = 0.125.
    out[i] = getDumpExpandFreqResponse(x * x * 0.5);
  }
  if (n >= 1 && mKnob > 0.5) out[n - 1] = 1.0;
}

void DumpExpand::process(double** channels, int n) {
  n = framesToWork(n, mBlockSize);
  if (n < 1) return;
  // The designs process the scratch copy, so the channels still hold the dry signal for the blend
  // below.
  mScratch.copyFrom(channels, n);
  mLowPass->process(n, mScratch.channels());
  if (expands()) mHighPass->process(n, mScratch.channels());

  double* left = channels[0];
  double* right = channels[1];
  const double* wetL = mScratch.left();
  const double* wetR = mScratch.right();
  for (int i = 0; i < n; ++i) {
    const double f = mFadeLevel;
    left[i] = (1.0 - f) * left[i] + f * wetL[i];
    right[i] = (1.0 - f) * right[i] + f * wetR[i];
    advanceFade();
  }
}

}  // namespace Quillvane
