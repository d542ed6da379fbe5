#include "effects/FilterUnit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "dsp/ChebyshevI.h"
#include "dsp/RBJ.h"
#include "program/NormalisedSelector.h"

namespace Quillvane {

namespace {

constexpr double kBlendLimit = 0.44;
constexpr double kBlendScale = 2.272727272727273;  // 1 / kBlendLimit

// The level followers' time constant: short beside the period of the lowest
// notes, so that the gain follows their cancelling as it swings within each
// period. Over longer, their power ripples at twice their frequency, and near
// the null that ripple outweighs the mix it is set against.
constexpr double kFollowSeconds = 0.001;
// Power far below hearing, so that silence reads as no cancelling.
constexpr double kPowerFloor = 1e-20;

// The square of a fade's raise (raise2), held on one channel to what the
// design that plays on gives (kept) or the two designs crossfaded at equal
// power (a and b, weighed w and 1 - w), whichever is larger. The mix is
// never larger, so the raise stays at least 1.
double heldRaise2(double raise2, double kept, double a, double b, double w, double mix) {
  const double most2 = std::max(kept * kept, w * a * a + (1.0 - w) * b * b);
  const double mix2 = mix * mix;
  return most2 < raise2 * mix2 ? most2 / mix2 : raise2;
}

}  // namespace

FilterUnit::FilterUnit() : mBank1(selection1(0.0), mBlockSize), mBank2(selection2(0.0), mBlockSize) {
  setBypassFadeSeconds(kDcFollowSeconds);
  mFollowPole = std::exp(-1.0 / (kFollowSeconds * mSampleRate));
  mDesigns[kRbjHP] = makeSmoothedDesign<Dsp::RBJ::Design::HighPass, Dsp::DirectFormII>();
  mDesigns[kRbjLP] = makeSmoothedDesign<Dsp::RBJ::Design::LowPass, Dsp::DirectFormII>();
  mDesigns[kRbjBP1] = makeSmoothedDesign<Dsp::RBJ::Design::BandPass1, Dsp::DirectFormII>();
  mDesigns[kRbjBS] = makeSmoothedDesign<Dsp::RBJ::Design::BandStop, Dsp::DirectFormII>();
  mDesigns[kHP12] = makeSmoothedDesign<Dsp::ChebyshevI::Design::HighPass<4>, Dsp::DirectFormII>();
  mDesigns[kLP12] = makeSmoothedDesign<Dsp::ChebyshevI::Design::LowPass<4>, Dsp::DirectFormII>();
  mDesigns[kHP24] = makeSmoothedDesign<Dsp::ChebyshevI::Design::HighPass<4>, Dsp::DirectFormII>();
  mDesigns[kLP24] = makeSmoothedDesign<Dsp::ChebyshevI::Design::LowPass<4>, Dsp::DirectFormII>();
  for (auto& d : mDesigns) d->setParams(d->getDefaultParams());
  for (Design d : {kHP12, kLP12, kHP24, kLP24}) {
    Dsp::Params p = mDesigns[d]->getParams();
    applyParam(*mDesigns[d], p, Dsp::idOrder, d == kHP12 || d == kLP12 ? 2.0 : 4.0);
  }
  const Dsp::Filter& reference = *mDesigns[kHP12];
  mCutoffHz = reference.getParam(reference.findParamId(Dsp::idFrequency));
}

FilterUnit::~FilterUnit() = default;

void FilterUnit::setSampleRate(double sampleRate) {
  AudioProcessingUnit::setSampleRate(sampleRate);
  for (auto& d : mDesigns) {
    Dsp::Params p = d->getParams();
    setParam(*d, p, Dsp::idSampleRate, sampleRate);
    applyParam(*d, p, Dsp::idFrequency, frequencyAtRate(mCutoffHz, sampleRate));
    d->doSetTransitionSamples(samplesAtRate(referenceTransitionSamples(), sampleRate));
  }
  mMixSmoother.setPole(defaultSmoothPole(sampleRate));
  mDriveSmoother.setPole(defaultSmoothPole(sampleRate));
  mBank1.fade.setSampleRate(sampleRate);
  mBank2.fade.setSampleRate(sampleRate);
  mFollowPole = std::exp(-1.0 / (kFollowSeconds * sampleRate));
}

void FilterUnit::setBlockSize(int n) {
  if (n <= mBlockSize) return;
  mBlockSize = n;
  for (Bank* bank : {&mBank1, &mBank2}) {
    bank->output.grow(n);
    bank->leaving.grow(n);
  }
  mDry.grow(n);
}

void FilterUnit::reset() {
  for (auto& d : mDesigns) resetSettled(*d, mSampleRate, referenceTransitionSamples());
  settleBank(mBank1, selection1(mMode1));
  settleBank(mBank2, selection2(mMode2));
}

void FilterUnit::restart() {
  reset();
  for (auto& d : mDesigns) d->restart();
}

void FilterUnit::settle() {
  AudioProcessingUnit::settle();
  for (auto& d : mDesigns) d->settle();
  mMixSmoother.jumpTo(mMix);
  mDriveSmoother.jumpTo(mDrive);
  settleBank(mBank1, selection1(mMode1));
  settleBank(mBank2, selection2(mMode2));
}

void FilterUnit::settleBank(Bank& bank, Design picked) {
  if (!plays(bank, picked)) startFromSilence(picked);
  bank.fade.land(picked);
  bank.powerPlaying = bank.powerLeft = bank.crossPower = 0.0;
}

void FilterUnit::startFromSilence(Design picked) {
  resetSettled(*design(picked), mSampleRate, referenceTransitionSamples());
}

void FilterUnit::runBank(Bank& bank, Design picked, double* const* input, int n) {
  for (int from = 0; from < n;) {
    switch (bank.fade.follow(picked)) {
      case FadeTurn::kStarts:
        startFromSilence(picked);
        bank.playingIsNew = true;
        bank.powerPlaying = bank.powerLeft = bank.crossPower = 0.0;
        break;
      case FadeTurn::kTurnsRound:
        std::swap(bank.powerPlaying, bank.powerLeft);
        bank.playingIsNew = !bank.playingIsNew;
        break;
      case FadeTurn::kStays:
      case FadeTurn::kWaits: break;
    }
    // The design left runs no further than its fade, and a third design
    // that waits for the fade, which never steps, starts where it ends.
    const int length = bank.fade.runFrames(n - from);
    runStretch(bank, input, from, length);
    from += length;
  }
}

void FilterUnit::runStretch(Bank& bank, double* const* input, int from, int n) {
  double* in[2] = {input[0] + from, input[1] + from};
  double* out[2] = {bank.output.left() + from, bank.output.right() + from};
  std::copy(in[0], in[0] + n, out[0]);
  std::copy(in[1], in[1] + n, out[1]);
  design(bank.fade.playing())->process(n, out);
  if (!bank.fade.running()) return;
  double* leaving[2] = {bank.leaving.left(), bank.leaving.right()};
  std::copy(in[0], in[0] + n, leaving[0]);
  std::copy(in[1], in[1] + n, leaving[1]);
  design(bank.fade.left())->process(n, leaving);
  const double pole = mFollowPole;
  const double gain = 1.0 - pole;
  for (int i = 0; i < n; ++i) {
    const double w = bank.fade.weight();
    const double aL = out[0][i], aR = out[1][i];
    const double bL = leaving[0][i], bR = leaving[1][i];
    bank.powerPlaying = pole * bank.powerPlaying + gain * (aL * aL + aR * aR) + kPowerFloor;
    bank.powerLeft = pole * bank.powerLeft + gain * (bL * bL + bR * bR) + kPowerFloor;
    bank.crossPower = pole * bank.crossPower + gain * (aL * bL + aR * bR);
    // The mix's power at this weight, from what the designs gave: no lag
    // behind the weight, so a null as the fade crosses it is seen in time.
    // Where the two cancel, the mix is taken to the power it would have had
    // had they added as much as they cancel, at most the square of the level
    // between theirs; a straight fade there would dip to near silence.
    const double mixL = bank.fade.mix(aL, bL);
    const double mixR = bank.fade.mix(aR, bR);
    double g = 1.0;
    if (bank.crossPower < 0.0) {
      const double mixPower = w * w * bank.powerPlaying + (1.0 - w) * (1.0 - w) * bank.powerLeft +
                              2.0 * w * (1.0 - w) * bank.crossPower;
      const double cancelled = -4.0 * w * (1.0 - w) * bank.crossPower;
      double g2 = std::min(kMostFadeGain * kMostFadeGain, 1.0 + cancelled / std::max(mixPower, kPowerFloor));
      // The followers lag: where an onset meets the null they still read
      // designs that cancel, and its first samples, which pass mostly one
      // design, would be raised as much. The design picked counts only at
      // its share, since from silence it rings as the one held would not.
      g2 = heldRaise2(g2, bank.playingIsNew ? bL : aL, aL, bL, w, mixL);
      g2 = heldRaise2(g2, bank.playingIsNew ? bR : aR, aR, bR, w, mixR);
      g = std::sqrt(g2);
    }
    out[0][i] = g * mixL;
    out[1][i] = g * mixR;
    bank.fade.advance();
  }
  if (!bank.fade.running()) bank.powerPlaying = bank.powerLeft = bank.crossPower = 0.0;
}

int FilterUnit::referenceTransitionSamples() const {
  return mTransition == 2 ? 256 : mTransition == 0 ? 1024 : 512;
}

void FilterUnit::setCutoff(double x) {
  mCutoff = x;
  mCutoffHz = nativeValue(*mDesigns[kHP12], Dsp::idFrequency, x);
  applyCutoff();
}

void FilterUnit::applyCutoff() {
  const double hz = frequencyAtRate(mCutoffHz, mSampleRate);
  for (auto& d : mDesigns) {
    Dsp::Params p = d->getParams();
    applyParam(*d, p, Dsp::idFrequency, hz);
  }
}

void FilterUnit::setRezo(double x) {
  mRezo = x;
  for (auto& d : mDesigns) {
    const int index = FilterUti::getDefaultRezoId(d.get());
    if (index < 0) continue;
    Dsp::Params p = d->getParams();
    p[index] = d->getParamInfo(index).toNativeValue(x);
    applyParams(*d, p);
  }
}

void FilterUnit::setFilterTransition(double x) {
  const int transition = transitionOf(x);
  // The designs' glides would restart for the length they have.
  if (transition == mTransition) return;
  mTransition = transition;
  for (auto& d : mDesigns) d->doSetTransitionSamples(samplesAtRate(referenceTransitionSamples(), mSampleRate));
}

const char* FilterUnit::getFilterTransitionText() const {
  switch (mTransition) {
    case 0: return "Slow";
    case 1: return "Medium";
    default: return "Fast";
  }
}

FilterUnit::Design FilterUnit::selection1(double x) {
  switch (selectorIndex(x, 3)) {
    case kRbjHighPass: return kRbjHP;
    case kRbjBandPass1: return kRbjBP1;
    case kRbjBandStop: return kRbjBS;
    default: return kRbjLP;
  }
}

FilterUnit::Design FilterUnit::selection2(double x) {
  switch (selectorIndex(x, 3)) {
    case kHighPass24dB: return kHP24;
    case kLowPass12dB: return kLP12;
    case kLowPass24dB: return kLP24;
    default: return kHP12;
  }
}

Dsp::Filter* FilterUnit::getSelectedDSPFilter1(double x) { return design(selection1(x)); }
Dsp::Filter* FilterUnit::getSelectedDSPFilter2(double x) { return design(selection2(x)); }

bool FilterUnit::plays(const Bank& bank, Design d) {
  return bank.fade.anySounds([d](Design sounding) { return sounding == d; });
}

bool FilterUnit::runs(Design d) const { return !isFadedOut() && (plays(mBank1, d) || plays(mBank2, d)); }

bool FilterUnit::letsOut(Design d) const {
  if (!runs(d)) return false;
  // The mix weighs the first design by 1 - mix and the second by mix.
  if (plays(mBank1, d)) return !(mMix == 1.0 && mMixSmoother.restsAt(1.0));
  return !(mMix == 0.0 && mMixSmoother.restsAt(0.0));
}

bool FilterUnit::holdsSound() const {
  for (int d = 0; d < kNumDesigns; ++d) {
    if (letsOut(static_cast<Design>(d)) && mDesigns[d]->holdsSignal()) return true;
  }
  return false;
}

SignalBound FilterUnit::givesOut(const SignalBound& fed) const {
  if (isFadedOut()) return fed;
  SignalBound held;
  double gain = 0.0;
  for (int d = 0; d < kNumDesigns; ++d) {
    if (!letsOut(static_cast<Design>(d))) continue;
    held = held + heldBy(*mDesigns[d]);
    gain += mDesigns[d]->gainBound();
  }
  // Along its glide the drive takes a sample up by at most the clip's slope.
  const double drive = std::max(1.0, ConstantsD::kSaturationFactor *
                                         std::max(std::fabs(mDrive), std::fabs(mDriveSmoother.state)));
  return held + fed.times(std::max(1.0, drive * gain));
}

void FilterUnit::emptyWhatItKeepsOut(bool fed) {
  for (int d = 0; d < kNumDesigns; ++d) {
    const Design design = static_cast<Design>(d);
    if (!(fed ? runs(design) : letsOut(design))) mDesigns[d]->reset();
  }
}

void FilterUnit::process(double** channels, int n) {
  n = framesToWork(n, mBlockSize);
  if (n < 1) return;
  double* left = channels[0];
  double* right = channels[1];
  // The bypass fades from the signal as it came in, not as driven.
  const bool fading = mFadeLevel != 1.0;
  if (fading) mDry.copyFrom(channels, n);

  for (int i = 0; i < n; ++i) {
    const double g = mDriveSmoother.step(mDrive);
    // Below the blend limit the clipped signal is mixed with the clean one.
    const double k = g < kBlendLimit ? g * kBlendScale : 1.0;
    auto drive = [g, k](double x) {
      const double d = std::max(-1.0, std::min(1.0, g * x * ConstantsD::kSaturationFactor));
      return k == 1.0 ? d : k * d + (1.0 - k) * x;
    };
    left[i] = drive(left[i]);
    right[i] = drive(right[i]);
  }

  runBank(mBank1, selection1(mMode1), channels, n);
  runBank(mBank2, selection2(mMode2), channels, n);

  const double* b1L = mBank1.output.left();
  const double* b1R = mBank1.output.right();
  const double* b2L = mBank2.output.left();
  const double* b2R = mBank2.output.right();
  const double* dryL = mDry.left();
  const double* dryR = mDry.right();
  for (int i = 0; i < n; ++i) {
    const double m = mMixSmoother.step(mMix);
    const double wetL = (1.0 - m) * b1L[i] + m * b2L[i];
    const double wetR = (1.0 - m) * b1R[i] + m * b2R[i];
    const double f = mFadeLevel;
    if (!fading) {
      left[i] = wetL;
      right[i] = wetR;
    } else {
      left[i] = (1.0 - f) * dryL[i] + f * wetL;
      right[i] = (1.0 - f) * dryR[i] + f * wetR;
    }
    advanceFade();
  }
}

}  // namespace Quillvane
