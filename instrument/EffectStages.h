#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "effects/BitCrasher.h"
#include "effects/Distortion.h"
#include "effects/Phaser.h"
#include "effects/RingModulator.h"
#include "instrument/DistortionSection.h"
#include "instrument/EffectStage.h"

// Each effect unit's life as one stage of the chain, or, for the distortion,
// as its three stages. Threads as EffectStage says.

// The units whose life maps call for call: the filter unit, the phaser,
// the equaliser and the dump/expand. Those that keep scratch room size it;
// each states its own bounds, and none cuts.
template <class Unit>
class UnitStage final : public EffectStage {
 public:
  explicit UnitStage(Unit& unit) : mUnit(unit) {}

  void setBlockSize(int frames) override {
    if constexpr (kKeepsScratchRoom) mUnit.setBlockSize(frames);
  }
  void setSampleRate(double sampleRate) override { mUnit.setSampleRate(sampleRate); }
  void empty() override { mUnit.reset(); }
  void restart() override { mUnit.restart(); }
  void emptyWhatItKeepsOut(bool fed) override {
    if constexpr (kKeepsOutWhatItRuns) {
      mUnit.emptyWhatItKeepsOut(fed);
    } else {
      mUnit.emptyWhatItKeepsOut();
    }
  }
  void settle() override { mUnit.settle(); }
  bool holdsSound() const override { return mUnit.holdsSound(); }
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override { return mUnit.givesOut(fed); }
  double cutLevel() const override { return 0.0; }
  void run(double** channels, int frames) override { mUnit.process(channels, frames); }

 private:
  template <class U, class = void>
  struct KeepsScratchRoom : std::false_type {};
  template <class U>
  struct KeepsScratchRoom<U, std::void_t<decltype(std::declval<U&>().setBlockSize(0))>> : std::true_type {};
  template <class U, class = void>
  struct KeepsOutWhatItRuns : std::false_type {};
  template <class U>
  struct KeepsOutWhatItRuns<U, std::void_t<decltype(std::declval<U&>().emptyWhatItKeepsOut(true))>>
      : std::true_type {};
  static constexpr bool kKeepsScratchRoom = KeepsScratchRoom<Unit>::value;
  static constexpr bool kKeepsOutWhatItRuns = KeepsOutWhatItRuns<Unit>::value;

  Unit& mUnit;
};

// A free-running carrier: nothing of the signal stays in it.
class RingModulatorStage final : public EffectStage {
 public:
  explicit RingModulatorStage(Quillvane::RingModulator& unit) : mUnit(unit) {}

  void setBlockSize(int) override {}
  void setSampleRate(double sampleRate) override { mUnit.setSampleRate(sampleRate); }
  void empty() override {}
  void restart() override { mUnit.restartCarrier(); }
  void emptyWhatItKeepsOut(bool) override {}
  void settle() override { mUnit.settle(); }
  bool holdsSound() const override { return false; }
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override {
    return fed.times(mUnit.largestGain());
  }
  double cutLevel() const override { return 0.0; }
  void run(double** channels, int frames) override { mUnit.modulate(channels, frames); }

 private:
  Quillvane::RingModulator& mUnit;
};

// The distortion's sample-and-hold, first of the section: running it runs
// the whole section, which takes the stages after it in turn. This stage
// also gives the distortion its rate, once for its stages.
class RateReductionStage final : public EffectStage {
 public:
  RateReductionStage(Quillvane::Distortion& unit, DistortionSection& section) : mUnit(unit), mSection(section) {}

