#include "effects/RingModulator.h"

#include <algorithm>
#include <cmath>

namespace Quillvane {

RingModulator::RingModulator() : mPhaseIncrement(1.0 / mSampleRate) { setBypassFadeSeconds(kDcFollowSeconds); }

void RingModulator::init() {
  mWaveformSet = kRingSine;
  mCarrierFade.land(mWaveformSet);
  mPhase = 0.0;
  mPhaseIncrement = 1.0 / mSampleRate;
  mSmoothedAmount.setPole(defaultSmoothPole(mSampleRate));
}

void RingModulator::setSampleRate(double rate) {
  AudioProcessingUnit::setSampleRate(rate);
  updateIncrement();
  mSmoothedAmount.setPole(defaultSmoothPole(rate));
  mCarrierFade.setSampleRate(rate);
}

void RingModulator::settle() {
  AudioProcessingUnit::settle();
  mSmoothedAmount.jumpTo(mAmount);
  mCarrierFade.land(mWaveformSet);
}

void RingModulator::restartCarrier() {
  mPhase = 0.0;
  mCarrierFade.land(mWaveformSet);
}

void RingModulator::setFrequency(double v) {
  mFrequency = v;
  updateIncrement();
}

void RingModulator::updateIncrement() {
  mPhaseIncrement = mFrequency / mSampleRate * mMaxFrequency * ConstantsD::k2_Pi;
}

void RingModulator::setWaveform(double x) {
  mWaveformSet = waveformOf(x);
}

const char* RingModulator::getWaveformText() const {
  switch (mWaveformSet) {
    case kRingPulse: return "Pulse";
    case kRingSaw: return "Saw";
    case kRingSine2: return "Sine2";
    case kRingSine3: return "Sine3";
    default: return "Sine";
  }
}

double RingModulator::carrier(unsigned waveform) const {
  const double p = mPhase;
  switch (waveform) {
    case kRingPulse:
      return p < ConstantsD::kPi ? 1.0 : -1.0;
    case kRingSaw: {
      const double q = p / ConstantsD::k2_Pi;
      return q < 0.5 ? 2.0 * q : 2.0 * q - 2.0;
    }
    case kRingSine2:
      return (std::sin(p) + std::sin(-2.0 * p)) * 0.5;
    case kRingSine3:
      return (std::sin(2.0 * p) - std::sin(p) + std::sin(4.0 * p)) * 0.3;
    default:
      return std::sin(p);
  }
}

double RingModulator::nextCarrier() {
  mCarrierFade.follow(mWaveformSet);
  if (!mCarrierFade.running()) return carrier(mCarrierFade.playing());
  const double mixed = mCarrierFade.mix(carrier(mCarrierFade.playing()), carrier(mCarrierFade.left()));
  mCarrierFade.advance();
  return mixed;
}

void RingModulator::modulate(double** channels, int n) {
  n = framesBeforeFadedOut(n);
  if (n < 1) return;
  // The phase and the glide wait while the effect is silent.
  if (mFrequency == 0.0 || mAmount == 0.0) {
    advanceFade(n);
    return;
  }
  double* left = channels[0];
  double* right = channels[1];
  for (int i = 0; i < n; ++i) {
    const double w = nextCarrier();
    const double g = mFadeLevel * mSmoothedAmount.step(mAmount);
    advanceFade();
    // Silence in gives silence out, and the carrier stands still there, as
    // it does while the effect is silent: a sound out of silence meets it
    // where the last one left it, whatever its rate was meanwhile.
    if (left[i] == 0.0 && right[i] == 0.0) continue;
    left[i] = (1.0 - g) * left[i] + g * left[i] * w;
    right[i] = (1.0 - g) * right[i] + g * right[i] * w;
    mPhase = std::fmod(mPhase + mPhaseIncrement, ConstantsD::k2_Pi);
  }
}

double RingModulator::largestGain() const {
  // With a carrier no larger than 1, a blend g gains at most |1 - g| + |g|,
  // whose largest over the amounts the glide and the fade pass lies at an end.
  const double low = std::min({0.0, mAmount, mSmoothedAmount.state});
  const double high = std::max({0.0, mAmount, mSmoothedAmount.state});
  auto gain = [](double g) { return std::fabs(1.0 - g) + std::fabs(g); };
  return std::max(gain(low), gain(high));
}

double RingModulator::modulate(double x) const {
  if (mBypass || mFrequency == 0.0 || mAmount == 0.0) return x;
  return (1.0 - mAmount) * x + mAmount * x * std::sin(mPhase);
}

}  // namespace Quillvane
