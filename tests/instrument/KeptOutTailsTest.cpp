// What the settings before a whole set kept from the output stays out of
// it. Random effect set-ups, the phaser among them, play a note whose tail
// the bit crusher silences; another preset chosen once the output has been
// exact zeros for a while, with no note played, sounds as that preset
// chosen after no note at all, wherever the crusher kept the tail out to
// the end with room to spare: with a step a thousand times finer too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "effects/BitCrasher.h"
#include "instrument/Thudrokka.h"
#include "program/VstParameters.h"
#include "tests/support/Sanitizers.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using namespace Quillvane::Synth;

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
// Exact zeros this long before the choice, and as long after it as the
// choice is heard; a tail not silent by kLongestTailSeconds is left out.
constexpr double kSilenceSeconds = 0.2, kHeardSeconds = 1.0, kLongestTailSeconds = 3.0;

using Settings = std::vector<std::pair<int, double>>;

// A preset set up, a note played on it, and the preset chosen in its tail.
struct TailSetUp {
  int preset;
  Settings settings;
  struct {
    int key, velocity;
    int64_t releasedAt;  // frames
  } note;
  int chosen;
};

std::string describe(const TailSetUp& s) {
  std::string text = "preset " + std::to_string(s.preset) + " with";
  for (const auto& [p, v] : s.settings) text += " " + std::to_string(p) + " " + std::to_string(v) + ",";
  return text + " note " + std::to_string(s.note.key) + " velocity " + std::to_string(s.note.velocity) +
         " released at frame " + std::to_string(s.note.releasedAt) + ", preset " + std::to_string(s.chosen) +
         " chosen";
}

// Every effect setting drawn but the level cuts: the modulation section on
// with the phaser at some depth, the crusher at some step, the gate and the
// curve, whose cuts no room can be made for, at nothing.
TailSetUp drawSetUp(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto chance = [&](double p) { return unit(random) < p ? 1.0 : 0.0; };
  TailSetUp s;
  s.preset = static_cast<int>(random() % 128);
  s.settings = {
      {FilterOnOff, chance(0.6)},
      {FilterInputDrive, unit(random)},
      {FilterType, unit(random)},
      {FilterCutoff, unit(random)},
      {FilterResonance, unit(random)},
      {FilterMode1, unit(random)},
      {FilterMode2, unit(random)},
      {ModulationOnOff, 1.0},
      {RingModulationAmount, unit(random)},
      {RingModulationFrequency, std::pow(10.0, -4.0 * unit(random))},
      {RingModulationWaveForm, unit(random)},
      {PhaserDepth, 0.001 + 0.999 * unit(random)},
      {PhaserFeedback, unit(random)},
      {PhaserRate, unit(random)},
      {DistortionOnOff, 1.0},
      {Distortion, 0.0},
      {Quantization, 0.85 * unit(random)},
      {SampleRate, 0.5 + 0.5 * unit(random)},
      {Gate, 0.0},
      {BassAmount, unit(random)},
      {MidAmount, unit(random)},
      {HighAmount, unit(random)},
      {DumpExpand, unit(random)},
      {BypassFX, chance(0.05)},
      {DryWet, 1.0 - 0.3 * unit(random) * chance(0.3)},
  };
  s.note.key = 24 + static_cast<int>(random() % 48);
  s.note.velocity = 40 + static_cast<int>(random() % 88);
  s.note.releasedAt = static_cast<int64_t>((0.02 + 0.4 * unit(random)) * kRate);
  s.chosen = static_cast<int>(random() % 128);
  return s;
}

// How much finer the crusher's step can be and still keep the tail out.
constexpr double kRoom = 1000.0;

// The settings with the crusher's step kRoom times finer.
Settings withRoom(Settings settings) {
  const double finer = std::log2(kRoom) / (Quillvane::BitCrasher::kStartBit - Quillvane::BitCrasher::kMaxBit);
  for (auto& [p, v] : settings) {
    if (p == Quantization) v = std::min(1.0, v - finer);
  }
  return settings;
}

// Both channels of a take, frame by frame.
struct Take {
  std::vector<float> left, right;

  // The first frame from `from` on of a stretch of exact zeros at least
  // `frames` long, or -1.
  int64_t silentFrom(int64_t from, int64_t frames) const {
    int64_t start = -1;
    for (int64_t i = from; i < static_cast<int64_t>(left.size()); ++i) {
      if (left[i] != 0.0f || right[i] != 0.0f) {
        start = -1;
      } else if (start < 0) {
        start = i;
      }
      if (start >= 0 && i - start + 1 >= frames) return start;
    }
    return -1;
  }
  bool silentFrom(int64_t from) const {
    for (auto i = static_cast<std::size_t>(from); i < left.size(); ++i) {
      if (left[i] != 0.0f || right[i] != 0.0f) return false;
    }
    return true;
  }
  float largestDifference(const Take& other, int64_t from) const {
    float largest = 0.0f;
    for (auto i = static_cast<std::size_t>(from); i < left.size(); ++i) {
      largest = std::max({largest, std::fabs(left[i] - other.left[i]), std::fabs(right[i] - other.right[i])});
    }
    return largest;
  }
};

