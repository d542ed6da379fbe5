#pragma once

#include <algorithm>
#include <cmath>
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

// The distortion's sample-and-hold; this stage also gives the distortion
// its rate, once for its three stages.
class RateReductionStage final : public EffectStage {
 public:
  explicit RateReductionStage(Quillvane::Distortion& unit) : mUnit(unit) {}

  void setBlockSize(int) override {}
  void setSampleRate(double sampleRate) override {
    mSampleRate = sampleRate;
    mUnit.setSampleRate(sampleRate);
  }
  void empty() override { mUnit.reset(); }
  void restart() override { mUnit.restartHold(); }
  void emptyWhatItKeepsOut(bool) override { mUnit.emptyWhatItKeepsOut(); }
  // The hold's count is a position in the signal, not a glide.
  void settle() override {}
  bool holdsSound() const override { return mUnit.holdsSound(); }
  // It repeats what it is fed, and the sample it holds, each for at most
  // the rate over the reduced rate samples.
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override {
    const double held = mUnit.heldBound();
    const Quillvane::SignalBound repeated = fed + Quillvane::SignalBound{held, held};
    const int reducedRate = mUnit.getConvertedSampleRate();
    const double longestHold = reducedRate > 0 ? mSampleRate / reducedRate : Quillvane::SignalBound::kUnbounded;
    return {repeated.peak, repeated.size * std::sqrt(longestHold)};
  }
  double cutLevel() const override { return 0.0; }
  void run(double** channels, int frames) override { mUnit.applySampleRateConversion(channels, frames); }

 private:
  Quillvane::Distortion& mUnit;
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

// The three below share the fade of a change of the crusher's depth or the
// gate's threshold, which runs their section twice.
class BitCrusherStage final : public LevelCutStage {
 public:
  BitCrusherStage(Quillvane::BitCrasher& unit, CutSectionFade& section) : mUnit(unit), mSection(section) {}
  void settle() override { mSection.settle(); }
  // While a change fades in, the section runs under both settings.
  double cutLevel() const override {
    double level = mUnit.cutLevelAt(mUnit.getQuantization());
    mSection.forEachSettingBefore([&](double q, double) { level = std::min(level, mUnit.cutLevelAt(q)); });
    return level;
  }
  void run(double** channels, int frames) override {
    mSection.enter(channels, frames);
    mUnit.process(channels, frames);
    if (mSection.running()) mUnit.processAt(mSection.quantizationBefore(), mSection.before(), frames);
  }

 private:
  Quillvane::BitCrasher& mUnit;
  CutSectionFade& mSection;
};

class GateStage final : public LevelCutStage {
 public:
  GateStage(Quillvane::Distortion& unit, CutSectionFade& section) : mUnit(unit), mSection(section) {}
  void settle() override { mSection.settle(); }
  double cutLevel() const override {
    double level = mUnit.gateCutLevelAt(mUnit.getGate());
    mSection.forEachSettingBefore([&](double, double gate) { level = std::min(level, mUnit.gateCutLevelAt(gate)); });
    return level;
  }
  void run(double** channels, int frames) override {
    mUnit.applyGate(channels, frames);
    if (mSection.running()) mUnit.applyGateAt(mSection.gateBefore(), mSection.before(), frames);
  }

 private:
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
  // Both signals of a fade take the one curve along the one glide.
  double cutLevel() const override { return mUnit.curveCutLevel(); }
  // A curve can take the least it is fed to full scale.
  Quillvane::SignalBound givesOut(const Quillvane::SignalBound& fed) const override {
    return fed.isSilent() ? Quillvane::SignalBound() : Quillvane::SignalBound::unbounded();
  }
  void run(double** channels, int frames) override {
    mUnit.distort(channels, mSection.running() ? mSection.before() : nullptr, frames);
    mSection.leave(channels, frames);
  }

 private:
  Quillvane::Distortion& mUnit;
  CutSectionFade& mSection;
};
