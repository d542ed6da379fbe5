// Knobs that move a DC answer at once where nothing they move sounds.
// Otherwise they take one passage: every such knob moved, together or
// apart, travels one straight line to its setting on one clock, over 0.1 s,
// or 0.3 s across a knob's whole range, from wherever the sound stands. A
// note struck meanwhile cuts nothing short: the voices sounding go on along
// the way and the new one starts with the settings set. A life event lands
// it, and nothing counts while nothing moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "instrument/Passage.h"
#include "tests/instrument/ThudrokkaProbe.h"

namespace {

using namespace Quillvane::Synth;
using Quillvane::Note;

constexpr double kRate = 44100.0;
constexpr int kBlock = 64;

// Preset 0 with its first oscillator sounding through the filter unit.
class PassageOnASound : public testing::Test {
 protected:
  void SetUp() override {
    mPlug.prepare(kRate, kBlock);
    mPlug.RestorePreset(0);
    for (auto [p, v] : {std::pair{BypassFX, 0.0}, {FilterOnOff, 1.0}, {OscVolume1, 0.7}, {FilterCutoff, 0.0},
                        {PitchAmount, 0.5}, {EnvSustain, 1.0}}) {
      mPlug.set(p, v);
    }
    noteOn(48);
    render(4410);
  }
  void noteOn(int note, int velocity = 127) {
    IMidiMsg msg;
    msg.MakeNoteOnMsg(note, velocity, 0);
    mPlug.ProcessMidiMsg(&msg);
  }
  void render(int frames) {
    std::vector<double> left(frames), right(frames);
    double* out[2] = {left.data(), right.data()};
    mPlug.ProcessDoubleReplacing(nullptr, out, frames);
  }
  // Both knobs moved in one batch, as one host block hands them over.
  void setTogether(std::initializer_list<std::pair<eVstParameters, double>> values) {
    for (auto [p, v] : values) {
      mPlug.GetParam(p)->Set(v);
      mPlug.OnParamChange(p);
    }
    mPlug.takeHandOvers();
  }
  double cutoff() const { return mPlug.mFilterUnit.getCutoff(); }
  const Note& voice(int index) const { return mPlug.mVoiceManager.getNote(index); }

  ThudrokkaProbe mPlug;
};

struct MoveCase {
  double from;
  double to;
  double seconds;  // the passage's length
};

TEST_F(PassageOnASound, StepsAlongAStraightLineForAsLongAsItsMoveAsks) {
  const MoveCase cases[] = {{0.5, 0.55, 0.1}, {0.2, 0.5, 0.1}, {0.0, 0.5, 0.15},
                            {1.0, 0.0, 0.3},  {0.0, 1.0, 0.3}, {0.9, 0.1, 0.24}};
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    mPlug.prepare(kRate, kBlock);  // nothing sounds: at once
    mPlug.set(FilterCutoff, c.from);
    ASSERT_EQ(cutoff(), c.from);
    noteOn(48);
    render(kBlock);
    mPlug.set(FilterCutoff, c.to);
    EXPECT_EQ(mPlug.mSynthProgram[FilterCutoff], c.to) << "the record holds the setting";
    std::vector<double> values;
    int frames = 0;
    while (cutoff() != c.to && frames < kRate) {
      render(1);
      ++frames;
      if (cutoff() != (values.empty() ? c.from : values.back())) values.push_back(cutoff());
    }
    EXPECT_NEAR(frames / kRate, c.seconds, 2 * Passage::kStepSeconds);
    ASSERT_GT(values.size(), 2u);
    const double step = values[1] - values[0];
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, 1e-12) << i;
  }
}

TEST_F(PassageOnASound, KnobsMovedTogetherTravelOneLineOnOneClock) {
  setTogether({{FilterCutoff, 1.0}, {PitchAmount, 1.0}});
  const double pitchFrom = 0.5;
  int frames = 0;
  while (cutoff() != 1.0 && frames < kRate) {
    render(1);
    ++frames;
    // The cutoff's way along is the sounding voice's pitch sweep's.
    EXPECT_NEAR((voice(0).setting(PitchAmount) - pitchFrom) / (1.0 - pitchFrom), cutoff(), 1e-12) << frames;
  }
  EXPECT_EQ(voice(0).setting(PitchAmount), 1.0);
  EXPECT_EQ(mPlug.mPitchEnvelope.getPitchAmount(), 1.0);
  EXPECT_NEAR(frames / kRate, Passage::kFullRangeSeconds, 2 * Passage::kStepSeconds);
}

