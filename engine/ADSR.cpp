/*
 * Drives an attack, decay, sustain, release envelope that update advances by n samples at a time.
 * Decay, sustain and release reach update through one-pole smoothers, and the attack is used as
 * set. A segment length that changes mid-segment rescales its counter, so the level keeps its
 * place. KeyOn restarts from zero in attack, and KeyOff enters release only from a held state.
 * updateGUIData restarts the envelope and runs it through a whole note to fill a curve.
 */
#include "engine/ADSR.h"

#include <algorithm>

#include "engine/FrameCount.h"
#include "engine/ReferenceRate.h"

namespace Quillvane {

namespace {

// Settings outside (minimum, 1], NaN included, fall back to the minimum.
double limitSetting(double v, double minimum) { return (v > minimum && v <= 1.0) ? v : minimum; }

// A NaN gives 0 here, because both comparisons come out false.
double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

}  // namespace

ADSR::ADSR(const std::string& name) : mName(name) {}

// Copies the timing, the settings, the counters and the state, and sets the smoother poles for the
// copied rate; the name, the duration, the release start and the smoother states keep their own
// values.
ADSR& ADSR::operator=(const ADSR& other) {
  if (this == &other) return *this;
  mSampleRate = other.mSampleRate;
  setSmootherPoles();
  mLevel = other.mLevel;
  mAttack = other.mAttack;
  mDecay = other.mDecay;
  mSustain = other.mSustain;
  mRelease = other.mRelease;
  mAttackCounter = other.mAttackCounter;
  mDecayCounter = other.mDecayCounter;
  mSustainCounter = other.mSustainCounter;
  mReleaseCounter = other.mReleaseCounter;
  mSampleCounter = other.mSampleCounter;
  mState = other.mState;
  mSegmentLength = other.mSegmentLength;
  return *this;
}

void ADSR::restart(eADSR state) {
  mLevel = 0.0;
  mReleaseStart = 0.0;
  mAttackCounter = mDecayCounter = mReleaseCounter = 0.0;
  mSustainCounter = 0;
  mSampleCounter = 0;
  enter(state);
}

void ADSR::init() { restart(kAdsrFinished); }

void ADSR::setSampleRate(double rate) {
  AudioProcessingUnit::setSampleRate(rate);
  setSmootherPoles();
}

void ADSR::setSmootherPoles() {
  mDecaySmoother.setPole(poleAtRate(sADSRSmoothFactor1, mSampleRate));
  mSustainSmoother.setPole(poleAtRate(sADSRSmoothFactor1, mSampleRate));
  mReleaseSmoother.setPole(poleAtRate(sADSRSmoothFactor2, mSampleRate));
}

void ADSR::KeyOn() { restart(kAdsrAttack); }

// From release or finished a key-off does nothing, so a second key-off never restarts the release.
void ADSR::KeyOff() {
  if (mState != kAdsrAttack && mState != kAdsrDecay && mState != kAdsrSustain) return;
  enter(kAdsrRelease);
}

void ADSR::setAttack(double v) { mAttack = limitSetting(v, kMinAttack); }
void ADSR::setDecay(double v) { mDecay = limitSetting(v, kMinDecay); }
void ADSR::setSustain(double v) { mSustain = limitSetting(v, kMinSustain); }
void ADSR::setRelease(double v) { mRelease = limitSetting(v, kMinRelease); }
void ADSR::setDuration(double v) { mDuration = std::max(kMinDuration, v * kMaxDuration); }

// Keeps the fraction already covered when the length changes: 50 of 100 samples becomes 100 of
// 200. The first call after enter only records the length.
void ADSR::keepProgress(double& counter, double length) {
  if (mSegmentLength > 0.0 && length != mSegmentLength) counter *= length / mSegmentLength;
  mSegmentLength = length;
}

void ADSR::enter(eADSR state) {
  mState = state;
  // Clearing the length stops the next segment's first update from rescaling its counter against
  // the old segment.
  mSegmentLength = 0.0;
}

void ADSR::update(int n) {
  mSampleCounter = countOn(mSampleCounter, n);
  if (mSettleAtNextRun) {
    mDecaySmoother.jumpTo(mDecay);
    mSustainSmoother.jumpTo(mSustain);
    mReleaseSmoother.jumpTo(mRelease);
    mSettleAtNextRun = false;
  }
  // The smoothers step once per call, whatever n is, so a glide's speed depends on how often
  // update runs.
  mDecaySmoother.step(mDecay);
  mSustainSmoother.step(mSustain);
  mReleaseSmoother.step(mRelease);
  const double sD = mDecaySmoother.state;
  const double sS = mSustainSmoother.state;
  const double sR = mReleaseSmoother.state;
  switch (mState) {
    case kAdsrAttack: {
      const double length = segmentLength(mAttack);
      keepProgress(mAttackCounter, length);
      mAttackCounter += n;
      // With a length of 1000, a first call with n = 250 gives 0.25.
      mLevel = clamp01(mAttackCounter / length);
      mReleaseStart = mLevel;
      // The end compares against the truncated length: at 1000.5 the segment ends at 1000, with
      // the level at 1000 / 1000.5.
      if (mAttackCounter >= static_cast<int>(length)) enter(kAdsrDecay);
      break;
    }
    case kAdsrDecay:
      updateDecay(sD, sS, n);
      break;
    case kAdsrSustain:
      mSustainCounter = countOn(mSustainCounter, n);
      mLevel = sS;
      mReleaseStart = sS;
      break;
    case kAdsrRelease: {
      const double length = segmentLength(sR);
      keepProgress(mReleaseCounter, length);
      mReleaseCounter += n;
      // Falls linearly from where the envelope was held: a start of 0.6 gives 0.3 halfway.
      mLevel = clamp01((1.0 - mReleaseCounter / length) * mReleaseStart);
      // The last step ends at zero wherever the length falls between two
      // samples: the voice's next note starts from this level.
      if (mReleaseCounter >= static_cast<int>(length)) {
        enter(kAdsrFinished);
        mLevel = 0.0;
      }
      break;
    }
    default:
      mLevel = 0.0;
      mReleaseStart = 0.0;
      break;
  }
}

void ADSR::updateDecay(double sD, double sS, int n) {
  const double length = segmentLength(sD);
  keepProgress(mDecayCounter, length);
  mDecayCounter += n;
  // Falls from 1 towards the smoothed sustain and never below it: at sS = 0.5, halfway gives 0.75.
  mLevel = std::max(sS, std::min(1.0, 1.0 - (1.0 - sS) * mDecayCounter / length));
  mReleaseStart = mLevel;
  if (mDecayCounter >= static_cast<int>(length)) enter(kAdsrSustain);
}

void ADSR::updateGUIData(double* x, double* y, int n) {
  if (n < 1 || x == nullptr) return;
  // Attack and decay, plus 0.5, give the time the note is held before release, compared below with
  // i * step / mSampleRate.
  const double hold = mDecay * mDuration + mAttack * mDuration + 0.5;
  const double total = (mDuration * mRelease + hold) * mSampleRate;
  // Integer division: when the total is fewer samples than n, step is 0 and the curve stays at its
  // first level.
  const int step = static_cast<int>(total) / n;
  // Overwrites the live envelope state, so any note in progress is lost.
  restart(kAdsrAttack);
  for (int i = 0; i < n; ++i) {
    x[i] = mLevel;
    if (y) y[i] = 1.0 - mLevel;
    update(step);
    const bool held = mState == kAdsrAttack || mState == kAdsrDecay || mState == kAdsrSustain;
    if (held && static_cast<double>(i) * step / mSampleRate > hold) enter(kAdsrRelease);
  }
}

const char* ADSR::getStateString(eADSR state) {
  switch (state) {
    case kAdsrAttack: return "Attack";
    case kAdsrDecay: return "Decay";
    case kAdsrSustain: return "Sustain";
    case kAdsrRelease: return "Release";
    case kAdsrFinished: return "Finished";
  }
  // Reached only for a value outside the enumerators.
  return "Undefined";
}

}  // namespace Quillvane