// The preset and settings rendered for frames in the host's blocks, the
// note played where withNote, the preset chosen at chosenAt where it is not
// negative; voicesAtChoice says whether a voice still sounded then.
Take render(const TailSetUp& s, const Settings& settings, bool withNote, int64_t chosenAt, int64_t frames,
            bool* voicesAtChoice = nullptr) {
  InstrumentHost host;
  EXPECT_EQ(host.open(kRate, kBlock), noErr);
  EXPECT_EQ(host.selectPreset(s.preset), noErr);
  for (const auto& [p, v] : settings) {
    EXPECT_EQ(host.session().SetParameter(static_cast<UInt32>(p), static_cast<float>(v)), noErr);
  }
  if (withNote) {
    EXPECT_EQ(host.noteOn(s.note.key, s.note.velocity, 0), noErr);
  }
  Take take;
  take.left.resize(static_cast<std::size_t>(frames));
  take.right.resize(take.left.size());
  for (int64_t done = 0; done < frames;) {
    int64_t n = std::min<int64_t>(kBlock, frames - done);
    for (int64_t at : {s.note.releasedAt, chosenAt}) {
      if (at > done) n = std::min(n, at - done);
    }
    if (withNote && done == s.note.releasedAt) {
      EXPECT_EQ(host.noteOff(s.note.key, 0), noErr);
    }
    if (done == chosenAt) {
      if (voicesAtChoice) *voicesAtChoice = host.instrument()->soundCore().current().voices().holdsSound();
      EXPECT_EQ(host.selectPreset(s.chosen), noErr);
    }
    EXPECT_EQ(host.render(static_cast<int>(n), take.left.data() + done, take.right.data() + done), noErr);
    done += n;
  }
  return take;
}

void expectNoGhost(const TailSetUp& s) {
  const auto silence = static_cast<int64_t>(kSilenceSeconds * kRate);
  const auto heard = static_cast<int64_t>(kHeardSeconds * kRate);
  const auto longest = static_cast<int64_t>(kLongestTailSeconds * kRate);
  // The tail under the settings before, long enough to find its silence
  // and to see whether it stays silent as long as the choice is heard.
  const Take before = render(s, s.settings, true, -1, longest + silence + heard);
  const int64_t quiet = before.silentFrom(s.note.releasedAt, silence);
  if (quiet < 0 || quiet > longest) return;
  // Off the block grid.
  const int64_t chosenAt = quiet + silence + 37;
  const int64_t end = chosenAt + heard;
  if (!before.silentFrom(chosenAt) || !render(s, withRoom(s.settings), true, -1, end).silentFrom(chosenAt)) return;
  bool voicesSound = false;
  const Take tail = render(s, s.settings, true, chosenAt, end, &voicesSound);
  // A voice that still sounds plays on in the sound chosen.
  if (voicesSound) return;
  const Take none = render(s, s.settings, false, chosenAt, end);
  EXPECT_EQ(tail.largestDifference(none, chosenAt), 0.0f)
      << describe(s) << " at frame " << chosenAt << ": heard of a tail the settings before kept out";
}

// Preset 118 set to play note 36 through a faint phaser into the gate, which
// silences its tail; preset 78, chosen two seconds on, has no gate.
TEST(KeptOutTails, APhasersTailUnderTheGateStaysOutOfAPresetWithoutOne) {
  const TailSetUp s{118,
                {{BypassFX, 0.0},
                 {DistortionOnOff, 1.0},
                 {DryWet, 1.0},
                 {Quantization, 0.682},
                 {Gate, 0.267},
                 {ModulationOnOff, 1.0},
                 {PhaserDepth, 0.005},
                 {PhaserFeedback, 0.652},
                 {PhaserRate, 0.447},
                 {RingModulationAmount, 0.525},
                 {RingModulationFrequency, 0.000769},
                 {RingModulationWaveForm, 0.115}},
                {36, 127, 12663},
                78};
  const int64_t chosenAt = 91759;
  const int64_t end = chosenAt + static_cast<int64_t>(kHeardSeconds * kRate);
  const Take before = render(s, s.settings, true, -1, end);
  ASSERT_TRUE(before.silentFrom(static_cast<int64_t>(1.9 * kRate)));
  const Take tail = render(s, s.settings, true, chosenAt, end);
  const Take none = render(s, s.settings, false, chosenAt, end);
  EXPECT_EQ(tail.largestDifference(none, chosenAt), 0.0f);
}

constexpr int kSetUpsPerGroup = 24;
constexpr int kGroups = 16;

class KeptOutTails : public ::testing::TestWithParam<int> {};

TEST_P(KeptOutTails, StayOutOfTheNextPresetChosen) {
  std::mt19937 random(static_cast<uint32_t>(6700 + GetParam()));
  const int setUps = kUnderSanitizer ? 3 : kSetUpsPerGroup;
  for (int i = 0; i < setUps; ++i) expectNoGhost(drawSetUp(random));
}

INSTANTIATE_TEST_SUITE_P(RandomSetUps, KeptOutTails, ::testing::Range(0, kUnderSanitizer ? 2 : kGroups));

}  // namespace