TEST_F(PassageOnASound, AChangeOnTheWayStartsAnotherFromWhereTheSoundStands) {
  setTogether({{FilterCutoff, 1.0}});
  render(20 * kBlock);
  const double reached = cutoff();
  const double pitchBefore = voice(0).setting(PitchAmount);
  // Another knob: the first goes on from where it stands, on the new clock.
  setTogether({{PitchAmount, 0.6}});
  render(1);
  EXPECT_GT(cutoff(), reached);
  EXPECT_LT(cutoff() - reached, 0.01);
  EXPECT_GT(voice(0).setting(PitchAmount), pitchBefore);
  // The first knob back: it turns where it stands.
  render(10 * kBlock);
  const double turned = cutoff();
  setTogether({{FilterCutoff, 0.0}});
  render(1);
  EXPECT_LT(cutoff(), turned);
  EXPECT_GT(cutoff(), turned - 0.01);
  // A value sent again that it heads for already changes nothing.
  render(kBlock);
  const double now = cutoff();
  setTogether({{FilterCutoff, 0.0}});
  EXPECT_EQ(cutoff(), now);
}

TEST_F(PassageOnASound, AnswersAtOnceWhereNothingItMovesSounds) {
  mPlug.prepare(kRate, kBlock);
  mPlug.set(FilterCutoff, 0.8);
  EXPECT_EQ(cutoff(), 0.8);
}

TEST_F(PassageOnASound, ANoteStruckOnTheWayCutsNothingShort) {
  mPlug.set(OscVolume1, 0.1);
  mPlug.set(FilterCutoff, 1.0);
  render(10 * kBlock);
  const double volume = voice(0).setting(OscVolume1);
  const double reached = cutoff();
  ASSERT_LT(volume, 0.7);
  ASSERT_GT(volume, 0.1);
  noteOn(55, 1);
  render(2 * kBlock);
  // The new voice plays with the setting; the sounding one and the shared
  // filter go on along the way.
  EXPECT_EQ(voice(1).setting(OscVolume1), 0.1);
  EXPECT_LT(voice(0).setting(OscVolume1), volume);
  EXPECT_GT(voice(0).setting(OscVolume1), 0.1);
  EXPECT_GT(cutoff(), reached);
  EXPECT_LT(cutoff(), 1.0);
  render(static_cast<int>(kRate));
  EXPECT_EQ(voice(0).setting(OscVolume1), 0.1);
  EXPECT_FALSE(voice(0).holdsSetting(OscVolume1));
}

// A note's start counts no finer than a step of the way: one struck within
// the step a change comes in takes its pitch sweep as one struck with it.
// What it has begun to sound goes along: its oscillators' levels and ring
// amounts, which could silence one at once, and its envelopes, which have
// run on the settings before.
TEST_F(PassageOnASound, AVoiceStruckWithinAStepTakesItsSweepAsOneStruckWithIt) {
  const int step = static_cast<int>(std::lround(Passage::kStepSeconds * kRate));
  for (int sounded : {1, step - 1, step}) {
    SetUp();
    noteOn(55);
    render(sounded);
    const double release = voice(1).getVolumeEnvelope().getRelease();
    const double volume = voice(1).setting(OscVolume1);
    const double ring = voice(1).setting(OscRingModAmount2);
    setTogether({{PitchAmount, 1.0}, {EnvRelease, 0.4}, {OscVolume1, 0.0}, {OscRingModAmount2, 1.0}});
    EXPECT_EQ(voice(1).holdsSetting(PitchAmount), sounded == step) << sounded;
    EXPECT_EQ(voice(1).setting(PitchAmount) == 1.0, sounded < step) << sounded;
    EXPECT_TRUE(voice(1).holdsSetting(EnvRelease)) << sounded;
    EXPECT_EQ(voice(1).getVolumeEnvelope().getRelease(), release) << sounded;
    for (const auto& [p, before] : {std::pair(OscVolume1, volume), std::pair(OscRingModAmount2, ring)}) {
      EXPECT_TRUE(voice(1).holdsSetting(p)) << sounded;
      EXPECT_EQ(voice(1).setting(p), before) << sounded;
    }
    EXPECT_TRUE(voice(0).holdsSetting(PitchAmount)) << sounded;
  }
}

TEST_F(PassageOnASound, AVoiceThatSoundsNothingTakesItsSettingsAtOnce) {
  mPlug.set(OscVolume1, 0.2);
  EXPECT_EQ(voice(1).setting(OscVolume1), 0.2);
  EXPECT_NE(voice(0).setting(OscVolume1), 0.2);
  mPlug.set(EnvRelease, 0.4);
  EXPECT_EQ(voice(1).getVolumeEnvelope().getRelease(), 0.4);
  EXPECT_NE(voice(0).getVolumeEnvelope().getRelease(), 0.4);
}

