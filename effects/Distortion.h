#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "effects/LookUp.h"
#include "engine/OnePoleSmoother.h"
#include "program/NormalisedSelector.h"

namespace Quillvane {

enum eDistortionType {
  kDistortionLinear = 0,
  kDistortionCompressor,
  kDistortionHardOverload,
  kDistortionQVSigmoid1Drive,
  kDistortionQVSigmoid2Drive,
  kDistortionQVSigmoid3Drive,
  kDistortionTyphoonFuzz,
  kDistortionTovoFuzz,
  kDistortionVDRFuzz1,
  kDistortionVDRFuzz2,
  kDistortionSoftTubeDistort,
  kDistortionTubeDistort,
  kDistortionTransistor1,
  kDistortionFullClip,
  kDistortionFuzzDrive1,
  kDistortionHardcoreFuzz1,
  kDistortionHardcoreFuzz2,
  kDistortionHardcoreFuzz3,
  kDistortionHardcoreFuzz4,
  kDistortionIndustrialFuzz1,
  kDistortionQuillvaneDrive1,
  kDistortionQuillvaneDrive2,
  kDistortionQuillvaneDrive3,
  kDistortionQuillvaneDrive4,
  kDistortionNoizeFreakFuzz1,
  kDistortionNoizeFreakFuzz2,
  kDistortionNoizeFreakFuzz3,
  kDistortionInvertAndDrive,
  kDistortionBigBadDrive,
  kDistortionBigFatDrive,
  kDistortionViciousViper,
  kDistortionAssKicking,
  kDistortionTigersBlood,
  kDistortionMadDog,
  kDistortionNoiseGate1,
  kNumDistortionTypes
};

// The waveshaping section of the effect chain: sample-rate reduction by
// sample-and-hold, a hard gate, and the waveshaper with its 35 curves, 29 of
// them read from tables built once at construction. Stages work in place on
// channels[0] (left) and channels[1] (right).
class Distortion {
 public:
  // What its switches and selectors and its gate set: a section that fades
  // between two such runs under both.
  struct Setting {
    bool off;
    int type;
    int interpolation;
    bool loudness;
    double gate;
  };
  // A sample the hold keeps, for a signal held beside its own.
  struct Held {
    double left = 0.0;
    double right = 0.0;
    bool isSilent() const { return left == 0.0 && right == 0.0; }
    double size() const { return std::max(std::fabs(left), std::fabs(right)); }
  };

  Distortion();
  virtual ~Distortion() = default;
  Distortion(const Distortion&) = delete;
  Distortion& operator=(const Distortion&) = delete;

  void applySampleRateConversion(double** channels, int n) {
    Held none;
    applySampleRateConversion(!mOff, channels, false, none, nullptr, n);
  }
  // The hold on channels where on, and on also (may be null) where alsoOn,
  // which keeps its sample in alsoHeld; one count serves both, and moves on
  // by every frame the section is run, on or off.
  void applySampleRateConversion(bool on, double** channels, bool alsoOn, Held& alsoHeld, double** also, int n);
  void applyGate(double** channels, int n) { applyGateAt(setting(), channels, n); }
  // As it would under s, for a signal beside its own.
  void applyGateAt(const Setting& s, double** channels, int n) const;
  void distort(double** channels, int n) { distort(setting(), channels, nullptr, nullptr, n); }
  // Channels under s and also (may be null) under alsoSetting, both along
  // the one glide of the amount.
  void distort(const Setting& s, double** channels, const Setting* alsoSetting, double** also, int n);

  // One sample through the current type at the given amount.
  double distort(double x, double amount) const;
  // The current type's bare transfer curve: no drive, clip or blend.
  double getDistortion(double x) const;

  void setAmount(double amount) { mAmount = amount; }
  void setType(double x);
  void setInterpolation(double x);
  void setSampleRateConversion(double x);
  void setGate(double x);
  // Also re-derives the hold divisor, so the hold lasts as long as at
  // 44.1 kHz, and keeps the amount's glide in time.
  void setSampleRate(double rate);
  // Lets go of the held sample, so that the hold plays silence until the
  // next one; the hold keeps its count.
  void reset() { mHeld = Held(); }
  // Lets go of the held sample and counts again from the first.
  void restartHold() {
    reset();
    mCounter = 0;
  }
  // Whether anything it holds would still reach its output from silence
  // in, as it is set now: a held sample, while the stages run.
  bool holdsSound() const { return !mOff && !mHeld.isSilent(); }
  // Lets go of the held sample while the stages are off, which keeps it
  // from the output.
  void emptyWhatItKeepsOut() {
    if (mOff) reset();
  }
  void setOff(bool off) { mOff = off; }
  const Held& held() const { return mHeld; }
  // Trades its held sample for another signal's, where the two signals
  // trade places.
  void swapHeld(Held& other) { std::swap(mHeld, other); }
  // Whether the gate cuts what lies below its threshold.
  bool gateCuts() const { return !mOff && mGate != 0.0; }
  // Below this size a sample gives 0 through the gate at setting x; 0 where
  // it cuts nothing.
  double gateCutLevelAt(double x) const { return mOff || x == 0.0 ? 0.0 : gateThreshold(x); }
  double gateCutLevelAt(const Setting& s) const { return s.off || s.gate == 0.0 ? 0.0 : gateThreshold(s.gate); }
  // Below this size a sample gives 0 through the curve, as it is set now and
  // all along its amount's glide; 0 where it cuts nothing.
  double curveCutLevel() const { return curveCutLevelAt(setting()); }
  double curveCutLevelAt(const Setting& s) const;
  // Whether the curve runs; some give 0 around the middle.
  bool curveRuns() const { return !mOff && mAmount != 0.0; }
  void setLoudness(bool loudness) { mLoudness = loudness; }
  // The amount's glide ends on its target at once.
  void settle() { mSmoothedAmount.jumpTo(mAmount); }
  void initProcess();

