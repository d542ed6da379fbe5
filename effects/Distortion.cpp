/*
 * Runs the waveshaping section's three in-place stages on stereo blocks: a sample-and-hold that
 * lowers the effective rate, a gate that zeroes samples below a threshold, and the waveshaper.
 * curveAt maps a type to a formula or to one of the lookup tables built in the constructor.
 * distortAt adds drive, a clip to ±1 and, at low amounts, a blend with the dry input; distortRun
 * applies that frame by frame along the smoothed amount, to one signal or to two under their own
 * settings. The hold's divisor comes from the conversion setting and the sample rate, and one
 * frame counter paces the hold for both signals.
 */
#include "effects/Distortion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/TruncateToInt.h"

namespace Quillvane {

namespace {

// Indexed by eDistortionType. getDistortionType matches names here exactly, with strcmp.
const char* const kDistortionNames[kNumDistortionTypes] = {
    "Linear",           "Compressor",        "Hard-Overload",     "QVSigmoid1-Drive",
    "QVSigmoid2-Drive", "QVSigmoid3-Drive",  "Typhoon-Fuzz",      "Tovo-Fuzz",
    "VDR-Fuzz 1",       "VDR-Fuzz 2",        "Soft-Tube-Distort", "Tube-Distort",
    "Transistor 1",     "Full-Clip",         "Fuzz-Drive1",       "Hardcore-Fuzz1",
    "Hardcore-Fuzz2",   "Hardcore-Fuzz3",    "Hardcore-Fuzz4",    "Industrial-Fuzz1",
    "Quillvane-Drive1", "Quillvane-Drive2",  "Quillvane-Drive3",  "Quillvane-Drive4",
    "NoizeFreak-Fuzz 1", "NoizeFreak-Fuzz 2", "NoizeFreak-Fuzz 3", "Invert-and-Drive",
    "Big-Bad-Drive",    "Big-Fat-Drive",     "ViciousViper",      "AssKicking",
    "TigersBlood",      "MadDog",            "Noise-Gate 1"};

// Indexed by interpolation type and read by getInterpolationName.
const char* const kInterpolationNames[kNumInterpolationTypes] = {"no interp.", "linear", "cosine",
                                                                 "cubic", "hermite"};

// Position of each type's curve among the 256-entry tables; -1 where the
// curve is computed or held in a smaller table.
constexpr int kFullTableIndex[kNumDistortionTypes] = {
    -1, 0,  -1, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, -1, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 21};

// Below this amount the shaped value is crossfaded with the dry input.
constexpr double kBlendLimit = 0.44;
constexpr double kBlendScale = 2.272727272727273;  // 1 / kBlendLimit

// Anything within ±0.01 gives exactly 0, the same dead zone that curveDeadZone reports for this
// type; everything else goes to ±1.
double fullClip(double x) {
  if (x > 0.01) return 1.0;
  if (x < -0.01) return -1.0;
  return 0.0;
}

// Folds each half towards the opposite end: 0.25 gives 0.75 and -0.25 gives -0.75, so values just
// off zero jump to nearly ±1, while exactly 0 stays 0.
double invertAndDrive(double x) {
  if (x == 0.0) return 0.0;
  return x > 0.0 ? 1.0 - x : -1.0 - x;
}

// Signed on purpose: with the gate open any negative sample is cut too.
// Written as a select, which runs without a branch per sample.
void cutBelow(double threshold, double** channels, int n) {
  for (int c = 0; c < 2; ++c) {
    double* samples = channels[c];
    for (int i = 0; i < n; ++i) samples[i] = threshold > samples[i] ? 0.0 : samples[i];
  }
}

// Runs after the drive, which multiplies most curves by 1 + 20 × amount, so the result stays
// within [-1, 1].
double clipUnit(double y) {
  const double upper = (1.0 < y) ? 1.0 : y;
  return (-1.0 > upper) ? -1.0 : upper;
}

}  // namespace

// Every table must be filled before any curve is read, because curveAt reads the tables for every
// table type without checking.
Distortion::Distortion() {
  createDistortions();
  createHardcoreDistortions();
}

// Meant only for types that have a 256-entry table; kFullTableIndex gives -1 for the rest.
LookUp<256>& Distortion::fullTable(eDistortionType type) { return mFullTables[kFullTableIndex[type]]; }

// Visits the 22 full tables, the 3 noize tables, the 3 big tables and then the three single
// tables, once each.
template <typename Visit>
void Distortion::forEachTable(Visit visit) {
  for (auto& t : mFullTables) visit(t);
  for (auto& t : mNoizeTables) visit(t);
  for (auto& t : mBigTables) visit(t);
  visit(mAssKicking);
  visit(mTigersBlood);
  visit(mMadDog);
}

double Distortion::getDistortion(double x) const { return curveAt(mType, mInterpolation, x); }

// These four types are computed from a formula, so the interpolation cannot change what they give
// out; soundsAlike relies on this.
bool Distortion::readsTable(int type) {
  switch (type) {
    case kDistortionLinear:
    case kDistortionHardOverload:
    case kDistortionFullClip:
    case kDistortionInvertAndDrive:
      return false;
    default:
      return true;
  }
}

// Each type marked -1 in kFullTableIndex has its own case here, so the default branch only meets
// types that have a full table. The smaller tables are indexed by the type's offset from the first
// type of their group. A type outside the enum gives 0.
double Distortion::curveAt(int type, int interpolation, double x) const {
  switch (type) {
    case kDistortionLinear:
      return x;
    case kDistortionHardOverload: {
      // With k = 99 this is y = 100x / (99|x| + 1): x = 0.1 gives 10 / 10.9 ≈ 0.917, and ±1 stays
      // ±1.
      const double k = 0.99 / (1.0 - 0.99);
      return (1.0 + k) * x / (k * std::fabs(x) + 1.0);
    }
    case kDistortionFullClip:
      return fullClip(x);
    case kDistortionInvertAndDrive:
      return invertAndDrive(x);
    case kDistortionNoizeFreakFuzz1:
    case kDistortionNoizeFreakFuzz2:
    case kDistortionNoizeFreakFuzz3:
      return mNoizeTables[type - kDistortionNoizeFreakFuzz1].getValue(x, interpolation);
    case kDistortionBigBadDrive:
    case kDistortionBigFatDrive:
    case kDistortionViciousViper:
      return mBigTables[type - kDistortionBigBadDrive].getValue(x, interpolation);
    case kDistortionAssKicking:
      return mAssKicking.getValue(x, interpolation);
    case kDistortionTigersBlood:
      return mTigersBlood.getValue(x, interpolation);
    case kDistortionMadDog:
      return mMadDog.getValue(x, interpolation);
    default:
      if (type < 0 || type >= kNumDistortionTypes) return 0.0;
      return mFullTables[kFullTableIndex[type]].getValue(x, interpolation);
  }
}

double Distortion::distort(double x, double amount) const { return distortAt(mType, mInterpolation, x, amount); }

// An amount of 0 returns the input bit for bit. For HardOverload the drive goes into k instead of
// being a gain: the amount is held below 1 so that a / (1 - a) stays finite. At a = 0.5, k = 20,
// and x = 0.1 gives 2.1 / 3 = 0.7.
double Distortion::distortAt(int type, int interpolation, double x, double amount) const {
  if (amount == 0.0) return x;
  double y;
  if (type == kDistortionHardOverload) {
    const double a = amount < 1.0 ? amount : 0.99;
    const double k = mDriveFactor * a / (1.0 - a);
    y = (1.0 + k) * x / (1.0 + k * std::fabs(x));
  } else {
    y = (1.0 + mDriveFactor * amount) * curveAt(type, interpolation, x);
  }
  y = clipUnit(y);
  // w = amount / 0.44, so an amount of 0.22 gives half shaped and half dry, and from 0.44 up the
  // output is fully shaped.
  if (amount < kBlendLimit) {
    const double w = amount * kBlendScale;
    return w * y + (1.0 - w) * x;
  }
  return y;
}

// Returns at once when the target amount is 0 or the block is empty; the glide is then not
// stepped. Otherwise one instantiation is picked per block, so the loop over frames makes no
// per-sample test of which signals run. When only the main signal runs, s is passed in the unused
// alsoSetting slot.
void Distortion::distort(const Setting& s, double** channels, const Setting* alsoSetting, double** also, int n) {
  if (mAmount == 0.0 || n < 1) return;
  const bool main = !s.off;
  const bool second = also && !alsoSetting->off;
  if (main && second) {
    distortRun<true, true>(s, channels, *alsoSetting, also, n);
  } else if (main) {
    distortRun<true, false>(s, channels, s, also, n);
  } else if (second) {
    distortRun<false, true>(s, channels, *alsoSetting, also, n);
  }
}

// The amount is stepped once per frame and shared by both signals, so they follow the same glide.
// With loudness set, the shaped value goes through 2·sin(y·kPi_2) after the clip.
template <bool kMain, bool kAlso>
void Distortion::distortRun(const Setting& s, double** channels, const Setting& alsoSetting, double** also, int n) {
  auto shape = [this](const Setting& at, double x, double amount) {
    const double y = distortAt(at.type, at.interpolation, x, amount);
    return at.loudness ? 2.0 * std::sin(y * ConstantsD::kPi_2) : y;
  };
  const Setting main = s;
  const Setting second = alsoSetting;
  for (int i = 0; i < n; ++i) {
    const double amount = mSmoothedAmount.step(mAmount);
    if constexpr (kMain) {
      channels[0][i] = shape(main, channels[0][i], amount);
      channels[1][i] = shape(main, channels[1][i], amount);
    }
    if constexpr (kAlso) {
      also[0][i] = shape(second, also[0][i], amount);
      also[1][i] = shape(second, also[1][i], amount);
    }
  }
}

// If either setting is off, the two are alike only when both leave the signal untouched. Gates
// must match exactly. With a target amount of 0 the curve does not run, so type, loudness and
// interpolation stop mattering. Interpolation matters only for types that read a table. This goes
// by the target amount, not by the smoothed one.
bool Distortion::soundsAlike(const Setting& a, const Setting& b) const {
  if (a.off || b.off) return passesUntouched(a) && passesUntouched(b);
  if (a.gate != b.gate) return false;
  if (mAmount == 0.0) return true;
  if (a.type != b.type || a.loudness != b.loudness) return false;
  return a.interpolation == b.interpolation || !readsTable(a.type);
}

// Both the target and the glide's present value must be at or above the blend limit: if either end
// is below it, some frame blends in the dry input, and nothing is zeroed.
double Distortion::curveCutLevelAt(const Setting& s) const {
  // Below the blend limit the signal itself is mixed in.
  if (s.off || mAmount < kBlendLimit || mSmoothedAmount.state < kBlendLimit) return 0.0;
  return curveDeadZone(s.type, s.interpolation);
}

// Linear, HardOverload and InvertAndDrive have no case here and fall to the default branch, where
// their -1 index gives 0.
double Distortion::curveDeadZone(int type, int interpolation) const {
  switch (type) {
    case kDistortionFullClip:
      return 0.01;
    case kDistortionNoizeFreakFuzz1:
    case kDistortionNoizeFreakFuzz2:
    case kDistortionNoizeFreakFuzz3:
      return mNoizeTables[type - kDistortionNoizeFreakFuzz1].deadZone(interpolation);
    case kDistortionBigBadDrive:
    case kDistortionBigFatDrive:
    case kDistortionViciousViper:
      return mBigTables[type - kDistortionBigBadDrive].deadZone(interpolation);
    case kDistortionAssKicking:
      return mAssKicking.deadZone(interpolation);
    case kDistortionTigersBlood:
      return mTigersBlood.deadZone(interpolation);
    case kDistortionMadDog:
      return mMadDog.deadZone(interpolation);
    default:
      if (type < 0 || type >= kNumDistortionTypes || kFullTableIndex[type] < 0) return 0.0;
      return mFullTables[kFullTableIndex[type]].deadZone(interpolation);
  }
}

void Distortion::applySampleRateConversion(bool on, double** channels, bool alsoOn, Held& alsoHeld, double** also,
                                           int n) {
  // An empty run leaves both the held samples and the count as they are.
  if (n < 1) return;
  if (on) holdRun(mHeld, channels, n);
  if (also && alsoOn) holdRun(alsoHeld, also, n);
  // The count is time since the hold restarted, whatever its switch: where
  // a fade ends inside a run, or the section was off, the hold meets the
  // signal at the same phase as wherever the blocks fall.
  mCounter += static_cast<uint32_t>(n);
}

// A divisor of 0 leaves the signal as it is and only records its last frame as the held sample.
// Otherwise a new frame is taken whenever the count is a multiple of the divisor. With a divisor
// of 4 and a count starting at 6, frames 6 and 7 repeat the sample held from the previous run, and
// frames 8 and 12 take fresh ones. At a conversion of exactly 1.0 every frame is taken, whatever
// the divisor.
void Distortion::holdRun(Held& held, double** channels, int n) const {
  double* left = channels[0];
  double* right = channels[1];
  if (mDivisor == 0) {
    held = {left[n - 1], right[n - 1]};
    return;
  }
  const bool passThrough = mSampleRateConversion == 1.0;
  double heldLeft = held.left;
  double heldRight = held.right;
  uint32_t counter = mCounter;
  for (int i = 0; i < n; ++i) {
    if (passThrough || counter % mDivisor == 0) {
      heldLeft = left[i];
      heldRight = right[i];
    }
    left[i] = heldLeft;
    right[i] = heldRight;
    ++counter;
  }
  held = {heldLeft, heldRight};
}

// Reuses the cached threshold when s carries the current gate, and works it out again otherwise.
void Distortion::applyGateAt(const Setting& s, double** channels, int n) const {
  if (s.off || s.gate == 0.0 || n < 1) return;
  cutBelow(s.gate == mGate ? mGateThreshold : gateThreshold(s.gate), channels, n);
}

// An index past the last type leaves the type as it is.
void Distortion::setType(double x) {
  const int index = getDistortionTypeSelection(x);
  if (index < kNumDistortionTypes) mType = index;
}

// The index is also handed to every table.
void Distortion::setInterpolation(double x) {
  mInterpolation = interpolationOf(x);
  forEachTable([this](auto& table) { table.setInterpolation(mInterpolation); });
}

// The divisor is rounded after scaling. If the hold is 3 samples at 44.1 kHz, then at 96 kHz it
// becomes round(3 × 96000 / 44100) = round(6.53) = 7 samples.
void Distortion::setSampleRateConversion(double x) {
  mSampleRateConversion = x;
  // The hold is the whole number of samples it is at 44.1 kHz, made to last
  // as long at the rate; a count scaled before it is truncated would hold up
  // to a 44.1 kHz sample longer at other rates.
  const uint32_t atReference = TruncateToInt<uint32_t>((1.0 - x) * ConstantsD::kMaxSampleRateLevel);
  mDivisor = TruncateToInt<uint32_t>(std::round(atReference * mSampleRate / ConstantsD::kDefaultSampleRate));
}

// A fourth power: a gate of 0.5 gives a threshold of 0.0625, about -24 dB.
double Distortion::gateThreshold(double x) { return std::pow(x, 4.0); }

void Distortion::setGate(double x) {
  mGate = x;
  mGateThreshold = gateThreshold(x);
}

// The divisor depends on the rate, so it is worked out again from the stored conversion setting.
void Distortion::setSampleRate(double rate) {
  mSampleRate = rate;
  setSampleRateConversion(mSampleRateConversion);
  mSmoothedAmount.setPole(defaultSmoothPole(rate));
}

// With a divisor of 1 every frame is taken, so the hold passes the signal until the conversion is
// set again.
void Distortion::initProcess() {
  mCounter = 0;
  mHeld = Held();
  mDivisor = 1;
}

// Integer division: at 48000 Hz and a divisor of 7 this gives 6857.
int Distortion::getConvertedSampleRate() const {
  const uint32_t rate = static_cast<uint32_t>(TruncateToInt(mSampleRate));
  if (mDivisor == 0 || mSampleRateConversion == 1.0) return static_cast<int>(rate);
  return static_cast<int>(rate / mDivisor);
}

// A gate of 0 has a threshold of 0, which gives minus infinity.
double Distortion::getGateDb() const { return 20.0 * std::log10(mGateThreshold); }

const char* Distortion::getInterpolationName() const {
  if (mInterpolation < 0 || mInterpolation >= kNumInterpolationTypes) return "unknown";
  return kInterpolationNames[mInterpolation];
}

// Wraps from the last interpolation, Hermite, back to the first.
double Distortion::getNextInterpolation(double x) const {
  const int i = interpolationOf(x);
  const double next = i == kInterpolationHermite ? 0.0 : selectorValue(i + 1.0, kNumInterpolationTypes - 1);
  return std::clamp(next, 0.0, 1.0);
}

// A step of 1/34 moves one type along, because 35 types spread over [0, 1] have 34 gaps between
// them.
float Distortion::getPrevDistortionType(float v) const {
  return std::clamp(v - 1.0f / 34.0f, 0.0f, 1.0f);
}

float Distortion::getNextDistortionType(float v) const {
  return std::clamp(v + 1.0f / 34.0f, 0.0f, 1.0f);
}

// The wave uses the target amount, not the glide's present value. The curve's x runs from -1 up to
// just below 1: entry i maps to 2(i / nCurve - 0.5).
void Distortion::updateGUIData(double* curve, int nCurve, double* wave, int nWave) const {
  for (int i = 0; i < nWave; ++i) {
    wave[i] = distort(std::sin(static_cast<double>(i) / nWave * ConstantsD::k2_Pi), mAmount);
  }
  for (int i = 0; i < nCurve; ++i) {
    curve[i] = getDistortion(2.0 * (static_cast<double>(i) / nCurve - 0.5));
  }
}

// Copies at most length - 1 characters and always ends the buffer with a terminator, so a length
// of 1 gives an empty string.
void Distortion::getDistortionTypeText(double x, char* buffer, unsigned short length) const {
  if (!buffer || length == 0) return;
  const char* text = getDistortionTypeText(x);
  const size_t count = std::min<size_t>(std::strlen(text), length - 1u);
  std::memcpy(buffer, text, count);
  buffer[count] = '\0';
}

int Distortion::getDistortionTypeSelection(double x) {
  return clampedSelectorIndex(x, kNumDistortionTypes - 1);
}

// Any index the selector gives past the last type falls back to a generic label.
const char* Distortion::getDistortionTypeText(double x) {
  const int index = getDistortionTypeSelection(x);
  return index < kNumDistortionTypes ? kDistortionNames[index] : "Distortion";
}

// A null name gives Linear. After the exact names, two names written without their number map to
// the first type of their family.
eDistortionType Distortion::getDistortionType(const char* name) {
  if (!name) return kDistortionLinear;
  // "Linear" needs no entry: it is what an unknown name gives anyway.
  for (int t = kDistortionCompressor; t < kNumDistortionTypes; ++t) {
    if (std::strcmp(name, kDistortionNames[t]) == 0) return static_cast<eDistortionType>(t);
  }
  if (std::strcmp(name, "Fuzz-Drive") == 0) return kDistortionFuzzDrive1;
  if (std::strcmp(name, "Quillvane-Drive") == 0) return kDistortionQuillvaneDrive1;
  return kDistortionLinear;
}

}  // namespace Quillvane
