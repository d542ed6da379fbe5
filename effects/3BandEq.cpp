/*
 * Runs a stereo three-band equalizer built from five second-order Butterworth designs in direct
 * form I: a low and a high shelf, and a band shelf, band-pass and band-stop for the mid, of which
 * midDesign picks at most one. Each block is copied into two scratch buffers; the shelves run in
 * series on mShelved, and the mid design runs on that same buffer in band-shelf mode or on the dry
 * copy in mBand otherwise. Per sample, the band is mixed in at a share that glides toward
 * bandShareTarget, and the result is crossfaded with the dry input by mFadeLevel. Setters change
 * one design's gain, while placeDesigns must run again whenever the sample rate changes.
 */
#include "effects/3BandEq.h"

#include <algorithm>
#include <cmath>

#include "dsp/Butterworth.h"

namespace Quillvane {

Equalizer::Equalizer() : mShelved(mBlockSize), mBand(mBlockSize) {
  mLowShelf = makeSmoothedDesign<Dsp::Butterworth::Design::LowShelf<2>, Dsp::DirectFormI>();
  mBandShelf = makeSmoothedDesign<Dsp::Butterworth::Design::BandShelf<2>, Dsp::DirectFormI>();
  mBandPass = makeSmoothedDesign<Dsp::Butterworth::Design::BandPass<2>, Dsp::DirectFormI>();
  mBandStop = makeSmoothedDesign<Dsp::Butterworth::Design::BandStop<2>, Dsp::DirectFormI>();
  mHighShelf = makeSmoothedDesign<Dsp::Butterworth::Design::HighShelf<2>, Dsp::DirectFormI>();

  mLowShelfParams = mLowShelf->getDefaultParams();
  mBandShelfParams = mBandShelf->getDefaultParams();
  mBandPassParams = mBandPass->getDefaultParams();
  mBandStopParams = mBandStop->getDefaultParams();
  mHighShelfParams = mHighShelf->getDefaultParams();

  // The designs are placed at the current rate before reset settles them. The share then starts at
  // its target, so the first block does not glide.
  placeDesigns();
  reset();
  mBandShare.jumpTo(bandShareTarget());
}

Equalizer::~Equalizer() = default;

void Equalizer::applyAll() {
  mLowShelf->setParams(mLowShelfParams);
  mBandShelf->setParams(mBandShelfParams);
  mHighShelf->setParams(mHighShelfParams);
  mBandPass->setParams(mBandPassParams);
  mBandStop->setParams(mBandStopParams);
}

void Equalizer::setSampleRate(double sampleRate) {
  AudioProcessingUnit::setSampleRate(sampleRate);
  // The share's glide speed and every design's frequencies depend on the rate, so both are worked
  // out again.
  mBandShare.setPole(defaultSmoothPole(sampleRate));
  placeDesigns();
}

void Equalizer::placeDesigns() {
  // Each design sounds at the rate as it does at 44.1 kHz.
  const double rate = mSampleRate;
  const BandAtRate mid = bandAtRate(mMidFrequency, mMidBandwidth, rate);
  const struct {
    Dsp::Filter& filter;
    Dsp::Params& params;
    double hz;
    double widthHz;  // 0 for the shelves, which have none
  } designs[] = {{*mLowShelf, mLowShelfParams, frequencyAtRate(mLowShelfFrequency, rate), 0.0},
                 {*mHighShelf, mHighShelfParams, frequencyAtRate(mHighShelfFrequency, rate), 0.0},
                 {*mBandShelf, mBandShelfParams, mid.centreHz, mid.widthHz},
                 {*mBandPass, mBandPassParams, mid.centreHz, mid.widthHz},
                 {*mBandStop, mBandStopParams, mid.centreHz, mid.widthHz}};
  // Only the mid designs get a bandwidth; a width of 0 marks a shelf.
  for (const auto& d : designs) {
    setParam(d.filter, d.params, Dsp::idSampleRate, rate);
    setParam(d.filter, d.params, Dsp::idOrder, 2.0);
    setParam(d.filter, d.params, Dsp::idFrequency, d.hz);
    if (d.widthHz > 0.0) setParam(d.filter, d.params, Dsp::idBandwidthHz, d.widthHz);
  }
  applyAll();
}

void Equalizer::setBlockSize(int n) {
  // The buffers only grow, so a smaller block keeps the larger buffers already held.
  if (n <= mBlockSize) return;
  mBlockSize = n;
  mShelved.grow(n);
  mBand.grow(n);
}

void Equalizer::reset() {
  resetSettled(*mLowShelf, mSampleRate);
  resetSettled(*mBandShelf, mSampleRate);
  resetSettled(*mHighShelf, mSampleRate);
  resetSettled(*mBandPass, mSampleRate);
  resetSettled(*mBandStop, mSampleRate);
}

void Equalizer::restart() {
  reset();
  for (Dsp::Filter* d : {mLowShelf.get(), mBandShelf.get(), mHighShelf.get(), mBandPass.get(), mBandStop.get()}) {
    d->restart();
  }
}

void Equalizer::settle() {
  AudioProcessingUnit::settle();
  mBandShare.jumpTo(bandShareTarget());
  for (Dsp::Filter* d : {mLowShelf.get(), mBandShelf.get(), mHighShelf.get(), mBandPass.get(), mBandStop.get()}) {
    d->settle();
  }
}

Dsp::Filter* Equalizer::midDesign() const {
  // Band-shelf mode takes precedence. Otherwise, for example, 0.7 picks the band-pass and 0.3 the
  // band-stop, while exactly 0.5 picks nothing and no mid filter runs.
  if (mBandShelfMode) return mBandShelf.get();
  if (mMidAmount > 0.5) return mBandPass.get();
  if (mMidAmount < 0.5) return mBandStop.get();
  return nullptr;
}

bool Equalizer::runs(const Dsp::Filter& design) const {
  // Once faded out, no design counts as running, so holdsSound is false and every design gets
  // reset.
  if (isFadedOut()) return false;
  return &design == mLowShelf.get() || &design == mHighShelf.get() || &design == midDesign();
}

bool Equalizer::holdsSound() const {
  for (const Dsp::Filter* d : {mLowShelf.get(), mHighShelf.get(), mBandShelf.get(), mBandPass.get(), mBandStop.get()}) {
    if (runs(*d) && d->holdsSignal()) return true;
  }
  return false;
}

void Equalizer::emptyWhatItKeepsOut() {
  for (Dsp::Filter* d : {mLowShelf.get(), mHighShelf.get(), mBandShelf.get(), mBandPass.get(), mBandStop.get()}) {
    // A design left out of the mix has its history emptied, so it starts from silence if it is
    // picked again.
    if (!runs(*d)) d->reset();
  }
}

SignalBound Equalizer::givesOut(const SignalBound& fed) const {
  // A bound on the output given a bound on the input: held is what the designs' histories can
  // still give out, and gain scales the input.
  if (isFadedOut()) return fed;
  SignalBound shelvedHeld;
  double shelvedGain = 1.0;
  for (const Dsp::Filter* d : {mLowShelf.get(), mHighShelf.get(), mBandShelfMode ? mBandShelf.get() : nullptr}) {
    if (!d) continue;
    const double gain = d->gainBound();
    // In series, the ring held by the earlier shelves passes through this design's gain before its
    // own ring is added.
    shelvedHeld = shelvedHeld.times(gain) + heldBy(*d);
    shelvedGain *= gain;
  }
  // The band's share glides from where it stands to its target.
  const double shareLow = std::min(mBandShare.state, bandShareTarget());
  const double shareHigh = std::max(mBandShare.state, bandShareTarget());
  // The share may be anywhere between its state and its target during this block, so the larger
  // magnitude of the two ends bounds it.
  const double bandWeight = std::max(std::fabs(shareLow), std::fabs(shareHigh));
  const double shelvedWeight =
      bandReplacesShelved() ? std::max(std::fabs(1.0 - shareLow), std::fabs(1.0 - shareHigh)) : 1.0;
  SignalBound held = shelvedHeld.times(shelvedWeight);
  double gain = shelvedWeight * shelvedGain;
  if (!mBandShelfMode) {
    if (const Dsp::Filter* band = midDesign()) {
      held = held + heldBy(*band).times(bandWeight);
      gain += bandWeight * band->gainBound();
    }
  }
  // Taking at least 1 covers the dry input that the fade mixes in.
  return held + fed.times(std::max(1.0, gain));
}

void Equalizer::setBassAmount(double x) {
  mBassAmount = x;
  applyParam(*mLowShelf, mLowShelfParams, Dsp::idGain, nativeValue(*mLowShelf, Dsp::idGain, x));
}

void Equalizer::setMidAmount(double x) {
  const Dsp::Filter* before = midDesign();
  mMidAmount = x;
  applyParam(*mBandShelf, mBandShelfParams, Dsp::idGain, nativeValue(*mBandShelf, Dsp::idGain, x));
  startBandShare(before);
}

void Equalizer::setBandShelfMode(bool on) {
  const Dsp::Filter* before = midDesign();
  mBandShelfMode = on;
  startBandShare(before);
}

void Equalizer::startBandShare(const Dsp::Filter* designBefore) {
  // A new mid design starts from share 0 and fades in. If no running design holds any sound, there
  // is no ring to click, so the share jumps straight to its target.
  if (midDesign() != designBefore) mBandShare.jumpTo(0.0);
  if (!holdsSound()) mBandShare.jumpTo(bandShareTarget());
}

double Equalizer::bandShareTarget() const {
  // At exactly 0.5, or in band-shelf mode, the band takes no share of the mix.
  const bool bandInMix = !mBandShelfMode && (mMidAmount > 0.5 || mMidAmount < 0.5);
  return bandInMix ? bandMix(mMidAmount) : 0.0;
}

void Equalizer::setHighAmount(double x) {
  mHighAmount = x;
  applyParam(*mHighShelf, mHighShelfParams, Dsp::idGain, nativeValue(*mHighShelf, Dsp::idGain, x));
}

double Equalizer::gainDb(const Dsp::Filter& shelf, double amount) {
  return nativeValue(shelf, Dsp::idGain, amount);
}

double Equalizer::getBassGainDb() const { return gainDb(*mLowShelf, mBassAmount); }
double Equalizer::getMidGainDb() const {
  if (mBandShelfMode) return gainDb(*mBandShelf, mMidAmount);
  // At its centre the band-pass passes the input whole and the band-stop
  // nothing, so there the mid adds k of the input or takes k of it away.
  const double k = bandMix(mMidAmount);
  return 20.0 * std::log10(mMidAmount > 0.5 ? 1.0 + k : std::fabs(1.0 - k));
}
double Equalizer::getHighGainDb() const { return gainDb(*mHighShelf, mHighAmount); }

void Equalizer::process(double** channels, int n) {
  n = framesToWork(n, mBlockSize);
  if (n < 1) return;
  // Both copies are taken before any filter runs, because the filters work in place on the
  // buffers.
  mShelved.copyFrom(channels, n);
  mBand.copyFrom(channels, n);
  mLowShelf->process(n, mShelved.channels());
  mHighShelf->process(n, mShelved.channels());

  const bool fadeToStop = bandReplacesShelved();
  // In band-shelf mode the band shelf runs in series after the shelves; otherwise the band runs in
  // parallel on the dry copy.
  if (Dsp::Filter* band = midDesign()) band->process(n, mBandShelfMode ? mShelved.channels() : mBand.channels());
  const double target = bandShareTarget();

  double* left = channels[0];
  double* right = channels[1];
  const double* sL = mShelved.left();
  const double* sR = mShelved.right();
  const double* bL = mBand.left();
  const double* bR = mBand.right();
  for (int i = 0; i < n; ++i) {
    // The target stays fixed for the block, while k advances one glide step per sample.
    const double k = mBandShare.glide(target);
    // Above the centre the band is added on top; below it replaces part of
    // the shelved signal, so the band-stopped share carries no shelving.
    const double shelvedWeight = fadeToStop ? 1.0 - k : 1.0;
    const double wL = shelvedWeight * sL[i] + k * bL[i];
    const double wR = shelvedWeight * sR[i] + k * bR[i];
    // f weighs the processed signal against the dry input and advances once per sample, so a fade
    // can change within a block.
    const double f = mFadeLevel;
    left[i] = (1.0 - f) * left[i] + f * wL;
    right[i] = (1.0 - f) * right[i] + f * wR;
    advanceFade();
  }
}

}  // namespace Quillvane