  double getAmount() const { return mAmount; }
  double getGate() const { return mGate; }
  int getType() const { return mType; }
  Setting setting() const { return {mOff, mType, mInterpolation, mLoudness, mGate}; }
  // Whether the section gives the same out under the two, as the amount
  // and the hold are set now.
  bool soundsAlike(const Setting& a, const Setting& b) const;
  int getConvertedSampleRate() const;
  double getGateDb() const;
  const char* getInterpolationName() const;
  double getNextInterpolation(double x) const;
  float getPrevDistortionType(float v) const;
  float getNextDistortionType(float v) const;
  // One sine cycle through the current setting into wave, and the bare curve
  // over [-1, 1) into curve; a part whose count is not positive is skipped.
  void updateGUIData(double* curve, int nCurve, double* wave, int nWave) const;
  // Writes the type name into buffer, cut to fit length bytes.
  void getDistortionTypeText(double x, char* buffer, unsigned short length) const;

  static int getNumberOfDistortions() { return kNumDistortionTypes; }
  static double getDistortionSel(eDistortionType t) { return selectorValue(t, kNumDistortionTypes - 1); }
  static double getInterpSel(eInterpolationType m) { return selectorValue(m, kNumInterpolationTypes - 1); }
  static int getDistortionTypeSelection(double x);
  // The interpolation a selector's value picks.
  static int interpolationOf(double x) { return selectorIndex(x, kNumInterpolationTypes - 1); }
  static const char* getDistortionTypeText(double x);
  static eDistortionType getDistortionType(const char* name);

 private:
  // The curve over a run of frames, on channels where kMain and on also
  // where kAlso.
  template <bool kMain, bool kAlso>
  void distortRun(const Setting& s, double** channels, const Setting& alsoSetting, double** also, int n);
  double distortAt(int type, int interpolation, double x, double amount) const;
  double curveAt(int type, int interpolation, double x) const;
  // The hold's run on one signal from the count as it stands.
  void holdRun(Held& held, double** channels, int n) const;
  // Whether the hold gives out what it is fed.
  bool holdPasses() const { return mDivisor <= 1 || mSampleRateConversion == 1.0; }
  // Whether the section gives out what it is fed under s.
  bool passesUntouched(const Setting& s) const { return s.off || (holdPasses() && s.gate == 0.0 && mAmount == 0.0); }
  static bool readsTable(int type);

  static double gateThreshold(double x);
  // Below this size the bare curve gives exact zeros.
  double curveDeadZone(int type, int interpolation) const;

  static constexpr int kNumFullTables = 22;
  static constexpr int kNumNoizeTables = 3;
  static constexpr int kNumBigTables = 3;

  // Curve construction, kept in its own source file.
  void createDistortions();
  void createHardcoreDistortions();

  LookUp<256>& fullTable(eDistortionType type);
  LookUp<64>& noizeTable(eDistortionType type) { return mNoizeTables[type - kDistortionNoizeFreakFuzz1]; }
  LookUp<32>& bigTable(eDistortionType type) { return mBigTables[type - kDistortionBigBadDrive]; }
  template <typename Visit>
  void forEachTable(Visit visit);

  double mSampleRate = ConstantsD::kDefaultSampleRate;
  double mSampleRateConversion = 1.0;
  uint32_t mCounter = 0;
  uint32_t mDivisor = 1;
  double mGate = 0.0;
  double mGateThreshold = 0.0;
  bool mOff = false;
  bool mLoudness = false;
  Held mHeld;
  double mDriveFactor = 20.0;
  double mAmount = 0.0;
  int mType = kDistortionLinear;
  // Only the curves some type reads are kept: 256-entry tables by type, then
  // the smaller ones.
  std::array<LookUp<256>, kNumFullTables> mFullTables;
  std::array<LookUp<64>, kNumNoizeTables> mNoizeTables;
  std::array<LookUp<32>, kNumBigTables> mBigTables;
  LookUp<70> mAssKicking;
  LookUp<80> mTigersBlood;
  LookUp<40> mMadDog;
  int mInterpolation = kInterpolationNone;
  OnePoleSmoother mSmoothedAmount;
};

}  // namespace Quillvane
