#pragma once

#include <bitset>

#include "effects/3BandEq.h"
#include "effects/BitCrasher.h"
#include "effects/Distortion.h"
#include "effects/DumpExpand.h"
#include "effects/FilterUnit.h"
#include "effects/Phaser.h"
#include "effects/RingModulator.h"
#include "instrument/EffectStages.h"
#include "instrument/ParameterRoutes.h"
#include "program/QVSynthProgram.h"

// The effect units in the instrument's fixed order, each behind its stage,
// on two paths: the main path turns the voices' mix into the output stage's
// wet signal while "Bypass all effects" is not exactly 1, and the bass path
// filters the bass layer while "Bass-Layer to filter" is exactly 1.
//
// Owned by the sound core. setBlockSize runs where the host resets the
// instrument, while it does not render, and may allocate; everything else
// runs on the render thread.
class EffectChain {
 public:
  enum Path { kMainPath, kBassPath, kNumPaths };
  static constexpr int kNumStages = 11;
  using Stages = std::bitset<kNumStages>;

  EffectChain();
  EffectChain(const EffectChain&) = delete;
  EffectChain& operator=(const EffectChain&) = delete;

  void setBlockSize(int frames);
  void setSampleRate(double sampleRate);
  // Every stage starts again as made, as a host's life event asks.
  void restart();

  static bool runs(Path path, const Quillvane::QVSynthProgram& record);
  // How the chain reads the switches that choose which paths run.
  static bool bypassesAll(double v) { return v == 1.0; }
  static bool filtersBassLayer(double v) { return v == 1.0; }
  // The path's stages in order, in place on the channels; a path that does
  // not run is not called.
  void run(Path path, double** channels, int frames);

  // For changes of settings, before their values are in, so from the
  // settings before: every stage lets go of what those keep from its output
  // but for what runs on sound that still comes in, and a stage none of
  // whose sound reaches the output lets go of all it holds, unless the
  // voices feed it. Nothing before a cut reaches the output while all that can still
  // arrive at the cut lies below it; what a cut keeps out of an open path
  // is only marked here.
  // openPaths says of each path whether it runs and the output stage lets
  // its sound through; voicesSound, whether any voice sounds into the paths.
  // Returns the stages none of whose sound is heard.
  Stages emptyWhatIsNotHeard(const bool (&openPaths)[kNumPaths], bool voicesSound);
  // Once the values are in: of the stages emptyWhatIsNotHeard returned,
  // those the changes reach, and those whose held sound a cut kept out that
  // the new settings let through, let go of what they hold; every one takes
  // the new values at once, since nothing of it is heard, but one the
  // changes do not reach whose sound a cut still keeps out, which is left as
  // it would be without them. reached: the parts the changes reach.
  void settle(const Stages& stages, SoundParts reached);
  // The parts whose stages hold sound or are fed it, by the voices when
  // voicesSound or by a stage before them that holds sound.
  SoundParts partsThatSound(bool voicesSound) const;

  Quillvane::FilterUnit& filterUnit() { return mFilterUnit; }
  Quillvane::FilterUnit& bassFilterUnit() { return mBassFilterUnit; }
  Quillvane::RingModulator& ringModulator() { return mRingModulator; }
  Quillvane::Phaser& phaser() { return mPhaser; }
  Quillvane::Distortion& distortion() { return mDistortion; }
  Quillvane::BitCrasher& bitCrusher() { return mBitCrasher; }
  Quillvane::Equalizer& equalizer() { return mEqualizer; }
  Quillvane::DumpExpand& dumpExpand() { return mDumpExpand; }
  Quillvane::DumpExpand& bassDumpExpand() { return mBassDumpExpand; }

 private:
  // Bounds on what arrives at each stage of a path and at its end, from the
  // voices when voicesSound or from anything the stages before still hold,
  // and whether each stage cuts all that arrives at it: a cut that does
  // keeps out everything before it for good.
  struct Arrivals {
    Quillvane::SignalBound at[kNumStages + 1];
    bool keepsOut[kNumStages];
  };
  void findArrivals(int path, bool voicesSound, Arrivals& arrivals) const;
  // The stages of the path before a cut that keeps out all that arrives.
  static Stages behindCuts(int path, const Arrivals& arrivals);
  // Those of every path, as the stages are set now and no voice sounds: a
  // whole set starts no note.
  Stages keptOutByCuts() const;

  // Where each path's stages begin in mStages; the last entry ends them.
  static constexpr int kPathStart[kNumPaths + 1] = {0, 9, kNumStages};
  // The part each of mStages belongs to.
  static constexpr SoundParts kStageParts[kNumStages] = {
      SoundPart::kFilterUnits, SoundPart::kRingModulator, SoundPart::kPhaser,      SoundPart::kRateReduction,
      SoundPart::kBitCrusher,  SoundPart::kGate,          SoundPart::kCurve,       SoundPart::kEqualizer,
      SoundPart::kDumpExpands, SoundPart::kDumpExpands,   SoundPart::kFilterUnits};

  Quillvane::FilterUnit mFilterUnit;
  Quillvane::FilterUnit mBassFilterUnit;
  Quillvane::RingModulator mRingModulator;
  Quillvane::Phaser mPhaser;
  Quillvane::Distortion mDistortion;
  Quillvane::BitCrasher mBitCrasher;
  Quillvane::Equalizer mEqualizer;
  Quillvane::DumpExpand mDumpExpand;
  Quillvane::DumpExpand mBassDumpExpand;

  DistortionSection mDistortionSection{mBitCrasher, mDistortion};

  UnitStage<Quillvane::FilterUnit> mFilterStage{mFilterUnit};
  RingModulatorStage mRingStage{mRingModulator};
  UnitStage<Quillvane::Phaser> mPhaserStage{mPhaser};
  RateReductionStage mRateReductionStage{mDistortion, mDistortionSection};
  BitCrusherStage mBitCrusherStage{mBitCrasher, mDistortionSection};
  GateStage mGateStage{mDistortion, mDistortionSection};
  CurveStage mCurveStage{mDistortion, mDistortionSection};
  UnitStage<Quillvane::Equalizer> mEqualizerStage{mEqualizer};
  UnitStage<Quillvane::DumpExpand> mDumpExpandStage{mDumpExpand};
  UnitStage<Quillvane::DumpExpand> mBassDumpExpandStage{mBassDumpExpand};
  UnitStage<Quillvane::FilterUnit> mBassFilterStage{mBassFilterUnit};

  // The stages whose held sound a cut kept out when the last changes came,
  // until their values are in.
  Stages mKeptOut;

  EffectStage* const mStages[kNumStages] = {
      &mFilterStage,    &mRingStage,          &mPhaserStage,     &mRateReductionStage,
      &mBitCrusherStage, &mGateStage,         &mCurveStage,      &mEqualizerStage,
      &mDumpExpandStage, &mBassDumpExpandStage, &mBassFilterStage};
};
