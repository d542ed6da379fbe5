/*
 * Follows each parameter change from the probe's set() to what it drives: its own slot of the
 * program record, the tuning factors, the volume and filter envelopes of every voice and of the
 * display copies, the pitch envelope, unison and the effect units. expectedSlot spells out the
 * record layout, and effectRows lists which setters each effect parameter should reach.
 * ReferenceUnits rebuilds units from that table, so expectSameProcessing can compare them with the
 * instrument's own, sample for sample. Further tests cover switches that turn off only at exactly
 * 0, the editor taps, out-of-range indexes, tuning kept per instance, and the limiter switch
 * restarting peak metering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "engine/Note.h"
#include "engine/Tuning.h"
#include "tests/instrument/ThudrokkaProbe.h"
#include "tests/instrument/ValueTap.h"

namespace {

using namespace Quillvane::Synth;
using Quillvane::Note;

// The record slot of each parameter, written out from the slot ranges.
int expectedSlot(int p) {
  // Parameters map to slots in runs: 56 goes to 60, 58 to 55, 77 to 94, 85 to 84, 95 to 101 and
  // 104 to 111. Slots 72 and 77 to 82 receive no parameter.
  if (p <= 54) return p;
  if (p <= 57) return p + 4;  // 55-57 invert filter env -> 59-61
  if (p <= 61) return p - 3;  // 58-61 bass layer -> 55-58
  if (p <= 71) return p;
  if (p <= 75) return p + 1;   // equaliser, dump/expand -> 73-76
  if (p == 76) return 98;      // distortion on/off
  if (p <= 80) return p + 17;  // distortion settings -> 94-97
  if (p <= 83) return p + 10;  // quantise, rate, gate -> 91-93
  if (p <= 91) return p - 1;   // filter unit -> 83-90
  if (p == 92) return 105;     // mod fx on/off
  if (p <= 98) return p + 6;   // ring, phaser -> 99-104
  return p + 7;                // output -> 106-111
}

TEST(ParameterDispatch, EachParameterWritesExactlyItsOwnRecordSlot) {
  ThudrokkaProbe plug;
  std::set<int> written;
  for (int p = 0; p < kNumParameters; ++p) {
    // The whole record is copied before each set, so every other slot can be checked as unchanged.
    const Quillvane::QVSynthProgram before = plug.mSynthProgram;
    // (p + 1) / 211 gives each parameter its own nonzero value below 1, at most 105 / 211 ≈ 0.498.
    // A write that lands in a wrong slot therefore cannot match.
    const double v = (p + 1) / 211.0;
    plug.set(p, v);
    for (int slot = 0; slot < Quillvane::kNumRecordSlots; ++slot) {
      if (slot == expectedSlot(p)) {
        EXPECT_EQ(plug.mSynthProgram.slot(slot), v) << "parameter " << p;
      } else {
        EXPECT_EQ(plug.mSynthProgram.slot(slot), before.slot(slot)) << "parameter " << p << " slot " << slot;
      }
    }
    written.insert(expectedSlot(p));
  }
  for (int slot : {72, 77, 78, 79, 80, 81, 82}) EXPECT_EQ(written.count(slot), 0u);
  // 105 distinct slots for 105 parameters, so no two parameters share a slot.
  EXPECT_EQ(written.size(), 105u);
}

TEST(ParameterDispatch, IndexesOutsideTheParametersChangeNothing) {
  ThudrokkaProbe plug;
  const std::vector<ValueTap*> taps = TapEveryParameter(plug.mEditor, &plug, kNumParameters);
  const Quillvane::QVSynthProgram before = plug.mSynthProgram;
  const double fineTune = plug.core().tuning().fineTunes[0];
  // One index below the range, the first index past it and a far one. The record, the first fine
  // tune and every editor tap must all stay untouched.
  for (int idx : {-1, 105, 1000}) plug.OnParamChange(idx);
  for (int slot = 0; slot < Quillvane::kNumRecordSlots; ++slot)
    EXPECT_EQ(plug.mSynthProgram.slot(slot), before.slot(slot));
  EXPECT_EQ(plug.core().tuning().fineTunes[0], fineTune);
  for (const ValueTap* tap : taps) EXPECT_TRUE(tap->values.empty()) << tap->ParamIdx();
}

TEST(ParameterDispatch, TuningLaws) {
  ThudrokkaProbe plug;
  const Quillvane::Tuning& tuning = plug.core().tuning();
  // This is 2^(1/12). From the cases, fine tune is 1 at 0.5 and one semitone either way at the
  // ends; it moves linearly in frequency above the middle and as the inverse of that line below
  // it. Pitch factors run in straight lines, 0.5 to 1 up to the middle and 1 to 2 above it, so
  // 0.75 gives 1.5. Global transpose spans 0.5 to 2.
  const double semitone = 1.059463094359;
  const struct {
    int p;
    double v;
    const double* factor;
    double expected;
  } cases[] = {
      {OscFreq1, 0.0, &tuning.fineTunes[0], 1.0 / semitone},
      {OscFreq1, 0.25, &tuning.fineTunes[0], 1.0 / (1.0 + 0.5 * (semitone - 1.0))},
      {OscFreq1, 0.5, &tuning.fineTunes[0], 1.0},
      {OscFreq1, 0.75, &tuning.fineTunes[0], 1.0 + 0.5 * (semitone - 1.0)},
      {OscFreq2, 1.0, &tuning.fineTunes[1], semitone},
      {OscFreq3, 0.0, &tuning.fineTunes[2], 1.0 / semitone},
      {OscPitch1, 0.0, &tuning.pitchFactors[0], 0.5},
      {OscPitch1, 0.25, &tuning.pitchFactors[0], 0.75},
      {OscPitch1, 0.5, &tuning.pitchFactors[0], 1.0},
      {OscPitch2, 0.75, &tuning.pitchFactors[1], 1.5},
      {OscPitch3, 1.0, &tuning.pitchFactors[2], 2.0},
      {GlobalTranspose, 0.0, &tuning.globalTranspose, 0.5},
      {GlobalTranspose, 1.0, &tuning.globalTranspose, 2.0},
  };
  // Each case reads its factor through a pointer into the tuning, so the loop checks the value
  // that the set left there.
  for (const auto& c : cases) {
    plug.set(c.p, c.v);
    EXPECT_NEAR(*c.factor, c.expected, 1e-12) << c.p << " at " << c.v;
  }
}

TEST(ParameterDispatch, GlobalTransposeRetunesSoundingNotesAtOnce) {
  ThudrokkaProbe plug;
  plug.prepare(44100.0, 64);
  plug.PlayNote(true);
  plug.takeHandOvers();
  const Note& note = plug.mVoiceManager.getNote(0);
  // GlobalTranspose at 1 doubles the carrier of a note that is already sounding, read through the
  // same Note reference, without striking a new note.
  const double carrier = note.getCarrierFrequency();
  plug.set(GlobalTranspose, 1.0);
  EXPECT_DOUBLE_EQ(note.getCarrierFrequency(), 2.0 * carrier);
}

// first has every tuning knob at its top but never renders. second's default note must still match
// a lone instance's, sample for sample.
TEST(ParameterDispatch, TuningIsEachInstancesOwn) {
  auto renderNote = [](ThudrokkaProbe& plug) {
    std::vector<double> left(256), right(256);
    double* out[2] = {left.data(), right.data()};
    IMidiMsg on;
    on.MakeNoteOnMsg(60, 127, 0);
    plug.ProcessMidiMsg(&on);
    for (int b = 0; b < 8; ++b) plug.ProcessDoubleReplacing(nullptr, out, 256);
    return left;
  };
  std::vector<double> alone;
  {
    ThudrokkaProbe plug;
    plug.prepare(44100.0, 256);
    alone = renderNote(plug);
  }
  ThudrokkaProbe first, second;
  second.prepare(44100.0, 256);
  for (int p : {OscFreq1, OscFreq2, OscFreq3, OscPitch1, OscPitch2, OscPitch3, GlobalTranspose}) first.set(p, 1.0);
  EXPECT_EQ(renderNote(second), alone);
}

TEST(ParameterDispatch, EnvelopesReachEveryVoiceAndTheDisplayCopies) {
  ThudrokkaProbe plug;
  const struct {
    int p;
    bool filter;
    // A pointer to an ADSR getter picks which stage each case reads back, both from the display
    // copy and from each voice.
    double (Quillvane::ADSR::*get)() const;
    double v;
    double expected;
  } cases[] = {
      {EnvAttack, false, &Quillvane::ADSR::getAttack, 0.3, 0.3},
      {EnvDecay, false, &Quillvane::ADSR::getDecay, 0.4, 0.4},
      {EnvSustain, false, &Quillvane::ADSR::getSustain, 0.6, 0.6},
      {EnvRelease, false, &Quillvane::ADSR::getRelease, 0.7, 0.7},
      {EnvDuration, false, &Quillvane::ADSR::getDuration, 0.5, 2.5},
      {FilterAttack, true, &Quillvane::ADSR::getAttack, 0.0, Quillvane::ADSR::kMinAttack},
      {FilterDecay, true, &Quillvane::ADSR::getDecay, 0.45, 0.45},
      {FilterSustain, true, &Quillvane::ADSR::getSustain, 0.55, 0.55},
      {FilterRelease, true, &Quillvane::ADSR::getRelease, 0.65, 0.65},
      {FilterDuration, true, &Quillvane::ADSR::getDuration, 0.0, Quillvane::ADSR::kMinDuration},
  };
  // From the cases: EnvDuration 0.5 reads back as 2.5, and a FilterAttack or FilterDuration of 0
  // is raised to kMinAttack or kMinDuration. The other stages read back as set.
  for (const auto& c : cases) {
    plug.set(c.p, c.v);
    const Quillvane::ADSR& display = c.filter ? plug.mFilterEnvelopeDisplay : plug.mVolumeEnvelopeDisplay;
    EXPECT_DOUBLE_EQ((display.*c.get)(), c.expected) << c.p;
    for (int n = 0; n < VoiceManager::kNumVoices; ++n) {
      const Note& note = plug.mVoiceManager.getNote(n);
      const Quillvane::ADSR& envelope = c.filter ? note.getFilterEnvelope() : note.getVolumeEnvelope();
      // ASSERT stops at the first voice that differs instead of reporting every voice.
      ASSERT_DOUBLE_EQ((envelope.*c.get)(), c.expected) << c.p << " voice " << n;
    }
  }
}

TEST(ParameterDispatch, PitchEnvelopeAndUnison) {
  ThudrokkaProbe plug;
  // The pitch envelope is bypassed only at exactly 0; 1e-9 already turns it on.
  plug.set(PitchOnOff, 0.0);
  EXPECT_TRUE(plug.mPitchEnvelope.getBypass());
  plug.set(PitchOnOff, 1e-9);
  EXPECT_FALSE(plug.mPitchEnvelope.getBypass());
  plug.set(PitchAmount, 0.8);
  plug.set(PitchDuration, 0.3);
  plug.set(PitchPower, 0.6);
  plug.set(PitchDown, 0.2);
  EXPECT_EQ(plug.mPitchEnvelope.getPitchAmount(), 0.8);
  // The duration is compared to within rounding; the amount, power and down must match exactly.
  EXPECT_DOUBLE_EQ(plug.mPitchEnvelope.getPitchDuration(), 0.3);
  EXPECT_EQ(plug.mPitchEnvelope.getPitchPower(), 0.6);
  EXPECT_EQ(plug.mPitchEnvelope.getPitchDown(), 0.2);

  // UnisonVoices at 0.4 gives one voice and at 0.6 gives two. The count and UnisonDetune then
  // reach every note.
  plug.set(UnisonVoices, 0.4);
  EXPECT_EQ(plug.mVoiceManager.getUnisonVoices(), 1);
  plug.set(UnisonVoices, 0.6);
  plug.set(UnisonDetune, 0.3);
  for (int n = 0; n < VoiceManager::kNumVoices; ++n) {
    EXPECT_EQ(plug.mVoiceManager.getNote(n).getUnisonVoices(), 2u);
    EXPECT_EQ(plug.mVoiceManager.getNote(n).getUnisonDetune(), 0.3);
  }
}

// The effect units that the dispatch drives, main units before bass twins.
struct Units {
  // These are references, so the same rows and stages can drive either the instrument's own units
  // or a ReferenceUnits set. Each bass twin takes every value its main unit takes in the table.
  Quillvane::FilterUnit& filter;
  Quillvane::FilterUnit& bassFilter;
  Quillvane::RingModulator& ring;
  Quillvane::Phaser& phaser;
  Quillvane::Distortion& distortion;
  Quillvane::BitCrasher& crasher;
  Quillvane::Equalizer& eq;
  Quillvane::DumpExpand& dump;
  Quillvane::DumpExpand& bassDump;
};

// A switch moves only where it changes, and with it its unit's fade.
void setSwitch(Quillvane::AudioProcessingUnit& unit, double v) {
  // Setting a switch to its current state leaves the unit untouched. Otherwise bypass follows v ==
  // 0, so any nonzero value switches the unit in.
  if (unit.isBypassed() != (v == 0.0)) unit.setBypass(v == 0.0);
}

// Parameters 72 to 98 and what each does to the units.
const std::map<int, std::function<void(Units&, double)>>& effectRows() {
  // Built once, on the first call. Rows are keyed on parameter indices, and std::map keeps them in
  // ascending order. DistortionOnOff turns both the distortion and the bit crasher off at exactly
  // 0, and DistortionLoudness is on for any nonzero value. The two on/off rows go through
  // setSwitch for each unit they govern.
  static const std::map<int, std::function<void(Units&, double)>> rows = {
      {BassAmount, [](Units& u, double v) { u.eq.setBassAmount(v); }},
      {MidAmount, [](Units& u, double v) { u.eq.setMidAmount(v); }},
      {HighAmount, [](Units& u, double v) { u.eq.setHighAmount(v); }},
      {DumpExpand, [](Units& u, double v) { u.dump.setDumpExpand(v), u.bassDump.setDumpExpand(v); }},
      {DistortionOnOff, [](Units& u, double v) { u.distortion.setOff(v == 0.0), u.crasher.setOff(v == 0.0); }},
      {Distortion, [](Units& u, double v) { u.distortion.setAmount(v); }},
      {DistortionType, [](Units& u, double v) { u.distortion.setType(v); }},
      {DistortionLoudness, [](Units& u, double v) { u.distortion.setLoudness(v != 0.0); }},
      {DistortionInterpMode, [](Units& u, double v) { u.distortion.setInterpolation(v); }},
      {Quantization, [](Units& u, double v) { u.crasher.setQuantization(v); }},
      {SampleRate, [](Units& u, double v) { u.distortion.setSampleRateConversion(v); }},
      {Gate, [](Units& u, double v) { u.distortion.setGate(v); }},
      {FilterOnOff, [](Units& u, double v) { setSwitch(u.filter, v), setSwitch(u.bassFilter, v); }},
      {FilterInputDrive, [](Units& u, double v) { u.filter.setInputDrive(v), u.bassFilter.setInputDrive(v); }},
      {FilterType, [](Units& u, double v) { u.filter.setFilterMix(v), u.bassFilter.setFilterMix(v); }},
      {FilterCutoff, [](Units& u, double v) { u.filter.setCutoff(v), u.bassFilter.setCutoff(v); }},
      {FilterResonance, [](Units& u, double v) { u.filter.setRezo(v), u.bassFilter.setRezo(v); }},
      {FilterMode1, [](Units& u, double v) { u.filter.setFilterMode1(v), u.bassFilter.setFilterMode1(v); }},
      {FilterMode2, [](Units& u, double v) { u.filter.setFilterMode2(v), u.bassFilter.setFilterMode2(v); }},
      {FilterTransition,
       [](Units& u, double v) { u.filter.setFilterTransition(v), u.bassFilter.setFilterTransition(v); }},
      {ModulationOnOff, [](Units& u, double v) { setSwitch(u.ring, v), setSwitch(u.phaser, v); }},
      {RingModulationAmount, [](Units& u, double v) { u.ring.setAmount(v); }},
      {RingModulationFrequency, [](Units& u, double v) { u.ring.setFrequency(v); }},
      {RingModulationWaveForm, [](Units& u, double v) { u.ring.setWaveform(v); }},
      {PhaserDepth, [](Units& u, double v) { u.phaser.setDepth(v); }},
      {PhaserFeedback, [](Units& u, double v) { u.phaser.setFeedback(v); }},
      {PhaserRate, [](Units& u, double v) { u.phaser.setRate(v); }},
  };
  return rows;
}

// An independent set of the same unit types. It is wired into a Units view at construction so the
// shared stages can run on it.
struct ReferenceUnits {
  Quillvane::FilterUnit filter, bassFilter;
  Quillvane::RingModulator ring;
  Quillvane::Phaser phaser;
  Quillvane::Distortion distortion;
  Quillvane::BitCrasher crasher;
  Quillvane::Equalizer eq;
  Quillvane::DumpExpand dump, bassDump;
  Units units{filter, bassFilter, ring, phaser, distortion, crasher, eq, dump, bassDump};

  // The rows for the instrument's current values, then the preparation for
  // a rate and block size, which lands every unit on its settings.
  void configure(const Thudrokka& plug, double rate, int block) {
    // Values are read from the instrument's parameters, so the reference takes exactly what set()
    // stored.
    for (const auto& row : effectRows()) row.second(units, plug.GetParam(row.first)->Value());
    // Ring, phaser and distortion take only a rate. The filters, equaliser and dump/expand units
    // also take a block size and are reset after settling, so their state can match the
    // instrument's after prepare.
    ring.setSampleRate(rate);
    ring.settle();
    phaser.setSampleRate(rate);
    phaser.settle();
    distortion.setSampleRate(rate);
    distortion.settle();
    for (Quillvane::FilterUnit* unit : {&filter, &bassFilter}) {
      unit->setSampleRate(rate);
      unit->setBlockSize(block);
      unit->settle();
      unit->reset();
    }
    eq.setSampleRate(rate);
    eq.setBlockSize(block);
    eq.settle();
    eq.reset();
    for (Quillvane::DumpExpand* unit : {&dump, &bassDump}) {
      unit->setSampleRate(rate);
      unit->setBlockSize(block);
      unit->settle();
      unit->reset();
    }
  }
};

// The same noise through each unit of both sets, one stage at a time.
void expectSameProcessing(Units& actual, Units& reference, int block) {
  // Seed 7 makes the noise the same on every run. Each stage gets three fresh blocks, so state
  // carried from one block into the next is compared too. Both sets get identical copies of each
  // block, and no stage feeds the next.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-0.8, 0.8);
  const std::vector<std::pair<const char*, std::function<void(Units&, double**)>>> stages = {
      {"filter", [block](Units& u, double** io) { u.filter.process(io, block); }},
      {"bass filter", [block](Units& u, double** io) { u.bassFilter.process(io, block); }},
      {"ring", [block](Units& u, double** io) { u.ring.modulate(io, block); }},
      {"phaser", [block](Units& u, double** io) { u.phaser.process(io, block); }},
      {"rate reduction", [block](Units& u, double** io) { u.distortion.applySampleRateConversion(io, block); }},
      {"crasher", [block](Units& u, double** io) { u.crasher.process(io, block); }},
      {"gate", [block](Units& u, double** io) { u.distortion.applyGate(io, block); }},
      {"distortion", [block](Units& u, double** io) { u.distortion.distort(io, block); }},
      {"equaliser", [block](Units& u, double** io) { u.eq.process(io, block); }},
      {"dump/expand", [block](Units& u, double** io) { u.dump.process(io, block); }},
      {"bass dump/expand", [block](Units& u, double** io) { u.bassDump.process(io, block); }},
  };
  for (const auto& stage : stages) {
    for (int repeat = 0; repeat < 3; ++repeat) {
      std::vector<double> a[2], b[2];
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < block; ++i) a[c].push_back(noise(random));
        b[c] = a[c];
      }
      double* ioA[2] = {a[0].data(), a[1].data()};
      double* ioB[2] = {b[0].data(), b[1].data()};
      stage.second(actual, ioA);
      stage.second(reference, ioB);
      // ASSERT ends at the first stage that differs, and the message names it.
      ASSERT_EQ(a[0], b[0]) << stage.first;
      ASSERT_EQ(a[1], b[1]) << stage.first;
    }
  }
}

TEST(ParameterDispatch, EffectRowsDriveTheUnitsAsTabled) {
  const double rate = 48000.0;
  const int block = 96;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 3; ++round) {
    ThudrokkaProbe plug;
    for (const auto& row : effectRows()) {
      // Round 1 switches everything off that can be, round 2 picks edges.
      double v = unit(random);
      // Round 0 uses random values throughout. Round 1 sets every parameter with a step of 1 to 0
      // and the rest at random. Round 2 gives odd indices 1 and even ones 0.
      if (round == 1 && plug.GetParam(row.first)->GetStep() == 1.0) v = 0.0;
      if (round == 2) v = (row.first % 2) ? 1.0 : 0.0;
      plug.set(row.first, v);
    }
    // prepare comes after the sets, so the comparison covers the state prepare leaves with those
    // values.
    plug.prepare(rate, block);
    Units actual{plug.mFilterUnit, plug.mBassFilterUnit, plug.mRingModulator, plug.mPhaser,        plug.mDistortion,
                 plug.mBitCrasher, plug.mEqualizer,      plug.mDumpExpand,    plug.mBassDumpExpand};
    ReferenceUnits reference;
    reference.configure(plug, rate, block);
    SCOPED_TRACE(round);
    expectSameProcessing(actual, reference.units, block);
  }
}

TEST(ParameterDispatch, SwitchesAreOffOnlyAtExactlyZero) {
  ThudrokkaProbe plug;
  plug.prepare(44100.0, 64);
  plug.holdANote();
  // Switched off here, then back in at each nonzero value below, with no block processed in
  // between.
  plug.set(FilterOnOff, 0.0);
  plug.set(ModulationOnOff, 0.0);
  for (double v : {1e-12, 0.3, 1.0}) {
    plug.set(FilterOnOff, v);
    plug.set(ModulationOnOff, v);
    for (const Quillvane::AudioProcessingUnit* unit : std::initializer_list<const Quillvane::AudioProcessingUnit*>{
             &plug.mFilterUnit, &plug.mRingModulator, &plug.mPhaser}) {
      EXPECT_FALSE(unit->isBypassed()) << v;
      // Switched back in before a sample ran, the fade turns round where
      // the switch off left it, and stays there while the switch stays in.
      EXPECT_EQ(unit->getFadeLevel(), 1.0 - unit->getFadeStep()) << v;
    }
    // The bass layer's filter unit, on a path that does not run, is not
    // heard: it takes the switch at once.
    EXPECT_FALSE(plug.mBassFilterUnit.isBypassed()) << v;
    EXPECT_EQ(plug.mBassFilterUnit.getFadeLevel(), 1.0) << v;
  }
  // Set back to exactly 0, all four units are bypassed again.
  plug.set(FilterOnOff, 0.0);
  plug.set(ModulationOnOff, 0.0);
  EXPECT_TRUE(plug.mFilterUnit.isBypassed() && plug.mBassFilterUnit.isBypassed());
  EXPECT_TRUE(plug.mRingModulator.isBypassed() && plug.mPhaser.isBypassed());
}

TEST(ParameterDispatch, WithAnEditorEachChangeIsHandedOverTwice) {
  ThudrokkaProbe plug;
  const std::vector<ValueTap*> taps = TapEveryParameter(plug.mEditor, &plug, kNumParameters);
  // Three parameters, each checked against every tap.
  for (int p : {OscWaveform1, Volume, Quantization}) {
    plug.set(p, 0.7);
    for (const ValueTap* tap : taps) {
      if (tap->ParamIdx() != p) {
        EXPECT_TRUE(tap->values.empty()) << p << " reached " << tap->ParamIdx();
        continue;
      }
      // As the knob position: the shaped quantisation's 0.7 is the fourth power of it.
      const double position = p == Quantization ? std::pow(0.7, 0.25) : 0.7;
      ASSERT_EQ(tap->values.size(), 2u) << p;
      for (double v : tap->values) EXPECT_NEAR(v, position, 1e-12) << p;
    }
    // Cleared so the next parameter's check starts with empty taps.
    for (ValueTap* tap : taps) tap->values.clear();
  }
}

TEST(ParameterDispatch, SwitchingTheLimiterRestartsPeakMetering) {
  ThudrokkaProbe plug;
  plug.prepare(44100.0, 32);
  std::vector<double> left(32, 0.5), right(32, 0.25);
  double* out[2] = {left.data(), right.data()};
  // The meter takes the largest absolute sample of either channel, here 0.5 from the left.
  plug.limitAndDetectMaxLevels(out, 32);
  EXPECT_EQ(plug.GetMaxSampleValue(), 0.5);
  // Changing LimitOutput restarts the meter. The next processed block reports 0, just as the block
  // after ResetMaxLevels does in the limiter tests.
  plug.set(LimitOutput, 0.0);
  plug.ProcessDoubleReplacing(nullptr, out, 32);
  EXPECT_EQ(plug.GetMaxSampleValue(), 0.0);
}

}  // namespace