  void setBlockSize(int frames) override { mSection.setBlockSize(frames); }
  void setSampleRate(double sampleRate) override {
    mSampleRate = sampleRate;
    mUnit.setSampleRate(sampleRate);
    mSection.setSampleRate(sampleRate);
  }
  void empty() override {
    mUnit.reset();
    mSection.emptyHeldBefore();
  }
  void restart() override {
    mSection.settle();
    mUnit.restartHold();
  }
  // A hold's sample stays where every setting it may run under is off.
  void emptyWhatItKeepsOut(bool) override {
    if (!mainHoldRuns()) mUnit.reset();
    if (!holdBeforeRuns()) mSection.emptyHeldBefore();
  }
  // The hold's count is a position in the signal, not a glide.
  void settle() override { mSection.settle(); }
  bool holdsSound() const override { return heldBound() != 0.0; }
  // It repeats what it is fed, and the samples it holds, each for at most
  // the rate over the reduced rate samples.
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override {
    const double held = heldBound();
    const Quillvane::SignalBound repeated = fed + Quillvane::SignalBound{held, held};
    const int reducedRate = mUnit.getConvertedSampleRate();
    const double longestHold = reducedRate > 0 ? mSampleRate / reducedRate : Quillvane::SignalBound::kUnbounded;
    return {repeated.peak, repeated.size * std::sqrt(longestHold)};
  }
  double cutLevel() const override { return 0.0; }
  void run(double** channels, int frames) override { mSection.run(channels, frames); }

 private:
  // The unit's own hold runs under the settings the section runs under and
  // those a waiting change brings; the other under those a fade comes from.
  bool mainHoldRuns() const { return !mSection.settings().distortion.off || !mUnit.setting().off; }
  bool holdBeforeRuns() const { return mSection.running() && !mSection.settingsBefore().distortion.off; }
  double heldBound() const {
    const double main = mainHoldRuns() ? mUnit.held().size() : 0.0;
    return std::max(main, holdBeforeRuns() ? mSection.heldBefore().size() : 0.0);
  }

  Quillvane::Distortion& mUnit;
  DistortionSection& mSection;
  double mSampleRate = Quillvane::ConstantsD::kDefaultSampleRate;
};

// The level cuts: memoryless stages that give exact zeros below a level,
// and no more than they are fed above it.
class LevelCutStage : public EffectStage {
 public:
  void setBlockSize(int) override {}
  void setSampleRate(double) override {}
  void empty() override {}
  void restart() override {}
  void emptyWhatItKeepsOut(bool) override {}
  bool holdsSound() const override { return false; }
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override { return fed; }
};

// The three after the hold: the section runs each under both settings while
// a change fades in, so each cut is judged by the least it cuts under any of
// them.
class SectionCutStage : public LevelCutStage {
 public:
  explicit SectionCutStage(DistortionSection& section) : mSection(section) {}
  void settle() override { mSection.settle(); }
  // The section runs it, with the hold.
  void run(double**, int) override {}

 protected:
  DistortionSection& mSection;
};

class BitCrusherStage final : public SectionCutStage {
 public:
  BitCrusherStage(Quillvane::BitCrasher& unit, DistortionSection& section) : SectionCutStage(section), mUnit(unit) {}
  double cutLevel() const override {
    return mSection.leastOver([this](const DistortionSection::Settings& s) { return mUnit.cutLevelAt(s.crusher); });
  }

 private:
  Quillvane::BitCrasher& mUnit;
};

class GateStage final : public SectionCutStage {
 public:
  GateStage(Quillvane::Distortion& unit, DistortionSection& section) : SectionCutStage(section), mUnit(unit) {}
  double cutLevel() const override {
    return mSection.leastOver(
        [this](const DistortionSection::Settings& s) { return mUnit.gateCutLevelAt(s.distortion); });
  }

 private:
  Quillvane::Distortion& mUnit;
};

// The distortion's curve, whose amount glides.
class CurveStage final : public SectionCutStage {
 public:
  CurveStage(Quillvane::Distortion& unit, DistortionSection& section) : SectionCutStage(section), mUnit(unit) {}
  void settle() override {
    mUnit.settle();
    mSection.settle();
  }
  // Both signals of a fade take the one glide of the amount.
  double cutLevel() const override {
    return mSection.leastOver(
        [this](const DistortionSection::Settings& s) { return mUnit.curveCutLevelAt(s.distortion); });
  }
  // A curve can take the least it is fed to full scale.
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override {
    return fed.isSilent() ? Quillvane::SignalBound() : Quillvane::SignalBound::unbounded();
  }

 private:
  Quillvane::Distortion& mUnit;
};
