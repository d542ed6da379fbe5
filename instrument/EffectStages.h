#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "effects/BitCrasher.h"
#include "effects/Distortion.h"
#include "effects/Phaser.h"
#include "effects/RingModulator.h"
#include "instrument/CutSectionFade.h"
#include "instrument/EffectStage.h"

// Each effect unit's life as one stage of the chain, or, for the distortion,
// as its three stages. Threads as EffectStage says.

// The units whose life maps call for call: the filter unit, the phaser,
// the equaliser and the dump/expand. Those that keep scratch room size it.
template <class Unit>
class UnitStage final : public EffectStage {
 public:
  explicit UnitStage(Unit& unit) : mUnit(unit) {}

  void setBlockSize(int frames) override {
    if constexpr (kKeepsScratchRoom) mUnit.setBlockSize(frames);
  }
  void setSampleRate(double sampleRate) override { mUnit.setSampleRate(sampleRate); }
  void empty() override { mUnit.reset(); }
  void emptyWhatItKeepsOut() override { mUnit.emptyWhatItKeepsOut(); }
  void settle() override { mUnit.settle(); }
  bool holdsSound() const override { return mUnit.holdsSound(); }
  bool keepsOutWhatItIsFed() const override { return false; }
  void run(double** channels, int frames) override { mUnit.process(channels, frames); }

 private:
  template <class U, class = void>
  struct KeepsScratchRoom : std::false_type {};
  template <class U>
  struct KeepsScratchRoom<U, std::void_t<decltype(std::declval<U&>().setBlockSize(0))>> : std::true_type {};
  static constexpr bool kKeepsScratchRoom = KeepsScratchRoom<Unit>::value;

  Unit& mUnit;
};

// A free-running carrier: nothing of the signal stays in it.
class RingModulatorStage final : public EffectStage {
 public:
  explicit RingModulatorStage(Quillvane::RingModulator& unit) : mUnit(unit) {}

  void setBlockSize(int) override {}
  void setSampleRate(double sampleRate) override { mUnit.setSampleRate(sampleRate); }
  void empty() override {}
  void emptyWhatItKeepsOut() override {}
  void settle() override { mUnit.settle(); }
  bool holdsSound() const override { return false; }
  bool keepsOutWhatItIsFed() const override { return false; }
  void run(double** channels, int frames) override { mUnit.modulate(channels, frames); }

 private:
  Quillvane::RingModulator& mUnit;
};

// The distortion's sample-and-hold; this stage also gives the distortion
// its rate, once for its three stages.
class RateReductionStage final : public EffectStage {
 public:
  explicit RateReductionStage(Quillvane::Distortion& unit) : mUnit(unit) {}

  void setBlockSize(int) override {}
  void setSampleRate(double sampleRate) override { mUnit.setSampleRate(sampleRate); }
  void empty() override { mUnit.reset(); }
  void emptyWhatItKeepsOut() override { mUnit.emptyWhatItKeepsOut(); }
  // The hold's count is a position in the signal, not a glide.
  void settle() override {}
  bool holdsSound() const override { return mUnit.holdsSound(); }
  bool keepsOutWhatItIsFed() const override { return false; }
  void run(double** channels, int frames) override { mUnit.applySampleRateConversion(channels, frames); }

 private:
  Quillvane::Distortion& mUnit;
};

// What a stage that cuts by level has let through. Its output exact zeros
// for longer than the gaps it leaves between the swings of the slowest tail
// the filters ring with, a 10 Hz one's, shows that what reaches it now lies
// below its cut for good: a tail fed to it only decays.
class LevelCutWatch {
 public:
  static constexpr double kSwingGapSeconds = 0.25;

  void setSampleRate(double sampleRate);
  // As after silence without end: nothing was let through.
  void clear() { mSilentFrames = kTop; }
  // After each run that cuts, on what it let through.
  void watch(double* const* channels, int frames);
  // After each run that cuts nothing: all was let through.
  void passedAll() { mSilentFrames = 0; }
  bool letNothingThrough() const { return mSilentFrames >= mWindowFrames; }

 private:
  static constexpr int64_t kTop = int64_t{1} << 40;

  int64_t mWindowFrames = kTop;
  int64_t mSilentFrames = kTop;
};

// The level cuts: memoryless stages that give exact zeros below a level.
// Each holds nothing of the signal, only the watch over what it let through.
class LevelCutStage : public EffectStage {
 public:
  void setBlockSize(int) override {}
  void setSampleRate(double sampleRate) override { mWatch.setSampleRate(sampleRate); }
  void empty() override { mWatch.clear(); }
  void emptyWhatItKeepsOut() override {}
  bool holdsSound() const override { return false; }
  bool keepsOutWhatItIsFed() const override { return cuts() && mWatch.letNothingThrough(); }
  void run(double** channels, int frames) override {
    cut(channels, frames);
    if (cuts()) {
      mWatch.watch(channels, frames);
    } else {
      mWatch.passedAll();
    }
  }

 protected:
  // Whether it cuts as it is set now.
  virtual bool cuts() const = 0;
  virtual void cut(double** channels, int frames) = 0;

 private:
  LevelCutWatch mWatch;
};

// The three below share the fade of a change of the crusher's depth or the
// gate's threshold, which runs their section twice.
class BitCrusherStage final : public LevelCutStage {
 public:
  BitCrusherStage(Quillvane::BitCrasher& unit, CutSectionFade& section) : mUnit(unit), mSection(section) {}
  void settle() override { mSection.settle(); }

 private:
  bool cuts() const override { return mUnit.cuts(); }
  void cut(double** channels, int frames) override {
    mSection.enter(channels, frames);
    mUnit.process(channels, frames);
    if (mSection.running()) mUnit.processAt(mSection.quantizationBefore(), mSection.before(), frames);
  }

  Quillvane::BitCrasher& mUnit;
  CutSectionFade& mSection;
};

class GateStage final : public LevelCutStage {
 public:
  GateStage(Quillvane::Distortion& unit, CutSectionFade& section) : mUnit(unit), mSection(section) {}
  void settle() override { mSection.settle(); }

 private:
  bool cuts() const override { return mUnit.gateCuts(); }
  void cut(double** channels, int frames) override {
    mUnit.applyGate(channels, frames);
    if (mSection.running()) mUnit.applyGateAt(mSection.gateBefore(), mSection.before(), frames);
  }

  Quillvane::Distortion& mUnit;
  CutSectionFade& mSection;
};

// The distortion's curve, whose amount glides.
class CurveStage final : public LevelCutStage {
 public:
  CurveStage(Quillvane::Distortion& unit, CutSectionFade& section) : mUnit(unit), mSection(section) {}
  void settle() override {
    mUnit.settle();
    mSection.settle();
  }

 private:
  bool cuts() const override { return mUnit.curveRuns(); }
  void cut(double** channels, int frames) override {
    mUnit.distort(channels, mSection.running() ? mSection.before() : nullptr, frames);
    mSection.leave(channels, frames);
  }

  Quillvane::Distortion& mUnit;
  CutSectionFade& mSection;
};