TEST_F(PassageOnASound, EveryLifeEventLandsIt) {
  const std::function<void(ThudrokkaProbe&)> events[] = {
      [](ThudrokkaProbe& plug) { plug.prepare(kRate, kBlock); },
      [](ThudrokkaProbe& plug) { plug.prepare(48000.0, kBlock); },
      [](ThudrokkaProbe& plug) {
        IMidiMsg msg;
        msg.MakeControlChangeMsg(IMidiMsg::kAllSoundOff, 0.0);
        plug.ProcessMidiMsg(&msg);
        std::vector<double> left(1), right(1);
        double* out[2] = {left.data(), right.data()};
        plug.ProcessDoubleReplacing(nullptr, out, 1);
      },
  };
  for (const auto& event : events) {
    mPlug.set(FilterCutoff, 0.0);
    render(static_cast<int>(kRate));
    noteOn(48);
    render(kBlock);
    mPlug.set(FilterCutoff, 1.0);
    mPlug.set(EnvRelease, 0.4);
    render(4 * kBlock);
    ASSERT_GT(cutoff(), 0.0);
    ASSERT_LT(cutoff(), 1.0);
    event(mPlug);
    EXPECT_EQ(cutoff(), 1.0);
    EXPECT_FALSE(voice(0).holdsSetting(EnvRelease));
    EXPECT_EQ(voice(0).getVolumeEnvelope().getRelease(), 0.4);
    noteOn(48);
    render(kBlock);
  }
}

// A change takes the same time at every rate: a held pad's sustain turned
// down moves its voices' level from a tenth to nine tenths of the way alike
// at 44.1 and 192 kHz.
TEST(PassageAtRates, TakesTheSameTimeAtEveryRate) {
  std::vector<double> seconds;
  for (double rate : {44100.0, 192000.0}) {
    ThudrokkaProbe plug;
    plug.prepare(rate, kBlock);
    plug.RestorePreset(100);
    for (auto [p, v] : {std::pair{EnvSustain, 1.0}, {EnvAttack, 0.01}, {EnvDecay, 0.05}}) plug.set(p, v);
    for (int note : {48, 55}) {
      IMidiMsg msg;
      msg.MakeNoteOnMsg(note, 127, 0);
      plug.ProcessMidiMsg(&msg);
    }
    std::vector<double> left(1), right(1);
    double* out[2] = {left.data(), right.data()};
    for (int i = 0; i < static_cast<int>(0.6 * rate); ++i) plug.ProcessDoubleReplacing(nullptr, out, 1);
    const Quillvane::ADSR& envelope = plug.mVoiceManager.getNote(0).getVolumeEnvelope();
    const double from = envelope.getLevel();
    plug.set(EnvSustain, 0.25);
    int tenth = -1, frames = 0;
    for (; frames < static_cast<int>(rate); ++frames) {
      plug.ProcessDoubleReplacing(nullptr, out, 1);
      const double way = (from - envelope.getLevel()) / (from - 0.25);
      if (tenth < 0 && way >= 0.1) tenth = frames;
      if (way >= 0.9) break;
    }
    seconds.push_back((frames - tenth) / rate);
  }
  EXPECT_GT(seconds[0], 0.1);
  EXPECT_NEAR(seconds[0], seconds[1], 0.001);
}

// Nothing counts while nothing moves: a host left idle for hours gives the
// next passage its first step at once.
TEST(PassageAlone, NothingCountsWhileNothingMoves) {
  Quillvane::QVSynthProgram record;
  record.init();
  auto pool = std::make_unique<VoiceManager>();
  VoiceGroup voices(*pool, nullptr);
  ParameterTargets targets;
  targets.record = &record;
  targets.voices = &voices;
  Passage passage(targets);
  passage.setSampleRate(384000.0);
  for (int i = 0; i < 3; ++i) passage.passed(1 << 30);
  EXPECT_FALSE(passage.running());
  passage.move(PitchAmount, 1.0);
  passage.endChanges();
  ASSERT_TRUE(passage.running());
  EXPECT_EQ(passage.framesToStep(), 0);
  passage.takeDueStep();
  EXPECT_EQ(passage.framesToStep(), static_cast<int>(std::lround(Passage::kStepSeconds * 384000.0)));
}

}  // namespace
